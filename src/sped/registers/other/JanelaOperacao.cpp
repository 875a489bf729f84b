/*
 * Keeps one operation on screen through look-up, include, change, delete and browse, with the
 * derived register supplying the fields and the table access. The state shared by these actions is
 * the row as last read, kept with lembraLeitura: a look-up or a browse sets it, and clearing drops
 * it. The maintenance buttons carry the other half: procuraOperacao turns them on according to
 * whether the key exists, and abreProcesso relies on that result. A register creates its fields
 * and buttons first and calls concluiConstrucao last, since that connects the date field and loads
 * the grid.
 */
#include "sped/registers/other/JanelaOperacao.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "run/LongRun.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/other/JanelaProcessoOperacao.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "tools/frmCalendar.h"
#include "sped/registers/RegisterButtons.h"

namespace vexqz::outras {

JanelaOperacao::JanelaOperacao(Config config, QWidget* parent) : JanelaOutras(parent), m_cfg(std::move(config)) {
    // An empty message leaves the base class's own in place.
    if (!m_cfg.mensagemNaoEncontrada.isEmpty()) defineChaveNaoEncontrada(m_cfg.mensagemNaoEncontrada);
}

// The list must name the maintenance, clear, end and browse buttons, because desabilitaManutencao
// and botoesLimparFim use them without testing for null.
void JanelaOperacao::criaBotoes(std::initializer_list<QPushButton* JanelaOperacao::*> ordem) {
    struct Botao {
        QPushButton* JanelaOperacao::*membro;
        const char* nome;
        QString texto;
    };
    const Botao botoes[] = {{&JanelaOperacao::cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir")},
                            {&JanelaOperacao::cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar")},
                            {&JanelaOperacao::cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir")},
                            {&JanelaOperacao::cmdExcluirLote, "cmdExcluirLote", QStringLiteral("E&xcluir Lote")},
                            {&JanelaOperacao::cmdLimpar, "cmdLimpar", QStringLiteral("&Limpar")},
                            {&JanelaOperacao::cmdFim, "cmdFim", QStringLiteral("&Fim")},
                            {&JanelaOperacao::cmdProximo, "cmdPróximo", QStringLiteral("&Próximo")},
                            {&JanelaOperacao::cmdAnterior, "cmdAnterior", QStringLiteral("&Anterior")},
                            {&JanelaOperacao::cmdImportar, "cmdImportar", QStringLiteral("I&mportação")}};
    // The outer loop follows ordem, not the table, so the creation order, and with it the tab
    // order, is the register's choice.
    for (auto membro : ordem)
        for (const Botao& b : botoes)
            if (b.membro == membro) this->*membro = novoBotao(QString::fromUtf8(b.nome), b.texto);

    registraBotao(cmdIncluir, m_cfg.dicaIncluir);
    registraBotao(cmdAlterar, m_cfg.dicaAlterar);
    registraBotao(cmdExcluir, m_cfg.dicaExcluir);
    registraBotao(cmdExcluirLote, QString());
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdImportar, QString());
    connectRegisterButtons(this);
    connect(cmdExcluirLote, &QPushButton::clicked, this, [this] { abreExclusaoLote(); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { abreImportacao(); });
}

void JanelaOperacao::criaGrade(QVBoxLayout* raiz, const QString& nomeRotulo) {
    raiz->addWidget(novoRotulo(nomeRotulo, QStringLiteral("Processo Referênciado")));
    grdProcRefNFS = new FlexGrid(this);
    grdProcRefNFS->setObjectName(QStringLiteral("grdProcRefNFS"));
    grdProcRefNFS->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProcRefNFS->setSorts(false);
    grdProcRefNFS->setPreferredHeight(90);
    raiz->addWidget(grdProcRefNFS, 1);
    connect(grdProcRefNFS, &FlexGrid::rowDoubleClicked, this, [this](int linha) { abreProcesso(linha); });
    // The heading passes -1, which matches no row, so abreProcesso opens the window unfilled for a
    // new process.
    connect(grdProcRefNFS->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreProcesso(-1); });
    registra(grdProcRefNFS, QStringLiteral("Selecione o registro para detalhamento. F2 - Copia seleção"), {},
             [this] { grdProcRefNFS->copySelectionToClipboard(); });
}

void JanelaOperacao::registraDataOper(const QString& dica) {
    registra(txtDataOper, dica, [this] { validaDataOper(); },
             [this] {
                 abreCalendarioDoCampo(txtDataOper, false);
                 txtDataOper->setFocus();
             });
}

void JanelaOperacao::criaCamposConta() {
    txtCodigoConta = novoCampoColunas(QStringLiteral("txtCódigoConta"), 28, 28);
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));
    txtCentroCusto = novoCampoColunas(QStringLiteral("txtCentroCusto"), 28, 28);
    txtDescricaoCC = novaDescricao(QStringLiteral("txtDescriçãoCC"));
    txtObservacao = novoCampoColunas(QStringLiteral("txtObservacao"), 100, 60);
}

// linha is left on the last row used, not on the next free one: called with 4, it fills rows 4, 5
// and 6 and returns with linha at 6. The caller must add one before placing anything below.
void JanelaOperacao::poeCamposConta(QGridLayout* g, int& linha, const QString& nomeRotuloDescricao) {
    g->addWidget(novoRotulo(QStringLiteral("lbCódigoConta"), QStringLiteral("Código da Conta Contábil")), linha, 0);
    g->addWidget(txtCodigoConta, linha, 1, 1, 2);
    g->addWidget(txtDescricaoConta, linha, 3, 1, 3);
    ++linha;
    g->addWidget(novoRotulo(QStringLiteral("lblCentroCusto"), QStringLiteral("Código do Centro de Custos")), linha, 0);
    g->addWidget(txtCentroCusto, linha, 1, 1, 2);
    g->addWidget(txtDescricaoCC, linha, 3, 1, 3);
    ++linha;
    g->addWidget(novoRotulo(nomeRotuloDescricao, QStringLiteral("Descrição Complementar")), linha, 0);
    g->addWidget(txtObservacao, linha, 1, 1, 5);
}

void JanelaOperacao::registraCamposConta() {
    registraCodigo(Codigo::Conta, txtCodigoConta, [this] { validaCodigoConta(); });
    registraCodigo(Codigo::CentroCusto, txtCentroCusto, [this] { validaCentroCusto(); });
}

// The label receives the code's description and the last argument is the next field, so the path
// runs from account to cost centre to complementary description.
bool JanelaOperacao::validaCodigoConta() {
    return checkCodeAndMoveOn(Codigo::Conta, txtCodigoConta, txtDescricaoConta, txtCentroCusto);
}

bool JanelaOperacao::validaCentroCusto() {
    return checkCodeAndMoveOn(Codigo::CentroCusto, txtCentroCusto, txtDescricaoCC, txtObservacao);
}

// To be called from the register's own constructor: carregaGrade reaches the virtual processos(),
// which would not yet resolve to the register's version while this class is being constructed.
void JanelaOperacao::concluiConstrucao(int largura, int altura) {
    connect(txtDataOper, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtDataOper->typedText();
        // Only a text of exactly six characters is completed, for example 150324; other lengths
        // are left for validaDataOper.
        if (t.size() == 6) txtDataOper->setTypedText(DataComSeculo(t));
    });
    carregaGrade();
    resize(largura, altura);
}

