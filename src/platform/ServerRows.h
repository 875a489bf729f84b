#pragma once
// The rows of a long PostgreSQL read as the server writes them, taken off the client library
// without the driver's record of values per row: for a run that keeps them aside as they came
// (HostRowStream) and reads each value once, when it is handed (PostgresText.h).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

struct pg_result;

namespace vexqz {

class Database;

// Hands the rows of a read on db (PostgreSQL) to each as the server wrote them (a result of the
// client library holding one row: its columns' types and texts), in order, streamed as
// Database::forEachStreamed streams them (on a reader connection outside a transaction, on db's
// own inside one), never held whole. While the server works, before its first row too, pulse
// runs every few milliseconds, and between rows: a long run lets the desk repaint meanwhile.
// sortMemoryMb: what each sort of the read may take of the server's memory before it spills to
// disk (0: the server's setting). Before the read, a table it reads that holds rows and has no
// statistics is analysed, and where the program's user may not analyse one the read is planned
// without them (PlanStatistics.h): such tables are set in *notAnalysable (schema.table), for the
// caller to tell. Answers how many rows the read gave. A failure is thrown as a streamed read's
// (DatabaseError).
int forEachServerRow(Database& db, const QString& sql, const QVariantList& params,
                     const std::function<void(const pg_result*)>& each, const std::function<void()>& pulse,
                     int sortMemoryMb = 0, QStringList* notAnalysable = nullptr);

}  // namespace vexqz
