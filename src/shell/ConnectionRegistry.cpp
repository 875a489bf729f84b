/*
 * Keeps one INFOCONEX row per user and application, written by RegistraConexaoUsuario and deleted
 * by RemoveConexaoUsuario. Both find it by the session's gMatricula, padded to 15, so the session
 * has to hold the same user at both calls.
 */
#include "shell/ConnectionRegistry.h"

#include <QNetworkInterface>

#include "common/Dates.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

QString enderecoEstacao() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

void RegistraConexaoUsuario(Database& db) {
    const QString user = padTexto(gSessao().gMatricula, 15);
    const QString app = padTexto(kIdentificadorAplicacao, 15);
    QDateTime now = DataServidor();
    // Seconds are dropped: 14:37:52 is stored as 14:37:00.
    now.setTime(QTime(now.time().hour(), now.time().minute(), 0));
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    db.transaction([&] {
        const int n = db.execute(
            QStringLiteral("UPDATE INFOCONEX SET CONEXAO = ?, DATAATUAL = ? WHERE CODIGOMATRICULA = ? AND APLICACAO = ?"),
            {enderecoEstacao(), stamp, user, app});
        // No row updated means none exists yet. A user already registered from another station has
        // that row's address replaced instead.
        if (n == 0)
            db.execute(QStringLiteral(
                           "INSERT INTO INFOCONEX (CODIGOMATRICULA, APLICACAO, CONEXAO, DATAATUAL) VALUES (?, ?, ?, ?)"),
                       {user, app, enderecoEstacao(), stamp});
    });
}

void RemoveConexaoUsuario(Database& db) {
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM INFOCONEX WHERE CODIGOMATRICULA = ? AND APLICACAO = ?"),
                   {padTexto(gSessao().gMatricula, 15), padTexto(kIdentificadorAplicacao, 15)});
    });
}

}  // namespace vexqz