void JanelaOperacao::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// ---- state ------------------------------------------------------------------------------

void JanelaOperacao::entraCampoChave(QWidget* campo, int indice, const std::function<void(int)>& desligaRotulos) {
    // A non-negative index marks a key field. The key may be about to change, so the maintenance
    // buttons go off until a new look-up sets them.
    if (indice >= 0) {
        if (campo == txtUnidade) proposeFirstUnit(txtUnidade);
        desligaRotulos(indice);
        desabilitaManutencao();
    } else if (campo == cmdLimpar && txtPChave && !txtPChave->text().trimmed().isEmpty()) {
        // txtPChave holds text only after retorno. Clearing it once the grid is reloaded keeps
        // later visits to cmdLimpar from reloading again.
        carregaGrade();
        txtPChave->clear();
    }
}

// cmdImportar belongs neither to this group nor to that of botoesLimparFim, so it keeps its state
// through both.
void JanelaOperacao::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
}

void JanelaOperacao::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

// True means that the look-up ran, not that it found a row; which of the two happened shows in the
// buttons, with cmdIncluir on for a free key and the other three on for an existing one.
bool JanelaOperacao::procuraOperacao() {
    std::optional<QSqlRecord> r;
    try {
        r = leOperacao();
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (r) {
        // An operation is read only when it is shown: a look-up in validation mode leaves the
        // row as read as it was, none included.
        if (m_modo.isEmpty()) {
            mostraOperacao(*r);
            lembraLeitura(r);
            carregaGrade();
        }
        cmdIncluir->setEnabled(false);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(true);
    } else {
        cmdIncluir->setEnabled(true);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
        if (m_modo.isEmpty()) {
            // A look-up that finds nothing: the operation shown before is no longer the one read.
            lembraLeitura(std::nullopt);
            carregaGrade();
        }
    }
    return true;
}

// ---- rows -------------------------------------------------------------------------------

void JanelaOperacao::carregaGrade() {
    // putOff answers true when it has taken the reload for later; only otherwise is the grid
    // filled at once.
    if (!LongRun::putOff(this, "grade", [this] { preencheGrade(); })) preencheGrade();
}

void JanelaOperacao::preencheGrade() {
    FlexGrid* grid = grdProcRefNFS;
    // Registers without processes have no grid, yet the shared actions still call carregaGrade.
    if (!grid) return;
    WaitCursor c;
    // Hidden while it is filled, and shown again at the end even after a database error, since the
    // catch below does not return.
    grid->setVisible(false);
    grid->clearRows();
    grid->setHeadings({QStringLiteral("Nº do Processo"), QStringLiteral("Origem")});
    try {
        for (const auto& [numero, origem] : processos()) grid->addRow({numero, origem});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    // An empty list, or a failed read, still gets one blank row, so that setCurrentRow(0) has a
    // target. abreProcesso treats a double-click on it as a request for a new process.
    if (grid->rows() == 0) grid->addRow();
    grid->ajustaColuna(0);
    grid->ajustaColuna(1);
    grid->ajustaCelula(-1, 1, 1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil"));
    grid->giveSpareWidth(1, grid->viewport()->width() - 4);
    grid->setCurrentRow(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

// ---- maintenance ------------------------------------------------------------------------

void JanelaOperacao::inclui() {
    // Clear, end and browse are held while the operation is checked and saved. When validaTudo
    // refuses, they come back and the maintenance buttons stay as they were.
    botoesLimparFim(false);
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        // The operation added is the operation as read: a change or delete of it right after is its own.
        if (!gravaDocumento(tabelaOperacao(), true, chaveNaTela(), valoresOperacao(), [this] { carregaGrade(); }))
            return;
        // m_focoAposInclusao starts null, so the register must set it before the first include.
        m_focoAposInclusao->setFocus();
        // Repeated after the focus moves, so that maintenance ends up off whatever the focus
        // handlers did.
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void JanelaOperacao::altera() {
    // Follows the same steps as inclui, but the false given to gravaDocumento makes it change the
    // existing row instead of adding one.
    botoesLimparFim(false);
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        // Only over the operation read, as read: a key typed over it names an operation this
        // window never read; one another station changed is shown again.
        if (!gravaDocumento(tabelaOperacao(), false, chaveNaTela(), valoresOperacao(), [this] { carregaGrade(); }))
            return;
        // A row shown again keeps its buttons and the focus, ready to be changed again.
        if (!recarregada()) {
            txtUnidade->setFocus();
            desabilitaManutencao();
        }
    }
    botoesLimparFim(true);
}

void JanelaOperacao::exclui() {
    botoesLimparFim(false);
    desabilitaManutencao();
    // Stays true when the user answers No and when an error is reported, so both end in limpa.
    // Only a row shown again because it had changed keeps the window filled.
    bool limpar = true;
    try {
        bool apaga = true;
        // contaProcessos returns 0 unless the register overrides it, so a register without
        // processes deletes with no question here. Otherwise No is the default answer.
        if (contaProcessos() > 0)
            apaga = DialogService::instance().message(this, m_cfg.perguntaProcessos, MsgIcon::Warning, MsgButtons::YesNo,
                                                      MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
        if (apaga) {
            // Starts after the question, so the hourglass does not cover the dialog.
            WaitCursor c;
            // The processes and the operation in one transaction, only the operation read, as read.
            if (excluiDocumento(tabelaOperacao(), chaveNaTela()) == Exclusao::Fatal) return;
            // An operation another station changed is shown again, not cleared away.
            limpar = !recarregada();
        }
    } catch (const DatabaseError& e) {
        // A failed delete is reported, never passed over.
        reportDatabaseError(this, e, kKeyErrorsGoOn);
    }
    botoesLimparFim(true);
    if (limpar) limpa();
}

void JanelaOperacao::recarregaLinha() {
    // mostraLinha tells whether the row still exists. If it has disappeared, the key is free and
    // only cmdIncluir is turned on.
    const bool existe = mostraLinha([this] { return leOperacao(); }, [this](const QSqlRecord& r) { mostraOperacao(r); });
    cmdIncluir->setEnabled(!existe);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(existe);
}

void JanelaOperacao::limpa() {
    // The fields are emptied first so that carregaGrade finds the new key, and the row read is
    // forgotten so that a later change cannot rest on the operation just cleared.
    limpaCampos();
    lembraLeitura(std::nullopt);
    carregaGrade();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

void JanelaOperacao::navega(bool proximo) {
    {
        WaitCursor c;
        desabilitaManutencao();
        // Has to come before vizinha, which searches from the key fields and needs them in their
        // stored form.
        preparaNavegacao();
        try {
            if (const auto r = vizinha(proximo)) {
                mostraOperacao(*r);
                lembraLeitura(r);
            } else {
                semOperacao(proximo);
            }
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e);
        }
        aposNavegacao();
        carregaGrade();
    }
    // The block above has ended, so the hourglass is gone before the focus moves. Maintenance is
    // off at the end: an operation reached by browsing must be looked up through its key before it
    // can be changed or deleted.
    txtUnidade->setFocus();
    desabilitaManutencao();
}

// ---- sub-windows ------------------------------------------------------------------------

QWidget* JanelaOperacao::abreProcesso(int linha) {
    // Run for its effect on the buttons: in validation mode the look-up leaves the shown values
    // and the row read untouched. cmdAlterar then tells whether the operation is stored, and
    // without one no process window opens.
    emValidacao([this] { return validaDataOper(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    JanelaProcessoOperacao* w = novaJanelaProcesso();
    if (!w) return nullptr;
    // A row of -1, one past the end or one with a blank number leaves the window unfilled, ready
    // for a new process.
    if (linha >= 0 && linha < grdProcRefNFS->rows() && !grdProcRefNFS->textMatrix(linha, 0).trimmed().isEmpty()) {
        grdProcRefNFS->setCurrentRow(linha);
        w->preencheDaGrade(grdProcRefNFS->textMatrix(linha, 0), grdProcRefNFS->textMatrix(linha, 1));
    }
    // The callback may run after this window is gone. The QPointer turns null in that case, where
    // a plain this would dangle.
    QPointer<JanelaOperacao> eu(this);
    abreDetalheDocumento(this, w, [eu] {
        if (eu) eu->retorno();
    });
    w->txtNumeroProc->setFocus();
    return w;
}

// Unlike abreProcesso, this passes no callback, and abreExclusaoLote does the same, so neither
// leads to retorno from here.
QWidget* JanelaOperacao::abreImportacao() { return abreSemRetorno(this, novaImportacao()); }

QWidget* JanelaOperacao::abreExclusaoLote() { return abreSemRetorno(this, novaExclusaoLote()); }

void JanelaOperacao::retorno() {
    // The text only has to be non-blank: it is the mark that entraCampoChave looks for when
    // cmdLimpar receives the focus.
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // Without a visible window the focus never arrives: reload here too.
    if (!txtPChave->text().trimmed().isEmpty()) {
        carregaGrade();
        txtPChave->clear();
    }
}

}  // namespace vexqz::outras
