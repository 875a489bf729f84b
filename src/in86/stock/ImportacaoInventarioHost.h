#pragma once
// The inventory of a unit from the host: situation 1 (own stock held) from the inventory
// book (LVFARICD) of the dates in the range, quantities and values as absolute values;
// situation 3 (third parties' stock held) at every month end in the range, the materials
// received (ADMANFMS) minus those returned (ADMANFDT) up to that day. An item whose two
// month-end totals are zero writes nothing (a stored row stays); a negative total (more
// returned than received) is stored as zero. Items must be in the host item master (ENGAITCD). Each row
// is replaced in one transaction; a row another station holds stops the run.
#include <QDate>
#include <QList>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

namespace vexqz::in86 {

struct ResultadoImportacaoInventario {
    ResultadoImportacaoHost proprio;    // situation 1
    ResultadoImportacaoHost terceiros;  // situation 3, every month end
};

ResultadoImportacaoInventario ImportaInventarioHost(const QString& unidade, const QDate& inicial, const QDate& final);

// The month ends from the initial date's month on, while not after the final date.
QList<QDate> FinsDeMes(const QDate& inicial, const QDate& final);

}  // namespace vexqz::in86
