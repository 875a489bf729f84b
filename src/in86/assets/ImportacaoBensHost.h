#pragma once
// The fixed assets of a calendar year from the host asset module (CADBENS with its item,
// status, type and depreciation type, and its postings in MOVIMENTOBENS/TRANSATIVO) into
// QZAtvBens. An asset in service in the year (incorporated by 31/12, not written off before
// 1/1) with depreciation postings up to the year's end becomes the row of that year:
// accumulated depreciation before the year, depreciation in the year (absolute values), the
// first depreciation posting as the start, the value in reais from the other postings up to
// the end of the incorporation's month, the write-off only when it falls in the year.
//
// An asset that cannot be imported whole is listed with its reason and the stored row is
// kept: a missing item, status, type or depreciation-type row, no depreciation posting, an
// asset number too wide for the filing number, a negative value. Each asset is replaced in
// one transaction; a row another station holds stops the run.
#include <QDate>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

namespace vexqz::in86 {

ResultadoImportacaoHost ImportaBensHost(int ano);

// The last day of a date's month (February by the year's own calendar).
QDate UltimoDiaDoMes(const QDate& data);

}  // namespace vexqz::in86
