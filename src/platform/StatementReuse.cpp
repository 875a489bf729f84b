#include "platform/StatementReuse.h"

#include <QCoreApplication>
#include <QSqlResult>
#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DatabaseShared.h"
#include "platform/PostgresPipeline.h"

namespace vexqz {

namespace {
// A write kept for a run on SQLite, run through SQLite's own interface on the connection Qt's
// driver opened: the driver hands every text over as UTF-16, which SQLite converts back to
// the database's UTF-8, and that cost as much as the insert itself.
struct NativeWrite {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> texts;  // each text value's UTF-8, alive until the statement ran
    NativeWrite() = default;
    NativeWrite(const NativeWrite&) = delete;
    NativeWrite& operator=(const NativeWrite&) = delete;
    ~NativeWrite() { sqlite3_finalize(stmt); }
};

// Kept statements of one kind by their text, and again by where their text lies (and its
// length): callers run texts they keep (literals, a table's texts), and hashing and comparing
// a text of forty columns for every row cost more than finding it so. Only a text that shares
// the storage of the kept one is entered, so that address holds that text for as long as it
// is kept. A node-based map: a kept statement stays where it is while others are added.
template <typename Kept>
struct KeptByText {
    std::unordered_map<QString, Kept> byText;
    std::unordered_map<const QChar*, std::pair<qsizetype, Kept*>> byAddress;

    // The statement kept for sql; a new one is made of args and handed to prepare, which
    // throws to leave it out.
    template <typename Prepare, typename... Args>
    Kept& find(const QString& sql, Prepare prepare, Args&&... args) {
        if (const auto a = byAddress.find(sql.constData()); a != byAddress.end() && a->second.first == sql.size())
            return *a->second.second;
        auto it = byText.find(sql);
        if (it == byText.end()) {
            it = byText.try_emplace(sql, std::forward<Args>(args)...).first;
            try {
                prepare(it->second);
            } catch (...) {
                byText.erase(it);
                throw;
            }
        }
        if (it->first.constData() == sql.constData()) byAddress[sql.constData()] = {sql.size(), &it->second};
        return it->second;
    }
    void clear() {
        byAddress.clear();
        byText.clear();
    }
};

// The statements kept for each database while a StatementReuse of it is alive.
struct Reuse {
    int depth = 0;
    KeptByText<QSqlQuery> statements;
    KeptByText<NativeWrite> writes;  // SQLite only
    sqlite3* native = nullptr;       // the driver's connection, once a write needed it
};
std::unordered_map<const Database*, Reuse>& reuses() {
    static std::unordered_map<const Database*, Reuse> r;
    return r;
}
}  // namespace

namespace {
// The values a query's result holds for its next run (kept by Qt's result object).
struct BoundValues : QSqlResult {
    static QVariantList& of(const QSqlQuery& q) { return (q.result()->*&BoundValues::boundValues)(); }
};
}  // namespace

// A kept statement's values are written straight into the list Qt runs it with: bindValue
// would name each placeholder and look the name up in a hash, for every value of every run,
// at a cost near that of the insert itself.
static void bindInPlace(QSqlQuery& q, const QVariantList& params) {
    QVariantList& values = BoundValues::of(q);
    values.resize(params.size());
    for (qsizetype i = 0; i < params.size(); ++i) values[i] = dbshared::bindable(params.at(i));
}

StatementReuse::StatementReuse(Database& db) : m_db(db) {
    if (!reuses().count(&m_db)) {
        // A run begins on a connection that stands: one the server ended while the program was
        // idle is opened again now, as no statement of the run will. Should that fail, the run's
        // first statement tells the loss.
        try {
            dbshared::reopenIfEnded(m_db);
        } catch (const DatabaseError&) {
        }
    }
    ++reuses()[&m_db].depth;
}

bool dbshared::statementsReused(const Database& db) { return reuses().count(&db) > 0; }

StatementReuse::~StatementReuse() {
    auto it = reuses().find(&m_db);
    if (it != reuses().end() && --it->second.depth <= 0) reuses().erase(it);
}

// Executes the statement of first, scalar, exists or execute with its parameters: the kept one
// while statements are reused (*kept true), else a new one held in `local`.
static QSqlQuery& runStatement(const Database& db, const QString& sql, const QVariantList& params,
                               QSqlQuery& local, bool* kept) {
    dbshared::reopenIfEnded(db);
    dbshared::drainPipeline(db);
    auto r = reuses().find(&db);
    *kept = r != reuses().end() && !params.isEmpty();
    if (!*kept) {
        local = db.select(sql, params);
        return local;
    }
    auto falha = [&](const QSqlQuery& q) {
        DatabaseError e(dbshared::kindOf(db, q.lastError()), q.lastError().text(), q.lastError().nativeErrorCode(), sql,
                        dbshared::Road::of(db));
        dbshared::endBatchAfterFailure(db);
        return e;
    };
    QSqlQuery& q = r->second.statements.find(
        sql,
        [&](QSqlQuery& made) {
            made.setForwardOnly(db.backend() == Backend::SQLite);
            if (db.backend() == Backend::PostgreSQL) db.countRoundTrips();
            if (!made.prepare(sql)) throw falha(made);
        },
        db.handle());
    bindInPlace(q, params);
    db.countRoundTrips();
    if (!q.exec()) throw falha(q);
    return q;
}

// The error Qt's SQLite driver gives for the same failure (its own words, SQLite's message and
// result code), so that a write reads the same to callers and users whichever way it ran.
static DatabaseError sqliteError(const Database& db, const char* what, QSqlError::ErrorType type,
                                 const QString& databaseText, const QString& code, const QString& sql) {
    const QSqlError e(QCoreApplication::translate("QSQLiteResult", what), databaseText, type, code);
    return DatabaseError(Database::classify(e, db.backend()), e.text(), e.nativeErrorCode(), sql);
}
static DatabaseError sqliteError(const Database& db, sqlite3* h, const char* what, QSqlError::ErrorType type, int code,
                                 const QString& sql) {
    return sqliteError(db, what, type, QString::fromUtf8(sqlite3_errmsg(h)), QString::number(code), sql);
}

// The connection Qt's driver opened, kept for the run.
static sqlite3* nativeConnection(const Database& db, Reuse& reuse) {
    if (!reuse.native) reuse.native = db.sqliteConnection();
    return reuse.native;
}

// A text's UTF-8 into the buffer kept for its position (most values are plain ASCII).
static void utf8Into(const QString& text, std::string& out) {
    const qsizetype n = text.size();
    out.resize(size_t(n));
    const QChar* from = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i].unicode() >= 0x80) {
            const QByteArray all = text.toUtf8();
            out.assign(all.constData(), size_t(all.size()));
            return;
        }
        out[size_t(i)] = char(from[i].unicode());
    }
}

