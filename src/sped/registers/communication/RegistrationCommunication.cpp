/*
 * Registers a factory under the menu name mnuMovQZSNfCm; each call of it builds a new window.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/communication/frmMovQZSNfCm.h"

namespace vexqz {

void register_sped_communication_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSNfCm"), [] { return new frmMovQZSNfCm; });
}

}  // namespace vexqz
