#pragma once
// The text-file layouts of the goods-note imports (dates YYYYMMDD, numbers digits with
// implied decimals): own headers of 349 characters, third parties' headers of 239, own lines
// of 296 (before 2003) or 297, third parties' lines of 309 or 310. Each field is checked in
// the layout's order and the first failure refuses the line with the field's message; a note
// number is stored zero-filled as the registers keep it. A line is taken only when its note's
// header exists in the unit and agrees with it (model, series, emission date; the
// participant for third parties).
#include "in86/frame/ImportacaoTextoIN86.h"

namespace vexqz::in86 {

LayoutImportacao LayoutImportacaoNotasProprias();
LayoutImportacao LayoutImportacaoNotasTerceiros();
LayoutImportacao LayoutImportacaoItensProprios();
LayoutImportacao LayoutImportacaoItensTerceiros();

}  // namespace vexqz::in86
