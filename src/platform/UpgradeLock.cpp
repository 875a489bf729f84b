#include "platform/UpgradeLock.h"

#include <QFile>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/Database.h"

namespace vexqz {

namespace {
// The advisory lock's first key, the program's own; the second is the schema's name.
const QString kUpgradeAdvisoryKey = QStringLiteral("1447384913, hashtext(current_schema())");

// Lock files this process holds: its own writes wait for its own steps without a look.
std::unordered_set<std::string>& upgradeFilesHeld() {
    static std::unordered_set<std::string> held;
    return held;
}

// Whether a station (this one or another) is upgrading the database whose lock file this is.
bool upgradeUnderWay(const std::string& lockFile) {
    if (upgradeFilesHeld().count(lockFile)) return true;
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// SQLite's own schedule of waits, in milliseconds: short at first, a tenth of a second later.
int busyWaitHandler(void* lockFile, int count) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kSteps = int(sizeof kDelays / sizeof *kDelays);
    int waited = 0;
    for (int i = 0; i < std::min(count, kSteps); ++i) waited += kDelays[i];
    if (count > kSteps) waited += (count - kSteps) * kDelays[kSteps - 1];
    const int limit =
        upgradeUnderWay(*static_cast<const std::string*>(lockFile)) ? kSqliteUpgradeStepWaitMs : kSqliteBusyWaitMs;
    const int delay = std::min(kDelays[std::min(count, kSteps - 1)], limit - waited);
    if (delay <= 0) return 0;
    sqlite3_sleep(delay);
    return 1;
}

std::string lockFileOf(const QString& databasePath) {
    return (databasePath + QStringLiteral("-upgrade")).toStdString();
}
}  // namespace

void waitOutUpgradeSteps(sqlite3* connection, const QString& databasePath) {
    if (!connection) return;
    // Kept for the life of the process: a connection's handler reads it on every wait.
    static std::unordered_set<std::string> files;
    const std::string& file = *files.insert(lockFileOf(databasePath)).first;
    sqlite3_busy_handler(connection, busyWaitHandler, const_cast<std::string*>(&file));
}

UpgradeLock::UpgradeLock(Database& db) : m_db(db) {
    if (db.backend() == Backend::SQLite) m_file = QString::fromStdString(lockFileOf(db.handle().databaseName()));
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
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                    .arg(m_file, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
    upgradeFilesHeld().insert(m_file.toStdString());
    m_held = true;
    return true;
}

void UpgradeLock::release() {
    if (m_fd >= 0) {
        // Closing the file lets go of the lock.
        if (m_held) upgradeFilesHeld().erase(m_file.toStdString());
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
