// Transport-document check on the demo's October documents: each "Valida" clause, the row
// faults and labels, the summaries with their PIS and Cofins. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "checks/transport/RegrasNfCh.h"
#include "checks/transport/frmConQZSNfCh.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_conqzsnfch {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Documents 8001 (freight "7", unknown CT-e type and code, no detail), 8002 (PIS detail of
// nature "6", process of origin "2"), 8003 (unregistered participant and model), 8004 cancelled.
void lista(frmConQZSNfCh& w, int tipo, const QList<int>& caixas, bool cancelados = false) {
    // Boxes are ticked here but not unticked, so a caller that lists twice on one window with
    // fewer boxes depends on the window itself to clear the earlier ones. A box number has a
    // meaning only within its kind: box 1 is the model in kind 0 and the CST in kind 1.
    w.escolheTipo(tipo);
    for (int c : caixas) w.chkParam(c)->setChecked(true);
    w.caixa(QStringLiteral("chkCancelado"))->setChecked(cancelados);
    // Both ends of the range count: 8001 and 8004 each turn up in expected results. The fixed
    // range keeps other documents of the demo out of the lists.
    w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("8001"));
    w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("8004"));
    w.consultar();
}
// Joins one column, top row first, with a space between rows. With ultimo set, 8001, 8002 and 8003
// shrink to "1 2 3", which stays unambiguous while the listed numbers differ in their last digit.
// No rows give an empty string.
QString coluna(const frmConQZSNfCh& w, int c, bool ultimo = true) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << (ultimo ? w.grade()->textMatrix(r, c).right(1) : w.grade()->textMatrix(r, c));
    return out.join(QLatin1Char(' '));
}
}  // namespace

