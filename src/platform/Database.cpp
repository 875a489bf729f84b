#include "platform/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <postgresql/libpq-fe.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <unordered_map>
#include <chrono>
#include <future>
#include <utility>

#include "files/DatabaseFiles.h"
#include "run/LongRun.h"
#include "platform/DatabaseFileGuard.h"
#include "platform/DatabaseShared.h"
#include "platform/PostgresPipeline.h"
#include "platform/UpgradeLock.h"

namespace vexqz {

namespace {
// A lost connection reads the same in words wherever it was met: the driver gives an empty text
// for a statement refused on a connection already closed, and its English otherwise. Only what
// the program adds after those words stays (why it could not be opened again).
QString errorText(DbErrorKind kind, QString text) {
    return kind != DbErrorKind::Lost || text.startsWith(kMsgConexaoPerdida) ? text : kMsgConexaoPerdida;
}
}  // namespace

DatabaseError::DatabaseError(DbErrorKind kind, QString text, QString nativeCode, QString sql, DbAccess access)
    : std::runtime_error(errorText(kind, text).toStdString()),
      m_kind(kind),
      m_text(errorText(kind, std::move(text))),
      m_nativeCode(std::move(nativeCode)),
      m_sql(std::move(sql)),
      m_access(access) {}

QString DatabaseError::userMessage() const {
    return isWriteLock(*this) ? kMsgRegistroBloqueado : m_text;
}

namespace {
// The writes of a batch's unit sent to PostgreSQL without waiting (PostgresPipeline), by
// database; their answers are read before any other statement runs on the connection.
std::unordered_map<const Database*, PostgresPipeline>& pipelines() {
    static std::unordered_map<const Database*, PostgresPipeline> p;
    return p;
}

// A plain one-row INSERT ... VALUES (...): one row written when it succeeds, nothing read back,
// so its answer can wait.
bool insertsOneRow(const QString& sql) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+[A-Za-z0-9_."]+\s*\([^()]*\)\s*VALUES\s*\([^()]*\)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return plain.match(sql).hasMatch();
}

// The temporary table a statement makes or drops, by its name in capitals.
struct TemporaryTable {
    QString name;
    bool made = false;
    bool dropped = false;
};
// Whether the statement fills, changes, empties or drops one of the temporary tables.
bool writesScratch(const QString& sql, const QSet<QString>& temporaries) {
    if (temporaries.isEmpty()) return false;
    static const QRegularExpression target(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|DELETE\s+FROM|UPDATE|DROP\s+TABLE(?:\s+IF\s+EXISTS)?)\s+([A-Za-z0-9_."]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = target.match(sql);
    return m.hasMatch() && temporaries.contains(m.captured(1).toUpper());
}

// Why this user may not work on the SQLite database whose real file this is, told before SQLite
// opens it; empty when it may (or when there is no such file yet).
QString sqliteFileRefusal(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // SQLite keeps a database's -wal, -shm and upgrade lock beside the name it was opened by:
    // stations opening one file by two names do not see each other's writes and corrupt it.
    if (st.st_nlink > 1)
        return QStringLiteral("O arquivo do banco de dados %1 tem %2 nomes (links físicos). Estações que o abrem por "
                              "nomes diferentes não veem as gravações umas das outras e o corrompem: todas devem "
                              "abri-lo por um só nome. Remova os outros links do arquivo.")
            .arg(file)
            .arg(st.st_nlink);
    // Opened anyway, SQLite would read it and refuse every write later, as an unexpected failure.
    if (::access(name.constData(), W_OK) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        return QStringLiteral("O arquivo do banco de dados %1 não pode ser gravado por este usuário (%2). Peça ao "
                              "administrador permissão de gravação no arquivo.")
            .arg(file, why);
    }
    return {};
}

// Why SQLite could not open or set up the database whose real file this is, when its folder is
// the reason: SQLite makes its -wal and -shm files there (and the upgrade its lock file), and
// tells a folder it cannot write only as "attempt to write a readonly database". Empty when the
// folder may be written.
QString sqliteFolderRefusal(const QString& file) {
    const QFileInfo info(file);
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0) return {};
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("A pasta do banco de dados %1 não pode ser gravada por este usuário (%2): o banco de dados "
                          "precisa criar nela, ao lado do arquivo %3, os arquivos %3-wal, %3-shm e %3-upgrade. Peça ao "
                          "administrador permissão de gravação na pasta.")
        .arg(info.absolutePath(), why, info.fileName());
}

// SQLite's steps between two looks at the clock inside a long statement: far under a
// millisecond of work, and the look costs a test while no run is under way.
constexpr int kPassosEntrePulsos = 1000;
int pulsaNaInstrucao(void*) {
    LongRun::pulse();
    return 0;  // the statement goes on
}

// The pages SQLite lets its log hold before a commit copies them into the database, as its own
// default: the copy of a large transaction's pages takes as long as writing them did.
constexpr int kPaginasAntesDaCopia = 1000;
// What a connection's commits did with SQLite's log (walAoGravar), by connection; set again
// whenever a connection is opened.
struct LogDaConexao {
    int paginasNaTentativa = 0;  // the log's pages when a commit last tried to copy it
    bool copiaDevida = false;    // a run's commit left the copy to make (copiaLogPulsando)
    qint64 tentativas = 0;       // the copies tried since the connection was opened
};
std::unordered_map<sqlite3*, LogDaConexao>& logsDasConexoes() {
    static std::unordered_map<sqlite3*, LogDaConexao> logs;
    return logs;
}
// After each commit, as SQLite's own checkpoint would: past its pages the log is copied into the
// database at once, unless a run made the commit, whose desk would wait for the copy without a
// repaint: then the commit copies it while pulsing (copiaLogPulsando). The pages are counted
// from the last try, not from the log's start: while another station keeps a read open, the log
// cannot begin again and stays past them, and no copy may take what the read still sees. SQLite
// tries again at every commit, which costs it microseconds; a copy on a connection and thread of
// its own costs the run more than the commit, and would find nothing to copy each time.
int walAoGravar(void* dados, sqlite3* h, const char* banco, int paginas) {
    LogDaConexao& log = *static_cast<LogDaConexao*>(dados);
    // The log began again from its start once a copy had taken it whole.
    if (paginas < log.paginasNaTentativa) log.paginasNaTentativa = 0;
    if (paginas - log.paginasNaTentativa < kPaginasAntesDaCopia) return SQLITE_OK;
    log.paginasNaTentativa = paginas;
    ++log.tentativas;
    const QCoreApplication* app = QCoreApplication::instance();
    if (LongRun::underWay() && app && QThread::currentThread() == app->thread()) log.copiaDevida = true;
    else sqlite3_wal_checkpoint(h, banco);
    return SQLITE_OK;
}
// Copies the log of a run's large commit into the database on a connection of its own, in a
// thread of its own, while the run pulses: the copy touches no row the run sees, and the run's
// connection waits idle meanwhile. A copy that cannot be made now is made by a later commit.
void copiaLogPulsando(sqlite3* h, const QString& arquivo) {
    const auto log = logsDasConexoes().find(h);
    if (log == logsDasConexoes().end() || !std::exchange(log->second.copiaDevida, false)) return;
    std::future<void> copia = std::async(std::launch::async, [caminho = QFile::encodeName(arquivo)] {
        sqlite3* outra = nullptr;
        if (sqlite3_open_v2(caminho.constData(), &outra, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            // A connection knows the database keeps a log only once it has read it.
            sqlite3_exec(outra, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_wal_checkpoint_v2(outra, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close(outra);
    });
    // The run goes on as soon as the copy has ended.
    while (copia.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) LongRun::pulse();
}

TemporaryTable temporaryTableOf(const QString& sql) {
    const QStringView start = QStringView(sql).trimmed();
    if (!start.startsWith(u"CREATE", Qt::CaseInsensitive) && !start.startsWith(u"DROP", Qt::CaseInsensitive)) return {};
    static const QRegularExpression make(
        QStringLiteral(R"(^\s*CREATE\s+(?:GLOBAL\s+|LOCAL\s+)?TEMP(?:ORARY)?\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?([A-Za-z0-9_."]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral(R"(^\s*DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?([A-Za-z0-9_."]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const auto m = make.match(sql); m.hasMatch()) return {m.captured(1).toUpper(), true, false};
    if (const auto m = drop.match(sql); m.hasMatch()) return {m.captured(1).toUpper(), false, true};
    return {};
}
}  // namespace

namespace dbshared {

Road::Road(const Database& db, DbAccess access, const QString& sql) : m_db(db), m_outer(!db.m_onRoad) {
    // A road inside another is the same statement's, unless the desk's code runs in the middle
    // of it (a run's long statement pulsing on SQLite).
    if (m_outer || LongRun::outsider()) enter(db, sql);
    if (!m_outer) return;
    db.m_onRoad = true;
    db.m_access = access;
}

Road::~Road() {
    if (m_outer) m_db.m_onRoad = false;
}

namespace {
Database::StatementTrace& statementTrace() {
    static Database::StatementTrace trace;
    return trace;
}
}  // namespace

void enter(const Database& db, const QString& sql, bool gate) {
    if (const Database::StatementTrace& trace = statementTrace()) trace(db, sql);
    if (!gate || &db != &gBancoDados() || !LongRun::outsider()) return;
    // The desk's roads wait for the run's end (LongRun::putOff); the work of one that did not is
    // dropped without a word by the reporter, so it is told here, where it can be found.
    qWarning("vexqz: statement refused while a long run holds the connection: %s", qPrintable(sql.left(200)));
    throw DatabaseError(DbErrorKind::RunHolds, kMsgConexaoDaExecucao, {}, sql, readAccess(sql));
}

DbAccess readAccess(const QString& sql) {
    static const QRegularExpression holds(QStringLiteral(R"(\bFOR\s+(?:NO\s+KEY\s+)?(?:UPDATE|SHARE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return holds.match(sql).hasMatch() ? DbAccess::Write : DbAccess::Read;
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


namespace {
// A transaction sent whole (Database::sendTransaction), by database: whether its answer is still
// awaited, and what it told once read, kept until asked.
struct SentTransaction {
    bool awaited = false;
    bool answered = false;
    std::optional<DatabaseError> error;
};
std::unordered_map<const Database*, SentTransaction>& sentTransactions() {
    static std::unordered_map<const Database*, SentTransaction> s;
    return s;
}

// Reads the answer of the transaction db sent whole, when it is awaited: before anything else
// runs on the connection or is queued there. What it told is kept for its sender, never thrown
// at the statement that happened to come next.
void readSentAnswer(const Database& db) {
    const auto s = sentTransactions().find(&db);
    if (s == sentTransactions().end() || !s->second.awaited) return;
    s->second.awaited = false;
    s->second.answered = true;
    db.countRoundTrips();
    const auto p = pipelines().find(&db);
    if (!db.isOpen() || p == pipelines().end()) {
        // Closed with its answer unread: whether it committed is unknown.
        transactionStep(db, TransactionStep::RolledBack);
        s->second.error.emplace(DbErrorKind::Lost, kMsgConexaoPerdida);
        return;
    }
    const std::optional<PostgresPipeline::Failure> f = p->second.sync();
    if (!f) {
        transactionStep(db, TransactionStep::Committed);
        return;
    }
    // A write refused leaves the transaction open and aborted (a COMMIT refused has ended it):
    // it ends here, before anything else runs.
    pg_conn* connection = db.postgresConnection();
    if (connection && PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) != PQTRANS_IDLE) {
        db.countRoundTrips();
        PQclear(PQexec(connection, "ROLLBACK"));
    }
    transactionStep(db, TransactionStep::RolledBack);
    s->second.error.emplace(kindOf(db, f->error), f->error.text(), f->error.nativeErrorCode(), f->sql);
}
}  // namespace

void drainPipeline(const Database& db, int* position) {
    if (position) *position = -1;
    readSentAnswer(db);
    const auto it = pipelines().find(&db);
    if (it == pipelines().end() || it->second.empty()) return;
    db.countRoundTrips();
    if (const auto f = it->second.sync()) {
        if (position) *position = f->position;
        throw DatabaseError(kindOf(db, f->error), f->error.text(), f->error.nativeErrorCode(), f->sql);
    }
}

void discardPipeline(const Database& db) {
    readSentAnswer(db);
    if (const auto it = pipelines().find(&db); it != pipelines().end()) {
        if (!it->second.empty()) db.countRoundTrips();
        it->second.sync();
    }
}

PostgresPipeline* pendingPipeline(const Database& db) {
    const auto it = pipelines().find(&db);
    return it == pipelines().end() || it->second.empty() ? nullptr : &it->second;
}

PostgresPipeline* pipelineOf(const Database& db) {
    readSentAnswer(db);
    if (auto it = pipelines().find(&db); it != pipelines().end()) return &it->second;
    pg_conn* connection = db.postgresConnection();
    return connection ? &pipelines().try_emplace(&db, connection).first->second : nullptr;
}

// Date-times travel as local wall-clock text, the form the schema scripts' literals use:
// the PostgreSQL driver would send them as UTC instants and a TIMESTAMP column would keep
// the server's zone instead of the time the user saw; on SQLite the text is what is stored.
QVariant bindable(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QDateTime || value.isNull()) return value;
    const QDateTime dt = value.toDateTime().toLocalTime();
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void bindAll(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params.at(i)));
}

}  // namespace dbshared

// Seconds quiet before the first probe, between probes, probes unanswered; and the milliseconds
// sent bytes may wait unacknowledged: a dead connection is noticed within about two minutes.
const QString Database::kPostgresConnectOptions = QStringLiteral(
    "connect_timeout=5;keepalives=1;keepalives_idle=60;keepalives_interval=10;keepalives_count=6;"
    "tcp_user_timeout=120000");

// What the server sent on its own while the connection was idle (its last words, the end of
// the stream, a probe's failure) is read without waiting; the client library marks the
// connection bad once it meets the end. Asking the server would cost a round trip.
bool dbshared::connectionEnded(const Database& db) {
    if (db.backend() != Backend::PostgreSQL) return false;
    pg_conn* connection = db.postgresConnection();
    if (!connection || PQstatus(connection) == CONNECTION_BAD) return true;
    // Bounded: a connection that stands has only a notice or two waiting. What came unasked is
    // most often the server's last words, and the end of the stream follows them at once.
    int wait = 0;
    for (int i = 0; i < 8 && PQstatus(connection) != CONNECTION_BAD; ++i) {
        pollfd p{PQsocket(connection), POLLIN, 0};
        if (poll(&p, 1, wait) <= 0 || !PQconsumeInput(connection)) break;
        wait = 200;
    }
    return PQstatus(connection) == CONNECTION_BAD;
}

// Before a statement on a connection with no transaction open: one the server ended meanwhile
// (an idle limit, a pooler, a restart, its session ended) is opened again, so the statement
// runs as if it never was. Inside a transaction, or inside a run (its statements kept, its
// writes batched: it checked as it began), the statement fails as lost and the run stops,
// telling what was stored; the connection comes back at the next action.
void dbshared::reopenIfEnded(const Database& db) {
    if (db.m_backend != Backend::PostgreSQL || db.m_depth > 0 || statementsReused(db) || batchOf(db)) return;
    Database& self = const_cast<Database&>(db);
    if (db.m_reopenOwed) {
        self.reopen();
        return;
    }
    if (db.m_connectionName.isEmpty() || pendingPipeline(db)) return;
    if (!db.isOpen() || connectionEnded(db)) {
        // A run that keeps a scratch table on the connection is under way between its
        // transactions: opened again without the table, it would fail on a missing relation.
        // It stops as lost, in words; the connection is back for the next action.
        const bool scratchLost = !db.m_temporaries.isEmpty();
        self.m_temporaries.clear();
        self.reopen();
        if (scratchLost) throw DatabaseError(DbErrorKind::Lost, kMsgConexaoPerdida);
    }
}

void Database::reopen() {
    const ConnectSettings settings = m_settings;
    const QString name = m_reopenOwed ? m_lostName : m_connectionName;
    try {
        // Closing first lets go of what belonged to the old connection: the statements kept
        // prepared and sent ahead, the readers, a batch.
        dbshared::openAgain(*this, settings, name);
    } catch (const DatabaseError&) {
        m_settings = settings;
        m_lostName = name;
        m_reopenOwed = true;
        throw;
    }
}

void dbshared::openAgain(Database& db, const ConnectSettings& settings, const QString& connectionName) {
    try {
        db.open(settings, connectionName);
    } catch (const DatabaseError& e) {
        throw DatabaseError(DbErrorKind::Lost, kMsgConexaoPerdida, e.nativeCode(), e.sql());
    }
}

Database::~Database() {
    // The process-wide database outlives the application object when a program forgets to
    // close it; the SQL plugins are gone by then, so leave the connection to the OS.
    if (QCoreApplication::instance()) close();
    dbshared::sentTransactions().erase(this);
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
    QString realFile;  // SQLite: the database's file, links resolved
    if (dialect == QLatin1String("SQLITE")) {
        m_backend = Backend::SQLite;
        const QString path = keys.value(QStringLiteral("DATABASE"));
        if (path.isEmpty())
            throw DatabaseError(DbErrorKind::Other, QStringLiteral("String de conexão sem DATABASE."));
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Pasta do banco de dados não encontrada: %1").arg(info.absolutePath()));
        realFile = realDatabaseFile(path);
        if (const QString refusal = sqliteFileRefusal(realFile); !refusal.isEmpty())
            throw DatabaseError(DbErrorKind::Other, refusal);
        prepareUpgradeLockFile(realFile);
        // Before the first file of SQLite's is open: from then on only SQLite closes them.
        guardDatabaseFiles();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyWaitMs));
    } else if (dialect == QLatin1String("POSTGRESQL")) {
        m_backend = Backend::PostgreSQL;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(keys.value(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1")));
        db.setPort(keys.value(QStringLiteral("PORT"), QStringLiteral("5432")).toInt());
        db.setDatabaseName(keys.value(QStringLiteral("DATABASE")));
        db.setUserName(keys.value(QStringLiteral("UID")));
        db.setPassword(keys.value(QStringLiteral("PWD")));
        db.setConnectOptions(kPostgresConnectOptions);
    } else {
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Dialeto SQL não suportado: \"%1\"").arg(settings.dialect));
    }
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        const QString folder = m_backend == Backend::SQLite ? sqliteFolderRefusal(realFile) : QString();
        throw DatabaseError(DbErrorKind::Other, !folder.isEmpty() ? folder
                                                                  : QStringLiteral("Não foi possível abrir o banco de "
                                                                                   "dados: %1").arg(text));
    }
    m_connectionName = connectionName;
    m_settings = settings;
    m_dialect = dialect;
    m_depth = 0;
    if (m_backend == Backend::SQLite) {
        // A long statement of a run (a table made from a read, a large delete) lets the desk
        // repaint as the run's steps do: SQLite calls back every so many of its steps. Nothing
        // else may speak on the connection meanwhile, which the run's guard sees to (enter).
        if (sqlite3* h = sqliteConnection()) {
            sqlite3_progress_handler(h, kPassosEntrePulsos, &pulsaNaInstrucao, nullptr);
            // So does the copy of a large commit's log into the database.
            logsDasConexoes()[h] = {};
            sqlite3_wal_hook(h, &walAoGravar, &logsDasConexoes()[h]);
        }
        // SQLite keeps its companion files beside the real file, where a link leads; so does the
        // upgrade's lock, which every path to the database must name alike.
        m_realFile = realDatabaseFile(db.databaseName());
        // No file the program writes or imports may be one of this database's.
        registerDatabaseFile(m_realFile);
        // A write waits out a step of another station's schema upgrade rather than being refused.
        waitOutUpgradeSteps(sqliteConnection(), m_realFile);
    }
    try {
        if (m_backend == Backend::SQLite) {
            execute(QStringLiteral("PRAGMA journal_mode=WAL"));
            // With WAL, NORMAL keeps every commit safe from a crash of the program and saves
            // the disk sync per transaction that imports pay once per document.
            execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
            execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        } else {
            // A write that meets a row another station holds fails fast instead of waiting.
            execute(QStringLiteral("SET lock_timeout = '%1ms'").arg(kSqliteBusyWaitMs));
            // The server's notices ("already exists, skipping") are not for the user's console.
            execute(QStringLiteral("SET client_min_messages = warning"));
            // Statements kept prepared for a run are planned on every execution, as they were
            // when each was prepared anew: a plan kept from the first rows of a table an import
            // fills (a scan of an empty table) would be read over every row written since.
            // (A server before version 12 has no such setting and plans so already.)
            const int version = scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt();
            if (version >= 120000) execute(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
            // A large read (an import's host rows, a file's register) was compiled to machine code
            // by the server before its first row, which cost more than the read itself (1.3 s of a
            // 2.2 s read); the program's reads are index walks the plain executor runs well.
            if (version >= 110000) execute(QStringLiteral("SET jit = off"));
            // A statement whose program is gone (killed, its machine off) is ended by the server
            // within seconds, not run to its end for nobody; the server looks at the connection
            // only while a statement runs. A server that cannot look (not on Linux) refuses the
            // setting and keeps running such statements out.
            if (version >= 140000) {
                try {
                    execute(QStringLiteral("SET client_connection_check_interval = '2s'"));
                } catch (const DatabaseError&) {
                }
            }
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
    } catch (const DatabaseError& e) {
        db = QSqlDatabase();  // the connection's last handle goes before it
        close();
        // SQLite's READONLY and CANTOPEN, whose words do not say which file it could not write.
        const int primary = e.nativeCode().toInt() & 0xff;
        const QString folder =
            m_backend == Backend::SQLite && (primary == 8 || primary == 14) ? sqliteFolderRefusal(realFile) : QString();
        if (!folder.isEmpty()) throw DatabaseError(DbErrorKind::Other, folder, e.nativeCode(), e.sql());
        throw;
    } catch (...) {
        db = QSqlDatabase();
        close();
        throw;
    }
}

void Database::close() {
    m_reopenOwed = false;
    // The readers lent by this database go with it.
    dbshared::dropReaders(*this);
    // Kept statements belong to the connection: they go before it.
    dbshared::dropKeptStatements(*this);
    // So do the writes sent ahead (undone with the transaction) and the statements they prepared;
    // a transaction sent whole is answered first, if it can be.
    dbshared::readSentAnswer(*this);
    if (auto it = pipelines().find(this); it != pipelines().end()) {
        if (isOpen()) it->second.sync();
        pipelines().erase(it);
    }
    // So does an open batch, rolled back below.
    dbshared::dropBatch(*this);
    // So is what the open transaction wrote.
    dbshared::transactionStep(*this, dbshared::TransactionStep::RolledBack);
    if (m_connectionName.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_depth > 0) db.rollback();
            sqlite3* h = sqliteConnection();
            db.close();
            logsDasConexoes().erase(h);
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_depth = 0;
    if (!m_realFile.isEmpty()) unregisterDatabaseFile(m_realFile);
    m_realFile.clear();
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

qint64 Database::logCopies() const {
    const auto log = logsDasConexoes().find(sqliteConnection());
    return log == logsDasConexoes().end() ? 0 : log->second.tentativas;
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
    DatabaseError e(dbshared::kindOf(*this, error), error.text(), error.nativeErrorCode(), sql,
                    dbshared::Road::of(*this));
    dbshared::endBatchAfterFailure(*this);
    throw e;
}

QSqlQuery Database::select(const QString& sql, const QVariantList& params) const {
    const dbshared::Road road(*this, dbshared::readAccess(sql), sql);
    dbshared::reopenIfEnded(*this);
    dbshared::drainPipeline(*this);
    QSqlQuery q(handle());
    // Qt's PostgreSQL driver streams a forward-only result row by row and drops the rest
    // as soon as another statement runs on the connection, so a loop that writes while
    // reading would stop early there. Its reads are fetched whole instead; reading still
    // goes forward only.
    q.setForwardOnly(m_backend == Backend::SQLite);
    // The server's driver prepares, executes and, when the query ends, lets the statement go:
    // three waits.
    countRoundTrips(m_backend == Backend::PostgreSQL ? 3 : 1);
    if (!q.prepare(sql)) fail(q.lastError(), sql);
    dbshared::bindAll(q, params);
    if (!q.exec()) fail(q.lastError(), sql);
    return q;
}

int Database::execute(const QString& sql, const QVariantList& params, DescribeWritten written) {
    const TemporaryTable temporary = temporaryTableOf(sql);
    // A statement that writes only this connection's scratch (a temporary table made, filled or
    // dropped) writes nothing another station holds: a lock it meets is met reading.
    const dbshared::Road road(*this, temporary.made || writesScratch(sql, m_temporaries) ? DbAccess::Read
                                                                                          : DbAccess::Write,
                              sql);
    if (temporary.dropped) m_temporaries.remove(temporary.name);
    dbshared::reopenIfEnded(*this);
    const int rows = [&] {
        // A row inserted by a unit of a batch is sent ahead: a unit that inserts a document's lines
        // waits once instead of once a line. Only a plain one-row insert tells its count unread.
        if (m_backend == Backend::PostgreSQL && !params.isEmpty()) {
            const dbshared::Batch* b = dbshared::batchOf(*this);
            if (b && b->inUnit && insertsOneRow(sql) && dbshared::sendInUnit(*this, sql, params)) return 1;
            dbshared::drainPipeline(*this);
        }
        if (params.isEmpty()) {
            dbshared::drainPipeline(*this);
            QSqlQuery q(handle());
            countRoundTrips();
            if (!q.exec(sql)) fail(q.lastError(), sql);
            return q.numRowsAffected();
        }
        return dbshared::executeWithParams(*this, sql, params);
    }();
    if (temporary.made) m_temporaries.insert(temporary.name);
    dbshared::noteWrite(*this, sql, params, written);
    return rows;
}

void Database::begin() {
    // Joining the open transaction is speaking in it, too.
    dbshared::enter(*this, QStringLiteral("BEGIN"));
    // A transaction begun by hand is its caller's alone: an open batch is committed first.
    if (dbshared::Batch* b = dbshared::openBatch(*this)) dbshared::endBatch(*b, false);
    if (m_depth > 0) {
        // A nested level joins the transaction: the writes sent ahead stay on their way.
        ++m_depth;
        return;
    }
    dbshared::reopenIfEnded(*this);
    dbshared::drainPipeline(*this);
    ++m_depth;
    QSqlDatabase db = handle();
    countRoundTrips();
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
    dbshared::enter(*this, QStringLiteral("COMMIT"));
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    try {
        dbshared::drainPipeline(*this);
    } catch (const DatabaseError&) {
        // A write sent ahead was refused: the transaction cannot commit and ends here.
        rollback();
        throw;
    }
    --m_depth;
    QSqlDatabase db = handle();
    countRoundTrips();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QSqlError e = q.lastError();
            QSqlQuery r(db);
            r.exec(QStringLiteral("ROLLBACK"));
            dbshared::transactionStep(*this, dbshared::TransactionStep::RolledBack);
            fail(e, QStringLiteral("COMMIT"));
        }
        if (sqlite3* h = sqliteConnection()) copiaLogPulsando(h, m_realFile);
    } else if (!db.commit()) {
        // A COMMIT that fails on PostgreSQL has already ended the transaction (rolled back).
        dbshared::transactionStep(*this, dbshared::TransactionStep::RolledBack);
        fail(db.lastError(), QStringLiteral("COMMIT"));
    }
    dbshared::transactionStep(*this, dbshared::TransactionStep::Committed);
}

void Database::rollback() {
    if (m_depth > 0) dbshared::enter(*this, QStringLiteral("ROLLBACK"), false);
    dbshared::discardPipeline(*this);
    dbshared::transactionStep(*this, dbshared::TransactionStep::RolledBack);
    if (m_depth == 0) return;
    m_depth = 0;
    QSqlDatabase db = handle();
    countRoundTrips();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    db.rollback();
}

void Database::transaction(const std::function<void()>& body) {
    if (dbshared::Batch* b = dbshared::batchOf(*this); b && !b->inUnit && (b->open || m_depth == 0)) {
        dbshared::runBatchUnit(*b, body);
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

bool Database::sendTransaction(const std::function<void()>& body) {
    if (m_backend != Backend::PostgreSQL || m_depth > 0 || dbshared::batchOf(*this)) return false;
    dbshared::enter(*this, QStringLiteral("BEGIN"));
    dbshared::reopenIfEnded(*this);
    dbshared::drainPipeline(*this);
    PostgresPipeline* p = dbshared::pipelineOf(*this);
    if (!p || !p->queueText(QStringLiteral("BEGIN"))) return false;
    dbshared::sentTransactions().erase(this);
    ++m_depth;
    try {
        body();
    } catch (...) {
        rollback();
        throw;
    }
    // A read of body's own ended the round its BEGIN went in; a round gone with the connection
    // is committed the usual way, which tells it.
    if (m_depth != 1 || !(p = dbshared::pipelineOf(*this)) || !p->queueText(QStringLiteral("COMMIT"))) {
        commit();
        return true;
    }
    --m_depth;
    p->send();
    dbshared::sentTransactions()[this].awaited = true;
    return true;
}

std::optional<DatabaseError> Database::answerOfSentTransaction() {
    dbshared::readSentAnswer(*this);
    const auto s = dbshared::sentTransactions().find(this);
    if (s == dbshared::sentTransactions().end()) return std::nullopt;
    std::optional<DatabaseError> error = std::move(s->second.error);
    dbshared::sentTransactions().erase(s);
    return error;
}

bool Database::sentTransactionAnswered() const {
    const auto s = dbshared::sentTransactions().find(this);
    return s != dbshared::sentTransactions().end() && s->second.answered;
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

void Database::setStatementTrace(StatementTrace trace) { dbshared::statementTrace() = std::move(trace); }

Database& gBancoDados() {
    static Database db;
    return db;
}

}  // namespace vexqz
