#pragma once
// The fixed assets of a calendar year (QZAtvBens), declared once for every writer: the
// SPED asset import, the IN86 host import, text import and file writer.
//
// The writers bring every value to its stored form themselves, so the declaration carries
// names only and adds no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz {

struct AssetGateway {
    static const DocumentTable& assets();
};

}  // namespace vexqz
