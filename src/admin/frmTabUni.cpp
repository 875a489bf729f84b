/*
 * Maintains the units of the signed-in company. The constructor describes the fields to the frame,
 * which then loads, checks and writes those that have a column; the check boxes, the Simples
 * regime and the percentage have none and are handled by hand in carregaRegistro() and
 * valoresGravacao(). The chosen regime travels as a code in m_regSimples, set by the loader or by
 * validaRegSimples() and read when writing. validacaoPreGravacao() runs the field checks again in
 * a fixed order and stops at the first that fails.
 */
#include "admin/frmTabUni.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/Documentos.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/Keys.h"
#include "tools/frmBuscaCEP.h"
#include "frame/FieldControls.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

namespace {
// Position equals code: entry 0 is the blank one and entries 1 to 3 begin with their own digit.
// carregaRegistro() picks an entry by index and validaRegSimples() takes the code from the text,
// so a reordered list would break the first and a changed prefix the second.
const QStringList kRegimesSimples{
    QString(19, QLatin1Char(' ')), QStringLiteral("1-Dos tributos federais e municipal pelo SN"),
    QStringLiteral("2-Dos tributos federais pelo SN e o ISSQN pela NFS-e conforme respectiva legislação municipal do "
                   "tributo"),
    QStringLiteral("3-Dos tributos federais e municipal pela NFS-e conforme respectivas legilações federal e municipal "
                   "de cada tributo")};

// Called with four decimals for a percentage just typed and with two for a stored or cleared one,
// two being the scale valoresGravacao() writes.
QString percentual(const Valor& v, int decimals) {
    // "##0.0000" and "###,###,##0.00" in the pt-BR display.
    return v.toDisplay(decimals);
}
}  // namespace

