/*
 * Gathers the registration of the area's windows: it runs the group functions declared in
 * Registration.h, then adds the goods-note window itself. A new group takes effect here only once
 * its function is called in this list.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/goodsnotes/frmMovQZSNfp.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_sped_registers_windows() {
    register_sped_code_windows();
    register_sped_participant_windows();
    register_sped_import_windows();
    register_sped_credit_windows();
    register_sped_service_note_windows();
    register_sped_asset_windows();
    register_sped_cprb_windows();
    register_sped_other_windows();
    register_sped_energy_windows();
    register_sped_transport_windows();
    register_sped_communication_windows();
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSNfp"), [] { return new frmMovQZSNfp; });
}

}  // namespace vexqz
