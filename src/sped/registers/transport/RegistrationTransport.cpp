/*
 * Ties the menu key mnuMovQZSNfCh to a factory returning a new frmMovQZSNfCh per call.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/transport/frmMovQZSNfCh.h"

namespace vexqz {

void register_sped_transport_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSNfCh"), [] { return new frmMovQZSNfCh; });
}

}  // namespace vexqz
