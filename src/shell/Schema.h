#pragma once
// Creates or upgrades a database from the ordered scripts of db/ (built into the
// program), recording each applied script in SCHEMAVERSAO; loads the demo rows of
// db/demo/ on request.
#include <QStringList>
#include <functional>

#include "platform/Database.h"
#include "platform/UpgradeLock.h"

namespace vexqz::Schema {

// Scripts in the order they apply ("db/010_shell.sql", ...).
QStringList scripts();
QStringList demoScripts();
// What an upgrade tells the one starting the program (a splash kept painted, say).
struct UpgradeProgress {
    std::function<void()> upgrading;         // once: the store is behind this program's scripts
    // Once, right before upgrading, when the store has none of them yet (a new, empty database):
    // its tables are being created, not brought up to date.
    std::function<void()> creating;
    std::function<void()> waitingForOther;   // about every tenth of a second while another station upgrades it
    // About every tenth of a second while a statement of this station's upgrade runs on
    // PostgreSQL: how long so far, and the sessions of other stations it waits for.
    std::function<void(const StatementWait&)> statementRunning;
    // After each statement this station applied, before its commit (again when its script is
    // tried again after meeting another station's lock).
    std::function<void()> statementApplied;
};
// A script of an upgrade: its name, as SCHEMAVERSAO records it, and its text.
struct Script {
    QString name;
    QString text;
};
// What the one starting is shown meanwhile: this station upgrading, or creating the tables of a
// new store (the statement running so far and what it waits for), another station's upgrade
// waited for (how long so far), and, at work, a write waiting for another station's upgrade.
QString upgradingText(const StatementWait& wait = {}, bool creating = false);
QString waitingForOtherText(qint64 elapsedMs);
QString writeWaitingText(qint64 elapsedMs);
// Applies every script not yet recorded and returns the names applied; a store up to date
// costs one read. One station upgrades at a time: another one waits for it, then finds the
// scripts applied. Each script goes in a transaction of its own, but a script of indexes
// only, outside a caller's transaction, goes index by index, so that the stations at work
// are not held; it is recorded once all its indexes are in. A station's write that holds a
// step past the upgrade's wait stops it as not concluded (the next start goes on), never as a
// row held. On PostgreSQL a script held back by another station's lock is undone and tried
// again, so a station's read never waits long behind it. `more` are applied after the
// program's own scripts, as those are (a test's own script).
QStringList createOrUpgrade(Database& db, const UpgradeProgress& progress = {}, const QList<Script>& more = {});
// Loads the demo rows (db/demo/*.sql) and sets the demo users' passwords.
void loadDemo(Database& db);
// Splits a script into statements (";" at the end of a line; "--" comments dropped).
QStringList statements(const QString& script);

}  // namespace vexqz::Schema
