/*
 * Reads amounts from typed text, database values and Valor, and writes them back as number text,
 * implied-decimal digits or Valor. Each reader yields a Decimal, arredonda rounds its digits, and
 * formata, implicito or paraValor checks the size and builds the result; a driver value of another
 * numeric type, such as a double, goes to Valor directly. Sizes are checked after rounding, since
 * a carry can add a digit, and an excess is told through avisa and answered with nothing. The
 * decimal mark comes from the session at each call, so the same text can read differently once
 * that setting changes.
 */
#include "common/Numeros.h"

#include "common/Regras.h"
#include "common/Session.h"
#include "platform/DialogService.h"

namespace vexqz {

namespace {

// A decimal number as its digits, so formatting never passes through a double.
struct Decimal {
    // May be set on a zero too ("-0", or -0.00001 once rounded), so a test for a negative amount
    // must also ask ehZero.
    bool negativo = false;
    QString inteiro;  // digits, possibly empty or with leading zeros
    QString fracao;   // digits
};

// The largest amount let through, 99999999999999.9999, is 999999999999999999 in raw units, below
// the 64-bit limit of about 9.22e18; a fifteenth digit could pass it.
constexpr int kMaxDigitosValor = 14;  // what Valor holds without overflow

// Only ASCII digits count: QChar::isDigit would also take digits of other scripts.
bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Leaves at least one digit: "007" gives "7", while "000" and the empty text give "0". The size
// checks rely on this, as they count the characters of the integer part.
QString semZerosEsquerda(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char('0')) ++i;
    const QString r = s.mid(i);
    return r.isEmpty() ? QStringLiteral("0") : r;
}

// An empty Decimal counts as zero.
bool ehZero(const Decimal& d) {
    for (QChar c : d.inteiro + d.fracao)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// Rounded half away from zero to n decimals; the integer part without leading zeros.
Decimal arredonda(const Decimal& d, int n) {
    Decimal r;
    r.negativo = d.negativo;
    // Nothing to round: the fraction is only filled with zeros, so the result has exactly n
    // decimals.
    if (d.fracao.size() <= n) {
        r.inteiro = semZerosEsquerda(d.inteiro);
        r.fracao = d.fracao.leftJustified(n, QLatin1Char('0'));
        return r;
    }
    // Integer and kept decimals are joined so a carry can cross the decimal mark. 9.995 to 2
    // decimals: "999" is kept, the dropped 5 rounds up, every 9 turns to 0 and a 1 goes in front,
    // giving "1000", split below into 10 and 00.
    QString digitos = semZerosEsquerda(d.inteiro) + d.fracao.left(n);
    // The first dropped digit alone decides, and the sign plays no part, which is what makes
    // halves go away from zero.
    if (d.fracao.at(n).digitValue() >= 5) {
        qsizetype i = digitos.size() - 1;
        while (i >= 0 && digitos.at(i) == QLatin1Char('9')) digitos[i--] = QLatin1Char('0');
        if (i >= 0) digitos[i] = QChar(digitos.at(i).unicode() + 1);
        else digitos.prepend(QLatin1Char('1'));
    }
    // Split from the right, because a carry may have made the integer part one digit longer.
    r.inteiro = semZerosEsquerda(digitos.left(digitos.size() - n));
    r.fracao = digitos.right(n);
    return r;
}

Decimal deValor(const Valor& v) {
    const std::int64_t raw = v.raw();
    // Negated as unsigned: the lowest 64-bit value has no positive counterpart in the signed type,
    // and negating it there would overflow.
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    Decimal d;
    d.negativo = raw < 0;
    d.inteiro = QString::number(a / Valor::kEscala);
    // The remainder needs its leading zeros: raw 10050 is 1 and 50, so the fraction must read
    // "0050" (1.0050), not "50".
    d.fracao = QStringLiteral("%1").arg(a % Valor::kEscala, 4, 10, QLatin1Char('0'));
    return d;
}

// Any setting other than "." writes a comma, an unset one included.
QChar marcaDecimal() {
    return gSessao().gSeparadorDecimal == QLatin1String(".") ? QLatin1Char('.') : QLatin1Char(',');
}

// A number as the windows show it or as typed with a decimal point: only digits, "," and ".".
// Both marks present: the last one is the decimal mark, the other kind groups thousands.
// One kind only: a single one is the decimal mark; several "." group thousands ("1.234.567").
std::optional<Decimal> leTextoFormatavel(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!ehDigito(c) && c != QLatin1Char(',') && c != QLatin1Char('.')) return std::nullopt;
    const qsizetype pontos = t.count(QLatin1Char('.')), virgulas = t.count(QLatin1Char(','));
    QChar decimal;
    // "1.234,56" and "1,234.56" both read as 1234.56, whatever the session's setting.
    if (pontos && virgulas) decimal = t.lastIndexOf(QLatin1Char('.')) > t.lastIndexOf(QLatin1Char(','))
                                          ? QLatin1Char('.') : QLatin1Char(',');
    else if (virgulas) decimal = QLatin1Char(',');
    else if (pontos == 1) decimal = QLatin1Char('.');
    // Refuses "1,234,567" and "1.234,56,7": unlike points, several commas are not taken as
    // grouping when they stand alone.
    if (!decimal.isNull() && t.count(decimal) > 1) return std::nullopt;
    Decimal d;
    if (decimal.isNull()) {
        d.inteiro = t;
    } else {
        const qsizetype at = t.lastIndexOf(decimal);
        d.inteiro = t.left(at);
        d.fracao = t.mid(at + 1);
    }
    d.inteiro.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    // allDigits accepts an empty text, so a lone "," needs the second test; ",5" and "5," pass.
    if (!allDigits(d.fracao) || (d.inteiro.isEmpty() && d.fracao.isEmpty())) return std::nullopt;
    return d;
}

QString zero(int casas, QChar marca) { return QStringLiteral("0") + marca + QString(casas, QLatin1Char('0')); }

std::optional<QString> formata(const std::optional<Decimal>& d, int casas, int maxCaracteres, const QString& original) {
    const QChar marca = marcaDecimal();
    // An unreadable or negative amount becomes zero with no message; a negative zero goes on and
    // is written without its sign.
    if (!d || (d->negativo && !ehZero(*d))) return zero(casas, marca);
    const Decimal r = arredonda(*d, casas);
    // The mark and the decimals use up part of the width: 18 characters with 2 decimals leave 15
    // integer digits, 8 with 4 leave 3.
    const int maxInteiros = maxCaracteres - 1 - casas;
    // Tested on the rounded number: 999.99995 with 4 decimals in 8 characters becomes 1000.0000
    // and is refused.
    if (r.inteiro.size() > maxInteiros) {
        avisa(MensagemValorExcedido(original.trimmed(), maxInteiros));
        return std::nullopt;
    }
    return r.inteiro + marca + r.fracao;
}

std::optional<Valor> paraValor(const Decimal& d, const QString& original) {
    const Decimal r = arredonda(d, 4);
    if (r.inteiro.size() > kMaxDigitosValor) {
        avisa(MensagemValorExcedido(original.trimmed(), kMaxDigitosValor));
        return std::nullopt;
    }
    // The fraction has exactly four digits here, so it already counts raw units: 12.5 gives 12 *
    // 10000 + 5000 = 125000. The size test above keeps both conversions and the product in range.
    const std::int64_t raw = r.inteiro.toLongLong() * Valor::kEscala + r.fracao.toLongLong();
    return Valor::fromRaw(d.negativo ? -raw : raw);
}

// The pt-BR reading: "." groups thousands, one "," is the decimal mark, an optional sign.
std::optional<Decimal> lePtBr(const QString& texto) {
    QString t = texto.trimmed();
    Decimal d;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        d.negativo = t.at(0) == QLatin1Char('-');
        // Blanks may stand between the sign and the number: "- 5" reads as -5.
        t = t.mid(1).trimmed();
    }
    // Points are dropped wherever they stand, so "12.5" reads as 125 here.
    t.remove(QLatin1Char('.'));
    if (t.count(QLatin1Char(',')) > 1) return std::nullopt;
    const qsizetype at = t.indexOf(QLatin1Char(','));
    d.inteiro = at < 0 ? t : t.left(at);
    d.fracao = at < 0 ? QString() : t.mid(at + 1);
    if (!allDigits(d.inteiro) || !allDigits(d.fracao) || (d.inteiro.isEmpty() && d.fracao.isEmpty()))
        return std::nullopt;
    return d;
}

