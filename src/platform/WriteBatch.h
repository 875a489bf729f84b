#pragma once
// The writes of a run grouped into few transactions on PostgreSQL. While a WriteBatch of a
// database is alive, each outermost Database::transaction there is one unit of an open
// batch transaction instead of a transaction of its own: the batch sets a savepoint after
// every unit, and a unit that fails is undone back to it, alone, as its own transaction
// would have been; the batch is then committed before the error reaches the caller, so what
// was written before it stays written and no row stays held while the user is told. A
// statement that fails between units (a look-up of the next row) ends the batch the same way.
// The batch is committed once it holds kUnits units or kMilliseconds went by, before its next
// unit begins, so another station waits little longer than that for a row it holds; when the
// scope ends (commit()); and before an explicit begin or a streamed read.
//
// A commit the server refuses (a deferred constraint or trigger, a serialisation failure, a disk
// that fills) names no unit: each unit that told how it is written again (writeAgain) is then
// written again alone, committed on its own, so that only the unit refused again is refused,
// with its own reason; the others are told of the loss (onLost, countWritten).
//
// On SQLite every unit stays a transaction of its own: BEGIN IMMEDIATE takes the whole
// database's write lock, and a batch would hold every other station's save for its length.
#include <functional>

#include "platform/Database.h"

namespace vexqz {

class WriteBatch {
public:
    // Fewer units than PostgreSQL keeps subtransactions of a transaction in shared memory.
    static constexpr int kUnits = 50;
    static constexpr int kMilliseconds = 100;

    explicit WriteBatch(Database& db);
    // An open batch is committed (rolled back when that fails: an exception is under way).
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Commits the open batch; its error is the caller's, unless every unit of the batch was
    // told of it through onLost or written again (and the connection still stands).
    void commit();

    // The unit of db just ended counts as written only once its batch is committed: when the
    // batch is lost instead (its commit failed, the connection ended), undo runs with the
    // error. Nothing is kept when no batch is open (the unit is committed already).
    static void onLost(const Database& db, std::function<void(const DatabaseError&)> undo);
    // Counts the unit of db just ended in `written` until its batch is committed: a batch lost
    // takes it back and, unless the connection went with it, has `refused` list it. A unit that
    // wrote several rows is counted once for each, and rowsCommitted counts them all.
    static void countWritten(const Database& db, int& written, std::function<void(const DatabaseError&)> refused);
    // The unit of db just ended is written again by again when its batch's commit is refused:
    // what it counted through countWritten is taken back without a word (neither refused nor an
    // onLost undo runs for it), and again runs once the batch is rolled back, outside any batch,
    // so that its transaction commits alone and counts and tells as a unit outside a batch does.
    // again runs later: it keeps copies of what it uses. Nothing is kept when no batch is open.
    static void writeAgain(const Database& db, std::function<void()> again);
    // The rows counted through countWritten on db that are committed, since the program began
    // (a unit outside a batch, as every unit on SQLite, at once): the difference of two readings
    // is what the work between them stored.
    static qint64 rowsCommitted(const Database& db);
    // Called inside a unit that writes several rows (a run's rows sent together): the unit
    // counts as that many units toward the batch's limit.
    static void unitHolds(const Database& db, int rows);

private:
    Database& m_db;
};

}  // namespace vexqz
