#pragma once
// Creates or upgrades a database from the ordered scripts of db/ (built into the
// program), recording each applied script in SCHEMAVERSAO; loads the demo rows of
// db/demo/ on request.
#include <QStringList>

#include "platform/Database.h"

namespace vexqz::Schema {

// Scripts in the order they apply ("db/010_shell.sql", ...).
QStringList scripts();
QStringList demoScripts();
// Applies every script not yet recorded, each in its own transaction. Returns the names applied.
QStringList createOrUpgrade(Database& db);
// Loads the demo rows (db/demo/*.sql) and sets the demo users' passwords.
void loadDemo(Database& db);
// Splits a script into statements (";" at the end of a line; "--" comments dropped).
QStringList statements(const QString& script);

}  // namespace vexqz::Schema
