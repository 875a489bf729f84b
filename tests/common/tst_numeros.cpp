/*
 * Pins down how money text is formatted, read and turned into plain digits, under both
 * decimal-mark settings of the session. Data rows feed the routines, and a refused value comes
 * back as an empty optional, which the tests turn into a marker string or a sentinel number to
 * compare. The formatting and reading tests set the global decimal mark before calling, as the
 * result may depend on it. The number of boxes shown is checked as well, because some bad input is
 * silently zero, some is refused silently and some is refused with a message.
 */
#include "common/Numeros.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestMain.h"

#include <QtTest>

namespace in_tst_numeros {
using namespace vexqz;

namespace {
// Stands in for an empty result so that refusals fit the same text column as formatted numbers,
// none of which can look like this.
const QString kRecusado = QStringLiteral("<refused>");

QString ou(const std::optional<QString>& r) { return r ? *r : kRecusado; }
}  // namespace

class TstNumeros : public QObject {
    Q_OBJECT

    ScriptedDialogService* m_dialogos = nullptr;

private slots:
    // Runs before every data row too, so the box counts below start from zero each time.
    void init() {
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }

    void formataValor_data() {
        QTest::addColumn<QString>("separador");
        // The digit is the number of decimals and a "c" picks the Curto variant, which allows
        // fewer integer digits.
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        // Setting ",".
        QTest::newRow("as shown") << "," << "2" << "1.234,56" << "1234,56";
        // Without a comma, a single point before one digit is the decimal mark, while the two
        // points in the next row are thousands marks.
        QTest::newRow("point decimal, one digit") << "," << "2" << "1234.5" << "1234,50";
        QTest::newRow("thousands only") << "," << "2" << "1.234.567" << "1234567,00";
        // Rounding half to even would give 0,12 here.
        QTest::newRow("rounded half away") << "," << "2" << "0,125" << "0,13";
        QTest::newRow("empty is zero") << "," << "2" << "" << "0,00";
        // Formatting has no negative amounts: a minus sign gives zero, with no box, just as
        // malformed text does.
        QTest::newRow("minus sign is zero") << "," << "2" << "-5" << "0,00";
        QTest::newRow("letters are zero") << "," << "2" << "12a" << "0,00";
        QTest::newRow("two commas are zero") << "," << "2" << "1,2,3" << "0,00";
        QTest::newRow("15 integer digits fit") << "," << "2" << "999999999999999,99" << "999999999999999,99";
        // The limit counts integer digits, so 999999999999999,99 with 15 passes and the next whole
        // number, with 16, does not.
        QTest::newRow("16 integer digits refused") << "," << "2" << "1000000000000000" << kRecusado;
        QTest::newRow("short: 0.3125") << "," << "2c" << "0.3125" << "0,31";
        QTest::newRow("short: 10 digits fit") << "," << "2c" << "9999999999,99" << "9999999999,99";
        QTest::newRow("short: 11 digits refused") << "," << "2c" << "10000000000" << kRecusado;
        QTest::newRow("3 decimals, point with fewer") << "," << "3" << "1.5" << "1,500";
        QTest::newRow("4 decimals") << "," << "4" << "12,3456" << "12,3456";
        QTest::newRow("5 decimals rounded") << "," << "5" << "1,123456" << "1,12346";
        QTest::newRow("5 decimals, 12 digits fit") << "," << "5" << "999999999999" << "999999999999,00000";
        QTest::newRow("5 decimals, 13 digits refused") << "," << "5" << "1000000000000" << kRecusado;
        QTest::newRow("rate fits") << "," << "4c" << "999,9999" << "999,9999";
        QTest::newRow("rate 1000 refused") << "," << "4c" << "1000" << kRecusado;
        // The size is checked after rounding: 999,99995 becomes 1000,0000, which has four integer
        // digits where three are allowed.
        QTest::newRow("rate rounding up to 1000 refused") << "," << "4c" << "999,99995" << kRecusado;
        QTest::newRow("rate invalid is zero") << "," << "4c" << "abc" << "0,0000";
        // Setting ".".
        QTest::newRow(". as shown") << "." << "2" << "1.234,56" << "1234.56";
        // The setting changes the mark written, not the marks understood: "1.234,56" and "1234.5"
        // are read as they are under ",".
        QTest::newRow(". point decimal") << "." << "2" << "1234.5" << "1234.50";
        QTest::newRow(". empty is zero") << "." << "2" << "" << "0.00";
        QTest::newRow(". negative is zero") << "." << "2" << "-1" << "0.00";
        QTest::newRow(". rate invalid is zero") << "." << "4c" << "x" << "0.0000";
        QTest::newRow(". 3 decimals") << "." << "3" << "2,5" << "2.500";
    }

