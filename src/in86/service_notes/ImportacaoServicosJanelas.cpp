/*
 * Builds the windows that bring service notes into IN86, from the host tables or from text files.
 * The larger window, for own notes or notes of third parties, adds fields, checks and key handling
 * to a shared base window. A click on its import button checks the unit and period, then the
 * options, and only then starts the base's import; the callback given to the base gathers the
 * fields into one parameter record and lists the result of a single host import. The receipt
 * windows need just the unit and the period, so they use the base window with a callback alone.
 * The text windows differ in name, title and layout. The registration function at the end ties
 * each window name to the function that creates it.
 */
#include "in86/service_notes/ImportacaoServicosJanelas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "in86/service_notes/ImportacaoServicosTexto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "tools/ImportChooser.h"
#include "tools/frmBuscaItemIn.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ImportaItensServicoTerceirosHost, in86::ImportaNotasServicoPagarHost,
    in86::ImportaNotasServicoPropriasHost, in86::ImportaNotasServicoRecebimentosHost,
    in86::ImportaPisCofinsServicoTerceirosHost, in86::ImportaRetencoesServicoTerceirosHost,
    in86::JanelaImportacaoTexto, in86::LayoutImportacaoItensServicoProprios,
    in86::LayoutImportacaoItensServicoTerceiros, in86::LayoutImportacaoNotasServicoProprias,
    in86::LayoutImportacaoNotasServicoTerceiros, in86::ParametrosServicosHost,
    in86::ResultadoImportacaoHost;

namespace {

const QString kSemPagar = u"Não existem documentos no contas a pagar a importar nos parametros informado"_s;

QString tituloServicos(bool terceiros) {
    return terceiros ? u"Importação de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s
                     : u"Importação de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s;
}

// A code cleaned of apostrophes, cut or blank-padded to its width.
QString ajustado(const QString& t, int largura) { return TiraApostrofo(t).leftJustified(largura, u' ', true); }

}  // namespace

