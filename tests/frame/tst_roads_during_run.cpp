// The register frame's roads that speak on the program's connection, each driven at a pulse of a
// run in another window, as a focus or a call moved from code reaches them there: a key field's
// focus-in, a frame's activation, a code looked up, "&Próximo", a grid row's double click, a row
// watch begun and a sub-window's return. The connection is the run's meanwhile: the run stores
// every row, no box is shown and the program goes on; once the run has ended the window shows
// what the road would have shown, the run's rows included. VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "frame/SubWindowWatch.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "run/LongRun.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_roads_during_run {
using namespace vexqz;

namespace {

// Countries, with the country a code names described beside it.
class CountryWindow : public RegisterWindow {
public:
    CountryWindow() {
        build({.windowName = QStringLiteral("frmFixturePais"),
               .title = QStringLiteral("Países"),
               .table = QStringLiteral("GRLAPAIS"),
               .keyColumn = QStringLiteral("PAIS"),
               .keyWidth = 2,
               .blankKeyMessage = QStringLiteral("Código de Pais inválido, não pode ser brancos."),
               .fields = {{.name = QStringLiteral("txtDescricao"),
                           .column = QStringLiteral("DESCRICAO_PAIS"),
                           .width = 80,
                           .freeText = true,
                           .pad = Pad::Blank},
                          {.name = QStringLiteral("txtVizinho"),
                           .column = QStringLiteral("ABREVIADA_PAIS"),
                           .kind = FieldKind::Code,
                           .width = 2,
                           .pad = Pad::Blank,
                           .descriptionSql = QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = ?"),
                           .descriptionLabel = QStringLiteral("lblVizinho"),
                           .missingMessage = QStringLiteral("País não cadastrado")}},
               .columns = colunasTexto({QStringLiteral("Sigla"), QStringLiteral("Descrição")}),
               .gridSql = QStringLiteral("SELECT PAIS, DESCRICAO_PAIS FROM GRLAPAIS ORDER BY PAIS")});
    }
};

QString texto(QWidget* w, const QString& nome) {
    if (auto* l = w->findChild<QLabel*>(nome)) return l->text().trimmed();
    if (auto* e = w->findChild<QLineEdit*>(nome)) return e->text().trimmed();
    return QStringLiteral("(none)");
}

QStringList chavesDaGrade(const RegisterWindow& w) {
    QStringList out;
    for (int i = 0; i < w.grade()->rows(); ++i) out << w.grade()->textMatrix(i, 0).trimmed();
    return out;
}

}  // namespace

