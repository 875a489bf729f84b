#pragma once
// The IN86 files of the accounting registers: entries (284, a period of dates) and
// monthly balances (106, a period of months), and their text-import layouts (the same
// fields, the date read YYYYMMDD).
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

MontadorRegistro MontadorLancamentos();
MontadorRegistro MontadorSaldos();
SelecaoIN86 SelecaoLancamentos(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoSaldos(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigLancamentos();   // frmMovQZCTBLExp
ConfigGerador ConfigSaldos();        // frmMovQZCTBSExp

LayoutImportacao LayoutImportacaoLancamentos();
LayoutImportacao LayoutImportacaoSaldos();

}  // namespace vexqz::in86
