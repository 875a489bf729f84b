#pragma once
// The one way to the user's rows that are written outside the user register's own change:
// the password (GRLAMATR) and the screen settings (PARAMQZAMB), the removal of a user with
// the rows that belong to the user, and the user register's change log. The sign-in, the first
// installation, the demo loader, the user register and its company grant write through
// here. Each call runs in the caller's transaction; the user code is blank-padded to 15.
#include <QDateTime>
#include <QString>

namespace vexqz {

class Database;

namespace UserGateway {

// Stores the password column as given (a hash, or blanks: "choose one at the next
// sign-in") with its renewal date (YYYYMMDD). Answers the rows changed: 0 when there is no
// such user.
int setPassword(Database& db, const QString& user, const QString& stored, const QString& renewal);

// The screen settings, "S" or "N" each: windows in cascade, windows fitted to the screen.
void saveScreenSettings(Database& db, const QString& user, const QString& cascade, const QString& fit);
// The default settings ("S", "S") for a user who has none yet; a user who has them keeps them.
void ensureScreenSettings(Database& db, const QString& user);

// Removes user with the rows that belong to the user only: company grants, password, company
// permissions, screen settings, function rights and report rights.
void remove(Database& db, const QString& user);

// Logs a change of the user register (LOGTABVEXF, table GRLAMATR) made by who in company at
// the moment at; operation, original and changed are blank-padded to their columns.
void logChange(Database& db, const QString& company, const QString& user, const QDateTime& at,
               const QString& operation, const QString& original, const QString& changed, const QString& who);

}  // namespace UserGateway

}  // namespace vexqz
