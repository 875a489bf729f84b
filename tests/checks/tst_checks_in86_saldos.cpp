// IN86 checks on a month or a year: the period kinds (future, century, look-up); monthly
// balances (the arithmetic in cents, the closing sign tested on the same side too, the totals
// against the month's entries with the portable SUBSTR, the report's month and options); stock
// movements (the unit cost at four decimals, "same year" inventories, the option outside
// "Valida", both options printed); fixed assets of one year (accounts missing from the chart,
// the nature, the rate's sort). VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

#include "checks/in86/OutrosIN86.h"
#include "common/Session.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "support/TestDb.h"

namespace in_tst_checks_in86_saldos {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Joins one column of the grid, top to bottom, with blanks between the rows, so a single compare
// checks which rows came, how many and in what order. The placeholder row of an empty result is
// read like any other and gives "Sem movimento".
QString coluna(const FlexGrid* g, int c) {
    QStringList l;
    for (int r = 0; r < g->rows(); ++r) l << g->textMatrix(r, c);
    return l.join(QLatin1Char(' '));
}
}  // namespace

// QtTest runs init() and cleanup() around each row of a _data() slot, so the rows of one table do
// not share a dialog service or an installed look-up.
class TstChecksIn86Saldos : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Set anew in init() and read by mensagens(), so it is meant for use inside a test slot, after
    // init() has installed it.
    ScriptedDialogService* m_dialogs = nullptr;

    void executa(const QString& sql, const QVariantList& p) { gBancoDados().execute(sql, p); }
    // Joins the messages with a bar, so comparing the result with one text also fails when a
    // second message was raised.
    QString mensagens() const { return m_dialogs->messages().join(QLatin1Char('|')); }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Runs after a failed row too. Dropping the look-up matters because consultaPeriodo() installs
    // a lambda that holds references to its own locals, which are gone once that slot returns.
    void cleanup() {
        instalaConsultaCodigo({});
        DialogService::install(nullptr);
    }

    // "gravado" is the text the validator leaves in its argument, and an empty "mensagem" means
    // the period is accepted. A refused period can still come back rewritten, as "10" does when it
    // returns as "2010".
    void periodos_data() {
        QTest::addColumn<bool>("mes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("mensagem");
        const QString mesInvalido = QStringLiteral("Mês inválido, formato incorreto.");
        const QString anoInvalido = QStringLiteral("Ano inválido, formato incorreto.");
        QTest::newRow("month blank") << true << "" << "" << mesInvalido;
        QTest::newRow("month 13") << true << "132026" << "132026" << mesInvalido;
        QTest::newRow("month 00") << true << "002026" << "002026" << mesInvalido;
        QTest::newRow("month without its year") << true << "10" << "2010" << "Mês/Ano inválido, formato incorreto.";
        QTest::newRow("two-digit year of this century") << true << "1026" << "102026" << "";
        // Two-digit years do not all go to this century: 95 becomes 1995, while 26 and 27 in the
        // neighbouring rows become 2026 and 2027.
        QTest::newRow("two-digit year of the last") << true << "0295" << "021995" << "";
        // The limit is the month, not the day: with today at 13 December 2026, the whole of
        // December still counts as current.
        QTest::newRow("current month") << true << "122026" << "122026" << "";
        // The century is filled in before the test for the future, so "0127" is stored as "012027"
        // and then refused as later than December 2026.
        QTest::newRow("next month") << true << "0127" << "012027" << "Mês futuro, verifique e corrija";
        QTest::newRow("year blank") << false << "" << "" << anoInvalido;
        // Three digits are neither a short year nor a full one, so the text stays as typed and is
        // refused.
        QTest::newRow("year of three digits") << false << "202" << "202" << anoInvalido;
        QTest::newRow("year with its century") << false << "26" << "2026" << "";
        QTest::newRow("earlier year") << false << "2019" << "2019" << "";
        QTest::newRow("next year") << false << "2027" << "2027" << "Ano não pode ser a futuro. Verifique e corrija.";
    }
    void periodos() {
        QFETCH(bool, mes);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        // A fixed day keeps the "current" and "next" rows true whatever the clock says; 122026 is
        // the last month accepted and 2027 the first year refused.
        const QDate hoje(2026, 12, 13);
        // The validators rewrite their argument, so they get a copy, which is compared with
        // "gravado" after the call.
        QString t = digitado;
        QCOMPARE(mes ? validaMesIN86(t, hoje) : validaAnoIN86(t, hoje), mensagem);
        QCOMPARE(t, gravado);
    }

    // F2 offers the periods with rows; the chosen one lands in the field as typed, and the
    // Enter the look-up sends validates it and moves on.
    void consultaPeriodo_data() {
        // The look-up returns a month year first, 202610, while the field holds it month first,
        // 102026. A year reads the same on both sides.
        QTest::addColumn<bool>("mes");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("month") << true << "202610" << "102026";
        QTest::newRow("year") << false << "2025" << "2025";
    }
    void consultaPeriodo() {
        QFETCH(bool, mes);
        QFETCH(QString, escolhido);
        QFETCH(QString, digitado);
        QStringList anos;
        // Takes the place of the look-up window: it runs the SQL the field passes in against the
        // test database, gathers the first column without its padding, and answers with the row's
        // choice.
        instalaConsultaCodigo([&](const QString&, const QString& sql, const QVariantList& p) -> std::optional<QString> {
            QSqlQuery q = gBancoDados().select(sql, p);
            while (q.next()) anos << q.value(0).toString().trimmed();
            // The choice is returned whether or not the query offered it, so the later check on
            // "anos" is what proves that the SQL finds the planted period.
            return escolhido;
        });
        In86CheckWindow w(mes ? definicaoCTBSald() : definicaoPatBens());
        w.show();
        auto* campo = w.findChild<MaskedEdit*>(QStringLiteral("txtInicial"));
        QVERIFY(campo);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F2);
        QVERIFY(anos.contains(escolhido));
        // Compared before the queued events are delivered, so this sees the text as the look-up
        // left it, before the Enter is handled.
        QCOMPARE(campo->typedText(), digitado);
        // Delivers the Enter still waiting in the queue. Without this call the two checks below
        // would run before the validation they are about.
        QCoreApplication::sendPostedEvents();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        QVERIFY(!w.erroDataInicial);
    }

    // The closing balance is worked out on the side of the opening sign: debits add to a "D"
    // balance and credits to a "C" one, and a negative result changes side.
    void saldoLinha_data() {
        QTest::addColumn<QString>("sinalInicial");
        QTest::addColumn<double>("inicial");
        QTest::addColumn<double>("debito");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("final");
        QTest::addColumn<QString>("sinalFinal");
        QTest::addColumn<QString>("mensagem");
        const QString valor = QStringLiteral(" Valor do Saldo Final errado"), sinal = QStringLiteral(" Sinal do Saldo Final errado");
        // 100.00 on credit, less 30.00 of debits, plus 50.00 of credits, closes at 120.00 still on
        // credit.
        QTest::newRow("credit stays credit") << "C" << 100.0 << 30.0 << 50.0 << 120.0 << "C" << "";
        QTest::newRow("credit stays credit, closing marked debit") << "C" << 100.0 << 30.0 << 50.0 << 120.0 << "D" << sinal;
        QTest::newRow("debit stays debit, closing marked credit") << "D" << 100.0 << 50.0 << 30.0 << 120.0 << "C" << sinal;
        // 100.00 + 30.00 - 200.00 gives -70.00 on the debit side, which is to be stored as 70.00
        // with the sign "C".
        QTest::newRow("debit turns credit") << "D" << 100.0 << 30.0 << 200.0 << 70.0 << "C" << "";
        QTest::newRow("debit turns credit, closing marked debit") << "D" << 100.0 << 30.0 << 200.0 << 70.0 << "D" << sinal;
        // A balance of zero belongs to neither side, so even the sign "X" raises no message.
        QTest::newRow("zero balance, any sign") << "D" << 100.0 << 0.0 << 100.0 << 0.0 << "X" << "";
        // 100.00 + 50.00 makes 150.00, not 151.00, and the side is wrong as well. Both messages
        // are returned, value first, each bringing its own leading blank.
        QTest::newRow("value and sign wrong") << "C" << 100.0 << 0.0 << 50.0 << 151.0 << "D" << valor + sinal;
        QTest::newRow("a cent off") << "D" << 0.1 << 0.2 << 0.0 << 0.31 << "D" << valor;
        // As doubles, 0.1 + 0.2 is not equal to 0.3. The row passes because the sides are compared
        // in cents, 30 against 30, while the row above has 30 against 31.
        QTest::newRow("binary fractions add up") << "D" << 0.1 << 0.2 << 0.0 << 0.3 << "D" << "";
        // Without an opening side nothing else can be judged: the closing 5.00 matches no
        // reckoning of these figures, yet the opening sign is the one thing reported.
        QTest::newRow("opening sign blank") << " " << 100.0 << 1.0 << 2.0 << 5.0 << "D" << " Sinal do Saldo Inicial errado";
    }
    void saldoLinha() {
        QFETCH(QString, sinalInicial);
        QFETCH(double, inicial);
        QFETCH(double, debito);
        QFETCH(double, credito);
        QFETCH(double, final);
        QFETCH(QString, sinalFinal);
        QFETCH(QString, mensagem);
        QCOMPARE(mensagemSaldo(inicial, sinalInicial, debito, credito, final, sinalFinal), mensagem);
    }

    // Options on the planted balance of 1.1.05.001 (debits 250.00, no credit) with the month's
    // entries of each row.
    void saldosOpcoes_data() {
        // An entry is written as its sign, its value and, after an "@", a date when it is not 15
        // October 2026. "listado" tells whether the account stays in the grid, that is, whether
        // the ticked options find it at fault.
        QTest::addColumn<QStringList>("lancamentos");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<bool>("listado");
        QTest::newRow("none") << QStringList{} << QStringList{} << true;
        QTest::newRow("debits without entries") << QStringList{} << QStringList{"chkTotalDebitos"} << true;
        // 100.10 + 149.90 makes exactly the 250.00 of the balance, so the account is not at fault
        // and drops out of the grid.
        QTest::newRow("debit entries adding up") << QStringList{"D100.10", "D149.90"} << QStringList{"chkTotalDebitos"} << false;
        QTest::newRow("debit entries a cent off") << QStringList{"D249.99"} << QStringList{"chkTotalDebitos"} << true;
        QTest::newRow("debit entries of another month") << QStringList{"D250.00@20260930"} << QStringList{"chkTotalDebitos"} << true;
        // With no entries there is nothing to sum, and that has to count as zero to agree with the
        // balance's zero credits.
        QTest::newRow("zero credit total") << QStringList{} << QStringList{"chkTotalCreditos"} << false;
        QTest::newRow("no entry in the month") << QStringList{} << QStringList{"chkSaldo"} << true;
        // One entry on either side is enough for the account to have movement in the month, so a
        // credit alone takes it off the list.
        QTest::newRow("only credit entries") << QStringList{"C10.00"} << QStringList{"chkSaldo"} << false;
        QTest::newRow("analytic account") << QStringList{} << QStringList{"chkContaContabil"} << false;
        QTest::newRow("every ticked check fails") << QStringList{} << QStringList{"chkTotalDebitos", "chkSaldo"} << true;
    }
    void saldosOpcoes() {
        QFETCH(QStringList, lancamentos);
        QFETCH(QStringList, opcoes);
        QFETCH(bool, listado);
        // Numbers the entries of a row, so that two entries on the same account and day still get
        // different NUMEROLANC values.
        int n = 0;
        for (const QString& l : lancamentos) {
            // "D250.00@20260930" gives the value 250.00 and the date 20260930. "D100.10" has a
            // single part, and value() then supplies the default date below.
            const QStringList partes = l.mid(1).split(QLatin1Char('@'));
            // The code literals carry trailing blanks, and the entry number is a "T" followed by
            // the counter right-aligned in 11 places.
            executa(QStringLiteral("INSERT INTO QZCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
                                   "NUMEROARQUIVO, NUMEROLANC, HISTORICO) VALUES ('01', ?, '1.1.05.001                  ', "
                                   "'                            ', '                            ', ?, ?, 'T           ', ?, 'TESTE')"),
                    {partes.value(1, QStringLiteral("20261015")), partes.first(), l.left(1), QStringLiteral("T%1").arg(++n, 11)});
        }
        frmConQZCTBSald w;
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("102026"));
        // The same code at both ends of the range leaves one account in the query, so row 0 is
        // enough to judge the result.
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("1.1.05.001"));
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("1.1.05.001"));
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        // When nothing is found the grid still has a row, with "Sem movimento" in column 0 and
        // nothing in column 1.
        QCOMPARE(w.grade()->textMatrix(0, 1), listado ? QStringLiteral("1.1.05.001") : QStringLiteral(""));
        if (!listado) QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("Sem movimento"));
    }

    // October's balances with the planted wrong sign, and the report of that query.
    void saldosMes() {
        frmConQZCTBSald w;
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("102026"));
        w.caixa(QStringLiteral("chkSaldo"))->setChecked(true);
        w.consultar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        QCOMPARE(w.titulo()->text(), QStringLiteral("Saldos Contábeis sem Lanc. Contábil"));
        int linha = -1;
        for (int r = 0; r < w.grade()->rows(); ++r) {
            QCOMPARE(w.grade()->textMatrix(r, 0), QStringLiteral("01/10/2026"));
            // Column 8 holds the row's message. The planted account is remembered by its row, and
            // any other account with a message fails the test.
            if (w.grade()->textMatrix(r, 1) == QLatin1String("2.1.03.001")) linha = r;
            else QCOMPARE(w.grade()->textMatrix(r, 8), QString());
        }
        // Stops here if the planted account was not listed, before -1 is used as a row number.
        QVERIFY(linha >= 0);
        QCOMPARE(w.grade()->textMatrix(linha, 8), QStringLiteral(" Sinal do Saldo Final errado"));
        // A filter edited after the query does not print.
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("092026"));
        // The field now says September, but the heading checked below must still read 10/2026, the
        // month that was queried.
        const QStringList p = w.relatorio().textPages().first();
        // The 33 characters end in a blank, so the option text is compared to its end and not just
        // by its beginning.
        QCOMPARE(p.at(2).mid(29, 33), QStringLiteral("- VALIDA SALDO CONTÁBIL EM LANC. "));
        QCOMPARE(p.at(4).left(15), QStringLiteral("MÊS : 10/2026  "));
        int impressa = -1;
        for (int i = 0; i < p.size(); ++i)
            if (p.at(i).mid(11, 10) == QLatin1String("2.1.03.001")) impressa = i;
        QVERIFY(impressa > 0);
        // The amount is right-aligned in a field 26 wide, so a shift of one column fails as surely
        // as a wrong figure.
        QCOMPARE(p.at(impressa).mid(41, 26), QStringLiteral("500,00").rightJustified(26));
        // The message takes the line right below its account. Trimming removes the leading blank
        // that the grid's copy of the text keeps.
        QCOMPARE(p.at(impressa + 1).mid(5).trimmed(), QStringLiteral("Sinal do Saldo Final errado"));
    }

    void saldosRecusados_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("blank") << "" << "Mês inválido, formato incorreto.";
        QTest::newRow("month 13") << "132026" << "Mês inválido, formato incorreto.";
        // The window is given no date here, unlike the validators in periodos(), so the future
        // month is built from the clock: during 2026 it would be "012027".
        QTest::newRow("next year") << QString::number(QDate::currentDate().year() + 1).prepend(QStringLiteral("01"))
                                   << "Mês futuro, verifique e corrija";
    }
    void saldosRecusados() {
        QFETCH(QString, mes);
        QFETCH(QString, mensagem);
        frmConQZCTBSald w;
        w.setValor(QStringLiteral("txtInicial"), mes);
        w.consultar();
        QCOMPARE(mensagens(), mensagem);
        QVERIFY(w.erroDataInicial);
        // The window is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the grid would appear if its window did.
        QVERIFY(!w.grade()->isVisibleTo(&w));
    }

    // The expected cost is the total divided by the quantity, rounded to four decimals. The
    // "valor" message is for a zero on one side only, the "calculo" one for a quotient that
    // differs.
    void custoUnitario_data() {
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("mensagem");
        const QString valor = QStringLiteral("Custo Unitário diverge do Valor Total por valor"),
                      calculo = QStringLiteral("Custo Unitário diverge do Valor Total por calculo");
        QTest::newRow("agrees") << 20.0 << 200.0 << 10.0 << "";
        QTest::newRow("off") << 21.0 << 200.0 << 10.0 << calculo;
        // Both messages apply: the cost is zero against a total of 100.00, and 100.00 / 10 gives
        // 10.0000 rather than 0. They are joined by one blank.
        QTest::newRow("zero cost, a total") << 0.0 << 100.0 << 10.0 << valor + QLatin1Char(' ') + calculo;
        // With a quantity of zero there is no quotient to compare, so the "valor" message stands
        // alone.
        QTest::newRow("a cost, nothing moved") << 5.0 << 0.0 << 0.0 << valor;
        QTest::newRow("zero cost and total") << 0.0 << 0.0 << 5.0 << "";
        QTest::newRow("a third at four decimals") << 0.3333 << 1.0 << 3.0 << "";
        QTest::newRow("a third one off") << 0.3334 << 1.0 << 3.0 << calculo;
        // 2 / 3 is 0.66666..., which rounds to 0.6667; cutting it off at 0.6666 would report a
        // difference here.
        QTest::newRow("two thirds rounded up") << 0.6667 << 2.0 << 3.0 << "";
    }
    void custoUnitario() {
        QFETCH(double, custo);
        QFETCH(double, total);
        QFETCH(double, quantidade);
        QFETCH(QString, mensagem);
        QCOMPARE(mensagemCustoUnitario(custo, total, quantidade), mensagem);
    }

    // 2019 movements of unit 0001: PROD0001 with an inventory of 2018 only, PROD0002 with one of
    // 2019, the unregistered ITEMX999 with none, MP0001 with a 2019 inventory of unit 0002.
    void estoqueOpcoes_data() {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("valida");
        QTest::newRow("none") << QStringList{} << "PROD0001 PROD0002 ITEMX999 MP0001" << "";
        QTest::newRow("unregistered item") << QStringList{"chkDocumento"} << "ITEMX999" << "- VALIDA CÓDIGO DE MERCADORIA";
        // An inventory counts when both its year and its unit match the movement: PROD0001 fails
        // on the year and MP0001 on the unit, so PROD0002 alone is left out.
        QTest::newRow("no inventory of the year and unit") << QStringList{"chkRegistroInv"} << "PROD0001 ITEMX999 MP0001"
                                                           << "- VALIDA REGISTRO DE INVENTARIO";
        // Ticked options narrow the list together: PROD0001 and MP0001 lack an inventory but are
        // registered, which leaves ITEMX999.
        QTest::newRow("both") << QStringList{"chkDocumento", "chkRegistroInv"} << "ITEMX999"
                              << "- VALIDA CÓDIGO DE MERCADORIA E REGISTRO DE INVENTARIO";
    }
    void estoqueOpcoes() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, esperado);
        QFETCH(QString, valida);
        // Quantity 3 and total 1 are fixed in the statement, so the right unit cost is 0.3333 for
        // all four movements.
        const QString mov = QStringLiteral(
            "INSERT INTO QZEstEstoque (CODIGOEMP, CODIGOUNIDADE, MERCADORIA, NATUREZA, TIPODOCUMENTO, SERIE, NUMERODOCUMENTO, "
            "DATAMOVIMENTO, HISTORICO, UNIDADE, QUANTIDADE, TIPOMOVIMENTO, CUSTOUNITARIO, VALORTOTAL) VALUES ('01', '0001    ', ?, "
            "'F', '55 ', '1    ', '000000019001', ?, 'TESTE', 'UN ', 3, 'E', ?, 1)");
        const QString inv = QStringLiteral("INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA, UNIDADE, "
                                           "QUANTIDADE, VALORTOTAL) VALUES ('01', ?, ?, '1', ?, 'UN ', 1, 1)");
        executa(mov, {QStringLiteral("PROD0001").leftJustified(20), QStringLiteral("20190510"), QStringLiteral("0.3333")});
        executa(mov, {QStringLiteral("PROD0002").leftJustified(20), QStringLiteral("20190610"), QStringLiteral("0.3333")});
        // One ten-thousandth above 1 / 3, which makes this the one movement of the four expected
        // to carry a message in column 12.
        executa(mov, {QStringLiteral("ITEMX999").leftJustified(20), QStringLiteral("20190710"), QStringLiteral("0.3334")});
        executa(mov, {QStringLiteral("MP0001").leftJustified(20), QStringLiteral("20190810"), QStringLiteral("0.3333")});
        executa(inv, {QStringLiteral("0001    "), QStringLiteral("20181231"), QStringLiteral("PROD0001").leftJustified(20)});
        executa(inv, {QStringLiteral("0001    "), QStringLiteral("20191231"), QStringLiteral("PROD0002").leftJustified(20)});
        executa(inv, {QStringLiteral("0002    "), QStringLiteral("20191231"), QStringLiteral("MP0001").leftJustified(20)});
        frmConQZEst w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        // The fields take day, month and year, while the dates inserted above are written year
        // first.
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012019"));
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31122019"));
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        QCOMPARE(coluna(w.grade(), 0), esperado);
        for (int r = 0; r < w.grade()->rows(); ++r)
            QCOMPARE(w.grade()->textMatrix(r, 12), w.grade()->textMatrix(r, 0) == QLatin1String("ITEMX999")
                                                       ? QStringLiteral("Custo Unitário diverge do Valor Total por calculo")
                                                       : QString());
        const QStringList p = w.relatorio().textPages().first();
        // With no option ticked "valida" is empty and the slice is a single character, which must
        // then be blank.
        QCOMPARE(p.at(2).mid(39, valida.size() + 1).trimmed(), valida);
    }

    // The planted October movement: its message, its three report lines with the item's description.
    void estoqueMes() {
        frmConQZEst w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01102026"));
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31102026"));
        w.consultar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        QCOMPARE(w.grade()->rows(), 1);
        QCOMPARE(w.grade()->textMatrix(0, 4) + QLatin1Char('/') + w.grade()->textMatrix(0, 9) + QLatin1Char('/') +
                     w.grade()->textMatrix(0, 12),
                 QStringLiteral("000900001/21,0000/Custo Unitário diverge do Valor Total por calculo"));
        const QStringList p = w.relatorio().textPages().first();
        QCOMPARE(p.at(4).left(45), QStringLiteral("MOVIMENTO DE: 01/10/2026 ATÉ 31/10/2026      "));
        // indexOf() with a regular expression wants the whole string to match, hence the closing
        // ".*"; it also means the line has to begin with the item code.
        const int i = int(p.indexOf(QRegularExpression(QStringLiteral("PROD0001 .*000900001.*"))));
        // Refuses -1, which would make the offsets below read the wrong lines, and 0, where no
        // movement line is expected.
        QVERIFY(i > 0);
        QCOMPARE(p.at(i).mid(116, 21).trimmed(), QStringLiteral("21,0000"));
        QCOMPARE(p.at(i + 1).mid(21, 23), QStringLiteral("ARROZ TIPO 1 PACOTE 5KG"));
        QCOMPARE(p.at(i + 1).mid(67, 15), QStringLiteral("VENDA NF 900001"));
        QCOMPARE(p.at(i + 2).mid(21), QStringLiteral("Custo Unitário diverge do Valor Total por calculo"));
    }

    // The planted assets of 2025: PAT9001 on a synthetic account, PAT9002 of nature 4.
    void bensOpcoes_data() {
        // An option keeps the assets whose account fails the look-up in the chart. PAT9001 is
        // listed for its asset account, so an account that exists but is synthetic counts as
        // missing too.
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("none") << QStringList{} << "PAT9001 PAT9002" << "Bens nos parâmetros informados";
        QTest::newRow("asset account") << QStringList{"chkContaContabil"} << "PAT9001"
                                       << "Bens sem Conta Contábil do Bem cadastrados nas Tabelas Aux.";
        QTest::newRow("depreciation account") << QStringList{"chkContaContabilC"} << "Sem movimento"
                                              << "Bens sem Conta Contábil da Depr. Acum. cadastrados nas Tabelas Aux.";
        // Both accounts have to be at fault for an asset to stay. PAT9001 fails on the asset
        // account alone, so nothing is left, while the title still names both options.
        QTest::newRow("both missing") << QStringList{"chkContaContabil", "chkContaContabilC"} << "Sem movimento"
                                      << "Bens sem Conta Contábil do Bem Conta Contábil da Depr. Acum. cadastrados nas Tabelas Aux.";
    }
    void bensOpcoes() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, esperado);
        QFETCH(QString, titulo);
        frmConQZPATBens w;
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("2025"));
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(mensagens()));
        QCOMPARE(coluna(w.grade(), 0), esperado);
        QCOMPARE(w.titulo()->text(), titulo);
    }

    void bens() {
        frmConQZPATBens w;
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("2025"));
        w.consultar();
        QCOMPARE(w.grade()->rows(), 2);
        QCOMPARE(w.grade()->textMatrix(0, 18), QString());
        // Nature 4 is outside the accepted 1 to 3. Row 1 is PAT9002, as the rows come in code
        // order before any sorting.
        QCOMPARE(w.grade()->textMatrix(1, 18), QStringLiteral("Tipo de Natureza do Bem inválida deverá ser 1, 2 ou 3"));
        QCOMPARE(w.grade()->textMatrix(1, 14), QStringLiteral("20,00%"));
        QCOMPARE(w.grade()->textMatrix(1, 17), QStringLiteral("00/00/0000"));
        // The rate sorts by its stored value: ascending first, then descending.
        w.ordenaPorTitulo(14);
        QCOMPARE(coluna(w.grade(), 0), QStringLiteral("PAT9001 PAT9002"));
        // A second call on the same column turns the order round, and the report read below is
        // taken from the grid in this state.
        w.ordenaPorTitulo(14);
        QCOMPARE(coluna(w.grade(), 0), QStringLiteral("PAT9002 PAT9001"));
        // Three lines an asset, a fourth with its message.
        const QStringList p = w.relatorio().textPages().first();
        QCOMPARE(p.at(4).left(20), QStringLiteral("ANO CALENDÁRIO: 2025"));
        const int i = int(p.indexOf(QRegularExpression(QStringLiteral("PAT9002 .*"))));
        QVERIFY(i > 0);
        QCOMPARE(p.at(i).mid(103, 26), QStringLiteral("1.250,50").rightJustified(26));
        QCOMPARE(p.at(i + 1).mid(91, 11), QStringLiteral("20,00%").rightJustified(11));
        QCOMPARE(p.at(i + 2).mid(42, 12), QStringLiteral("1.2.3.01.001"));
        QCOMPARE(p.at(i + 3).mid(21).trimmed(), QStringLiteral("Tipo de Natureza do Bem inválida deverá ser 1, 2 ou 3"));
        // PAT9002 fills four lines, its message included, and PAT9001 follows it, so the report
        // keeps the descending order of the grid. value() returns an empty string if the page ends
        // sooner, which fails the check without reading past the list.
        QVERIFY(p.value(i + 4).startsWith(QLatin1String("PAT9001 ")));
    }

    void bensRecusados_data() {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("blank") << "" << "Ano inválido, formato incorreto.";
        // Taken from the clock because the window validates against the real date; the year after
        // the current one is the nearest that must be refused.
        QTest::newRow("next year") << QString::number(QDate::currentDate().year() + 1)
                                   << "Ano não pode ser a futuro. Verifique e corrija.";
    }
    void bensRecusados() {
        QFETCH(QString, ano);
        QFETCH(QString, mensagem);
        frmConQZPATBens w;
        w.setValor(QStringLiteral("txtInicial"), ano);
        w.consultar();
        // The joined text equals the expected one only if a single message was raised, so a query
        // that went on and complained again would fail here.
        QCOMPARE(mensagens(), mensagem);
        QVERIFY(!w.grade()->isVisibleTo(&w));
    }
};

VEXQZ_TEST_MAIN(TstChecksIn86Saldos)

}  // namespace in_tst_checks_in86_saldos
#include "tst_checks_in86_saldos.moc"
