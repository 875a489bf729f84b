#pragma once
// Faults a host run meets inside its batch of writes, made by triggers on the table it writes,
// on the rows a condition over NEW names: a row refused as it is written; a row refused when
// its batch commits (a deferred rule); the connection the server ends as the row is written, or
// when its batch commits. The refused row works on both backends; the others on PostgreSQL.
#include <QString>

#include "platform/Database.h"

namespace vexqz::test {

enum class HostFault { Refused, RefusedAtCommit, Dropped, DroppedAtCommit };

// The reasons the refusing triggers give, as the listing shows them.
inline const QString kRefusedReason = QStringLiteral("recusado pelo gatilho");
inline const QString kRefusedAtCommitReason = QStringLiteral("recusado no commit");

// Puts the fault on the rows of table that condition (over NEW) names, as they are written by
// event: INSERT, or UPDATE for a run that changes rows the table holds.
inline void addHostFault(Database& db, bool postgres, HostFault fault, const QString& table,
                         const QString& condition, const QString& event = QStringLiteral("INSERT")) {
    if (!postgres) {
        // SQLite commits every row on its own and keeps no connection to lose: only a refusal.
        db.execute(QStringLiteral("CREATE TRIGGER falha_host BEFORE %4 ON %1 WHEN %2 BEGIN "
                                  "SELECT RAISE(ABORT, '%3'); END")
                       .arg(table, condition, kRefusedReason, event));
        return;
    }
    QString body;
    switch (fault) {
    case HostFault::Refused:
        body = QStringLiteral("RAISE EXCEPTION '%1';").arg(kRefusedReason);
        break;
    case HostFault::RefusedAtCommit:
        body = QStringLiteral("RAISE EXCEPTION '%1';").arg(kRefusedAtCommitReason);
        break;
    case HostFault::Dropped:
    case HostFault::DroppedAtCommit:
        // The server ends the writing session itself, as when it is stopped or the session killed.
        body = QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid());");
        break;
    }
    db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION falha_host() RETURNS trigger AS $$ BEGIN %1 RETURN NEW; END $$ "
                              "LANGUAGE plpgsql")
                   .arg(body));
    const bool atCommit = fault == HostFault::RefusedAtCommit || fault == HostFault::DroppedAtCommit;
    db.execute(QStringLiteral("CREATE %1 falha_host %2 %6 ON %3 %4 FOR EACH ROW WHEN (%5) "
                              "EXECUTE FUNCTION falha_host()")
                   .arg(atCommit ? QStringLiteral("CONSTRAINT TRIGGER") : QStringLiteral("TRIGGER"),
                        fault == HostFault::Refused ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"), table,
                        atCommit ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED") : QString(), condition, event));
}

// Takes the fault off table again.
inline void dropHostFault(Database& db, bool postgres, const QString& table) {
    db.execute(QStringLiteral("DROP TRIGGER falha_host") + (postgres ? QStringLiteral(" ON ") + table : QString()));
}

}  // namespace vexqz::test
