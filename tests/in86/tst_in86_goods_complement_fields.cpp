// The field kinds of the note complements as a table: the 100 % rate, bases and values
// against the line's total, the quantity pair, the date of appropriation against the
// emission date (refused while no emission date is shown), and the proposed values.
#include <QtTest>

#include "in86/frame/CamposComplemento.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_complement_fields {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

// Needs no database: the rules are plain functions. Those in fields() receive the typed text by
// reference, rewrite it in display form and return the message to show, empty when the value is
// accepted.
class tst_in86_goods_complement_fields : public QObject {
    Q_OBJECT

private slots:
    // normalizada is the text the field shows after the rule has run, also when the value is
    // refused. Rates get four decimals, quantities three and money two. "-1" and "1x" stay as
    // typed, while 100,0001 is refused although its form is already right.
    void fields_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("normalizada");
        QTest::addColumn<QString>("mensagem");
        const QString excede = u"Valor excede ao total informado na linha da Nota Fiscal, verifique e corrija"_s;
        const QString invalido = u"Valor inválido, verifique e corrija"_s;
        QTest::newRow("rate 100") << "percentual" << "100" << "100,0000" << "";
        QTest::newRow("rate above 100") << "percentual" << "100,0001" << "100,0001"
                                        << "Percentual inválido, verifique e corrija";
        QTest::newRow("rate negative") << "percentual" << "-1" << "-1" << "Percentual inválido, verifique e corrija";
        QTest::newRow("rate per unit") << "unidade" << "0,5" << "0,5000" << "";
        QTest::newRow("base in quantity") << "quantidade" << "1000" << "1.000,000" << "";
        QTest::newRow("base in quantity letters") << "quantidade" << "1x" << "1x"
                                                  << "Quantidade inválida, verifique e corrija";
        // The total passed by fields() is 1000, and the limit is inclusive: 1000,00 passes and
        // 1000,01 is refused.
        QTest::newRow("base equal to the total") << "limitado" << "1000" << "1.000,00" << "";
        QTest::newRow("base above the total") << "limitado" << "1000,01" << "1.000,01" << excede;
        QTest::newRow("value negative") << "limitado" << "-0,01" << "-0,01" << invalido;
    }
    void fields() {
        QFETCH(QString, tipo);
        QFETCH(QString, entrada);
        QFETCH(QString, normalizada);
        QFETCH(QString, mensagem);
        // The rule works on a copy, since it changes its argument and the typed text must stay as
        // the row gave it.
        QString v = entrada;
        QString m;
        // A tipo that matches none of the three names falls through to the limited value, which is
        // how the "limitado" rows get there.
        if (tipo == u"percentual"_s) m = RegraAliquotaPercentual(v);
        else if (tipo == u"unidade"_s) m = RegraAliquotaUnidade(v);
        else if (tipo == u"quantidade"_s) m = RegraBaseQuantidade(v);
        else m = RegraValorLimitado(v, {.total = Valor::fromInt(1000)});
        QCOMPARE(m, mensagem);
        QCOMPARE(v, normalizada);
    }

    // Dates are typed as ddmmyyyy, and today is fixed at 13/12/2026 by the test function. A blank
    // emission date and one that is no calendar date (99132026) lead to the same refusal.
    void appropriation_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("the emission date itself") << "05112026" << "05112026" << "";
        // Six digits are read as ddmmyy: 101126 is 10/11/2026, after the emission on 05/11/2026.
        QTest::newRow("six digits") << "101126" << "05112026" << "";
        QTest::newRow("before the emission") << "04112026" << "05112026"
                                             << "Data não pode ser menor a data de emissão. Verifique e corrija.";
        QTest::newRow("no emission date shown") << "05112026" << ""
                                                << "Data de emissão da Nota Fiscal inválida. Informe a Nota Fiscal e a linha.";
        QTest::newRow("emission no date") << "05112026" << "99132026"
                                          << "Data de emissão da Nota Fiscal inválida. Informe a Nota Fiscal e a linha.";
        // One day after the fixed today, the nearest date that must be refused as future.
        QTest::newRow("future") << "14122026" << "05112026" << "Data não pode ser a futuro. Verifique e corrija.";
        QTest::newRow("blank") << "" << "05112026" << "Informe a data de apropriação do PIS/Cofins da Nota Fiscal.";
        QTest::newRow("invalid") << "31022026" << "05112026" << "Data inválida. Verifique e corrija.";
    }
    // Today is passed as an argument, so the results do not change with the day the test runs.
    void appropriation() {
        QFETCH(QString, data);
        QFETCH(QString, emissao);
        QFETCH(QString, mensagem);
        QString d = data;
        QCOMPARE(RegraDataApropriacao(d, emissao, QDate(2026, 12, 13)), mensagem);
    }

    // The exact products are 1234,56 x 1,65 % = 20,370240 and 1234,56 x 7,6 % = 93,826560. The
    // second shows 93,83, so the result is rounded and not cut off. By quantity there is no
    // division by 100: 1000 x 0,1234 = 123,40.
    void proposals() {
        QCOMPARE(ValorPorPercentual(*Valor::parse(u"1234,56"_s), *Valor::parse(u"1,65"_s)).toDisplay(2), u"20,37"_s);
        QCOMPARE(ValorPorPercentual(*Valor::parse(u"1234,56"_s), *Valor::parse(u"7,6"_s)).toDisplay(2), u"93,83"_s);
        QCOMPARE(ValorPorQuantidade(*Valor::parse(u"1000"_s), *Valor::parse(u"0,1234"_s)).toDisplay(2), u"123,40"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_complement_fields)

}  // namespace in_tst_in86_goods_complement_fields
#include "tst_in86_goods_complement_fields.moc"
