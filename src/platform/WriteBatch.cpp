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

// Runs one of the batch's own steps; when it fails the batch is gone, rolled back, its units
// that asked told (a savepoint between units fails when the connection ends there), and the
// step's error thrown.
template <typename Step>
void batchStep(Batch& b, Step step) {
    b.busy = true;
    try {
        step();
    } catch (const DatabaseError& e) {
        b.busy = false;
        b.open = false;
        b.units = 0;
        b.rows = 0;
        b.weight = 0;
        b.toldUnits = 0;
        const auto told = std::exchange(b.pending, {});
        b.db->rollback();
        for (const auto& undo : told) undo(e);
        throw;
    } catch (...) {
        b.busy = false;
        b.open = false;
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
    if (it == batches().end() || it->second.busy) return nullptr;
    return &it->second;
}

Batch* openBatch(const Database& db) {
    Batch* b = batchOf(db);
    return b && b->open && !b->inUnit ? b : nullptr;
}

// Commits the open batch; after a failure first back to the savepoint of its last unit (the
// failed statement may have aborted the transaction). When the batch is lost its units that
// asked are told; a failed commit whose every unit was told so is not thrown again, unless the
// connection is gone.
void endBatch(Batch& b, bool afterFailure) {
    b.open = false;
    const int units = std::exchange(b.units, 0);
    const int rows = std::exchange(b.rows, 0);
    const int toldUnits = std::exchange(b.toldUnits, 0);
    b.weight = 0;
    auto told = std::exchange(b.pending, {});
    try {
        batchStep(b, [&] {
            if (afterFailure) b.db->execute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            b.db->commit();
        });
    } catch (const DatabaseError& e) {
        for (const auto& undo : told) undo(e);
        if (afterFailure || units == 0 || toldUnits < units || e.kind() == DbErrorKind::Lost) throw;
        return;
    }
    rowsStored()[b.db] += rows;
}

void endBatchAfterFailure(const Database& db) {
    if (Batch* b = openBatch(db)) endBatch(*b, true);
}

void runBatchUnit(Batch& b, const std::function<void()>& body) {
    Database& db = *b.db;
    if (!b.open) {
        batchStep(b, [&] {
            db.begin();
            b.open = true;
            b.units = b.weight = b.rows = b.toldUnits = 0;
            b.since.start();
            db.execute(kSavepoint);
        });
    }
    b.inUnit = true;
    b.extra = 0;
    b.unitTold = false;
    bool marked = false;  // the unit's savepoint step went with its writes
    try {
        body();
        // The unit's writes sent ahead are answered before it counts as done: one refused fails
        // the unit, as it would have failed where it ran. When the batch goes on, the next
        // savepoint travels with them in the same round trip.
        if (PostgresPipeline* p = pendingPipeline(db)) {
            const bool last =
                b.weight + 1 + b.extra >= WriteBatch::kUnits || b.since.elapsed() >= WriteBatch::kMilliseconds;
            marked = !last && p->queueText(kRelease) && p->queueText(kSavepoint);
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
    b.weight += 1 + std::exchange(b.extra, 0);
    if (b.weight >= WriteBatch::kUnits || b.since.elapsed() >= WriteBatch::kMilliseconds) {
        endBatch(b, false);
        return;
    }
    if (marked) return;
    // One round trip: the driver sends a statement without parameters as it is.
    batchStep(b, [&] { db.execute(QStringLiteral("RELEASE ") + kSavepoint + QStringLiteral("; ") + kSavepoint); });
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
    } catch (const DatabaseError&) {
        // Rolled back: the exception under way is the caller's.
    }
    dbshared::batches().erase(it);
}

void WriteBatch::commit() {
    if (dbshared::Batch* b = dbshared::openBatch(m_db)) dbshared::endBatch(*b, false);
}

void WriteBatch::onLost(const Database& db, std::function<void(const DatabaseError&)> undo) {
    if (dbshared::Batch* b = dbshared::openBatch(db)) {
        b->pending.push_back(std::move(undo));
        if (!std::exchange(b->unitTold, true)) ++b->toldUnits;
    }
}

void WriteBatch::countWritten(const Database& db, int& written,
                              std::function<void(const DatabaseError&)> refused) {
    ++written;
    dbshared::Batch* b = dbshared::openBatch(db);
    if (!b) {
        // Its transaction is committed already.
        ++dbshared::rowsStored()[&db];
        return;
    }
    ++b->rows;
    onLost(db, [&written, refused = std::move(refused)](const DatabaseError& e) {
        --written;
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
