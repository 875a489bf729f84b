#pragma once
// The statistics the server plans a long read by (PostgreSQL). A table that holds rows and has
// none (just restored or loaded, the server's own gathering off or not yet run) is taken by the
// planner for a few rows, and a join over two such tables becomes a loop over a loop: a read of
// seconds lasting hours. Before a host read its tables are looked at and such a table analysed;
// one the program's user may not analyse (another role's, the database another's) leaves the
// read planned without nested loops: each table is then read once, by hash or merge joins, in a
// time near the one it takes with statistics.
#include <QStringList>
#include <functional>
#include <vector>

struct pg_conn;

namespace vexqz {
class Database;
}

namespace vexqz::pgstats {

// What was left without statistics after the look before a read.
struct Left {
    // Some table of the read still has none: the read is to be planned without nested loops.
    bool any = false;
    // Those the program's user may not analyse, as their owner would name them (schema.table).
    QStringList notOwned;
};

// Looks at the tables the statement (numbered parameters, values as texts) reads on c, as its
// plan names them, and analyses each that holds rows and has no statistics, while the server
// works calling pulse every few milliseconds. inTransaction: c is inside a transaction, which
// no failure here may abort. A look that fails (the statement's own fault, a lost connection)
// answers nothing left: the read then fails as it would have.
Left gatherBeforeRead(pg_conn* c, const QByteArray& statement, const std::vector<const char*>& values, bool inTransaction,
                      const std::function<void()>& pulse);

// Before a run's look-ups by key over tables of its own (inside the run's unit): each of tables
// (of the current schema) that holds rows, the unit's own too, and has no statistics has the
// server gather those of its key's columns. Knowing nothing of a table, the planner looks a key
// up by whichever of its indexes is smallest, a walk of every row of the unit for each key. A
// table seen with statistics is not asked about again.
void analyseKeysWhereNone(Database& db, const QStringList& tables, const QStringList& key);

// Waits until c's next result can be taken without blocking, calling pulse (when given) every
// few milliseconds meanwhile.
void awaitResult(pg_conn* c, const std::function<void()>& pulse);

}  // namespace vexqz::pgstats
