/*
 * Builds the configurations of twelve code-table windows and finds them by window name. Each
 * builder starts from tabela, which lays down the key, one description field, the grid and the
 * look-up, then adds its texts, an optional flag or extra field, and the tables whose use of a
 * code bars its deletion. Order matters, because the helpers change the first field and the grid
 * statement that tabela has set. The catalogue holds builders rather than finished configurations,
 * so each look-up by name builds a new one.
 */
#include "sped/registers/codetables/CodeTables.h"

#include <functional>
#include <map>

namespace vexqz {

namespace {

using Config = RegisterWindow::Config;
using Ref = CodeTableWindow::Reference;

// A code and a description (and maybe a flag) in a table without a company.
Config tabela(const QString& window, const QString& title, const QString& help, const QString& table, int keyWidth,
            int descWidth) {
    Config s;
    s.windowName = window;
    s.buttonOrder = {.deleteBeforeChange = true};
    s.title = title;
    s.helpCode = help;
    s.table = table;
    s.keyWidth = keyWidth;
    // SQL cannot bind an identifier as a parameter, so the table name is spliced in; it comes from
    // the literals in this file, not from user input.
    s.keyLookupSql = QStringLiteral("SELECT Codigo, DESCRICAO as Nome FROM %1 ORDER BY CODIGO").arg(table);
    // The selected columns and s.columns correspond by position, so the two change together, as
    // comFlag and cfop do.
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM %1 ORDER BY CODIGO").arg(table);
    s.columns = {CodeTableWindow::colunaCodigo(), CodeTableWindow::colunaTexto(QStringLiteral("Descrição"))};
    // Columns count from zero: 1 is the description, and the code column is not stretched.
    s.stretchColumns = {1};
    // From here on fields.first() is this description; textos, comFlag and cfop rely on its being
    // there.
    s.fields = {CodeTableWindow::descricao(descWidth, QString())};
    return s;
}

// Adds the yes/no flag after the description: its own column in the grid and statements.
void comFlag(Config& s, const QString& name, const QString& caption, const QString& column, const QString& heading,
             const QString& hint) {
    // Chains the description to the box. It reaches the field through first(), so tabela must have
    // run before.
    s.fields.first().next = name;
    s.fields << CodeTableWindow::flag(name, caption, column, hint);
    // Replaces the statement from tabela instead of extending it, so a second flag would drop the
    // first from the SELECT while its heading stayed in s.columns. For QZSRFSTPis the result is
    // SELECT CODIGO, DESCRICAO, ReprCredito FROM QZSRFSTPis ORDER BY CODIGO.
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO, %1 FROM %2 ORDER BY CODIGO").arg(column, s.table);
    s.columns << CodeTableWindow::colunaCentro(heading);
}

// Eight strings follow the configuration, and swapping two of them still compiles, so check the
// order at each call: key and description hints, then include, change and delete, then the
// blank-key and refusal messages, and last the look-up title.
void textos(Config& s, const QString& keyHint, const QString& descHint, const QString& incluir, const QString& alterar,
            const QString& excluir, const QString& blank, const QString& refused, const QString& lookupTitle) {
    s.keyHint = keyHint;
    s.fields.first().hint = descHint;
    s.hintIncluir = incluir;
    s.hintAlterar = alterar;
    s.hintExcluir = excluir;
    // The one text that is not passed in: these tables share the window class's cancel hint.
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.blankKeyMessage = blank;
    s.deleteRefusedMessage = refused;
    s.keyLookupTitle = lookupTitle;
}

// The texts of a table named after what its codes are (nome): the hints, the messages and
// the look-up's title say it the same way; the F2 hint names the list (consulta), the
// blank and refused messages their subject (sujeito, default nome).
void textosDe(Config& s, const QString& nome, const QString& consulta, const QString& alterar = {},
              const QString& sujeito = {}) {
    // The name stands inside the hints but opens the two messages, where it may need a capital.
    // For the tax situations the key hint begins "Sigla do código de situação tributaria" and the
    // refusal begins "Código de situação tributaria não pode ser excluído".
    const QString quem = sujeito.isEmpty() ? nome : sujeito;
    // Both texts go into one arg call, which fills %1 and %2 in a single pass, so a percent sign
    // and digit inside nome would not be taken for a marker.
    textos(s, QStringLiteral("Sigla do %1. F2 - Consulta %2").arg(nome, consulta), QStringLiteral("Descrição do ") + nome,
           QStringLiteral("Incluir um novo ") + nome,
           alterar.isEmpty() ? QStringLiteral("Alterar os dados do ") + nome : alterar,
           QStringLiteral("Excluir um ") + nome, quem + QStringLiteral(" inválido, verifique e corrija."),
           quem + QStringLiteral(" não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um ") + nome);
}

// Several tables keep the tax situations' text for a change.
const QString kAlterarSituacao = QStringLiteral("Alterar os dados do código da situação tributaria");

// Gives one reference per table, all on the same column name. A table that names the column
// differently needs its own Ref, as bcCred shows; an empty list gives no references.
QList<Ref> em(const QStringList& tables, const QString& column) {
    QList<Ref> out;
    // The third member is false for these tables, which are kept without a company; frmTabQZSCcp,
    // whose table is kept by company, passes true.
    for (const QString& t : tables) out << Ref{t, column, false};
    return out;
}

// --- tax situations

void textosSituacao(Config& s) {
    const QString nome = QStringLiteral("código de situação tributaria");
    textosDe(s, nome, nome, kAlterarSituacao, QStringLiteral("Código de situação tributaria"));
}

// PIS/Pasep and Cofins share this box and its column ReprCredito. The ICMS and IPI builders do not
// call it, so their grids keep two columns.
void flagCredito(Config& s) {
    comFlag(s, QStringLiteral("chkReprCredito"), QStringLiteral("Representa Crédito"), QStringLiteral("ReprCredito"),
            QStringLiteral("Repr. Crédito"),
            QStringLiteral("Selecione se o código de situação tributaria representa crédito."));
}

Config stPis() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTPis"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao Pis/Pasep"),
                    QStringLiteral("12211"), QStringLiteral("QZSRFSTPis"), 2, 150);
    textosSituacao(s);
    flagCredito(s);
    // Eight tables keep the code under STribPIS. Those that also hold the Cofins code, such as
    // QZSFisNFPrIt, appear again in stCofins under STribCOFINS, so a new table with both codes
    // belongs in both lists.
    s.references = em({QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFCmDp"), QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisNFPrIt"),
                       QStringLiteral("QZSFisNFSrIt"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuAtdP"),
                       QStringLiteral("QZSFisOuDcc")},
                      QStringLiteral("STribPIS"));
    return s;
}

