#pragma once
// A text field of the admin registers: stored blank-padded to its width, placed in a cell of
// the window's layout.
#include "frame/Fields.h"

namespace vexqz {

Field blankTextField(const char* name, const char* label, const char* column, int width, const char* hint, int row,
                     int col = 0, int span = 1);

}  // namespace vexqz