class TstConQZSNfCh : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Kept so that a test can read the messages the window raised. Each init() replaces it, so use
    // it only between init() and cleanup().
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the database or messages of the one before. It must finish before a window is built, since
    // the windows are created inside the tests.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    void validaClauses_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("caixas");
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<QString>("esperado");
        using L = QList<int>;
        // The expected text holds the last digits of the listed numbers in grid order. 8004 is
        // absent because it is cancelled.
        QTest::newRow("documents") << 0 << L{} << false << "1 2 3";
        QTest::newRow("unregistered model") << 0 << L{1} << false << "3";
        QTest::newRow("unregistered participant") << 0 << L{2} << false << "3";
        // An empty result is the point here: with the situation condition lifted, none of the four
        // documents, the cancelled 8004 included, has an unregistered situation.
        QTest::newRow("situation check lifts its condition") << 0 << L{3} << false << "";
        QTest::newRow("unknown CT-e type") << 0 << L{4} << false << "1";
        QTest::newRow("unregistered complementary code") << 0 << L{5} << false << "1";
        QTest::newRow("neither PIS nor Cofins detail") << 0 << L{6} << false << "1 3";
        // Ticked boxes narrow each other: box 4 alone gives 1, box 6 alone gives 1 and 3, and both
        // give 1. Joining them with "or" would bring 8003 back.
        QTest::newRow("type and PIS/Cofins together") << 0 << L{4, 6} << false << "1";
        // The cancelled box swaps the list instead of widening it, hence "4" and not "1 2 3 4".
        QTest::newRow("cancelled") << 0 << L{} << true << "4";
        QTest::newRow("PIS details") << 1 << L{} << false << "2";
        QTest::newRow("PIS: unknown CST") << 1 << L{1} << false << "2";
        QTest::newRow("PIS: unknown credit base") << 1 << L{2} << false << "2";
        QTest::newRow("Cofins: registered codes") << 2 << L{1} << false << "";
        QTest::newRow("processes") << 3 << L{} << false << "2";
    }
    void validaClauses() {
        QFETCH(int, tipo);
        QFETCH(QList<int>, caixas);
        QFETCH(bool, cancelados);
        QFETCH(QString, esperado);
        frmConQZSNfCh w;
        lista(w, tipo, caixas, cancelados);
        // A refused query would also leave the grid empty and pass the rows that expect nothing,
        // so the absence of messages is checked first.
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(w, 4), esperado.trimmed());
    }

    void headerRowsCarryTotalsLabelsAndFaults() {
        frmConQZSNfCh w;
        lista(w, 0, {});
        QCOMPARE(w.grade()->textMatrix(0, 22), QStringLiteral("Tipo de Frete inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 12), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(0, 16), QStringLiteral("0,00"));  // no PIS detail
        // Row 1 is 8002, whose detail supplies the amounts. Column 30 repeats the 9,90 of this
        // column with a decimal point, so both must change together.
        QCOMPARE(w.grade()->textMatrix(1, 16), QStringLiteral("9,90"));
        QCOMPARE(w.grade()->textMatrix(1, 17), QStringLiteral("45,60"));
        QCOMPARE(w.grade()->textMatrix(1, 30), QStringLiteral("9.90"));
        QCOMPARE(w.grade()->textMatrix(1, 12), QStringLiteral("1 - Por conta do destinatário/remetente"));
        QCOMPARE(w.grade()->textMatrix(1, 9), QStringLiteral("CT-e Normal"));
        QCOMPARE(w.titulo()->text(), QStringLiteral("Serv. de Transporte de Terceiros ou Própria nos parâmetros informados"));
        lista(w, 0, {4, 6});
        QCOMPARE(w.titulo()->text(), QStringLiteral("Serv. de Transporte de Terceiros ou Própria sem Tipo de Conhec. de Frete "
                                                    "Registro de Pis ou Cofins cadastrados nas Tabelas "));
    }

    void detailRowFaults() {
        frmConQZSNfCh w;
        lista(w, 1, {});
        QCOMPARE(w.grade()->textMatrix(0, 19), QStringLiteral("Indicador da Natureza do Frete Contratado inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 9), QStringLiteral(" "));
        // Two kinds of "nothing" are kept apart: an unknown nature is shown as one blank, an
        // unknown CST as an empty string.
        QCOMPARE(w.grade()->textMatrix(0, 12), QString());  // unknown CST: empty description
        lista(w, 2, {});
        QVERIFY(w.grade()->textMatrix(0, 9).startsWith(QStringLiteral("Operações de compras")));
        QCOMPARE(w.grade()->heading(17), QStringLiteral("Valor COFINS"));
        lista(w, 3, {});
        QCOMPARE(w.grade()->textMatrix(0, 11), QStringLiteral("Origem do Processo inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 10), QString());
    }

    void summariesSumTheDocumentsAndTheirDetails() {
        frmConQZSNfCh w;
        lista(w, 4, {});
        // By participant: C00001 (8001), C00002 (8002), X99999 (8003, no name).
        QCOMPARE(coluna(w, 0, false).simplified(), QStringLiteral("C00001 C00002 X99999"));
        // The three amounts add up to 1.150,00, and the summary by CT-e type below must reach the
        // same sum: 600,00 + 150,00 under "0" and the 400,00 of 8001 under "X".
        QCOMPARE(coluna(w, 1, false), QStringLiteral("400,00 600,00 150,00"));
        QCOMPARE(coluna(w, 6, false), QStringLiteral("0,00 9,90 0,00"));
        QCOMPARE(coluna(w, 7, false), QStringLiteral("0,00 45,60 0,00"));
        QCOMPARE(w.grade()->textMatrix(2, 8), QString());
        lista(w, 5, {});
        QCOMPARE(coluna(w, 0, false), QStringLiteral("0 X"));
        QCOMPARE(coluna(w, 1, false), QStringLiteral("750,00 400,00"));
        // The unregistered model takes no part by model.
        lista(w, 6, {});
        QCOMPARE(coluna(w, 0, false), QStringLiteral("57"));
        // 400,00 + 600,00 from 8001 and 8002; the 150,00 of 8003 is left out.
        QCOMPARE(w.grade()->textMatrix(0, 1), QStringLiteral("1.000,00"));
    }

    void freightLabels_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("rotulo");
        // The issue date passed by the test is 01/01/2013, past the change of 01/07/2012, so the
        // old wording can come only from the entry date.
        QTest::newRow("third party entered 30/06/2012") << "E" << "20120630" << "0 - Por conta de terceiros";
        QTest::newRow("third party entered 01/07/2012") << "E" << "20120701" << "0 - Por conta do emitente";
        // The reverse case: the entry date is before the change, yet the new wording is expected
        // because type "S" goes by the issue date.
        QTest::newRow("own: the issue date decides") << "S" << "20120101" << "0 - Por conta do emitente";
    }
    void freightLabels() {
        QFETCH(QString, tipo);
        QFETCH(QString, entrada);
        QFETCH(QString, rotulo);
        QCOMPARE(rotuloFreteNfCh(QStringLiteral("0"), tipo, QStringLiteral("20130101"), entrada), rotulo);
    }
};

VEXQZ_TEST_MAIN(TstConQZSNfCh)

}  // namespace in_tst_conqzsnfch
#include "tst_conqzsnfch.moc"
