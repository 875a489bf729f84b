/*
 * Keeps one row per function code in VEXQZMENUSEL: save looks for the row first, then updates or
 * inserts, and remove deletes by the same code.
 */
#include "shell/MenuFunctionGateway.h"

#include "platform/Database.h"

namespace vexqz::MenuFunctionGateway {

void save(Database& db, const QString& function, const QString& description, const QString& name,
          const QString& module) {
    // The code is bound last in the UPDATE but first in the INSERT, following the placeholders.
    if (db.exists(QStringLiteral("SELECT FUNCAO FROM VEXQZMENUSEL WHERE FUNCAO = ?"), {function}))
        db.execute(QStringLiteral("UPDATE VEXQZMENUSEL SET DESCRICAO = ?, NOME = ?, MODULO = ? WHERE FUNCAO = ?"),
                   {description, name, module, function});
    else
        db.execute(QStringLiteral("INSERT INTO VEXQZMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (?, ?, ?, ?)"),
                   {function, description, name, module});
}

void remove(Database& db, const QString& function) {
    db.execute(QStringLiteral("DELETE FROM VexQZMenuSel WHERE Funcao = ? "), {function});
}

}  // namespace vexqz::MenuFunctionGateway
