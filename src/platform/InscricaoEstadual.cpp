/*
 * Checks state registration numbers by recomputing their check digits. ConsisteInscricaoEstadual
 * looks the state up in the table of regras, strips punctuation, refuses stray characters and then
 * runs the rule it found. The rules share a few helpers: soma and somaDecrescente weigh the
 * digits, mod11 and its variant turn a sum into a digit, and fim compares it with the last one.
 * These helpers do not test lengths or characters, so each rule checks the length before calling
 * them and the public function checks the characters.
 */
#include "platform/InscricaoEstadual.h"

#include <QHash>
#include <functional>
#include <initializer_list>

namespace vexqz {

namespace {

int dig(const QString& n, int i) { return n.at(i).unicode() - '0'; }

// Weighted sum of the first weights.size() digits of n.
int soma(const QString& n, std::initializer_list<int> pesos, int inicio = 0) {
    // inicio shifts the window to a later digit. n must hold at least inicio plus as many digits
    // as there are weights.
    int s = 0, i = inicio;
    for (int p : pesos) s += dig(n, i++) * p;
    return s;
}

// Weights from `de` down to 2 over the first de-1 digits.
int somaDecrescente(const QString& n, int de) {
    int s = 0;
    for (int i = 0, p = de; p >= 2; ++i, --p) s += dig(n, i) * p;
    return s;
}

// Remainder 0 or 1 gives 0, else 11 - remainder.
int mod11(int s) {
    // A sum of 24 leaves 2 and gives 9. For the sums used here, which are not negative,
    // mod11Complemento gives the same results.
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 - remainder, with 10 and 11 giving 0.
int mod11Complemento(int s) {
    const int d = 11 - s % 11;
    return d >= 10 ? 0 : d;
}

bool fim(const QString& n, int dv) { return dig(n, int(n.size()) - 1) == dv; }

bool acre(const QString& n) {
    if (n.size() != 13 || !n.startsWith(QLatin1String("01"))) return false;
    const int d1 = mod11Complemento(soma(n, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The second digit is computed over the eleven base digits and the computed first digit. For
    // the base 01000000000 the first sum is 3, giving 8; the second is 4 + 16 = 20, giving 2, so
    // 0100000000082 passes.
    const int d2 = mod11Complemento(soma(n.left(11) + QString::number(d1), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dig(n, 11) == d1 && dig(n, 12) == d2;
}

bool alagoas(const QString& n) {
    if (n.size() != 9 || !n.startsWith(QLatin1String("24"))) return false;
    // Multiplying by 10 before the remainder is another way to get 11 - remainder: for a sum of
    // 24, 240 % 11 is 9, as is 11 - 2. Only a remainder of 10 needs turning into 0.
    const int d = somaDecrescente(n, 9) * 10 % 11;
    return fim(n, d == 10 ? 0 : d);
}

bool amapa(const QString& n) {
    if (n.size() != 9 || !n.startsWith(QLatin1String("03"))) return false;
    const long x = n.left(8).toLong();
    // Number ranges add p to the sum and set d, the digit used when the result is 11. For 03000001
    // the sum is 26, plus 5 is 31, which leaves 9, so the check digit is 2.
    int p = 0, d = 0;
    if (x >= 3000001 && x <= 3017000) { p = 5; d = 0; }
    else if (x >= 3017001 && x <= 3019022) { p = 9; d = 1; }
    int dv = 11 - (p + somaDecrescente(n, 9)) % 11;
    if (dv == 10) dv = 0;
    else if (dv == 11) dv = d;
    return fim(n, dv);
}

bool amazonas(const QString& n) {
    if (n.size() != 9) return false;
    const int s = somaDecrescente(n, 9);
    // The branch matters for a sum of 0: it gives 11, which no digit equals, so nine zeros are
    // refused, while mod11 would have given 0.
    return fim(n, s < 11 ? 11 - s : mod11(s));
}

bool bahia(const QString& n) {
    if (n.size() != 8 && n.size() != 9) return false;
    // The digit that chooses the modulus: the first of 8-digit numbers, the second of 9-digit ones.
    const int tipo = dig(n, n.size() == 8 ? 0 : 1);
    const bool modulo10 = tipo <= 5 || tipo == 8;
    auto dv = [modulo10](int s) {
        if (modulo10) return s % 10 == 0 ? 0 : 10 - s % 10;
        return mod11(s);
    };
    // Both check digits stand at the end, so the base has 6 or 7 digits. For 100000 the first
    // digit chooses modulus 10; the sum 7 gives d2 = 3, then 8 + 6 = 14 gives d1 = 6, and the
    // whole number is 10000063.
    const int base = int(n.size()) - 2;
    // The second check digit comes first, then the first over the base and the second.
    const int d2 = dv(somaDecrescente(n, base + 1));
    const int d1 = dv(somaDecrescente(n.left(base) + QString::number(d2), base + 2));
    return dig(n, base) == d1 && dig(n, base + 1) == d2;
}

bool padrao9(const QString& n) { return n.size() == 9 && fim(n, mod11(somaDecrescente(n, 9))); }
bool padrao9Complemento(const QString& n) { return n.size() == 9 && fim(n, mod11Complemento(somaDecrescente(n, 9))); }

bool distritoFederal(const QString& n) {
    if (n.size() != 13 || !(n.startsWith(QLatin1String("07")) || n.startsWith(QLatin1String("08")))) return false;
    const int d1 = mod11Complemento(soma(n, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = mod11Complemento(soma(n.left(11) + QString::number(d1), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dig(n, 11) == d1 && dig(n, 12) == d2;
}

bool goias(const QString& n) {
    if (n.size() != 9) return false;
    const int prefixo = n.left(2).toInt();
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29)) return false;
    const long x = n.left(8).toLong();
    // This one base number is accepted with either check digit, so it must be caught before the
    // general rule.
    if (x == 11094402) return dig(n, 8) == 0 || dig(n, 8) == 1;
    const int r = somaDecrescente(n, 9) % 11;
    int dv = 11 - r;
    if (r == 0) dv = 0;
    else if (r == 1) dv = (x >= 10103105 && x <= 10119997) ? 1 : 0;
    return fim(n, dv);
}

bool maranhao(const QString& n) { return n.startsWith(QLatin1String("12")) && padrao9(n); }

bool matoGrosso(QString n) {
    // Numbers of 9 or 10 digits are filled with zeros on the left so that the ten weights line up.
    // The zeros add nothing to the sum. The parameter is taken by value because it is changed
    // here.
    if (n.size() >= 9 && n.size() < 11) n = n.rightJustified(11, QLatin1Char('0'));
    return n.size() == 11 && fim(n, mod11(soma(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool matoGrossoDoSul(const QString& n) {
    if (n.size() != 9 || !(n.startsWith(QLatin1String("28")) || n.startsWith(QLatin1String("50")))) return false;
    const int r = somaDecrescente(n, 9) % 11;
    const int dv = r == 0 ? 0 : (11 - r > 9 ? 0 : 11 - r);
    return fim(n, dv);
}

bool minasGerais(const QString& n) {
    if (n.size() != 13) return false;
    // First digit: a 0 goes after the municipality code; weights 1,2,1,2... and the digits of
    // the products are summed; the check digit completes the next multiple of ten.
    const QString b = n.left(3) + QLatin1Char('0') + n.mid(3, 8);
    int s = 0;
    for (int i = 0; i < b.size(); ++i) {
        const int prod = dig(b, i) * (i % 2 == 0 ? 1 : 2);
        s += prod / 10 + prod % 10;
    }
    // The outer remainder turns 10 into 0: a sum of 38 gives 2 and a sum of 40 gives 0. The
    // inserted 0 serves this digit only; the second is computed on the number as written.
    const int d1 = (10 - s % 10) % 10;
    const int d2 = mod11(soma(n.left(11) + QString::number(d1), {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dig(n, 11) == d1 && dig(n, 12) == d2;
}

bool para(const QString& n) { return n.startsWith(QLatin1String("15")) && padrao9(n); }

bool parana(const QString& n) {
    if (n.size() != 10) return false;
    const int d1 = mod11(soma(n, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int d2 = mod11(soma(n.left(8) + QString::number(d1), {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return dig(n, 8) == d1 && dig(n, 9) == d2;
}

bool pernambuco(const QString& n) {
    if (n.size() == 9) {
        const int d1 = mod11(somaDecrescente(n, 8));
        const int d2 = mod11(somaDecrescente(n.left(7) + QString::number(d1), 9));
        return dig(n, 7) == d1 && dig(n, 8) == d2;
    }
    if (n.size() == 14) {  // the former 14-digit registration
        int d = 11 - soma(n, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Here 10 becomes 0 and 11 becomes 1, unlike mod11, which gives 0 for both.
        if (d > 9) d -= 10;
        return fim(n, d);
    }
    return false;
}

bool rioDeJaneiro(const QString& n) { return n.size() == 8 && fim(n, mod11(soma(n, {2, 7, 6, 5, 4, 3, 2}))); }

bool rioGrandeDoNorte(const QString& n) {
    if (!n.startsWith(QLatin1String("20")) || (n.size() != 9 && n.size() != 10)) return false;
    // The length sets the starting weight, so the sum covers all digits but the last: weights 9 to
    // 2 for nine digits, 10 to 2 for ten.
    const int d = somaDecrescente(n, int(n.size())) * 10 % 11;
    return fim(n, d == 10 ? 0 : d);
}

bool rioGrandeDoSul(const QString& n) {
    return n.size() == 10 && fim(n, mod11Complemento(soma(n, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool rondonia(const QString& n) {
    int d;
    // With 14 digits, 13 are weighed. The 9-digit form skips the first three and weighs the next
    // five.
    if (n.size() == 14) d = 11 - soma(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else if (n.size() == 9) d = 11 - soma(n, {6, 5, 4, 3, 2}, 3) % 11;  // former: municipality + 5 digits
    else return false;
    if (d >= 10) d -= 10;
    return fim(n, d);
}

bool roraima(const QString& n) {
    // The weights rise and the remainder of 9 is itself the check digit: 24000000 sums to 2 + 8 =
    // 10, which leaves 1, so 240000001 passes.
    return n.size() == 9 && n.startsWith(QLatin1String("24")) && fim(n, soma(n, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool saoPaulo(const QString& n) {
    if (n.startsWith(QLatin1Char('P'))) {  // rural producer: P + 8 digits, check digit, 3 digits
        const QString d = n.mid(1);
        if (d.size() != 12) return false;
        for (QChar c : d)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return dig(d, 8) == soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    }
    if (n.size() != 12) return false;
    // The check digits are the ninth and the twelfth, and a remainder of 10 counts as 0. For
    // 10000000 the first is 1; with 00 after it the second sum is 3 + 4 = 7, giving 100000001007.
    const int d1 = soma(n, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    const int d2 = soma(n, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return dig(n, 8) == d1 && dig(n, 11) == d2;
}

bool tocantins(const QString& n) {
    if (n.size() == 9) return padrao9(n);
    if (n.size() == 11) {  // former: digits 3-4 the company type, left out of the sum
        const QString tipo = n.mid(2, 2);
        if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
            tipo != QLatin1String("99"))
            return false;
        // Joining the first two digits to the six after the company type gives the eight digits
        // that the weights 9 to 2 need.
        return fim(n, mod11(somaDecrescente(n.left(2) + n.mid(4, 6), 9)));
    }
    return false;
}

using Regra = std::function<bool(const QString&)>;

const QHash<QString, Regra>& regras() {
    static const QHash<QString, Regra> r = {
        {QStringLiteral("AC"), acre},          {QStringLiteral("AL"), alagoas},
        {QStringLiteral("AP"), amapa},         {QStringLiteral("AM"), amazonas},
        {QStringLiteral("BA"), bahia},         {QStringLiteral("CE"), padrao9Complemento},
        {QStringLiteral("DF"), distritoFederal}, {QStringLiteral("ES"), padrao9},
        {QStringLiteral("GO"), goias},         {QStringLiteral("MA"), maranhao},
        {QStringLiteral("MT"), matoGrosso},    {QStringLiteral("MS"), matoGrossoDoSul},
        {QStringLiteral("MG"), minasGerais},   {QStringLiteral("PA"), para},
        {QStringLiteral("PB"), padrao9Complemento}, {QStringLiteral("PR"), parana},
        {QStringLiteral("PE"), pernambuco},    {QStringLiteral("PI"), padrao9Complemento},
        {QStringLiteral("RJ"), rioDeJaneiro},  {QStringLiteral("RN"), rioGrandeDoNorte},
        {QStringLiteral("RS"), rioGrandeDoSul}, {QStringLiteral("RO"), rondonia},
        {QStringLiteral("RR"), roraima},       {QStringLiteral("SC"), padrao9},
        {QStringLiteral("SP"), saoPaulo},      {QStringLiteral("SE"), padrao9Complemento},
        {QStringLiteral("TO"), tocantins},
    };
    return r;
}

}  // namespace

int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf) {
    // The state is looked up before the number, so even "ISENTO" answers kInscricaoUfDesconhecida
    // when the state has no rule.
    const auto regra = regras().constFind(uf.trimmed().toUpper());
    if (regra == regras().constEnd()) return kInscricaoUfDesconhecida;
    QString n = inscricao.trimmed().toUpper();
    if (n == QLatin1String("ISENTO")) return kInscricaoValida;
    n.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (n.isEmpty()) return kInscricaoInvalida;
    // After this loop only digits are left, apart from a possible leading P. dig depends on that,
    // since it just subtracts the code of "0".
    for (qsizetype i = 0; i < n.size(); ++i) {
        const QChar c = n.at(i);
        const bool produtorSp = i == 0 && c == QLatin1Char('P');
        if (!produtorSp && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return kInscricaoInvalida;
    }
    // The loop lets a leading P through for any state, and only the São Paulo rule can deal with
    // it; elsewhere dig would put 32 for it into the sum.
    if (n.startsWith(QLatin1Char('P')) && regra.key() != QLatin1String("SP")) return kInscricaoInvalida;
    return (*regra)(n) ? kInscricaoValida : kInscricaoInvalida;
}

}  // namespace vexqz
