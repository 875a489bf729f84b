// What the database's own files share: the state each database keeps while it batches writes,
// reuses statements or sends writes ahead, and the steps that reach across them (a batch unit
// drains the writes sent ahead; a failed statement ends the open batch). Not for callers.
#pragma once

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "platform/Database.h"

namespace vexqz {
class PostgresPipeline;

namespace dbshared {

// Before a statement: db's connection, when the server ended it while neither a transaction nor a
// run was under way on it, is opened again with the same settings (its kept statements, writes
// sent ahead and readers dropped). A failure to open it is thrown as a lost connection.
void reopenIfEnded(const Database& db);
// Whether the server ended db's connection (PostgreSQL) while it was idle, known without asking
// it; false on SQLite.
bool connectionEnded(const Database& db);
// Opens db for a database that was working (its own connection again, or a reader of it): a
// server that refuses it now (down, shutting down, starting up) is a lost connection, told in
// words without the driver's; only a first open keeps the driver's reason.
void openAgain(Database& db, const ConnectSettings& settings, const QString& connectionName);

// A statement is about to go on db's connection: the trace sees it, and on the program's
// connection while a long run holds it, one the desk tries (LongRun::outsider) is refused with
// kMsgConexaoDaExecucao before anything reaches the connection. gate false: traced only (a
// rollback, which only the one who began can ask for).
void enter(const Database& db, const QString& sql, bool gate = true);

// The kind of a failed statement's error, on the connection it ran on.
DbErrorKind kindOf(const Database& db, const QSqlError& error);

// The road a statement runs on names it a read or a write for the error it may fail with; the
// outermost road names it (the reads a write runs for itself are the write's). Outside every
// road (a transaction's begin and commit) a statement is a write.
class Road {
public:
    // The outermost road enters the statement (enter).
    Road(const Database& db, DbAccess access, const QString& sql);
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;
    static DbAccess of(const Database& db) { return db.m_onRoad ? db.m_access : DbAccess::Write; }

private:
    const Database& m_db;
    bool m_outer;
};
// A read's access: a read that holds its rows (FOR UPDATE, FOR SHARE) holds them for a write.
DbAccess readAccess(const QString& sql);

// A value as the drivers are given it, and a query's values bound so.
QVariant bindable(const QVariant& value);
void bindAll(QSqlQuery& q, const QVariantList& params);

// The pipeline of db's connection (PostgreSQL), made at its first use; null when there is none.
PostgresPipeline* pipelineOf(const Database& db);
// The pipeline of db's connection when writes wait in it; null when none do.
PostgresPipeline* pendingPipeline(const Database& db);
// Reads the answers of the writes db sent ahead; the first one refused is thrown here, as the
// statement about to run would have met the transaction it aborted.
void drainPipeline(const Database& db, int* position = nullptr);
// The same where the writes sent ahead are undone anyway (a unit that failed, a rollback).
void discardPipeline(const Database& db);

// The write batch of a database while a WriteBatch of it is alive (PostgreSQL only).
struct Batch {
    Database* db = nullptr;
    int depth = 0;        // WriteBatch scopes alive
    bool open = false;    // its transaction is open, the database's only level between units
    bool inUnit = false;  // a unit's body is running
    bool busy = false;    // the batch's own statements are running
    int units = 0;
    // What the units count toward the batch's limit: a unit holding several rows
    // (WriteBatch::unitHolds) counts as that many.
    int weight = 0;
    int extra = 0;  // the units beyond one the running unit counts as
    int rows = 0;       // rows the units of the open batch counted written (countWritten)
    // What a unit of the open batch asked for, should the batch be lost: what it counted taken
    // back, what it tells then, and how it is written again alone (WriteBatch::writeAgain).
    struct Unit {
        std::vector<std::function<void()>> takeBack;
        std::vector<std::function<void(const DatabaseError&)>> told;
        std::function<void()> again;
    };
    std::vector<Unit> done;  // the units of the open batch, in order
    // The batch reached its limit with its last unit: committed before the next one begins (or
    // when it ends otherwise), once that unit told how it is counted and written again.
    bool full = false;
    // The units of a batch whose commit was refused are being written again, each alone.
    bool alone = false;
    QElapsedTimer since;
};

// The batch of db when one is alive on PostgreSQL, none of its own steps runs and no unit is
// being written again alone.
Batch* batchOf(const Database& db);
// The batch of db whose transaction is open with no unit running.
Batch* openBatch(const Database& db);
// Commits the open batch (after a failure, back to its last unit's savepoint first).
void endBatch(Batch& b, bool afterFailure);
// A statement of db failed: outside a unit it ends the open batch, keeping what was written.
void endBatchAfterFailure(const Database& db);
// Runs body as one unit of the batch, opening it when none is.
void runBatchUnit(Batch& b, const std::function<void()>& body);
// db is closing: its open batch goes with the connection (rolled back there).
void dropBatch(const Database& db);

// A statement with parameters run while db's statements are reused (kept, and on SQLite written
// through SQLite's own interface), else prepared for the call; its count of rows changed.
int executeWithParams(Database& db, const QString& sql, const QVariantList& params);
// Sends a write of a batch's unit without waiting for the server's answer, while the database's
// statements are reused; false when it cannot go so (nothing was sent). The caller tells the row
// watches what it wrote.
bool sendInUnit(const Database& db, const QString& sql, const QVariantList& params);
// Whether a StatementReuse of db is alive (a run is under way).
bool statementsReused(const Database& db);
// db is closing: the statements kept for it go before its connection.
void dropKeptStatements(const Database& db);

// db is closing: the readers it lent go with it.
void dropReaders(const Database& db);

// The row watches (RowWatch.h) alive, of every database: while there are none, telling them
// costs this test only.
inline int rowWatchesAlive = 0;
void noteWatchedWrite(const Database& db, const QString& sql, const QVariantList& params, DescribeWritten written);
// A statement db ran or sent ahead with its values, once it went: what it wrote as its road
// told it (written), else as its text reads.
inline void noteWrite(const Database& db, const QString& sql, const QVariantList& params,
                      DescribeWritten written = {}) {
    if (rowWatchesAlive) noteWatchedWrite(db, sql, params, written);
}
// Where db's transaction stands: what its writes told the watches lasts (Committed), is undone
// (RolledBack), or is marked at the batch's savepoint and taken back to it.
enum class TransactionStep { Committed, RolledBack, Savepoint, BackToSavepoint };
void watchedTransactionStep(const Database& db, TransactionStep step);
inline void transactionStep(const Database& db, TransactionStep step) {
    if (rowWatchesAlive) watchedTransactionStep(db, step);
}

}  // namespace dbshared
}  // namespace vexqz
