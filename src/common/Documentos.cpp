/*
 * Checks CPF and CNPJ numbers by their two modulus-11 digits, and cleans and formats their texts.
 * In both checks the second digit is worked out from the computed first one, and only then are the
 * two compared with those given. The checks expect text without punctuation. State registrations
 * are handed on to the platform's routine and its code returned unchanged.
 */
#include "common/Documentos.h"

#include "common/Regras.h"
#include "platform/InscricaoEstadual.h"

namespace vexqz {

namespace {
// A character's weight in the check: its code minus 48 ('0'-'9' give 0-9, 'A'-'Z' 17-42).
int digito(const QString& s, int i) { return s.at(i).unicode() - '0'; }

bool alfanumerico(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Remainder 0 or 1 gives 0, otherwise 11 - remainder.
int dvModulo11(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}
}  // namespace

// Example "12345678909": the first sum is 210, remainder 1, digit 0; the second is 255, remainder
// 2, digit 9.
bool CpfValido(const QString& cpf) {
    if (cpf.size() != 11 || !allDigits(cpf)) return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += digito(cpf, i) * (10 - i);
    const int dv1 = dvModulo11(soma);
    soma = 0;
    for (int i = 0; i < 9; ++i) soma += digito(cpf, i) * (11 - i);
    soma += 2 * dv1;
    const int dv2 = dvModulo11(soma);
    return digito(cpf, 9) == dv1 && digito(cpf, 10) == dv2;
}

bool CnpjValido(const QString& cnpj) {
    QString n;
    if (cnpj.size() == 15) n = cnpj.mid(1).toUpper();
    else if (cnpj.size() == 14) n = cnpj.toUpper();
    // Any other length left n empty; stopping here keeps the indexing below within its 14
    // characters.
    if (n.isEmpty() || !allDigits(n.right(2))) return false;
    for (int i = 0; i < 12; ++i) {
        const QChar c = n.at(i);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    // Weights run from 2 to 9 leftwards and start again. The second row is shifted one place
    // because the first check digit takes weight 2 there. For "00000000000A", 17 * 2 = 34 gives 0,
    // then 17 * 3 + 0 = 51 gives 4.
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int soma = 0;
    for (int i = 0; i < 12; ++i) soma += digito(n, i) * pesos1[i];
    const int dv1 = dvModulo11(soma);
    soma = 0;
    for (int i = 0; i < 12; ++i) soma += digito(n, i) * pesos2[i];
    soma += 2 * dv1;
    const int dv2 = dvModulo11(soma);
    return digito(n, 12) == dv1 && digito(n, 13) == dv2;
}

bool CpfCnpjRepetido(const QString& numero) {
    // Null until the first letter or digit is met, which the others are then compared with.
    QChar primeiro;
    for (QChar c : numero) {
        if (!alfanumerico(c)) continue;
        c = c.toUpper();
        if (primeiro.isNull()) primeiro = c;
        else if (c != primeiro) return false;
    }
    return true;
}

QString NormalizaCnpj(const QString& cnpj) {
    QString out;
    out.reserve(cnpj.size());
    for (const QChar c : cnpj)
        if (alfanumerico(c)) out += c.toUpper();
    return out;
}

QString FormataCpf(const QString& cpf) { return cpf.mid(0, 9) + QLatin1Char('-') + cpf.mid(9, 2); }

// The first character is skipped: "012345678000195" gives 12.345.678/0001-95. A 14-character text
// would come out shifted by one place.
QString FormataCnpj(const QString& cnpj) {
    return cnpj.mid(1, 2) + QLatin1Char('.') + cnpj.mid(3, 3) + QLatin1Char('.') + cnpj.mid(6, 3) + QLatin1Char('/') +
           cnpj.mid(9, 4) + QLatin1Char('-') + cnpj.mid(13, 2);
}

int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf) {
    return ConsisteInscricaoEstadual(inscricao, uf);
}

}  // namespace vexqz