// The base is built first, with its own fields and list, and the body then adds fields and
// rearranges the grid. m_terceiros is set only after the base, so the title, name and hint take
// the constructor's parameter, and the callback, which reads the member, must not run while the
// base is being built.
JanelaImportacaoServicosHost::JanelaImportacaoServicosHost(bool terceiros, QWidget* parent)
    : JanelaImportacaoNotasHost(
          {terceiros ? u"frmMovQZFISNFSTMIer"_s : u"frmMovQZFISNFSMIer"_s, tituloServicos(terceiros),
           u"Data de Emissão"_s, u"emissão"_s,
           terceiros ? u"Importa Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros conforme "
                       "parâmetros informados"_s
                     : u"Importa Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica "
                       "conforme parâmetros informados"_s,
           [](JanelaImportacaoNotasHost* j, const QString&, const QString&, const QString&) {
               // The cast holds because this callback is given to the base by this constructor
               // alone, so the window it receives is of this class.
               auto* s = static_cast<JanelaImportacaoServicosHost*>(j);
               // The unit and dates passed to the callback are left unnamed: parametros() reads
               // them again from the fields, together with the options, so the import gets one
               // consistent set.
               const ParametrosServicosHost p = s->parametros();
               if (!s->m_terceiros)
                   s->listaPassagem(u"Notas Fiscais de Serviço"_s, ImportaNotasServicoPropriasHost(p),
                                    kSemNotasImportar);
               else if (s->contasPagar())
                   s->listaPassagem(u"Documentos do Contas a Pagar"_s, ImportaNotasServicoPagarHost(p), kSemPagar);
               else
                   s->listaPassagem(u"Recebimentos"_s,
                                    ImportaNotasServicoRecebimentosHost(p.unidade, p.inicial, p.final),
                                    kSemNotasImportar);
           }},
          parent),
      m_terceiros(terceiros) {
    QGridLayout* g = layoutCampos();
    // The occurrence list goes below the fields this window adds.
    QLabel* rotuloLista = nullptr;
    // The label is found by its caption. Should the caption change in the base, rotuloLista stays
    // null, and the label is left where the base put it while the list still moves down.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u"Ocorrências de Processamento"_s) rotuloLista = l;
    // removeWidget takes the list out of the grid only; it remains a child of the window and is
    // added again once the last field is in place.
    g->removeWidget(ocorrencias());
    if (rotuloLista) g->removeWidget(rotuloLista);

    // Adding at rowCount() opens a new row below all others, so sections and fields appear in the
    // order of the calls that follow.
    auto secao = [this, g](const QString& texto) {
        auto* l = new QLabel(texto, this);
        g->addWidget(l, g->rowCount(), 0, 1, 4);
    };
    // Puts an empty label in columns 2 and 3 of the row the field occupies. The field must already
    // be in the grid, since its row is looked up there.
    auto comDescricao = [this, g](QLineEdit* e) {
        auto* l = new QLabel(this);
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(e), &r, &c, &rs, &cs);
        g->addWidget(l, r, 2, 1, 2);
        return l;
    };
    // The two options exist only in the window of third parties. Code that touches m_opcoes must
    // therefore test m_terceiros first, as contasPagar() and limparTudo() do.
    if (terceiros) {
        secao(u"Importação de"_s);
        auto* grupo = new QButtonGroup(this);
        const QString legendas[2] = {u"Recebimentos do Compras lançados no Livro Fiscal (só os registros mestre)"_s,
                                     u"Documentos do Contas a Pagar (os quatro registros serão importados)"_s};
        // The index is also the meaning: 0 is the receipts, 1 the payable documents, and
        // contasPagar() tests index 1. Swapping the captions without swapping that test would run
        // the wrong import.
        for (int i = 0; i < 2; ++i) {
            m_opcoes[i] = new QRadioButton(legendas[i], this);
            m_opcoes[i]->setObjectName(u"OptTipo%1"_s.arg(i));
            grupo->addButton(m_opcoes[i], i);
            g->addWidget(m_opcoes[i], g->rowCount(), 0, 1, 4);
        }
        m_opcoes[0]->setChecked(true);
        secao(u"Informação para Importação do Contas a Pagar "_s);
    }
    novoCampo(u"txtDocCRBInicial"_s, u"Tipo de Documento"_s, 10,
              u"Informe o Tipo de Documento inicial. F2 - Consulta Documentos."_s);
    novoCampo(u"txtDocCRBFinal"_s, QString(), 10, u"Informe o Tipo de Documento final. F2 - Consulta Documentos."_s);
    // An empty start is padded to ten blanks, which sort below letters and digits, so with ten Z
    // as the end the range is wide open until the user narrows it.
    campo(u"txtDocCRBFinal"_s)->setText(u"ZZZZZZZZZZ"_s);
    // Only the caption changes with the side; the object name is the same for both, so
    // parametros() and limparTudo() need no case for it.
    novaCaixa(u"chkExportação"_s, terceiros ? u"Importação"_s : u"Exportação"_s);
    secao(u"Informação para Importação da linha "_s);
    novoCampo(u"txtMercadoria"_s, terceiros ? u"Código de Serviço"_s : u"Código do Serviço"_s, 20,
              terceiros ? u"Informe o Código de Serviço padrão para NFS emitidas por terceiros. F2 - Consulta Códigos "
                          "de Itens"_s
                        : u"Informe o Código de Serviço padrão para NFS emitidas pelo própio. F2 - Consulta Códigos "
                          "de Itens"_s);
    // The description labels are kept under the name of their field, so a check can find the label
    // from the field name and limparTudo() can empty them in one loop.
    m_descricoes.insert(u"txtMercadoria"_s, comDescricao(campo(u"txtMercadoria"_s)));
    m_descricoes.value(u"txtMercadoria"_s)->setObjectName(u"lblDescriçãoMercadoria"_s);
    // The ISS fields are made for third parties only. Loops that name them for both kinds of
    // window must expect a null field.
    if (terceiros) {
        novoCampo(u"txtPercISS"_s, u"Aliquota de ISS"_s, 6,
                  u"Informe a aliquota de ISS, será usado em documentos que não possuem dados fiscais."_s);
        novoCampo(u"txtPercBCISS"_s, u"% Base de Calculo"_s, 6,
                  u"Informe o percentual para base de calculo sobre valor do documento, será usado em documentos "
                  "que não possuem dados fiscais."_s);
    }
    secao(u"Informação para Importação do Complemento PIS/Cofins "_s);
    novoCampo(u"txtSTribPIS"_s, u"Código da Situação Tributária referente ao PIS/PASEP"_s, 2,
              u"Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"_s);
    m_descricoes.insert(u"txtSTribPIS"_s, comDescricao(campo(u"txtSTribPIS"_s)));
    m_descricoes.value(u"txtSTribPIS"_s)->setObjectName(u"lblDescSTribPIS"_s);
    novoCampo(u"txtPercPIS"_s, u"Aliquota de PIS"_s, 6, u"Informe a aliquota de PIS."_s);
    novoCampo(u"txtPercBC"_s, u"% Base de Calculo"_s, 6,
              u"Informe o percentual para base de calculo sobre valor do documento."_s);
    novoCampo(u"txtSTribCOFINS"_s, u"Código da Situação Tributária referente ao COFINS"_s, 2,
              u"Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos"_s);
    m_descricoes.insert(u"txtSTribCOFINS"_s, comDescricao(campo(u"txtSTribCOFINS"_s)));
    m_descricoes.value(u"txtSTribCOFINS"_s)->setObjectName(u"lblDescSTribCOFINS"_s);
    novoCampo(u"txtPercCOFINS"_s, u"Aliquota de COFINS"_s, 6, u"Informe a aliquota de COFINS."_s);
    // The null test skips the two ISS fields in the window of own notes. The zeros let
    // validaPercentual() accept rates the user leaves alone.
    for (const char* n : {"txtPercPIS", "txtPercBC", "txtPercCOFINS", "txtPercISS", "txtPercBCISS"})
        if (QLineEdit* e = campo(QString::fromUtf8(n))) e->setText(u"0"_s);
    // The two document types sit side by side.
    {
        // The final type was given a row of its own by novoCampo; it is taken out and set in
        // column 2 of the row of the initial type.
        QLineEdit* final = campo(u"txtDocCRBFinal"_s);
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(campo(u"txtDocCRBInicial"_s)), &r, &c, &rs, &cs);
        g->removeWidget(final);
        g->addWidget(final, r, 2, Qt::AlignLeft);
    }
    // The base shares sit beside their rates, so the window fits a small screen.
    auto aoLado = [this, g](const QString& nome, const QString& vizinho) {
        // Moves a field and its label to the row of its neighbour, the label to column 2 and the
        // field to column 3. The label is looked up in column 0 of the old row, so both positions
        // must be read before anything is moved. The second lookup is wanted only for the row rv;
        // what it writes to c, rs and cs is not used.
        QLineEdit* e = campo(nome);
        int r = 0, c = 0, rs = 0, cs = 0, rv = 0;
        g->getItemPosition(g->indexOf(e), &r, &c, &rs, &cs);
        g->getItemPosition(g->indexOf(campo(vizinho)), &rv, &c, &rs, &cs);
        QWidget* rotulo = g->itemAtPosition(r, 0) ? g->itemAtPosition(r, 0)->widget() : nullptr;
        g->removeWidget(e);
        if (rotulo) {
            g->removeWidget(rotulo);
            g->addWidget(rotulo, rv, 2, Qt::AlignRight);
        }
        g->addWidget(e, rv, 3, Qt::AlignLeft);
    };
    if (terceiros) aoLado(u"txtPercBCISS"_s, u"txtPercISS"_s);
    aoLado(u"txtPercBC"_s, u"txtPercPIS"_s);
    // The row count is taken once, after the last field, because adding the label raises it: with
    // 20 rows the label goes to row 20 and the list to row 21.
    const int linha = g->rowCount();
    if (rotuloLista) g->addWidget(rotuloLista, linha, 0, 1, 4);
    // With its maximum equal to its minimum the list keeps a fixed height, and does not grow at
    // the expense of the added fields.
    ocorrencias()->setMaximumHeight(ocorrencias()->minimumHeight());
    g->addWidget(ocorrencias(), linha + 1, 0, 1, 4);

    // The order in which Enter walks through the fields. A field missing here gets neither the
    // check on Enter nor the F2 lookup of this class, since eventFilter() handles only names that
    // are keys of m_proximo.
    const QStringList ordem = terceiros
                                  ? QStringList{u"txtDocCRBInicial"_s, u"txtDocCRBFinal"_s,  u"txtMercadoria"_s,
                                                u"txtPercISS"_s,       u"txtPercBCISS"_s,    u"txtSTribPIS"_s,
                                                u"txtPercPIS"_s,       u"txtPercBC"_s,       u"txtSTribCOFINS"_s,
                                                u"txtPercCOFINS"_s}
                                  : QStringList{u"txtDocCRBInicial"_s, u"txtDocCRBFinal"_s, u"txtMercadoria"_s,
                                                u"txtSTribPIS"_s,      u"txtPercPIS"_s,     u"txtPercBC"_s,
                                                u"txtSTribCOFINS"_s,   u"txtPercCOFINS"_s};
    // Each name leads to the one after it: the eight names for own notes give seven links here,
    // and the last name gets its link to the import button below.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i) m_proximo.insert(ordem[i], ordem[i + 1]);
    m_proximo.insert(ordem.last(), u"cmdIncluir"_s);

    QPushButton* importa = botao(u"cmdIncluir"_s);
    // Cuts the connections from the button to this window made while the base was built. Otherwise
    // such a handler would run beside importarComOpcoes() and could import without the checks of
    // the options. The clear button is treated alike.
    importa->disconnect(this);
    connect(importa, &QPushButton::clicked, this, [this] { importarComOpcoes(); });
    QPushButton* limpa = botao(u"cmdLimpar"_s);
    limpa->disconnect(this);
    connect(limpa, &QPushButton::clicked, this, [this] { limparTudo(); });
}

