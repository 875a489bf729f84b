#include "platform/Database.h"

#include <postgresql/libpq-fe.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/DatabaseShared.h"
#include "platform/PlanStatistics.h"
#include "platform/PostgresPipeline.h"
#include "platform/PostgresText.h"
#include "platform/ServerRows.h"

namespace vexqz {

namespace {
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

// A reader connection of db lent for one read: one of its pool's when one waits there, else a new one.
struct LentReader {
    explicit LentReader(Database& db) : m_db(db) {
        static quint64 pools = 0;
        ReaderPool& p = readerPools()[&db];
        if (p.id == 0) p.id = ++pools;
        pool = p.id;
        while (!reader && !p.idle.empty()) {
            std::unique_ptr<Database> r = std::move(p.idle.back());
            p.idle.pop_back();
            // One the server ended while it waited (an idle limit, a pooler) is let go unasked.
            if (r->isOpen() && !dbshared::connectionEnded(*r)) reader = std::move(r);
            pooled = reader != nullptr;
        }
        if (!reader) open();
    }
    // The read's first statement failed with error: a reader the server closed just as it was
    // lent fails so. Nothing was read yet, so a new reader takes the read, once (true).
    bool again(const QSqlError& error) {
        if (!pooled || dbshared::kindOf(*reader, error) != DbErrorKind::Lost) return false;
        pooled = false;
        reader.reset();
        open();
        return true;
    }

    std::unique_ptr<Database> reader;
    quint64 pool = 0;
    bool pooled = false;

private:
    void open() {
        static int readers = 0;
        auto r = std::make_unique<Database>();
        dbshared::openAgain(*r, m_db.settings(), m_db.handle().connectionName() + QStringLiteral("-leitura-%1").arg(++readers));
        reader = std::move(r);
    }
    Database& m_db;
};

// A reader whose read ended whole goes back to db's pool, while it has room and is the pool
// it came from.
void giveBack(const Database& db, quint64 pool, std::unique_ptr<Database> reader) {
    const auto it = readerPools().find(&db);
    if (it != readerPools().end() && it->second.id == pool && it->second.idle.size() < kIdleReaders && reader->isOpen())
        it->second.idle.push_back(std::move(reader));
}
}  // namespace

void dbshared::dropReaders(const Database& db) {
    // Taken out first: each reader's close runs this too.
    if (auto it = readerPools().find(&db); it != readerPools().end()) {
        const std::vector<std::unique_ptr<Database>> readers = std::move(it->second.idle);
        readerPools().erase(it);
    }
}

int Database::forEachStreamed(const QString& sql, const QVariantList& params,
                              const std::function<bool(const QSqlRecord&)>& each) {
    // A batch between its units has nothing to wait for: committed, the read gets its own connection.
    if (dbshared::Batch* b = dbshared::openBatch(*this)) dbshared::endBatch(*b, false);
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
    DatabaseError e(dbshared::kindOf(on, error), error.text(), error.nativeErrorCode(), sql, dbshared::readAccess(sql));
    dbshared::endBatchAfterFailure(db);
    throw e;
}

StreamedRead::StreamedRead(Database& db, const QString& sql, const QVariantList& params) : m_db(db), m_sql(sql) {
    if (!db.streamsOnReader()) {
        m_query = db.select(sql, params);
        return;
    }
    dbshared::enter(db, sql);
    LentReader lent(db);
    for (;;) {
        m_query = QSqlQuery(lent.reader->handle());
        m_query.setForwardOnly(true);
        // Waits the reading costs, counted with the database's own: the driver prepares,
        // executes and, when the read ends, lets the statement go.
        db.countRoundTrips(3);
        if (m_query.prepare(sql)) {
            dbshared::bindAll(m_query, params);
            if (m_query.exec()) break;
        }
        const QSqlError error = m_query.lastError();
        m_query = QSqlQuery();
        if (!lent.again(error)) failStreamed(db, *lent.reader, error, sql);
    }
    m_reader = std::move(lent.reader);
    m_pool = lent.pool;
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
    if (m_reader && !m_failed) giveBack(m_db, m_pool, std::move(m_reader));
    m_reader.reset();
}

namespace {
struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

// A statement's failure on c as Qt's driver words it: the server's message with its code.
QSqlError serverError(pg_conn* c, const PGresult* r) {
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c));
    const QString code = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    if (!code.isEmpty()) text += QStringLiteral("(%1)").arg(code);
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError, code);
}

