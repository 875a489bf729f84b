#include "platform/UpgradeLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <postgresql/libpq-fe.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/Database.h"
#include "platform/DatabaseShared.h"

namespace vexqz {

namespace {
// The advisory lock's first key, the program's own; the second is the schema's name.
const QString kUpgradeAdvisoryKey = QStringLiteral("1447384913, hashtext(current_schema())");

// Lock files this process holds: its own writes wait for its own steps without a look.
std::unordered_set<std::string>& upgradeFilesHeld() {
    static std::unordered_set<std::string> held;
    return held;
}

UpgradeWaitNotice& upgradeWaitNotice() {
    static UpgradeWaitNotice notice;
    return notice;
}

// Whether another station is upgrading the database whose lock file this is. A lock file any
// user can read is enough: flock needs no more.
bool upgradeByAnother(const std::string& lockFile) {
    // Not blocking: a lock file that is a pipe would hold the write until a writer came.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// SQLite's own schedule of waits, in milliseconds: short at first, a tenth of a second later.
// A write waits the ordinary time for a station's transaction; past it, it goes on waiting as
// long as another station is upgrading the schema (its steps are short, and a writer gets in
// between two of them). The upgrading station's own writes wait for a station at work a step's
// time. Past the ordinary time, whoever shows the notice is told the wait is the upgrade's.
int busyWaitHandler(void* lockFile, int count) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kSteps = int(sizeof kDelays / sizeof *kDelays);
    int waited = 0;
    for (int i = 0; i < std::min(count, kSteps); ++i) waited += kDelays[i];
    if (count > kSteps) waited += (count - kSteps) * kDelays[kSteps - 1];
    const std::string& file = *static_cast<const std::string*>(lockFile);
    const bool own = upgradeFilesHeld().count(file) > 0;
    int delay = kDelays[std::min(count, kSteps - 1)];
    if (own) delay = std::min(delay, kSqliteUpgradeStepWaitMs - waited);
    if (delay > 0 && waited + delay > kSqliteBusyWaitMs) {
        if (!own && !upgradeByAnother(file)) delay = std::min(delay, kSqliteBusyWaitMs - waited);
        else if (const UpgradeWaitNotice& notice = upgradeWaitNotice()) notice(waited);
    }
    if (delay <= 0) return 0;
    sqlite3_sleep(delay);
    return 1;
}

std::string lockFileOf(const QString& databasePath) {
    return QFile::encodeName(realDatabaseFile(databasePath) + QStringLiteral("-upgrade")).toStdString();
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// What a station that cannot open the lock file is told: the file, why, and what to do. Without it
// the station can neither upgrade nor tell another's upgrade from a row held (its writes are
// refused meanwhile).
DatabaseError lockFileUnopened(const QString& lockFile, const QString& why) {
    return DatabaseError(DbErrorKind::Other,
                         QStringLiteral("Não foi possível abrir o arquivo %1: %2. Ele controla a atualização do banco de "
                                        "dados e todo usuário do banco de dados precisa poder lê-lo: peça ao dono do "
                                        "arquivo ou ao administrador que lhe dê a permissão de leitura que o arquivo do "
                                        "banco de dados tem, ou que o apague com todas as estações fechadas.")
                             .arg(lockFile, why));
}

// What a station is told of a name where no lock can be kept: the file, what stands there, and
// what to do. Only a regular file, or a link to one, serves as the lock.
DatabaseError lockFileUnusable(const QString& lockFile, const QString& what) {
    return DatabaseError(DbErrorKind::Other,
                         QStringLiteral("O arquivo %1 %2, e não serve para controlar a atualização do banco de dados. "
                                        "Com todas as estações fechadas, apague-o (o programa o cria de novo) e inicie "
                                        "o programa outra vez.")
                             .arg(lockFile, what));
}

// Gives the lock file open at fd (its state: lock) the database file's group and the mode asked
// (the umask of whoever made it, or an older build, may have kept the other users of a shared
// folder out of it for good). Best effort: only the file's owner, or root, may.
void shareLikeDatabase(int fd, const struct stat& lock, const struct stat& database, mode_t mode) {
    if (lock.st_gid != database.st_gid) {
        [[maybe_unused]] const int grouped = ::fchown(fd, uid_t(-1), database.st_gid);
    }
    if ((lock.st_mode & 07777) != mode) {
        [[maybe_unused]] const int moded = ::fchmod(fd, mode);
    }
}

// The lock file's mode with the read permissions the database file has: read access is all
// flock needs.
mode_t readableLike(const struct stat& lock, const struct stat& database) {
    return (lock.st_mode & 07777) | (database.st_mode & 0444);
}

// Opens an existing lock file for reading, made readable first to the database file's users
// where this user may; -1 when there is none.
int openExistingLockFile(const QByteArray& name, const QString& lockFile, const struct stat* database) {
    // Not blocking: a pipe standing at the name would hold the start until a writer came.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(name.constData(), kFlags);
    int why = fd < 0 ? errno : 0;
    struct stat lock {};
    if (fd < 0 && why == EACCES && database && ::stat(name.constData(), &lock) == 0 &&
        ::chmod(name.constData(), readableLike(lock, *database)) == 0) {
        // Left unreadable to this user, who owns it (or is root): the database's users are let in.
        fd = ::open(name.constData(), kFlags);
        why = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        // A link leading nowhere stands at the name: it cannot be created there, nor opened.
        if ((why == ENOENT || why == ELOOP) && ::lstat(name.constData(), &lock) == 0 && S_ISLNK(lock.st_mode))
            throw lockFileUnusable(lockFile, QStringLiteral("é um link simbólico que não leva a um arquivo"));
        if (why == ENOENT) return -1;
        // Something no open() reads stands at the name (a socket): no lock can be kept there.
        if (why != EACCES && ::stat(name.constData(), &lock) == 0 && !S_ISREG(lock.st_mode))
            throw lockFileUnusable(lockFile, QStringLiteral("não é um arquivo comum"));
        throw lockFileUnopened(lockFile, QString::fromLocal8Bit(std::strerror(why)));
    }
    if (::fstat(fd, &lock) == 0 && !S_ISREG(lock.st_mode)) {
        ::close(fd);
        throw lockFileUnusable(lockFile, QStringLiteral("não é um arquivo comum"));
    }
    if (database && ::fstat(fd, &lock) == 0) shareLikeDatabase(fd, lock, *database, readableLike(lock, *database));
    return fd;
}

// Opens the lock file, creating it when it is not there yet with the database file's own
// permissions and group.
int openLockFile(const QString& lockFile, const QString& databaseFile) {
    const QByteArray name = QFile::encodeName(lockFile);
    struct stat database {};
    const bool known = ::stat(QFile::encodeName(databaseFile).constData(), &database) == 0;
    // Another station may make it between the look and the creation, and, in a shared folder,
    // remove it again: a few rounds, never a start that spins.
    for (int round = 0;; ++round) {
        int fd = openExistingLockFile(name, lockFile, known ? &database : nullptr);
        if (fd >= 0) return fd;
        const mode_t mode = known ? (database.st_mode & 0666) : 0666;
        fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Another station made it meanwhile: open that one.
        if (fd < 0 && errno == EEXIST && round < 20) continue;
        if (fd < 0)
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(lockFile, systemError()));
        // A user outside the database's group keeps the group the system gave.
        struct stat made {};
        if (known && ::fstat(fd, &made) == 0) shareLikeDatabase(fd, made, database, mode);
        return fd;
    }
}

// What keeps an upgrade statement from ending: the other sessions whose locks it waits for, and,
// for an index built without holding the writers, every transaction of the database begun before
// it (another store's included). 0 while it is working rather than waiting; nothing once it has
// ended (a try given up meanwhile says nothing of what it waited for).
std::optional<int> blockersOf(Database& watcher, int pid) {
    const QVariant count = watcher.scalar(
        QStringLiteral("SELECT CASE WHEN s.wait_event_type = 'Lock' THEN (SELECT count(*) FROM pg_stat_activity a "
                       "WHERE a.pid <> s.pid AND a.pid <> pg_backend_pid() AND (a.pid = ANY (pg_blocking_pids(s.pid)) "
                       "OR (a.datid = s.datid AND a.xact_start < s.query_start))) WHEN s.state = 'active' THEN 0 END "
                       "FROM pg_stat_activity s WHERE s.pid = ?"),
        {pid});
    return count.isNull() || !count.isValid() ? std::nullopt : std::optional<int>(count.toInt());
}

// The answer of a statement sent by PQsendQuery, read to its end: the first failure, if any.
std::optional<QSqlError> resultOf(pg_conn* conn) {
    std::optional<QSqlError> failure;
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        if (!failure && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            failure = QSqlError(QString::fromUtf8(PQresultErrorMessage(r)).trimmed(), {}, QSqlError::StatementError,
                                QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)));
        PQclear(r);
    }
    return failure;
}
}  // namespace

