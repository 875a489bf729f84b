#pragma once
// Statements kept prepared for a stretch of work. While a StatementReuse of a database is
// alive, its scalar, first, exists and execute with parameters keep each statement prepared,
// by its text, for the next call: an import runs the same few statements for every document,
// and preparing them again for each cost more than running them. The last scope to end, or
// closing the database, lets them go. Reads through select() are never kept.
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

}  // namespace vexqz