    void formataValor() {
        QFETCH(QString, separador);
        QFETCH(QString, rotina);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        gSessao().gSeparadorDecimal = separador;
        std::optional<QString> r;
        // A code matching no branch would leave r empty and look like a refusal, so a new code in
        // the data needs a branch here.
        if (rotina == QLatin1String("2")) r = FormataValor2Casas(entrada);
        else if (rotina == QLatin1String("2c")) r = FormataValor2CasasCurto(entrada);
        else if (rotina == QLatin1String("3")) r = FormataValor3Casas(entrada);
        else if (rotina == QLatin1String("4")) r = FormataValor4Casas(entrada);
        else if (rotina == QLatin1String("4c")) r = FormataValor4CasasCurto(entrada);
        else if (rotina == QLatin1String("5")) r = FormataValor5Casas(entrada);
        QCOMPARE(ou(r), esperado);
        // A refusal always tells the user; nothing else shows a box.
        QCOMPARE(m_dialogos->shown.size(), r ? 0 : 1);
    }

    void formataValorDeValor() {
        gSessao().gSeparadorDecimal = QStringLiteral(",");
        // A raw Valor counts ten-thousandths, so 12345678 is 1234.5678 and rounds to 1234,57.
        QCOMPARE(ou(FormataValor2Casas(Valor::fromRaw(12345678))), QStringLiteral("1234,57"));
        QCOMPARE(ou(FormataValor2Casas(Valor::fromRaw(-12345678))), QStringLiteral("0,00"));
        QCOMPARE(ou(FormataValor4CasasCurto(Valor::fromRaw(1000000))), QStringLiteral("100,0000"));
        QCOMPARE(ou(FormataValor4CasasCurto(Valor::fromInt(1000))), kRecusado);
        // The message quotes the value with thousands marks and four decimals, then the limit that
        // it broke.
        QCOMPARE(m_dialogos->lastMessage(),
                 QStringLiteral("Valor excede o tamanho do campo: 1.000,0000 (máximo de 3 dígitos inteiros)."));
    }

    void leitura_data() {
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("entrada");
        // The sentinel is also the raw form of -0.0001, so no row can expect that amount.
        QTest::addColumn<qint64>("raw");  // -1 = refused
        QTest::newRow(", as shown") << "," << "1.234,56" << qint64(12345600);
        QTest::newRow(", plain") << "," << "1234,56" << qint64(12345600);
        // Reading keeps the sign, unlike formatting, which turns "-5" into zero.
        QTest::newRow(", negative") << "," << "-5" << qint64(-50000);
        QTest::newRow(", empty is zero") << "," << "" << qint64(0);
        // Half of a ten-thousandth rounds up to raw 1.
        QTest::newRow(", fifth decimal rounded") << "," << "0,00005" << qint64(1);
        QTest::newRow(", not a number") << "," << "abc" << qint64(-1);
        QTest::newRow(", two commas") << "," << "1,2,3" << qint64(-1);
        QTest::newRow(". point decimal") << "." << "1234.56" << qint64(12345600);
        // Under "." the leading number is taken and the rest dropped, so "12.5abc" is 12.5 and
        // "abc" is zero; under "," the same "abc" is refused.
        QTest::newRow(". leading number") << "." << "12.5abc" << qint64(125000);
        QTest::newRow(". no number is zero") << "." << "abc" << qint64(0);
        QTest::newRow(". empty is zero") << "." << "" << qint64(0);
        QTest::newRow(". negative") << "." << "-3.5" << qint64(-35000);
        QTest::newRow(". last comma: pt-BR reading") << "." << "1.234,56" << qint64(12345600);
        // A last mark that is a comma brings back the strict pt-BR reading, hence a refusal
        // instead of zero.
        QTest::newRow(". last comma, not a number") << "." << "x,5y" << qint64(-1);
    }