frmTabUni::frmTabUni(QWidget* parent) : AddressWindow(parent) {
    const QString empresa = gSessao().gCodigoEmp;
    Config c;
    c.windowName = QStringLiteral("frmTabUni");
    c.title = QStringLiteral("Cadastro de Unidades");
    c.table = QStringLiteral("UNIDADE");
    c.keyColumn = QStringLiteral("Codigo");
    c.keyWidth = 8;
    c.keyPad = Pad::Blank;
    c.keyHint = QStringLiteral("Código da Unidade");
    c.blankKeyMessage = QStringLiteral("Código inválido. Verifique e corrija.");
    // The company is fixed when the window is built and limits the register to its own units; the
    // key lookup below has the same limit.
    c.scopeColumns = {QStringLiteral("CodigoEmp")};
    c.scopeValues = {empresa};
    c.keyLookupTitle = QStringLiteral("Selecione uma Unidade");
    c.keyLookupSql = QStringLiteral("SELECT Codigo, Nome FROM Unidade WHERE CodigoEmp = ? ORDER BY Codigo");
    c.keyLookupParams = {empresa};
    c.hintIncluir = QStringLiteral("Incluir uma nova Unidade no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Unidade no cadastro");
    c.hintExcluir = QStringLiteral("Excluir os dados de uma Unidade do cadastro");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.wrapHigh = QStringLiteral("ZZZZZZZZ");
    c.deleteRefusedMessage = QStringLiteral("Código da Unidade não pode ser excluído, há registros associados a ela");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    // Common shape of a field, padded with blanks unless the caller changes it. An empty column
    // keeps the field out of the general loop in valoresGravacao(), so such a field has to be
    // written there by hand.
    auto f = [](const char* name, const char* label, const char* column, int width, const QString& hint, int row,
                int col, bool livre = false, int span = 1) {
        Field x;
        x.name = QString::fromUtf8(name);
        x.label = QString::fromUtf8(label);
        x.column = QString::fromUtf8(column);
        x.width = width;
        x.hint = hint;
        x.row = row;
        x.col = col;
        x.span = span;
        x.freeText = livre;
        x.pad = Pad::Blank;
        return x;
    };
    // Phones and faxes: ten digits under the phone mask, filled with zeros instead of blanks.
    auto tel = [&](const char* name, const char* label, const char* column, const QString& hint, int row, int col) {
        Field x = f(name, label, column, 10, hint, row, col);
        x.kind = Kind::Masked;
        x.mask = AddressWindow::kPhoneMask;
        x.pad = Pad::Zero;
        x.digitsOnly = true;
        return x;
    };
    auto ramal = [&](const char* name, const char* column, const QString& hint, int row, int col) {
        Field x = f(name, "Ramal", column, 4, hint, row, col);
        x.pad = Pad::Zero;
        x.digitsOnly = true;
        return x;
    };
    const QString hTel = QStringLiteral("Número do Telefone para contato com a Unidade");
    const QString hRamal = QStringLiteral("Número do Ramal do Telefone para contato com a Unidade (até 4 caracteres)");
    const QString hFax = QStringLiteral("Número do Telefone da Unidade usado para FAX");
    const QString hRamalFax = QStringLiteral("Número do Ramal do Telefone de FAX da Unidade (até 4 caracteres)");

    QVector<Field> fs;
    fs << f("txtNome", "Nome", "Nome", 50, QStringLiteral("Nome da Unidade (até 50 caracteres)"), 1, 0, true, 2);
    Field abrev = f("txtNomeAbrev", "Nome Abreviado", "NomeAbrev", 20,
                    QStringLiteral("Nome abreviado da Unidade (até 20 caracteres), usado em telas e relatórios"), 1, 2, true);
    fs << abrev;
    Field cgc = f("txtCGC", "CNPJ", "CGC", 14, QStringLiteral("CNPJ da Unidade"), 2, 0);
    cgc.kind = Kind::Masked;
    cgc.mask = kMascaraCnpj;
    // No padding by the frame, because validaCnpj() brings the value to 14 places itself.
    cgc.pad = Pad::None;
    cgc.validator = [this](QString& v) { return validaCnpj(v); };
    cgc.next = QStringLiteral("txtIES");
    fs << cgc;
    fs << f("txtIES", "Insc. Estadual", "IES", 20, QStringLiteral("Número da Inscrição Estadual da Unidade"), 2, 1);
    fs << f("txtInscriçãoMunicipal", "Inscrição Municipal", "INSCMUNI", 15,
            QStringLiteral("Informe a Inscrição Municipal da Unidade"), 2, 2);
    Field cep = f("txtCEP", "CEP", "CEP", 8, QStringLiteral("CEP da Unidade (até 8 dígitos), F2 para consulta."), 3, 0);
    cep.kind = Kind::Masked;
    cep.mask = kPostalCodeMask;
    cep.pad = Pad::None;
    cep.validator = [this](QString& v) { return validaCep(v); };
    cep.next = QStringLiteral("txtEndereço");
    fs << cep;
    fs << f("txtEndereço", "Endereço", "Endereco", 50, QStringLiteral("Endereço da Unidade (até 50 caracteres)"), 3, 1, true, 2);
    fs << f("txtBairro", "Bairro", "Bairro", 30, QStringLiteral("Bairro da Unidade (até 30 caracteres)"), 4, 0, true);
    fs << f("txtCidade", "Cidade", "Cidade", 30, QStringLiteral("Cidade da Unidade (até 30 caracteres)"), 4, 1, true);
    Field uf = f("txtEstado", "Estado", "Estado", 2, QStringLiteral("Estado da Unidade (2 caracteres)"), 4, 2);
    uf.kind = Kind::Combo;
    // Choosing a state from the list validates it at once, without waiting for the focus to leave.
    // The list itself is filled at the end of the constructor.
    uf.validateOnClick = true;
    uf.validator = [this](QString& v) { return validaEstado(v); };
    uf.next = QStringLiteral("txtRespEst");
    fs << uf;
    fs << f("txtRespEst", "Responsável", "RESPEST", 30, QStringLiteral("Nome do responsável"), 5, 0, true);
    fs << tel("txtTelefone_1", "Telefone (1)", "TELEFONE1", hTel, 5, 1);
    fs << ramal("txtRamal_1", "RAMAL1", hRamal, 5, 2);
    fs << tel("txtFax_1", "Fax (1)", "FAX1", hFax, 6, 1);
    fs << ramal("txtRamal_Fax_1", "RAMALFAX1", hRamalFax, 6, 2);
    fs << f("txtRespBan", "Responsável Financeiro", "RESPBAN", 30, QStringLiteral("Nome do responsável financeiro"), 7, 0, true);
    fs << tel("txtTelefone_2", "Telefone (2)", "TELEFONE2", hTel, 7, 1);
    fs << ramal("txtRamal_2", "RAMAL2", hRamal, 7, 2);
    fs << tel("txtFax_2", "Fax (2)", "FAX2", hFax, 8, 1);
    fs << ramal("txtRamal_Fax_2", "RAMALFAX2", hRamalFax, 8, 2);
    Field reg = f("txtRegTrib", "Regime Especial de Tributação da Nota (NFS-e)", "REGESPTRIB", 2,
                  QStringLiteral("Informe o Código de Regime Especial de Tributação da Nota (NFS-e). F2 - Consulta Códigos"), 9, 0);
    // validaRegime() brings the code to its width of two, so the frame does not pad it.
    reg.pad = Pad::None;
    reg.lookupTitle = QStringLiteral("Selecione um Tipo de Registro Especial de Tributação");
    reg.lookupSql = QStringLiteral("SELECT  Codigo AS CODIGO, Descricao AS NOME FROM CodRegTrib ORDER BY 1 ");
    reg.validator = [this](QString& v) { return validaRegime(v); };
    fs << reg;
    Field ly = f("txtCodigoLY", "Código do Layout EDI para NFS-e", "CodigoLY", 2,
                 QStringLiteral("Informe o Código do Layout EDI para remessa de RPS em lote (NFS-e). F2 - Consulta Códigos"), 10, 0);
    ly.pad = Pad::None;
    ly.lookupTitle = QStringLiteral("Selecione um Código de Layout para envio de RPS em lote (NFS-e)");
    ly.lookupSql = QStringLiteral(
        "SELECT DISTINCT CodigoLY  as Codigo, ' ' as Nome FROM LayoutNFS WHERE CodigoEmp = ? ORDER BY 1 ");
    ly.lookupParams = {empresa};
    ly.validator = [this](QString& v) { return validaLayout(v); };
    ly.next = QStringLiteral("txtEMail");
    fs << ly;
    // Has no column, so valoresGravacao() and carregaRegistro() handle INCCULT by name.
    Field inc;
    inc.name = QStringLiteral("chkIncCult");
    inc.label = QStringLiteral("Utilização de Incentivo Cultural");
    inc.kind = Kind::Check;
    inc.row = 10;
    inc.col = 2;
    fs << inc;
    Field sim;
    sim.name = QStringLiteral("chkSimples");
    sim.label = QStringLiteral("Optante pelo Simples Nacional (Recolhimento pelo DAS).");
    sim.kind = Kind::Check;
    sim.validateOnClick = true;
    sim.row = 11;
    sim.col = 0;
    sim.span = 2;
    // Refuses nothing and only chooses the next field: a unit of the Simples goes on to its
    // regime, another one skips regime and percentage and goes to the e-mail.
    sim.validator = [this](QString& v) {
        proximoFoco(v == QLatin1String("S") ? QStringLiteral("txtRegSimples") : QStringLiteral("txtEMail"));
        return QString();
    };
    fs << sim;
    // Without a column because the list shows whole sentences while the table takes only the code
    // kept in m_regSimples.
    Field rs = f("txtRegSimples", "Regime de Apuração Tributária pelo Simples Nacional", "", 0,
                 QStringLiteral("Regime de Apuração Tributária pelo Simples Nacional. Opção para que o contribuinte "
                                "optante pelo Simples Nacional ME/EPP."),
                 12, 0, false, 3);
    rs.kind = Kind::Combo;
    rs.items = kRegimesSimples;
    rs.pad = Pad::None;
    rs.validateOnClick = true;
    rs.validator = [this](QString& v) { return validaRegSimples(v); };
    fs << rs;
    Field perc = f("txtPercTribSimples", "Valor Est.Simples(%)", "", 14,
                   QStringLiteral("Informe o Valor percentual aproximado do total dos tributos da alíquota do Simples "
                                  "Nacional (%)"),
                   13, 0);
    perc.pad = Pad::None;
    perc.validator = [this](QString& v) {
        // A blank text is replaced by one that is no number, so it is refused instead of being
        // taken for some value. Both limits are allowed: 0 and 100 pass, 100,5 does not. An
        // accepted 7,5 is shown again as 7,5000.
        const auto n = ValorNumerico(v.trimmed().isEmpty() ? QStringLiteral("x") : v);
        if (!n || *n < Valor() || *n > Valor::fromInt(100)) {
            iconeFalha(MsgIcon::None);
            return QStringLiteral("Percentual inválido, verifique e corrija");
        }
        v = percentual(*n, 4);
        return QString();
    };
    perc.next = QStringLiteral("txtEMail");
    fs << perc;
    Field email = f("txtEMail", "E-Mail", "EMAIL", 60, QStringLiteral("Informe o endereço de EMail da Unidade (opcional)."),
                    14, 0, true, 2);
    email.next = QStringLiteral("@botao");
    fs << email;

    c.fields = fs;
    build(c);
    // Needs the layout that build() has just made. Row 9 is the row of txtRegTrib, whose
    // description this label shows.
    QLabel* desc = newDescriptionLabel(this, QStringLiteral("lblDescRegTrib"), 0);
    layoutCampos()->addWidget(desc, 9, 2, 1, 4);
    // From here on the label answers only to its new name; a search for "lblRegSimples" finds
    // nothing.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblRegSimples"))) l->setObjectName(QStringLiteral("lblTipoPagamento"));
    // Starts as zero, since the percentage check refuses a blank and runs before each write.
    setValor(QStringLiteral("txtPercTribSimples"), percentual(Valor(), 2));

    // The states come from the database after build(), when the combo exists. A failed read
    // restores the cursor, reports the error and leaves the constructor with whatever entries were
    // added so far.
    auto* estados = qobject_cast<QComboBox*>(controle(QStringLiteral("txtEstado")));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO "));
        while (q.next()) estados->addItem(q.value(0).toString());
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        erroFatal(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Adding the first entry to an empty combo box selects it; this takes the selection back, so a
    // new unit does not start with a state nobody chose.
    estados->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- validators

QString frmTabUni::validaCep(QString& v) {
    // The second argument is true only while cmdIncluir is enabled and no write is being checked;
    // validacaoPreGravacao() raises m_cepPreGravacao around its call to turn it off.
    const QString erro = validaCepEndereco(v, !m_cepPreGravacao && botao(QStringLiteral("cmdIncluir"))->isEnabled());
    // Before a write the check only stops it: the focus stays where it was.
    if (erro.isEmpty() && m_cepPreGravacao) proximoFoco(QStringLiteral("@nenhum"));
    return erro;
}

QString frmTabUni::validaEstado(QString& v) { return validaEstadoEndereco(v); }

// Checks in this order: the company's own record, the same company root, then, for a company in
// Brazil, no other unit with the number and valid check digits. The first failure decides the
// message, so a duplicate is reported before a wrong digit. The value is normalised to 14 places
// first because the comparisons below work on that form.
QString frmTabUni::validaCnpj(QString& v) {
    v = zeros(NormalizaCnpj(tiraApostrofo(v)), 14);
    const QString empresa = gSessao().gCodigoEmp;
    try {
        const auto rec = gBancoDados().first(
            QStringLiteral("SELECT Empresa.CGC AS CGCEmpresa, SUPAEMPR.AEMPR_PAIS AS PAISEmpresa FROM Empresa, SUPAEMPR "
                           "WHERE Empresa.Codigo = ? AND Empresa.TipoEmpresa = SUPAEMPR.AEMPR_TIPO "
                           "AND Empresa.CodigoEmpresa = SUPAEMPR.AEMPR_CODIGO"),
            {empresa});
        // The join also yields no row when the company exists but its type and code have no match
        // in SUPAEMPR.
        if (!rec) {
            proximoFoco(QStringLiteral("@nenhum"));
            redirecionaFoco(QStringLiteral("@nenhum"));
            return QStringLiteral("Cadastro de Empresa inválido, não possui informações da Empresa associada.");
        }
        // The first eight places of a CNPJ identify the company and the next four the
        // establishment, so units numbered 0001 and 0002 after the same eight pass and a different
        // root is refused.
        if (rec->value(0).toString().left(8) != v.left(8)) {
            redirecionaFoco(QStringLiteral("@nenhum"));
            return QStringLiteral("CNPJ informado não é do grupo da Empresa, verifique e corrija.");
        }
        // For a company outside Brazil the root comparison above is the last check: uniqueness and
        // check digits are skipped.
        if (rec->value(1).toString() != QLatin1String("BR")) return {};
        // The unit being edited is left out of the search, otherwise saving it unchanged would
        // clash with its own row.
        if (gBancoDados().exists(QStringLiteral("SELECT Codigo FROM Unidade WHERE CodigoEmp = ? AND Codigo <> ? AND CGC = ?"),
                                 {empresa, brancos(chave(), 8), v})) {
            redirecionaFoco(QStringLiteral("@nenhum"));
            return QStringLiteral("CNPJ já informado para outra unidade da Empresa, verifique e corrija.");
        }
        // Zeros are refused by name here, so the result does not depend on what cnpjValido() makes
        // of them.
        if (!cnpjValido(v) || v == QString(14, QLatin1Char('0'))) {
            if (modoValidacao()) redirecionaFoco(QStringLiteral("@nenhum"));
            return QStringLiteral("CNPJ inválido");
        }
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return {};
}

// The code is compulsory: blank and unknown values are both refused. The description is cleared
// before anything is checked, so it is shown only for a code just found. carregaRegistro() runs
// this check for that description.
QString frmTabUni::validaRegime(QString& v) {
    auto* desc = findChild<QLabel*>(QStringLiteral("lblDescRegTrib"));
    if (desc) desc->clear();
    if (v.trimmed().isEmpty())
        return QStringLiteral("Código de Regime Especial de Tributação inválido, não pode estar em branco");
    // Cut to two characters and padded to the same width before it is looked up, so the value
    // searched for is also the one left in the field.
    v = brancos(tiraApostrofo(v.left(2)), 2);
    try {
        if (auto rec = gBancoDados().first(QStringLiteral("SELECT * FROM CodRegTrib WHERE Codigo = ?"), {v})) {
            if (desc) desc->setText(rec->value(QStringLiteral("Descricao")).toString().trimmed());
            return {};
        }
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return QStringLiteral("Código de Regime Especial de Tributação não cadastrado. Verifique e corrija");
}

// Unlike the tax regime, the layout is optional: a blank becomes two blanks, the column's full
// width. A code that is given must exist among the layouts of the signed-in company.
QString frmTabUni::validaLayout(QString& v) {
    if (v.trimmed().isEmpty()) {
        v = QStringLiteral("  ");
        return {};
    }
    v = brancos(tiraApostrofo(v.left(2)), 2);
    try {
        if (gBancoDados().exists(QStringLiteral("SELECT * FROM LayoutNFS WHERE CodigoEmp = ? AND CodigoLY = ?"),
                                 {gSessao().gCodigoEmp, v}))
            return {};
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return QStringLiteral("Código de Layout não cadastrado. Verifique e corrija");
}

// Accepts a regime and stores its code in m_regSimples, which valoresGravacao() writes. The code
// is emptied first, so a text refused as no item does not leave the earlier one behind.
QString frmTabUni::validaRegSimples(QString& v) {
    m_regSimples.clear();
    // A text no item of the list is ("105") is refused, never read as the regime it starts with.
    if (v == kNoItem) return QStringLiteral("Regime de Apuração Tributária inválido, verifique e corrija");
    if (!v.trimmed().isEmpty()) m_regSimples = itemCode(v);
    const QChar c = m_regSimples.isEmpty() ? QLatin1Char(' ') : m_regSimples.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        // Of the digits only 1, 2 and 3 are regimes; 0 and 4 to 9 are refused. A regime makes the
        // percentage the next field.
        if (c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('3')) {
            proximoFoco(QStringLiteral("txtPercTribSimples"));
            return {};
        }
        return QStringLiteral("Regime de Apuração Tributária inválido, verifique e corrija");
    }
    // With no code the text is set to the blank entry and accepted, and the focus passes over the
    // percentage to the e-mail.
    if (m_regSimples.trimmed().isEmpty()) comModo(QStringLiteral("V"), [&] { v = kRegimesSimples.at(0); });
    proximoFoco(QStringLiteral("txtEMail"));
    return {};
}

// ---------------------------------------------------------------- pre-write, writes

void frmTabUni::preparaGravacao() { RegisterWindow::preparaGravacao(); }

// Runs the checks that stop a write: key, names, CEP, state, CNPJ, then the codes and the
// percentage, and last the Simples regime. Each failure returns at once, so the user sees one
// problem at a time.
bool frmTabUni::validacaoPreGravacao() {
    preparaGravacao();
    if (!validaEmModo(QStringLiteral("txtCódigo"))) return false;
    // One message serves both names, and the focus goes to the full name whichever of the two is
    // blank.
    if (valor(QStringLiteral("txtNome")).trimmed().isEmpty() || valor(QStringLiteral("txtNomeAbrev")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Nome inválido, não pode estar em branco"), MsgIcon::Warning);
        controle(QStringLiteral("txtNome"))->setFocus();
        return false;
    }
    m_cepPreGravacao = true;
    bool ok = true;
    comModo(QString(), [&] { ok = validaCampo(QStringLiteral("txtCEP")); });
    // Lowered before the result is looked at, so a refused CEP does not leave the flag raised for
    // the next time the user edits the field.
    m_cepPreGravacao = false;
    if (!ok) return false;
    if (!validaEmModo(QStringLiteral("txtEstado"))) {
        controle(QStringLiteral("txtEstado"))->setFocus();
        return false;
    }
    if (!validaEmModo(QStringLiteral("txtCGC"))) {
        controle(QStringLiteral("txtCGC"))->setFocus();
        return false;
    }
    for (const char* n : {"txtRegTrib", "txtCodigoLY", "txtPercTribSimples"})
        if (!validaEmModo(QString::fromLatin1(n))) return false;
    // The regime counts only for a unit of the Simples; a text no item is is refused all the same.
    const auto* regime = qobject_cast<QComboBox*>(controle(QStringLiteral("txtRegSimples")));
    // For a unit of the Simples this call also renews m_regSimples from the list, just before
    // valoresGravacao() reads it.
    if ((valor(QStringLiteral("chkSimples")) == QLatin1String("S") || listTextToCheck(regime) == kNoItem) &&
        !validaEmModo(QStringLiteral("txtRegSimples")))
        return false;
    return true;
}

// Takes the fields with a column as they stand, then adds the values that need translating. The
// order in which fields were declared is the order of the first columns.
QList<QPair<QString, QVariant>> frmTabUni::valoresGravacao() {
    QList<QPair<QString, QVariant>> out;
    for (const Field& f : campos()) {
        if (f.column.isEmpty() || f.kind == Kind::Check) continue;
        out << qMakePair(f.column, QVariant(valor(f.name)));
    }
    const bool simples = valor(QStringLiteral("chkSimples")) == QLatin1String("S");
    out << qMakePair(QStringLiteral("SIMPLES"), QVariant(simples ? QStringLiteral("S") : QStringLiteral("N")));
    // A unit outside the Simples is stored with "0" whatever the list shows; carregaRegistro()
    // turns "0" back into the blank entry.
    out << qMakePair(QStringLiteral("RegTribSimples"), QVariant(simples ? m_regSimples : QStringLiteral("0")));
    // The field may show four decimals but two are stored: 7,4567 becomes 7,46. A text that cannot
    // be read as an amount counts as zero.
    const Valor perc = ValorMonetario(valor(QStringLiteral("txtPercTribSimples"))).value_or(Valor()).arredondado(2);
    out << qMakePair(QStringLiteral("PercTribSimples"), perc.toVariant(2));
    out << qMakePair(QStringLiteral("INCCULT"), QVariant(valor(QStringLiteral("chkIncCult"))));
    return out;
}

// Each query counts rows that still refer to the unit and carries the message for refusing the
// deletion. The two tables name the unit's column differently, CodigoUnidade and Unidade.
QList<RegisterWindow::Guard> frmTabUni::guardas() {
    const QString msg = QStringLiteral("Unidade não pode ser excluída, há registros associados a ela");
    const QString emp = gSessao().gCodigoEmp;
    return {{QStringLiteral("SELECT count(*) AS TITULOS FROM MovimentoBanco WHERE CodigoEmp = ? AND CodigoUnidade = ?"),
             {emp, chave()}, msg},
            {QStringLiteral("SELECT count(*) AS TITULOS FROM CADEVENTOS WHERE CodigoEmp = ? AND Unidade = ?"),
             {emp, chave()}, msg}};
}

// ---------------------------------------------------------------- loader, clear, F2

void frmTabUni::carregaRegistro(const QSqlRecord& record) {
    // The frame fills the fields that have a column first; the lines below then replace the CNPJ
    // and layout with their display form and fill what the frame does not know.
    RegisterWindow::carregaRegistro(record);
    setValor(QStringLiteral("txtCGC"), zeros(record.value(QStringLiteral("CGC")).toString(), 14));
    // A unit without a layout is stored with two blanks, which trimming turns into an empty field.
    setValor(QStringLiteral("txtCodigoLY"), record.value(QStringLiteral("CodigoLY")).toString().trimmed());
    // Anything but "S" counts as not ticked, a null column included.
    setValor(QStringLiteral("chkSimples"), record.value(QStringLiteral("SIMPLES")).toString() == QLatin1String("S")
                                               ? QStringLiteral("S") : QStringLiteral("N"));
    setValor(QStringLiteral("chkIncCult"), record.value(QStringLiteral("INCCULT")).toString() == QLatin1String("S")
                                               ? QStringLiteral("S") : QStringLiteral("N"));
    m_regSimples = record.value(QStringLiteral("RegTribSimples")).toString();
    auto* rs = qobject_cast<QComboBox*>(controle(QStringLiteral("txtRegSimples")));
    // "0" is the blank entry; another code no entry carries shows as stored, for the write to tell;
    // a blank one leaves the list as it was.
    const int i = QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.indexOf(m_regSimples);
    comModo(QStringLiteral("V"), [&] {
        if (i >= 0) rs->setCurrentIndex(i);
        else if (!m_regSimples.trimmed().isEmpty()) showCode(rs, m_regSimples);
    });
    setValor(QStringLiteral("txtPercTribSimples"),
             percentual(Valor::fromVariant(record.value(QStringLiteral("PercTribSimples"))), 2));
    // Run for its side effect: validaRegime() looks the code up and shows its description, which
    // the unit's row does not hold.
    validaEmModo(QStringLiteral("txtRegTrib"));
}

void frmTabUni::limpaCampos() {
    // The frame clears its fields first; the description label, the regime list and the percentage
    // then get their starting state, the percentage a zero that the write check accepts.
    RegisterWindow::limpaCampos();
    if (auto* d = findChild<QLabel*>(QStringLiteral("lblDescRegTrib"))) d->clear();
    auto* rs = qobject_cast<QComboBox*>(controle(QStringLiteral("txtRegSimples")));
    comModo(QStringLiteral("V"), [&] { rs->setCurrentIndex(0); });
    setValor(QStringLiteral("txtPercTribSimples"), percentual(Valor(), 2));
}

// Answers F2 for the two fields whose lookup is not a plain configured query. True means the key
// was handled here; false leaves the other fields, such as those with a lookupSql, to the caller.
bool frmTabUni::consultaF2(const QString& upperName) {
    if (upperName == QStringLiteral("TXTCEP")) {
        auto* cep = qobject_cast<QLineEdit*>(controle(QStringLiteral("txtCEP")));
        frmBuscaCEP::consulta(this, cep);
        cep->setFocus();
        return true;
    }
    if (upperName == QStringLiteral("TXTCIDADE")) {
        QString sql = QStringLiteral("SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI");
        QVariantList params;
        // With a state chosen only its cities are listed; otherwise the whole table appears,
        // sorted by state and then city. The condition and its parameter are added together so
        // that placeholders and values match.
        if (!valor(QStringLiteral("txtEstado")).trimmed().isEmpty()) {
            sql += QStringLiteral(" WHERE UNIDADE_FEDERACAO = ? ");
            params << valor(QStringLiteral("txtEstado"));
        }
        sql += QStringLiteral(" ORDER BY 2,1 ");
        consultaCodigo(this, qobject_cast<QLineEdit*>(controle(QStringLiteral("txtCidade"))),
                            QStringLiteral("Selecione uma Cidade"), sql, params);
        return true;
    }
    return false;
}

}  // namespace vexqz
