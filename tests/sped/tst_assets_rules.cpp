// Fixed-asset credit rules as tables of values: list choices by kind of operation, amounts,
// rates, months, the bases spread over the instalments, and how a host view row becomes
// the operation of a month (operation date, credit window, bases and values).
#include <QtTest>

#include "sped/registers/assets/RegrasAtivo.h"
#include "support/TestMain.h"

namespace in_tst_assets_rules {
using namespace vexqz;
using namespace vexqz::ativos;

namespace {
// Exact amounts are written as text with a decimal point. The result is dereferenced unchecked, so
// the text must be a valid number.
Valor v(const char* t) { return *Valor::parse(QLatin1String(t)); }
}  // namespace

// Each rule is called directly with a table of inputs, without database, window or dialogs. The
// checks share one convention: they return the message for the user, empty when the input is
// accepted, and hand the parsed value back through an argument. The later tests cover the
// calculations, ending with a whole view row turned into an operation, where dates, bases and
// contributions meet.
class TstAssetsRules : public QObject {
    Q_OBJECT
private slots:
    // The texts are list entries as the window shows them, and the code is their beginning. On a
    // refusal the expected code is empty, so a caller can't go on with the rejected one.
    void escolhas_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aquisicao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("meses");
        const QString indInvalido = QStringLiteral("Indicador inválido, verifique e corrija");
        QTest::newRow("ident blank") << "ident" << "" << false << "Identificador deverá ser informado" << "" << 0;
        QTest::newRow("ident 04") << "ident" << "04 - Máquinas" << false << "" << "04" << 0;
        QTest::newRow("ident 99") << "ident" << "99 - Outros" << true << "" << "99" << 0;
        QTest::newRow("ident 07") << "ident" << "07 - X" << false << "Identificador inválido, verifique e corrija" << "" << 0;
        // The same entry is accepted for a depreciation and refused for an acquisition; only the
        // flag differs between this row and the next.
        QTest::newRow("ident 02 depreciation") << "ident" << "02 - Edificações e Benfeitorias em Imóveis de Terceiros"
                                               << false << "" << "02" << 0;
        QTest::newRow("ident 02 acquisition") << "ident" << "02 - Edificações e Benfeitorias em Imóveis de Terceiros"
                                              << true << "Identificador inválido para registro de aquisição, verifique e corrija"
                                              << "" << 0;
        // A single blank counts as not filled in and gets the "must be informed" message, not the
        // "invalid" one.
        QTest::newRow("use blank") << "uso" << " " << false << "Indicador deverá ser informado" << "" << 0;
        QTest::newRow("use 3") << "uso" << "3 - Locação a Terceiros" << false << "" << "3" << 0;
        QTest::newRow("use 4") << "uso" << "4 - x" << false << indInvalido << "" << 0;
        QTest::newRow("origin 1") << "origem" << "1 - Operação de Importação" << false << "" << "1" << 0;
        QTest::newRow("origin blank") << "origem" << "" << false << "Tipo origem do crédito deverá ser informado" << "" << 0;
        QTest::newRow("origin 2") << "origem" << "2" << false << "Tipo de origem do crédito inválido, verifique e corrija" << "" << 0;
        QTest::newRow("instalments 0 depreciation") << "parc" << "0 - Operação relativa a Depreciação/Amortização" << false << "" << "0" << 0;
        QTest::newRow("instalments 0 acquisition") << "parc" << "0 - Operação relativa a Depreciação/Amortização" << true
                                                   << "Indicador inválido para registro de aquisição, verifique e corrija" << "" << 0;
        // The reverse of the row above: indicator 0 is for depreciations only, and an instalment
        // plan is for acquisitions only.
        QTest::newRow("instalments 2 depreciation") << "parc" << "2 - 12 Meses" << false
                                                    << "Indicador inválido para registro de depreciação/amortização, verifique e corrija"
                                                    << "" << 0;
        QTest::newRow("instalments 1") << "parc" << "1 - Integral (Mês de Aquisição)" << true << "" << "1" << 1;
        QTest::newRow("instalments 2") << "parc" << "2 - 12 Meses" << true << "" << "2" << 12;
        QTest::newRow("instalments 3") << "parc" << "3 - 24 Meses" << true << "" << "3" << 24;
        QTest::newRow("instalments 4") << "parc" << "4 - 48 Meses" << true << "" << "4" << 48;
        QTest::newRow("instalments 5") << "parc" << "5 - 6 Meses (Embalagens de bebidas frias)" << true << "" << "5" << 6;
        // Indicator 9 is valid but fixes no number of months, so it gives 0 and the periodicity is
        // left to be typed.
        QTest::newRow("instalments 9 typed") << "parc" << "9 - Outra periodicidade definida em Lei" << true << "" << "9" << 0;
        QTest::newRow("instalments 7") << "parc" << "7" << true << indInvalido << "" << 0;
    }
    void escolhas() {
        QFETCH(QString, lista);
        QFETCH(QString, texto);
        QFETCH(bool, aquisicao);
        QFETCH(QString, mensagem);
        QFETCH(QString, codigo);
        QFETCH(int, meses);
        // "?" and -1 are values no rule gives back. If a rule left its outputs untouched on a
        // refusal, they would remain and the comparison would fail.
        QString c = QStringLiteral("?");
        int m = -1;
        QString r;
        if (lista == "ident") r = checaIdentificacao(texto, aquisicao, &c);
        else if (lista == "uso") r = checaUtilizacao(texto, &c);
        else if (lista == "origem") r = checaOrigem(texto, &c);
        else r = checaIndicadorParcelas(texto, aquisicao, &c, &m);
        QCOMPARE(r, mensagem);
        QCOMPARE(c, codigo);
        // Only the instalment rule returns months; in the rows of the other lists the 0 is just a
        // filler.
        if (lista == "parc") QCOMPARE(m, meses);
    }

