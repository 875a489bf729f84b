#pragma once
// What the IN86 registers' rules and imports share: the messages several windows give, the
// largest amount a column keeps, and reading a typed amount, a typed date or a digit string.
#include <cstdint>
#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>

#include "common/Valor.h"

namespace vexqz::in86 {

inline const QString kValorInvalido = QStringLiteral("Valor inválido, verifique e corrija");
inline const QString kCodigoBranco = QStringLiteral("Código inválido, não pode ser brancos");
// An option left blank or outside the list, found by the check before a write.
inline const QString kOpcaoNaoSelecionada = QStringLiteral("Uma das opções deverá ser selecionada, verifique e corrija");
inline const QString kDataInvalida = QStringLiteral("Data inválida. Verifique e corrija.");
inline const QString kDataFutura = QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
inline const QString kSinalInvalido =
    QStringLiteral("Sinal inválido, deverá ser (D) para débito ou (C) para crédito.");

// The largest whole part an amount column keeps.
inline constexpr std::int64_t kMaximoValor = 922337203685477LL;

// A typed amount; 0 when the text is no amount.
Valor typedAmount(const QString& text);
// A typed amount within the column's range, the text rewritten with its decimals; none when the
// text is no amount, is too large or (withNegative false) is negative.
std::optional<Valor> readAmount(QString& text, int decimals, bool withNegative = true);
// An amount without its sign.
Valor absoluteAmount(Valor v);
// A date typed as DDMMYYYY; invalid when it is none.
QDate typedDate(const QString& ddmmyyyy);
// True when the text is not empty and all digits.
bool onlyDigits(const QString& text);
// A host column's date (DATE, TIMESTAMP or the ISO text SQLite keeps); invalid when null.
QDate hostDate(const QVariant& v);
// A value as text of a fixed width: cut or filled with blanks on the right.
QString fixedText(const QVariant& v, int width);
// A text of UTF-8 bytes (the windows' captions written in the source).
inline QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace vexqz::in86
