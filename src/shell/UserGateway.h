#pragma once
// The one way to the user's rows that are written outside the user register's own change:
// the password (GRLAMATR) and the screen settings (PARAMQZAMB). The sign-in, the first
// installation, the demo loader, the user register and its company grant write through
// here. Each call runs in the caller's transaction; the user code is blank-padded to 15.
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

}  // namespace UserGateway

}  // namespace vexqz
