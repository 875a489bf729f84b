#pragma once
// The "data de atualização" field of the participant and item registers: the date the
// record was last written, shown ddMMyyyy and stored yyyyMMdd.
#include <QString>

#include "frame/Fields.h"

namespace vexqz {

// Today (the server's date) as the field shows it.
QString hojeDDMMAAAA();
// A stored yyyyMMdd date as the field shows it; today when the record has none.
QString dataAtualizacaoMostrada(const QString& gravada);
// The check of a typed date: present, valid (a two-digit year gets its century), not in the
// future. The accepted value is left ddMMyyyy in v; a refusal answers the message.
QString validaDataAtualizacao(QString& v);
// The field itself ("txtDataAtual", ##/##/#### with the F2 calendar) at row, col, checked
// by validator (the window's, which runs validaDataAtualizacao).
Field campoDataAtualizacao(int row, int col, Validator validator);

}  // namespace vexqz
