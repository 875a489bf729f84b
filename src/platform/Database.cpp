#include "platform/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "files/DatabaseFiles.h"
#include "platform/DatabaseFileGuard.h"
#include "platform/PostgresPipeline.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"

namespace vexqz {

DatabaseError::DatabaseError(DbErrorKind kind, QString text, QString nativeCode, QString sql)
    : std::runtime_error(text.toStdString()),
      m_kind(kind),
      m_text(std::move(text)),
      m_nativeCode(std::move(nativeCode)),
      m_sql(std::move(sql)) {}

QString DatabaseError::userMessage() const {
    return m_kind == DbErrorKind::Locked ? kMsgRegistroBloqueado : m_text;
}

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
    // The units of the open batch that asked to be told of its loss (however many rows each).
    bool unitTold = false;
    int toldUnits = 0;
    // What each unit of the open batch that asked for it undoes when the batch is lost.
    std::vector<std::function<void(const DatabaseError&)>> pending;
    QElapsedTimer since;
};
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

// The writes of a batch's unit sent to PostgreSQL without waiting (PostgresPipeline), by
// database; their answers are read before any other statement runs on the connection.
std::unordered_map<const Database*, PostgresPipeline>& pipelines() {
    static std::unordered_map<const Database*, PostgresPipeline> p;
    return p;
}

// The kind of a failed statement's error. On PostgreSQL a failure with no server code came
// from the client, and the driver gives a statement refused on a connection the server ended
// an empty text: a statement that cannot run either tells the connection is gone.
DbErrorKind kindOf(const Database& db, const QSqlError& error) {
    const DbErrorKind kind = Database::classify(error, db.backend());
    if (kind != DbErrorKind::Other || db.backend() != Backend::PostgreSQL || !error.nativeErrorCode().isEmpty())
        return kind;
    QSqlQuery probe(db.handle());
    return !probe.exec(QStringLiteral("SELECT 1")) && probe.lastError().nativeErrorCode().isEmpty() ? DbErrorKind::Lost
                                                                                                   : kind;
}

// Reads the answers of the writes db sent ahead; the first one refused is thrown here, as the
// statement about to run would have met the transaction it aborted.
void drainPipeline(const Database& db, int* position = nullptr) {
    if (position) *position = -1;
    const auto it = pipelines().find(&db);
    if (it == pipelines().end() || it->second.empty()) return;
    if (const auto f = it->second.sync()) {
        if (position) *position = f->position;
        throw DatabaseError(kindOf(db, f->error), f->error.text(), f->error.nativeErrorCode(), f->sql);
    }
}

// The same where the writes sent ahead are undone anyway (a unit that failed, a rollback).
void discardPipeline(const Database& db) {
    if (const auto it = pipelines().find(&db); it != pipelines().end()) it->second.sync();
}

// A plain one-row INSERT ... VALUES (...): one row written when it succeeds, nothing read back,
// so its answer can wait.
bool insertsOneRow(const QString& sql) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+[A-Za-z0-9_."]+\s*\([^()]*\)\s*VALUES\s*\([^()]*\)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return plain.match(sql).hasMatch();
}

// The batch of db when one is alive on PostgreSQL and none of its own steps runs.
Batch* batchOf(const Database& db) {
    if (db.backend() != Backend::PostgreSQL) return nullptr;
    const auto it = batches().find(&db);
    if (it == batches().end() || it->second.busy) return nullptr;
    return &it->second;
}

// The batch of db whose transaction is open with no unit running.
Batch* openBatch(const Database& db) {
    Batch* b = batchOf(db);
    return b && b->open && !b->inUnit ? b : nullptr;
}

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

// A statement of db failed: outside a unit it ends the open batch, keeping what was written.
void endBatchAfterFailure(const Database& db) {
    if (Batch* b = openBatch(db)) endBatch(*b, true);
}

