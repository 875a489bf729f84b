#pragma once
// CPF and CNPJ check digits and patterns, and the state-registration check.
#include <QString>

namespace vexqz {

// Modulus-11 check of an 11-digit CPF. "00000000000" and any other number of one repeated
// digit pass the check itself: callers that refuse them ask CpfCnpjRepetido.
bool CpfValido(const QString& cpf);
// Modulus-11 check of a CNPJ given as 15 characters, "0" followed by the 14 (a text of just
// the 14 is taken too). The first 12 may be digits or letters (the alphanumeric CNPJ issued
// since July 2026, a character weighing its code minus 48), the last 2 are digits; lower-case
// letters are read as upper case. All-zero numbers pass: refuse them with CpfCnpjRepetido.
bool CnpjValido(const QString& cnpj);
// True when the text's letters and digits are all one character ("00000000000",
// "11111111111111"), numbers the check digits accept and no person or company holds. Also
// true when there are none.
bool CpfCnpjRepetido(const QString& numero);

// A CNPJ as it is stored: its letters in upper case, without the dots, slash, hyphen and
// blanks of the printed form. Numeric CNPJs come out as their digits.
QString NormalizaCnpj(const QString& cnpj);

// The entry mask of CNPJ boxes: letters or digits in the first 12 places, shown in upper
// case, and two digits.
inline const QString kMascaraCnpj = QStringLiteral(">AA.AAA.AAA/AAAA-##");

// "999999999-99": characters 1-9, "-", 10-11.
QString FormataCpf(const QString& cpf);
// "99.999.999/9999-99" from characters 2-3, 4-6, 7-9, 10-13, 14-15 of a 15-character text.
QString FormataCnpj(const QString& cnpj);

// 0 valid, 1 invalid, any other value: the check itself failed (unknown state).
int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);

}  // namespace vexqz
