/*
 * Keeps the processes referred to by one operation: the user types a number, validaNumero reads
 * it, and the result decides between including and changing or deleting. validaOrigem reduces the
 * chosen origin to the one character in m_origem, which inclui and altera write after validaTudo
 * has run both checks. The row last read is remembered with lembraLeitura, so it must be refreshed
 * whenever another process is shown. A derived window supplies the table, the key and the reads,
 * fills its key rows and then calls montaProcesso, which creates the buttons the other methods
 * use.
 */
#include "frame/FieldControls.h"
#include "sped/registers/other/JanelaProcessoOperacao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "frame/ButtonBar.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "sped/registers/RegisterButtons.h"
#include "platform/Keys.h"

namespace vexqz::outras {

JanelaProcessoOperacao::JanelaProcessoOperacao(Config config, QWidget* parent)
    : FormWindow(parent), m_cfg(std::move(config)) {
    // With an empty message the call is skipped and whatever the base window uses stays in force.
    if (!m_cfg.mensagemNaoEncontrada.isEmpty()) defineChaveNaoEncontrada(m_cfg.mensagemNaoEncontrada);
    m_raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_raiz->addLayout(m_grade);
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 15);
    // Room for the 15 characters of the number and two more.
    txtNumeroProc->setMinimumWidth(lineEditWidth(txtNumeroProc, 17));
    cboOrigemProcesso = new QComboBox(this);
    cboOrigemProcesso->setObjectName(m_cfg.nomeOrigem);
    cboOrigemProcesso->addItems(itensOrigemProcesso());
    // Filling an empty combo box selects its first item; -1 undoes that, so an origin has to be
    // chosen rather than accepted by default.
    cboOrigemProcesso->setCurrentIndex(-1);
}

// Read-only stops typing and NoFocus keeps Tab and mouse clicks from entering; the window can
// still set the text. The width is fixed at the field's length plus two.
QLineEdit* JanelaProcessoOperacao::campoTravado(const QString& nome, int largura) {
    QLineEdit* e = novoCampo(nome, largura);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(lineEditWidth(e, largura + 2));
    e->setMaximumWidth(e->minimumWidth());
    return e;
}

