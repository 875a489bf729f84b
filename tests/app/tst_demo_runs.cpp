// The runs of the README's demo section as a first-day user makes them on the demo database:
// each window with what it proposes, plus the first few choices the README names, stops at
// the next one, and with all those choices (and nothing else) writes its files. The EFD
// files pass the structural check; the Reinf run writes every event of the month.
// VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "in86/manad/frmMovQZMANAD.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "reinf/events/frmMovQZRen.h"
#include "shell/WindowRegistry.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/LayoutSped.h"
#include "sped/generator/frmMovQZSpc.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"
#include "support/TestDb.h"

namespace vexqz {
void registerAllWindows();
}

using namespace vexqz;
using namespace vexqz::test;

namespace {
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void digita(QLineEdit* campo, const QString& texto) {
    if (auto* m = qobject_cast<MaskedEdit*>(campo)) m->setTypedText(texto);
    else campo->setText(texto);
}
// Every choice the README names for a run.
constexpr int kTodas = 99;
}  // namespace

class TstDemoRuns : public QObject {
    Q_OBJECT
    TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dialogos = nullptr;

    // Each run makes the first `feitas` of the README's choices, in the README's order, and
    // answers its outcome: empty when it wrote its files, else the message it stopped at.
    QString efd(const QString& menu, int feitas);
    QString reinf(int feitas);
    QString importacaoServicos(int feitas);
    QString manad(int feitas);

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
    if (janela.startsWith(QLatin1String("mnuMovQZSpc"))) obtido = efd(janela, feitas);
    else if (janela == QLatin1String("mnuMovQZRen")) obtido = reinf(feitas);
    else if (janela == QLatin1String("mnuMovQZMANAD")) obtido = manad(feitas);
    else obtido = importacaoServicos(feitas);
    QCOMPARE(obtido, resultado);
}

QString TstDemoRuns::efd(const QString& menu, int feitas) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(menu));
    auto* w = qobject_cast<frmMovQZSpc*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    const QString caminho = m_dir.filePath(menu + QStringLiteral(".txt"));
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    m_dialogos->files << caminho;
    w->escolheArquivo();
    if (feitas > 0) w->txtCodigoEmpresaInicial->setText(QStringLiteral("CONTAB01"));
    if (feitas > 1) w->OptTipoIncTrib.at(0)->click();
    if (feitas > 2) w->OptTipoNaoAcum.at(0)->click();
    if (feitas > 3) w->OptTipoApuracao.at(2)->click();
    if (!w->geraArquivo()) return m_dialogos->lastMessage();
    const QByteArray bytes = le(caminho);
    const LayoutSped& leiaute =
        menu == QLatin1String("mnuMovQZSpc202504") ? LayoutSped::aPartir202504() : LayoutSped::ate202503();
    const QStringList faltas = ConfereArquivoSped(bytes, leiaute);
    if (!faltas.isEmpty()) return faltas.join(QLatin1Char('\n'));
    // The month's goods notes, service notes and transport documents are in the file.
    for (const char* r : {"\n|C100|", "\n|A100|", "\n|D100|"})
        if (!bytes.contains(r)) return QStringLiteral("<no %1>").arg(QLatin1String(r).mid(1));
    return {};
}

