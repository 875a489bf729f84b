/*
 * Each function sends one statement with its values bound as parameters, and neither opens nor
 * commits a transaction.
 */
#include "admin/AuthorizationGateway.h"

#include "common/Dates.h"
#include "platform/Database.h"

namespace vexqz::AuthorizationGateway {

// A plain insert: it does not look for an existing grant of the same function.
void grant(Database& db, const QString& company, const QString& user, const QString& function,
           const QString& description, const QDateTime& day, const QString& by) {
    db.execute(QStringLiteral("INSERT INTO AutorizaMatrQZ (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                              "MATRATUAL) VALUES (?, ?, ?, ?, ?, ?)"),
               {company, user, function, description, day, by});
}

void revokeAll(Database& db, const QString& company, const QString& user) {
    db.execute(QStringLiteral("DELETE FROM AutorizaMatrQZ WHERE CODIGOEMP = ? AND MATRICULA = ? "), {company, user});
}

// Compares just the first two characters of the code, so branch 11 removes 1101 and 1150 but keeps
// 1201. A longer branch matches nothing.
void revokeBranch(Database& db, const QString& company, const QString& user, const QString& branch) {
    db.execute(QStringLiteral("DELETE FROM AutorizaMatrQZ WHERE CodigoEmp = ? AND Matricula = ? AND ") +
                   Substring(QStringLiteral("Funcao"), 1, 2) + QStringLiteral(" = ? "),
               {company, user, branch});
}

// No company or user in the condition, unlike the other deletions.
void revokeFunction(Database& db, const QString& function) {
    db.execute(QStringLiteral("DELETE FROM AutorizaMatrQZ WHERE Funcao = ? "), {function});
}

}  // namespace vexqz::AuthorizationGateway
