#pragma once
// The stock movements of a unit and period from the host's fiscal stock movements
// (LVFARCPE with the item in ENGAITCD), summed per item, document and direction: fiscal
// documents (fiscal code filled) under their fiscal type, internal ones (fiscal code blank
// or null, on every database alike) under their internal type. Quantities and values are
// stored as absolute values, the direction in the movement type; the unit cost is the value
// over the quantity. A document with both directions for an item keeps the last one read.
// Each row is replaced in one transaction; a row another station holds stops the run.
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

namespace vexqz::in86 {

// inicial and final as YYYYMMDD.
ResultadoImportacaoHost ImportaEstoqueHost(const QString& unidade, const QString& inicial, const QString& final);

}  // namespace vexqz::in86