// Gives null for a name without a description label, so callers must pass one of the three names
// the constructor inserted.
QLabel* JanelaImportacaoServicosHost::descricao(const QString& nome) { return m_descricoes.value(nome); }

// The result is false in every case, so a check can warn, put the focus on the field at fault and
// fail in one return statement.
bool JanelaImportacaoServicosHost::aviso(QWidget* w, const QString& mensagem, bool semIcone) {
    DialogService::instance().message(this, mensagem, semIcone ? MsgIcon::None : MsgIcon::Warning);
    w->setFocus();
    return false;
}

// m_terceiros is tested first because the radio buttons are not created in the window of own
// notes.
bool JanelaImportacaoServicosHost::contasPagar() const { return m_terceiros && m_opcoes[1]->isChecked(); }

// Accepts the service code only if the item exists for the current company, and shows its
// description. The old description is cleared first, so a refused code never stands beside the
// text of an earlier one.
bool JanelaImportacaoServicosHost::validaItem() {
    QLineEdit* e = campo(u"txtMercadoria"_s);
    descricao(u"txtMercadoria"_s)->clear();
    if (e->text().trimmed().isEmpty()) return aviso(e, u"Código de Item deverá ser informado"_s);
    // Apostrophes go first and the width is set after, so the text is 20 characters long either
    // way: "AB1" becomes "AB1" and 17 blanks. The field keeps the padded text, which is also what
    // the query binds.
    e->setText(ajustado(e->text(), 20));
    std::optional<QSqlRecord> item;
    try {
        item = gBancoDados().first(u"SELECT Descricao FROM QZCadastroItem WHERE CODIGOEMP = ? AND CodigoItem = ?"_s,
                                   {gSessao().gCodigoEmp, e->text()});
    } catch (const DatabaseError& erro) {
        // A failed read counts as a refusal: the code could not be confirmed, so the import does
        // not start.
        reportDatabaseError(this, erro, kErrorsGoOn);
        return false;
    }
    if (!item) return aviso(e, u"Código de Item não cadastrado, verifique e corrija"_s);
    descricao(u"txtMercadoria"_s)->setText(item->value(0).toString());
    return true;
}

