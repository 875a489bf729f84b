#pragma once
// The text-file layouts of the service-note imports (dates YYYYMMDD, numbers digits with two
// implied decimals, a sign refused): own headers of 107 characters and lines of 160, third
// parties' headers of 109 and lines of 177. Each field is checked in the layout's order and the
// first failure refuses the line with the field's message; the note number is stored
// zero-filled to the key's width (6 own, 9 third parties). A line is taken only when its note's
// header exists in the unit (with the line's participant for third parties) and carries the
// same emission date.
#include "in86/frame/ImportacaoTextoIN86.h"

namespace vexqz::in86 {

LayoutImportacao LayoutImportacaoNotasServicoProprias();
LayoutImportacao LayoutImportacaoItensServicoProprios();
LayoutImportacao LayoutImportacaoNotasServicoTerceiros();
LayoutImportacao LayoutImportacaoItensServicoTerceiros();

}  // namespace vexqz::in86