    void valores_data() {
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString invalido = QStringLiteral("Valor inválido, verifique e corrija");
        const QString percentual = QStringLiteral("Percentual inválido, verifique e corrija");
        // The value of the operation must be above zero, while the other amounts accept 0 and
        // refuse only what is negative or not a number.
        QTest::newRow("operation zero") << "oper" << "0" << "Valor total da operação inválido, verifique e corrija";
        QTest::newRow("operation letters") << "oper" << "12a" << "Valor total da operação inválido, verifique e corrija";
        // Point for thousands and comma for decimals, as the user types it.
        QTest::newRow("operation pt-BR") << "oper" << "1.200,00" << "";
        QTest::newRow("operation at the limit") << "oper" << "922337203685477" << "";
        QTest::newRow("amount negative") << "valor" << "-1" << invalido;
        QTest::newRow("amount zero") << "valor" << "0" << "";
        // The total used for these rows is the 1200 given in the call below. An exclusion equal to
        // it passes, and one cent more is refused.
        QTest::newRow("excluded equal to operation") << "ded" << "1200" << "";
        QTest::newRow("excluded above operation") << "ded" << "1200,01" << "Valor maior ao total da operação, verifique e corrija";
        QTest::newRow("rate 0") << "taxa" << "0" << "";
        QTest::newRow("rate 100") << "taxa" << "100" << "";
        // Both ends, 0 and 100, are valid rates. The smallest step above, in the fourth decimal,
        // is already too much.
        QTest::newRow("rate above 100") << "taxa" << "100,0001" << percentual;
        QTest::newRow("rate negative") << "taxa" << "-0,5" << percentual;
        QTest::newRow("months typed") << "meses" << "9999" << "";
        QTest::newRow("months blank") << "meses" << "" << "Número de meses inválido";
        QTest::newRow("months letters") << "meses" << "1a" << "Número de meses inválido";
    }
    void valores() {
        QFETCH(QString, regra);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // The parsed values are only received here; this test compares the messages.
        Valor x;
        int m = 0;
        QString r;
        if (regra == "oper") r = checaValorOperacao(texto, &x);
        else if (regra == "valor") r = checaValor(texto, &x);
        else if (regra == "ded") r = checaValorExcluido(texto, v("1200"), &x);
        else if (regra == "taxa") r = checaTaxa(texto, &x);
        else r = checaPeriodicidade(texto, &m);
        QCOMPARE(r, mensagem);
    }