// Takes three grid rows from l on: with l = 2 the separator is row 2, the number row 3 and the
// origin row 4. It must run once, after the key rows are laid out, because the button pointers
// have no value until then.
void JanelaProcessoOperacao::montaProcesso(int l) {
    QGridLayout* g = m_grade;
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    g->addWidget(linha, l, 0, 1, m_cfg.colunasSeparador);
    ++l;
    g->addWidget(lblNumeroProc, l, 0);
    g->addWidget(txtNumeroProc, l, 1, 1, m_cfg.colunasNumero, Qt::AlignLeft);
    ++l;
    g->addWidget(novoRotulo(m_cfg.nomeRotuloOrigem, QStringLiteral("Origem do Processo")), l, 0);
    g->addWidget(cboOrigemProcesso, l, 1, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    // The stretch is added before the button bar, which keeps the bar at the bottom when the
    // window grows.
    m_raiz->addStretch(1);

    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    setTabOrder(txtNumeroProc, cboOrigemProcesso);
    if (m_cfg.botoesEmOrdem) {
        barraBotoes(m_raiz, {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});
        // Here the tab order departs from the row on screen: the browse buttons are drawn first
        // but reached last.
        encadeiaTab({cboOrigemProcesso, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});
    } else {
        // The transport documents' process window's row, on screen and by Tab alike.
        barraBotoes(m_raiz, {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});
        setTabOrder(cboOrigemProcesso, cmdIncluir);
    }

    // The last handler is the F2 one, empty here and for the origin since neither field has a list
    // to open.
    registra(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
             [this] { validaNumero(); }, [] {});
    registra(cboOrigemProcesso, QStringLiteral("Selecione a Origem do Processo."), [this] { validaOrigem(); }, [] {});
    // activated is emitted for a choice by the user and not when code changes the index, so
    // showing a stored process does not set off this check.
    connect(cboOrigemProcesso, &QComboBox::activated, this, [this] { validaOrigem(); });
    registraBotao(cmdIncluir, QStringLiteral("Incluir informações do processo ou ato concessório no cadastro"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar os dados do processo ou ato concessório"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir Informação do processo ou ato concessório no cadastro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdLimpar, QString());
    connectRegisterButtons(this);
    // Nothing has been read yet, so including, changing and deleting stay off until validaNumero
    // knows whether the process exists.
    desabilitaManutencao();
    resize(m_cfg.tamanho);
}

// Fills the screen alone. The process is not read or remembered here and the buttons do not
// change; that is left to validaNumero.
void JanelaProcessoOperacao::preencheDaGrade(const QString& numero, const QString& origem) {
    txtNumeroProc->setText(numero);
    showCell(cboOrigemProcesso, origem);
}

// Back in the number field the user may type another process, so the buttons decided for the
// previous number no longer hold.
void JanelaProcessoOperacao::focoRecebido(QWidget* campo) {
    if (campo == txtNumeroProc) {
        desabilitaManutencao();
        marcaRotulo(lblNumeroProc, false);
    }
}

void JanelaProcessoOperacao::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void JanelaProcessoOperacao::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

bool JanelaProcessoOperacao::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
                      MsgIcon::Warning);
    // The number is the last part of the key and is compared at its full width of 15, so it is
    // padded before it is read or written.
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    std::optional<QSqlRecord> r;
    try {
        r = leProcesso(txtNumeroProc->text());
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    // With m_modo set, as when validaTudo checks before a write, the stored row must not be shown:
    // it would replace the origin just chosen on screen. recarregaLinha empties the mode precisely
    // to get this reading.
    if (m_modo.isEmpty()) {
        if (r) mostra(*r);
        // Also called when nothing was found, so that a process read earlier is not still taken
        // for the one on screen.
        lembraLeitura(r);
    }
    // The two cases exclude each other: a number not found can be included, a number found can be
    // changed or deleted.
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    marcaRotulo(lblNumeroProc, true);
    avanca(cboOrigemProcesso);
    return true;
}

bool JanelaProcessoOperacao::validaOrigem() {
    const QString t = listTextToCheck(cboOrigemProcesso);
    if (t.trimmed().isEmpty())
        return recusa(cboOrigemProcesso, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    // The first character alone decides, and it must be 1, 3 or 9. The blank test above guarantees
    // that there is a character to look at; a text starting with a space is refused here.
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(cboOrigemProcesso, QStringLiteral("Origem do Processo inválido, verifique e corrija"),
                      MsgIcon::Warning);
    m_origem = t.left(1);
    // The buttons set by validaNumero choose the target: include for a new number, change for an
    // existing one, and the end button when both are off.
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool JanelaProcessoOperacao::validaTudo() {
    // The number goes first and the origin is not checked if it fails, so one message at most is
    // shown and the focus stays on the first wrong field.
    return emValidacao([this] { return validaNumero(); }) && emValidacao([this] { return validaOrigem(); });
}

void JanelaProcessoOperacao::mostra(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    // Running the origin check in validation mode brings m_origem into line with the stored code.
    if (selecionaCodigo(cboOrigemProcesso, r.value(m_cfg.colunaOrigem).toString()))
        emValidacao([this] { return validaOrigem(); });
}

void JanelaProcessoOperacao::inclui() {
    // Clearing, leaving and browsing are blocked while the write runs, as each would change the
    // fields being saved or close the window.
    botoesLimparFim(false);
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        // The process added is the process as read: a change or delete of it right after is its own.
        if (!gravaDocumento(tabelaProcessos(), true, chaveProcesso(txtNumeroProc->text()), {m_origem})) return;
        // The number is ready for the next process, and the maintenance buttons stay off until
        // that one has been read.
        txtNumeroProc->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void JanelaProcessoOperacao::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        // Only over the process read: another number names a process never read.
        if (!gravaDocumento(tabelaProcessos(), false, chaveProcesso(txtNumeroProc->text()), {m_origem})) return;
        // A process shown again keeps its buttons and the focus, ready to be changed again.
        if (!recarregada()) {
            // Reached when the change went through without a reload; the next step then starts
            // from the number again.
            txtNumeroProc->setFocus();
            desabilitaManutencao();
        }
    }
    botoesLimparFim(true);
}

void JanelaProcessoOperacao::exclui() {
    botoesLimparFim(false);
    {
        // The inner block ends the wait cursor before limpa runs.
        WaitCursor c;
        desabilitaManutencao();
        if (excluiDocumento(tabelaProcessos(), chaveProcesso(txtNumeroProc->text())) == Exclusao::Fatal) return;
        // recarregada means the row was read again instead of deleted, so the fields must not be
        // cleared.
        if (recarregada()) {
            // Another station's change stays on show as it now stands.
            botoesLimparFim(true);
            return;
        }
    }
    botoesLimparFim(true);
    limpa();
}

void JanelaProcessoOperacao::recarregaLinha() {
    // Read as the number's Enter reads it: its fields shown, kept as read, the buttons set.
    comModo(QString(), [this] { validaNumero(); });
}

void JanelaProcessoOperacao::limpa() {
    marcaRotulo(lblNumeroProc, false);
    txtNumeroProc->clear();
    // Forgets the row read, so a later change or delete cannot be matched with the process that
    // was on screen.
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    txtNumeroProc->setFocus();
}

void JanelaProcessoOperacao::navega(bool proximo) {
    WaitCursor c;
    desabilitaManutencao();
    // The neighbour is searched from the padded number, which need not exist: the search works
    // from any text typed.
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    try {
        if (const auto r = vizinho(txtNumeroProc->text(), proximo)) {
            mostra(*r);
            lembraLeitura(r);
        } else {
            // Past either end the field is loaded with a value for going round: 15 spaces after
            // the last process, so the next step forward finds the first, and 15 letters Z before
            // the first, so the next step back finds the last.
            txtNumeroProc->setText(QString(15, proximo ? QLatin1Char(' ') : QLatin1Char('Z')));
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
    }
    txtNumeroProc->setFocus();
    // A process reached by browsing is for viewing. mostra can leave the focus elsewhere, so it is
    // brought back, and the number must be confirmed before the process can be changed.
    desabilitaManutencao();
}

}  // namespace vexqz::outras
