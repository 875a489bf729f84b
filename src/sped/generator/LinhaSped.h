#pragma once
// How a record line of the EFD-Contribuições file is formed and how stored values
// become field texts. Every field of every record passes through these routines, so
// the decimal comma, the date order and the removal of "|" and line breaks from stored
// text are decided in one place.
#include <QByteArray>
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

// One record line, built field by field: "|REG|f1|...|fn|".
class LinhaSped {
public:
    explicit LinhaSped(const QString& registro);
    const QString& registro() const { return m_registro; }
    // Appends a field already formed (callers use the routines above).
    LinhaSped& operator<<(const QString& campo);
    LinhaSped& vazio(int quantos = 1);
    // The whole line without its line end.
    const QString& texto() const { return m_texto; }

private:
    QString m_registro;
    QString m_texto;
};

}  // namespace vexqz
