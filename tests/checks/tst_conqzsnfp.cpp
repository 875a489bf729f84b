// Goods-note check on the demo's October notes: each "Valida" clause of every kind, the
// row faults, the label eras, the summaries and the window's own validation. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "checks/goodsnotes/RegrasNfP.h"
#include "checks/goodsnotes/frmConQZSNfP.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_conqzsnfp {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Lists the October notes (numbers 9001 to 9007) in a kind with the given boxes ticked.
void lista(frmConQZSNfP& w, int tipo, const QList<int>& caixas, const QString& campo = {}, bool cancelados = false) {
    // Box numbers are read within the chosen kind: box 1 is the model for headers, the item for
    // lines and the complementary code in kind 4.
    w.escolheTipo(tipo);
    for (int c : caixas) w.chkParam(c)->setChecked(true);
    // An empty campo leaves the combo as it is, so on a reused window the value kind of an earlier
    // call may still be selected. Pass it explicitly whenever box 5 matters.
    if (!campo.isEmpty()) w.txtCampo()->setCurrentText(campo);
    w.caixa(QStringLiteral("chkCancelado"))->setChecked(cancelados);
    w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("9001"));
    w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("9007"));
    w.consultar();
}
// Reads a column from the top row down, so the result also pins the row order. With ultimo set,
// 9001 becomes "1"; the range 9001 to 9007 keeps those digits distinct. Pass false to compare
// whole cells, as the summaries do.
QString coluna(const frmConQZSNfP& w, int c, bool ultimo = true) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) {
        const QString t = w.grade()->textMatrix(r, c);
        out << (ultimo ? t.right(1) : t);
    }
    return out.join(QLatin1Char(' '));
}
}  // namespace