Config stCofins() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTCof"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente a Cofins"),
                    QStringLiteral("12212"), QStringLiteral("QZSRFSTCofins"), 2, 150);
    textosSituacao(s);
    flagCredito(s);
    // The other builders here set no grid hint and keep the default of Config.
    s.gridHint = QStringLiteral(
        "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção ");
    // The processes of fixed-asset operations carry the PIS/Pasep code only.
    s.references = em({QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFCmDc"), QStringLiteral("QZSFisNFEnDc"), QStringLiteral("QZSFisNFPrIt"),
                       QStringLiteral("QZSFisNFSrIt"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuDcc")},
                      QStringLiteral("STribCOFINS"));
    return s;
}

Config stIcms() {
    // The key is three characters wide here, against two for the other tax situations.
    Config s = tabela(QStringLiteral("frmTabQZSRFSTIcms"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao Icms"),
                    QStringLiteral("12213"), QStringLiteral("QZSRFSTIcms"), 3, 150);
    textosSituacao(s);
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("STribICMS"));
    return s;
}

Config stIpi() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTIpi"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao IPI"),
                    QStringLiteral("12214"), QStringLiteral("QZSRFSTIPI"), 2, 150);
    textosSituacao(s);
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("STribIPI"));
    // The ampersand makes A the button's Alt shortcut. stPis, stCofins and stIcms leave this
    // caption at the default of Config.
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

// --- IPI framing, document situations, CFOP, credit bases

void textosCodigo(Config& s) {
    // Serves sitDoc, bcCred and ajCred. The texts say just Código and do not name the table, so a
    // change of wording here shows in all three windows.
    textos(s, QStringLiteral("Sigla do Código. F2 - Consulta Código"), QStringLiteral("Descrição do Código"),
           QStringLiteral("Incluir um novo Código"), QStringLiteral("Alterar descrição do código"),
           QStringLiteral("Excluir um Código"), QStringLiteral("Código de Código inválido, verifique e corrija."),
           QStringLiteral("Código não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um Código"));
}

