#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_codes_windows() {}

}  // namespace vexqz