// Runs body as one unit of the batch, opening it when none is.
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
        if (const auto p = pipelines().find(&db); p != pipelines().end() && !p->second.empty()) {
            const bool last =
                b.weight + 1 + b.extra >= WriteBatch::kUnits || b.since.elapsed() >= WriteBatch::kMilliseconds;
            marked = !last && p->second.queueText(kRelease) && p->second.queueText(kSavepoint);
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

// The reader connections of a database not lent at present, kept open for its next long read
// (opening one costs several round trips). `id` tells a reader lent before the database was
// closed and opened again, maybe elsewhere, from one of this pool.
struct ReaderPool {
    quint64 id = 0;
    std::vector<std::unique_ptr<Database>> idle;
};
std::unordered_map<const Database*, ReaderPool>& readerPools() {
    static std::unordered_map<const Database*, ReaderPool> p;
    return p;
}
constexpr std::size_t kIdleReaders = 4;
}  // namespace

Database::~Database() {
    // The process-wide database outlives the application object when a program forgets to
    // close it; the SQL plugins are gone by then, so leave the connection to the OS.
    if (QCoreApplication::instance()) close();
}

QMap<QString, QString> Database::parseConnectString(const QString& text) {
    QMap<QString, QString> out;
    const auto parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        out.insert(part.left(eq).trimmed().toUpper(), part.mid(eq + 1).trimmed());
    }
    return out;
}

void Database::open(const ConnectSettings& settings, const QString& connectionName) {
    close();
    const QString dialect = settings.dialect.trimmed().toUpper();
    const auto keys = parseConnectString(settings.connectString);
    QSqlDatabase db;
    if (dialect == QLatin1String("SQLITE")) {
        m_backend = Backend::SQLite;
        const QString path = keys.value(QStringLiteral("DATABASE"));
        if (path.isEmpty())
            throw DatabaseError(DbErrorKind::Other, QStringLiteral("String de conexão sem DATABASE."));
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Pasta do banco de dados não encontrada: %1").arg(info.absolutePath()));
        // Before the first file of SQLite's is open: from then on only SQLite closes them.
        guardDatabaseFiles();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    } else if (dialect == QLatin1String("POSTGRESQL")) {
        m_backend = Backend::PostgreSQL;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(keys.value(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1")));
        db.setPort(keys.value(QStringLiteral("PORT"), QStringLiteral("5432")).toInt());
        db.setDatabaseName(keys.value(QStringLiteral("DATABASE")));
        db.setUserName(keys.value(QStringLiteral("UID")));
        db.setPassword(keys.value(QStringLiteral("PWD")));
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Dialeto SQL não suportado: \"%1\"").arg(settings.dialect));
    }
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Não foi possível abrir o banco de dados: %1").arg(text));
    }
    m_connectionName = connectionName;
    m_settings = settings;
    m_dialect = dialect;
    m_depth = 0;
    // No file the program writes or imports may be one of this database's.
    if (m_backend == Backend::SQLite) registerDatabaseFile(db.databaseName());
    try {
        if (m_backend == Backend::SQLite) {
            execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        // With WAL, NORMAL keeps every commit safe from a crash of the program and saves
        // the disk sync per transaction that imports pay once per document.
        execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
            execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        } else {
            // A write that meets a row another station holds fails fast instead of waiting.
            execute(QStringLiteral("SET lock_timeout = '1500ms'"));
            // The server's notices ("already exists, skipping") are not for the user's console.
            execute(QStringLiteral("SET client_min_messages = warning"));
            // Statements kept prepared for a run are planned on every execution, as they were
            // when each was prepared anew: a plan kept from the first rows of a table an import
            // fills (a scan of an empty table) would be read over every row written since.
            // (A server before version 12 has no such setting and plans so already.)
            if (scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt() >= 120000)
                execute(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
            const QString schema = keys.value(QStringLiteral("SCHEMA"));
            if (!schema.isEmpty()) {
                // The name goes into the statement text, so only a plain identifier is taken.
                static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
                if (!plain.match(schema).hasMatch())
                    throw DatabaseError(DbErrorKind::Other,
                                        QStringLiteral("Nome de esquema inválido na string de conexão: \"%1\"").arg(schema));
                execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
                execute(QStringLiteral("SET search_path TO %1").arg(schema));
            }
        }
    } catch (...) {
        close();
        throw;
    }
}

