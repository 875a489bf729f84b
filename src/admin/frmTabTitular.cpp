/*
 * Edits the two holders of a company on one form, although each is a table row of its own.
 * carregaTitulares() fills the fields and keeps the rows as read in m_lidos; the writes later go
 * through titulares(), which pairs each holder with that copy. linha() then tells the frame which
 * row its statements name and valoresGravacao() which holder's fields to take, so it has to run
 * before a statement is executed. The field validators steer the focus as well as checking, while
 * validacaoPreGravacao() repeats the document checks on both holders together.
 */
#include "admin/frmTabTitular.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

#include "frame/FieldControls.h"
#include "admin/CompanySubWindow.h"
#include "common/Documentos.h"
#include "common/Regras.h"
#include "platform/Database.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {
// Fields come in pairs told apart by a final digit: nomeCampo("txtTitular", 2) is "txtTitular2".
// The loops and validators rely on this naming to serve both holders with one body of code.
QString nomeCampo(const char* base, int n) { return QString::fromUtf8(base) + QString::number(n); }
// The row holder n is written as.
QString sequencia(int n) { return QStringLiteral("0%1").arg(n); }
// A document of zeros stands for one not given. The comparisons hold only for values already
// brought to full width: 14 places for the CNPJ, 11 for the CPF.
const QString kZeros14(14, QLatin1Char('0'));
const QString kZeros11(11, QLatin1Char('0'));
}  // namespace

frmTabTitular::frmTabTitular(QWidget* opener) : RegisterWindow(nullptr) {
    // Two rows of the company, holder n written as row "0n", each by the frame in turn (linha()).
    Config c = companySubWindow(QStringLiteral("frmTabTitular"), QStringLiteral("Titulares da Empresa"),
                                QStringLiteral("TITULAR"), {QStringLiteral("CodigoEmp"), QStringLiteral("SEQUENCIATITULAR")},
                                QStringLiteral("Incluir Titulares da Empresa"), QStringLiteral("Alterar Titulares da Empresa"),
                                QStringLiteral("Excluir Titulares da Empresa"));
    // Both key columns belong to the scope, so company and sequence together pick the row. linha()
    // supplies the two values in this same order.
    c.scopeColumns = c.rowKey;

    QVector<Field> fs = camposEmpresa(2);
    for (int n = 1; n <= 2; ++n) {
        // Each holder takes four grid rows: holder 1 starts at 1 + 0 * 4 = 1 and uses rows 1 to 4,
        // holder 2 starts at 1 + 1 * 4 = 5 and uses rows 5 to 8.
        const int r = 1 + (n - 1) * 4;
        Field t;
        t.name = nomeCampo("txtTitular", n);
        t.label = QStringLiteral("Titular (%1)").arg(n);
        t.width = 50;
        t.freeText = true;
        t.hint = QStringLiteral("Informe o nome do Titular da Empresa");
        t.row = r;
        t.span = 3;
        fs << t;
        Field cnpj;
        cnpj.name = nomeCampo("txtCGCTitular", n);
        cnpj.label = QStringLiteral("CNPJ");
        cnpj.kind = Kind::Masked;
        cnpj.mask = kMascaraCnpj;
        cnpj.width = 14;
        cnpj.hint = QStringLiteral("Informe o CNPJ do Titular da Empresa (se for o caso)");
        cnpj.row = r + 1;
        // n is captured by value, so each holder's validator keeps its own number after the loop
        // has moved on.
        cnpj.validator = [this, n](QString& v) { return validaCnpj(n, v); };
        fs << cnpj;
        Field cpf;
        cpf.name = nomeCampo("txtCPFTitular", n);
        cpf.label = QStringLiteral("CPF");
        cpf.kind = Kind::Masked;
        cpf.mask = QStringLiteral("#########-##");
        cpf.width = 11;
        cpf.hint = QStringLiteral("Informe o CPF do Titular da Empresa (se for o caso)");
        cpf.row = r + 1;
        cpf.col = 1;
        cpf.validator = [this, n](QString& v) { return validaCpf(n, v); };
        fs << cpf;
        Field q;
        q.name = nomeCampo("txtQualAssinante", n);
        q.label = QStringLiteral("Qualificação do Assinante (DNRC)");
        q.width = 3;
        q.hint = QStringLiteral("Informe o Código da Qualificação do Assinante. F2 - Consulta Códigos");
        q.lookupTitle = QStringLiteral("Selecione um Código de Qualificação do Assinante (DNRC)");
        q.lookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao as Nome FROM QUALASSINANTE ORDER BY Codigo ");
        q.row = r + 2;
        q.validator = [this, n](QString& v) { return validaQualificacao(n, v); };
        fs << q;
        Field e;
        e.name = nomeCampo("txtEMail", n);
        e.label = QStringLiteral("E-Mail");
        e.width = 60;
        e.freeText = true;
        e.hint = QStringLiteral("Informe o endereço de EMail do Titular (opcional).");
        e.row = r + 3;
        e.span = 2;
        // Holder 1 leads on to holder 2's name; holder 2 is the last and leads to the buttons.
        e.next = n == 1 ? QStringLiteral("txtTitular2") : QStringLiteral("@botao");
        fs << e;
        Field k;
        k.name = nomeCampo("chkArqMagnetico", n);
        k.label = QStringLiteral("Signatário da Escrituração Contábil");
        k.kind = Kind::Check;
        k.row = r + 3;
        k.col = 2;
        fs << k;
    }
    c.fields = fs;
    build(c);
    for (int n = 1; n <= 2; ++n) {
        // Room for the qualification's name from the start: a row read later neither moves
        // the fields nor widens the window.
        QLabel* d = newDescriptionLabel(this, nomeCampo("lblDescQualAssinante", n));
        // The row of the qualification field, r + 2 in the loop above: 3 for holder 1 and 7 for
        // holder 2. The two formulas have to stay in step.
        layoutCampos()->addWidget(d, 1 + (n - 1) * 4 + 2, 2, 1, 4);
    }
    botao(QStringLiteral("cmdExcluir"))->setProperty("dicaFica", true);

    // The company comes first: linha() puts it into the scope and carregaTitulares() selects by
    // it.
    m_empresa = empresaDoAbridor(*this, opener);
    linha(1, sequencia(1));
    carregaTitulares();
}

