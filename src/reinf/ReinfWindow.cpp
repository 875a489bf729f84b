/*
 * Builds the parts the EFD-Reinf register windows have in common and runs their browse, write and
 * delete steps with one handling of the buttons. A window lays itself out first and calls
 * montaBotoes before any step that switches buttons, since those steps work on the pointers it
 * fills. Writes and deletes turn the maintenance buttons off and hold Limpar, Fim and the browsing
 * pair until the work is over. The window's own checks and SQL come in as callbacks, while
 * gravaRegistro and excluiRegistro do the guarded writing. The functions at the end turn typed
 * digits and stored values into dates, grid texts and sort keys.
 */
#include "reinf/ReinfWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Grade.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/WaitCursor.h"
#include "reinf/ReinfGateway.h"
#include "tools/Consulta.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "frame/document/DocumentTable.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "tools/Consulta.h"

namespace vexqz::reinf {

ReinfWindow::ReinfWindow(QWidget* parent) : FormWindow(parent) {}

std::pair<QVBoxLayout*, QGridLayout*> ReinfWindow::iniciaLayout(const QString& nome, const QString& titulo) {
    setObjectName(nome);
    setWindowTitle(CaptionJanela(titulo));
    // Constructed on `this`, it becomes the window's layout, and Qt accepts only one per widget,
    // so call this once per window. The caller adds what goes below the field grid to the returned
    // column.
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    return {raiz, g};
}

// The widgets go out through references to pointers, so the window's own members are set by this
// call and must not be used before it.
void ReinfWindow::linhaUnidade(QGridLayout* g, int vaoNome, QLabel*& rotulo, QLineEdit*& campo, QLabel*& nome) {
    rotulo = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    campo = novoCampo(QStringLiteral("txtUnidade"), 8);
    nome = novaDescricao(QStringLiteral("lblDescUnidade"));
    g->addWidget(rotulo, 0, 0);
    g->addWidget(campo, 0, 1);
    g->addWidget(nome, 0, 2, 1, vaoNome);
}

void ReinfWindow::noteHeaderRows(QGridLayout* g, QLineEdit*& unidade, QLabel*& nomeUnidade, QLineEdit*& tipoNota,
                                 QLineEdit*& prestador, QLabel*& nomePrestador) {
    unidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    nomeUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    tipoNota = novoCampo(QStringLiteral("xTipoNota"), 1);
    // Left out of the grid as well as hidden, so it takes up no cell.
    tipoNota->hide();
    prestador = novoCampo(QStringLiteral("txtCnpjPrestador"), 14);
    nomePrestador = novaDescricao(QStringLiteral("lblNomeCnpjPrestador"));
    // Disabled widgets take no focus, so Tab passes over both fields.
    for (QLineEdit* e : {unidade, prestador}) e->setEnabled(false);
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(unidade, 0, 1);
    g->addWidget(nomeUnidade, 0, 2, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblCnpjPrestador"), QStringLiteral("Prestador dos Serviços")), 1, 0);
    g->addWidget(prestador, 1, 1);
    g->addWidget(nomePrestador, 1, 2, 1, 3);
}

// The maintenance buttons go off before busca runs and are not turned on again here, so they stay
// off when no row is found unless a callback enables them. A DatabaseError from busca or from
// mostra lands in the same catch, and one the user can go on from still answers true.
bool ReinfWindow::browseTo(const std::function<std::optional<QSqlRecord>()>& busca,
                           const std::function<void(const QSqlRecord&)>& mostra) {
    WaitCursor c;
    desabilitaManutencao();
    try {
        if (const auto r = busca()) mostra(*r);
    } catch (const DatabaseError& e) {
        if (!reportDatabaseError(nullptr, e, kKeyErrorsGoOn)) return false;
    }
    return true;
}

QList<QPushButton*> ReinfWindow::montaBotoes(QVBoxLayout* raiz, const Botoes& b) {
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    QList<QPushButton*> linha{cmdIncluir, cmdAlterar, cmdExcluir};
    // Limpar is made here or after the browsing pair. The two tests are opposites, so it exists in
    // every layout and is made once.
    if (b.limparAntes) linha << (cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar")));
    if (b.navegacao) {
        // With Limpar first, the browsing pair follows it and "A" is free for Anterior.
        cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"),
                                b.limparAntes ? QStringLiteral("A&nterior") : QStringLiteral("&Anterior"));
        // The object name carries the accent that the member cmdProximo lacks, so a findChild by
        // name must spell it that way.
        cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
        linha << cmdAnterior << cmdProximo;
    }
    if (!b.limparAntes) linha << (cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar")));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    // The extras are created and placed but get no hint and no connection here. They are returned
    // in the order of b.extras, for the window to do both.
    QList<QPushButton*> extras;
    for (const auto& [nome, texto] : b.extras) extras << novoBotao(nome, texto);
    // Made in the row's order, the buttons are walked by Tab as they are seen.
    linha << cmdFim << extras;
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* botao : linha) fila->addWidget(botao);
    raiz->addLayout(fila);
    novoComentario(raiz);
    const QList<QPushButton*> manutencao{cmdIncluir, cmdAlterar, cmdExcluir};
    // Hints are matched by position: 0 Incluir, 1 Alterar, 2 Excluir. value(i) gives an empty hint
    // where the list is shorter, instead of failing.
    for (int i = 0; i < manutencao.size(); ++i) registraBotao(manutencao.at(i), b.dicas.value(i));
    if (b.navegacao) {
        registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
        registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    }
    if (b.dicaLimpar) registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    return extras;
}

// The three pointers are used untested, so montaBotoes must have run.
void ReinfWindow::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void ReinfWindow::botoesLimparFim(bool on) {
    // The test is for the browsing pair, which stays null in a window without navigation.
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo})
        if (b) b->setEnabled(on);
}

