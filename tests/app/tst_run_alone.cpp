// A run is alone on the program's connection. The windows are switched while the IN86 text import
// runs in the main window, also with the user's connection row held at another station: every
// statement of the run's pulses is the run's, every line is stored and no box is shown; the row
// is written once the run has ended. And a database error that ends the program still ends it
// when a check window's query meets it in the middle of its run. VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "checks/frame/CheckWindow.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "run/LongRun.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/ConnectionRegistry.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_run_alone {
using namespace vexqz;

namespace {
// The statements issued on the program's connection: the desk's (outside the run) and all.
struct Rastro {
    QStringList daMesa;
    QStringList todas;
    std::function<void(const QString&)> falha;  // may throw, as the connection would
    Rastro() {
        Database::setStatementTrace([this](const Database& db, const QString& sql) {
            if (&db != &gBancoDados()) return;
            todas << sql.simplified();
            if (LongRun::outsider()) daMesa << sql.simplified();
            if (falha) falha(sql);
        });
    }
    ~Rastro() { Database::setStatementTrace({}); }
};

constexpr int kLinhas = 3000;
}  // namespace

class TstRunAlone : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dialogos = nullptr;

    int conexoesAtualizadas(const QStringList& sqls) const {
        int n = 0;
        for (const QString& s : sqls) n += s.startsWith(QLatin1String("UPDATE INFOCONEX"));
        return n;
    }

private slots:
    void initTestCase() {
        registerAllWindows();
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        gSessao().gMatricula = QStringLiteral("DEMO");
        m_dialogos->clear();
    }
    void cleanupTestCase() {
        setProgramWindow(nullptr);
        DialogService::install(nullptr);
    }

    void windowsSwitchedDuringARun_data() {
        QTest::addColumn<bool>("retida");
        QTest::newRow("windows switched") << false;
        QTest::newRow("the user's connection row held at another station") << true;
    }
    void windowsSwitchedDuringARun() {
        QFETCH(bool, retida);
        const QString caminho = m_dir.filePath(QStringLiteral("itens.txt"));
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 1; i <= kLinhas; ++i)
                f.write((QStringLiteral("20250110") + QStringLiteral("TROCA%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(20) +
                         QStringLiteral("LINHA").leftJustified(45) + QStringLiteral("\r\n"))
                            .toLatin1());
        }
        mdiMain principal;
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QCoreApplication::processEvents();
        const QString usuario = padTexto(gSessao().gMatricula, 15);
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM INFOCONEX WHERE CODIGOMATRICULA = ?"), {usuario}).toInt(), 1);
        QWidget outra;
        outra.show();
        // Another station holds the row: on the server a write of it waits and fails; SQLite has
        // no row locks, and a reader there holds what it read.
        std::unique_ptr<Database> estacao;
        if (retida) {
            estacao = m_db.openSecond();
            estacao->execute(QStringLiteral("BEGIN"));
            estacao->select(m_db.isPostgres()
                                ? QStringLiteral("SELECT * FROM INFOCONEX WHERE CODIGOMATRICULA = ? FOR UPDATE")
                                : QStringLiteral("SELECT * FROM INFOCONEX WHERE CODIGOMATRICULA = ?"),
                            {usuario});
        }
        auto* janela = new in86::JanelaImportacaoTexto(QStringLiteral("frmTabQZTItx"), QStringLiteral("Itens"),
                                                       in86::LayoutImportacaoItens());
        principal.showChild(janela);
        janela->defineArquivo(caminho);
        // At every pulse the user switches to another window and back, as the window system
        // tells the program.
        int ativacoes = 0;
        QTimer troca;
        troca.setInterval(0);
        connect(&troca, &QTimer::timeout, &principal, [&] {
            if (!LongRun::underWay()) return;
            QApplication::setActiveWindow(&outra);
            QApplication::setActiveWindow(&principal);
            ++ativacoes;
        });
        Rastro rastro;
        troca.start();
        janela->importar();
        troca.stop();
        QVERIFY(ativacoes > 0);
        // None of the run's pulses spoke on the connection; every line is stored, with no box.
        QCOMPARE(rastro.daMesa, QStringList());
        QCOMPARE(conexoesAtualizadas(rastro.todas), 0);
        QCOMPARE(m_dialogos->messages(), QStringList());
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM QZCadastroItem WHERE CODIGOITEM LIKE 'TROCA%'")).toInt(),
                 kLinhas);
        const QStringList ocorrencias = janela->textosOcorrencias();
        QVERIFY2(ocorrencias.value(ocorrencias.size() - 1).startsWith(QLatin1String("Arquivo ")), qPrintable(ocorrencias.join(u'|')));
        // Once the run has ended, the activation's write goes, once: a row held at another
        // station is no one's business at this station (nobody asked for the write), and it is
        // written at a later activation.
        QCoreApplication::processEvents();
        QCOMPARE(conexoesAtualizadas(rastro.todas), 1);
        QCOMPARE(m_dialogos->messages(), QStringList());
        QVERIFY(!gBancoDados().inTransaction());
    }

    // A check window's query meets a database error that ends the program, in the middle of its
    // run: the error's box is shown and, once the run has ended, the program ends.
    void aFatalErrorInARunEndsTheProgram_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("other documents and operations") << "mnuConQZSOuDc";
        QTest::newRow("fixed-asset operations") << "mnuConQZSOuAt";
        QTest::newRow("withheld contributions") << "mnuConQZSOuRe";
    }
    void aFatalErrorInARunEndsTheProgram() {
        QFETCH(QString, menu);
        auto* principal = new mdiMain;
        const QPointer<mdiMain> vivo(principal);
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->show();
        setProgramWindow(principal);
        auto* w = qobject_cast<checks::CheckWindow*>(principal->openEntry(menu));
        QVERIFY(w);
        const QPointer<QWidget> janela(w);
        w->escolheTipo(0);
        w->setValor(QStringLiteral("txtInicial"), QStringLiteral("01102026"));
        w->setValor(QStringLiteral("txtFinal"), QStringLiteral("31102026"));
        Rastro rastro;
        rastro.falha = [](const QString& sql) {
            if (LongRun::underWay() && !LongRun::outsider() && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                throw DatabaseError(DbErrorKind::Other, QStringLiteral("falha do servidor"), QStringLiteral("XX000"), sql);
        };
        w->consultar();
        rastro.falha = {};
        QCOMPARE(m_dialogos->messages().size(), 1);
        QVERIFY2(m_dialogos->lastMessage().contains(QLatin1String("falha do servidor")), qPrintable(m_dialogos->lastMessage()));
        // The program ends once the window's code has given the event loop back.
        QTRY_VERIFY(!vivo || !vivo->isVisible());
        QTRY_VERIFY(!janela);
        setProgramWindow(nullptr);
        delete vivo.data();
    }
};

VEXQZ_TEST_MAIN(TstRunAlone)

}  // namespace in_tst_run_alone
#include "tst_run_alone.moc"
