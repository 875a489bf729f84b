#include "shell/WindowRegistry.h"
#include "sped/generator/frmMovQZSpc.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_sped_generator_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSpc"), [] { return new frmMovQZSpc; });
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSpc202504"),
                                   [] { return new frmMovQZSpc(LayoutSped::aPartir202504()); });
}

}  // namespace vexqz
