#pragma once
// The groups of SPED register windows, each registered by a file of its own and called by
// the area's registration.

namespace vexqz {

void register_sped_code_windows();
void register_sped_participant_windows();
void register_sped_import_windows();
void register_sped_credit_windows();
void register_sped_service_note_windows();
void register_sped_asset_windows();
void register_sped_cprb_windows();
void register_sped_other_windows();
void register_sped_energy_windows();
void register_sped_transport_windows();
void register_sped_communication_windows();

}  // namespace vexqz
