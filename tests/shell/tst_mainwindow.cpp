// Main window: menu tree, rights level by level, dispatch, INFOCONEX, function registry.
#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QtTest>

#include "common/Session.h"
#include "shell/ConnectionRegistry.h"
#include "shell/MainWindow.h"
#include "shell/MenuTree.h"
#include "shell/TraducaoQt.h"
#include "shell/frmSobre.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_mainwindow {
using namespace vexqz;

// Checks the main window from its menu table down to the frames in the work area. An entry of
// menuTree() is known by its control name; WindowRegistry ties that name to a factory, and mdiMain
// turns it into a menu action and, through openEntry(), a hosted QMdiSubWindow. gSessao() and the
// registry outlive a test, so the tests that build an mdiMain first set the session's user and
// rights and register the windows they need. Waiting checks (QTRY_*) are used where Qt finishes
// the work in the event loop.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void treeIsWhole();
    void rightsLevelByLevel_data();
    void rightsLevelByLevel();
    void connectionRowAddedAndRemoved();
    void functionRegistryUpserts();
    void aboutShowsVersion();
    void qtTextsInPortuguese();
    void dispatchOneInstanceAndUntick();
    void restrictedUserSeesOnlyGrants();
    void captionShownWhole_data();
    void captionShownWhole();
    void altKeysPressTheWindowsButtons_data();
    void altKeysPressTheWindowsButtons();
    void aDisabledWindowLeavesTheFrontToItsSubWindow_data();
    void aDisabledWindowLeavesTheFrontToItsSubWindow();
};

void TstMainWindow::treeIsWhole() {
    int leaves = 0;
    // Seeded with 1, the root number that has no entry of its own, so the parents of the top-level
    // groups are found. Each number is added only after its own check, which makes the order
    // matter: a group must stand before its members.
    QSet<QString> numbers{QStringLiteral("1")}, controls;
    for (const MenuEntry& e : menuTree()) {
        QVERIFY2(numbers.contains(e.parentNumber()), qPrintable(e.number + " comes before its group"));
        QVERIFY2(e.caption.startsWith(e.number + QLatin1Char('-')), qPrintable(e.caption));
        QVERIFY2(!controls.contains(e.control), qPrintable(e.control));
        numbers.insert(e.number);
        controls.insert(e.control);
        if (!e.group) {
            ++leaves;
            QVERIFY(!e.window.isEmpty());
        }
    }
    // A fixed count: it has to be changed along with any leaf added to or removed from the menu.
    QCOMPARE(leaves, 133);
    // The function code is the menu number without its dots, as with 1.1.4 and 114.
    QCOMPARE(findMenuEntry(QStringLiteral("mnuMovQZSpc"))->functionCode(), QStringLiteral("1325"));
    QCOMPARE(findMenuEntry(QStringLiteral("mnuMovQZSNfp"))->caption,
             QStringLiteral("1.3.2.1.2- Notas Fiscais, Avulsas, de Produtor e NF-e "));
}

void TstMainWindow::rightsLevelByLevel_data() {
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QStringList>("grants");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("visible");
    // The codes from branch to group to leaf: mnuTabPai is 1141, inside 114, inside 11. For a
    // restricted user an entry shows only if its own code and those above it are granted, so
    // taking out 114 or 11 hides the leaf although 1141 is granted.
    const QStringList path{"11", "114", "1141"};
    QTest::newRow("unrestricted sees all") << false << QStringList{} << "mnuTabPai" << true;
    QTest::newRow("whole path granted") << true << path << "mnuTabPai" << true;
    QTest::newRow("leaf without its group") << true << QStringList{"11", "1141"} << "mnuTabPai" << false;
    QTest::newRow("leaf without its branch") << true << QStringList{"114", "1141"} << "mnuTabPai" << false;
    QTest::newRow("sibling not granted") << true << path << "mnuTabAux" << false;
    QTest::newRow("group granted") << true << path << "mnuTabArq" << true;
    QTest::newRow("other branch") << true << path << "mnuMovQZSpc" << false;
}

