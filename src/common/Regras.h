#pragma once
// Small text, document and date rules the company, unit and holder windows apply to
// what the user typed before it is compared, stored or looked up.
#include <QDate>
#include <QString>
#include <QVariant>

namespace vexqz {

// The messages of a typed amount or date that cannot be read.
inline const QString kMsgValorInvalido = QStringLiteral("Valor inválido, verifique e corrija");
inline const QString kMsgDataInvalida = QStringLiteral("Data inválida. Verifique e corrija.");

// Every apostrophe becomes one blank (length kept).
QString tiraApostrofo(const QString& text);
// Blank-padded or cut to width (the one blank-pad of the module).
QString brancos(const QString& text, int width);
// Without its trailing blanks: codes and descriptions come padded to their column's width
// (the one right-trim; ZerosEsquerda of common/TextoArquivo.h is zeros over the trimmed text).
QString rightTrimmed(const QString& text);
// The last width characters of width zeros followed by text: zero-filled, a longer text cut on the left.
QString zeros(const QString& text, int width);
// True when every character is a digit 0 to 9 (the empty text too: callers that need a
// digit or a length say so).
bool allDigits(const QString& text);
// True for a non-empty text of digits only (blanks around allowed).
bool numerico(const QString& text);
// CNPJ check digits on 14 characters, numeric or alphanumeric (CnpjValido); any other length
// fails the check.
bool cnpjValido(const QString& cnpj14);
// CPF check digits on 11 digits; a non-digit character fails the check.
bool cpfValido(const QString& cpf11);
// DDMMYY -> DDMMYYYY ("20" below "90", else "19"); other lengths unchanged.
QString dataComSeculo(const QString& digits);
// Digits of a date box (DDMMYYYY or DDMMYY, slashes allowed) -> the date, or an invalid one.
QDate dataDeDigitos(const QString& text);
// A typed date, blanks around allowed: DDMMYYYY, or DDMMYY given its century first; invalid
// when blank or no date.
QDate typedDate(const QString& text);
// A DATE column as the database returned it (QDate, or ISO text on SQLite).
QDate dataDoBanco(const QVariant& value);
// A DATE or TIMESTAMP column as YYYYMMDD; empty when null or no date.
QString ymdFromDatabase(const QVariant& value);
// A TIMESTAMP column as the database returned it.
QDateTime dataHoraDoBanco(const QVariant& value);

// The state of an address (uf, normalized to two characters in place) and the city typed
// with it: the state must exist and the city (first 30 characters, compared trimmed) must
// belong to it. Answers the message of the failure, empty when both pass; cidadeErrada tells
// the failure is the city's. Database errors are thrown to the caller.
QString validaUfCidade(QString& uf, const QString& cidade, bool& cidadeErrada);

}  // namespace vexqz
