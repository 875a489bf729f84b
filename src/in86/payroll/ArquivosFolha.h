#pragma once
// The IN86 employee file (151 characters: the employees of a unit with payroll in the
// period) and payroll file (51 characters: the payroll lines of a unit in the period), their
// generator windows and their text imports, on the IN86 frames.
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// The number of dependants is written zero-filled to its three positions.
MontadorRegistro MontadorEmpregados();
SelecaoIN86 SelecaoEmpregados(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigEmpregados();
LayoutImportacao LayoutImportacaoEmpregados();

MontadorRegistro MontadorFolha();
SelecaoIN86 SelecaoFolha(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigFolha();
LayoutImportacao LayoutImportacaoFolha();

}  // namespace vexqz::in86
