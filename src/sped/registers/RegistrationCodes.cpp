#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the windows of the SPED code tables.
void register_sped_code_windows() {}

}  // namespace vexqz
