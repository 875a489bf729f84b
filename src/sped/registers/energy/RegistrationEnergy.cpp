/*
 * Registers, under the name mnuMovQZSNfEn, a factory that makes a new, parentless frmMovQZSNfEn.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/energy/frmMovQZSNfEn.h"

namespace vexqz {

void register_sped_energy_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSNfEn"), [] { return new frmMovQZSNfEn; });
}

}  // namespace vexqz
