#pragma once
// The IN86 files of the auxiliary registers: participants (264-character records), goods
// and services (73) and earnings and deductions (56), each a generator window configured
// here, with the selection of each file type and the record builder of the kind.
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

MontadorRegistro MontadorParticipantes();
MontadorRegistro MontadorItens();
MontadorRegistro MontadorProventosDescontos();

// The rows of a run, ordered by the code; unit 8 characters, dates YYYYMMDD, both inclusive.
SelecaoIN86 SelecaoParticipantes(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoItens(int tipo, const QString& unidade, const QString& inicial, const QString& final);
SelecaoIN86 SelecaoProventosDescontos(int tipo, const QString& unidade, const QString& inicial, const QString& final);

ConfigGerador ConfigParticipantes();        // frmTabQZEExp
ConfigGerador ConfigItens();                // frmTabQZIExp
ConfigGerador ConfigProventosDescontos();   // frmTabQZTExp

}  // namespace vexqz::in86