class TstRoadsDuringRun : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogos = nullptr;
    Database& db() { return gBancoDados(); }

    void grava(const QString& pais, const QString& descricao) {
        db().execute(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES (?, ?)"), {pais, descricao.leftJustified(80)});
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }
    void cleanupTestCase() {
        setProgramWindow(nullptr);
        DialogService::install(nullptr);
    }
    void init() {
        m_dialogos->clear();
        db().execute(QStringLiteral("DELETE FROM GRLAPAIS"));
        grava(QStringLiteral("AA"), QStringLiteral("AA ANTES"));
        grava(QStringLiteral("AC"), QStringLiteral("AC ANTES"));
    }

    void aRoadAtAPulseWaitsForTheRun_data() {
        QTest::addColumn<QString>("road");
        // What the window shows once the run has ended: the grid's keys, or the key and the
        // field named with their values; and the box the road itself tells (a row its own
        // sub-window's run rewrote).
        QTest::addColumn<QStringList>("grade");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("caixas");
        const QStringList todas{"AA", "AB", "AC"};
        const QStringList nenhuma;
        QTest::newRow("a key field's focus-in") << "focus" << todas << "" << "" << "" << nenhuma;
        QTest::newRow("the window's frame activated") << "activation" << todas << "" << "" << "" << nenhuma;
        QTest::newRow("a code looked up") << "look-up" << QStringList() << "AC" << "lblVizinho" << "AB DA CORRIDA" << nenhuma;
        QTest::newRow("&Próximo") << "next" << QStringList() << "AB" << "txtDescricao" << "AB DA CORRIDA" << nenhuma;
        QTest::newRow("a grid row's double click")
            << "grid row" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << nenhuma;
        QTest::newRow("a row watch begun (a sub-window opened)")
            << "watch" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << QStringList{kMsgRegistroRegravado};
        QTest::newRow("a sub-window's return")
            << "return" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << QStringList{kMsgRegistroRegravado};
    }
    void aRoadAtAPulseWaitsForTheRun() {
        QFETCH(QString, road);
        QFETCH(QStringList, grade);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, caixas);
        // The main window whose closing would end the program, the register and another window in
        // its work area, and the run's window.
        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        auto* w = new CountryWindow;
        QMdiSubWindow* quadro = area->addSubWindow(w);
        auto* outra = new QLineEdit;
        QMdiSubWindow* outroQuadro = area->addSubWindow(outra);
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        setProgramWindow(&principal);
        area->setActiveSubWindow(quadro);
        QObject janelaDaCorrida;
        const QString kChave = QStringLiteral("txtCódigo");
        auto mostra = [&](const QString& pais) {
            w->setValor(kChave, pais);
            QVERIFY(w->validaChave());
        };

        std::function<void()> caminho;
        if (road == QLatin1String("focus")) {
            w->findChild<QLineEdit*>(QStringLiteral("txtDescricao"))->setFocus();
            caminho = [&] { w->findChild<QWidget*>(kChave)->setFocus(); };
        } else if (road == QLatin1String("activation")) {
            w->findChild<QWidget*>(kChave)->setFocus();
            area->setActiveSubWindow(outroQuadro);
            caminho = [&] { area->setActiveSubWindow(quadro); };
        } else if (road == QLatin1String("look-up")) {
            mostra(QStringLiteral("AC"));
            caminho = [&] {
                w->setValor(QStringLiteral("txtVizinho"), QStringLiteral("AB"));
                w->enter(QStringLiteral("txtVizinho"));
            };
        } else if (road == QLatin1String("next")) {
            mostra(QStringLiteral("AA"));
            caminho = [&] { w->proximo(); };
        } else if (road == QLatin1String("grid row")) {
            mostra(QStringLiteral("AC"));
            QCOMPARE(chavesDaGrade(*w), (QStringList{"AA", "AC"}));
            caminho = [&] { w->linhaDaGrade(0); };
        } else if (road == QLatin1String("watch")) {
            mostra(QStringLiteral("AA"));
            caminho = [&] { w->setEnabled(false); };
        } else {
            mostra(QStringLiteral("AA"));
            w->setEnabled(false);
            caminho = [&] { w->setEnabled(true); };
        }
        QCOMPARE(chavesDaGrade(*w), (QStringList{"AA", "AC"}));
        m_dialogos->clear();

        // The run (an import in another window): its transaction adds a country, lets the desk
        // through at a pulse, where the road is taken, and rewrites another.
        int tomados = 0;
        {
            const LongRun corrida(&janelaDaCorrida);
            db().begin();
            grava(QStringLiteral("AB"), QStringLiteral("AB DA CORRIDA"));
            QTimer::singleShot(0, &janelaDaCorrida, [&] {
                ++tomados;
                caminho();
            });
            LongRun::pulse();
            db().execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = ? WHERE PAIS = ?"),
                         {QStringLiteral("AA DA CORRIDA").leftJustified(80), QStringLiteral("AA")});
            db().commit();
        }
        QCOMPARE(tomados, 1);
        // The run is whole, and nothing was told while it ran.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAPAIS")).toInt(), 3);
        QVERIFY(!db().inTransaction());
        QCOMPARE(m_dialogos->messages(), QStringList());

        // Back from the sub-window that was opened at the pulse, once the run has ended.
        if (road == QLatin1String("watch")) w->setEnabled(true);
        // The road's work, done once the run's window's code gave the event loop back.
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_dialogos->messages(), caixas);
        if (!grade.isEmpty()) QCOMPARE(chavesDaGrade(*w), grade);
        if (!chave.isEmpty()) QCOMPARE(w->chave().trimmed(), chave);
        if (!campo.isEmpty()) QCOMPARE(texto(w, campo), valor);
        // The program goes on.
        QCoreApplication::processEvents();
        QVERIFY(principal.isVisible());
        setProgramWindow(nullptr);
    }
};

VEXQZ_TEST_MAIN(TstRoadsDuringRun)

}  // namespace in_tst_roads_during_run
#include "tst_roads_during_run.moc"