// Serves both taxes: the PIS field name selects the PIS table and wording, and any other name is
// taken as COFINS.
bool JanelaImportacaoServicosHost::validaCst(const QString& nome) {
    const bool pis = nome == u"txtSTribPIS"_s;
    const QString tributo =
        pis ? u"referente ao PIS/PASEP"_s : u"referente a COFINS"_s;
    QLineEdit* e = campo(nome);
    descricao(nome)->clear();
    if (e->text().trimmed().isEmpty())
        return aviso(e, u"Código da Situação Tributária %1 inválido. Não pode estar em branco"_s.arg(tributo));
    e->setText(ajustado(e->text(), 2));
    std::optional<QSqlRecord> cst;
    try {
        // The table name is one of two literals, as a table cannot be a bound parameter; the typed
        // code is bound.
        cst = gBancoDados().first(
            u"SELECT Descricao FROM %1 WHERE CODIGO = ?"_s.arg(pis ? u"QZSRFSTPis"_s : u"QZSRFSTCofins"_s),
            {e->text()});
    } catch (const DatabaseError& erro) {
        reportDatabaseError(this, erro, kErrorsGoOn);
        return false;
    }
    if (!cst)
        return aviso(e, u"Código da Situação Tributária %1 não cadastrado. Verifique e corrija"_s.arg(tributo));
    descricao(nome)->setText(cst->value(0).toString());
    return true;
}

