#pragma once
// One station at a time brings a database's schema up to date; another one starting meanwhile
// waits for it instead of running the same scripts. The lock ends with the process that holds
// it, however it ends: on PostgreSQL a session advisory lock (per schema: several stores may
// share one database), on SQLite an exclusive flock on a file beside the database's real file
// ("<file>-upgrade", links followed, so every path to one database names one lock), which the
// system drops when the process dies.
//
// On SQLite an upgrade writes in short steps (one index each); a station at work that meets
// one waits for it as long as another station holds the lock, and is told so meanwhile.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace vexqz {

class Database;

// How long a write waits for another station's transaction before it is refused as held (a
// server's lock wait too), and how long the upgrading station's own write waits for a station at work.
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
    // SQLite: the lock file of this database.
    const QString& file() const { return m_file; }

private:
    Database& m_db;
    QString m_file;
    int m_fd = -1;
    bool m_held = false;
};

// The database's file as the system knows it, links and "." / ".." resolved; the path itself
// when there is no such file yet.
QString realDatabaseFile(const QString& databasePath);

// Before a station opens the SQLite database whose real file this is: an upgrade lock file left
// there is made readable to the database file's users where this user may (its owner, root); one
// this station still cannot open is refused (DatabaseError), naming it and what to do, since the
// station could neither upgrade nor tell another station's upgrade from a row held.
void prepareUpgradeLockFile(const QString& databaseFile);

// Replaces the SQLite connection's busy timeout by the waits above; databasePath names the
// database's file.
void waitOutUpgradeSteps(sqlite3* connection, const QString& databasePath);

// Told about every tenth of a second while a SQLite write of this process waits past the
// ordinary time because of an upgrade: a station at work's write for another station's
// upgrade, or this station's upgrade for a station at work's write (waitedMs: how long so far,
// from the write's first try); the wait is over when the program's events run again. Empty:
// nobody is told.
using UpgradeWaitNotice = std::function<void(int waitedMs)>;
void setUpgradeWaitNotice(UpgradeWaitNotice notice);

// What an upgrade statement on PostgreSQL is waiting for, told while it runs.
struct StatementWait {
    int elapsedMs = 0;
    // Sessions of other stations whose locks or open transactions the statement waits to end
    // (0: it is working, or the server could not be asked).
    int blockers = 0;
};
// Runs the statements of an upgrade, telling `waiting` about every tenth of a second while one
// runs on PostgreSQL (what it waits for is asked of the server on a connection of its own, opened
// once for them all) and while the upgrade pauses before trying again what a lock held back. The
// time told runs from the statement's start; once one was held back, from the start of its first
// try, across the tries that follow.
class UpgradeStatements {
public:
    UpgradeStatements(Database& db, std::function<void(const StatementWait&)> waiting);
    ~UpgradeStatements();
    UpgradeStatements(const UpgradeStatements&) = delete;
    UpgradeStatements& operator=(const UpgradeStatements&) = delete;

    // Runs a statement without parameters; throws DatabaseError as Database::execute does.
    void execute(const QString& sql);
    // Waits `ms` before the upgrade tries again, telling meanwhile what it last waited for.
    void pauseBeforeRetry(int ms);

private:
    Database& watcher();  // the connection that asks the server what a statement waits for

    Database& m_db;
    std::function<void(const StatementWait&)> m_waiting;
    QElapsedTimer m_clock;
    StatementWait m_wait;
    qint64 m_nextLook = 0;
    bool m_retrying = false;
    std::unique_ptr<Database> m_watcher;
};

}  // namespace vexqz