static bool isNullValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isNull();
    default: return v.isNull();
    }
}

// Binds one value as Qt's driver stores it: the same SQLite type for each kind of value. Date-times
// arrive as text already (bindable).
static int bindNative(NativeWrite& w, int i, const QVariant& value) {
    const int at = i + 1;
    if (isNullValue(value)) return sqlite3_bind_null(w.stmt, at);
    auto text = [&](const QString& s) {
        utf8Into(s, w.texts[size_t(i)]);
        const std::string& t = w.texts[size_t(i)];
        return sqlite3_bind_text(w.stmt, at, t.data(), int(t.size()), SQLITE_STATIC);
    };
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(w.stmt, at, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(w.stmt, at, value.toInt());
    case QMetaType::Double: return sqlite3_bind_double(w.stmt, at, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(w.stmt, at, value.toLongLong());
    case QMetaType::QTime: return text(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString: return text(*static_cast<const QString*>(value.constData()));
    default: return text(value.toString());
    }
}

// A write with parameters while statements are reused on SQLite: prepared once through
// SQLite's own interface, bound in UTF-8, run, and reset at once so it holds nothing.
static int runNativeWrite(const Database& db, Reuse& reuse, sqlite3* h, const QString& sql,
                          const QVariantList& params) {
    NativeWrite& w = reuse.writes.find(sql, [&](NativeWrite& made) {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int res = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()) + 1, &made.stmt, &tail);
        if (res != SQLITE_OK)
            throw sqliteError(db, h, "Unable to execute statement", QSqlError::StatementError, res, sql);
        if (tail && !QString::fromUtf8(tail).trimmed().isEmpty())
            throw sqliteError(db, h, "Unable to execute multiple statements at a time",
                              QSqlError::StatementError, SQLITE_MISUSE, sql);
        made.texts.resize(size_t(sqlite3_bind_parameter_count(made.stmt)));
    });
    if (size_t(params.size()) != w.texts.size())
        throw sqliteError(db, "Parameter count mismatch", QSqlError::StatementError, {}, {}, sql);
    for (int i = 0; i < int(params.size()); ++i) {
        if (const int res = bindNative(w, i, dbshared::bindable(params.at(i))); res != SQLITE_OK) {
            const DatabaseError e = sqliteError(db, h, "Unable to bind parameters", QSqlError::StatementError, res, sql);
            sqlite3_clear_bindings(w.stmt);
            throw e;
        }
    }
    int res = sqlite3_step(w.stmt);
    if (res == SQLITE_DONE || res == SQLITE_ROW) {
        sqlite3_reset(w.stmt);
        return sqlite3_changes(h);
    }
    // SQLite tells a statement's own failure once it is reset, and the driver reads it so.
    QString text;
    if (res == SQLITE_ERROR || res == SQLITE_CONSTRAINT) {
        res = sqlite3_reset(w.stmt);
        text = QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        text = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_reset(w.stmt);
    }
    throw sqliteError(db, "Unable to fetch row", QSqlError::ConnectionError, text, QString::number(res), sql);
}