// Accepts 0 to 100, both ends included. ValorNumerico is asked only after Valor::parse has
// accepted the whole text.
bool JanelaImportacaoServicosHost::validaPercentual(const QString& nome) {
    QLineEdit* e = campo(nome);
    // A text that is no number is refused, not read as the number it starts with.
    const std::optional<Valor> v =
        Valor::parse(e->text().trimmed()) ? ValorNumerico(e->text().trimmed()) : std::nullopt;
    if (!v || *v < Valor{} || *v > Valor::fromInt(100))
        return aviso(e, u"Percentual inválido, verifique e corrija"_s, true);
    // parametros() reads the field again, so the import works with the text written here and not
    // with what was typed.
    e->setText(v->toDisplay(2));
    return true;
}

// Stops at the first refusal, so the user gets one message at a time with the focus on the field
// concerned. The checks also rewrite the fields to their fixed widths, which parametros() relies
// on for the tax situation codes.
bool JanelaImportacaoServicosHost::ValidaOpcoes() {
    // Equal widths make the comparison of the two types below a plain text comparison. It follows
    // text order, not number order: a start of "9" with an end of "10" is refused, because "9"
    // sorts after "1".
    for (const char* n : {"txtDocCRBInicial", "txtDocCRBFinal"}) {
        QLineEdit* e = campo(QString::fromUtf8(n));
        e->setText(ajustado(e->text(), 10));
    }
    // Receipts take only the unit and the period.
    if (m_terceiros && !contasPagar()) return true;
    if (campo(u"txtDocCRBInicial"_s)->text() > campo(u"txtDocCRBFinal"_s)->text())
        return aviso(campo(u"txtDocCRBInicial"_s), u"Tipo de documento inicial maior que a final, verifique e corrija"_s);
    if (!validaItem()) return false;
    // Past the return above, m_terceiros means the payable documents, the one import that takes
    // the ISS rate and base share.
    if (m_terceiros && !(validaPercentual(u"txtPercISS"_s) && validaPercentual(u"txtPercBCISS"_s))) return false;
    return validaCst(u"txtSTribPIS"_s) && validaPercentual(u"txtPercPIS"_s) && validaPercentual(u"txtPercBC"_s) &&
           validaCst(u"txtSTribCOFINS"_s) && validaPercentual(u"txtPercCOFINS"_s);
}

