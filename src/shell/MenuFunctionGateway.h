#pragma once
// The functions of the menu (VEXQZMENUSEL): registered from the menu tree and removed by the
// functions register. Each call runs in the caller's transaction. No widgets.
#include <QString>

namespace vexqz {

class Database;

namespace MenuFunctionGateway {

// Writes the function's description, control name and module over its row, or adds the row
// when the function has none.
void save(Database& db, const QString& function, const QString& description, const QString& name,
          const QString& module);
// Removes function.
void remove(Database& db, const QString& function);

}  // namespace MenuFunctionGateway

}  // namespace vexqz