// The leading number of the text with "." as the decimal point (blanks are skipped); 0 when none.
Decimal leNumeroInicial(const QString& texto) {
    QString t = texto;
    // Blanks go first, even between digits: "1 234.5" reads as 1234.5.
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        d.negativo = t.at(i) == QLatin1Char('-');
        ++i;
    }
    while (i < t.size() && ehDigito(t.at(i))) d.inteiro += t.at(i++);
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && ehDigito(t.at(i))) d.fracao += t.at(i++);
    }
    // Reading stops at the first character that does not fit, a comma included. With no digit
    // found both parts stay empty, and arredonda turns that into 0, so this reader never refuses.
    return d;
}

std::optional<QString> implicito(const std::optional<Decimal>& lido, int casas, int largura, const QString& original) {
    if (!lido || lido->negativo) return QStringLiteral("0");
    Decimal d = *lido;
    // Filled so that the shift below has casas digits to move: 12.5 with 2 decimals becomes "50",
    // then 1250 with nothing left to round.
    const QString frac = d.fracao.leftJustified(casas, QLatin1Char('0'));
    d.inteiro += frac.left(casas);
    d.fracao = frac.mid(casas);
    // Rounded, not cut: 1.235 with 2 implied decimals is 124.
    const QString digitos = arredonda(d, 0).inteiro;
    int maximo = 15;  // the integer digits an 18-character number text holds before its decimals
    // A largura above 15 does not raise the limit.
    if (largura > 0) maximo = qMin(maximo, largura);
    // The carry counts here too: 9.995 with 2 implied decimals is 1000, refused for a largura of
    // 3.
    if (digitos.size() > maximo) {
        avisa(MensagemValorExcedido(original.trimmed(), maximo));
        return std::nullopt;
    }
    return digitos;
}

}  // namespace