// Checks nothing itself: for own notes and payables ValidaOpcoes() must have passed before. For
// receipts the option fields may hold unchecked text, but that pass is given only the unit and the
// dates.
ParametrosServicosHost JanelaImportacaoServicosHost::parametros() const {
    ParametrosServicosHost p;
    // The codes are cut or blank-padded here too, so the widths hold even for fields that
    // ValidaOpcoes() left untouched.
    p.unidade = campo(u"txtUnidade"_s)->text().leftJustified(8, u' ', true);
    p.inicial = data(u"txtInicial"_s);
    p.final = data(u"txtFinal"_s);
    p.docInicial = campo(u"txtDocCRBInicial"_s)->text().leftJustified(10, u' ', true);
    p.docFinal = campo(u"txtDocCRBFinal"_s)->text().leftJustified(10, u' ', true);
    p.exportacao = caixa(u"chkExportação"_s)->isChecked();
    p.servico = campo(u"txtMercadoria"_s)->text().leftJustified(20, u' ', true);
    // Both situation codes are taken as they stand, since validaCst() has already brought them to
    // 2 characters.
    p.cstPis = campo(u"txtSTribPIS"_s)->text();
    p.cstCofins = campo(u"txtSTribCOFINS"_s)->text();
    // A field the window lacks gives 0, as the ISS pair does for own notes, and so does text that
    // is no number.
    const auto perc = [this](const char* nome) {
        const QLineEdit* e = campo(QString::fromUtf8(nome));
        return e ? ValorNumerico(e->text().trimmed()).value_or(Valor{}) : Valor{};
    };
    p.percPis = perc("txtPercPIS");
    p.percCofins = perc("txtPercCOFINS");
    p.percBase = perc("txtPercBC");
    p.percIss = perc("txtPercISS");
    p.percBaseIss = perc("txtPercBCISS");
    return p;
}

void JanelaImportacaoServicosHost::importarComOpcoes() {
    // Unit and dates first (a failed date turns "&Importar" off), then the fields of the option,
    // whose refusal leaves it as it is.
    if (!ValidaParametros() || !ValidaOpcoes()) return;
    importar();
}

// Puts back the starting values the constructor sets, after the base has cleared its own fields. A
// default changed in one place must be changed in the other.
void JanelaImportacaoServicosHost::limparTudo() {
    limpar();
    campo(u"txtDocCRBInicial"_s)->clear();
    campo(u"txtDocCRBFinal"_s)->setText(u"ZZZZZZZZZZ"_s);
    for (const char* n : {"txtMercadoria", "txtSTribPIS", "txtSTribCOFINS"}) campo(QString::fromUtf8(n))->clear();
    // as_const keeps the loop from detaching the shared Qt container, which could copy it.
    for (QLabel* l : std::as_const(m_descricoes)) l->clear();
    caixa(u"chkExportação"_s)->setChecked(false);
    for (const char* n : {"txtPercPIS", "txtPercBC", "txtPercCOFINS", "txtPercISS", "txtPercBCISS"})
        if (QLineEdit* e = campo(QString::fromUtf8(n))) e->setText(u"0"_s);
    // The button group is exclusive, so checking the receipts also unchecks the payables.
    if (m_terceiros) m_opcoes[0]->setChecked(true);
    campo(u"txtInicial"_s)->setFocus();
}