// Runs a setting on c, waiting for it; false when it failed.
bool runSetting(pg_conn* c, const char* statement) {
    const Result r(PQexec(c, statement));
    return r && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}
}  // namespace

int forEachServerRow(Database& db, const QString& sql, const QVariantList& params,
                     const std::function<void(const pg_result*)>& each, const std::function<void()>& pulse,
                     int sortMemoryMb, QStringList* notAnalysable) {
    // The values as the texts the server reads, as the driver would write them.
    std::vector<QByteArray> texts(std::size_t(params.size()));
    std::vector<const char*> values(std::size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant v = dbshared::bindable(params.at(i));
        bool isNull = false;
        std::optional<QByteArray> t = PostgresPipeline::textOf(v, &isNull);
        if (!t) {
            isNull = v.isNull();
            t = v.typeId() == QMetaType::Bool ? QByteArray(v.toBool() ? "true" : "false") : v.toString().toUtf8();
        }
        texts[std::size_t(i)] = std::move(*t);
        values[std::size_t(i)] = isNull ? nullptr : texts[std::size_t(i)].constData();
    }
    const QByteArray statement = pgtext::numbered(sql);
    const bool onReader = db.streamsOnReader();
    std::optional<LentReader> lent;
    std::optional<dbshared::Road> road;
    if (onReader) {
        dbshared::enter(db, sql);
        // A batch between its units has nothing to wait for: committed, the read gets its own connection.
        if (dbshared::Batch* b = dbshared::openBatch(db)) dbshared::endBatch(*b, false);
        lent.emplace(db);
    } else {
        road.emplace(db, dbshared::readAccess(sql), sql);
        dbshared::reopenIfEnded(db);
        dbshared::drainPipeline(db);
    }
    // The read's sorts in memory on a reader: set for this read, reset before it is lent again.
    const bool setsMemory = onReader && sortMemoryMb > 0;
    const QByteArray memory = "SET work_mem = '" + QByteArray::number(sortMemoryMb) + "MB'";
    pg_conn* c = nullptr;
    pgstats::Left left;
    for (;;) {
        const Database& on = onReader ? *lent->reader : db;
        c = on.postgresConnection();
        // The look at the read's tables: its plan, their statistics, each analysed as needed.
        db.countRoundTrips(setsMemory ? 5 : 3);
        if (c) left = pgstats::gatherBeforeRead(c, statement, values, !onReader, pulse);
        if (c && (!setsMemory || runSetting(c, memory.constData())) &&
            (!left.any || runSetting(c, "SET enable_nestloop = off")) &&
            PQsendQueryParams(c, statement.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr,
                              0) &&
            PQsetSingleRowMode(c))
            break;
        const QSqlError error = serverError(c, nullptr);
        if (!onReader || !lent->again(error)) failStreamed(db, on, error, sql);
    }
    if (notAnalysable) *notAnalysable = left.notOwned;
    const Database& on = onReader ? *lent->reader : db;
    int read = 0;
    try {
        for (;;) {
            // The server's answer waited for a slice at a time, the caller pulsing between slices.
            pgstats::awaitResult(c, pulse);
            Result r(PQgetResult(c));
            if (!r) break;
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_SINGLE_TUPLE) {
                ++read;
                each(r.get());
                if (pulse) pulse();
            } else if (status != PGRES_TUPLES_OK) {
                const QSqlError error = serverError(c, r.get());
                r.reset();
                while (Result rest{PQgetResult(c)}) {
                }
                // The reader is not lent again: it goes with the lent reader's end.
                failStreamed(db, on, error, sql);
            }
        }
        if (PQstatus(c) == CONNECTION_BAD) failStreamed(db, on, serverError(c, nullptr), sql);
    } catch (...) {
        // A read left midway on the database's own connection is ended there: its next statement runs.
        if (!onReader && PQstatus(c) != CONNECTION_BAD) {
            if (PGcancel* cancel = PQgetCancel(c)) {
                char why[256];
                PQcancel(cancel, why, sizeof why);
                PQfreeCancel(cancel);
            }
            while (Result rest{PQgetResult(c)}) {
            }
        }
        throw;
    }
    // The planner's own ways back for the database's next statements, or for the reader's next read.
    const bool plansAgain = !left.any || runSetting(c, "RESET enable_nestloop");
    if (onReader && plansAgain && (!setsMemory || runSetting(c, "RESET work_mem")))
        giveBack(db, lent->pool, std::move(lent->reader));
    return read;
}

}  // namespace vexqz