// Runs the statement, reads what the caller wants of it, and ends a kept one at once, so it
// holds no lock (SQLite) and keeps no result.
template <typename Read>
static auto runAndRead(const Database& db, const QString& sql, const QVariantList& params, Read read) {
    // Named a read here unless a write's road runs it.
    const dbshared::Road road(db, dbshared::readAccess(sql), sql);
    bool kept = false;
    QSqlQuery local;
    QSqlQuery& q = runStatement(db, sql, params, local, &kept);
    auto result = read(q);
    if (kept) q.finish();
    return result;
}

void forEachRow(const Database& db, const QString& sql, const QVariantList& params,
                const std::function<void(const QSqlQuery&)>& row) {
    runAndRead(db, sql, params, [&](QSqlQuery& q) {
        while (q.next()) row(q);
        return 0;
    });
}

std::optional<QSqlRecord> Database::first(const QString& sql, const QVariantList& params) const {
    return runAndRead(*this, sql, params,
                      [](QSqlQuery& q) { return q.next() ? std::optional<QSqlRecord>(q.record()) : std::nullopt; });
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
    return runAndRead(*this, sql, params, [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); });
}

bool Database::exists(const QString& sql, const QVariantList& params) const {
    return runAndRead(*this, sql, params, [](QSqlQuery& q) { return q.next(); });
}

namespace {
PostgresPipeline* pipelineFor(Database& db) {
    if (db.backend() != Backend::PostgreSQL) return nullptr;
    dbshared::reopenIfEnded(db);
    return dbshared::pipelineOf(db);
}
}  // namespace

namespace {
bool queueAhead(Database& db, const QString& sql, const QVariantList& params, bool once, DescribeWritten written) {
    if (db.backend() == Backend::PostgreSQL) dbshared::enter(db, sql);
    PostgresPipeline* p = pipelineFor(db);
    if (!p || !(once ? p->queueOnce(sql, params) : p->queue(sql, params))) return false;
    dbshared::noteWrite(db, sql, params, written);
    return true;
}
}  // namespace

bool sendAhead(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written) {
    return queueAhead(db, sql, params, false, written);
}

bool sendAheadOnce(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written) {
    return queueAhead(db, sql, params, true, written);
}

void syncAhead(const Database& db, int* position) { dbshared::drainPipeline(db, position); }

void executeWithoutCount(Database& db, const QString& sql, const QVariantList& params, DescribeWritten written) {
    if (db.backend() == Backend::PostgreSQL && !params.isEmpty() && dbshared::sendInUnit(db, sql, params)) {
        dbshared::enter(db, sql);
        dbshared::noteWrite(db, sql, params, written);
        return;
    }
    db.execute(sql, params, written);
}

// Only queues the write: its caller tells the watches what it wrote.
bool dbshared::sendInUnit(const Database& db, const QString& sql, const QVariantList& params) {
    const dbshared::Batch* b = dbshared::batchOf(db);
    if (!b || !b->inUnit || !reuses().count(&db)) return false;
    PostgresPipeline* p = dbshared::pipelineOf(db);
    return p && p->queue(sql, params);
}

int dbshared::executeWithParams(Database& db, const QString& sql, const QVariantList& params) {
    if (db.backend() == Backend::SQLite)
        if (auto r = reuses().find(&db); r != reuses().end())
            if (sqlite3* h = nativeConnection(db, r->second)) return runNativeWrite(db, r->second, h, sql, params);
    return runAndRead(db, sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

void dbshared::dropKeptStatements(const Database& db) {
    if (auto it = reuses().find(&db); it != reuses().end()) {
        it->second.writes.clear();
        it->second.statements.clear();
        it->second.native = nullptr;
    }
}

}  // namespace vexqz
