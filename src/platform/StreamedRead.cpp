#include "platform/Database.h"

#include <unordered_map>

#include "platform/DatabaseShared.h"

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
    static quint64 pools = 0;
    ReaderPool& pool = readerPools()[&db];
    if (pool.id == 0) pool.id = ++pools;
    m_pool = pool.id;
    bool pooled = false;
    while (!m_reader && !pool.idle.empty()) {
        std::unique_ptr<Database> r = std::move(pool.idle.back());
        pool.idle.pop_back();
        // One the server ended while it waited (an idle limit, a pooler) is let go unasked.
        if (r->isOpen() && !dbshared::connectionEnded(*r)) m_reader = std::move(r);
        pooled = m_reader != nullptr;
    }
    const auto newReader = [&] {
        static int readers = 0;
        auto r = std::make_unique<Database>();
        dbshared::openAgain(*r, db.m_settings, db.m_connectionName + QStringLiteral("-leitura-%1").arg(++readers));
        m_reader = std::move(r);
    };
    if (!m_reader) newReader();
    for (;;) {
        m_query = QSqlQuery(m_reader->handle());
        m_query.setForwardOnly(true);
        // Waits the reading costs, counted with the database's own: the driver prepares,
        // executes and, when the read ends, lets the statement go.
        db.countRoundTrips(3);
        if (m_query.prepare(sql)) {
            dbshared::bindAll(m_query, params);
            if (m_query.exec()) return;
        }
        const QSqlError error = m_query.lastError();
        // A reader the server closed just as it was lent fails its first statement. Nothing was
        // read yet, so a new reader takes the read, once.
        if (pooled && dbshared::kindOf(*m_reader, error) == DbErrorKind::Lost) {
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

}  // namespace vexqz
