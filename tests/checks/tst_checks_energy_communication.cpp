// Energy and communication acquisition checks on the demo's October documents (000900001
// without PIS and Cofins details, 000900002 with an unregistered complementary code) and the
// summaries; one fixture shows that the tax-situation summary never mixes note types.
// VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "checks/communication/frmConQZSNfCm.h"
#include "checks/energy/frmConQZSNfEn.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_checks_energy_communication {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Runs one query the way a user would: the type first, then the boxes, the value kind, the
// cancelled flag and the period. Numbered boxes are only ticked here, so a box left on by an
// earlier call on the same window is not cleared by this helper.
void lista(CheckWindow& w, int tipo, const QList<int>& caixas, const QString& campo = {}, bool cancelados = false) {
    w.escolheTipo(tipo);
    for (int c : caixas) w.chkParam(c)->setChecked(true);
    // An empty campo leaves the combo as it stands; the rows that tick box 6 pass the kind of
    // value to compare.
    if (!campo.isEmpty()) w.txtCampo()->setCurrentText(campo);
    // Set in both directions, unlike the numbered boxes, so a reused window does not keep the flag
    // of its previous run.
    w.caixa(QStringLiteral("chkCancelado"))->setChecked(cancelados);
    // Dates are typed as day, month and year digits: 1 to 31 October 2026.
    w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01102026"));
    w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31102026"));
    w.consultar();
}
// One grid column as text, cells parted by blanks. The outer trim makes a grid whose only cell is
// blank read as "", the same as a grid without rows.
QString coluna(const CheckWindow& w, int c) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << w.grade()->textMatrix(r, c).trimmed();
    return out.join(QLatin1Char(' ')).trimmed();
}
std::unique_ptr<CheckWindow> janela(bool comunicacao) {
    if (comunicacao) return std::make_unique<frmConQZSNfCm>();
    return std::make_unique<frmConQZSNfEn>();
}
}  // namespace

