/*
 * Import windows for goods notes, their lines and their complements: one window class for the host
 * imports, one for the text files, and a factory per window. A host window takes its texts and its
 * import function from a Config, so its factory supplies just these two. Enter in a field checks
 * it and moves the focus on; the import button repeats the three checks, reads the dates as
 * yyyyMMdd text and runs the configured callback. The callback calls the host import and hands
 * each result back to listaPassagem, which shows it and tells whether a following pass may be
 * shown.
 */
#include "in86/goods_notes/ImportacaoNotasJanelas.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/frame/In86Window.h"
#include "in86/goods_notes/ImportacaoComplementosHost.h"
#include "in86/goods_notes/ImportacaoNotasHost.h"
#include "in86/goods_notes/ImportacaoNotasTexto.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "tools/ImportChooser.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ImportaItensPropriosHost, in86::ImportaItensTerceirosHost,
    in86::ImportaNotasPropriasHost, in86::ImportaNotasTerceirosHost,
    in86::ImportaPisCofinsItensPropriosHost, in86::ImportaPisCofinsItensTerceirosHost,
    in86::ImportaRetencoesPropriasHost, in86::ImportaRetencoesTerceirosHost,
    in86::JanelaImportacaoTexto, in86::LayoutImportacaoItensProprios,
    in86::LayoutImportacaoItensTerceiros, in86::LayoutImportacaoNotasProprias,
    in86::LayoutImportacaoNotasTerceiros, in86::ResultadoImportacaoHost,
    in86::ResultadoImportacaoTerceiros, in86::setTypedDigits, in86::ValidaUnidadeEmpresa;

// Shown by listaPassagem for a pass with nothing to report: this text for headers and their
// complements, the next one for lines and theirs.
const QString kSemNotasImportar = u"Não existem Notas Fiscais a importar nos parametros informado"_s;
const QString kSemLinhasImportar = u"Não existem Linhas de Notas Fiscais a importar nos parametros informado"_s;

// The base class is initialised before m_config, so nome and titulo are read before config is
// moved from. The body must use m_config, since config is left moved-from.
JanelaImportacaoNotasHost::JanelaImportacaoNotasHost(Config config, QWidget* parent)
    : ImportWindow(config.nome, config.titulo, parent), m_config(std::move(config)) {
    novoCampo(u"txtUnidade"_s, u"Unidade"_s, 8, u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s);
    m_nome = new QLabel(this);
    m_nome->setObjectName(u"lblDescUnidade"_s);
    {
        // Beside the unit, on whatever row the field took.
        int r = 0, c = 0, rs = 0, cs = 0;
        // getItemPosition writes the field's row to r; of the four values only that one is used.
        // The unit's name then goes in columns 2 and 3 of the same row.
        layoutCampos()->getItemPosition(layoutCampos()->indexOf(campo(u"txtUnidade"_s)), &r, &c, &rs, &cs);
        layoutCampos()->addWidget(m_nome, r, 2, 1, 2);
    }
    auto* cabecalho = new QLabel(m_config.cabecalhoDatas, this);
    cabecalho->setObjectName(u"lblDatas"_s);
    // rowCount() is the index just past the last row, so the heading gets a new row below the
    // unit, across four columns. It has to be added before the date fields to stand above them.
    layoutCampos()->addWidget(cabecalho, layoutCampos()->rowCount(), 0, 1, 4);
    // Fills the %1 of the hints: "emissão" gives "Informe a data inicial de emissão a importar".
    const QString p = m_config.palavraData;
    novoCampoData(u"txtInicial"_s, u"Inicial"_s,
                  u"Informe a data inicial de %1 a importar. F2 - Consulta o Calendário."_s.arg(p));
    novoCampoData(u"txtFinal"_s, u"Final"_s, u"Informe a data final de %1 a importar. F2 - Consulta o Calendário."_s.arg(p));
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, m_config.dicaImportar);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    // Import starts disabled. The button is passed to both date checks, and importar and limpar
    // disable it again.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    // Setting the text here does not look up the unit: m_nome stays blank until validaUnidade
    // runs, on Enter or at the import.
    campo(u"txtUnidade"_s)->setText(PrimeiraUnidade());
    // The list sets the window's least width; the fields' labels and descriptions widen it.
    m_lista->setMinimumWidth(520);
}

