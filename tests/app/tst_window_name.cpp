// The window the standard error box names ("(Programa : …)"): the one last brought to the front
// of the work area, whatever its kind, from the moment it opens; the main window coming back to
// the front (every frame's window told alike) leaves it so.
// VEXQZ_BOTH_BACKENDS
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "common/Session.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_window_name {
using namespace vexqz;

class TstWindowName : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void theFrontWindowIsNamed_data();
    void theFrontWindowIsNamed();
};

void TstWindowName::theFrontWindowIsNamed_data() {
    QTest::addColumn<QString>("primeira");
    QTest::addColumn<QString>("segunda");
    QTest::newRow("service notes, then the Reinf service notes")
        << QStringLiteral("mnuMovQZSNfs") << QStringLiteral("mnuMovQZRNfs");
    QTest::newRow("a register, then the EFD generator") << QStringLiteral("mnuTabQZEmp") << QStringLiteral("mnuMovQZSpc");
    QTest::newRow("the MANAD file, then a register") << QStringLiteral("mnuMovQZMANAD") << QStringLiteral("mnuTabEmp");
}

void TstWindowName::theFrontWindowIsNamed() {
    QFETCH(QString, primeira);
    QFETCH(QString, segunda);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gDialetoSQL = db.settings().dialect;
    gSessao().gRestritoFuncoes = false;
    gSessao().gNomeForm.clear();
    mdiMain main;
    main.resize(1024, 768);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QMdiArea* area = main.mdiArea();

    QWidget* a = main.openEntry(primeira);
    QVERIFY(a);
    QCOMPARE(gSessao().gNomeForm, a->objectName());
    QWidget* b = main.openEntry(segunda);
    QVERIFY(b);
    QTRY_COMPARE(gSessao().gNomeForm, b->objectName());
    QCOMPARE(gSessao().gTituloForm, b->windowTitle());

    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    QTRY_COMPARE(gSessao().gNomeForm, a->objectName());
    QCOMPARE(gSessao().gTituloForm, a->windowTitle());

    // Another top-level window in front, then the main window again.
    QWidget outra;
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    QCOMPARE(gSessao().gNomeForm, a->objectName());
    area->closeAllSubWindows();
}

VEXQZ_TEST_MAIN(TstWindowName)

}  // namespace in_tst_window_name
#include "tst_window_name.moc"