// Handles Enter and F2 in the fields of the chain; every other event goes on to the base.
// Returning true consumes the key, so neither the field nor the base sees it.
bool JanelaImportacaoServicosHost::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress && m_proximo.contains(e->objectName())) {
        const QString n = e->objectName();
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The document types have no check of their own on Enter, so ok stays true and the
            // focus moves on; their order is compared only when the import is asked for.
            bool ok = true;
            if (n == u"txtMercadoria"_s) ok = validaItem();
            else if (n.startsWith(u"txtSTrib"_s)) ok = validaCst(n);
            else if (n.startsWith(u"txtPerc"_s)) ok = validaPercentual(n);
            if (ok) {
                const QString proximo = m_proximo.value(n);
                // The last link names a button, for which campo() finds no field, hence the second
                // lookup. A disabled target is skipped and the focus stays. After a refused check
                // nothing is moved here, since the check has chosen the focus itself.
                QWidget* alvo = campo(proximo);
                if (!alvo) alvo = botao(proximo);
                if (alvo && alvo->isEnabled()) alvo->setFocus();
            }
            return true;
        }
        // The percentage fields have no lookup: for them F2 is consumed and the focus stays put.
        if (k->key() == Qt::Key_F2) {
            const QString empresa = gSessao().gCodigoEmp;
            // Both document type fields share one list, limited to the current company and to
            // SINAL "2" for third parties or "1" for own notes.
            if (n.startsWith(u"txtDocCRB"_s))
                consultaCodigo(this, e, u"Selecione um Tipo de Documento"_s,
                                    u"SELECT Codigo, Nome FROM DOCUMENTO WHERE CodigoEmp = ? AND SINAL = ? ORDER BY NOME"_s,
                                    {empresa, m_terceiros ? u"2"_s : u"1"_s});
            else if (n == u"txtMercadoria"_s) {
                // The search starts on the IN86 items already used by service notes of the same side.
                frmBuscaItemIn busca(this, e);
                busca.xModulo()->setText(u"QZCadastroItem"_s);
                // The box is ticked before exec(), which returns only when the search is closed.
                // Without such a box the search opens unfiltered by it.
                if (QCheckBox* c = busca.caixa(m_terceiros ? u"chkNFSe"_s : u"chkNFSs"_s, 0)) c->setChecked(true);
                busca.exec();
            }
            else if (n == u"txtSTribPIS"_s)
                consultaCodigo(this, e, u"Selecione um Código da Situação Tributária referente ao PIS"_s,
                                    u"SELECT Codigo, Descricao AS Nome FROM QZSRFSTPis ORDER BY Codigo"_s);
            else if (n == u"txtSTribCOFINS"_s)
                consultaCodigo(this, e, u"Selecione um Código da Situação Tributária referente a COFINS"_s,
                                    u"SELECT Codigo, Descricao AS Nome FROM QZSRFSTCofins ORDER BY Codigo"_s);
            // The lookup window has taken the focus, so it is handed back to the field, whether or
            // not a code was chosen.
            e->setFocus();
            return true;
        }
    }
    return JanelaImportacaoNotasHost::eventFilter(watched, event);
}

// ================================================================ the host imports

QWidget* novoFrmMovQZFISNFSMIer() { return new JanelaImportacaoServicosHost(false); }
QWidget* novoFrmMovQZFISNFSTMIer() { return new JanelaImportacaoServicosHost(true); }

namespace {

// Common frame of the windows that import from booked receipts; they differ in name, texts and the
// import function f, which takes the unit and both dates.
QWidget* recebimentos(const QString& nome, const QString& titulo, const QString& dica,
                      std::function<ResultadoImportacaoHost(const QString&, const QString&, const QString&)> f,
                      const QString& semRegistros) {
    return new JanelaImportacaoNotasHost(
        {nome, titulo, u"Data de Emissão"_s, u"emissão"_s, dica,
         [=](JanelaImportacaoNotasHost* j, const QString& u, const QString& i, const QString& fim) {
             j->listaPassagem(u"Recebimentos"_s, f(u, i, fim), semRegistros);
         }});
}

}  // namespace

// Imports the lines of the booked receipts, which the receipts option of the larger window leaves
// out because it writes headers only.
QWidget* novoFrmMovQZFISNFSTiIer() {
    return recebimentos(
        u"frmMovQZFISNFSTiIer"_s,
        u"Importação de Itens das Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s,
        u"Importa Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros conforme parâmetros "
        "informados"_s,
        ImportaItensServicoTerceirosHost, kSemLinhasImportar);
}