// Always returns false, so a check can report and fail in one statement. The focus is set after
// the message, leaving the user in the field to correct.
bool JanelaImportacaoNotasHost::falha(QWidget* w, const QString& mensagem) {
    DialogService::instance().message(this, mensagem, MsgIcon::Warning);
    w->setFocus();
    return false;
}

// The form the host imports take for their range: 5 March 2004 becomes "20040305". An invalid date
// would give an empty text, so importar calls this only after ValidaParametros has succeeded.
QString JanelaImportacaoNotasHost::data(const QString& nome) const {
    return fieldDate(campo(nome)).toString(u"yyyyMMdd"_s);
}

// Clears the old name first, so a refused unit or a database error never leaves the name of the
// previous unit beside the new code.
bool JanelaImportacaoNotasHost::validaUnidade() {
    QLineEdit* e = campo(u"txtUnidade"_s);
    m_nome->clear();
    QString u = e->text(), nome, msg;
    try {
        msg = ValidaUnidadeEmpresa(u, &nome);
    } catch (const DatabaseError& erro) {
        // A database error counts as a failed check: it is reported here, and the false result
        // keeps importar from starting.
        reportDatabaseError(this, erro, kErrorsGoOn);
        return false;
    }
    // Written back before msg is tested, so the field shows the code as the check left it even
    // when the unit is refused.
    e->setText(u);
    if (!msg.isEmpty()) return falha(e, msg);
    m_nome->setText(nome);
    // The focus moves on only when the user confirmed this field. Within ValidaParametros the flag
    // holds it still, or it would hop through the fields on each import.
    if (!m_validacao) campo(u"txtInicial"_s)->setFocus();
    return true;
}

// Run by Enter in the initial date and by ValidaParametros; only in the first case does the focus
// go on to the final date.
bool JanelaImportacaoNotasHost::validaInicial() {
    if (!checkInitialDate(this, campo(u"txtInicial"_s), botao(u"cmdIncluir"_s),
                          u"Informe a data inicial de %1 a importar."_s.arg(m_config.palavraData)))
        return false;
    if (!m_validacao) campo(u"txtFinal"_s)->setFocus();
    return true;
}

// Takes both date fields and a message for each, since a period can only be judged as a pair:
// changing the initial date after confirming it is still caught up with here.
bool JanelaImportacaoNotasHost::validaFinal() {
    const QString p = m_config.palavraData;
    if (!checkPeriod(this, campo(u"txtInicial"_s), campo(u"txtFinal"_s), botao(u"cmdIncluir"_s),
                     u"Informe a data inicial de %1 a importar."_s.arg(p), u"Informe a data final de %1 a importar."_s.arg(p)))
        return false;
    if (!m_validacao) botao(u"cmdIncluir"_s)->setFocus();
    return true;
}

// Repeats the checks at the click, because a field may have been edited since Enter confirmed it.
// The flag must be cleared again before returning, or Enter would stop moving the focus.
bool JanelaImportacaoNotasHost::ValidaParametros() {
    m_validacao = true;
    // && stops at the first failure, so the later fields are not checked and do not add messages
    // of their own.
    const bool ok = validaUnidade() && validaInicial() && validaFinal();
    m_validacao = false;
    return ok;
}

