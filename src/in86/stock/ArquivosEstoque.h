#pragma once
// The IN86 stock-movement file (154 characters), inventory file (66) and inputs-per-product
// file (84) of one unit, their generator windows and their text imports, on the IN86 frames.
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// Quantity with 3 implied decimals, unit cost with 4, values with 2.
MontadorRegistro MontadorEstoque();
SelecaoIN86 SelecaoEstoque(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigEstoque();
LayoutImportacao LayoutImportacaoEstoque();

MontadorRegistro MontadorInventario();
SelecaoIN86 SelecaoInventario(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigInventario();
LayoutImportacao LayoutImportacaoInventario();

// Every row of the unit, whatever its validity; the loss in 5 digits with 2 implied decimals.
MontadorRegistro MontadorInsumos();
SelecaoIN86 SelecaoInsumos(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigInsumos();
LayoutImportacao LayoutImportacaoInsumos();

}  // namespace vexqz::in86
