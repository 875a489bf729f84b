/*
 * Describes the chart of accounts for CodeTableWindow and adds the rules that a description alone
 * cannot carry. The constructor passes the description to the base, then adds the import and
 * generate buttons and the starting choices. Later the overrides step in: a new key brings today's
 * date, a save cleans and checks the fields, a delete first drops the referential links, and a
 * clear restores the starting choices. Fields are reached by control name through valor, setValor
 * and controle, so the names are kept as constants.
 */
#include "in86/codes/frmTabQZPln.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "common/Session.h"
#include "common/Texto.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/codes/ArquivosCodigos.h"
#include "in86/codes/CodeTableGateway.h"
#include "in86/codes/RegistroDatadoIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::campoDataAtualizacao, in86::campoTexto,
    in86::CodeTableGateway, in86::colunaDataAtualizacao, in86::colunaOculta,
    in86::ConfigPlanoContas, in86::JanelaGeradorIN86, in86::kMsgCodigoJaCadastrado;

namespace {
// Control names shared by the description and the methods below. A name that differed between the
// two would leave a method asking for a control the window does not have.
const QString kTipo = u"txtTipoConta"_s;
const QString kDesc = u"txtDescConta"_s;
const QString kTotaliza = u"txtContaTotalizadora"_s;
const QString kGrupo = u"txtGrupo"_s;
const QString kGrau = u"txtGrau"_s;
const QString kResultado = u"ChkResultado"_s;

// Starts from a text field and turns it into a combo, so a list gets its label, width, hint and
// position the same way as the other fields.
RegisterWindow::Field lista(const QString& name, const QString& label, const QStringList& items, int width,
                            const QString& hint, int row, int col) {
    RegisterWindow::Field f = campoTexto(name, label, width, hint, row, col);
    f.kind = FieldKind::Combo;
    f.items = items;
    return f;
}
}  // namespace