// Returns whether a following pass may be shown. A pass with nothing to report gives a message and
// true, so a period without receipts still goes on to its freight documents.
bool JanelaImportacaoNotasHost::listaPassagem(const QString& etapa, const ResultadoImportacaoHost& r,
                                              const QString& semRegistros) {
    // Both tests are needed: a pass that only refused notes must reach the list, or the user would
    // be told there was nothing to import.
    if (r.vazia() && r.recusados.isEmpty()) {
        DialogService::instance().message(this, semRegistros, MsgIcon::None);
        return true;
    }
    // From here the result depends on the pass having run to its end; an interrupted one returns
    // false and holds back the next.
    listaResultado(this, m_lista, etapa, r);
    return !r.interrompida;
}

void JanelaImportacaoNotasHost::importar() {
    QPushButton* importa = botao(u"cmdIncluir"_s);
    if (!ValidaParametros()) return;
    // Read after the checks, as validaUnidade may have rewritten the unit's text.
    const QString unidade = campo(u"txtUnidade"_s)->text();
    const QString inicial = data(u"txtInicial"_s), final = data(u"txtFinal"_s);
    // The lambda holds the local texts by reference, so it must run before importar returns.
    // Catching DatabaseError inside it lets the steps below, disabling the button and moving the
    // focus, happen after a failed import too.
    executa({u"cmdIncluir"_s}, [&] {
        try {
            m_config.execucao(this, unidade, inicial, final);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    // The button waits for the final date to be confirmed again.
    importa->setEnabled(false);
    // Back to the start of the period: Enter here and then in the final date leads to the button
    // again for the next range.
    campo(u"txtInicial"_s)->setFocus();
}

// Empties the period only. The unit, its name and the occurrences already listed stay, ready for
// another range of the same unit.
void JanelaImportacaoNotasHost::limpar() {
    botao(u"cmdIncluir"_s)->setEnabled(false);
    setTypedDigits(campo(u"txtInicial"_s), {});
    setTypedDigits(campo(u"txtFinal"_s), {});
    campo(u"txtInicial"_s)->setFocus();
}

// Handles Enter, F2 and the entry into the unit field; whatever is not consumed with true goes on
// to the base class.
bool JanelaImportacaoNotasHost::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    // Looking the field up by its own name and comparing pointers leaves out line edits that are
    // not this window's fields, even one with the same object name.
    if (e && e == campo(e->objectName())) {
        const QString n = e->objectName();
        const bool ehData = n == u"txtInicial"_s || n == u"txtFinal"_s;
        // Not consumed: the event goes on to the base class and the field takes the focus as
        // usual.
        if (event->type() == QEvent::FocusIn && n == u"txtUnidade"_s) proposeFirstUnit(e);
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Any field other than the unit and the initial date falls to validaFinal, so a
                // fourth field would need its own branch here.
                if (n == u"txtUnidade"_s) validaUnidade();
                else if (n == u"txtInicial"_s) validaInicial();
                else validaFinal();
                // Consumed even when the check failed: the check has dealt with the key, and it
                // must not also act as Enter elsewhere in the window.
                return true;
            }
            if (k->key() == Qt::Key_F2) {
                // Dates open the calendar; the unit opens a list limited to the company of the
                // session, whose code is bound to the ? of the query.
                if (ehData) consultaCalendario(e);
                else
                    consultaCodigo(this, e, u"Selecione uma Unidade"_s,
                                        u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s,
                                        {gSessao().gCodigoEmp});
                // Puts the focus back in the field after the lookup, whether or not something was
                // chosen, so Enter can confirm it.
                e->setFocus();
                return true;
            }
        }
    }
    return ImportWindow::eventFilter(watched, event);
}

// ================================================================ the host imports