QString TstDemoRuns::reinf(int feitas) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(QStringLiteral("mnuMovQZRen")));
    auto* w = qobject_cast<frmMovQZRen*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    QDir pasta(m_dir.filePath(QStringLiteral("reinf")));
    pasta.mkpath(QStringLiteral("."));
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    m_dialogos->files << pasta.filePath(QStringLiteral("REINF.xml"));
    w->escolheArquivo();
    if (feitas > 0)
        w->txtClassTrib->setCurrentIndex(w->txtClassTrib->findText(QStringLiteral("99-"), Qt::MatchStartsWith));
    if (feitas > 1) {
        w->txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaInicial->setText(QStringLiteral("901"));
        w->txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaSInicial->setText(QStringLiteral("902"));
        for (QCheckBox* c : {w->Chk01, w->Chk02, w->Chk06}) c->setChecked(true);
    }
    if (!w->geraArquivo()) return m_dialogos->lastMessage();
    QStringList eventos;
    for (const QString& a : w->arquivosGerados()) eventos << QFileInfo(a).fileName().mid(5, 4);
    eventos.removeDuplicates();
    eventos.sort();
    const QStringList esperados{QStringLiteral("1000"), QStringLiteral("1070"), QStringLiteral("2010"),
                                QStringLiteral("2020"), QStringLiteral("2060"), QStringLiteral("2099")};
    return eventos == esperados ? QString() : eventos.join(QLatin1Char(' '));
}

QString TstDemoRuns::importacaoServicos(int feitas) {
    frmMovQZSNfsIer w;
    w.txtUnidade->setText(QStringLiteral("0001"));  // the first unit, as the window proposes it
    w.txtInicial->setTypedText(QStringLiteral("01112026"));
    w.txtFinal->setTypedText(QStringLiteral("30112026"));
    if (feitas > 0) {
        for (auto* s : {&w.propria, &w.pagamentos}) {
            s->percBC->setText(QStringLiteral("100"));
            s->percPis->setText(QStringLiteral("1,65"));
            s->percCofins->setText(QStringLiteral("7,60"));
        }
        w.propria.servico->setText(QStringLiteral("SERV0001"));
        w.propria.stPis->setText(QStringLiteral("01"));
        w.propria.stCofins->setText(QStringLiteral("01"));
        w.pagamentos.servico->setText(QStringLiteral("SERV0002"));
        w.pagamentos.stPis->setText(QStringLiteral("50"));
        w.pagamentos.stCofins->setText(QStringLiteral("50"));
        w.pagamentos.codBcCred->setText(QStringLiteral("03"));
    }
    const ResultadoImportacaoServicos r = w.importa();
    if (r.interrompida) return m_dialogos->lastMessage();
    // Every kind finds its host documents of the month.
    for (int n : r.notas)
        if (n == 0)
            return QStringLiteral("<a kind without notes: %1>").arg(m_dialogos->messages().join(QLatin1Char('|')));
    return r.falhas == 0 && r.semParticipante.isEmpty() ? QString() : r.naoGravadas.join(QLatin1Char('|'));
}

QString TstDemoRuns::manad(int feitas) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(QStringLiteral("mnuMovQZMANAD")));
    auto* w = qobject_cast<frmMovQZMANAD*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    const QString caminho = m_dir.filePath(QStringLiteral("MANAD.TXT"));
    digita(w->campo(QStringLiteral("txtInicial")), QStringLiteral("01112026"));
    digita(w->campo(QStringLiteral("txtFinal")), QStringLiteral("30112026"));
    m_dialogos->files << caminho;
    w->escolheArquivo();
    if (feitas > 0) {
        digita(w->campo(QStringLiteral("txtCEI")), QStringLiteral("0"));
        digita(w->campo(QStringLiteral("txtNIT")), QStringLiteral("0"));
        w->escolheFinalidade(0);
        w->escolheCentralizacao(0);
        digita(w->campo(QStringLiteral("txtCódigoEmpresaInicial")), QStringLiteral("00000000000005"));
        digita(w->campo(QStringLiteral("txtInicialCont")), QStringLiteral("01012026"));
        digita(w->campo(QStringLiteral("txtCódigoEmpresaSInicial")), QStringLiteral("00000000000006"));
        digita(w->campo(QStringLiteral("txtInicialTec")), QStringLiteral("01012026"));
    }
    w->gera();
    if (w->status()->text() != QLatin1String("Processamento Efetuado.")) return m_dialogos->lastMessage();
    return le(caminho).contains("\nI200|") ? QString() : QStringLiteral("<no entries>");
}

QTEST_MAIN(TstDemoRuns)
#include "tst_demo_runs.moc"
