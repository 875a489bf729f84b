#pragma once
// The IN86 fixed-asset file (271-character records of QZAtvBens of one calendar year), its
// generator window and its text import, described on the IN86 frames.
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

MontadorRegistro MontadorBens();
// The assets of the login company in the year (inicial: the year's first day YYYYMMDD).
SelecaoIN86 SelecaoBens(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigBens();

// The 271-character line with its dates YYYYMMDD; the window gives the year.
LayoutImportacao LayoutImportacaoBens();

}  // namespace vexqz::in86