void TstMainWindow::rightsLevelByLevel() {
    QFETCH(bool, restricted);
    QFETCH(QStringList, grants);
    QFETCH(QString, control);
    QFETCH(bool, visible);
    const QSet<QString> shown = visibleEntries(restricted, QSet<QString>(grants.begin(), grants.end()));
    QCOMPARE(shown.contains(control), visible);
}

// Counts the INFOCONEX rows of the session's user. The value is padded to 15 characters because
// the rows are written with padded codes.
static int conexoes() {
    return gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM INFOCONEX WHERE CODIGOMATRICULA = ?"),
                                {padTexto(gSessao().gMatricula, 15)}).toInt();
}

void TstMainWindow::connectionRowAddedAndRemoved() {
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    // RegistraConexaoUsuario() and RemoveConexaoUsuario() are given only the database, so the user
    // must be in the session before they run.
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    // A stale row of this station (left by a crash) is replaced, not doubled.
    gBancoDados().execute(QStringLiteral("INSERT INTO INFOCONEX (CODIGOMATRICULA, APLICACAO, CONEXAO, DATAATUAL) "
                                         "VALUES (?, ?, '10.0.0.9', '2020-01-01 00:00:00')"),
                          {gSessao().gMatricula, padTexto(kIdentificadorAplicacao, 15)});
    RegistraConexaoUsuario(gBancoDados());
    QCOMPARE(conexoes(), 1);
    const QString stamp = gBancoDados()
                              .scalar(QStringLiteral("SELECT DATAATUAL FROM INFOCONEX WHERE CODIGOMATRICULA = ?"),
                                      {gSessao().gMatricula})
                              .toString();
    // The count of 1 would also hold if the old row had simply been kept; the changed date shows
    // that it was replaced.
    QVERIFY2(!stamp.startsWith(QLatin1String("2020")), qPrintable(stamp));
    RemoveConexaoUsuario(gBancoDados());
    QCOMPARE(conexoes(), 0);
}

// The build's version, whether or not the application object was told it.
void TstMainWindow::aboutShowsVersion() {
    frmSobre sobre;
    const QLabel* versao = sobre.findChild<QLabel*>(QStringLiteral("lblVersao"));
    QVERIFY(versao);
    // Anchored at the start only: 1.2 and 1.2.3 both match, a lone 1 does not.
    QVERIFY2(QRegularExpression(QStringLiteral("^Versão \\d+\\.\\d+")).match(versao->text()).hasMatch(),
             qPrintable(versao->text()));
}

