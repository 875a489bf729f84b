/*
 * Decides who may sign in and to which company, then fills the session. verificaUsuario gives the
 * verdict on user and password, trocaSenha stores a new password when that verdict asks for one,
 * verificaEmpresa turns typed text into a permitted company code, and carregaSessao copies
 * company, rights and screen settings into gSessao(). No step remembers the one before:
 * carregaSessao looks up only the company, so the checks must come first. User keys go through
 * matricula and typed company codes through normalizaEmpresa, so that they match the stored form.
 */
#include "shell/SignIn.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "platform/Crypto.h"
#include "platform/Database.h"
#include "shell/UserGateway.h"

namespace vexqz::SignIn {

namespace {
void setErrorIfAsked(QString* error, const QString& text) {
    if (error) *error = text;
}

struct Usuario {
    QString senha, renova, ativo;
};

std::optional<Usuario> leUsuario(const QString& user) {
    // Without this test a blank user would be looked up as a key of 15 blanks.
    if (user.trimmed().isEmpty()) return std::nullopt;
    const auto row = gBancoDados().first(
        QStringLiteral("SELECT AMATR_SENHA, AMATR_RENOVA, AMATR_STS_ATIVA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
        {matricula(user)});
    if (!row) return std::nullopt;
    // Read by position: the order here must follow the SELECT's columns.
    return Usuario{row->value(0).toString(), row->value(1).toString(), row->value(2).toString()};
}

// Only a capital "S" counts as active; a blank or null column does not.
bool ativo(const Usuario& u) { return u.ativo.trimmed() == QLatin1String("S"); }
}  // namespace

// Trimmed before padding, so that " 123" and "123" give the same key.
QString matricula(const QString& user) { return padTexto(user.trimmed(), 15); }

QString normalizaEmpresa(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 2) return {};
    // Compared with '0' to '9' because QChar::isDigit also accepts digits of other scripts. "7"
    // gives "07" and "12" stays, while "1a" and "123" give an empty code.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    return t.size() == 1 ? QLatin1Char('0') + t : t;
}

bool senhaExpirada(const QString& renova, const QDate& hoje) {
    const QDate data = QDate::fromString(renova.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!data.isValid()) return true;  // "00000000" included
    // On 15 June the limit is 15 March: a renewal on 15 March still passes, one on 14 March has
    // expired. addMonths stops at the month's end, so 31 May gives the last day of February.
    return data < hoje.addMonths(-3);
}

Verificacao verificaUsuario(const QString& user, const QString& password, const QDate& hoje) {
    const auto u = leUsuario(user);
    if (!u) return {Resultado::UsuarioNaoCadastrado, kMsgUsuarioNaoCadastrado};
    // A blank password was released by the user register: whoever signs in chooses one now.
    const bool liberada = u->senha.trimmed().isEmpty();
    if (!liberada && !Crypto::verifyPassword(password, u->senha)) return {Resultado::SenhaInvalida, kMsgSenhaInvalida};
    // Only someone who knows the password learns whether the user is active.
    if (!ativo(*u)) return {Resultado::UsuarioInativo, kMsgUsuarioInativo};
    // Tested before the renewal date, so that a released password gets its own result whatever
    // date stands beside it.
    if (liberada) return {Resultado::SenhaEmBranco, kMsgSenhaExpirou};
    if (senhaExpirada(u->renova, hoje)) return {Resultado::SenhaExpirada, kMsgSenhaExpirou};
    return {Resultado::Ok, {}};
}

QString verificaEmpresa(const QString& user, const QString& typedCode, QString* error) {
    const QString code = normalizaEmpresa(typedCode);
    // The && chain stops at the first failure, so a malformed code reaches no query. All three
    // failures give the same message, and *error is left alone on success.
    const bool ok = !code.isEmpty() &&
                    gBancoDados().exists(QStringLiteral("SELECT Codigo FROM EMPRESA WHERE Codigo = ?"), {code}) &&
                    gBancoDados().exists(
                        QStringLiteral("SELECT CodigoEmp FROM PERMISSAOQZ WHERE CodigoEmp = ? AND Matricula = ?"),
                        {code, matricula(user)});
    if (!ok) {
        setErrorIfAsked(error, kMsgEmpresaNaoCadastrada);
        return {};
    }
    return code;
}

QVector<QPair<QString, QString>> empresasDoUsuario(const QString& user) {
    QVector<QPair<QString, QString>> out;
    QSqlQuery q = gBancoDados().select(
        QStringLiteral("SELECT E.Codigo, E.NomeAbrev, E.Nome FROM EMPRESA E, PERMISSAOQZ P "
                       "WHERE P.CodigoEmp = E.Codigo AND P.Matricula = ? ORDER BY E.Codigo"),
        {matricula(user)});
    while (q.next()) {
        QString nome = q.value(1).toString().trimmed();
        // A company without a short name is listed under its full name.
        if (nome.isEmpty()) nome = q.value(2).toString().trimmed();
        out.append({q.value(0).toString(), nome});
    }
    return out;
}

QString nomeEmpresa(const QString& code) {
    const QString c = normalizaEmpresa(code);
    if (c.isEmpty()) return {};
    return gBancoDados().scalar(QStringLiteral("SELECT Nome FROM EMPRESA WHERE Codigo = ?"), {c}).toString().trimmed();
}

QString trocaSenha(const QString& user, const QString& newPassword, const QDate& hoje) {
    if (newPassword.trimmed().isEmpty()) return QStringLiteral("A nova senha não pode ficar em branco.");
    const QString hash = Crypto::hashPassword(newPassword);
    // An empty hash must not be stored: verificaUsuario would read the blank column as a password
    // released for a new choice.
    if (hash.isEmpty()) return QStringLiteral("Não foi possível cifrar a nova senha.");
    int rows = 0;
    gBancoDados().transaction([&] {
        // The row count leaves the lambda by reference, since it is judged only after the
        // transaction ends.
        rows = UserGateway::setPassword(gBancoDados(), matricula(user), hash, hoje.toString(QStringLiteral("yyyyMMdd")));
    });
    return rows == 1 ? QString() : kMsgUsuarioNaoCadastrado;
}

QString carregaSessao(const QString& user, const QString& company) {
    Database& db = gBancoDados();
    QString code = normalizaEmpresa(company);
    if (code.isEmpty()) return kMsgEmpresaNaoCadastrada;
    const auto emp = db.first(
        QStringLiteral("SELECT Nome, NomeAbrev, TipoEmpresa, CodigoEmpresa, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, "
                       "USAKRU FROM EMPRESA WHERE Codigo = ?"),
        {code});
    if (!emp) return kMsgEmpresaNaoCadastrada;
    const QString mat = matricula(user);

    // Filled as a copy and assigned at the end: a return or an exception on the way leaves the
    // session as it was, and fields not set here keep their values.
    Session s = gSessao();
    s.gCodigoEmp = code;
    s.gMatricula = mat;
    s.gNomeEmpresa = emp->value(0).toString();
    s.gNomeAbrev = emp->value(1).toString().trimmed();
    s.gTipoEmpresa = emp->value(2).toString();
    s.gCodigoEmpresa = emp->value(3).toString();
    s.gMoedaPadrao = emp->value(4).toString();
    s.gEndCobranca = emp->value(5).toString();
    s.gEndPagamento = emp->value(6).toString();
    s.gUsaKru = emp->value(7).toString();

    // The folder is kept as the host wrote it, with its doubled backslashes undone.
    const QVariant anexo = db.scalar(QStringLiteral("SELECT LOCALANEXO FROM PARAMIMP"));
    s.gLocalAnexo = anexo.toString().replace(QLatin1String("\\\\"), QLatin1String("\\")).trimmed();

    // One row for this user and company is enough to turn the restriction on.
    s.gRestritoFuncoes =
        db.exists(QStringLiteral("SELECT MATRICULA FROM AUTORIZAMATRQZ WHERE CODIGOEMP = ? AND MATRICULA = ?"),
                  {code, mat});

    const auto amb =
        db.first(QStringLiteral("SELECT AMBTELAS, RESAJUSTADA FROM PARAMQZAMB WHERE USUARIO = ?"), {mat});
    // A user with no settings row gets "S" for both, the values ensureScreenSettings would insert.
    s.gOrganizaTelas = amb ? amb->value(0).toString() : QStringLiteral("S");
    s.gAjustaResolucao = amb ? amb->value(1).toString() : QStringLiteral("S");

    gSessao() = s;
    return {};
}

QString verificaInicioDireto(const QString& user, const QString& company, QString* error) {
    const auto u = leUsuario(user);
    if (!u) {
        setErrorIfAsked(error, kMsgUsuarioNaoCadastrado);
        return {};
    }
    if (!ativo(*u)) {
        setErrorIfAsked(error, kMsgUsuarioInativo);
        return {};
    }
    // verificaEmpresa writes its own message, so an empty code comes with *error set on each path.
    return verificaEmpresa(user, company, error);
}

}  // namespace vexqz::SignIn
