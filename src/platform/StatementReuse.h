#pragma once
// Statements kept prepared for a stretch of work. While a StatementReuse of a database is
// alive, its scalar, first, exists and execute with parameters keep each statement prepared,
// by its text, for the next call: an import runs the same few statements for every document,
// and preparing them again for each cost more than running them. The last scope to end, or
// closing the database, lets them go. Reads through select() are never kept: a read of
// several rows that runs for every document goes through forEachRow instead.
#include <functional>

#include "platform/Database.h"

namespace vexqz {

class StatementReuse {
public:
    explicit StatementReuse(Database& db);
    ~StatementReuse();
    StatementReuse(const StatementReuse&) = delete;
    StatementReuse& operator=(const StatementReuse&) = delete;

private:
    Database& m_db;
};

// Runs a read and hands each of its rows to `row`, which runs no statement of its own; kept
// prepared, like scalar and first, while statements of the database are reused.
void forEachRow(const Database& db, const QString& sql, const QVariantList& params,
                const std::function<void(const QSqlQuery&)>& row);

// Writes whose answers can wait, for a run that writes many rows between its reads. On
// PostgreSQL sendAhead queues the write on the connection without waiting for the server (the
// client library's pipeline) and answers true; the answers are read by syncAhead, or before any
// other statement runs on the database. Elsewhere, or when the write cannot be sent so, it
// answers false and nothing was sent: the caller runs it its usual way.
// The row watches read what it wrote from its text, or are told by written (as
// Database::execute).
bool sendAhead(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written = {});
// sendAhead for a statement planned with its values each time, never kept prepared: one whose
// best plan changes as the run fills the tables it reads (a plan made while they were small
// would scan them whole when they are not).
bool sendAheadOnce(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written = {});
// Reads the answers of the writes sent ahead. The first refused one is thrown; *position then
// tells which of those sent since the last sync it was (0 the first; -1 none of them: the
// connection ended).
void syncAhead(const Database& db, int* position = nullptr);

// Runs a write whose count of rows the caller does not need: an INSERT ... ON CONFLICT DO
// NOTHING, an INSERT ... SELECT ... WHERE NOT EXISTS, whose rows may or may not be written. On
// PostgreSQL, inside a unit of a WriteBatch while statements are reused, it is sent ahead as
// Database::execute sends a plain one-row insert: its refusal fails its own unit when the unit
// ends. Elsewhere (SQLite, outside a unit) it runs at once and a refusal is thrown here.
void executeWithoutCount(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written = {});

}  // namespace vexqz