void Database::close() {
    // The readers lent by this database go with it (taken out first: each one's close runs this too).
    if (auto it = readerPools().find(this); it != readerPools().end()) {
        const std::vector<std::unique_ptr<Database>> readers = std::move(it->second.idle);
        readerPools().erase(it);
    }
    // Kept statements belong to the connection: they go before it.
    if (auto it = reuses().find(this); it != reuses().end()) {
        it->second.writes.clear();
        it->second.statements.clear();
        it->second.native = nullptr;
    }
    // So do the writes sent ahead (undone with the transaction) and the statements they prepared.
    if (auto it = pipelines().find(this); it != pipelines().end()) {
        if (isOpen()) it->second.sync();
        pipelines().erase(it);
    }
    // So does an open batch, rolled back below.
    if (auto it = batches().find(this); it != batches().end()) it->second.open = it->second.inUnit = false;
    if (m_connectionName.isEmpty()) return;
    QString file;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (m_backend == Backend::SQLite) file = db.databaseName();
        if (db.isOpen()) {
            if (m_depth > 0) db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_depth = 0;
    if (!file.isEmpty()) unregisterDatabaseFile(file);
}

bool Database::isOpen() const {
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

// The driver's plugin links the system's client libraries, the ones this program links, so both
// work on one connection.
sqlite3* Database::sqliteConnection() const {
    const QSqlDatabase db = handle();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                                   : nullptr;
}

pg_conn* Database::postgresConnection() const {
    const QSqlDatabase db = handle();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
               ? *static_cast<pg_conn* const*>(h.constData())
               : nullptr;
}

DbErrorKind Database::classify(const QSqlError& error, Backend backend) {
    const QString code = error.nativeErrorCode();
    const QString text = error.text().toLower();
    if (backend == Backend::PostgreSQL) {
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01")) return DbErrorKind::Locked;
        if (code == QLatin1String("23505")) return DbErrorKind::Duplicate;
        // Class 08 (connection exception) and the server ending the session (57P01-57P03).
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P0"))) return DbErrorKind::Lost;
        // Class 23: every other integrity rule (foreign key, check, not null, exclusion).
        if (code.startsWith(QLatin1String("23"))) return DbErrorKind::Refused;
        if (text.contains(QLatin1String("lock timeout"))) return DbErrorKind::Locked;
        return DbErrorKind::Other;
    }
    // SQLite: primary result codes 5 (BUSY), 6 (LOCKED), 19 (CONSTRAINT) and their extended forms.
    bool ok = false;
    const int n = code.toInt(&ok);
    const int primary = ok ? (n & 0xff) : -1;
    if (primary == 5 || primary == 6 || text.contains(QLatin1String("database is locked")))
        return DbErrorKind::Locked;
    if (primary == 19 || text.contains(QLatin1String("constraint failed"))) {
        if (n == 1555 || n == 2067 || text.contains(QLatin1String("unique constraint")))
            return DbErrorKind::Duplicate;
        return DbErrorKind::Refused;
    }
    return DbErrorKind::Other;
}

void Database::fail(const QSqlError& error, const QString& sql) const {
    DatabaseError e(kindOf(*this, error), error.text(), error.nativeErrorCode(), sql);
    endBatchAfterFailure(*this);
    throw e;
}

// Date-times travel as local wall-clock text, the form the schema scripts' literals use:
// the PostgreSQL driver would send them as UTC instants and a TIMESTAMP column would keep
// the server's zone instead of the time the user saw; on SQLite the text is what is stored.
static QVariant bindable(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QDateTime || value.isNull()) return value;
    const QDateTime dt = value.toDateTime().toLocalTime();
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

static void bindAll(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params.at(i)));
}

