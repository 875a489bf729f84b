#pragma once
// The short name the SPED register gateways declare their tables' columns with.
#include "frame/document/DocumentTable.h"

namespace vexqz {

using Column = DocumentTable::Column;

}  // namespace vexqz