Config enqIpi() {
    Config s = tabela(QStringLiteral("frmTabQZSRFEnqIPI"), QStringLiteral("Tabela de Código de enquadramento legal do IPI"),
                    QStringLiteral("12215"), QStringLiteral("QZSRFEnqIPI"), 3, 150);
    const QString nome = QStringLiteral("código de enquadramento legal do IPI");
    // With no sujeito given, quem falls back to nome, and the blank and refused messages open with
    // it as typed.
    textosDe(s, nome, nome, kAlterarSituacao);
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("EnquadraIPI"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config sitDoc() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSitDoc"), QStringLiteral("Tabela de Códigos de Situação de Documento"),
                    QStringLiteral("12216"), QStringLiteral("QZSRFSitDoc"), 2, 150);
    textosCodigo(s);
    // This call sets the description's next control to chkCancelado. The assignment after it
    // overrides that, so the two must keep their order.
    comFlag(s, QStringLiteral("chkCancelado"), QStringLiteral("Cancelado"), QStringLiteral("CANCELADO"),
            QStringLiteral("Cancelado"), QString());
    // Enter in the description passes the box over; the box is reached with Tab or the mouse.
    s.fields.first().next = QStringLiteral("@botao");
    // The five referring tables hold the code in a column called Status, so a search for this
    // table's name does not lead to them.
    s.references = em({QStringLiteral("QZSFisNFPrM"), QStringLiteral("QZSFisNFEnM"), QStringLiteral("QZSFisNFChM"),
                       QStringLiteral("QZSFisNFCmM"), QStringLiteral("QZSFisNFSrM")},
                      QStringLiteral("Status"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config cfop() {
    Config s = tabela(QStringLiteral("frmTabQZSCFOP"), QStringLiteral("Tabela de Código Fiscal de Operação e Prestação"),
                    QStringLiteral("12217"), QStringLiteral("QZSCFOP"), 4, 500);
    const QString nome = QStringLiteral("Código Fiscal de Operação e Prestação");
    textosDe(s, nome, nome);
    // Enter leads from the description to the second text, so this string must match the name
    // given to ap.
    s.fields.first().next = QStringLiteral("txtComplemento");
    // Starts as another description field; name, label and column are then replaced to keep it
    // apart from the first, while the width of 1000 and the hint stay.
    RegisterWindow::Field ap = CodeTableWindow::descricao(1000, QStringLiteral("Aplicação do Código Fiscal de Operação e Prestação"));
    ap.name = QStringLiteral("txtComplemento");
    ap.label = QStringLiteral("Aplicação");
    ap.column = QStringLiteral("COMPLEMENTO");
    s.fields << ap;
    // The third selected column fills the heading appended next, so COMPLEMENTO must stay last.
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO, COMPLEMENTO FROM QZSCFOP ORDER BY CODIGO");
    s.columns << CodeTableWindow::colunaTexto(QStringLiteral("Aplicação"));
    // Replaces the {1} from tabela, so that both text columns stretch.
    s.stretchColumns = {1, 2};
    s.wrapRows = true;
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("CFOP"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config bcCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFBCCred"), QStringLiteral("Tabela de Códigos de Base de Cálculo do Crédito"),
                    QStringLiteral("12210"), QStringLiteral("QZSRFBCCred"), 2, 150);
    textosCodigo(s);
    // QZSFisNFSrIt calls its column CodBCCred while the ten tables added next call theirs BCCred,
    // so the list is built in two steps and ends with eleven references. The assignment must come
    // first: it replaces the list, whereas the << after it appends.
    s.references = {Ref{QStringLiteral("QZSFisNFSrIt"), QStringLiteral("CodBCCred"), false}};
    s.references << em({QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFCmDc"),
                        QStringLiteral("QZSFisNFCmDp"), QStringLiteral("QZSFisNFEnDc"),
                        QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuDcc"),
                        QStringLiteral("QZSRegACOFd"), QStringLiteral("QZSRegAPISd")},
                       QStringLiteral("BCCred"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

// --- credit types, adjustment codes, CT-e types, CPRB detail codes

Config tipoCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFTipoCred"),
                    QStringLiteral("Tabela de Códigos de Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
                    QStringLiteral("12218"), QStringLiteral("QZSRFSTCred"), 3, 150);
    textosDe(s, QStringLiteral("Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
             QStringLiteral("Tipos de Crédito para Apuração dos PIS/PASEP e Cofins"));
    // The code has three spellings: the window says TipoCred, its own table is QZSRFSTCred, and
    // the two referring tables hold it in CodTrib.
    s.references = em({QStringLiteral("QZSRegAPIS"), QStringLiteral("QZSRegACOF")}, QStringLiteral("CodTrib"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config ajCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFAjCred"),
                    QStringLiteral("Tabela de Códigos de Ajuste de Contribuição Previdenciária ou Crédito"),
                    QStringLiteral("12219"), QStringLiteral("QZSRFAjCred"), 2, 150);
    textosCodigo(s);
    // The CPRB consolidation adjustments carry the same codes but are not counted.
    s.references = em({QStringLiteral("QZSRegAPISa"), QStringLiteral("QZSRegACOFa")}, QStringLiteral("CodAjCred"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config tipoCFrete() {
    Config s = tabela(QStringLiteral("frmTabQZSRFTipoCFrete"),
                    QStringLiteral("Tabela de Códigos de Tipo de Conhecimento de Transporte Eletrônico"),
                    QStringLiteral("12221"), QStringLiteral("QZSRFTipoCF"), 1, 150);
    textosDe(s, QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico"),
             QStringLiteral("Tipos de Conhecimento de Transporte Eletrônico"));
    s.references = em({QStringLiteral("QZSFisNFChM")}, QStringLiteral("TipoCTE"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config detCP() {
    Config s = tabela(QStringLiteral("frmTabQZSRFDetCP"),
                    QStringLiteral("Tabela de Código de detalhamento de registro da Cont. Prev."),
                    QStringLiteral("12223"), QStringLiteral("QZSDetContPrev"), 8, 80);
    // Trimmed and zero-filled on the left: 5, " 5" and 05 are one code.
    s.keyPad = RegisterWindow::Pad::Zero;
    const QString nome = QStringLiteral("Código de detalhamento de registro da Cont. Prev.");
    textosDe(s, nome, nome, kAlterarSituacao);
    s.references = em({QStringLiteral("QZSFisDetCPrevD")}, QStringLiteral("CodDetalhe"));
    // Both bounds are shorter than the eight-character key and still enclose the zero-filled
    // codes: compared as text, the first character decides, and in ASCII order a blank comes
    // before 0 and Z after 9.
    s.wrapHigh = QStringLiteral("ZZZ");
    s.wrapLow = QStringLiteral("   ");
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

// Maps window names to builders. Each key repeats the window name its builder gives to tabela; if
// the two differed, a window would be found under one name and carry another. A new table needs an
// entry here to be found at all.
const std::map<QString, std::function<Config()>>& catalogo() {
    // Filled at the first call and kept until the program ends, so iterators into it stay valid
    // between calls.
    static const std::map<QString, std::function<Config()>> c{
        {QStringLiteral("frmTabQZSRFSTPis"), stPis},        {QStringLiteral("frmTabQZSRFSTCof"), stCofins},
        {QStringLiteral("frmTabQZSRFSTIcms"), stIcms},      {QStringLiteral("frmTabQZSRFSTIpi"), stIpi},
        {QStringLiteral("frmTabQZSRFEnqIPI"), enqIpi},      {QStringLiteral("frmTabQZSRFSitDoc"), sitDoc},
        {QStringLiteral("frmTabQZSCFOP"), cfop},            {QStringLiteral("frmTabQZSRFBCCred"), bcCred},
        {QStringLiteral("frmTabQZSRFTipoCred"), tipoCred},  {QStringLiteral("frmTabQZSRFAjCred"), ajCred},
        {QStringLiteral("frmTabQZSRFTipoCFrete"), tipoCFrete}, {QStringLiteral("frmTabQZSRFDetCP"), detCP},
    };
    return c;
}

}  // namespace

// The name must match exactly, capitals included: frmTabQZSRFSTPis is found, while
// frmtabqzsrfstpis gives the empty Config.
RegisterWindow::Config especificacaoTabelaSped(const QString& windowName) {
    const auto it = catalogo().find(windowName);
    // Both calls of catalogo return the same static map, which is what makes the comparison with
    // end() valid. The builder runs only when the name was found.
    return it == catalogo().end() ? Config{} : it->second();
}

QStringList tabelasSpedConfiguradas() {
    QStringList out;
    // Reads the keys without running a builder. std::map iterates in key order, so the names come
    // sorted and not as listed above; frmTabQZSCFOP is first.
    for (const auto& [name, f] : catalogo()) out << name;
    return out;
}

// An unknown name is not refused here: the window is then built on the empty Config, so a caller
// should take the name from tabelasSpedConfiguradas or check it beforehand.
CodeTableWindow* novaTabelaSped(const QString& windowName) {
    return new CodeTableWindow(especificacaoTabelaSped(windowName));
}

}  // namespace vexqz