namespace {

using Importa = std::function<ResultadoImportacaoHost(const QString&, const QString&, const QString&)>;
using ImportaTerceiros = std::function<ResultadoImportacaoTerceiros(const QString&, const QString&, const QString&)>;
// The complements of the company's notes of one type ("S" exits, "E" entries).
using ImportaTipo = ResultadoImportacaoHost (*)(const QString&, const QString&, const QString&, const QString&);

// An import of the company's notes, by emission date, or of third parties' notes, by entry date.
QWidget* porEmissao(const QString& nome, const QString& titulo, const QString& dica,
                    JanelaImportacaoNotasHost::Execucao execucao) {
    // The values follow the order of Config's members: name, title, date heading, the date's word
    // inside sentences, button hint, callback. The two date texts must agree with the date the
    // import function filters by.
    return new JanelaImportacaoNotasHost({nome, titulo, u"Data de Emissão"_s, u"emissão"_s, dica, std::move(execucao)});
}

QWidget* porEntrada(const QString& nome, const QString& titulo, const QString& dica,
                    JanelaImportacaoNotasHost::Execucao execucao) {
    // As porEmissao, with the entry date in both the heading and the messages.
    return new JanelaImportacaoNotasHost({nome, titulo, u"Data de Entrada"_s, u"entrada"_s, dica, std::move(execucao)});
}

// Wraps an import of one result. The closure copies its captures because it is kept in the
// window's Config and runs long after the factory has returned. The result of listaPassagem is
// dropped, as no pass follows.
JanelaImportacaoNotasHost::Execucao passagemUnica(const QString& etapa, Importa f, const QString& semRegistros) {
    return [=](JanelaImportacaoNotasHost* j, const QString& u, const QString& i, const QString& fim) {
        j->listaPassagem(etapa, f(u, i, fim), semRegistros);
    };
}

// Fixes the type as the first argument, so a function of four texts fits the callback of three:
// with "S", a run calls f("S", unit, initial, final).
JanelaImportacaoNotasHost::Execucao complementosDoTipo(ImportaTipo f, const QString& tipo,
                                                       const QString& semRegistros) {
    return passagemUnica(
        u"Complementos"_s, [f, tipo](const QString& u, const QString& i, const QString& fim) { return f(tipo, u, i, fim); },
        semRegistros);
}

// Receipts first, then freight documents, unless the first pass was stopped.
JanelaImportacaoNotasHost::Execucao duasPassagens(ImportaTerceiros f, const QString& recebimentos,
                                                  const QString& semRegistros) {
    return [=](JanelaImportacaoNotasHost* j, const QString& u, const QString& i, const QString& fim) {
        // This single call brings the results of both passes, so the test below decides only
        // whether the freight result is shown, not whether that pass runs. With both empty, the
        // same message appears twice.
        const ResultadoImportacaoTerceiros r = f(u, i, fim);
        if (j->listaPassagem(recebimentos, r.recebimentos, semRegistros))
            j->listaPassagem(u"Conhecimentos de Frete"_s, r.fretes, semRegistros);
    };
}

}  // namespace

// Headers of the company's own notes, exits and entries together, in one pass.
QWidget* novoFrmMovQZFISNFPMIer() {
    return porEmissao(
        u"frmMovQZFISNFPMIer"_s, u"Importação de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"_s,
        u"Importa Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica conforme parâmetros informados"_s,
        passagemUnica(u"Notas Fiscais"_s, ImportaNotasPropriasHost, kSemNotasImportar));
}

// Headers of third parties' notes: the receipts are shown under their own caption, the freight
// documents under the one fixed in duasPassagens.
QWidget* novoFrmMovQZFISNFTMIer() {
    return porEntrada(u"frmMovQZFISNFTMIer"_s, u"Importação de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s,
                      u"Importa Mercadorias/Serviços (Entradas) - Emitidas por Terceiros conforme parâmetros informados"_s,
                      duasPassagens(ImportaNotasTerceirosHost, u"Recebimentos"_s, kSemNotasImportar));
}

QWidget* novoFrmMovQZFISNFPiIer() {
    return porEmissao(u"frmMovQZFISNFPiIer"_s,
                      u"Importação de Itens das Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"_s,
                      u"Importa Itens de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica conforme "
                      "parâmetros informados"_s,
                      passagemUnica(u"Itens"_s, ImportaItensPropriosHost, kSemLinhasImportar));
}

