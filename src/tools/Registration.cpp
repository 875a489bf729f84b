#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_tools_windows() {}

}  // namespace vexqz
