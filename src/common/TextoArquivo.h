#pragma once
// How stored values become the field texts of the delimited files (EFD-Contribuições and
// MANAD): amounts in the short form with a decimal comma, dates reordered, and stored text
// with "|" and every control character turned into blanks, so no field can break a line.
#include <QString>
#include <QVariant>

#include "common/Valor.h"

namespace vexqz {

// The value as the file writes amounts, rates and quantities: "-" for negatives, the
// integer digits without grouping and, only when the value is not whole, a comma and
// the significant decimals (1234.5 gives "1234,5", 100 gives "100", zero "0").
QString TextoValor(Valor valor);
// A database amount (null counts as zero) in that form.
QString TextoValor(const QVariant& valor);
// The same, but an empty text for zero (the layout's "zero as empty" fields).
QString ZeroComoVazio(const QVariant& valor);
// A whole count, digits only.
QString TextoInteiro(const QVariant& valor);

// Stored text made safe for a line: "|" and every control character (codes 0 to 31 and
// 127: CR, LF, TAB ...) become blanks; null gives "".
QString TextoCampo(const QVariant& valor);
// The same, right-trimmed.
QString TextoAparado(const QVariant& valor);
// YYYYMMDD written DDMMYYYY.
QString TextoData(const QVariant& valor);
// The same, but "00000000" (no date) gives an empty field.
QString TextoDataOuVazio(const QVariant& valor);
// YYYYMM written MMYYYY.
QString TextoMes(const QVariant& valor);
// The last n characters of n zeros followed by the trimmed value.
QString ZerosEsquerda(const QString& valor, int n);

}  // namespace vexqz
