#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/other/frmMovQZSOutDcc.h"
#include "sped/registers/other/frmMovQZSOutRet.h"

namespace vexqz {

// Registers the other operations and the withholdings under their menu entries.
void register_sped_other_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSOutDcc"), [] { return new frmMovQZSOutDcc; });
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSOutRet"), [] { return new frmMovQZSOutRet; });
}

}  // namespace vexqz
