#pragma once
// The accounting tables of the IN86 files, each declared once: the entries (QZCtbLanc, keyed
// by file and entry number) and the monthly balances of an account (QZCtbSaldo).
//
// The writers bring every value to its stored form themselves, so the declarations carry
// names only and add no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct LedgerGateway {
    static const DocumentTable& entries();
    static const DocumentTable& balances();
};

}  // namespace vexqz::in86
