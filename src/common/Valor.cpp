/*
 * Turns text, database values and doubles into a signed count of ten-thousandths, does its rounded
 * arithmetic, and writes it back as text. Input ends in fromRaw, with text going through parse,
 * which refuses what it cannot read. Rounding, products and quotients share one integer helper, so
 * ties go away from zero on both signs. Both output forms round first and then split the count by
 * kEscala.
 */
#include "common/Regras.h"
#include "common/Valor.h"

#include <QLocale>
#include <cmath>
#include <iterator>

namespace vexqz {

namespace {
// Rounds by adding half the divisor to the magnitude and restoring the sign last: -25 / 10 gives
// (25 + 5) / 10 = 3, so -3. The 128-bit operands hold the product of two raw counts.
std::int64_t roundDiv(__int128 num, __int128 den) {
    if (den == 0) return 0;
    const bool neg = (num < 0) != (den < 0);
    __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -den : den;
    __int128 q = (a + b / 2) / b;
    return static_cast<std::int64_t>(neg ? -q : q);
}
}  // namespace

Valor Valor::fromDouble(double value) { return fromRaw(static_cast<std::int64_t>(std::llround(value * kEscala))); }

// Text goes to parse, so its decimal digits never pass through a double. Text that parse refuses
// becomes zero, just as null does.
Valor Valor::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const auto v = parse(value.toString());
        return v ? *v : Valor{};
    }
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return fromInt(value.toLongLong());
    return fromDouble(value.toDouble());
}

std::optional<Valor> Valor::parse(const QString& input) {
    QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) { neg = true; t = t.mid(1).trimmed(); }
    else if (t.startsWith(QLatin1Char('+'))) t = t.mid(1).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The last separator is the decimal one when it is followed by other than exactly three digits
    // or when it is the only kind present once; grouping marks are the other kind.
    const int lastDot = t.lastIndexOf(QLatin1Char('.'));
    const int lastComma = t.lastIndexOf(QLatin1Char(','));
    QChar decimal;
    // With both marks present the later one is the decimal: "1.234,56" gives 1234 and 56. A mark
    // that occurs once, alone, is decimal even before three digits, so "1.234" is 1.234; repeated,
    // as in "1.234.567", it is grouping.
    if (lastDot >= 0 && lastComma >= 0) decimal = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
    else if (lastComma >= 0) decimal = t.count(QLatin1Char(',')) == 1 ? QLatin1Char(',') : QChar();
    else if (lastDot >= 0) decimal = t.count(QLatin1Char('.')) == 1 ? QLatin1Char('.') : QChar();
    QString intPart = t, fracPart;
    if (!decimal.isNull()) {
        const int at = t.lastIndexOf(decimal);
        intPart = t.left(at);
        fracPart = t.mid(at + 1);
    }
    const QChar group = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    intPart.remove(group);
    if (decimal.isNull()) intPart.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    if (!allDigits(intPart) || !allDigits(fracPart)) return std::nullopt;
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    // Fifteen digits fit toLongLong but may still pass the 64-bit range once scaled, hence the
    // 128-bit raw and the later range check.
    if (intPart.size() > 15) return std::nullopt;
    __int128 raw = static_cast<__int128>(intPart.toLongLong()) * kEscala;
    // Beyond four decimals: round half away from zero.
    QString frac = fracPart.left(4).leftJustified(4, QLatin1Char('0'));
    raw += frac.toLongLong();
    // The fifth decimal alone decides: "1,23456" gives 12345, then 12346. The sign is applied
    // afterwards, so negatives also round away from zero.
    if (fracPart.size() > 4 && fracPart.at(4).digitValue() >= 5) raw += 1;
    // The range of the amounts (a 64-bit count of ten-thousandths): 922.337.203.685.477,5807.
    if (raw > static_cast<__int128>(INT64_MAX)) return std::nullopt;
    const auto value = static_cast<std::int64_t>(raw);
    return fromRaw(neg ? -value : value);
}

Valor Valor::arredondado(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    // With two decimals step is 100: raw 12350 (1.235) becomes 124 * 100 = 12400.
    return fromRaw(roundDiv(m_raw, step) * step);
}

QString Valor::toPlain(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const Valor r = arredondado(decimals);
    // Digits written from the right into one buffer: every amount a writer binds or prints
    // passes here, and number formatting cost more than the rest of the value's way.
    std::uint64_t a = r.m_raw < 0 ? 0 - std::uint64_t(r.m_raw) : std::uint64_t(r.m_raw);
    std::uint64_t frac = a % kEscala;
    a /= kEscala;
    char16_t buf[32];
    char16_t* const end = buf + std::size(buf);
    char16_t* p = end;
    if (decimals > 0) {
        // Rounding already made the dropped digits zero, so 5600 becomes 56 without loss.
        for (int i = 4; i > decimals; --i) frac /= 10;
        for (int i = 0; i < decimals; ++i, frac /= 10) *--p = char16_t(u'0' + frac % 10);
        *--p = u'.';
    }
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a != 0);
    // The sign comes from the rounded value, so -0.004 at two decimals prints "0.00".
    if (r.m_raw < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString Valor::toDisplay(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const Valor r = arredondado(decimals);
    const std::int64_t a = r.m_raw < 0 ? -r.m_raw : r.m_raw;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString out = br.toString(static_cast<qlonglong>(a / kEscala));
    if (decimals > 0) {
        // Padding to four digits keeps leading zeros: 0.05 has remainder 500, "0500", shown as
        // "05".
        const QString frac = QStringLiteral("%1").arg(a % kEscala, 4, 10, QLatin1Char('0'));
        out += QLatin1Char(',') + frac.left(decimals);
    }
    if (r.m_raw < 0) out.prepend(QLatin1Char('-'));
    return out;
}

Valor Valor::operator*(Valor o) const {
    // Two raw counts multiplied carry the scale twice, so one is divided out: 15000 * 20000 /
    // 10000 = 30000, which is 3.
    return fromRaw(roundDiv(static_cast<__int128>(m_raw) * o.m_raw, kEscala));
}

Valor Valor::operator/(Valor o) const {
    if (o.m_raw == 0) return {};
    return fromRaw(roundDiv(static_cast<__int128>(m_raw) * kEscala, o.m_raw));
}

}  // namespace vexqz
