#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the windows of the goods-note imports.
void register_sped_import_windows() {}

}  // namespace vexqz
