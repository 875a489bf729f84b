#include "admin/Registration.h"
#include "admin/frmTabCTBEmp.h"
#include "admin/frmTabUni.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_admin_windows() {
    register_user_windows();
    WindowRegistry::instance().add(QStringLiteral("mnuTabEmp"), [] { return new frmTabCTBEmp; });
    WindowRegistry::instance().add(QStringLiteral("mnuTabUni"), [] { return new frmTabUni; });
}

}  // namespace vexqz
