#pragma once
// The IN86 files of the goods notes: headers of the company's own notes (349 characters for
// a period ending before 2008, 440 from then on), headers of notes issued by third parties
// (239 or 330, selected by entry date), lines of own notes (296 for a period ending before
// 2003, 297 up to 2007, 302 from 2008) and lines of third parties' notes (309, 310 or 315,
// selected by their header's entry date). The period's final date alone picks the layout of
// every record of a run and the listing's tag. Each is a generator window configured here.
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// The layout tag of a run from its last day (YYYYMMDD): headers "ANTER" before 2008, else
// "APOS"; lines "ANTER" before 2003, "ANTER1" before 2008, else "APOS".
QString VarianteCabecalhos(const QString& final);
QString VarianteItens(const QString& final);
// A line file's period may not run from before 2003 to after it (the layouts differ);
// the refusal's message, empty when the period passes. Dates DDMMYYYY.
QString RegraPeriodoItens(const QString& inicial, const QString& final);

MontadorRegistro MontadorNotasProprias(const QString& variante);
MontadorRegistro MontadorNotasTerceiros(const QString& variante);
MontadorRegistro MontadorItensProprios(const QString& variante);
MontadorRegistro MontadorItensTerceiros(const QString& variante);

// The rows of a unit (8 characters) and period (YYYYMMDD, both days included).
SelecaoIN86 SelecaoNotasProprias(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoNotasTerceiros(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoItensProprios(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoItensTerceiros(int tipo, const QString& unidade, const QString& inicial, const QString& final);

// The file window of a note register or complement: its name, title and table; the period
// by emission date, or by entry date for the notes of third parties (entrada).
ConfigGerador noteFileWindow(const QString& nome, const QString& titulo, const QString& tabela, bool entrada);

ConfigGerador ConfigNotasProprias();     // frmMovQZFISNFPMExp
ConfigGerador ConfigNotasTerceiros();    // frmMovQZFISNFTMExp
ConfigGerador ConfigItensProprios();     // frmMovQZFISNFPIExp
ConfigGerador ConfigItensTerceiros();    // frmMovQZFISNFTIExp

}  // namespace vexqz::in86
