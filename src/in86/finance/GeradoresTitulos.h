#pragma once
// The IN86 titles file (178, the rows of one register by operation date) and the titles
// text-import layout (the same fields, the dates read YYYYMMDD). The register is "CP"
// (payables, TIPO "P") or "CR" (receivables, TIPO "R"), given when the window is made.
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

MontadorRegistro MontadorTitulos();
SelecaoIN86 SelecaoTitulos(const QString& registro, const QString& inicial, const QString& final);
ConfigGerador ConfigTitulos(const QString& registro);   // frmMovQZFINTExp
// A key held by the other register is listed, not replaced.
LayoutImportacao LayoutImportacaoTitulos(const QString& registro);
// The text-import window of a register (frmMovQZFINTItx).
JanelaImportacaoTexto* novoFrmMovQZFINTItx(const QString& registro);

}  // namespace vexqz::in86
