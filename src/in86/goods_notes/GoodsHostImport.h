#pragma once
// What the host imports of the goods notes and of their complements share, so that every
// complement finds the note its header import wrote.
#include "in86/frame/HostNoteImport.h"

namespace vexqz::in86 {

// The series of the unit's own notes (GRLAPLVF), blank-padded to 5; empty when none.
QString ownNoteSeries(const QString& unidade);

// The condition that the receipt or freight document of the columns prefix (as "M.ANRMC")
// is booked in the fiscal book, not cancelled, with an entry date from the first to the last
// day bound after it.
QString bookedInPeriod(const QString& prefix);

// The key of a third party's note: participant (type and code), model, series, number.
struct ThirdPartyKey {
    QString participante, modelo, serie, numero;
    QString label() const;
};
// The key of a receipt row (TIPO, FORNECEDOR, MODELO, SERIE_NF, NUM_NF); false, with the row
// listed, when its number cannot be kept.
bool thirdPartyKey(ResultadoImportacaoHost& r, const QSqlRecord& row, ThirdPartyKey& k);

// A host line number as the key keeps it: the last 3 characters of zeros and the text.
QString lineNumber(const QString& host);

}  // namespace vexqz::in86
