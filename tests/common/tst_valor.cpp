// Fixed-point amounts: parsing in both decimal conventions, the range of the original
// currency type, rounding and exact sums.
#include <QtTest>

#include "common/Valor.h"
#include "support/TestMain.h"

namespace in_tst_valor {
using namespace vexqz;

// Checks Valor against raw integers that count ten-thousandths of a unit, so 1234.56 is 12345600.
// Parsing and plain output are table-driven: Qt Test runs the slot once per row of its _data slot,
// and the fetched names and types must match the columns added there. The other two slots carry
// their inputs inline.
class TstValor : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void sumsAreExact();
    void display();
    void plain_data();
    void plain();
};

void TstValor::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("raw");
    QTest::newRow("pt-BR grouping") << "1.234,56" << true << 12345600LL;
    QTest::newRow("point decimal") << "1234.56" << true << 12345600LL;
    QTest::newRow("en grouping") << "1,234.56" << true << 12345600LL;
    QTest::newRow("negative") << "-0,5" << true << -5000LL;
    // The fifth decimal is half a raw unit, and the half rounds up to 1.
    QTest::newRow("fifth decimal rounds") << "0,00005" << true << 1LL;
    // This raw value sits 7 below the signed 64-bit maximum; 922337203685478 in the next row would
    // need 9223372036854780000.
    QTest::newRow("largest amount") << "922.337.203.685.477,58" << true << 9223372036854775800LL;
    QTest::newRow("past the range") << "922337203685478" << false << 0LL;
    QTest::newRow("sixteen digits") << "1000000000000000" << false << 0LL;
    QTest::newRow("leading zeros") << "0000000000000001,00" << true << 10000LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
}

void TstValor::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, raw);
    const auto v = Valor::parse(text);
    QCOMPARE(v.has_value(), ok);
    // A refused text yields no value to dereference, so the raw column of those rows is filler.
    if (ok) QCOMPARE(v->raw(), raw);
}

void TstValor::sumsAreExact() {
    Valor total;
    // Each 0,10 is raw 1000, so ten additions give exactly 10000, where binary doubles would
    // drift.
    for (int i = 0; i < 10; ++i) total += *Valor::parse(QStringLiteral("0,10"));
    QCOMPARE(total, Valor::fromInt(1));
    QCOMPARE((*Valor::parse(QStringLiteral("100,00")) * *Valor::parse(QStringLiteral("1,65"))).toPlain(2),
             QStringLiteral("165.00"));
}

void TstValor::display() {
    QCOMPARE(Valor::parse(QStringLiteral("1234567.891"))->toDisplay(2), QStringLiteral("1.234.567,89"));
    // Raw -50 is exactly half a cent, so it moves away from zero.
    QCOMPARE(Valor::parse(QStringLiteral("-0.005"))->toPlain(2), QStringLiteral("-0.01"));
}

// The text amounts are bound and written with: no grouping, the given decimals (0 to 4), rounded
// half away from zero, no sign on what rounds to zero.
void TstValor::plain_data() {
    QTest::addColumn<qlonglong>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0LL << 2 << "0.00";
    QTest::newRow("no decimals, rounded") << 15000LL << 0 << "2";
    QTest::newRow("zeros after the point") << 10005LL << 4 << "1.0005";
    QTest::newRow("three decimals, rounded") << 1234567LL << 3 << "123.457";
    QTest::newRow("negative") << -5000LL << 2 << "-0.50";
    QTest::newRow("negative rounding to zero") << -40LL << 2 << "0.00";
    QTest::newRow("carry into the units") << 99995LL << 2 << "10.00";
    // Adding half a cent (50) to this raw value before dividing would overflow 64 bits.
    QTest::newRow("largest amount") << 9223372036854775800LL << 2 << "922337203685477.58";
    QTest::newRow("more than four decimals") << 12345LL << 6 << "1.2345";
}

void TstValor::plain() {
    QFETCH(qlonglong, raw);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Valor::fromRaw(raw).toPlain(decimals), text);
}

VEXQZ_TEST_APPLESS_MAIN(TstValor)

}  // namespace in_tst_valor
#include "tst_valor.moc"
