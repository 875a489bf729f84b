#pragma once
// The stock tables of a unit, each declared once: movements (QZEstEstoque), inventory
// (QZEstInv) and inputs per product (QZEstProduto). The host imports replace their rows
// through these declarations; the files and text imports keep the authority's field order
// (ArquivosEstoque.cpp) over the same columns.
//
// The writers bring every value to its stored form themselves, so the declarations carry
// names only and add no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct StockGateway {
    static const DocumentTable& movements();
    static const DocumentTable& inventory();
    static const DocumentTable& inputs();
};

}  // namespace vexqz::in86
