#pragma once
// The IN86 auxiliary registers of a company, each declared once: participants
// (QZCadastroPJPF), items (QZCadastroItem) and earnings and deductions (QZProvDesc). The
// windows name their table through these, the host imports replace their rows through them;
// the files and text imports keep the authority's field order (GeradoresAuxiliares.cpp,
// ImportacoesAuxiliares.cpp) over the same columns.
//
// The writers bring every value to its stored form themselves, so the declarations carry
// names only and add no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct AuxiliaryGateway {
    static const DocumentTable& participants();
    static const DocumentTable& items();
    static const DocumentTable& earnings();
};

}  // namespace vexqz::in86
