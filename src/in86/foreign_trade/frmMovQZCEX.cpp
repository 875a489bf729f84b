/*
 * Sets up one register window for two tables and supplies the selection, line builder and import
 * layout that move the same rows to and from fixed-width text. A single flag chooses import or
 * export throughout: the constructor turns it into a Config, hands that to build, and then looks
 * up the finished controls by name. When a file is generated, the flag travels through the lambdas
 * of configComercioExterior, which pair the query with the builder of its lines. The column names
 * recur in the window, the query, the builder and the import layout, so a change to one has to be
 * followed in the others.
 */
#include "in86/foreign_trade/frmMovQZCEX.h"

#include <QEvent>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/frame/In86Window.h"
#include "platform/Database.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;

// Puts six zeros in front and keeps the last six characters: "42" becomes "00000042" and then
// "000042". A blank text gives "000000", and a longer one loses its left end, so "1234567" becomes
// "234567".
QString NumeroDocumentoCEX(const QString& numero) { return (u"000000"_s + numero.trimmed()).right(6); }

// Both labels are created before the Config and build because limpaCampos, carregaRegistro and the
// validators use them without testing for null.
frmMovQZCEX::frmMovQZCEX(bool importacao, QWidget* parent) : RegisterWindow(parent), m_importacao(importacao) {
    // Room for a unit's or a model's name beside the short code.
    m_descUnidade = in86::descriptionPanel(this, u"lblDescUnidade"_s, 24);
    m_descModelo = in86::descriptionPanel(this, u"txtDescriçãoNota"_s, 24);
    const QString numeroBranco = u"Número inválido, não pode ser brancos"_s;
    const QString modeloAusente = importacao ? u"Código de tipo de nota não cadastrado. Verifique e corrija "_s
                                             : u"Código inválido, não pode ser brancos"_s;
    // The company is read once and copied into the scope, the unit query and the unit list, so
    // these three stay on the company that was current when the window was opened.
    const QString emp = gSessao().gCodigoEmp;
    Config c{
        .windowName = importacao ? u"frmMovQZCEXImp"_s : u"frmMovQZCEXExp"_s,
        .title = importacao ? u"Cadastro de Declarações de Importação"_s : u"Cadastro de Despachos de Exportação"_s,
        .table = importacao ? u"QZCexImp"_s : u"QZCexExp"_s,
        .scopeColumns = {u"CODIGOEMP"_s},
        .scopeValues = {emp},
        .keyChain =
            {
                {.name = u"txtUnidade"_s, .label = u"Unidade"_s, .column = u"CODIGOUNIDADE"_s, .width = 8,
                 .hint = u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s,
                 .blankMessage = u"Unidade inválida. Não pode estar em branco"_s,
                 .validator =
                     [this, emp](QString& v) {
                         // The company is bound beside the code, so a unit that exists only under
                         // another company finds no row.
                         return validaComDescricao(m_descUnidade,
                                                   u"SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"_s,
                                                   {emp, v}, u"Unidade não cadastrada. Verifique e corrija"_s);
                     },
                 .lookupTitle = u"Selecione uma Unidade"_s,
                 .lookupSql = u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s,
                 .lookupParams = {emp}},
                {.name = u"txtTipoNota"_s, .label = u"Modelo do Documento"_s, .column = u"TIPONOTA"_s, .width = 2,
                 .hint = u"Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- Consulta Códigos "
                         "de Modelos"_s,
                 .blankMessage = u"Código inválido, não pode ser brancos"_s,
                 .validator =
                     [this, modeloAusente](QString& v) {
                         return validaComDescricao(m_descModelo, u"SELECT Descricao FROM QZCodDocF WHERE CODIGO = ?"_s,
                                                   {v}, modeloAusente);
                     },
                 .lookupTitle = u"Selecione um Modelo de Documento Fiscal"_s,
                 .lookupSql = u"SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo"_s},
                {.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5,
                 .hint = u"Informe a Série/Subsérie do Documento "_s},
                {.name = u"txtNumeroNota"_s, .label = u"Número do Documento"_s, .column = u"NUMERONOTA"_s, .width = 6,
                 .pad = Pad::None, .hint = u"Informe o Número do Documento."_s, .blankMessage = numeroBranco,
                 .validator =
                     [](QString& v) {
                         // Pad::None leaves the filling to this step, which rewrites the typed
                         // text through the reference, so "15" is keyed as "000015". The empty
                         // answer means accepted.
                         v = NumeroDocumentoCEX(v);
                         return QString();
                     },
                 .wrapLow = u"000000"_s, .wrapHigh = u"999999"_s},
            },
        .keyColumn = importacao ? u"NUMERODECIM"_s : u"NUMERODESEX"_s,
        .keyWidth = importacao ? 10 : 12,
        .keyLabel = importacao ? u"Número da Declaração de Importação (DI)"_s
                               : u"Número do Despacho de Exportação (DDE)"_s,
        .keyControlName = importacao ? u"txtNumeroDecImp"_s : u"txtNumeroDesExp"_s,
        .keyLabelName = importacao ? u"lblNumeroDecImp"_s : u"lblNumeroDesExp"_s,
        .keyHint = importacao
                       ? u"Informe o Número da DI atribuída pelo Sistema Integrado de Comércio Exterior (Siscomex)."_s
                       : u"Informe o Número do DDE atribuído pelo Sistema Integrado de Comércio Exterior (Siscomex)."_s,
        .blankKeyMessage = numeroBranco,
        .hintIncluir = importacao ? u"Incluir um nova Declaração de Importação no cadastro"_s
                                  : u"Incluir um novo Despacho de Exportação no cadastro"_s,
        .hintAlterar = importacao ? u"Alterar os dados da Declaração de Importação"_s
                                  : u"Alterar os dados do Despacho de Exportação"_s,
        .hintExcluir = importacao ? u"Excluir os dados da Declaração de Importação no cadastro"_s
                                  : u"Excluir os dados do Despacho de Exportação no cadastro"_s,
        .buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true},
        .previousCaption = u"&Anterior"_s,
        .wrapLow = QString(importacao ? 10 : 12, u' '),
        .wrapHigh = QString(importacao ? 10 : 12, u'Z'),
        .deleteRefusedMessage = importacao
                                    ? u"Declaração de Importação não pode ser excluido, há registros associados a ele."_s
                                    : u"Despacho de Exportação não pode ser excluido, há registros associados a ele."_s,
    };
    Field data{.name = u"txtDataEmissão"_s, .label = u"Data de Emissão do Documento"_s, .column = u"DATAEMISSAO"_s,
               .kind = Kind::Date, .width = 8,
               .hint = u"Informe a data de Emissão da Nota Fiscal. F2 - Consulta o Calendário."_s,
               .validator = [](QString& v) {
                   // Today's date passes. Text that is no date parses to an invalid QDate, which
                   // sorts before every valid one, so it is not reported as a future date here and
                   // is left to invalidMessage.
                   if (QDate::fromString(v, u"ddMMyyyy"_s) > DataServidor().date())
                       return u"Data não pode ser a futuro. Verifique e corrija."_s;
                   return QString();
               }};
    data.calendar = true;
    data.blankMessage = u"Informe a data de Emissão da Nota Fiscal."_s;
    data.invalidMessage = u"Data inválida. Verifique e corrija."_s;
    c.fields << data;
    // Only export rows have a RE. The same split returns in MontadorComercioExterior,
    // SelecaoComercioExterior and LayoutImportacaoComercioExterior.
    if (!importacao)
        c.fields << Field{.name = u"txtNumeroRegExp"_s, .label = u"Número de Registro de Exportação (RE)"_s,
                          .column = u"NUMEROREGEX"_s, .width = 11, .pad = Pad::Blank,
                          .hint = u"Informe o Número do RE atribuído pelo Sistema Integrado de Comércio Exterior "
                                  "(Siscomex)."_s,
                          .next = u"@botao"_s};
    in86RegisterDefaults(c);
    // The controls come into being here, so the calls below that find them by name have to stay
    // after it, and c has to be complete before it.
    build(c);
    // Each description right after its field, not in a far column the wide date rows squeeze.
    in86::placeBeside(layoutCampos(), controle(u"txtUnidade"_s), m_descUnidade);
    in86::placeBeside(layoutCampos(), controle(u"txtTipoNota"_s), m_descModelo);
    // Sends the unit's focus events through eventFilter, which proposes the first unit. Qt keeps a
    // filter object once per target, so installing it again would not make it run twice.
    if (QWidget* u = controle(u"txtUnidade"_s)) u->installEventFilter(this);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // The flag is captured by value because the constructor's parameter is gone by the time a
    // button is clicked. A new window, without a parent here, is made at each call.
    in86::adicionaImportacaoGeracao(this, imp, ger, [importacao] {
        return new in86::JanelaGeradorIN86(importacao ? in86::ConfigImportacao() : in86::ConfigExportacao());
    });
    resize(760, 460);
}

