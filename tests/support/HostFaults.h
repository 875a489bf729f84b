#pragma once
// Faults a host run meets inside its batch of writes, made by triggers on the table it writes,
// on the rows a condition over NEW names: a row refused as it is written; a row refused when
// its transaction commits (a deferred rule: on SQLite a deferred foreign key the row's trigger
// breaks); the connection the server ends as the row is written, or when its batch commits; and
// the connection the server ends as a chosen read of a table runs (addReadDrop).
// The refusals work on both backends; the others on PostgreSQL.
#include <QCoreApplication>
#include <QString>

#include "platform/Database.h"

namespace vexqz::test {

enum class HostFault { Refused, RefusedAtCommit, Dropped, DroppedAtCommit };

// The reasons the refusing triggers give, as the listing shows them.
inline const QString kRefusedReason = QStringLiteral("recusado pelo gatilho");
inline const QString kRefusedAtCommitReason = QStringLiteral("recusado no commit");
// The reason of a refusal at commit on the backend.
inline QString refusedAtCommitReason(bool postgres) {
    return postgres ? kRefusedAtCommitReason : QStringLiteral("FOREIGN KEY constraint failed");
}

// Puts the fault on the rows of table that condition (over NEW) names, as they are written by
// event: INSERT, or UPDATE for a run that changes rows the table holds.
inline void addHostFault(Database& db, bool postgres, HostFault fault, const QString& table,
                         const QString& condition, const QString& event = QStringLiteral("INSERT")) {
    if (!postgres) {
        // SQLite keeps no connection to lose: only the refusals. A trigger cannot wait for the
        // commit there, a deferred foreign key does.
        if (fault == HostFault::RefusedAtCommit) {
            db.execute(QStringLiteral("CREATE TABLE falha_host_pai (id INTEGER PRIMARY KEY)"));
            db.execute(QStringLiteral("CREATE TABLE falha_host_filho (pai INTEGER REFERENCES falha_host_pai (id) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
            db.execute(QStringLiteral("CREATE TRIGGER falha_host AFTER %3 ON %1 WHEN %2 BEGIN "
                                      "INSERT INTO falha_host_filho VALUES (1); END")
                           .arg(table, condition, event));
            return;
        }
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
    if (!postgres) {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS falha_host_filho"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS falha_host_pai"));
    }
}

// The server ends a session of the program's as the n-th statement of it that reads table and
// whose text is like pattern (SQL LIKE, case ignored) runs, once: the loss falls between two
// statements of one action, at the one chosen, and nowhere else. The session of spared (another
// station) is never ended. PostgreSQL only: a policy of the table's asks a function of each row
// read, which counts the session's statements so far and ends the session at the chosen one.
inline void addReadDrop(Database& db, const QString& table, const QString& pattern, int n, const Database& spared) {
    const QString spare = spared.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    // The count's name is this arming's own: a session counted for an earlier one starts again.
    static int armings = 0;
    const QString count = QStringLiteral("falha_leitura.n%1_%2").arg(QCoreApplication::applicationPid()).arg(++armings);
    db.execute(QStringLiteral("CREATE SEQUENCE falha_leitura_vez"));
    // The statement counted by when it began and its text (a prepared one's, for the driver's
    // EXECUTE); the count lives in the session.
    db.execute(QStringLiteral(
                   "CREATE FUNCTION falha_leitura() RETURNS boolean AS $$ "
                   "DECLARE agora text := statement_timestamp()::text || current_query(); texto text := current_query(); "
                   "BEGIN "
                   "IF pg_backend_pid() = %1 THEN RETURN TRUE; END IF; "
                   "SELECT COALESCE((SELECT regexp_replace(statement, '^\\s*PREPARE\\s+\\S+\\s+AS\\s+', '', 'i') "
                   "FROM pg_prepared_statements WHERE name = substring(texto FROM '^\\s*EXECUTE\\s+([A-Za-z0-9_]+)')), "
                   "texto) INTO texto; "
                   "IF texto NOT ILIKE '%2' THEN RETURN TRUE; END IF; "
                   "IF current_setting('falha_leitura.visto', true) IS DISTINCT FROM agora THEN "
                   "PERFORM set_config('falha_leitura.visto', agora, false); "
                   "PERFORM set_config('%4', (COALESCE(NULLIF(current_setting('%4', true), ''), '0')::int + 1)::text, "
                   "false); "
                   "END IF; "
                   "IF current_setting('%4')::int = %3 AND nextval('falha_leitura_vez') = 1 THEN "
                   "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
                   "RETURN TRUE; END $$ LANGUAGE plpgsql")
                   .arg(spare, QString(pattern).replace(u'\'', QStringLiteral("''")))
                   .arg(n)
                   .arg(count));
    db.execute(QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table));
    db.execute(QStringLiteral("ALTER TABLE %1 FORCE ROW LEVEL SECURITY").arg(table));
    db.execute(QStringLiteral("CREATE POLICY falha_todas ON %1 USING (TRUE) WITH CHECK (TRUE)").arg(table));
    db.execute(QStringLiteral("CREATE POLICY falha_leitura ON %1 AS RESTRICTIVE FOR SELECT USING (falha_leitura())")
                   .arg(table));
}

// Takes the read's drop off table again.
inline void dropReadDrop(Database& db, const QString& table) {
    db.execute(QStringLiteral("DROP POLICY falha_leitura ON %1").arg(table));
    db.execute(QStringLiteral("DROP POLICY falha_todas ON %1").arg(table));
    db.execute(QStringLiteral("ALTER TABLE %1 NO FORCE ROW LEVEL SECURITY").arg(table));
    db.execute(QStringLiteral("ALTER TABLE %1 DISABLE ROW LEVEL SECURITY").arg(table));
    db.execute(QStringLiteral("DROP FUNCTION falha_leitura()"));
    db.execute(QStringLiteral("DROP SEQUENCE falha_leitura_vez"));
}

}  // namespace vexqz::test
