#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/assets/frmMovQZSOutAtv.h"

namespace vexqz {

// Registers the fixed-asset credit register under its menu entry.
void register_sped_asset_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSOutAtv"), [] { return new frmMovQZSOutAtv; });
}

}  // namespace vexqz
