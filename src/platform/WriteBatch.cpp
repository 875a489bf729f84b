#include "platform/WriteBatch.h"

#include <unordered_map>

#include "platform/DatabaseShared.h"
#include "platform/PostgresPipeline.h"

namespace vexqz {
namespace dbshared {

namespace {
std::unordered_map<const Database*, Batch>& batches() {
    static std::unordered_map<const Database*, Batch> b;
    return b;
}
// The rows counted written (WriteBatch::countWritten) and committed on each database, ever
// growing: a stretch of work tells the difference of two readings, whatever batches came and
// went between them.
std::unordered_map<const Database*, qint64>& rowsStored() {
    static std::unordered_map<const Database*, qint64> r;
    return r;
}
const QString kSavepoint = QStringLiteral("SAVEPOINT vexqz_lote");
const QString kRelease = QStringLiteral("RELEASE SAVEPOINT vexqz_lote");

// The units of a batch that is gone: what each counted taken back and, unless it is written
// again (again: the commit was refused, the connection still stands), what it tells run with the
// error. Answers whether every unit was told or will be written again.
bool loseUnits(std::vector<Batch::Unit>& units, const DatabaseError& e, bool again) {
    bool answered = true;
    for (Batch::Unit& u : units) {
        for (const auto& takeBack : u.takeBack) takeBack();
        if (again && u.again) continue;
        if (u.told.empty()) answered = false;
        for (const auto& tell : u.told) tell(e);
    }
    return answered;
}

// Writes again, in order, each unit of a batch whose commit was refused that said how: each in a
// transaction of its own, committed alone, so that only a unit refused again is refused, with its
// own reason, and it counts and tells as a unit outside a batch does.
void writeEachAgain(Batch& b, const std::vector<Batch::Unit>& units) {
    struct Alone {
        Batch& b;
        explicit Alone(Batch& batch) : b(batch) { b.alone = true; }
        ~Alone() { b.alone = false; }
    } alone(b);
    for (const Batch::Unit& u : units)
        if (u.again) u.again();
}

// Runs one of the batch's own steps; when it fails the batch is gone, rolled back, its units
// told (a savepoint between units fails when the connection ends there), and the step's error
// thrown.
template <typename Step>
void batchStep(Batch& b, Step step) {
    b.busy = true;
    try {
        step();
    } catch (const DatabaseError& e) {
        b.busy = false;
        b.open = b.full = false;
        b.units = 0;
        b.rows = 0;
        b.weight = 0;
        auto units = std::exchange(b.done, {});
        b.db->rollback();
        loseUnits(units, e, false);
        throw;
    } catch (...) {
        b.busy = false;
        b.open = b.full = false;
        b.rows = 0;
        b.db->rollback();
        throw;
    }
    b.busy = false;
}
}  // namespace

Batch* batchOf(const Database& db) {
    if (db.backend() != Backend::PostgreSQL) return nullptr;
    const auto it = batches().find(&db);
    if (it == batches().end() || it->second.busy || it->second.alone) return nullptr;
    return &it->second;
}

Batch* openBatch(const Database& db) {
    Batch* b = batchOf(db);
    return b && b->open && !b->inUnit ? b : nullptr;
}

// Commits the open batch; after a failure first back to the savepoint of its last unit (the
// failed statement may have aborted the transaction). A commit the server refuses (a deferred
// constraint, a serialisation failure) is no unit's own fault that the batch can tell: each unit
// that said how is written again alone, the others are told. A failed commit whose every unit
// was so answered is not thrown again, unless the connection is gone.
void endBatch(Batch& b, bool afterFailure) {
    b.open = b.full = false;
    b.units = 0;
    const int rows = std::exchange(b.rows, 0);
    b.weight = 0;
    auto units = std::exchange(b.done, {});
    try {
        batchStep(b, [&] {
            if (afterFailure) {
                b.db->execute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
                transactionStep(*b.db, TransactionStep::BackToSavepoint);
            }
            b.db->commit();
        });
    } catch (const DatabaseError& e) {
        const bool again = e.kind() != DbErrorKind::Lost;
        const bool answered = loseUnits(units, e, again);
        if (again) writeEachAgain(b, units);
        if (units.empty() || !answered || !again) throw;
        return;
    }
    rowsStored()[b.db] += rows;
}

void endBatchAfterFailure(const Database& db) {
    if (Batch* b = openBatch(db)) endBatch(*b, true);
}

void runBatchUnit(Batch& b, const std::function<void()>& body) {
    Database& db = *b.db;
    // A batch at its limit is committed now that its last unit said how it counts.
    if (b.open && (b.full || b.since.elapsed() >= WriteBatch::kMilliseconds)) endBatch(b, false);
    if (!b.open) {
        batchStep(b, [&] {
            db.begin();
            b.open = true;
            b.units = b.weight = b.rows = 0;
            b.since.start();
            db.execute(kSavepoint);
            transactionStep(db, TransactionStep::Savepoint);
        });
    }
    b.inUnit = true;
    b.extra = 0;
    bool marked = false;  // the unit's savepoint step went with its writes
    try {
        body();
        // The unit's writes sent ahead are answered before it counts as done: one refused fails
        // the unit, as it would have failed where it ran. The next savepoint travels with them
        // in the same round trip.
        if (PostgresPipeline* p = pendingPipeline(db)) {
            marked = p->queueText(kRelease) && p->queueText(kSavepoint);
            drainPipeline(db);
        }
    } catch (...) {
        b.inUnit = false;
        b.extra = 0;
        discardPipeline(db);
        endBatch(b, true);
        throw;
    }
    b.inUnit = false;
    ++b.units;
    b.done.emplace_back();
    b.weight += 1 + std::exchange(b.extra, 0);
    b.full = b.weight >= WriteBatch::kUnits || b.since.elapsed() >= WriteBatch::kMilliseconds;
    if (!marked) {
        // One round trip: the driver sends a statement without parameters as it is.
        batchStep(b, [&] { db.execute(QStringLiteral("RELEASE ") + kSavepoint + QStringLiteral("; ") + kSavepoint); });
    }
    transactionStep(db, TransactionStep::Savepoint);
}

void dropBatch(const Database& db) {
    if (auto it = batches().find(&db); it != batches().end()) it->second.open = it->second.inUnit = false;
}

}  // namespace dbshared

WriteBatch::WriteBatch(Database& db) : m_db(db) {
    dbshared::Batch& b = dbshared::batches()[&m_db];
    b.db = &m_db;
    ++b.depth;
}

WriteBatch::~WriteBatch() {
    const auto it = dbshared::batches().find(&m_db);
    if (it == dbshared::batches().end() || --it->second.depth > 0) return;
    try {
        if (dbshared::Batch* b = dbshared::openBatch(m_db)) dbshared::endBatch(*b, false);
    } catch (...) {
        // Rolled back, or a unit written again failed its own way: the exception under way is
        // the caller's.
    }
    dbshared::batches().erase(it);
}

void WriteBatch::commit() {
    if (dbshared::Batch* b = dbshared::openBatch(m_db)) dbshared::endBatch(*b, false);
}

namespace {
// The unit of db just ended, while its batch is open.
dbshared::Batch::Unit* unitJustEnded(const Database& db) {
    dbshared::Batch* b = dbshared::openBatch(db);
    return b && !b->done.empty() ? &b->done.back() : nullptr;
}
}  // namespace

void WriteBatch::onLost(const Database& db, std::function<void(const DatabaseError&)> undo) {
    if (dbshared::Batch::Unit* u = unitJustEnded(db)) u->told.push_back(std::move(undo));
}

void WriteBatch::writeAgain(const Database& db, std::function<void()> again) {
    if (dbshared::Batch::Unit* u = unitJustEnded(db)) u->again = std::move(again);
}

void WriteBatch::countWritten(const Database& db, int& written,
                              std::function<void(const DatabaseError&)> refused) {
    ++written;
    dbshared::Batch::Unit* u = unitJustEnded(db);
    if (!u) {
        // Its transaction is committed already.
        ++dbshared::rowsStored()[&db];
        return;
    }
    ++dbshared::openBatch(db)->rows;
    u->takeBack.push_back([&written] { --written; });
    u->told.push_back([refused = std::move(refused)](const DatabaseError& e) {
        if (e.kind() != DbErrorKind::Lost) refused(e);
    });
}

void WriteBatch::unitHolds(const Database& db, int rows) {
    if (dbshared::Batch* b = dbshared::batchOf(db); b && b->inUnit) b->extra = std::max(0, rows - 1);
}

qint64 WriteBatch::rowsCommitted(const Database& db) {
    const auto it = dbshared::rowsStored().find(&db);
    return it == dbshared::rowsStored().end() ? 0 : it->second;
}

}  // namespace vexqz