class TstConQZSNfP : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Runs before each test function and each data row, which gives every row a newly opened
    // database and an empty message list. The session code and the dialog service have to be in
    // place before a test builds its window.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Takes the scripted service out again, so that nothing raised after a test is recorded
    // against it.
    void cleanup() { DialogService::install(nullptr); }

    void validaClauses_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("caixas");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("cancelados");
        // The note number sits in column 5 for headers and in column 4 for the detail kinds, so
        // each row says where to look.
        QTest::addColumn<int>("colunaNumero");
        QTest::addColumn<QString>("esperado");
        using L = QList<int>;
        // 9005 and 9006 are missing on purpose: the first is cancelled, the second has an
        // unregistered situation, and each appears only in the row that asks for it below.
        QTest::newRow("headers") << 0 << L{} << "" << false << 5 << "1 2 3 4 7";
        QTest::newRow("unregistered model") << 0 << L{1} << "" << false << 5 << "4";
        QTest::newRow("unregistered participant") << 0 << L{2} << "" << false << 5 << "4";
        QTest::newRow("model and participant together") << 0 << L{1, 2} << "" << false << 5 << "4";
        // The plain list hides 9006 through its situation condition. If this box did not lift that
        // condition, the one note it is meant to find would be filtered out.
        QTest::newRow("unregistered situation, its condition lifted") << 0 << L{3} << "" << false << 5 << "6";
        // 9004 is the same note that is missing from the "lines" row further down, so the two rows
        // must stay in step when the demo data changes.
        QTest::newRow("no lines") << 0 << L{4} << "" << false << 5 << "4";
        // Box 5 compares the header with the sum of its lines for the value kind named in campo,
        // so the two go together.
        QTest::newRow("goods total off its lines") << 0 << L{5} << "Mercadoria" << false << 5 << "1";
        QTest::newRow("PIS against the import operations") << 0 << L{5} << "PIS Importação" << false << 5 << "";
        QTest::newRow("cancelled") << 0 << L{} << "" << true << 5 << "5";
        QTest::newRow("lines") << 1 << L{} << "" << false << 4 << "1 2 3 7";
        // This row and the five after it all point to 9001, so a line added to another note with
        // an unknown code would change their results.
        QTest::newRow("unknown item") << 1 << L{1} << "" << false << 4 << "1";
        QTest::newRow("unknown unit") << 1 << L{2} << "" << false << 4 << "1";
        QTest::newRow("unknown nature") << 1 << L{3} << "" << false << 4 << "1";
        QTest::newRow("unknown ICMS CST") << 1 << L{4} << "" << false << 4 << "1";
        QTest::newRow("unknown IPI CST") << 1 << L{5} << "" << false << 4 << "1";
        QTest::newRow("unknown IPI framing") << 1 << L{6} << "" << false << 4 << "1";
        QTest::newRow("imports") << 2 << L{} << "" << false << 4 << "7";
        QTest::newRow("processes") << 3 << L{} << "" << false << 4 << "7";
        QTest::newRow("complementary texts, unregistered code") << 4 << L{1} << "" << false << 4 << "7";
    }
    void validaClauses() {
        QFETCH(int, tipo);
        QFETCH(QList<int>, caixas);
        QFETCH(QString, campo);
        QFETCH(bool, cancelados);
        QFETCH(int, colunaNumero);
        QFETCH(QString, esperado);
        frmConQZSNfP w;
        lista(w, tipo, caixas, campo, cancelados);
        // Without this, a window that refused to query would look the same as a query that found
        // nothing.
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(w, colunaNumero), esperado.isEmpty() ? QString() : esperado);
        // The button follows the result: enabled when at least one row was listed, disabled for
        // the rows that expect an empty grid.
        QCOMPARE(w.botao(QStringLiteral("cmdGeraArq"))->isEnabled(), !esperado.isEmpty());
    }

    void headerRowFaultsAndLabels() {
        frmConQZSNfP w;
        lista(w, 0, {});
        // 9001: NF-e without key, freight "7", payment "5", run together in this order.
        QCOMPARE(w.grade()->textMatrix(0, 29),
                 QStringLiteral("Chave da NF-e não foi informadaTipo Frete inválidoTipo de Pagamento inválido"));
        // The unknown freight gives a blank label here as well as its message in column 29, so the
        // cell is one space and not empty.
        QCOMPARE(w.grade()->textMatrix(0, 13), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(0, 7), QStringLiteral("05/10/2026"));
        // Column 30 holds the date of column 7 as year, month and day, which sorts correctly as
        // text; 05/10/2026 would sort by day first. Column 35 does the same service for the
        // amount, 1.000,00 becoming 1000.00.
        QCOMPARE(w.grade()->textMatrix(0, 30), QStringLiteral("20261005"));
        QCOMPARE(w.grade()->textMatrix(0, 12), QStringLiteral("1.000,00"));
        QCOMPARE(w.grade()->textMatrix(0, 35), QStringLiteral("1000.00"));
        QVERIFY(w.grade()->textMatrix(0, 27).startsWith(QStringLiteral("SUPERMERCADO BOA VISTA")));
        // 9002 and 9003 share one key.
        QCOMPARE(w.grade()->textMatrix(1, 29), QStringLiteral("Chave da NF-e em duplicidade"));
        QCOMPARE(w.grade()->textMatrix(2, 29), QStringLiteral("Chave da NF-e em duplicidade"));
        QCOMPARE(w.grade()->textMatrix(1, 13), QStringLiteral("0 - Por conta do remetente (CIF)"));
        QCOMPARE(w.grade()->textMatrix(1, 17), QStringLiteral("0 - À vista"));
        QCOMPARE(w.grade()->textMatrix(1, 26), QStringLiteral("Documento regular"));
        // 9004 is no electronic note: no key is asked of it.
        QCOMPARE(w.grade()->textMatrix(3, 29), QString());
        // Hidden keys stay out of the copy.
        w.grade()->setCurrentRow(1);
        // The text sought has the form of the key column. A displayed date carries slashes, so it
        // could not cause a match by itself.
        QVERIFY(!w.grade()->selectionAsText().contains(QStringLiteral("20261006")));
    }

    void detailRowFaults() {
        frmConQZSNfP w;
        lista(w, 1, {1});
        QCOMPARE(w.grade()->textMatrix(0, 44), QStringLiteral("Período de Apuração do IPI inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 24), QStringLiteral(" "));
        // Decimals differ by column: five here and four in column 31, against two for the money
        // totals. A shared two-decimal format would lose digits.
        QCOMPARE(w.grade()->textMatrix(0, 10), QStringLiteral("10,00000"));
        QCOMPARE(w.grade()->textMatrix(0, 31), QStringLiteral("1,6500"));
        // The double space comes from joining pieces that bring their own spaces, and the trailing
        // one belongs to the title too. Trimming either breaks the comparison.
        QCOMPARE(w.titulo()->text(), QStringLiteral("NF de Terceiros ou Própria sem Mercadoria  cadastrados nas Tabelas "));
        lista(w, 2, {});
        QCOMPARE(w.grade()->textMatrix(0, 14), QStringLiteral("Tipo de declaração inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 10), QStringLiteral(" "));
        lista(w, 3, {});
        QCOMPARE(w.grade()->textMatrix(0, 11), QStringLiteral("Origem do Processo inválido"));
        // A blank is expected for the unknown origin here, while the transport-document check
        // expects an empty string in the same case; the two windows are not interchangeable on
        // this point.
        QCOMPARE(w.grade()->textMatrix(0, 10), QStringLiteral(" "));
    }

    void summaries() {
        frmConQZSNfP w;
        lista(w, 5, {});
        QCOMPARE(coluna(w, 0, false), QStringLiteral("5102"));
        // Equals the two model totals below, 700,00 + 1.650,00, since both summaries cover the
        // same notes.
        QCOMPARE(w.grade()->textMatrix(0, 1), QStringLiteral("2.350,00"));
        lista(w, 6, {});
        QCOMPARE(coluna(w, 0, false), QStringLiteral("01 55"));
        QCOMPARE(coluna(w, 1, false), QStringLiteral("700,00 1.650,00"));
        // A number sorts on its key, the smallest first while the toggle is fresh.
        w.ordenaPorTitulo(1);
        // Sorted as text, "1.650,00" would come before "700,00" and put 55 first. Compared as
        // numbers, 700 comes before 1650, so 01 stays on top, and the second call on the same
        // column reverses the order.
        QCOMPARE(coluna(w, 0, false), QStringLiteral("01 55"));
        w.ordenaPorTitulo(1);
        QCOMPARE(coluna(w, 0, false), QStringLiteral("55 01"));
    }

    void titleOfTheHeaderBoxes() {
        frmConQZSNfP w;
        lista(w, 0, {1, 3});
        QCOMPARE(w.titulo()->text(),
                 QStringLiteral("NF de Terceiros ou Própria sem Mod. de Documento  Situação do Documento cadastrados nas Tabelas "));
        // On the same window the title must be rebuilt from scratch: no piece of boxes 1 and 3 may
        // remain. Box 5 has a wording of its own, which does not name the chosen value kind.
        lista(w, 0, {5}, QStringLiteral("IPI"));
        QCOMPARE(w.titulo()->text(), QStringLiteral("NF de Terceiros ou Própria com Valor Total divergente dos Itens da NF"));
    }

    void ownValidation_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("caixa5");
        QTest::addColumn<bool>("emissores");
        QTest::addColumn<QString>("mensagem");
        // The issuers are ticked so that their own check cannot be the one that fails; the new
        // window has no value kind selected.
        QTest::newRow("header total check without a value kind")
            << 0 << true << true << "Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija";
        // Same boxes, other kind: box 5 asks for a value kind in kind 0 but not in kind 1, where
        // it stands for the IPI CST.
        QTest::newRow("another kind needs no value kind") << 1 << true << true << "";
        QTest::newRow("no issuer, after every range") << 0 << false << false << kMsgUmaOpcao;
    }
    void ownValidation() {
        QFETCH(int, tipo);
        QFETCH(bool, caixa5);
        QFETCH(bool, emissores);
        QFETCH(QString, mensagem);
        frmConQZSNfP w;
        w.escolheTipo(tipo);
        w.chkParam(5)->setChecked(caixa5);
        w.caixa(QStringLiteral("chkTerceiro"))->setChecked(emissores);
        w.caixa(QStringLiteral("chkPropria"))->setChecked(emissores);
        // Calls the validation without consultar(), so no query runs. It must return true exactly
        // when no message is expected.
        QCOMPARE(w.validaParametros(), mensagem.isEmpty());
        // Comparing the whole list also proves that the check stops at one message and shows it
        // once.
        QCOMPARE(m_dialogs->messages(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    }

    void freightLabelEras_data() {
        QTest::addColumn<QString>("frete");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("rotulo");
        // Code "3" has no label in the 2015 era but has one in 2018, so a code must be looked up
        // within its era and not in one common table.
        QTest::newRow("3 in 2015") << "3" << "S" << "20150315" << "" << " ";
        QTest::newRow("3 in 2018") << "3" << "S" << "20180315" << "" << "3 - Transp. próprio por conta do remetente";
        // The issue date falls in 2011 and the entry in 2012. For type "E" the entry wins, so code
        // "0" takes the wording that starts in 2012; in 2011 that wording belonged to code "1", as
        // the next row shows.
        QTest::newRow("entry date decides") << "0" << "E" << "20111220" << "20120105" << "0 - Por conta do emitente";
        QTest::newRow("before 2012") << "1" << "S" << "20111231" << "" << "1 - Por conta do emitente";
        // This row and the next sit on either side of the change, 30/09/2017 and 01/10/2017, and
        // would catch a comparison that is off by one day.
        QTest::newRow("last day of era 2") << "9" << "S" << "20170930" << "" << "9 - Sem cobrança de frete";
        QTest::newRow("era 3") << "9" << "S" << "20171001" << "" << "9 - Sem ocorrência de transporte";
        // Type "X" is neither "S" nor "E", so no date is consulted: 2010 would otherwise give the
        // wording from before 2012.
        QTest::newRow("no type: era 3") << "1" << "X" << "20100101" << "" << "1 - Por conta do destinatário (FOB)";
        QTest::newRow("unknown") << "5" << "S" << "20200101" << "" << " ";
    }
    void freightLabelEras() {
        QFETCH(QString, frete);
        QFETCH(QString, tipo);
        QFETCH(QString, emissao);
        QFETCH(QString, entrada);
        QFETCH(QString, rotulo);
        QCOMPARE(rotuloFreteNfP(frete, tipo, emissao, entrada), rotulo);
    }

    void keyMessagesByModel_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("duplicada");
        QTest::addColumn<QString>("mensagem");
        // Three spaces count as no key, so the key has to be trimmed before it is tested.
        QTest::newRow("NF-e without key") << "55" << "   " << false << "Chave da NF-e não foi informada";
        QTest::newRow("NFC-e without key") << "65" << "" << false << "Chave da NF-e não foi informada";
        QTest::newRow("model 01 without key") << "01" << "" << false << "";
        // Duplication is reported for model 01 too, although that model may go without a key.
        QTest::newRow("duplicated key of any model") << "01" << "K" << true << "Chave da NF-e em duplicidade";
    }
    void keyMessagesByModel() {
        QFETCH(QString, modelo);
        QFETCH(QString, chave);
        QFETCH(bool, duplicada);
        QFETCH(QString, mensagem);
        // Freight and payment are both "0", which are valid codes, so any text returned comes from
        // the key rules. The duplicate flag is passed in, which lets this run without a query.
        QCOMPARE(mensagensHeaderNfP(modelo, chave, duplicada, QStringLiteral("0"), QStringLiteral("0")), mensagem);
    }
};

VEXQZ_TEST_MAIN(TstConQZSNfP)

}  // namespace in_tst_conqzsnfp
#include "tst_conqzsnfp.moc"
