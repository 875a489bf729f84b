#pragma once
// The inputs per product of a unit from the host's product structures (ENGAESTE with the
// product in ENGAITCD): one row per product revision and component, the scrap folded into
// the gross quantity (absolute value), no loss percentage; the start of validity is the
// revision's effective date (ENGAIREV), else the first logistics record of the product in
// the company and unit (LOGALOGI), else the day of the import (also when reading those
// fails: the error box is shown and the run goes on); the end of validity is the day of the
// import. The host structures carry no company: every one goes under the unit.
// Each row is replaced in one transaction; a row another station holds stops the run.
#include <QDate>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

namespace vexqz::in86 {

ResultadoImportacaoHost ImportaInsumosHost(const QString& unidade, const QDate& hoje);
// The start of validity of a product revision (YYYYMMDD).
QString DataVigenciaFormula(const QString& item, const QString& revisao, const QString& unidade, const QDate& hoje);

}  // namespace vexqz::in86
