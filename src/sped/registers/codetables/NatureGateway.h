#pragma once
// The natures of operation of a company (QZNatOperacao), declared once for every writer:
// the IN86 code-table window and imports, and the SPED goods-note writes that add a nature
// their lines name and the register lacks.
//
// The writers bring every value to its stored form themselves, so the declaration carries
// names only and adds no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz {

struct NatureGateway {
    static const DocumentTable& natures();
};

}  // namespace vexqz