// Runs while the base class is still waiting to be constructed, so janela may only be stored here,
// for a validator to use later. Calling a method through it at this point would reach an object
// that does not exist yet.
RegisterWindow::Config frmTabQZPln::especificacao(frmTabQZPln* janela) {
    Config s;
    s.windowName = u"frmTabQZPln"_s;
    s.buttonOrder = {.importBeforeGenerate = true};
    s.title = u"Cadastro de Plano de Contas"_s;
    s.table = CodeTableGateway::accounts().config().table;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = u"CODIGOCONTA"_s;
    s.keyWidth = 28;
    s.keyLabel = u"Código Conta"_s;
    s.keyControlName = u"txtCódigoConta"_s;
    s.keyHint = u"Informe o Código da Conta Contábil."_s;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = u"Conta Contábil não pode ser excluida, há registros associados a ela."_s;
    s.duplicateMessage = kMsgCodigoJaCadastrado;
    s.hintIncluir = u"Incluir uma nova Conta Contábil no cadastro"_s;
    s.hintAlterar = u"Alterar os dados de uma Conta Contábil no cadastro"_s;
    s.hintExcluir = u"Excluir os dados de uma Conta Contábil do cadastro"_s;
    s.gridHint = u"Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"_s;
    s.previousCaption = u"&Anterior"_s;
    // Every register that names an account, each of its account columns counted alone.
    s.references = {{u"QZCtbLanc"_s, u"CODIGOCONTA"_s, true},      {u"QZCtbLanc"_s, u"CODIGOCONTAC"_s, true},
                    {u"QZAtvBens"_s, u"CODIGOCONTAA"_s, true},     {u"QZAtvBens"_s, u"CODIGOCONTAD"_s, true},
                    {u"QZCtbSaldo"_s, u"CODIGOCONTA"_s, true},     {u"QZFinTitulo"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisDetCPrev"_s, u"CODIGOCONTA"_s, true}, {u"QZSFisDetCPrevC"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisDetCPrevP"_s, u"CODIGOCONTA"_s, true}, {u"QZSFisNFEnDp"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisNFEnDc"_s, u"CODIGOCONTA"_s, true},   {u"QZSFisNFChM"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisNFChDc"_s, u"CODIGOCONTA"_s, true},   {u"QZSFisNFChDp"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisNFPrIt"_s, u"CODIGOCONTA"_s, true},   {u"QZSFisNFSrIt"_s, u"CODIGOCONTA"_s, true},
                    {u"QZSFisOuAtd"_s, u"CODIGOCONTA"_s, true},    {u"QZSFisOuDcc"_s, u"CODIGOCONTA"_s, true}};

    // The 8 is the zero-based position of the last column, the hidden one, which the query fills
    // with the same date as this visible column.
    GridColumn data = colunaDataAtualizacao(8);
    s.columns = {colunaCodigo(u"Código Conta"_s),
                 colunaTexto(u"Descrição"_s),
                 colunaTexto(u"Tipo Conta"_s),
                 colunaCodigo(u"Conta Totalizadora"_s),
                 colunaTexto(u"Classificação"_s),
                 colunaCentro(u"Grau"_s),
                 colunaCentro(u"Resultado"_s),
                 data,
                 colunaOculta()};
    s.stretchColumns = {1};
    // The nine selected values follow the order of the nine grid columns, so DATAATUALIZACAO
    // appears twice: once for the shown date and once for the hidden column. The single parameter
    // is the company code.
    s.gridSql = u"SELECT CODIGOCONTA, DESCRICAO, TIPOCONTA, CONTATOTALIZA, GRUPO, GRAU, CONTADERESULTADO, "
                "DATAATUALIZACAO, DATAATUALIZACAO FROM QZPlanoContas WHERE CODIGOEMP = ? ORDER BY CODIGOCONTA"_s;

    Field dataAtual = campoDataAtualizacao(1);
    Field desc = campoTexto(kDesc, u"Descrição"_s, 45, u"Informe a Descrição da Conta."_s, 2, 0, 3);
    desc.column = u"DESCRICAO"_s;
    desc.freeText = true;
    // Apostrophes go first and the blank test follows, so a description made only of apostrophes
    // is refused too.
    desc.validator = [](QString& v) {
        v = TiraApostrofo(v);
        return v.trimmed().isEmpty() ? u"Descrição da Conta não pode ser brancos"_s : QString();
    };
    Field tipo = lista(kTipo, u"Tipo da Conta"_s, {u"A"_s, u"S"_s}, 1,
                       u"Selecione o Tipo da Conta A-Analítica ou S-Sintética."_s, 3, 0);
    tipo.column = u"TIPOCONTA"_s;
    tipo.validateOnClick = true;
    // Holds the window pointer for as long as the field description lives, and uses it only when
    // the check refuses a value.
    tipo.validator = [janela](QString& v) {
        // The comparison is exact: a lower-case "a" or a letter followed by a blank is refused.
        if (v != u"A"_s && v != u"S"_s) {
            // A plain box with its OK button, as the window's format messages are.
            janela->iconeFalha(MsgIcon::None);
            return u"Tipo inválido, deverá ser A-Analítica ou S-Sintética."_s;
        }
        v = v.left(1);
        return QString();
    };
    Field totaliza = campoTexto(kTotaliza, u"Código da Conta Totalizadora"_s, 28,
                                u"Informe o Código da Conta Sintética do nível imediatamente superior."_s, 4, 0, 2);
    totaliza.column = u"CONTATOTALIZA"_s;
    totaliza.freeText = true;
    // The longest choice, "Patrimonio Liquido", has 18 characters and so fits the width of 20 with
    // two blanks of padding.
    Field grupo = lista(kGrupo, u"Classificação"_s,
                        {u"Ativo"_s, u"Despesa"_s, u"Outro"_s, u"Passivo"_s, u"Patrimonio Liquido"_s, u"Receita"_s}, 20,
                        u"Selecione uma classificação para a Conta Contábil."_s, 5, 0);
    grupo.column = u"GRUPO"_s;
    grupo.freeText = true;
    // A list the user may type into: stored without apostrophes at the column's width.
    grupo.storedAs = [](const QString& v) { return QVariant(TiraApostrofo(v).leftJustified(20, u' ', true)); };
    grupo.validateOnClick = true;
    Field grau = lista(kGrau, u"Grau"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, 1,
                       u"Informa o grau da Conta Contábil."_s, 5, 1);
    grau.column = u"GRAU"_s;
    grau.validateOnClick = true;
    Field resultado = CodeTableWindow::flag(kResultado, u"Resultado"_s, u"CONTADERESULTADO"_s, u"Selecione se a conta for de resultado"_s);
    resultado.row = 6;
    s.fields = {dataAtual, desc, tipo, totaliza, grupo, grau, resultado};
    return s;
}

// The description is built before the base, while the buttons and starting values need the
// finished controls and so wait for the body.
frmTabQZPln::frmTabQZPln(QWidget* parent) : CodeTableWindow(especificacao(this), parent) {
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // Passes a function that makes the generator window, so a new one is created on each call and
    // none exists until then.
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigPlanoContas()); });
    // The same three starting values are set in limpaCampos; a change here belongs there too, or a
    // cleared form would differ from a newly opened one.
    setValor(kTipo, u"A"_s);
    setValor(kGrupo, u"Ativo"_s);
    setValor(kGrau, u"1"_s);
}