void ReinfWindow::defineBotoes(bool existe) {
    cmdIncluir->setEnabled(!existe);
    cmdAlterar->setEnabled(existe);
    cmdExcluir->setEnabled(existe);
}

// When valida refuses, the maintenance buttons keep their state, so the user can correct the field
// and try again. Once it passes they go off before escreve runs, which keeps a second click from
// repeating the write.
void ReinfWindow::gravaValidado(const std::function<bool()>& valida, const std::function<void()>& escreve,
                                QWidget* foco) {
    botoesLimparFim(false);
    if (valida()) {
        desabilitaManutencao();
        escreve();
        // A row reloaded after another station's change stays on show, ready to be changed again.
        if (!recarregada()) foco->setFocus();
    }
    botoesLimparFim(true);
}

bool ReinfWindow::gravaPorChave(const LinhaGravada& linha, bool inclusao, const std::function<void()>& insere,
                                const std::function<int()>& altera) {
    // The last callback is empty: a row written by its key has no further step to run there.
    return gravaRegistro(linha, inclusao, insere, altera, [] {});
}

// With no references the delete goes ahead without this question. If the count fails, neither
// question nor delete takes place and the answer is false. The maintenance buttons are not turned
// on again here, even after a No.
bool ReinfWindow::excluiPerguntando(const LinhaGravada& linha, const std::function<int()>& conta,
                                    const std::function<void()>& apaga, const std::function<void()>& depois) {
    botoesLimparFim(false);
    desabilitaManutencao();
    int referencias = 0;
    bool excluiu = false;
    if (runReportingErrors(nullptr, [&] { referencias = conta(); })) {
        bool confirma = true;
        // Any answer other than Yes leaves the row in place.
        if (referencias > 0)
            confirma = DialogService::instance().message(this, kPerguntaExclusaoProcesso, MsgIcon::Warning,
                                                         MsgButtons::YesNo, MsgAnswer::No,
                                                         QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
        // The row was found as read under its lock, so the window's statements delete it.
        if (confirma)
            excluiu = excluiRegistro(linha, [&] {
                          apaga();
                          // apaga answers no count, so one row is reported for it.
                          return 1;
                      }) == Exclusao::Feita;
        // Runs only after a delete that took place, while the buttons are still held. The test is
        // needed because `depois` defaults to an empty function, and calling that would throw.
        if (excluiu && depois) depois();
    }
    botoesLimparFim(true);
    return excluiu;
}

MaskedEdit* ReinfWindow::novaData(const QString& nome) {
    auto* e = new MaskedEdit(QStringLiteral("##/##/####"), this);
    e->setObjectName(nome);
    // Measured on a sample one digit longer than the mask, plus 12 pixels, so the box keeps some
    // room whatever the font.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99/99/99999")) + 12);
    return e;
}

MaskedEdit* ReinfWindow::novoMes(const QString& nome) {
    auto* e = new MaskedEdit(QStringLiteral("##/####"), this);
    e->setObjectName(nome);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99/99999")) + 12);
    return e;
}

QComboBox* ReinfWindow::novaLista(const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->addItems(itens);
    // Filling an empty combo box makes its first entry current. -1 undoes that, so an untouched
    // list reads as no choice.
    c->setCurrentIndex(-1);
    return c;
}

// `textos` needs at least one entry and `opcoes` should come in empty: the buttons are appended,
// and first() is what gets checked at the end. Sharing the group box as parent makes the options
// exclude one another. The position in the list equals the number in the object name.
QGroupBox* ReinfWindow::novasOpcoes(const QString& titulo, const QString& nome, const QStringList& textos,
                                    QList<QRadioButton*>& opcoes) {
    auto* g = new QGroupBox(titulo, this);
    auto* l = new QHBoxLayout(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* o = new QRadioButton(textos.at(i), g);
        o->setObjectName(nome + QString::number(i));
        l->addWidget(o);
        opcoes << o;
    }
    l->addStretch(1);
    opcoes.first()->setChecked(true);
    return g;
}

FlexGrid* ReinfWindow::novaGrade(const QString& nome, const QString& dica) {
    auto* g = new FlexGrid(this);
    g->setObjectName(nome);
    // A grid has no Enter check, hence the empty third argument. The action that opens the look-up
    // on a code field copies the selection here.
    registra(g, dica, {}, [g] { CopiaSelecaoGrid(g); });
    return g;
}

// The order matters: rows go in before the columns are sized, because the widths come from the
// texts, and the spare width is shared out once the other widths are settled. The cells of a row
// follow the order of `colunas`, hidden ones included, since `chave` is an index into it.
void ReinfWindow::enche(FlexGrid* grade, const QList<ColunaGrade>& colunas, const QList<QStringList>& linhas,
                        int estica) {
    grade->setUpdatesEnabled(false);
    grade->clearRows();
    QStringList titulos;
    for (const ColunaGrade& c : colunas) titulos << c.titulo;
    grade->setHeadings(titulos);
    for (const QStringList& l : linhas) grade->addRow(l);
    // The blank row also gives setCurrentRow(0) below a row to stand on.
    if (linhas.isEmpty()) grade->addRow();
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaGrade& c = colunas.at(i);
        grade->setColAlignment(i, c.alinhamento);
        // Left before ajustaColuna, which would give the column a width again. Its texts stay in
        // the grid as sort keys.
        if (c.oculta) {
            grade->setColWidth(i, 0);
            continue;
        }
        grade->ajustaColuna(i);
        // Example: a date column shown as dd/MM/yyyy with chave 5 is sorted by column 5, where the
        // window can put the yyyyMMdd text of chaveData.
        if (c.chave >= 0) grade->setSortKeyColumn(i, c.chave);
    }
    if (estica >= 0) grade->giveSpareWidth(estica, grade->viewport()->width() - 4);
    grade->setCurrentRow(0);
    grade->setUpdatesEnabled(true);
}