void frmMovQZCEX::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // A row stored without an emission date shows the current one, in the same ddMMyyyy form that
    // the field's validator parses. This changes the field on screen, not the row.
    if (valor(u"txtDataEmissão"_s).trimmed().isEmpty())
        setValor(u"txtDataEmissão"_s, DataServidor().date().toString(u"ddMMyyyy"_s));
    const QString emp = gSessao().gCodigoEmp;
    // Cleared before the look-ups because a code without a row leaves its label untouched, and the
    // name of the record shown before would remain.
    m_descUnidade->clear();
    m_descModelo->clear();
    if (const auto u = gBancoDados().first(u"SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"_s,
                                           {emp, r.value(u"CODIGOUNIDADE"_s)}))
        m_descUnidade->setText(u->value(0).toString().trimmed());
    if (const auto m = gBancoDados().first(u"SELECT Descricao FROM QZCodDocF WHERE CODIGO = ?"_s, {r.value(u"TIPONOTA"_s)}))
        m_descModelo->setText(m->value(0).toString().trimmed());
}

void frmMovQZCEX::limpaCampos() {
    RegisterWindow::limpaCampos();
    m_descUnidade->clear();
    m_descModelo->clear();
}

// Giving the unit the focus raises FocusIn, so eventFilter runs and a blank unit is filled with a
// proposal. The control is used unchecked, so build must have run.
void frmMovQZCEX::vaiParaChave() {
    desabilitaManutencao();
    controle(u"txtUnidade"_s)->setFocus();
}

