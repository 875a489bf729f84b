#pragma once
// The fixed assets of a calendar year (QZAtvBens), declared once for the host import, the
// text import and the file writer.
//
// The writers bring every value to its stored form themselves, so the declaration carries
// names only and adds no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct AssetGateway {
    static const DocumentTable& assets();
};

}  // namespace vexqz::in86
