/*
 * Writes a user's password, screen settings, removal and change log on the connection it is given.
 * It opens no transaction and handles no failure, so the caller groups the calls and decides what
 * happens when one fails. User codes pass through usuario first, to match keys stored 15 wide.
 */
#include "shell/UserGateway.h"

#include "common/Regras.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz::UserGateway {

namespace {
// No trim here, unlike matricula in SignIn: callers pass the code without leading blanks.
QString usuario(const QString& user) { return padTexto(user, 15); }

void insereAmbiente(Database& db, const QString& u, const QString& cascade, const QString& fit) {
    db.execute(QStringLiteral("INSERT INTO PARAMQZAMB (USUARIO, AMBTELAS, RESAJUSTADA) VALUES (?, ?, ?)"),
               {u, cascade, fit});
}
}  // namespace

int setPassword(Database& db, const QString& user, const QString& stored, const QString& renewal) {
    return db.execute(QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA = ?, AMATR_RENOVA = ? WHERE AMATR_MATRICULA = ?"),
                      {stored, renewal, usuario(user)});
}

void saveScreenSettings(Database& db, const QString& user, const QString& cascade, const QString& fit) {
    const QString u = usuario(user);
    // The update's row count tells whether the user has a row; only a count of 0 leads to the
    // insert.
    if (db.execute(QStringLiteral("UPDATE PARAMQZAMB SET AMBTELAS = ?, RESAJUSTADA = ? WHERE USUARIO = ?"),
                   {cascade, fit, u}) == 0)
        insereAmbiente(db, u, cascade, fit);
}

void ensureScreenSettings(Database& db, const QString& user) {
    const QString u = usuario(user);
    if (!db.exists(QStringLiteral("SELECT USUARIO FROM PARAMQZAMB WHERE USUARIO = ?"), {u}))
        insereAmbiente(db, u, QStringLiteral("S"), QStringLiteral("S"));
}

void remove(Database& db, const QString& user) {
    // A statement that fails leaves the user whole in the caller's transaction, never a
    // deleted user whose access would pass to a new user of the same id.
    const QVariantList k{usuario(user)};
    // A further table keyed by user needs its delete among these, with the same padded key.
    db.execute(QStringLiteral("DELETE FROM GRLAMADT WHERE AMADT_MATRICULA = ?"), k);
    db.execute(QStringLiteral("DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = ?"), k);
    db.execute(QStringLiteral("DELETE FROM PermissaoQZ WHERE Matricula = ?"), k);
    db.execute(QStringLiteral("DELETE FROM PARAMQZAMB WHERE USUARIO = ?"), k);
    db.execute(QStringLiteral("DELETE FROM AutorizaMatrQZ WHERE Matricula = ?"), k);
    db.execute(QStringLiteral("DELETE FROM GRLAMRAP WHERE AMRAP_MATRICULA = ?"), k);
}

void logChange(Database& db, const QString& company, const QString& user, const QDateTime& at,
               const QString& operation, const QString& original, const QString& changed, const QString& who) {
    // company and who are bound as they come, unlike the padded values, so the caller gives them
    // in their stored form.
    db.execute(QStringLiteral("INSERT INTO LOGTABVEXF (CodigoEmp, Tabela, Codigo, DataLog, Operacao, Original, Novo, "
                              "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {company, brancos(QStringLiteral("GRLAMATR"), 20), usuario(user), at, brancos(operation, 50),
                brancos(original, 30), brancos(changed, 30), who});
}

}  // namespace vexqz::UserGateway