// Qt's own buttons speak Portuguese once its translation is loaded (installed by the scripts).
void TstMainWindow::qtTextsInPortuguese() {
    // Loaded before the buttons are made, since they take their text from the translators at that
    // moment.
    QVERIFY2(carregaTraducaoQt(), "qtbase_pt_BR.qm not found: install qt6-translations-l10n");
    QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    QCOMPARE(botoes.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

void TstMainWindow::functionRegistryUpserts() {
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    const int n = registraFuncoesDoMenu(gBancoDados());
    // Groups are registered as well as leaves, so the number equals the whole tree, not the 133
    // leaves.
    QCOMPARE(n, menuTree().size());
    registraFuncoesDoMenu(gBancoDados());
    // The second run met a row for each entry and must have updated it; inserting again would give
    // twice the number.
    QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM VEXQZMENUSEL")).toInt(), menuTree().size());
    // FUNCAO is stored padded to 8 characters, so 114 is looked up with five blanks after it.
    const auto row = gBancoDados().first(QStringLiteral("SELECT DESCRICAO, NOME FROM VEXQZMENUSEL WHERE FUNCAO = ?"),
                                         {padTexto(QStringLiteral("114"), 8)});
    QVERIFY(row);
    QCOMPARE(row->value(0).toString().trimmed(), QStringLiteral("1.1.4- Au&xiliares"));
    QCOMPARE(row->value(1).toString().trimmed(), QStringLiteral("mnuTabArq"));
}

void TstMainWindow::dispatchOneInstanceAndUntick() {
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = false;
    // Registered before mdiMain is built; an entry without a window stays visible but disabled, as
    // mnuTabAux shows below.
    WindowRegistry::instance().add(QStringLiteral("mnuTabPai"), [] { return new QWidget; });
    mdiMain main;
    QAction* entry = main.action(QStringLiteral("mnuTabPai"));
    QVERIFY(entry->isEnabled());
    // Holds only while no earlier test has registered mnuTabAux. The last test does, and QtTest
    // runs the slots in the order they are declared.
    QVERIFY(!main.action(QStringLiteral("mnuTabAux"))->isEnabled());  // no window registered yet
    QVERIFY(main.action(QStringLiteral("mnuTabAux"))->isVisible());
    entry->trigger();
    // The entry is already open from trigger(), so this must hand back the existing window; the
    // count of one frame below proves it.
    QWidget* first = main.openEntry(QStringLiteral("mnuTabPai"));
    QVERIFY(first);
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(entry->isChecked());
    QCOMPARE(WindowHost::functionCode(first), QStringLiteral("1141"));
    WindowHost::setEntryEnabled(first, false);
    QVERIFY(!entry->isEnabled());
    WindowHost::setEntryEnabled(first, true);
    QVERIFY(entry->isEnabled());
    main.mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
    QTRY_VERIFY(!entry->isChecked());
    // A window that closes itself (its own "&Fim") leaves no empty frame behind.
    QWidget* again = main.openEntry(QStringLiteral("mnuTabPai"));
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    again->close();
    QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
    QTRY_VERIFY(!entry->isChecked());
}

void TstMainWindow::restrictedUserSeesOnlyGrants() {
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = true;
    // 11, 114 and 1141 open the path to mnuTabPai. 13 and 132 open a group but none of its leaves,
    // so mnuGrp132 shows while mnuMovQZSpc, code 1325, stays hidden.
    for (const char* f : {"11", "114", "1141", "13", "132"})
        gBancoDados().execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('01', ?, ?)"),
                              {gSessao().gMatricula, padTexto(QString::fromLatin1(f), 8)});
    mdiMain main;
    QVERIFY(main.action(QStringLiteral("mnuTabPai"))->isVisible());
    QVERIFY(!main.action(QStringLiteral("mnuTabEmp"))->isVisible());
    QVERIFY(main.action(QStringLiteral("mnuGrp132"))->isVisible());
    QVERIFY(!main.action(QStringLiteral("mnuMovQZSpc"))->isVisible());
    QVERIFY(!main.action(QStringLiteral("mnuGrp16"))->isVisible());
    // The session is shared with the tests that follow; a restriction left on would hide entries
    // from any that did not set the flag itself.
    gSessao().gRestritoFuncoes = false;
}

void TstMainWindow::captionShownWhole_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("beyondArea");
    QTest::newRow("short caption") << QStringLiteral("Cadastro") << false;
    QTest::newRow("caption longer than the window") << QStringLiteral(
        "Tabela de Códigos de Atividades, Produtos e Serviços Sujeitos à Contribuição Previdenciária - DEMO") << false;
    // Thirty times 18 characters makes 540, far more than a main window 900 pixels wide can show
    // on one line.
    QTest::newRow("caption longer than the work area") << QStringLiteral("Tabela de Códigos ").repeated(30) << true;
}

