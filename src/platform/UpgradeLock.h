#pragma once
// One station at a time brings a database's schema up to date; another one starting meanwhile
// waits for it instead of running the same scripts. The lock ends with the process that holds
// it, however it ends: on PostgreSQL a session advisory lock (per schema: several stores may
// share one database), on SQLite an exclusive flock on a file beside the database's
// ("<file>-upgrade"), which the system drops when the process dies.
//
// On SQLite an upgrade writes in short steps (one index each); a station at work that meets
// one waits for it, longer than for an ordinary write, as long as some station holds the lock.
#include <QString>

struct sqlite3;

namespace vexqz {

class Database;

// How long a SQLite write waits for another station's transaction before it is refused as
// held, and how long while that station is upgrading the schema (one step of the upgrade).
inline constexpr int kSqliteBusyWaitMs = 1500;
inline constexpr int kSqliteUpgradeStepWaitMs = 30000;

class UpgradeLock {
public:
    explicit UpgradeLock(Database& db);
    ~UpgradeLock();  // lets go of it
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

    // Takes the lock when no other station holds it; never waits.
    bool tryTake();
    void release();
    bool held() const { return m_held; }

private:
    Database& m_db;
    QString m_file;  // SQLite: the lock file
    int m_fd = -1;
    bool m_held = false;
};

// Replaces the SQLite connection's busy timeout by the waits above; databasePath names the
// database's file.
void waitOutUpgradeSteps(sqlite3* connection, const QString& databasePath);

}  // namespace vexqz
