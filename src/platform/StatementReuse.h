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

}  // namespace vexqz
