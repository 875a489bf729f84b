#pragma once
// The functions a user may run in a company (AutorizaMatrQZ), written in bulk: a module's
// functions granted at once, one user's rights copied to others or withdrawn, a removed
// function taken from everyone. The one-function window (frmTabPer) writes its rows through
// the register frame. Each call runs in the caller's transaction. No widgets.
#include <QDateTime>
#include <QString>

namespace vexqz {

class Database;

namespace AuthorizationGateway {

// Grants function to user in company, with its description, stamped with day and the
// user who grants it (by).
void grant(Database& db, const QString& company, const QString& user, const QString& function,
           const QString& description, const QDateTime& day, const QString& by);
// Removes all the functions of user in company.
void revokeAll(Database& db, const QString& company, const QString& user);
// Removes the functions of user in company whose code starts with branch (two characters,
// the menu branch: "11", "12", ...).
void revokeBranch(Database& db, const QString& company, const QString& user, const QString& branch);

// Removes function from every user of every company (the function itself is going).
void revokeFunction(Database& db, const QString& function);

}  // namespace AuthorizationGateway

}  // namespace vexqz
