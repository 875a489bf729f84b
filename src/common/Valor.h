#pragma once
// Fixed-point amounts: a 64-bit integer of ten-thousandths, so that sums of money are exact
// to four decimals. Every sum and comparison of amounts and rates uses it; doubles are never compared.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace vexqz {

class Valor {
public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Valor() = default;
    static constexpr Valor fromRaw(std::int64_t raw) { Valor v; v.m_raw = raw; return v; }
    static Valor fromInt(std::int64_t units) { return fromRaw(units * kEscala); }
    // Rounds half away from zero to 4 decimals.
    static Valor fromDouble(double value);
    // A database value (NUMERIC comes back as text or double; null is zero).
    static Valor fromVariant(const QVariant& value);
    // Parses "1234.56", "-1234,5678", "1.234,56" (pt-BR grouping) and "1,234.56"; nothing when invalid.
    static std::optional<Valor> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kEscala); }
    // Rounded to the given decimals (0..4), half away from zero.
    Valor arredondado(int decimals) const;
    // Plain text with a decimal point and no grouping ("-1234.56"), for SQL parameters and files.
    QString toPlain(int decimals = 2) const;
    // pt-BR display "##,###,##0.00" with the given decimals.
    QString toDisplay(int decimals = 2) const;
    // A bindable value: the plain text, so NUMERIC columns get the exact digits.
    QVariant toVariant(int decimals = 2) const { return toPlain(decimals); }

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr Valor operator+(Valor o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Valor operator-(Valor o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Valor operator-() const { return fromRaw(-m_raw); }
    Valor& operator+=(Valor o) { m_raw += o.m_raw; return *this; }
    Valor& operator-=(Valor o) { m_raw -= o.m_raw; return *this; }
    // Product and quotient rounded to 4 decimals.
    Valor operator*(Valor o) const;
    Valor operator/(Valor o) const;  // division by zero gives zero
    constexpr auto operator<=>(const Valor&) const = default;

private:
    std::int64_t m_raw = 0;
};

}  // namespace vexqz
