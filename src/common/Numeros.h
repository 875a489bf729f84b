#pragma once
// Reading and writing amounts by the database's decimal setting (gSessao().gSeparadorDecimal,
// "." or ","). Arithmetic is done on Valor (fixed point, 4 decimals); doubles are never compared.
//
// One form for every failure: the routines answer std::optional, and nothing means refused.
//  - A value too large for its field is refused, never cut: the routine shows
//    "Valor excede o tamanho do campo: <value> (máximo de <n> dígitos inteiros)." through the
//    DialogService (warning, OK) and answers nothing. The caller stops the write.
//  - ValorNumerico and ValorMonetario answer nothing, without a message, for a text that is no
//    number; the caller words its own refusal.
//
// The FormataValor* results are number texts in the database's decimal mark (for texts the
// database compares or the files carry). Statements bind amounts as parameters: bind Valor::toVariant(), not these texts.
#include <QString>
#include <QVariant>
#include <optional>

#include "common/Valor.h"

namespace vexqz {

// The text of an amount by the decimal setting. Setting ".": the last "." or "," of the text
// decides: "." or none gives the leading number of the text read with "." as the decimal point
// ("12.5abc" gives 12.5, a text with no leading number 0); "," gives the pt-BR reading.
// Setting ",": the pt-BR reading ("1.234,56", "1234,56", "-5"; "." marks thousands). The empty text
// gives 0 under both settings. More than 4 decimals are rounded half away from zero.
std::optional<Valor> ValorMonetario(const QString& texto);
// The same reading as ValorMonetario.
std::optional<Valor> ValorNumerico(const QString& texto);
// Database values: numbers as they are, texts as database texts ("1234.5600"), null as 0.
std::optional<Valor> ValorMonetario(const QVariant& valor);
std::optional<Valor> ValorNumerico(const QVariant& valor);
inline std::optional<Valor> ValorMonetario(const char* texto) { return ValorMonetario(QString::fromUtf8(texto)); }
inline std::optional<Valor> ValorNumerico(const char* texto) { return ValorNumerico(QString::fromUtf8(texto)); }

// Number text with 2..5 decimals in the setting's mark, no thousands mark, at least one integer
// digit. The input is a number or a text as a window shows it ("1.234,56", "1234,56", "1234.5").
// An empty text, or one holding any character outside "0123456789,." (a minus sign included), gives
// zero ("0,00", or "0.00" under the setting "."); so does a negative amount. Rounded half away from
// zero. The text holds at most 18 characters (13 for 2CasasCurto, 8 for 4CasasCurto): a value that
// needs more is refused rather than cut.
std::optional<QString> FormataValor2Casas(const QString& valor);
std::optional<QString> FormataValor3Casas(const QString& valor);
std::optional<QString> FormataValor4Casas(const QString& valor);
std::optional<QString> FormataValor5Casas(const QString& valor);
std::optional<QString> FormataValor2CasasCurto(const QString& valor);  // at most 10 integer digits
std::optional<QString> FormataValor4CasasCurto(const QString& valor);  // at most 3 integer digits (rates)
std::optional<QString> FormataValor2Casas(const Valor& valor);
std::optional<QString> FormataValor3Casas(const Valor& valor);
std::optional<QString> FormataValor4Casas(const Valor& valor);
std::optional<QString> FormataValor5Casas(const Valor& valor);
std::optional<QString> FormataValor2CasasCurto(const Valor& valor);
std::optional<QString> FormataValor4CasasCurto(const Valor& valor);

// Implied-decimal digits of fixed-width files: the value times 100 (1000, 10000) rounded half away
// from zero to a whole number, as digits with no sign, no mark and no zero fill ("0" for zero, a
// negative value or an invalid text). The caller zero-fills to the field width. When largura is
// above 0, a result with more digits than that is refused instead of being cut by the fill.
std::optional<QString> ValorImplicito2Casas(const QString& valor, int largura = 0);
std::optional<QString> ValorImplicito3Casas(const QString& valor, int largura = 0);
std::optional<QString> ValorImplicito4Casas(const QString& valor, int largura = 0);
std::optional<QString> ValorImplicito2Casas(const Valor& valor, int largura = 0);
std::optional<QString> ValorImplicito3Casas(const Valor& valor, int largura = 0);
std::optional<QString> ValorImplicito4Casas(const Valor& valor, int largura = 0);

// The refusal text shown for a value too large for its field.
QString MensagemValorExcedido(const QString& valor, int digitosInteiros);

}  // namespace vexqz