QString realDatabaseFile(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

void prepareUpgradeLockFile(const QString& databaseFile) {
    const QString lockFile = QFile::decodeName(QByteArray::fromStdString(lockFileOf(databaseFile)));
    struct stat database {};
    const bool known = ::stat(QFile::encodeName(databaseFile).constData(), &database) == 0;
    const int fd = openExistingLockFile(QFile::encodeName(lockFile), lockFile, known ? &database : nullptr);
    if (fd >= 0) ::close(fd);
}

void waitOutUpgradeSteps(sqlite3* connection, const QString& databasePath) {
    if (!connection) return;
    // Kept for the life of the process: a connection's handler reads it on every wait.
    static std::unordered_set<std::string> files;
    const std::string& file = *files.insert(lockFileOf(databasePath)).first;
    sqlite3_busy_handler(connection, busyWaitHandler, const_cast<std::string*>(&file));
}

void setUpgradeWaitNotice(UpgradeWaitNotice notice) { upgradeWaitNotice() = std::move(notice); }

UpgradeStatements::UpgradeStatements(Database& db, std::function<void(const StatementWait&)> waiting)
    : m_db(db), m_waiting(std::move(waiting)) {}

UpgradeStatements::~UpgradeStatements() = default;

void UpgradeStatements::execute(const QString& sql) {
    if (!m_retrying || !m_clock.isValid()) {
        m_clock.start();
        m_wait = {};
        m_nextLook = 500;  // a statement that ends in less is never asked about
    }
    if (m_db.backend() != Backend::PostgreSQL || !m_waiting) {
        m_db.execute(sql);
        return;
    }
    dbshared::reopenIfEnded(m_db);
    dbshared::drainPipeline(m_db);
    pg_conn* conn = m_db.postgresConnection();
    if (!conn || PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        m_db.execute(sql);
        return;
    }
    const auto lost = [&] { return DatabaseError(DbErrorKind::Lost, kMsgConexaoPerdida, {}, sql); };
    if (!PQsendQuery(conn, sql.toUtf8().constData())) throw lost();
    const auto cancel = [&] {
        if (PGcancel* c = PQgetCancel(conn)) {
            char reason[256];
            PQcancel(c, reason, sizeof reason);
            PQfreeCancel(c);
        }
        resultOf(conn);
    };
    try {
        for (;;) {
            if (!PQconsumeInput(conn)) break;
            if (!PQisBusy(conn)) break;
            pollfd p{PQsocket(conn), POLLIN, 0};
            ::poll(&p, 1, 100);
            if (!PQconsumeInput(conn) || !PQisBusy(conn)) break;
            m_wait.elapsedMs = int(m_clock.elapsed());
            if (m_wait.elapsedMs >= m_nextLook) {
                try {
                    if (const std::optional<int> blockers = blockersOf(watcher(), PQbackendPID(conn)))
                        m_wait.blockers = *blockers;
                } catch (const DatabaseError&) {
                    // Not told what it waits for, the one starting still sees the time go by.
                    m_wait.blockers = 0;
                }
                m_nextLook = m_wait.elapsedMs + 500;
            }
            m_waiting(m_wait);
        }
    } catch (...) {
        cancel();
        throw;
    }
    const std::optional<QSqlError> failure = resultOf(conn);
    if (PQstatus(conn) == CONNECTION_BAD) throw lost();
    if (failure)
        throw DatabaseError(Database::classify(*failure, Backend::PostgreSQL), failure->text(),
                            failure->nativeErrorCode(), sql);
}

Database& UpgradeStatements::watcher() {
    if (!m_watcher) m_watcher = std::make_unique<Database>();
    if (!m_watcher->isOpen())
        m_watcher->open(m_db.settings(), QStringLiteral("upgrade-watch-%1").arg(PQbackendPID(m_db.postgresConnection())));
    return *m_watcher;
}

void UpgradeStatements::pauseBeforeRetry(int ms) {
    m_retrying = true;
    QElapsedTimer pause;
    pause.start();
    if (m_db.backend() == Backend::PostgreSQL && m_waiting) {
        // A try is short: each one is looked at soon after it begins, on a watcher opened now.
        m_nextLook = 0;
        try {
            watcher();
        } catch (const DatabaseError&) {
            // Tried again at the look.
        }
    }
    for (qint64 left = ms; left > 0; left = ms - pause.elapsed()) {
        QThread::msleep(ulong(std::min<qint64>(left, 100)));
        if (!m_waiting) continue;
        m_wait.elapsedMs = int(m_clock.elapsed());
        m_waiting(m_wait);
    }
}

UpgradeLock::UpgradeLock(Database& db) : m_db(db) {
    if (db.backend() == Backend::SQLite)
        m_file = QFile::decodeName(QByteArray::fromStdString(lockFileOf(db.handle().databaseName())));
}

UpgradeLock::~UpgradeLock() {
    try {
        release();
    } catch (const DatabaseError&) {
        // A connection gone has taken its advisory lock with it.
    }
}

bool UpgradeLock::tryTake() {
    if (m_held) return true;
    if (m_db.backend() == Backend::PostgreSQL) {
        m_held = m_db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kUpgradeAdvisoryKey)).toBool();
        return m_held;
    }
    if (m_fd < 0) m_fd = openLockFile(m_file, realDatabaseFile(m_db.handle().databaseName()));
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
    upgradeFilesHeld().insert(QFile::encodeName(m_file).toStdString());
    m_held = true;
    return true;
}

void UpgradeLock::release() {
    if (m_fd >= 0) {
        // Closing the file lets go of the lock.
        if (m_held) upgradeFilesHeld().erase(QFile::encodeName(m_file).toStdString());
        ::close(m_fd);
        m_fd = -1;
        m_held = false;
        return;
    }
    if (!m_held) return;
    m_held = false;
    m_db.scalar(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kUpgradeAdvisoryKey));
}

}  // namespace vexqz