QSqlQuery Database::select(const QString& sql, const QVariantList& params) const {
    drainPipeline(*this);
    QSqlQuery q(handle());
    // Qt's PostgreSQL driver streams a forward-only result row by row and drops the rest
    // as soon as another statement runs on the connection, so a loop that writes while
    // reading would stop early there. Its reads are fetched whole instead; reading still
    // goes forward only.
    q.setForwardOnly(m_backend == Backend::SQLite);
    if (!q.prepare(sql)) fail(q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec()) fail(q.lastError(), sql);
    return q;
}

int Database::forEachStreamed(const QString& sql, const QVariantList& params,
                              const std::function<bool(const QSqlRecord&)>& each) {
    // A batch between its units has nothing to wait for: committed, the read gets its own connection.
    if (Batch* b = openBatch(*this)) endBatch(*b, false);
    int read = 0;
    bool goOn = true;
    StreamedRead rows(*this, sql, params);
    while (rows.next()) {
        ++read;
        if (goOn) goOn = each(rows.record());
    }
    return read;
}


// A failed step of a streamed read, classified on the connection it ran on (a reader the server
// ended while the database's own connection stands is a lost connection all the same); the
// database's open batch ends as at any failure.
[[noreturn]] static void failStreamed(const Database& db, const Database& on, const QSqlError& error,
                                      const QString& sql) {
    DatabaseError e(kindOf(on, error), error.text(), error.nativeErrorCode(), sql);
    endBatchAfterFailure(db);
    throw e;
}

StreamedRead::StreamedRead(Database& db, const QString& sql, const QVariantList& params) : m_db(db), m_sql(sql) {
    if (!db.streamsOnReader()) {
        m_query = db.select(sql, params);
        return;
    }
    static quint64 pools = 0;
    ReaderPool& pool = readerPools()[&db];
    if (pool.id == 0) pool.id = ++pools;
    m_pool = pool.id;
    bool pooled = false;
    while (!m_reader && !pool.idle.empty()) {
        std::unique_ptr<Database> r = std::move(pool.idle.back());
        pool.idle.pop_back();
        if (r->isOpen()) m_reader = std::move(r);
        pooled = m_reader != nullptr;
    }
    const auto newReader = [&] {
        static int readers = 0;
        auto r = std::make_unique<Database>();
        r->open(db.m_settings, db.m_connectionName + QStringLiteral("-leitura-%1").arg(++readers));
        m_reader = std::move(r);
    };
    if (!m_reader) newReader();
    for (;;) {
        m_query = QSqlQuery(m_reader->handle());
        m_query.setForwardOnly(true);
        if (m_query.prepare(sql)) {
            bindAll(m_query, params);
            if (m_query.exec()) return;
        }
        const QSqlError error = m_query.lastError();
        // isOpen does not ask the server: a reader it closed while the reader waited in the pool
        // (an idle limit, a pooler, the session ended) fails its first statement. Nothing was
        // read yet, so a new reader takes the read, once.
        if (pooled && kindOf(*m_reader, error) == DbErrorKind::Lost) {
            pooled = false;
            m_query = QSqlQuery();
            m_reader.reset();
            newReader();
            continue;
        }
        failStreamed(db, *m_reader, error, sql);
    }
}

StreamedRead::~StreamedRead() {
    try {
        finish();
    } catch (...) {
    }
}

bool StreamedRead::next() {
    if (m_query.next()) return true;
    if (m_query.lastError().isValid()) {
        m_failed = true;
        failStreamed(m_db, m_reader ? *m_reader : m_db, m_query.lastError(), m_sql);
    }
    return false;
}

void StreamedRead::finish() {
    // The driver reads what is left of a streamed result off the connection, holding none of it.
    m_query.finish();
    m_query = QSqlQuery();
    if (!m_reader) return;
    std::unique_ptr<Database> reader = std::move(m_reader);
    const auto it = readerPools().find(&m_db);
    if (it != readerPools().end() && it->second.id == m_pool && it->second.idle.size() < kIdleReaders &&
        !m_failed && reader->isOpen())
        it->second.idle.push_back(std::move(reader));
}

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
    for (qsizetype i = 0; i < params.size(); ++i) values[i] = bindable(params.at(i));
}