// ---------------------------------------------------------------- validators

QString frmTabTitular::validaCnpj(int n, QString& v) {
    // A holder without a name needs no document, so the focus skips both document fields.
    if (valor(nomeCampo("txtTitular", n)).trimmed().isEmpty()) {
        proximoFoco(nomeCampo("txtQualAssinante", n));
        return {};
    }
    v = zeros(NormalizaCnpj(tiraApostrofo(v)), 14);
    // No CNPJ given is not an error at this point: the user is sent to the CPF instead. A valid
    // CNPJ, further down, skips the CPF, since a holder has one or the other.
    if (v == kZeros14) {
        proximoFoco(nomeCampo("txtCPFTitular", n));
        return {};
    }
    if (!cnpjValido(v)) return QStringLiteral("CNPJ inválido");
    proximoFoco(nomeCampo("txtQualAssinante", n));
    return {};
}

// Keeps a CPF only for a named holder without a CNPJ; in other cases the typed value is replaced
// by zeros and accepted. The qualification is the usual next field, set first and changed only at
// the end.
QString frmTabTitular::validaCpf(int n, QString& v) {
    proximoFoco(nomeCampo("txtQualAssinante", n));
    if (valor(nomeCampo("txtTitular", n)).trimmed().isEmpty() ||
        zeros(valor(nomeCampo("txtCGCTitular", n)).trimmed(), 14) != kZeros14) {
        v = kZeros11;
        return {};
    }
    v = zeros(tiraApostrofo(v).trimmed(), 11);
    if (!cpfValido(v)) return QStringLiteral("CPF inválido");
    // Reached with zeros only if cpfValido() let them through: neither document is given yet, so
    // the focus returns to the CNPJ.
    if (v == kZeros11) proximoFoco(nomeCampo("txtCGCTitular", n));
    return {};
}