// Runs the same helpers against both windows through their common base. QtTest calls init before
// each data row and cleanup after it, so every row starts with its own dialog service.
class TstChecksEnergyCommunication : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // A new service starts without messages, which validaClauses needs when it asserts that
        // none was shown.
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    void validaClauses_data() {
        QTest::addColumn<bool>("comunicacao");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("caixas");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<QString>("esperado");
        using L = QList<int>;
        // Both windows get the same rows and the same expected numbers; only the prefix of the row
        // name differs.
        for (bool cm : {false, true}) {
            const char* j = cm ? "communication: " : "energy: ";
            // Fills the name and the first column; the caller streams the other five in addColumn
            // order. The reference return type is needed, since QTestData cannot be copied.
            auto row = [&](const char* nome) -> QTestData& { return QTest::newRow(qPrintable(QString::fromLatin1(j) + QLatin1String(nome))) << cm; };
            row("documents") << 0 << L{} << "" << false << "000900001 000900002";
            row("cancelled") << 0 << L{} << "" << true << "";
            row("registered model and participant") << 0 << L{1, 2} << "" << false << "";
            row("situation check lifts its condition") << 0 << L{3} << "" << false << "";
            row("unregistered complementary code") << 0 << L{4} << "" << false << "000900002";
            row("neither PIS nor Cofins detail") << 0 << L{5} << "" << false << "000900001";
            // 000900001 has no details and so no sum to compare: it must not be listed as if its
            // sum were zero.
            row("PIS: a document without details has no sum") << 0 << L{6} << "PIS" << false << "";
            row("service value matches the items") << 0 << L{6} << "Serviço" << false << "";
            // Type 1 lists details instead of documents, with the number still in column 3, so
            // 000900001 is absent.
            row("PIS details") << 1 << L{} << "" << false << "000900002";
            row("Cofins details, registered codes") << 2 << L{1, 2} << "" << false << "";
        }
    }
    void validaClauses() {
        QFETCH(bool, comunicacao);
        QFETCH(int, tipo);
        QFETCH(QList<int>, caixas);
        QFETCH(QString, campo);
        QFETCH(bool, cancelados);
        QFETCH(QString, esperado);
        auto w = janela(comunicacao);
        lista(*w, tipo, caixas, campo, cancelados);
        // Checked before the rows, because several cases expect an empty column and a query that
        // ended in a message could look the same.
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(*w, 3), esperado);
    }

    void headerTitlesAndSummaries() {
        frmConQZSNfEn en;
        lista(en, 0, {4, 5});
        // The title is compared to the last character, its closing blank included.
        QCOMPARE(en.titulo()->text(), QStringLiteral("Aquisição de Serviços de Energia, Água ou Gás sem Cod. Complementar "
                                                     "Reg. de Pis ou Cofins cadastrados nas Tabelas "));
        lista(en, 0, {});
        // Row 1 is 000900002, as the documents come in number order; its code ZZ9999 is the one
        // box 4 reports as unregistered.
        QCOMPARE(en.grade()->textMatrix(1, 13), QStringLiteral("Documento regular"));
        QCOMPARE(en.grade()->textMatrix(1, 14), QStringLiteral("ZZ9999"));
        lista(en, 4, {});
        // A single value also shows that no second row carries an amount, as coluna would join it
        // after a blank. Here 11,55 is 1.65 % of 700,00.
        QCOMPARE(coluna(en, 1), QStringLiteral("700,00"));
        QCOMPARE(coluna(en, 3), QStringLiteral("11,55"));
        lista(en, 6, {});
        QCOMPARE(coluna(en, 0) + QLatin1Char('|') + coluna(en, 1) + QLatin1Char('|') + coluna(en, 2), QStringLiteral("50|200,00|3,30"));
        frmConQZSNfCm cm;
        lista(cm, 5, {});
        QCOMPARE(coluna(cm, 0), QStringLiteral("62"));
        QCOMPARE(coluna(cm, 3), QStringLiteral("250,00"));
        QCOMPARE(cm.grade()->heading(4), QStringLiteral("Valor Serv. sem ICMS "));
    }

    // An own document with the same key but its note type: its detail stays out of the sums.
    void taxSituationSummaryKeepsNoteTypesApart() {
        // The dates, 8 and 9 October, fall inside the period lista sets, so it is not the period
        // that keeps this document out. The padded key fields have to be repeated exactly in the
        // detail below.
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSFisNFCmM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, CODPARTICIPANTE, NUMERO, "
                           "SERIE, STATUS, DATAEMISSAO, DATAENTRADA, VALORTOTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("01"), QStringLiteral("0001    "), QStringLiteral("S"), QStringLiteral("62"), QStringLiteral("00000000000003"),
             QStringLiteral("000900002"), QStringLiteral("1   "), QStringLiteral("00"), QStringLiteral("20261008"),
             QStringLiteral("20261009"), 999});
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSFisNFCmDp (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, CODPARTICIPANTE, NUMERO, "
                           "SERIE, STRIBPIS, VALORTOTALMERC, VALORPIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("01"), QStringLiteral("0001    "), QStringLiteral("S"), QStringLiteral("62"), QStringLiteral("00000000000003"),
             QStringLiteral("000900002"), QStringLiteral("1   "), QStringLiteral("50"), 999, 99});
        frmConQZSNfCm cm;
        lista(cm, 6, {});
        // Were the planted detail added in, the sums would be 100,00 + 999 = 1.099,00 and 1,65 +
        // 99 = 100,65.
        QCOMPARE(coluna(cm, 1) + QLatin1Char('|') + coluna(cm, 2), QStringLiteral("100,00|1,65"));
        // The detail list has to keep the note types apart as well, not just the summary.
        lista(cm, 1, {});
        QCOMPARE(coluna(cm, 7), QStringLiteral("100,00"));
    }
};

VEXQZ_TEST_MAIN(TstChecksEnergyCommunication)

}  // namespace in_tst_checks_energy_communication
#include "tst_checks_energy_communication.moc"
