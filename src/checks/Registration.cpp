#include "checks/goodsnotes/frmConQZSNfP.h"
#include "checks/transport/frmConQZSNfCh.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the check windows under their menu entries.
void register_checks_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfP"), [] { return new checks::frmConQZSNfP; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfCh"), [] { return new checks::frmConQZSNfCh; });
}

}  // namespace vexqz