    void leitura() {
        QFETCH(QString, separador);
        QFETCH(QString, entrada);
        QFETCH(qint64, raw);
        gSessao().gSeparadorDecimal = separador;
        const auto m = ValorMonetario(entrada);
        const auto n = ValorNumerico(entrada);
        QCOMPARE(m.has_value(), raw != -1);
        QCOMPARE(n.has_value(), raw != -1);
        // Both optionals were compared with the same condition above, so n holds a value whenever
        // m does.
        if (m) {
            QCOMPARE(m->raw(), raw);
            QCOMPARE(n->raw(), raw);
        }
        // Malformed text is refused without a word; only a number that is too large brings a box,
        // as the next test shows.
        QVERIFY(m_dialogos->shown.isEmpty());
    }

    void leituraGrandeDemaisERecusada() {
        gSessao().gSeparadorDecimal = QStringLiteral(",");
        // Fifteen integer digits are too many to read, though FormataValor2Casas takes them;
        // fourteen pass.
        QVERIFY(!ValorMonetario(QStringLiteral("123456789012345")).has_value());
        QCOMPARE(m_dialogos->shown.size(), 1);
        QVERIFY(ValorMonetario(QStringLiteral("12345678901234")).has_value());
    }

    void valoresDoBanco() {
        gSessao().gSeparadorDecimal = QStringLiteral(",");
        QCOMPARE(ValorNumerico(QVariant(12.34))->raw(), 123400);
        // Text from the database has a point as its decimal mark even while the session's mark is
        // a comma.
        QCOMPARE(ValorNumerico(QVariant(QStringLiteral("1234.5600")))->raw(), 12345600);
        QCOMPARE(ValorNumerico(QVariant(QStringLiteral("-0.5")))->raw(), -5000);
        QCOMPARE(ValorNumerico(QVariant(qlonglong(5)))->raw(), 50000);
        QCOMPARE(ValorNumerico(QVariant())->raw(), 0);
    }

    // The result is the amount with its decimal mark removed: 1.234,56 at two places becomes
    // 123456. A width of 0 sets no field limit.
    void valorImplicito_data() {
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("2 places") << 2 << "1.234,56" << 0 << "123456";
        // Rounding comes before the mark is dropped: 1,235 becomes 1,24 and then 124.
        QTest::newRow("2 places rounded, not cut") << 2 << "1,235" << 0 << "124";
        QTest::newRow("zero") << 2 << "0" << 0 << "0";
        QTest::newRow("negative") << 2 << "-5" << 0 << "0";
        QTest::newRow("invalid") << 2 << "x" << 0 << "0";
        QTest::newRow("3 places") << 3 << "2,0005" << 0 << "2001";
        QTest::newRow("4 places") << 4 << "1,5" << 0 << "15000";
        QTest::newRow("fits the width") << 2 << "12,34" << 4 << "1234";
        // 123,45 gives five digits for a field of four, so it is refused, not cut.
        QTest::newRow("wider than the width") << 2 << "123,45" << 4 << kRecusado;
        // Four places turn twelve digits into sixteen, too many even with no width given.
        QTest::newRow("16 digits refused") << 4 << "999999999999" << 0 << kRecusado;
    }

    void valorImplicito() {
        QFETCH(int, casas);
        QFETCH(QString, entrada);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        gSessao().gSeparadorDecimal = QStringLiteral(".");  // digits carry no mark: the setting does not matter
        const auto r = casas == 2 ? ValorImplicito2Casas(entrada, largura)
                     : casas == 3 ? ValorImplicito3Casas(entrada, largura)
                                  : ValorImplicito4Casas(entrada, largura);
        QCOMPARE(ou(r), esperado);
        QCOMPARE(m_dialogos->shown.size(), r ? 0 : 1);
    }

    void valorImplicitoDeValor() {
        QCOMPARE(ou(ValorImplicito2Casas(Valor::fromRaw(12345))), QStringLiteral("123"));
        QCOMPARE(ou(ValorImplicito4Casas(Valor::fromRaw(-1))), QStringLiteral("0"));
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstNumeros)

}  // namespace in_tst_numeros
#include "tst_numeros.moc"
