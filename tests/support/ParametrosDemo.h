#pragma once
// The EFD parameters of the demo company's November 2026 file (detailed, criterion 9), which
// several tests write and compare.
#include "sped/generator/GeradorSped.h"

namespace vexqz::test {

inline ParametrosSped parametrosNovembroDemo(const QString& dialeto) {
    ParametrosSped p;
    p.empresa = QStringLiteral("01");
    p.dataInicial = QStringLiteral("01112026");
    p.dataFinal = QStringLiteral("30112026");
    p.contador = QStringLiteral("CONTAB01").leftJustified(14);
    p.recibo = QString(41, QLatin1Char(' '));
    p.indAtiv = 2;
    p.codIncTrib = 1;
    p.codTipoCont = 1;
    p.indAproCred = 1;
    p.tipoApuracao = 9;
    p.rbTribMI = p.rbNaoTribMI = p.rbTribExp = p.rbCumulativa = p.rbTotal = QStringLiteral("0");
    p.dialeto = dialeto;
    return p;
}

}  // namespace vexqz::test