// Same two passes as the headers, but the message for an empty pass speaks of lines.
QWidget* novoFrmMovQZFISNFTiIer() {
    return porEntrada(
        u"frmMovQZFISNFTiIer"_s, u"Importação de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s,
        u"Importa Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros conforme parâmetros informados"_s,
        duasPassagens(ImportaItensTerceirosHost, u"Itens dos Recebimentos"_s, kSemLinhasImportar));
}

// Shares its import function with the next factory; only the type "S" or "E" and the texts tell
// them apart, so the two must not be swapped.
QWidget* novoFrmMovQZFISNFPiIerPC() {
    return porEmissao(u"frmMovQZFISNFPiIerPC"_s,
                      u"Importação de Complemento de linhas das Notas Fiscais da Saída Emitidas pela Pessoa Jurídica"_s,
                      u"Importa Complemento da linha de Notas Fiscais da Saída Emitidas pela Pessoa Jurídica conforme "
                      "parâmetros informados"_s,
                      complementosDoTipo(ImportaPisCofinsItensPropriosHost, u"S"_s, kSemLinhasImportar));
}

QWidget* novoFrmMovQZFISNFPiIerPCe() {
    return porEmissao(u"frmMovQZFISNFPiIerPCe"_s,
                      u"Importação de Complemento de linhas das Notas Fiscais de Entrada Emitidas pela Pessoa Jurídica"_s,
                      u"Importa Complemento de linhas de Notas Fiscais de Entrada Emitidas pela Pessoa Jurídica conforme "
                      "parâmetros informados"_s,
                      complementosDoTipo(ImportaPisCofinsItensPropriosHost, u"E"_s, kSemLinhasImportar));
}

// No type is bound here, unlike the company's own notes: the import function takes just the unit
// and the period and returns both passes.
QWidget* novoFrmMovQZFISNFTiIerPCe() {
    return porEntrada(
        u"frmMovQZFISNFTiIerPCe"_s, u"Importação de Complemento de linhas de Notas de Entrada Emitidas por Terceiros"_s,
        u"Importa Complemento de linhas de Notas de Entrada Emitidas por Terceiros conforme parâmetros informados"_s,
        duasPassagens(ImportaPisCofinsItensTerceirosHost, u"Recebimentos"_s, kSemLinhasImportar));
}

// Complements of headers, so the empty message is the one for notes. As with the line complements,
// "S" here and "E" in the next factory select the notes.
QWidget* novoFrmMovQZFISNFPMRsIer() {
    return porEmissao(
        u"frmMovQZFISNFPMRsIer"_s, u"Importação de Complemento de Notas Fiscais da Saída Emitidas pela Pessoa Jurídica"_s,
        u"Importa Complemento de Notas Fiscais da Saída Emitidas pela Pessoa Jurídica conforme parâmetros informados"_s,
        complementosDoTipo(ImportaRetencoesPropriasHost, u"S"_s, kSemNotasImportar));
}

QWidget* novoFrmMovQZFISNFPMReIer() {
    return porEmissao(
        u"frmMovQZFISNFPMReIer"_s, u"Importação de Complemento de Notas Fiscais de Entrada Emitidas pela Pessoa Jurídica"_s,
        u"Importa Complemento de Notas Fiscais de Entrada Emitidas pela Pessoa Jurídica conforme parâmetros "
        "informados"_s,
        complementosDoTipo(ImportaRetencoesPropriasHost, u"E"_s, kSemNotasImportar));
}

QWidget* novoFrmMovQZFISNFTMReIer() {
    return porEntrada(u"frmMovQZFISNFTMReIer"_s, u"Importação de Complemento de Notas de Entrada Emitidas por Terceiros"_s,
                      u"Importa Complemento de Notas de Entrada Emitidas por Terceiros conforme parâmetros informados"_s,
                      duasPassagens(ImportaRetencoesTerceirosHost, u"Recebimentos"_s, kSemNotasImportar));
}