void TstMainWindow::captionShownWhole() {
    QFETCH(QString, caption);
    QFETCH(bool, beyondArea);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = false;
    // Each data row registers again under the same control, so the latest factory has to be the
    // one used.
    WindowRegistry::instance().add(QStringLiteral("mnuTabPai"), [caption] {
        auto* w = new QWidget;
        w->setWindowTitle(caption);
        // Narrower than the long captions need, so the extra width has to come from the host
        // fitting the frame to the title.
        w->resize(160, 80);
        return w;
    });
    mdiMain main;
    main.resize(900, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget* w = main.openEntry(QStringLiteral("mnuTabPai"));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub);
    const int area = main.mdiArea()->viewport()->width();
    // The title bar's label, as the style lays it out at the frame's width, holds the caption.
    auto rotulo = [sub] {
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.text = sub->windowTitle();
        opt.titleBarFlags = sub->windowFlags();
        // With all controls present the style sets aside room for the buttons, and the label gets
        // what remains.
        opt.subControls = QStyle::SC_All;
        opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
        return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width();
    };
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    // Measured in bold, so the check also holds for a style that draws the active title bold.
    fonte.setBold(true);
    const int texto = QFontMetrics(fonte).horizontalAdvance(caption);
    if (beyondArea) {
        // No width can hold this caption, so the frame must fill the work area from its left edge.
        QTRY_COMPARE(sub->width(), area);
        QCOMPARE(sub->x(), 0);
    } else {
        QTRY_VERIFY2(rotulo() >= texto, qPrintable(QStringLiteral("%1 < %2").arg(rotulo()).arg(texto)));
        // right() is x + width - 1: in an area of 900, a frame at 0 that is 900 wide ends at 899
        // and still passes.
        QVERIFY(sub->geometry().right() < area);
    }
    // The main window ends with the window still open.
}


void TstMainWindow::altKeysPressTheWindowsButtons_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QString>("menu");  // the menu bar's entry opened, if any
    // P, A and R are also the mnemonics of top-level menu entries: the window's enabled button
    // comes first, the menu takes the letter no enabled button holds.
    QTest::newRow("next") << QStringLiteral("&Próximo") << true << int(Qt::Key_P) << true << QString();
    QTest::newRow("change") << QStringLiteral("&Alterar") << true << int(Qt::Key_A) << true << QString();
    QTest::newRow("recompute") << QStringLiteral("&Recalcular") << true << int(Qt::Key_R) << true << QString();
    QTest::newRow("disabled button") << QStringLiteral("&Alterar") << false << int(Qt::Key_A) << false
                                     << QStringLiteral("mnuGrp12");
    QTest::newRow("no button of the letter") << QStringLiteral("&Fim") << true << int(Qt::Key_P) << false
                                             << QStringLiteral("mnuTabZQ");
    // Letters no menu has press the window's button.
    QTest::newRow("end") << QStringLiteral("&Fim") << true << int(Qt::Key_F) << true << QString();
    QTest::newRow("clear") << QStringLiteral("&Limpar") << true << int(Qt::Key_L) << true << QString();
    QTest::newRow("disabled button, no menu") << QStringLiteral("&Limpar") << false << int(Qt::Key_L) << false
                                              << QString();
}

// Alt and a letter press the active window's enabled button of that letter, else open the menu
// bar's entry of that letter, and never type the letter into the field that has the focus.
void TstMainWindow::altKeysPressTheWindowsButtons() {
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(bool, pressed);
    QFETCH(QString, menu);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = false;
    int cliques = 0;
    QPointer<QLineEdit> campo;
    // The factory writes to this test's own variables by reference, so its window must be opened
    // while the test runs.
    WindowRegistry::instance().add(QStringLiteral("mnuTabPai"), [&] {
        auto* w = new QWidget;
        auto* lay = new QHBoxLayout(w);
        campo = new QLineEdit(w);
        auto* b = new QPushButton(caption, w);
        b->setEnabled(enabled);
        QObject::connect(b, &QPushButton::clicked, w, [&] { ++cliques; });
        lay->addWidget(campo);
        lay->addWidget(b);
        return w;
    });
    mdiMain main;
    main.show();
    main.activateWindow();
    // Focus and key handling need the active window; without it the wait for campo's focus below
    // would run out.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.openEntry(QStringLiteral("mnuTabPai"));
    QVERIFY(campo);
    campo->setText(QStringLiteral("01"));
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    // With the text selected, a letter that reached the field would replace 01 and be seen in the
    // comparison below.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(cliques, pressed ? 1 : 0);
    // An access key is never text: the field keeps what it held, whatever took the key.
    QCOMPARE(campo->text(), QStringLiteral("01"));
    if (menu.isEmpty()) QVERIFY(!QApplication::activePopupWidget());
    else QTRY_COMPARE(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName() : QString(), menu);
    if (QWidget* aberto = QApplication::activePopupWidget()) aberto->close();
    main.mdiArea()->closeAllSubWindows();
}

