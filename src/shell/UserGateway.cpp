#include "shell/UserGateway.h"

#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz::UserGateway {

namespace {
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
    if (db.execute(QStringLiteral("UPDATE PARAMQZAMB SET AMBTELAS = ?, RESAJUSTADA = ? WHERE USUARIO = ?"),
                   {cascade, fit, u}) == 0)
        insereAmbiente(db, u, cascade, fit);
}

void ensureScreenSettings(Database& db, const QString& user) {
    const QString u = usuario(user);
    if (!db.exists(QStringLiteral("SELECT USUARIO FROM PARAMQZAMB WHERE USUARIO = ?"), {u}))
        insereAmbiente(db, u, QStringLiteral("S"), QStringLiteral("S"));
}

}  // namespace vexqz::UserGateway
