// Fixed-asset credit operations on the demo database: look-up and browse with numeric key
// columns, the forced values of a depreciation and the computed bases of an acquisition as
// the window writes them, delete with and without processes, processes matched on all 13
// key columns (window grid and EFD file), the batch delete's selection and the import from
// the host's asset tables (the account the assets of the day use most; refused assets told
// once at the end). VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/generator/GeradorSped.h"
#include "sped/registers/assets/AssetImport.h"
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/assets/frmMovQZSOutAtv.h"
#include "sped/registers/assets/frmMovQZSOutAtvExl.h"
#include "sped/registers/assets/frmMovQZSOutAtvIer.h"
#include "support/ParametrosDemo.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_assets {
using namespace vexqz;

namespace {

// The decimal mark in these literals is a point. The parse result is dereferenced without a check,
// so the text has to be a valid number.
Valor v(const char* t) { return *Valor::parse(QLatin1String(t)); }

// The demo's depreciation credit (with process "5001234-56.2025").
AssetOperationKey depreciacao() {
    // The braces fill the 13 key columns by position: company, unit, credit base, asset
    // identification, use, origin, date as yyyymmdd, instalment indicator, periodicity, then tax
    // situation and rate for PIS and for Cofins. Use "1" stands before origin "0", so swapping the
    // two still compiles but names another operation.
    return {"01", "0001", "09", "04", "1", "0", "20261130", "0", 0, "50", v("1.65"), "50", v("7.6")};
}
// The demo's acquisition credit (with process "10880.72345626").
AssetOperationKey aquisicao() {
    // Indicator "4" and periodicity 48 belong together, as do "3" with 24 and "2" with 12 in the
    // keys further down. Tests that change one usually change the other as well, or take indicator
    // "9", whose months are free.
    return {"01", "0001", "10", "05", "1", "0", "20261115", "4", 48, "50", v("1.65"), "50", v("7.6")};
}

// Builds the smallest operation the tests insert through the gateway: a key and three amounts of
// 100, with the other fields left at their defaults. The EFD test recognises the sister operation
// in the file by this 100, so changing the amount breaks that comparison.
AssetOperation operacao(const AssetOperationKey& k) {
    AssetOperation op;
    op.key = k;
    op.valorOper = op.baseCalcPis = op.baseCalcCofins = v("100");
    return op;
}

// Reads the first value of a query as a number, mostly a COUNT(*) taken before and after an action
// to show that it wrote nothing.
int conta(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toInt(); }

// Types the key of an operation into the window as a user would, up to the Cofins rate.
void digitaChave(frmMovQZSOutAtv& w, const AssetOperationKey& k) {
    // The fields are filled first and validated afterwards in one pass. The company is not typed
    // here, although it is the first column of the key.
    w.txtUnidade->setText(k.unidade);
    w.txtCodBCCred->setText(k.bcCred);
    // The list entries start with their code followed by a description, so the code alone finds
    // the entry. When nothing matches, findText gives -1 and the combo box is left without a
    // selection.
    w.txtIndentBem->setCurrentIndex(w.txtIndentBem->findText(k.indentBem, Qt::MatchStartsWith));
    w.txtIndUtil->setCurrentIndex(w.txtIndUtil->findText(k.indUtil, Qt::MatchStartsWith));
    w.txtOrigem->setCurrentIndex(w.txtOrigem->findText(k.origem, Qt::MatchStartsWith));
    // The key holds yyyymmdd while the field takes ddmmyyyy, so "20261130" is typed as "30112026".
    w.txtDataOper->setTypedText(k.dataOper.mid(6, 2) + k.dataOper.mid(4, 2) + k.dataOper.left(4));
    w.txtIndParcAAprop->setCurrentIndex(w.txtIndParcAAprop->findText(k.indParcAAprop, Qt::MatchStartsWith));
    w.txtPeriodicidade->setTypedText(QString::number(k.periodicidade));
    w.txtSTribPIS->setText(k.stribPis);
    w.txtPercPIS->setText(k.aliqPis.toDisplay(4));
    w.txtSTribCOFINS->setText(k.stribCofins);
    w.txtPercCOFINS->setText(k.aliqCofins.toDisplay(4));
    // The validators run in the order of this list, through pointers to members, and each one has
    // to accept its field. Credit base comes before identification and instalment indicator,
    // because those two are judged by the kind of operation. The Cofins rate is the last column of
    // the key, so the window can only know the whole key at the end. A failing QVERIFY returns
    // from this helper alone; the calling test goes on with a half-typed window.
    for (auto f : {&frmMovQZSOutAtv::validaUnidade, &frmMovQZSOutAtv::validaCodBCCred, &frmMovQZSOutAtv::validaIndentBem,
                   &frmMovQZSOutAtv::validaIndUtil, &frmMovQZSOutAtv::validaOrigem, &frmMovQZSOutAtv::validaDataOper,
                   &frmMovQZSOutAtv::validaIndParcAAprop, &frmMovQZSOutAtv::validaSTribPIS,
                   &frmMovQZSOutAtv::validaPercPIS, &frmMovQZSOutAtv::validaSTribCOFINS,
                   &frmMovQZSOutAtv::validaPercCOFINS})
        QVERIFY((w.*f)());
}

// Text counterpart of conta, for checking a single stored column. Callers trim the result where
// the padding of the column doesn't matter.
QString texto(const QString& sql, const QVariantList& p) { return gBancoDados().scalar(sql, p).toString(); }

}  // namespace

