/*
 * Writes one LOGEMPRESA row per call, numbering the rows of the same company and second from 1.
 * The server time, the next number and the insert belong to one transaction, and a duplicate key
 * runs all of it again with a fresh time and number.
 */
#include "admin/LogEmpresa.h"

#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

bool GravaLogEmpresa(QWidget* parent, const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original) {
    Database& db = gBancoDados();
    // Another station may take the same second and number between our read and insert;
    // the key refuses the second insert, which then takes the next number.
    for (int tentativa = 0;; ++tentativa) {
        try {
            db.transaction([&] {
                QDateTime agora = DataServidor();
                // Dropping the milliseconds gives rows of one second the same DataLog, so the
                // equality below finds them: after numbers 1 and 2 the next is 3.
                agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
                const int seq = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Sequencia), 0) + 1 FROM LOGEMPRESA "
                                                         "WHERE CodigoEmp = ? AND DataLog = ?"),
                                          {empresa, agora})
                                    .toInt();
                db.execute(QStringLiteral("INSERT INTO LOGEMPRESA (CodigoEmp, DataLog, Sequencia, Operacao, Original, "
                                          "Novo, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {empresa, agora, seq, brancos(operacao, 20), brancos(original, 30),
                            brancos(novo, 30), gSessao().gMatricula});
            });
            return true;
        } catch (const DatabaseError& e) {
            // Attempts 0 to 4 may go round again; a sixth duplicate in a row is reported like any
            // other error.
            if (e.kind() == DbErrorKind::Duplicate && tentativa < 5) continue;
            reportDatabaseError(parent, e);
            return false;
        }
    }
}

}  // namespace vexqz
