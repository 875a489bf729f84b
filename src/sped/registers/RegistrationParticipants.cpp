#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the windows of the SPED participants, items, units and services.
void register_sped_participant_windows() {}

}  // namespace vexqz