bool ReinfWindow::validaUnidade(QLineEdit* campo, QLabel* descricao, QWidget* proximo) {
    return validaUnidadeEm(campo, descricao, proximo);
}

bool ReinfWindow::validaSuspensao(QLineEdit* campo, const ChaveProcesso& processo, QWidget* proximo) {
    // The padding comes before the query because the code is looked up at its full width of 14;
    // the padded text stays in the field.
    campo->setText(padTexto(TiraApostrofo(campo->text()), 14));
    bool existe = false;
    try {
        existe = existeSuspensao({processo, campo->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        // The error has already been reported, so the field is not also refused as an unknown
        // code.
        return false;
    }
    if (!existe)
        return recusa(campo, QStringLiteral("A identificação da suspensão do processo deverá existir na tabela de processos."),
                      MsgIcon::Warning);
    avanca(proximo);
    return true;
}

void ReinfWindow::consulta(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params) {
    consultaCodigo(this, campo, titulo, sql, params);
}

void ReinfWindow::calendario(MaskedEdit* campo) {
    consultaCalendario(campo);
    campo->setFocus();
}

// `chave` is called when the look-up opens, not at registration, so it gives the company, unit and
// process type current at that moment. It must answer exactly those three values in that order, to
// match the placeholders of both queries.
void ReinfWindow::registerProcessFields(QLineEdit* numero, QLineEdit* suspensao, std::function<QVariantList()> chave,
                                        std::function<void()> validaNumero, std::function<void()> validaSuspensao) {
    registra(numero, QStringLiteral("Informe a identificação do processo. F2 - Consulta Processos"),
             std::move(validaNumero), [this, numero, chave] {
                 // DISTINCT folds the rows of one process number into a single line, and the blank
                 // Nome fills the second column the look-up shows.
                 consulta(numero, QStringLiteral("Selecione um Processo"),
                          QStringLiteral("SELECT DISTINCT NumeroProc AS Codigo, ' ' AS Nome FROM QZSRfContPr WHERE "
                                         "CodigoEmp = ? AND CodigoUnidade = ? AND TipoProcesso = ? ORDER BY 1"),
                          chave());
             });
    registra(suspensao,
             QStringLiteral("Informe a identificação da suspensão do processo. F2 - Consulta códigos de suspensão"),
             std::move(validaSuspensao), [this, numero, suspensao, chave] {
                 // The process's own codes: the number as stored.
                 QVariantList k = chave();
                 // Appended last because NumeroProc is the fourth placeholder.
                 k << padTexto(numero->text(), 21);
                 consulta(suspensao, QStringLiteral("Selecione um Código de suspensão"),
                          QStringLiteral("SELECT DISTINCT CodSusp AS Codigo, IndSusp AS Nome FROM QZSRfContPrSu WHERE "
                                         "CodigoEmp = ? AND CodigoUnidade = ? AND TipoProcesso = ? AND NumeroProc = ? "
                                         "ORDER BY 1"),
                          k);
             });
}

// The mark must be set before the focus moves, so that the reload run by the focus can see it. If
// `marca` is still filled after setFocus, that reload has not run and recarrega does the work; if
// it was cleared, the grids are not read twice.
void returnFromSubwindow(QLineEdit* marca, QPushButton* limpar, const std::function<void()>& recarrega) {
    marca->setText(QStringLiteral("Voltei"));
    limpar->setFocus();
    if (!marca->text().trimmed().isEmpty()) {
        recarrega();
        marca->clear();
    }
}

// Takes bare digits, without the mask's slashes: day at 0, month at 2, year at 4. "31022024" has
// the right length but still gives an invalid date, because QDate refuses 31 February. Text that
// is not a number turns into 0, which QDate refuses as well.
QDate dataDigitada(const QString& digitos) {
    QString t = digitos.trimmed();
    if (t.size() == 6) t = DataComSeculo(t);
    if (t.size() != 8) return {};
    return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

QString dataGrade(const QVariant& v, const QString& vazio) {
    const QDate d = dataDoBanco(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : vazio;
}

// Year first, so the grid's text sort follows the calendar, and the zeros put rows without a date
// ahead of the dated ones.
QString chaveData(const QVariant& v) {
    const QDate d = dataDoBanco(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString valorGrade(const QVariant& v) { return Valor::fromVariant(v).toDisplay(2); }

// Zero-filled, so that the grid's text sort of the key orders the amounts by value.
QString chaveValor(const QVariant& v) { return Valor::fromVariant(v).toPlain(2).rightJustified(20, QLatin1Char('0')); }

}  // namespace vexqz::reinf