StatementReuse::StatementReuse(Database& db) : m_db(db) { ++reuses()[&m_db].depth; }

StatementReuse::~StatementReuse() {
    auto it = reuses().find(&m_db);
    if (it != reuses().end() && --it->second.depth <= 0) reuses().erase(it);
}

// Executes the statement of first, scalar, exists or execute with its parameters: the kept one
// while statements are reused (*kept true), else a new one held in `local`.
static QSqlQuery& runStatement(const Database& db, const QString& sql, const QVariantList& params,
                               QSqlQuery& local, bool* kept) {
    drainPipeline(db);
    auto r = reuses().find(&db);
    *kept = r != reuses().end() && !params.isEmpty();
    if (!*kept) {
        local = db.select(sql, params);
        return local;
    }
    auto falha = [&](const QSqlQuery& q) {
        DatabaseError e(kindOf(db, q.lastError()), q.lastError().text(), q.lastError().nativeErrorCode(), sql);
        endBatchAfterFailure(db);
        return e;
    };
    QSqlQuery& q = r->second.statements.find(
        sql,
        [&](QSqlQuery& made) {
            made.setForwardOnly(db.backend() == Backend::SQLite);
            if (!made.prepare(sql)) throw falha(made);
        },
        db.handle());
    bindInPlace(q, params);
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
        if (const int res = bindNative(w, i, bindable(params.at(i))); res != SQLITE_OK) {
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

// The pipeline of db's connection, made at its first use.
static PostgresPipeline* pipelineOf(const Database& db) {
    if (auto it = pipelines().find(&db); it != pipelines().end()) return &it->second;
    pg_conn* connection = db.postgresConnection();
    return connection ? &pipelines().try_emplace(&db, connection).first->second : nullptr;
}

bool sendAhead(Database& db, const QString& sql, const QVariantList& params) {
    if (db.backend() != Backend::PostgreSQL) return false;
    PostgresPipeline* p = pipelineOf(db);
    return p && p->queue(sql, params);
}

void syncAhead(const Database& db, int* position) { drainPipeline(db, position); }

// Sends a write of a batch's unit without waiting for the server's answer, while the database's
// statements are reused; read when the unit ends or a statement needs the connection. False
// when it cannot go so: nothing was sent.
static bool sendInUnit(const Database& db, const QString& sql, const QVariantList& params) {
    const Batch* b = batchOf(db);
    if (!b || !b->inUnit || !reuses().count(&db)) return false;
    PostgresPipeline* p = pipelineOf(db);
    return p && p->queue(sql, params);
}

void executeWithoutCount(Database& db, const QString& sql, const QVariantList& params) {
    if (db.backend() == Backend::PostgreSQL && !params.isEmpty() && sendInUnit(db, sql, params)) return;
    db.execute(sql, params);
}

int Database::execute(const QString& sql, const QVariantList& params) {
    // A row inserted by a unit of a batch is sent ahead: a unit that inserts a document's lines
    // waits once instead of once a line. Only a plain one-row insert tells its count unread.
    if (m_backend == Backend::PostgreSQL && !params.isEmpty()) {
        if (const Batch* b = batchOf(*this); b && b->inUnit && insertsOneRow(sql) && sendInUnit(*this, sql, params))
            return 1;
        drainPipeline(*this);
    }
    if (params.isEmpty()) {
        drainPipeline(*this);
        QSqlQuery q(handle());
        if (!q.exec(sql)) fail(q.lastError(), sql);
        return q.numRowsAffected();
    }
    if (m_backend == Backend::SQLite)
        if (auto r = reuses().find(this); r != reuses().end())
            if (sqlite3* h = nativeConnection(*this, r->second)) return runNativeWrite(*this, r->second, h, sql, params);
    return runAndRead(*this, sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

void Database::begin() {
    // A transaction begun by hand is its caller's alone: an open batch is committed first.
    if (Batch* b = openBatch(*this)) endBatch(*b, false);
    if (m_depth > 0) {
        // A nested level joins the transaction: the writes sent ahead stay on their way.
        ++m_depth;
        return;
    }
    drainPipeline(*this);
    ++m_depth;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        // IMMEDIATE takes the write lock at once, so a station that cannot write
        // learns it before doing any work.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            m_depth = 0;
            fail(q.lastError(), QStringLiteral("BEGIN"));
        }
        return;
    }
    if (!db.transaction()) {
        m_depth = 0;
        fail(db.lastError(), QStringLiteral("BEGIN"));
    }
}

void Database::commit() {
    if (m_depth == 0) return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    try {
        drainPipeline(*this);
    } catch (const DatabaseError&) {
        // A write sent ahead was refused: the transaction cannot commit and ends here.
        rollback();
        throw;
    }
    --m_depth;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QSqlError e = q.lastError();
            QSqlQuery r(db);
            r.exec(QStringLiteral("ROLLBACK"));
            fail(e, QStringLiteral("COMMIT"));
        }
        return;
    }
    // A COMMIT that fails on PostgreSQL has already ended the transaction (rolled back).
    if (!db.commit()) fail(db.lastError(), QStringLiteral("COMMIT"));
}