// Checks the code against QUALASSINANTE and shows its description. The label is cleared first, so
// a refused code does not keep the name of the one before. While modoValidacao() holds, a blank or
// unknown code passes without a message, which lets carregaTitulares() show stored rows as they
// are; otherwise both are refused.
QString frmTabTitular::validaQualificacao(int n, QString& v) {
    auto* desc = findChild<QLabel*>(nomeCampo("lblDescQualAssinante", n));
    desc->clear();
    if (v.trimmed().isEmpty()) {
        if (modoValidacao()) return {};
        activateWindow();
        return QStringLiteral("Código da Qualificação do Assinante inválido, não pode estar em branco");
    }
    v = zeros(tiraApostrofo(v).trimmed(), 3);
    try {
        if (auto rec = gBancoDados().first(QStringLiteral("SELECT * FROM QUALASSINANTE WHERE Codigo = ?"), {v})) {
            desc->setText(rec->value(QStringLiteral("Descricao")).toString().trimmed());
            proximoFoco(nomeCampo("txtEMail", n));
            return {};
        }
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (modoValidacao()) return {};
    activateWindow();
    return QStringLiteral("Código da Qualificação do Assinante não cadastrado. Verifique e corrija");
}

// Requires exactly one document for a named holder. The flags are equal when both are given or
// neither is, and the message tells the two cases apart; when they differ, only the given document
// is validated. It expects full-width values, as validacaoPreGravacao() leaves them: a blank CNPJ
// is not equal to 14 zeros and would count as given.
bool frmTabTitular::validaTitular(int n) {
    if (valor(nomeCampo("txtTitular", n)).trimmed().isEmpty()) return true;
    const bool cnpj = valor(nomeCampo("txtCGCTitular", n)) != kZeros14;
    const bool cpf = valor(nomeCampo("txtCPFTitular", n)) != kZeros11;
    if (cnpj == cpf) {
        DialogService::instance().message(this,
                                          cnpj ? QStringLiteral("Só CNPJ ou CPF deverá ser informado para o títular, não ambos.")
                                               : QStringLiteral("CNPJ ou CPF deverá ser informado para títular."),
                                          MsgIcon::Warning);
        controle(nomeCampo("txtCGCTitular", n))->setFocus();
        return false;
    }
    return validaEmModo(nomeCampo(cnpj ? "txtCGCTitular" : "txtCPFTitular", n));
}

bool frmTabTitular::validacaoPreGravacao() {
    for (int n = 1; n <= 2; ++n) {
        setValor(nomeCampo("txtTitular", n), brancos(tiraApostrofo(valor(nomeCampo("txtTitular", n))), 50));
        setValor(nomeCampo("txtEMail", n), brancos(tiraApostrofo(valor(nomeCampo("txtEMail", n))), 60));
    }
    if (valor(QStringLiteral("txtTitular1")).trimmed().isEmpty() && valor(QStringLiteral("txtTitular2")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Pelo menos um dos títulares deverá ser informado."),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtTitular1"))->setFocus();
        return false;
    }
    // Has to come before validaTitular(), which compares the documents with strings of zeros.
    for (int n = 1; n <= 2; ++n) {
        setValor(nomeCampo("txtCGCTitular", n), zeros(NormalizaCnpj(tiraApostrofo(valor(nomeCampo("txtCGCTitular", n)))), 14));
        setValor(nomeCampo("txtCPFTitular", n), zeros(tiraApostrofo(valor(nomeCampo("txtCPFTitular", n))).trimmed(), 11));
    }
    // Both holders are checked, so the messages of both can appear.
    const bool ok1 = validaTitular(1);
    const bool ok2 = validaTitular(2);
    return ok1 && ok2;
}

// ---------------------------------------------------------------- loader

