// The runs of the README's demo section as a first-day user makes them on the demo database:
// each window with what it proposes, plus the first few choices the README names, stops at
// the next one, and with all those choices (and nothing else) writes its files. The EFD
// files pass the structural check; the Reinf run writes every event of the month.
// VEXQZ_BOTH_BACKENDS
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/DemoRuns.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_demo_runs {
using namespace vexqz;
using namespace vexqz::test;
using namespace vexqz::test::demo;

class TstDemoRuns : public QObject {
    Q_OBJECT
    TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dialogos = nullptr;

private slots:
    void initTestCase() {
        registerAllWindows();
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        gSessao().gMatricula = QStringLiteral("DEMO");
        m_dialogos->clear();
        m_dialogos->files.clear();
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    void execucao_data();
    void execucao();
};

void TstDemoRuns::execucao_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("feitas");         // how many of the README's choices are made
    QTest::addColumn<QString>("resultado");  // the refusal met, empty when the run goes through
    const struct {
        const char* nome;
        const char* janela;
        int feitas;
        const char* recusa;
    } recusas[] = {
        {"1.3.2.5", "mnuMovQZSpc", 0, "Código de Empresa inválido, verifique e corrija"},
        {"1.3.2.5", "mnuMovQZSpc", 1,
         "Uma das opções de Código indicador da incidência tributária no período deverá ser escolhida"},
        {"1.3.2.5", "mnuMovQZSpc", 2, "Método de apropriação de créditos não informado. Verifique e corrija."},
        {"1.3.2.6", "mnuMovQZSpc202504", 0, "Código de Empresa inválido, verifique e corrija"},
        {"1.3.3.5", "mnuMovQZRen", 0, "Indicativo deverá ser informado"},
        {"1.3.3.5", "mnuMovQZRen", 1, "Empresa não cadastrada. Verifique e corrija"},
        {"service-note import", "frmMovQZSNfsIer", 0, "Código de Item deverá ser informado"},
        {"1.3.1.1.3 MANAD", "mnuMovQZMANAD", 0, "CEI inválido, registro deverá ser númerico"},
    };
    for (const auto& r : recusas)
        QTest::addRow("%s, choices made: %d", r.nome, r.feitas) << r.janela << r.feitas << QString::fromUtf8(r.recusa);
    const struct {
        const char* nome;
        const char* janela;
    } execucoes[] = {{"1.3.2.5", "mnuMovQZSpc"},
                     {"1.3.2.6", "mnuMovQZSpc202504"},
                     {"1.3.3.5", "mnuMovQZRen"},
                     {"service-note import", "frmMovQZSNfsIer"},
                     {"1.3.1.1.3 MANAD", "mnuMovQZMANAD"}};
    for (const auto& e : execucoes) QTest::addRow("%s, README choices", e.nome) << e.janela << kTodas << QString();
}

void TstDemoRuns::execucao() {
    QFETCH(QString, janela);
    QFETCH(int, feitas);
    QFETCH(QString, resultado);
    QString obtido;
    if (janela.startsWith(QLatin1String("mnuMovQZSpc"))) obtido = efd(*m_dialogos, m_dir.path(), janela, feitas);
    else if (janela == QLatin1String("mnuMovQZRen")) obtido = eventosReinf(*m_dialogos, m_dir.path(), feitas);
    else if (janela == QLatin1String("mnuMovQZMANAD")) obtido = manad(*m_dialogos, m_dir.path(), feitas);
    else obtido = importacaoServicos(*m_dialogos, feitas);
    QCOMPARE(obtido, resultado);
}

VEXQZ_TEST_MAIN(TstDemoRuns)

}  // namespace in_tst_demo_runs
#include "tst_demo_runs.moc"
