#include "common/Dates.h"

#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

QDateTime DataServidor() {
    Database& db = gBancoDados();
    if (!db.isOpen()) return QDateTime::currentDateTime();
    try {
        const QString sql = db.backend() == Backend::PostgreSQL
                                ? QStringLiteral("SELECT TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                                : QStringLiteral("SELECT datetime('now', 'localtime')");
        const QDateTime dt =
            QDateTime::fromString(db.scalar(sql).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (dt.isValid()) return dt;
    } catch (const DatabaseError&) {
    }
    return QDateTime::currentDateTime();
}

QString CaptionJanela(const QString& titulo) {
    const Session& s = gSessao();
    return titulo + QStringLiteral(" - ") + s.gMatricula.trimmed() + QStringLiteral(" (") + s.gNomeAbrev.trimmed() +
           QStringLiteral(") - ") + DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace vexqz