QString MensagemValorExcedido(const QString& valor, int digitosInteiros) {
    return QStringLiteral("Valor excede o tamanho do campo: %1 (máximo de %2 dígitos inteiros).")
        .arg(valor)
        .arg(digitosInteiros);
}

std::optional<Valor> ValorMonetario(const QString& texto) {
    if (texto.trimmed().isEmpty()) return Valor{};
    bool leituraLocal = true;
    if (gSessao().gSeparadorDecimal == QLatin1String(".")) {
        const qsizetype ponto = texto.lastIndexOf(QLatin1Char('.')), virgula = texto.lastIndexOf(QLatin1Char(','));
        // lastIndexOf gives -1 for a missing mark, so a text with neither mark is not read as
        // pt-BR, while one with only a comma is.
        leituraLocal = virgula > ponto;
    }
    if (!leituraLocal) return paraValor(leNumeroInicial(texto), texto);
    const auto d = lePtBr(texto);
    // Only the pt-BR reading can refuse a malformed text.
    if (!d) return std::nullopt;
    return paraValor(*d, texto);
}

std::optional<Valor> ValorNumerico(const QString& texto) { return ValorMonetario(texto); }

std::optional<Valor> ValorMonetario(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return Valor{};
    switch (valor.typeId()) {
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString t = valor.toString().trimmed();
            if (t.isEmpty()) return Valor{};
            // The reader takes no sign, so the minus is set aside and put back below. The
            // session's setting is not consulted: "1234.5600" is 1234.56 under either one.
            const auto d = leTextoFormatavel(t.startsWith(QLatin1Char('-')) ? t.mid(1) : t);
            if (!d) return std::nullopt;
            Decimal n = *d;
            n.negativo = t.startsWith(QLatin1Char('-'));
            return paraValor(n, t);
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            const qlonglong n = valor.toLongLong();
            // Integers go through digits as well, so paraValor applies its 14-digit limit to them.
            Decimal d;
            d.negativo = n < 0;
            d.inteiro = QString::number(n < 0 ? -n : n);
            return paraValor(d, valor.toString());
        }
        default: {
            bool ok = false;
            const double x = valor.toDouble(&ok);
            if (!ok) return std::nullopt;
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // along with the values too large.
            if (!(x < 1e14 && x > -1e14)) {
                avisa(MensagemValorExcedido(QString::number(x, 'f', 4), kMaxDigitosValor));
                return std::nullopt;
            }
            return Valor::fromDouble(x);
        }
    }
}