// Each test starts from the demo company's two November 2026 operations, one depreciation and one
// acquisition, each with one process. The tests act through the gateway, a window or the import,
// then read the tables back to see what was really written. Questions and warnings go to a
// scripted dialog service: a test queues the answers before the action and looks at the recorded
// messages after it. Many expectations are counts of demo rows, so a change in the demo data shows
// up here.
class TstAssets : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Set anew by init for each test row. The tests use it to queue answers and to read what was
    // shown, so it must be the same object that is installed in DialogService.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Qt Test calls this before each test function and again before each row of a data table. The
    // database is opened first because the session's SQL dialect is taken from its settings.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        // A new service for each row starts with no messages and no queued answers. Checks such as
        // "nothing was shown" or "one question was asked" depend on that.
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Runs after each row, also after a failed one, so the scripted service doesn't stay installed
    // beyond the test it belongs to.
    void cleanup() { DialogService::install(nullptr); }

    // The rates and the periodicity are numbers in the key: 7,6 finds the row stored as 7.6000.
    void lookUpByNumericKey() {
        // The first read is the control: it shows that the row exists, so the two misses that
        // follow can only come from the one column each of them changes.
        AssetOperationGateway g(gBancoDados());
        QVERIFY(g.read(aquisicao()));
        AssetOperationKey outraTaxa = aquisicao();
        outraTaxa.aliqCofins = v("7.61");
        QVERIFY(!g.read(outraTaxa));
        AssetOperationKey outroPrazo = aquisicao();
        // 4 is also the beginning of the text "48", so a match on part of the text would wrongly
        // find the row here.
        outroPrazo.periodicidade = 4;
        QVERIFY(!g.read(outroPrazo));
    }

    // Browsing follows the columns' own order: periodicity 6 before 12 and 48, rate 7,6 before
    // 10 (a text comparison would put "12" before "6" and "10.0000" before "7.6000").
    void browseInKeyOrder() {
        // The walk covers the company's operations: other months' demo rows stay out of it.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisOuAtd WHERE DATAOPER < ?"), {QStringLiteral("20261101")});
        AssetOperationGateway g(gBancoDados());
        // Both rows take indicator "9" and are alike in everything else, which leaves the
        // periodicity alone to decide their order.
        for (int meses : {6, 12}) {
            AssetOperationKey k = aquisicao();
            k.indParcAAprop = "9";
            k.periodicidade = meses;
            g.insert(operacao(k));
        }
        // This one differs from the demo's acquisition only in the Cofins rate, the last key
        // column, so the two are neighbours and the rate decides which comes first.
        AssetOperationKey dez = aquisicao();
        dez.aliqCofins = v("10");
        g.insert(operacao(dez));
        QStringList ordem;
        AssetOperationKey k = depreciacao();
        // The table now holds five operations: two from the demo and three inserted. The walk
        // starts on the depreciation, the lowest key, so four steps visit the others and the fifth
        // wraps round to the start.
        for (int i = 0; i < 5; ++i) {
            const auto r = g.browse(k, true);
            QVERIFY(r);
            // The next step starts from the key of the row just read. A key that lost precision in
            // this conversion would make the walk repeat or skip rows.
            k = AssetOperationKey::from(*r);
            ordem << k.bcCred + "/" + k.indParcAAprop + "/" + QString::number(k.periodicidade) + "/" + k.aliqCofins.toPlain(1);
        }
        QCOMPARE(ordem, QStringList({"10/4/48/7.6", "10/4/48/10.0", "10/9/6/7.6", "10/9/12/7.6", "09/0/0/7.6"}));
        // Backwards from the first wraps to the last.
        const auto ultimo = g.browse(depreciacao(), false);
        QVERIFY(ultimo);
        // Periodicity 12 appears in one of the five rows only, so it is enough to identify the
        // last one.
        QCOMPARE(AssetOperationKey::from(*ultimo).periodicidade, 12);
    }

    // Two operations sharing the first seven key columns keep their own processes: the grid,
    // the count and the delete of one touch none of the other's.
    void processesMatchAllThirteenColumns() {
        AssetOperationGateway g(gBancoDados());
        // The sister keeps eleven of the thirteen columns, date and periodicity included, and
        // differs only in the PIS and Cofins rates. A match that leaves out the rates would mix up
        // the two operations.
        AssetOperationKey irma = depreciacao();
        irma.aliqPis = v("0.65");
        irma.aliqCofins = v("3");
        g.insert(operacao(irma));
        g.insertProcess(irma, {"PROC-IRMA", "9"});
        // A match on the shared columns alone would give 2 here, the demo's process and the
        // sister's.
        QCOMPARE(g.processes(depreciacao()).size(), 1);
        QCOMPARE(g.processes(irma).size(), 1);
        QCOMPARE(g.processes(irma).first().numeroProc.trimmed(), QStringLiteral("PROC-IRMA"));

        frmMovQZSOutAtv w;
        // Typing the whole key is what brings the existing operation into the window. The grid is
        // read right after it, with no further call.
        digitaChave(w, irma);
        QCOMPARE(w.grdProcRefNFS->textMatrix(0, 0).trimmed(), QStringLiteral("PROC-IRMA"));
        QCOMPARE(w.grdProcRefNFS->rows(), 1);

        // Deleting the sister asks (it has a process) and, confirmed, leaves the demo's process.
        m_dialogs->answers = {MsgAnswer::Yes};
        // The answer has to be queued before this call, because the question is asked and answered
        // inside it.
        w.exclui();
        QVERIFY(m_dialogs->lastMessage().startsWith(QStringLiteral("Operação possui processos cadastrados.")));
        // Both sides are checked: the sister is gone with her process, and the demo's operation is
        // still there with its own.
        QVERIFY(!g.read(irma));
        QCOMPARE(g.countProcesses(irma), 0);
        QCOMPARE(g.countProcesses(depreciacao()), 1);
        QVERIFY(g.read(depreciacao()));
    }

    // The expected number of questions is a column of its own, so a row also fails when the window
    // asks without need or deletes without asking.
    void deleteFromWindow_data() {
        QTest::addColumn<bool>("comProcesso");
        QTest::addColumn<MsgAnswer>("resposta");
        QTest::addColumn<bool>("excluida");
        QTest::addColumn<int>("perguntas");
        QTest::newRow("with process, No") << true << MsgAnswer::No << false << 1;
        QTest::newRow("with process, Yes") << true << MsgAnswer::Yes << true << 1;
        // The queued answer is No and the operation is deleted all the same. Together with 0
        // questions this shows that the answer was never used.
        QTest::newRow("without process, no question") << false << MsgAnswer::No << true << 0;
    }
    void deleteFromWindow() {
        QFETCH(bool, comProcesso);
        QFETCH(MsgAnswer, resposta);
        QFETCH(bool, excluida);
        QFETCH(int, perguntas);
        AssetOperationGateway g(gBancoDados());
        const AssetOperationKey k = aquisicao();
        // removeProcess also takes the process as it was read, so it is read first. The
        // dereference relies on the demo having this process under the acquisition.
        if (!comProcesso) g.removeProcess(k, "10880.72345626", *g.readProcess(k, "10880.72345626"));
        frmMovQZSOutAtv w;
        digitaChave(w, k);
        // The delete button being enabled shows that the typed key was recognised as an existing
        // operation.
        QVERIFY(w.cmdExcluir->isEnabled());
        // Forgets whatever was shown while the key was typed, so that the count below covers the
        // delete alone. It comes before the answer is queued.
        m_dialogs->clear();
        m_dialogs->answers = {resposta};
        w.exclui();
        QCOMPARE(int(m_dialogs->shown.size()), perguntas);
        // read gives nothing for a missing row, so its negation is compared directly with the
        // expected outcome. The process count follows: 0 once the operation is deleted, 1 when the
        // user said No.
        QCOMPARE(!g.read(k), excluida);
        QCOMPARE(g.countProcesses(k), excluida ? 0 : 1);
        // The window is cleared either way.
        QVERIFY(w.txtCodBCCred->text().isEmpty());
    }

    // A depreciation is written without month, with indicator "0", periodicity 0 and no
    // acquisition base, whatever the fields held; an acquisition spreads its base.
    void writesByKind() {
        // The two blocks give each kind a window of its own, which is destroyed before the next
        // one opens, so no field carries over from the depreciation to the acquisition.
        AssetOperationGateway g(gBancoDados());
        {
            frmMovQZSOutAtv w;
            AssetOperationKey k = depreciacao();
            // Moves the date from the 30th to the 10th. The demo's own depreciation sits on the
            // 30th, and an existing key would not leave the include button enabled for a new row.
            k.dataOper = "20261110";
            digitaChave(w, k);
            QVERIFY(w.cmdIncluir->isEnabled());
            w.txtValorOper->setText("1.000,00");
            w.txtValorOperDed->setText("0");
            // Acquisition month and acquisition base are filled on purpose, to show below that
            // neither reaches the table for a depreciation.
            w.txtMesAdquisicao->setTypedText("062026");
            w.txtBCCredAq->setText("1.000,00");
            w.txtBCPIS->setText("1.000,00");
            // The amounts agree with the key's rates: 1.000,00 at 1,65% gives 16,50, and at 7,6%
            // gives 76,00.
            w.txtValorPIS->setText("16,50");
            w.txtBCCOFINS->setText("1.000,00");
            w.txtValorCOFINS->setText("76,00");
            w.inclui();
            // Any dialog would mean a refusal. The messages are joined into the failure text so
            // that the reason can be read in the test log.
            QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->messages().join("|")));
            const auto r = g.read(k);
            QVERIFY(r);
            // A missing month is stored as six zeros, not as blank text, and the base compares
            // equal to a default Valor, which is zero.
            QCOMPARE(r->value("MESADQUISICAO").toString(), QStringLiteral("000000"));
            QCOMPARE(Valor::fromVariant(r->value("BASECALCCREDAQ")), Valor());
            // No account was typed, and the column then holds 28 blanks. The text is compared
            // untrimmed, so the width counts too.
            QCOMPARE(r->value("CODIGOCONTA").toString(), QString(28, QLatin1Char(' ')));
        }
        {
            frmMovQZSOutAtv w;
            AssetOperationKey k = aquisicao();
            // Indicator "2" goes with 12 months. The demo's acquisition has 48, so this key is new
            // and can be included.
            k.indParcAAprop = "2";
            k.periodicidade = 12;
            digitaChave(w, k);
            w.txtValorOper->setText("1200");
            QVERIFY(w.validaValorOper());
            w.txtValorOperDed->setText("0");
            QVERIFY(w.validaValorOperDed());
            w.txtMesAdquisicao->setTypedText("102026");
            // The indicator was already validated in digitaChave, but the value was still empty
            // then. Running it again with value, deduction and month filled computes the monthly
            // base: (1200 - 0) / 12 = 100,00.
            QVERIFY(w.validaIndParcAAprop());
            QCOMPARE(w.txtBCPIS->text(), QStringLiteral("100,00"));
            // Validating a rate computes its contribution from the monthly base, so it has to come
            // after the base: 100,00 at 7,6% gives 7,60, and the PIS below at 1,65% gives 1,65.
            QVERIFY(w.validaPercCOFINS());
            QCOMPARE(w.txtValorCOFINS->text(), QStringLiteral("7,60"));
            QVERIFY(w.validaPercPIS());
            QCOMPARE(w.txtValorPIS->text(), QStringLiteral("1,65"));
            w.inclui();
            QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->messages().join("|")));
            const auto r = g.read(k);
            QVERIFY(r);
            // The month is typed as "102026" and stored year first, so that it sorts and compares
            // as text.
            QCOMPARE(r->value("MESADQUISICAO").toString(), QStringLiteral("202610"));
            // The acquisition base keeps the whole 1200, while the contributions are those of one
            // month's 100.
            QCOMPARE(Valor::fromVariant(r->value("BASECALCCREDAQ")), v("1200"));
            QCOMPARE(Valor::fromVariant(r->value("VALORCOFINS")), v("7.6"));
        }
    }

    // Refusals leave nothing written and put the focus back.
    void acquisitionRefusals_data() {
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("mensagem");
        // In each row one list is wrong for an acquisition and the other is acceptable, so the
        // message can only come from the list under test.
        QTest::newRow("identification 02") << "02" << "4" << "Identificador inválido para registro de aquisição, verifique e corrija";
        QTest::newRow("indicator 0") << "05" << "0" << "Indicador inválido para registro de aquisição, verifique e corrija";
    }
    void acquisitionRefusals() {
        QFETCH(QString, identificacao);
        QFETCH(QString, parcelas);
        QFETCH(QString, mensagem);
        frmMovQZSOutAtv w;
        w.txtUnidade->setText("0001");
        w.txtCodBCCred->setText("10");
        // Credit base "10" makes this an acquisition. It must be accepted before the lists are
        // validated, because identification 02 and indicator 0 are refused for that kind only.
        QVERIFY(w.validaUnidade() && w.validaCodBCCred());
        w.txtIndentBem->setCurrentIndex(w.txtIndentBem->findText(identificacao, Qt::MatchStartsWith));
        w.txtIndParcAAprop->setCurrentIndex(w.txtIndParcAAprop->findText(parcelas, Qt::MatchStartsWith));
        // Calls just the validator of the list that the row breaks, since the last message shown
        // is the one compared.
        const bool ok = identificacao == "02" ? w.validaIndentBem() : w.validaIndParcAAprop();
        QVERIFY(!ok);
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
        // Counted after the refused validation and before inclui, so the comparison covers the
        // attempt to write in spite of the refusal.
        const int antes = conta("SELECT COUNT(*) FROM QZSFisOuAtd");
        w.inclui();
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuAtd"), antes);
    }

    void batchSelection_data() {
        QTest::addColumn<QString>("bcIni");
        QTest::addColumn<QString>("bcFim");
        QTest::addColumn<QString>("identIni");
        QTest::addColumn<QString>("identFim");
        QTest::addColumn<int>("selecionadas");
        // Two blanks and "ZZ" are the widest limits for the credit base, and "00" to "99" for the
        // identification. They take in both November operations.
        QTest::newRow("everything of the unit") << "  " << "ZZ" << "00" << "99" << 2;
        QTest::newRow("depreciation bases") << "09" << "09" << "00" << "99" << 1;
        // Identification 05 belongs to the acquisition and 04 to the depreciation, so this range
        // leaves one. Nothing in the demo's November has 06, which gives the empty selection of
        // the next row.
        QTest::newRow("equipment only") << "  " << "ZZ" << "05" << "05" << 1;
        QTest::newRow("vehicles") << "  " << "ZZ" << "06" << "06" << 0;
    }
    void batchSelection() {
        QFETCH(QString, bcIni);
        QFETCH(QString, bcFim);
        QFETCH(QString, identIni);
        QFETCH(QString, identFim);
        QFETCH(int, selecionadas);
        AssetBatchFilter f;
        f.empresa = "01";
        f.unidade = "0001";
        // The period is closed at both ends: the depreciation lies exactly on the final day and
        // still has to be selected.
        f.dataInicial = "20261101";
        f.dataFinal = "20261130";
        f.bcCredInicial = bcIni;
        f.bcCredFinal = bcFim;
        f.indentBemInicial = identIni;
        f.indentBemFinal = identFim;
        QVariantList p;
        // condition returns the WHERE text and puts the values to bind into p. It must run before
        // p is handed to the batch delete, and text and values have to stay together in the same
        // order.
        const QString w = f.condition(p);
        m_dialogs->answers = {MsgAnswer::Yes};
        const auto r = excluiEmLote(nullptr, gBancoDados(), ativos::operacoes(), {.where = w, .params = p});
        // Found and deleted are counted apart. They are equal here because nothing stops a
        // deletion.
        QCOMPARE(r.selecionados, selecionadas);
        QCOMPARE(r.excluidos, selecionadas);
        // Each deleted operation took its processes along.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuAtdP"), 2 - selecionadas);
    }

    void batchWindowRefusals() {
        frmMovQZSOutAtvExl w;
        w.txtUnidade->setText("0001");
        w.txtInicial->setTypedText("01112026");
        w.txtFinal->setTypedText("30112026");
        // The unit and the dates are valid, so the refusal can only come from the limits: "10" is
        // above "09".
        w.txtCodigoTerInicial->setText("10");
        w.txtCodigoTerFinal->setText("09");
        w.exclui();
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Código da Base de Crédito inicial maior que o final, verifique e corrija"));
        // An empty initial code no longer exceeds the final one, which lets the second call get
        // past the first check and reach the identification.
        w.txtCodigoTerInicial->setText("");
        // Entry 4 of the list as the start and entry 0 as the end make a reversed range.
        w.txtIndentBemIni->setCurrentIndex(4);
        w.txtIndentBemFim->setCurrentIndex(0);
        w.exclui();
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Identificador inicial maior que identificador final, verifique e corrija"));
        // Neither call may delete anything: both November operations are still there.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuAtd WHERE DATAOPER >= '20261101'"), 2);
    }

    // The month's view rows become operations (day clamped to the month's end, bases spread,
    // the most used account); a second run gives the same rows and drops the processes of
    // the operations it replaced.
    void importAcquisitions() {
        // The import works for one company and unit over a whole month, given by its first and
        // last day.
        AssetImport imp(gBancoDados(), "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30));
        auto r = imp.importaOperacoes();
        QCOMPARE(r.lidos, 1);
        QCOMPARE(r.gravados, 1);
        // The asset was incorporated on 31 August, so in November its operation falls on the 30th.
        // Indicator "3" and 24 months come from the asset's tax treatment.
        const AssetOperationKey k{"01", "0001", "10", "05", "1", "0", "20261130", "3", 24, "50", v("1.65"), "50", v("7.6")};
        AssetOperationGateway g(gBancoDados());
        auto op = g.read(k);
        QVERIFY(op);
        QCOMPARE(Valor::fromVariant(op->value("VALOROPER")), v("36000"));
        // 36000 over 24 months gives 1500 a month; at 1,65% that is 24,75 of PIS, and at 7,6% it
        // is 114 of Cofins.
        QCOMPARE(Valor::fromVariant(op->value("BASECALCPIS")), v("1500"));
        QCOMPARE(Valor::fromVariant(op->value("VALORPIS")), v("24.75"));
        QCOMPARE(Valor::fromVariant(op->value("VALORCOFINS")), v("114"));
        QCOMPARE(op->value("MESADQUISICAO").toString(), QStringLiteral("202608"));
        QCOMPARE(op->value("CODIGOCONTA").toString().trimmed(), QStringLiteral("1.2.3.01.001"));
        // The imported operation gets a process by hand, so that the second run has something to
        // drop.
        g.insertProcess(k, {"P1", "9"});
        const int antes = conta("SELECT COUNT(*) FROM QZSFisOuAtd");
        r = imp.importaOperacoes();
        // One row is written again while the table's count stays the same, so the operation was
        // replaced and not added beside the first.
        QCOMPARE(r.gravados, 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuAtd"), antes);
        QCOMPARE(g.countProcesses(k), 0);
        // The typed operations of the month stay as they were.
        QCOMPARE(g.countProcesses(aquisicao()), 1);
    }

    // The operation's account is the one most used by the company's host assets incorporated
    // on its acquisition day with its origin, whatever their unit or credit base: the most
    // assets, then the lowest account. Each other asset is "account;origin;unit;day", origin
    // "-" for an asset without its tax treatment.
    void importTakesMostUsedAccount_data() {
        QTest::addColumn<QStringList>("outros");
        QTest::addColumn<QString>("conta");
        const QString dia = QStringLiteral("2026-08-31");
        const QString propria = QStringLiteral("1.2.3.01.001"), outra = QStringLiteral("1.2.3.01.009");
        // One further asset with the other account, on the same day and with the same origin.
        // Listing it twice gives that account 2 assets against the 1 of the asset itself.
        const QString dois = outra + ";0;0001;" + dia;
        QTest::newRow("its own") << QStringList() << propria;
        QTest::newRow("most used that day") << QStringList{dois, dois} << outra;
        // One asset for each account: the tie goes to "1.2.3.01.000", which sorts before
        // "1.2.3.01.001".
        QTest::newRow("tie: the lowest") << QStringList{"1.2.3.01.000;0;0001;" + dia} << QStringLiteral("1.2.3.01.000");
        QTest::newRow("another unit's assets count") << QStringList{outra + ";0;0002;" + dia, outra + ";0;0002;" + dia}
                                                     << outra;
        // In this row and the two below it, the other account again has two assets but each misses
        // one condition, so the single asset of its own account wins.
        QTest::newRow("another origin") << QStringList{outra + ";1;0001;" + dia, outra + ";1;0001;" + dia} << propria;
        QTest::newRow("another day") << QStringList{outra + ";0;0001;2026-08-30", outra + ";0;0001;2026-08-30"}
                                     << propria;
        QTest::newRow("no tax treatment") << QStringList{outra + ";-;0001;" + dia, outra + ";-;0001;" + dia} << propria;
    }
    void importTakesMostUsedAccount() {
        QFETCH(QStringList, outros);
        // The fetched column hides the helper function conta inside this test; here the name is
        // the expected account.
        QFETCH(QString, conta);
        Database& db = gBancoDados();
        int n = 0;
        for (const QString& o : outros) {
            const QStringList c = o.split(';');
            // The counter makes each number different, so the same description can be listed twice
            // and still count as two assets.
            const QString numero = QStringLiteral("BEMCONTA%1").arg(++n);
            // The parts of the description land here by position: account c[0], unit c[2] padded
            // to 8 characters, and incorporation day c[3] read from ISO text. The origin c[1] goes
            // to the other table.
            db.execute("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, ABREVIADO, UNIDADEDEST, INCORPORACAO, VALOR, "
                       "CONTACONTABILI) VALUES ('01', ?, 'OUTRO', ?, ?, 100, ?)",
                       {numero, c[2].leftJustified(8), QDate::fromString(c[3], Qt::ISODate), c[0]});
            // Credit base 09: counted for the account, no credit of this month of its own.
            if (c[1] != "-")
                db.execute("INSERT INTO INFOTRIBBEM (CODIGOEMP, NUMEROBEM, BCCRED, INDENTBEM, INDUTIL, ORIGEM, INDPARC, "
                           "PERIODICIDADE, STRIBPIS, BASECALCPIS, ALIQPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS) "
                           "VALUES ('01', ?, '09', '04', '1', ?, '0', 0, '50', 0, 1.65, '50', 0, 7.6)",
                           {numero, c[1]});
        }
        const auto r = AssetImport(db, "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30)).importaOperacoes();
        // Still a single operation: the added assets influence the choice of account but produce
        // no credit themselves.
        QCOMPARE(r.gravados, 1);
        const AssetOperationKey k{"01", "0001", "10", "05", "1", "0", "20261130", "3", 24, "50", v("1.65"), "50", v("7.6")};
        const auto op = AssetOperationGateway(db).read(k);
        QVERIFY(op);
        // The expected account is padded to 28 characters, the stored width, instead of trimming
        // what was read.
        QCOMPARE(op->value("CODIGOCONTA").toString(), conta.leftJustified(28));
    }

    void importCreditWindow_data() {
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<int>("linhas");
        QTest::newRow("acquisition month") << QDate(2026, 8, 1) << 1;
        // The acquisition month counts as the first. July 2028 is 23 months after August 2026 and
        // still inside the 24; August 2028 is 24 months after and already outside.
        QTest::newRow("24th month") << QDate(2028, 7, 1) << 1;
        QTest::newRow("25th month") << QDate(2028, 8, 1) << 0;
        QTest::newRow("before acquisition") << QDate(2026, 7, 1) << 0;
    }
    void importCreditWindow() {
        QFETCH(QDate, mes);
        QFETCH(int, linhas);
        // The period runs from the first day of the month to its last, which daysInMonth supplies
        // for months of any length.
        AssetImport imp(gBancoDados(), "01", "0001", mes, QDate(mes.year(), mes.month(), mes.daysInMonth()));
        // Only the view's rows are read here; nothing is imported.
        QCOMPARE(int(imp.linhasDaVisao().size()), linhas);
    }

    // Host texts travel bound: an apostrophe is kept.
    void importKeepsApostrophes() {
        gBancoDados().execute("UPDATE CADBENS SET ABREVIADO = ? WHERE NUMEROBEM = 'BEM000002'", {"CAIXA D'AGUA"});
        AssetImport imp(gBancoDados(), "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30));
        QCOMPARE(imp.importaOperacoes().gravados, 1);
        // Date and credit base together single out the imported row: the demo's acquisition is on
        // the 15th, and its depreciation on the 30th has base 09.
        QCOMPARE(texto("SELECT DESCBEM FROM QZSFisOuAtd WHERE DATAOPER = '20261130' AND BCCRED = '10'", {}).trimmed(),
                 QStringLiteral("CAIXA D'AGUA"));
    }

    // The import window's period is one month; with no box checked nothing is read or written.
    void importWindowRefusals_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<bool>("f130");
        QTest::addColumn<QString>("mensagem");
        // The period is only 26 days long but touches March and April, so it is the change of
        // month that is refused, not the length.
        QTest::newRow("across months") << "15032024" << "10042024" << true
                                       << "O intervalo de datas deverá no mesmo mês/ano. Verifique e corrija.";
        QTest::newRow("no box") << "01112026" << "30112026" << false
                                << "Pelo menos uma opção de importação deverá ser selecionada, verifique e corrija";
    }
    void importWindowRefusals() {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(bool, f130);
        QFETCH(QString, mensagem);
        frmMovQZSOutAtvIer w;
        w.txtUnidade->setText("0001");
        w.txtInicial->setTypedText(inicial);
        w.txtFinal->setTypedText(final_);
        // This box is the only difference in what gets ticked: checked, the period is what fails;
        // unchecked, the period is valid and the missing option fails.
        w.chkTipoNota1->setChecked(f130);
        const int antes = conta("SELECT COUNT(*) FROM QZSFisOuAtd");
        w.importa();
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuAtd"), antes);
    }

    // The IN86 asset table from the assets and their depreciation movements: accumulated
    // before the period, posted within it; twice gives the same rows.
    void refreshAssets() {
        AssetImport imp(gBancoDados(), "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30));
        // The first pass has nothing to compare with, so the count is stored there and checked in
        // the second pass only.
        int linhas = -1;
        for (int vez = 0; vez < 2; ++vez) {
            const auto r = imp.atualizaBens();
            // The two SPED demo assets and the IN86 demo's host asset of the unit.
            QCOMPARE(r.lidos, 3);
            QCOMPARE(r.gravados, 3);
            // The second run replaces the rows of the first (the IN86 demo keeps rows of its own).
            const int agora = conta("SELECT COUNT(*) FROM QZAtvBens");
            if (vez == 1) QCOMPARE(agora, linhas);
            linhas = agora;
        }
        // The asset number is padded to 20 characters to equal the stored text, and the calendar
        // year is that of the imported period.
        const auto torno = gBancoDados().first(
            "SELECT * FROM QZAtvBens WHERE CODIGOEMP = '01' AND ANOCALENDARIO = '2026' AND NUMEROBEM = ?",
            {QStringLiteral("BEM000001").leftJustified(20)});
        QVERIFY(torno);
        // The movements are split at the start of the period: 3000 lies before 1 November 2026 and
        // 1500 within the month. The accumulated value doesn't include the month's own.
        QCOMPARE(Valor::fromVariant(torno->value("VALORDEPRACUM")), v("3000"));
        QCOMPARE(Valor::fromVariant(torno->value("VALORDEPRPER")), v("1500"));
        QCOMPARE(Valor::fromVariant(torno->value("VALORAQUISREAL")), v("180000"));
        QCOMPARE(torno->value("DATADEPRECIA").toString(), QStringLiteral("20260930"));
        QCOMPARE(torno->value("DATAAQUISICAO").toString(), QStringLiteral("20250310"));
        QCOMPARE(torno->value("IDENTIFICABEM").toString().trimmed(), QStringLiteral("TORNO CNC-TX-200-ROMI-UN"));
        // An absent date is written as eight zeros, in the same yyyymmdd width as the dates above.
        QCOMPARE(torno->value("DATABAIXA").toString(), QStringLiteral("00000000"));
        const auto empilhadeira = gBancoDados().first(
            "SELECT * FROM QZAtvBens WHERE NUMEROBEM = ?", {QStringLiteral("BEM000002").leftJustified(20)});
        QVERIFY(empilhadeira);
        // This asset has no depreciation before November, so its accumulated value is zero while
        // the month's 300 is still reported.
        QCOMPARE(Valor::fromVariant(empilhadeira->value("VALORDEPRACUM")), Valor());
        QCOMPARE(Valor::fromVariant(empilhadeira->value("VALORDEPRPER")), v("300"));
    }

    // Assets the database refuses are named together at the end, and the others written.
    void refreshAssetsRefusedToldOnce() {
        // The trigger sees the number as it is about to be stored, padded to 20 characters, so the
        // condition compares padded texts. Both backends share it.
        const QString condicao = QStringLiteral("NEW.NUMEROBEM IN ('%1', '%2')")
                                     .arg(QStringLiteral("BEM000001").leftJustified(20),
                                          QStringLiteral("BEM000002").leftJustified(20));
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the condition
        // and the body in the trigger itself. In both, the insert of a listed asset fails and
        // other assets pass through.
        if (m_db.isPostgres()) {
            gBancoDados().execute(QStringLiteral("CREATE FUNCTION recusa_bem() RETURNS trigger AS $$ BEGIN IF %1 THEN "
                                                 "RAISE EXCEPTION 'recusado' USING ERRCODE = '23514'; END IF; RETURN NEW; "
                                                 "END $$ LANGUAGE plpgsql")
                                      .arg(condicao));
            gBancoDados().execute("CREATE TRIGGER recusa BEFORE INSERT ON QZAtvBens FOR EACH ROW EXECUTE FUNCTION "
                                  "recusa_bem()");
        } else {
            gBancoDados().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON QZAtvBens WHEN %1 BEGIN SELECT "
                                                 "RAISE(ABORT, 'recusado'); END")
                                      .arg(condicao));
        }
        const auto r = AssetImport(gBancoDados(), "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30)).atualizaBens();
        // Dropped before the comparisons, because a failing QCOMPARE leaves the test at once and
        // would skip it. PostgreSQL also wants the table named in DROP TRIGGER.
        gBancoDados().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZAtvBens" : ""));
        QCOMPARE(r.lidos, 3);
        // Three assets read, two refused, one written: a refusal doesn't stop the assets that come
        // after it.
        QCOMPARE(r.gravados, 1);
        QCOMPARE(int(m_dialogs->shown.size()), 1);
        // One dialog carries a heading and a line for each refused asset, so two refusals make
        // three lines.
        const QStringList linhas = m_dialogs->lastMessage().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.at(0), QStringLiteral("2 Bem(ns) não foram gravados; os bens já cadastrados foram mantidos."));
        // Only the beginning is compared; the rest of the line is the reason, which need not read
        // the same on both backends.
        QVERIFY2(linhas.at(1).startsWith(QStringLiteral("Bem BEM000001: ")), qPrintable(linhas.at(1)));
        QVERIFY2(linhas.at(2).startsWith(QStringLiteral("Bem BEM000002: ")), qPrintable(linhas.at(2)));
    }

    // The value in reais and the first depreciation are looked up apart: a failing value (here
    // SQLite's integer overflow of the sum) is told and taken as zero, and the asset keeps the
    // date of its first depreciation movement.
    void refreshAssetsLookUpsFallBackAlone() {
        if (m_db.isPostgres()) QSKIP("the failing sum is SQLite's integer overflow");
        // A single movement at the 64-bit maximum can still be summed. It is the second one
        // inserted below that takes the sum out of range, which SQLite reports as an error.
        gBancoDados().execute(QStringLiteral("UPDATE MOVIMENTOBENS SET VALOR1 = ? WHERE NUMEROBEM = 'BEM000001' AND "
                                             "TRANSACAO = 'AQ'"),
                              {std::numeric_limits<qint64>::max()});
        gBancoDados().execute(QStringLiteral("INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, SEQUENCIA, DATAMOV, "
                                             "TRANSACAO, VALOR1) VALUES ('01', 'BEM000001', 9, '2025-03-11', 'AQ', ?)"),
                              {std::numeric_limits<qint64>::max()});
        const auto r = AssetImport(gBancoDados(), "01", "0001", QDate(2026, 11, 1), QDate(2026, 11, 30)).atualizaBens();
        // The failed sum doesn't cost the asset its row: as many are written as were read, and one
        // message is shown.
        QCOMPARE(r.gravados, r.lidos);
        QCOMPARE(m_dialogs->messages().size(), 1);
        const auto torno = gBancoDados().first(
            "SELECT * FROM QZAtvBens WHERE CODIGOEMP = '01' AND ANOCALENDARIO = '2026' AND NUMEROBEM = ?",
            {QStringLiteral("BEM000001").leftJustified(20)});
        QVERIFY(torno);
        // The date is still found although the sum before it failed, which it could not be if one
        // query fetched both.
        QCOMPARE(torno->value("DATADEPRECIA").toString(), QStringLiteral("20260930"));
        QCOMPARE(Valor::fromVariant(torno->value("VALORAQUISREAL")), Valor());
    }

    // The month's file carries each process under its own operation.
    void efdFileProcessesUnderTheirOperation() {
        AssetOperationGateway g(gBancoDados());
        // The same pair as in the window test: only the rates differ, so a file that matched
        // processes on fewer columns would repeat or exchange the F129 lines.
        AssetOperationKey irma = depreciacao();
        irma.aliqPis = v("0.65");
        irma.aliqCofins = v("3");
        g.insert(operacao(irma));
        g.insertProcess(irma, {"PROC-IRMA", "9"});
        QTemporaryDir dir;
        ParametrosSped p = test::parametrosNovembroDemo(m_db.settings().dialect);
        const QString caminho = dir.filePath("efd.txt");
        GeradorSped(p).gera(caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList linhas;
        // Keeps the F120 and F130 operations and the F129 and F139 process lines, in file order.
        // Trimming removes the line ending, which allows the process lines to be compared whole.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("|F12") || l.startsWith("|F13")) linhas << QString::fromLatin1(l.trimmed());
        // Three operations with one process each make six lines. A process written under both
        // depreciations would make more.
        QCOMPARE(linhas.size(), 6);
        // In key order: the sister (PIS rate 0,65) before the demo's operation (1,65).
        QVERIFY2(linhas[0].startsWith("|F120|09|04|0|1|100|") && linhas[1] == "|F129|PROC-IRMA|9|",
                 qPrintable(linhas.join('\n')));
        // The amount tells the two depreciations apart: 100 is the sister built by operacao, 1500
        // is the demo's.
        QVERIFY2(linhas[2].startsWith("|F120|09|04|0|1|1500|") && linhas[3] == "|F129|5001234-56.2025|1|",
                 qPrintable(linhas.join('\n')));
        QVERIFY2(linhas[4].startsWith("|F130|10|05|0|1|062026|24000|") && linhas[5] == "|F139|10880.72345626|3|",
                 qPrintable(linhas.join('\n')));
    }
};

VEXQZ_TEST_MAIN(TstAssets)

}  // namespace in_tst_assets
#include "tst_assets.moc"