QWidget* novoFrmMovQZFISNFSTiIerPCe() {
    return recebimentos(
        u"frmMovQZFISNFSTiIerPCe"_s,
        u"Importação de Complemento de linhas de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por "
        "Terceiros"_s,
        u"Importa Complemento de linhas de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros "
        "conforme parâmetros informados"_s,
        ImportaPisCofinsServicoTerceirosHost, kSemLinhasImportar);
}

// Withheld taxes belong to the header of a note, so an empty run is reported with the message for
// notes, where the two windows above use the one for lines.
QWidget* novoFrmMovQZFISNFSTMReIer() {
    return recebimentos(
        u"frmMovQZFISNFSTMReIer"_s,
        u"Importação de Complemento de header de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por "
        "Terceiros"_s,
        u"Importa Complemento de header de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros "
        "conforme parâmetros informados"_s,
        ImportaRetencoesServicoTerceirosHost, kSemNotasImportar);
}

// ================================================================ the text imports

QWidget* novoFrmMovQZFISNFSMItx() {
    // The text windows need no callback or subclass here: the layout passed last is what tells
    // headers from lines and own notes from those of third parties.
    return new JanelaImportacaoTexto(u"frmMovQZFISNFSMItx"_s,
                                     u"Importação de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela "
                                     "Pessoa Jurídica de Arquivo Texto"_s,
                                     LayoutImportacaoNotasServicoProprias());
}

QWidget* novoFrmMovQZFISNFSIItx() {
    return new JanelaImportacaoTexto(u"frmMovQZFISNFSIItx"_s,
                                     u"Importação de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas "
                                     "pela Pessoa Jurídica de Arquivo Texto"_s,
                                     LayoutImportacaoItensServicoProprios());
}

QWidget* novoFrmMovQZFISNFSTMItx() {
    return new JanelaImportacaoTexto(u"frmMovQZFISNFSTMItx"_s,
                                     u"Importação de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por "
                                     "Terceiros de Arquivo Texto"_s,
                                     LayoutImportacaoNotasServicoTerceiros());
}

QWidget* novoFrmMovQZFISNFSTIItx() {
    return new JanelaImportacaoTexto(u"frmMovQZFISNFSTIItx"_s,
                                     u"Importação de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas "
                                     "por Terceiros de Arquivo Texto"_s,
                                     LayoutImportacaoItensServicoTerceiros());
}

// Each key repeats the name its factory gives the window, so renaming a window means changing
// both. The factories run only when called, so no window is created here; the widget they are
// handed is ignored and the windows are made without a parent.
void registraImportacoesServicos() {
    registerImportWindow(u"frmMovQZFISNFSMIer"_s, [](QWidget*) { return novoFrmMovQZFISNFSMIer(); });
    registerImportWindow(u"frmMovQZFISNFSTMIer"_s, [](QWidget*) { return novoFrmMovQZFISNFSTMIer(); });
    registerImportWindow(u"frmMovQZFISNFSTiIer"_s, [](QWidget*) { return novoFrmMovQZFISNFSTiIer(); });
    registerImportWindow(u"frmMovQZFISNFSTiIerPCe"_s, [](QWidget*) { return novoFrmMovQZFISNFSTiIerPCe(); });
    registerImportWindow(u"frmMovQZFISNFSTMReIer"_s, [](QWidget*) { return novoFrmMovQZFISNFSTMReIer(); });
    registerImportWindow(u"frmMovQZFISNFSMItx"_s, [](QWidget*) { return novoFrmMovQZFISNFSMItx(); });
    registerImportWindow(u"frmMovQZFISNFSIItx"_s, [](QWidget*) { return novoFrmMovQZFISNFSIItx(); });
    registerImportWindow(u"frmMovQZFISNFSTMItx"_s, [](QWidget*) { return novoFrmMovQZFISNFSTMItx(); });
    registerImportWindow(u"frmMovQZFISNFSTIItx"_s, [](QWidget*) { return novoFrmMovQZFISNFSTIItx(); });
}

}  // namespace vexqz