bool frmMovQZCEX::eventFilter(QObject* watched, QEvent* event) {
    // The unit field offers the company's first unit when it is reached blank.
    if (event->type() == QEvent::FocusIn && watched == controle(u"txtUnidade"_s))
        proposeFirstUnit(qobject_cast<QLineEdit*>(watched));
    return RegisterWindow::eventFilter(watched, event);
}

// ================================================================ files

namespace in86 {

// Takes the layout of the table's file and ties its fields to database columns by position, so the
// column list has to follow the order of the layout.
MontadorRegistro MontadorComercioExterior(bool importacao) {
    LayoutIN86 l = LayoutArquivo(importacao ? u"QZCexImp"_s : u"QZCexExp"_s);
    const QStringList colunas = importacao ? QStringList{u"TIPONOTA"_s, u"SERIE"_s, u"NUMERONOTA"_s, u"DATAEMISSAO"_s,
                                                         u"NUMERODECIM"_s}
                                           : QStringList{u"TIPONOTA"_s, u"SERIE"_s, u"NUMERONOTA"_s, u"DATAEMISSAO"_s,
                                                         u"NUMEROREGEX"_s, u"NUMERODESEX"_s};
    // Stops at the shorter of the two lists. For exports index 4 gets NUMEROREGEX and index 5
    // NUMERODESEX; for imports index 4 gets NUMERODECIM and is the last.
    for (qsizetype i = 0; i < l.campos.size() && i < colunas.size(); ++i) {
        CampoLayout& c = l.campos[i];
        c.coluna = colunas.at(i);
        // Number, RE, DDE and DI are written as stored: they may hold letters.
        if (c.formato == Formato::Regra) c.formato = Formato::Texto;
    }
    return MontadorRegistro(l, {u"TIPONOTA"_s, u"SERIE"_s, u"NUMERONOTA"_s});
}

// Answers the SQL text with its four values in the order of the question marks: company, unit,
// first and last date. Both ends of the period are included, so equal dates select a single day.
SelecaoIN86 SelecaoComercioExterior(bool importacao, const QString& unidade, const QString& ini, const QString& fim) {
    // The number and the rest of the key close the order, so a file is always the same.
    if (importacao)
        return {u"SELECT TIPONOTA, SERIE, NUMERONOTA, DATAEMISSAO, NUMERODECIM FROM QZCexImp WHERE CODIGOEMP = ? AND "
                "CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "
                "ORDER BY TIPONOTA, SERIE, NUMERONOTA, NUMERODECIM"_s,
                {gSessao().gCodigoEmp, unidade, ini, fim}};
    return {u"SELECT TIPONOTA, SERIE, NUMERONOTA, DATAEMISSAO, NUMEROREGEX, NUMERODESEX FROM QZCexExp WHERE "
            "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "
            "ORDER BY TIPONOTA, SERIE, NUMERONOTA, NUMERODESEX"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

namespace {
ConfigGerador configComercioExterior(bool importacao) {
    ConfigGerador c = ConfigGeradorPadrao(
        importacao ? u"frmMovQZCEXIExp"_s : u"frmMovQZCEXEExp"_s,
        u"Gera Arquivo da Receita de "_s + (importacao ? u"Declarações de Importação"_s : u"Despachos de Exportação"_s),
        importacao ? u"QZCexImp"_s : u"QZCexExp"_s, u"Data de Emissão"_s, true);
    c.hintInicial = u"Informe a data inicial de Emissão dos Documentos. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final de Emissão dos Documentos. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial de Emissão dos Documentos."_s;
    c.msgFinalVazia = u"Informe a data final de Emissão dos Documentos."_s;
    // The first argument is not used. The flag is copied into both lambdas because they are called
    // after this function has returned.
    c.selecao = [importacao](int, const QString& unidade, const QString& ini, const QString& fim) {
        return SelecaoComercioExterior(importacao, unidade, ini, fim);
    };
    c.montador = [importacao] { return MontadorComercioExterior(importacao); };
    return c;
}
}  // namespace

LayoutImportacao LayoutImportacaoComercioExterior(bool importacao) {
    const QString recusa = u", registro não será aceito. Linha "_s;
    LayoutImportacao l;
    l.tabela = importacao ? u"QZCexImp"_s : u"QZCexExp"_s;
    // The line length is the end of its last field, counting positions from 1. Imports: model 1-2,
    // series 3-7, number 8-13, date 14-21, DI 22-31. Exports put the RE at 22-32 and the DDE at
    // 33-44.
    l.tamanhos = {importacao ? 31 : 44};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.data = {14, 8, u"DATAEMISSAO"_s};
    l.codigo = {1, 2, u"TIPONOTA"_s};
    l.msgCodigoBranco = u"Modelo de Documento inválido"_s + recusa;
    const QString ultima = importacao ? u"NUMERODECIM"_s : u"NUMERODESEX"_s;
    l.chave = {u"TIPONOTA"_s, u"SERIE"_s, u"NUMERONOTA"_s, ultima};
    const CampoImportacao numero{8, 6, u"NUMERONOTA"_s, -1, true};
    // One definition serves both the field list and the checks, so position and width cannot drift
    // apart between them.
    const CampoImportacao declaracao = importacao ? CampoImportacao{22, 10, ultima} : CampoImportacao{33, 12, ultima};
    // Neither the series nor the RE has a check below, so a blank one is not refused by these
    // checks.
    l.campos = {l.codigo, {3, 5, u"SERIE"_s}, numero, l.data};
    if (!importacao) l.campos << CampoImportacao{22, 11, u"NUMEROREGEX"_s};
    l.campos << declaracao;
    // Model, number, date and declaration, in the order the register asks for them.
    l.verificacoes = {
        {l.codigo.inicio, l.codigo.largura, Verificacao::NaoBranco, l.msgCodigoBranco},
        VerificacaoRecusa(numero.inicio, numero.largura, Verificacao::NaoBranco, u"Número de Documento inválido"_s),
        VerificacaoRecusa(l.data.inicio, l.data.largura, Verificacao::Data, u"Data inválida"_s),
        VerificacaoRecusa(declaracao.inicio, declaracao.largura, Verificacao::NaoBranco,
                          importacao ? u"Número da Declaração de Importação inválido"_s
                                     : u"Número do Despacho de Exportação inválido"_s)};
    return l;
}

ConfigGerador ConfigExportacao() { return configComercioExterior(false); }
ConfigGerador ConfigImportacao() { return configComercioExterior(true); }

}  // namespace in86

}  // namespace vexqz