void Database::rollback() {
    discardPipeline(*this);
    if (m_depth == 0) return;
    m_depth = 0;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    db.rollback();
}

void Database::transaction(const std::function<void()>& body) {
    if (Batch* b = batchOf(*this); b && !b->inUnit && (b->open || m_depth == 0)) {
        runBatchUnit(*b, body);
        return;
    }
    const bool outer = m_depth == 0;
    begin();
    try {
        body();
    } catch (...) {
        if (outer) rollback();
        else --m_depth;
        throw;
    }
    commit();
}

QStringList Database::tables() const {
    QStringList out;
    if (m_backend == Backend::PostgreSQL) {
        // The driver's own list spans every schema and qualifies names outside "public";
        // only the schema this connection works in counts here.
        QSqlQuery q = select(QStringLiteral(
            "SELECT table_name FROM information_schema.tables "
            "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
        while (q.next()) out << q.value(0).toString().toLower();
        return out;
    }
    for (const QString& t : handle().tables(QSql::Tables)) out << t.toLower();
    return out;
}

WriteBatch::WriteBatch(Database& db) : m_db(db) {
    Batch& b = batches()[&m_db];
    b.db = &m_db;
    ++b.depth;
}

WriteBatch::~WriteBatch() {
    const auto it = batches().find(&m_db);
    if (it == batches().end() || --it->second.depth > 0) return;
    try {
        if (Batch* b = openBatch(m_db)) endBatch(*b, false);
    } catch (const DatabaseError&) {
        // Rolled back: the exception under way is the caller's.
    }
    batches().erase(it);
}

void WriteBatch::commit() {
    if (Batch* b = openBatch(m_db)) endBatch(*b, false);
}

void WriteBatch::onLost(const Database& db, std::function<void(const DatabaseError&)> undo) {
    if (Batch* b = openBatch(db)) {
        b->pending.push_back(std::move(undo));
        if (!std::exchange(b->unitTold, true)) ++b->toldUnits;
    }
}

void WriteBatch::countWritten(const Database& db, int& written,
                              std::function<void(const DatabaseError&)> refused) {
    ++written;
    Batch* b = openBatch(db);
    if (!b) {
        // Its transaction is committed already.
        ++rowsStored()[&db];
        return;
    }
    ++b->rows;
    onLost(db, [&written, refused = std::move(refused)](const DatabaseError& e) {
        --written;
        if (e.kind() != DbErrorKind::Lost) refused(e);
    });
}

void WriteBatch::unitHolds(const Database& db, int rows) {
    if (Batch* b = batchOf(db); b && b->inUnit) b->extra = std::max(0, rows - 1);
}

qint64 WriteBatch::rowsCommitted(const Database& db) {
    const auto it = rowsStored().find(&db);
    return it == rowsStored().end() ? 0 : it->second;
}

Database& gBancoDados() {
    static Database db;
    return db;
}

}  // namespace vexqz