void frmTabTitular::preencheTitular(int n, const QSqlRecord* rec) {
    auto txt = [rec](const char* col) { return rec ? rec->value(QString::fromLatin1(col)).toString() : QString(); };
    auto aparado = [&](const char* col) { return fields::rightTrimmed(txt(col)); };
    setValor(nomeCampo("txtTitular", n), aparado("NomeTitular"));
    setValor(nomeCampo("txtCGCTitular", n), rec ? zeros(txt("CGCTitular"), 14) : QString());
    setValor(nomeCampo("txtCPFTitular", n), rec ? zeros(txt("CPFTitular"), 11) : QString());
    setValor(nomeCampo("txtQualAssinante", n), txt("QualAssinante"));
    setValor(nomeCampo("txtEMail", n), aparado("EMAIL"));
    setValor(nomeCampo("chkArqMagnetico", n), txt("Signatario") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
    // Filling the code does not bring its description along; carregaTitulares() validates the
    // codes afterwards to show it again.
    findChild<QLabel*>(nomeCampo("lblDescQualAssinante", n))->clear();
}

// Holders are numbered by position in the result, not by stored sequence, and reading stops after
// two rows. If the read fails it returns before touching anything, so fields and m_lidos still
// match each other.
void frmTabTitular::carregaTitulares() {
    QList<QSqlRecord> rows;
    try {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM TITULAR WHERE CodigoEmp = ? ORDER BY 1,2 "), {m_empresa});
        while (q.next() && rows.size() < 2) rows << q.record();
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    for (int n = 1; n <= 2; ++n) {
        preencheTitular(n, n <= rows.size() ? &rows[n - 1] : nullptr);
        m_lidos[n - 1] = n <= rows.size() ? std::optional<QSqlRecord>(rows[n - 1]) : std::nullopt;
    }
    // Without rows only Incluir is open; with one or two, only Alterar and Excluir. A second
    // holder is therefore added to an existing one through Alterar.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(rows.isEmpty());
    botao(QStringLiteral("cmdAlterar"))->setEnabled(!rows.isEmpty());
    botao(QStringLiteral("cmdExcluir"))->setEnabled(!rows.isEmpty());
    comModo(QStringLiteral("V"), [this] {
        validaCampo(QStringLiteral("txtQualAssinante1"));
        validaCampo(QStringLiteral("txtQualAssinante2"));
    });
}

// ---------------------------------------------------------------- writes

void frmTabTitular::linha(int n, const QString& seq) {
    m_linha = n;
    defineEscopo({m_empresa, seq});
}

// The key columns are missing here on purpose of the scope: linha() has already named the company
// and sequence.
QList<QPair<QString, QVariant>> frmTabTitular::valoresGravacao() {
    const int n = m_linha;
    return {{QStringLiteral("NomeTITULAR"), valor(nomeCampo("txtTitular", n))},
            {QStringLiteral("CGCTITULAR"), valor(nomeCampo("txtCGCTitular", n))},
            {QStringLiteral("CPFTITULAR"), valor(nomeCampo("txtCPFTitular", n))},
            {QStringLiteral("QUALASSINANTE"), valor(nomeCampo("txtQualAssinante", n))},
            {QStringLiteral("EMAIL"), valor(nomeCampo("txtEMail", n))},
            {QStringLiteral("SIGNATARIO"), valor(nomeCampo("chkArqMagnetico", n))}};
}

// Builds one slot per holder: the action that points the frame at its row, the row as read and a
// caption for messages. With lidosApenas, holders that had no row are left out.
QList<RegisterWindow::RowSlot> frmTabTitular::titulares(bool lidosApenas) {
    QList<RowSlot> out;
    for (int n = 1; n <= 2; ++n) {
        const std::optional<QSqlRecord>& lido = m_lidos[n - 1];
        if (lidosApenas && !lido) continue;
        // A holder names the row it shows, whatever its sequence (a company whose only row is
        // "02" shows it as holder 1); an empty one the row it would be written as.
        const QString seq = lido ? lido->value(QStringLiteral("SEQUENCIATITULAR")).toString() : sequencia(n);
        out << RowSlot{[this, n, seq] { linha(n, seq); }, lido, QStringLiteral("Titular (%1)").arg(n)};
    }
    return out;
}

// One path serves both: for a holder that had no row, alterar() amounts to an insert.
void frmTabTitular::incluir() { alterar(); }

void frmTabTitular::alterar() {
    writeRows([this] {
        // Each holder's row shown is deleted while it is as read (read empty: while no other
        // station added one), and holder n is inserted again as row "0n" when it has a name.
        // The holders go in order in one transaction, so holder 2's row "02" is free again
        // once holder 1 took the place of the only row, "02", it showed.
        return writeEachRow(titulares(false), [this] {
            executaExclusao();
            // A holder whose name was emptied ends here, so clearing the name and saving removes
            // the row.
            if (valor(nomeCampo("txtTitular", m_linha)).trimmed().isEmpty()) return;
            // Deleting used the sequence the row was read with; inserting uses the holder's own
            // number. A row read as "02" and shown as holder 1 comes back as "01".
            linha(m_linha, sequencia(m_linha));
            executaInclusao();
        });
    });
}

void frmTabTitular::excluir() {
    writeRows(
        [this] {
            // Only the holders read go, each as read: one another station added stays.
            return writeEachRow(titulares(true), [this] { executaExclusao(); });
        },
        false);
}

// Returns to what the table holds now rather than to blank fields, and renews m_lidos, the copy
// later writes are compared with.
void frmTabTitular::limpar() {
    desabilitaManutencao();
    carregaTitulares();
    controle(QStringLiteral("txtTitular1"))->setFocus();
}

}  // namespace vexqz
