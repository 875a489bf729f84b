#pragma once
// The IN86 files of the service notes, one generator window per register:
//  - own notes: headers (107 characters for a period ending before 2008, 110 from then on,
//    the number in 6 or 9 digits), lines (160 or 163), PIS/Cofins complements of the lines
//    (121) and withheld taxes (173);
//  - notes issued by third parties: headers (109), lines (177), PIS/Cofins credit
//    complements (237) and withheld taxes (187), each with the participant after the date.
// Every file selects its own table by unit and emission date (each table carries the
// header's date). The period's final date alone picks the layout of a run; the PIS/Cofins
// files write, per tax, the quantity pair when its rate per unit is not 0, else the percent
// pair.
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

MontadorRegistro MontadorServicosProprios(const QString& variante);   // QZFisNFSrM
MontadorRegistro MontadorItensServicoProprios(const QString& variante); // QZFisNFSrI
MontadorRegistro MontadorComplementoServicoProprio();   // QZFisNFSrIPC
MontadorRegistro MontadorRetencaoServicoProprio();      // QZFisNFSrMRs
MontadorRegistro MontadorServicosTerceiros();           // QZFisNFSrTM
MontadorRegistro MontadorItensServicoTerceiros();       // QZFisNFSrTI
MontadorRegistro MontadorComplementoServicoTerceiros(); // QZFisNFSrTIPCe
MontadorRegistro MontadorRetencaoServicoTerceiros();    // QZFisNFSrTMRe

// The eight windows, by their form names.
ConfigGerador ConfigServicosProprios();             // frmMovQZFISNFSMExp
ConfigGerador ConfigItensServicoProprios();         // frmMovQZFISNFSIExp
ConfigGerador ConfigComplementoServicoProprio();    // frmMovQZFISNFSIExpPC
ConfigGerador ConfigRetencaoServicoProprio();       // frmMovQZFISNFSMRsExp
ConfigGerador ConfigServicosTerceiros();            // frmMovQZFISNFSTMExp
ConfigGerador ConfigItensServicoTerceiros();        // frmMovQZFISNFSTIExp
ConfigGerador ConfigComplementoServicoTerceiros();  // frmMovQZFISNFSTIExpPCe
ConfigGerador ConfigRetencaoServicoTerceiros();     // frmMovQZFISNFSTMReExp

// A generator window by its form name (one of the eight above); nullptr for another name.
QWidget* NovoGeradorServicos(const QString& nome);
// The eight form names.
QStringList NomesGeradoresServicos();

}  // namespace vexqz::in86
