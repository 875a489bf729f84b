#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/cprb/frmMovQZSCPDet.h"
#include "sped/registers/cprb/frmMovQZSCPRegApur.h"
#include "sped/registers/cprb/frmMovQZSCPRegC.h"

namespace vexqz {

// Registers the windows of the contribution on gross revenue; the detail windows open
// from these.
void register_sped_cprb_windows() {
    WindowRegistry& r = WindowRegistry::instance();
    r.add(QStringLiteral("mnuMovQZSRegApur"), [] { return new frmMovQZSCPRegApur; });
    r.add(QStringLiteral("mnuMovQZSCPDet"), [] { return new frmMovQZSCPDet; });
    r.add(QStringLiteral("mnuMovQZSRegC"), [] { return new frmMovQZSCPRegC; });
}

}  // namespace vexqz