// Only the type is reset, and on every focus gain of the key field: an "S" chosen earlier goes
// back to "A" when the user returns to the code. The event is not consumed and still reaches the
// base.
bool frmTabQZPln::eventFilter(QObject* watched, QEvent* event) {
    // The code field gaining the focus starts a new account as analytic.
    if (event->type() == QEvent::FocusIn && watched == campoChave()) setValor(kTipo, u"A"_s);
    return CodeTableWindow::eventFilter(watched, event);
}

// Returns false at the first failed check, which stops the later ones. Cleaning comes before
// checking so that the checks work on the values as they will be stored.
bool frmTabQZPln::validacaoPreGravacao() {
    // Both texts are brought to fixed widths, 45 and 28, padded with blanks or cut. The totalizing
    // account may stay blank: it then holds 28 blanks, and no check below refuses it.
    setValor(kDesc, TiraApostrofo(valor(kDesc)).leftJustified(45, u' ', true));
    setValor(kTotaliza, TiraApostrofo(valor(kTotaliza)).leftJustified(28, u' ', true));
    if (!validaEmModo(u"txtCódigo"_s) || !validaEmModo(u"txtDataAtual"_s)) return false;
    // The value is padded by now, so it has to be trimmed before the blank test.
    if (valor(kDesc).trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Descrição inválida, não pode estar em branco"_s, MsgIcon::Warning);
        controle(kDesc)->setFocus();
        return false;
    }
    if (valor(kTipo).trimmed().isEmpty() || !validaEmModo(kTipo)) {
        controle(kTipo)->setFocus();
        return false;
    }
    return true;
}

// Today's date is proposed only for a key that does not exist yet. The test of the validation mode
// keeps a recheck of the key from replacing a date the user has already entered.
void frmTabQZPln::chaveValidada(bool existe) {
    if (!existe && !modoValidacao()) setValor(u"txtDataAtual"_s, hojeDDMMAAAA());
}

void frmTabQZPln::executaExclusao() {
    // The account's links to the referential chart go with it, in the same transaction.
    CodeTableGateway::removeReferentialLinks(gBancoDados(), {gSessao().gCodigoEmp, normalizaChave(chave())});
    CodeTableWindow::executaExclusao();
}

// The base clears first and the defaults follow; in the other order the clearing would undo them.
void frmTabQZPln::limpaCampos() {
    CodeTableWindow::limpaCampos();
    setValor(kTipo, u"A"_s);
    setValor(kGrupo, u"Ativo"_s);
    setValor(kGrau, u"1"_s);
}

}  // namespace vexqz
