/*
 * Ties the menu entries of users, functions and permissions to the windows they open. Each entry
 * holds a function that creates its window when called, so registering builds none of them.
 * register_admin_windows calls this before adding its own entries.
 */
#include "admin/Registration.h"
#include "admin/frmConTabCon.h"
#include "admin/frmTabConPer.h"
#include "admin/frmTabFuncoes.h"
#include "admin/frmTabMat.h"
#include "admin/frmTabPer.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the windows of the users, functions and permissions.
void register_user_windows() {
    WindowRegistry& r = WindowRegistry::instance();
    r.add(QStringLiteral("mnuTabMat"), [] { return new frmTabMat; });
    r.add(QStringLiteral("mnuTabFun"), [] { return new frmTabFuncoes; });
    r.add(QStringLiteral("mnuTabPer"), [] { return new frmTabPer; });
    r.add(QStringLiteral("mnuTabConPer"), [] { return new frmTabConPer; });
    r.add(QStringLiteral("mnuConTabCon"), [] { return new frmConTabCon; });
}

}  // namespace vexqz
