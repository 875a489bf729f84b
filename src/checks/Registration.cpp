#include "checks/communication/frmConQZSNfCm.h"
#include "checks/energy/frmConQZSNfEn.h"
#include "checks/goodsnotes/frmConQZSNfP.h"
#include "checks/other/frmConQZSOuAt.h"
#include "checks/other/frmConQZSOuDc.h"
#include "checks/other/frmConQZSOuRe.h"
#include "checks/services/frmConQZSNfS.h"
#include "checks/summary/frmConQZSRStrib.h"
#include "checks/transport/frmConQZSNfCh.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the check windows under their menu entries.
void register_checks_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfP"), [] { return new checks::frmConQZSNfP; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfCh"), [] { return new checks::frmConQZSNfCh; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfS"), [] { return new checks::frmConQZSNfS; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfEn"), [] { return new checks::frmConQZSNfEn; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfCm"), [] { return new checks::frmConQZSNfCm; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuDc"), [] { return new checks::frmConQZSOuDc; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuAt"), [] { return new checks::frmConQZSOuAt; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuRe"), [] { return new checks::frmConQZSOuRe; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSRSTrib"), [] { return new checks::frmConQZSRStrib; });
}

}  // namespace vexqz
