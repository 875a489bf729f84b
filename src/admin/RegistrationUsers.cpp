#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the windows of the users, functions and permissions.
void register_user_windows() {}

}  // namespace vexqz