    void baseAquisicao() {
        // The base must equal value less deduction: 1200 - 200 = 1000. The next case is off by one
        // cent and is refused, so there is no tolerance.
        QCOMPARE(checaBaseAquisicao(v("1000"), v("1200"), v("200")), QString());
        QCOMPARE(checaBaseAquisicao(v("1000.01"), v("1200"), v("200")),
                 QStringLiteral("Valor difere do resultado do valor de aquisição e dedução informados, verifique e corrija"));
        // A deduction of the whole value leaves a base of zero, which is accepted.
        QCOMPARE(checaBaseAquisicao(Valor(), v("1200"), v("1200")), QString());
    }

    void mesAquisicao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("normalizado");
        const QString periodo = QStringLiteral("Período inválido, informe o mês e o ano");
        QTest::newRow("current month") << "112026" << "" << "112026";
        // Four digits are read as month and two-digit year and widened to six: 26 becomes 2026,
        // while 95 in the next row becomes 1995.
        QTest::newRow("MMYY widened") << "0326" << "" << "032026";
        QTest::newRow("MMYY of the nineties") << "0395" << "" << "031995";
        // The text is well formed, so it comes back unchanged; only the message tells that the
        // month lies after the reference date.
        QTest::newRow("next month") << "122026" << "Data não pode ser a futuro. Verifique e corrija." << "122026";
        QTest::newRow("month 13") << "132026" << "Mês inválido, verifique e corrija" << "132026";
        QTest::newRow("too short") << "112" << periodo << "112";
        QTest::newRow("letters") << "1a2026" << periodo << "1a2026";
    }
    void mesAquisicao() {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, normalizado);
        // The rule rewrites its argument in place, so it gets a copy and the copy is compared
        // afterwards.
        QString t = texto;
        // The current day is passed in, fixed at 13 November 2026, so the future check doesn't
        // depend on when the test runs.
        QCOMPARE(checaMesAquisicao(t, QDate(2026, 11, 13)), mensagem);
        QCOMPARE(t, normalizado);
    }

    void bases_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("mensal");
        QTest::addColumn<QString>("valor");
        QTest::newRow("1200 over 12, PIS") << "1200" << 12 << "1.65" << "100.00" << "1.65";
        QTest::newRow("1200 over 12, Cofins") << "1200" << 12 << "7.6" << "100.00" << "7.60";
        // One month keeps the whole base. 999.99 at 7.6% is 75.99924, which rounds up to 76.00.
        QTest::newRow("whole credit") << "999.99" << 1 << "7.6" << "999.99" << "76.00";
        // 1000 / 48 = 20.8333, shown as 20.83, and 7.6% of that is 1.583, shown as 1.58.
        QTest::newRow("1000 over 48") << "1000" << 48 << "7.6" << "20.83" << "1.58";
        // Zero months must not lead to a division: the base stays at 500, and 1.65% of it is 8.25.
        QTest::newRow("typed 0 months keeps the base") << "500" << 0 << "1.65" << "500.00" << "8.25";
    }
    void bases() {
        QFETCH(QString, base);
        QFETCH(int, meses);
        QFETCH(QString, aliquota);
        QFETCH(QString, mensal);
        QFETCH(QString, valor);
        // The contribution is computed from the monthly base, not from the whole one, so the
        // result of the first step feeds the second.
        const Valor m = baseMensal(*Valor::parse(base), meses);
        QCOMPARE(m.toPlain(2), mensal);
        QCOMPARE(valorContribuicao(m, *Valor::parse(aliquota)).toPlain(2), valor);
    }

    void janelaDeCredito_data() {
        QTest::addColumn<QDate>("aquisicao");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QDate>("periodo");
        QTest::addColumn<bool>("dentro");
        // What counts is the distance in months. February 2024 is 11 months after March 2023,
        // below 12 and inside; March 2024 is 12 months after and outside.
        QTest::newRow("12 months, 11th month") << QDate(2023, 3, 15) << 12 << QDate(2024, 2, 1) << true;
        QTest::newRow("12 months, 13th month") << QDate(2023, 3, 15) << 12 << QDate(2024, 3, 1) << false;
        // The period starts on the 1st, before the acquisition on the 31st, and is still inside:
        // the days are ignored.
        QTest::newRow("acquisition month") << QDate(2026, 8, 31) << 24 << QDate(2026, 8, 1) << true;
        QTest::newRow("before acquisition") << QDate(2026, 8, 31) << 24 << QDate(2026, 7, 1) << false;
        QTest::newRow("whole credit, next month") << QDate(2026, 8, 31) << 1 << QDate(2026, 9, 1) << false;
        // With 0 months no period is inside, not even the acquisition month.
        QTest::newRow("no periodicity") << QDate(2026, 8, 31) << 0 << QDate(2026, 8, 1) << false;
    }
    void janelaDeCredito() {
        QFETCH(QDate, aquisicao);
        QFETCH(int, meses);
        QFETCH(QDate, periodo);
        QFETCH(bool, dentro);
        QCOMPARE(dentroDaJanelaDeCredito(aquisicao, meses, periodo), dentro);
    }

    void dataOperacao_data() {
        QTest::addColumn<QDate>("aquisicao");
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("final_");
        QTest::addColumn<QString>("data");
        // The day of the acquisition is carried into the period's month and cut to its last day:
        // 31 becomes 29 in February 2024.
        QTest::newRow("31 Jan into leap February") << QDate(2024, 1, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "20240229";
        // The day is taken from the acquisition each time, so after a short February it is the
        // 31st again in March.
        QTest::newRow("31 Jan into March") << QDate(2024, 1, 31) << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "20240331";
        QTest::newRow("31 into a 30-day month") << QDate(2026, 8, 31) << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "20261130";
        QTest::newRow("day kept") << QDate(2026, 6, 20) << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "20261120";
        QTest::newRow("February of a common year") << QDate(2025, 1, 30) << QDate(2025, 2, 1) << QDate(2025, 2, 28) << "20250228";
    }
    void dataOperacao() {
        QFETCH(QDate, aquisicao);
        QFETCH(QDate, inicial);
        QFETCH(QDate, final_);
        QFETCH(QString, data);
        QCOMPARE(dataOperacaoImportada(aquisicao, inicial, final_), data);
    }

    void operacaoDaVisao() {
        LinhaVisaoAtivo l;
        l.codigoEmp = "01";
        l.codigoUnidade = "0001    ";
        // The unit arrives padded to 8 characters, as the host stores it.
        l.bcCred = "10";
        l.indentBem = "05";
        l.origem = "0";
        l.indUtil = "1";
        l.indParc = "2";
        l.dataAdq = QDate(2024, 1, 31);
        l.periodicidade = 12;
        l.stribPis = l.stribCofins = "50";
        // The two bases differ on purpose, so that a calculation using the wrong one shows in the
        // results.
        l.baseCalcPis = v("1200");
        l.baseCalcCofins = v("1100");
        l.aliqPis = v("1.65");
        l.aliqCofins = v("7.6");
        // Longer than the operation's description may be; the last check expects it cut to 150
        // characters.
        l.descricao = QString(200, QLatin1Char('x'));
        const AssetOperation op = operacaoImportada(l, QDate(2024, 2, 1), QDate(2024, 2, 29));
        // The larger base stands for the value; each contribution from its own base.
        QCOMPARE(op.valorOper.toPlain(2), QStringLiteral("1200.00"));
        // The acquisition base keeps the whole 1200, before it is spread over the 12 months.
        QCOMPARE(op.baseCalcCredAq.toPlain(2), QStringLiteral("1200.00"));
        QCOMPARE(op.baseCalcPis.toPlain(2), QStringLiteral("100.00"));
        QCOMPARE(op.valorPis.toPlain(2), QStringLiteral("1.65"));
        // 1100 / 12 = 91.67, and 7.6% of that is 6.97. Had the larger base been used, these would
        // be 100.00 and 7.60.
        QCOMPARE(op.baseCalcCofins.toPlain(2), QStringLiteral("91.67"));
        QCOMPARE(op.valorCofins.toPlain(2), QStringLiteral("6.97"));
        // 31 January is cut to 29 February for the operation's date, while the acquisition month
        // below stays January 2024.
        QCOMPARE(op.key.dataOper, QStringLiteral("20240229"));
        QCOMPARE(op.mesAdquisicao, QStringLiteral("202401"));
        QCOMPARE(op.key.indParcAAprop, QStringLiteral("2"));
        QCOMPARE(op.key.periodicidade, 12);
        QCOMPARE(op.descBem.size(), 150);
    }
};

VEXQZ_TEST_APPLESS_MAIN(TstAssetsRules)

}  // namespace in_tst_assets_rules
#include "tst_assets_rules.moc"