void TstMainWindow::aDisabledWindowLeavesTheFrontToItsSubWindow_data() {
    QTest::addColumn<bool>("clique");
    // outraDepois opens a third window first, so that the sub-window is no longer the active one
    // when the register is called.
    QTest::addColumn<bool>("outraDepois");
    QTest::newRow("a click on its title bar") << true << false;
    QTest::newRow("activated from the keyboard") << false << false;
    QTest::newRow("another window opened after the sub-window") << true << true;
}

// A register that opened a sub-window (a generator) and disabled itself for it never comes to
// the front over it; enabled again, it does.
void TstMainWindow::aDisabledWindowLeavesTheFrontToItsSubWindow() {
    QFETCH(bool, clique);
    QFETCH(bool, outraDepois);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = false;
    for (const char* c : {"mnuTabPai", "mnuTabAux"})
        WindowRegistry::instance().add(QString::fromLatin1(c), [] {
            auto* w = new QWidget;
            w->resize(300, 200);
            return w;
        });
    mdiMain main;
    main.resize(1000, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QMdiArea* area = main.mdiArea();
    QWidget* registro = main.openEntry(QStringLiteral("mnuTabPai"));
    auto* quadroRegistro = qobject_cast<QMdiSubWindow*>(registro->parentWidget());
    // Away from where the others open, so a click on its title bar reaches it.
    quadroRegistro->move(500, 300);
    // The register's protocol: itself and its entry off, the sub-window shown over it.
    WindowHost::setEntryEnabled(registro, false);
    // A QPointer, because closing deletes the widget and the test waits for that below.
    QPointer<QWidget> gerador = WindowHost::showChild(new QWidget);
    auto* quadroGerador = qobject_cast<QMdiSubWindow*>(gerador->parentWidget());
    QTRY_COMPARE(area->activeSubWindow(), quadroGerador);
    if (outraDepois) {
        QWidget* outra = main.openEntry(QStringLiteral("mnuTabAux"));
        QTRY_COMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow*>(outra->parentWidget()));
    }
    auto trazRegistro = [&] {
        // Half the width and 6 pixels down is on the title bar, clear of the controls at its ends.
        if (clique) QTest::mouseClick(quadroRegistro, Qt::LeftButton, {}, QPoint(quadroRegistro->width() / 2, 6));
        else area->setActiveSubWindow(quadroRegistro);
    };
    trazRegistro();
    // The activation asked for the register must end on the sub-window, even in the row where the
    // third window was in front.
    QTRY_COMPARE(area->activeSubWindow(), quadroGerador);
    // StackingOrder lists from bottom to top, so a higher index is nearer the front.
    const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
    QVERIFY(pilha.indexOf(quadroGerador) > pilha.indexOf(quadroRegistro));
    // The sub-window closes: the register is itself again.
    gerador->close();
    // Reverses the call made before showChild(); without it the register would still count as
    // disabled and could not be brought forward.
    WindowHost::setEntryEnabled(registro, true);
    QTRY_VERIFY(!gerador);
    trazRegistro();
    QTRY_COMPARE(area->activeSubWindow(), quadroRegistro);
    // The wait above passes at the first match. Another 50 ms and a second look catch a frame that
    // comes forward and then loses its place.
    QTest::qWait(50);
    QCOMPARE(area->activeSubWindow(), quadroRegistro);
    area->closeAllSubWindows();
}

VEXQZ_TEST_MAIN(TstMainWindow)

}  // namespace in_tst_mainwindow
#include "tst_mainwindow.moc"
