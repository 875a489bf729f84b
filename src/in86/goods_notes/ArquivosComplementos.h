#pragma once
// The IN86 files of the goods-note complements: PIS/Cofins of exit lines (123 characters),
// of own entry lines with the credit parts (225) and of third parties' lines (239, by the
// header's entry date), with the 2003 period rule; withheld taxes of exit notes (214), of
// own entry notes with the rural-production fields (253) and of third parties' notes (228,
// by the header's entry date). Per tax, the quantity pair (rate per unit, base in quantity)
// is written when the rate per unit is not 0, else the percent pair; both bases carry three
// implied decimals. A value that does not fit its field stops the run naming the record and
// the field; nothing is ever written cut.
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// One tax's pair fields (rate at seqAliquota, base after it) of a PIS/Cofins complement
// record; imposto "PIS" or "COFINS" names the columns. The service-note files use it too,
// with their numbers cut (Formato::NumeroCortado).
void RegraParPisCofins(MontadorRegistro& m, int seqAliquota, const QString& imposto,
                       Formato formato = Formato::Numero);

MontadorRegistro MontadorComplementoSaida();        // QZFisNFPJIPC
MontadorRegistro MontadorComplementoEntrada();      // QZFisNFPJIPCe
MontadorRegistro MontadorComplementoTerceiros();    // QZFisNFTrIPCe
MontadorRegistro MontadorRetencaoSaida();           // QZFisNFPJMRs
MontadorRegistro MontadorRetencaoEntrada();         // QZFisNFPJMRe
MontadorRegistro MontadorRetencaoTerceiros();       // QZFisNFTrMRe

// The rows of a unit (8 characters) and period (YYYYMMDD, both days included).
SelecaoIN86 SelecaoComplementoSaida(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoComplementoEntrada(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoComplementoTerceiros(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoRetencaoSaida(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoRetencaoEntrada(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoRetencaoTerceiros(int tipo, const QString& unidade, const QString& inicial, const QString& final);

ConfigGerador ConfigComplementoSaida();     // frmMovQZFISNFPIExpPC
ConfigGerador ConfigComplementoEntrada();   // frmMovQZFISNFPIExpPCe
ConfigGerador ConfigComplementoTerceiros(); // frmMovQZFISNFTIExpPCe
ConfigGerador ConfigRetencaoSaida();        // frmMovQZFISNFPMRsExp
ConfigGerador ConfigRetencaoEntrada();      // frmMovQZFISNFPMReExp
ConfigGerador ConfigRetencaoTerceiros();    // frmMovQZFISNFTMReExp

}  // namespace vexqz::in86