std::optional<Valor> ValorNumerico(const QVariant& valor) { return ValorMonetario(valor); }

// With 18 characters in all, each further decimal costs an integer digit: 15, 14, 13 and 12 for 2
// to 5 decimals.
std::optional<QString> FormataValor2Casas(const QString& v) { return formata(leTextoFormatavel(v), 2, 18, v); }
std::optional<QString> FormataValor3Casas(const QString& v) { return formata(leTextoFormatavel(v), 3, 18, v); }
std::optional<QString> FormataValor4Casas(const QString& v) { return formata(leTextoFormatavel(v), 4, 18, v); }
std::optional<QString> FormataValor5Casas(const QString& v) { return formata(leTextoFormatavel(v), 5, 18, v); }
std::optional<QString> FormataValor2CasasCurto(const QString& v) { return formata(leTextoFormatavel(v), 2, 13, v); }
std::optional<QString> FormataValor4CasasCurto(const QString& v) { return formata(leTextoFormatavel(v), 4, 8, v); }

// The toDisplay text serves only the refusal message; the digits come from the raw value.
std::optional<QString> FormataValor2Casas(const Valor& v) { return formata(deValor(v), 2, 18, v.toDisplay(4)); }
std::optional<QString> FormataValor3Casas(const Valor& v) { return formata(deValor(v), 3, 18, v.toDisplay(4)); }
std::optional<QString> FormataValor4Casas(const Valor& v) { return formata(deValor(v), 4, 18, v.toDisplay(4)); }
// Valor holds four decimals, so the fifth is a filled zero.
std::optional<QString> FormataValor5Casas(const Valor& v) { return formata(deValor(v), 5, 18, v.toDisplay(4)); }
std::optional<QString> FormataValor2CasasCurto(const Valor& v) { return formata(deValor(v), 2, 13, v.toDisplay(4)); }
std::optional<QString> FormataValor4CasasCurto(const Valor& v) { return formata(deValor(v), 4, 8, v.toDisplay(4)); }

std::optional<QString> ValorImplicito2Casas(const QString& v, int largura) {
    return implicito(leTextoFormatavel(v), 2, largura, v);
}
std::optional<QString> ValorImplicito3Casas(const QString& v, int largura) {
    return implicito(leTextoFormatavel(v), 3, largura, v);
}
std::optional<QString> ValorImplicito4Casas(const QString& v, int largura) {
    return implicito(leTextoFormatavel(v), 4, largura, v);
}
std::optional<QString> ValorImplicito2Casas(const Valor& v, int largura) {
    return implicito(deValor(v), 2, largura, v.toDisplay(4));
}
std::optional<QString> ValorImplicito3Casas(const Valor& v, int largura) {
    return implicito(deValor(v), 3, largura, v.toDisplay(4));
}
// Four implied decimals match Valor's own, so nothing is rounded: 1.2345 gives "12345".
std::optional<QString> ValorImplicito4Casas(const Valor& v, int largura) {
    return implicito(deValor(v), 4, largura, v.toDisplay(4));
}

}  // namespace vexqz