// ================================================================ the four text imports

QWidget* novoFrmMovQZFISNFPMItx() {
    // The text windows get no callback and no date wording: what differs between the four is the
    // name, the title and the layout.
    return new JanelaImportacaoTexto(
        u"frmMovQZFISNFPMItx"_s,
        u"Importação de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica de Arquivo Texto"_s,
        LayoutImportacaoNotasProprias());
}

QWidget* novoFrmMovQZFISNFTMItx() {
    return new JanelaImportacaoTexto(
        u"frmMovQZFISNFTMItx"_s,
        u"Importação de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros de Arquivo Texto"_s,
        LayoutImportacaoNotasTerceiros());
}

QWidget* novoFrmMovQZFISNFPIItx() {
    return new JanelaImportacaoTexto(
        u"frmMovQZFISNFPIItx"_s,
        u"Importação de Itens de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica de Arquivo Texto"_s,
        LayoutImportacaoItensProprios());
}

QWidget* novoFrmMovQZFISNFTiItx() {
    return new JanelaImportacaoTexto(
        u"frmMovQZFISNFTiItx"_s,
        u"Importação de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros de Arquivo Texto"_s,
        LayoutImportacaoItensTerceiros());
}

// Registers the ten host windows and the four text windows by name. Each name matches the one its
// factory gives the window, so a rename has to be made in both places.
void registraImportacoesNotas() {
    // The lambdas ignore the widget they receive, since the factories take no parent, and a window
    // is built only when its lambda is called.
    registerImportWindow(u"frmMovQZFISNFPMIer"_s, [](QWidget*) { return novoFrmMovQZFISNFPMIer(); });
    registerImportWindow(u"frmMovQZFISNFTMIer"_s, [](QWidget*) { return novoFrmMovQZFISNFTMIer(); });
    registerImportWindow(u"frmMovQZFISNFPiIer"_s, [](QWidget*) { return novoFrmMovQZFISNFPiIer(); });
    registerImportWindow(u"frmMovQZFISNFTiIer"_s, [](QWidget*) { return novoFrmMovQZFISNFTiIer(); });
    registerImportWindow(u"frmMovQZFISNFPMItx"_s, [](QWidget*) { return novoFrmMovQZFISNFPMItx(); });
    registerImportWindow(u"frmMovQZFISNFTMItx"_s, [](QWidget*) { return novoFrmMovQZFISNFTMItx(); });
    registerImportWindow(u"frmMovQZFISNFPIItx"_s, [](QWidget*) { return novoFrmMovQZFISNFPIItx(); });
    registerImportWindow(u"frmMovQZFISNFTiItx"_s, [](QWidget*) { return novoFrmMovQZFISNFTiItx(); });
    registerImportWindow(u"frmMovQZFISNFPiIerPC"_s, [](QWidget*) { return novoFrmMovQZFISNFPiIerPC(); });
    registerImportWindow(u"frmMovQZFISNFPiIerPCe"_s, [](QWidget*) { return novoFrmMovQZFISNFPiIerPCe(); });
    registerImportWindow(u"frmMovQZFISNFTiIerPCe"_s, [](QWidget*) { return novoFrmMovQZFISNFTiIerPCe(); });
    registerImportWindow(u"frmMovQZFISNFPMRsIer"_s, [](QWidget*) { return novoFrmMovQZFISNFPMRsIer(); });
    registerImportWindow(u"frmMovQZFISNFPMReIer"_s, [](QWidget*) { return novoFrmMovQZFISNFPMReIer(); });
    registerImportWindow(u"frmMovQZFISNFTMReIer"_s, [](QWidget*) { return novoFrmMovQZFISNFTMReIer(); });
}

}  // namespace vexqz
