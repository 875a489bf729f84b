// The state a window gets back when a window it opened closes, on every road a user takes: the
// IN86 registers' file generator ("&Gera Arquivo", closed by its "&Fim" or its close box), their
// import chooser ("I&mportação", left by "&Voltar") and the text import it opens (closed by its
// "&Fim"), and the detail windows of the CPRB registers (a double click on a grid row). Another
// window stays open behind all the time. Back, the opener is the window in front, the focus is
// on the control that opened the sub-window ("&Limpar" where the register's return protocol puts
// it), every button is as it was, a value typed before is still there, and the window kept its
// size while the sub-window was open and after it closed, and the hint line is that control's
// (none of its own: the line as the sub-window found it, a button without a hint leaving it as
// it was). The demo database in a work area of a
// 1024 x 768 screen, windows cascaded as the demo user has them.
// On SQLite only: what is measured is the widgets', the same on both backends.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/MainWindow.h"
#include "shell/MenuTree.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_subwindow_return {
using namespace vexqz;
using namespace vexqz::test;

namespace {

const QString kTypedValue = QStringLiteral("7");

QMdiSubWindow* frameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every named button of the window with its own enabled state (as it is set on the button,
// whether or not the window itself is disabled).
QMap<QString, bool> buttonStates(QWidget* window) {
    QMap<QString, bool> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!b->objectName().isEmpty() && b->isVisible())
            out.insert(b->objectName(), !b->testAttribute(Qt::WA_ForceDisabled));
    return out;
}

// The last box of the window's focus order a user can type in: a value, not a key.
QLineEdit* lastTypingBox(QWidget* window) {
    QLineEdit* last = nullptr;
    QWidget* w = window;
    for (int i = 0; i < 500; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == window) break;
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e && window->isAncestorOf(e) && reachable(e) && !e->isReadOnly() && !e->objectName().isEmpty() &&
            !qobject_cast<QAbstractItemView*>(e->parentWidget() ? e->parentWidget()->parentWidget() : nullptr))
            last = e;
    }
    return last;
}

QList<QPointer<QWidget>> newWindows(Desk& desk, const QList<QPointer<QWidget>>& before) {
    QList<QPointer<QWidget>> out;
    for (const QPointer<QWidget>& w : desk.openWindows())
        if (w && !before.contains(w)) out << w;
    return out;
}

// The menu entries of the IN86 group.
QStringList in86Entries() {
    QStringList out;
    for (const MenuEntry& e : menuTree())
        if (!e.group && e.number.startsWith(QLatin1String("1.3.1.")) && WindowRegistry::instance().has(e.control))
            out << e.control;
    return out;
}

}  // namespace

class TstSubwindowReturn : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;
    QPointer<QWidget> m_behind;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void backFromSubwindow_data();
    void backFromSubwindow();
};

void TstSubwindowReturn::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    QVERIFY(QDir::setCurrent(m_folder.path()));
    const QString failed = m_desk.start(QSize(1024, 768));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(gSessao().gOrganizaTelas, QStringLiteral("S"));
    // Opened before every register: the window the work area would bring forward instead.
    m_behind = m_desk.openWithRow(QStringLiteral("mnuMovQZMANAD"));
    QVERIFY(m_behind);
}

void TstSubwindowReturn::cleanupTestCase() { m_desk.stop(); }

void TstSubwindowReturn::backFromSubwindow_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("opens");   // the control that opens the sub-window
    QTest::addColumn<QString>("focus");   // the control with the focus once back
    // The IN86 registers with a generator or an import chooser, found as a user sees them.
    int found = 0;
    for (const QString& menu : in86Entries()) {
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> w = WindowHost::openEntry(menu);
        settle();
        if (!w) continue;
        const auto* gerar = w->findChild<QAbstractButton*>(QStringLiteral("cmdExportação"));
        const auto* importar = w->findChild<QAbstractButton*>(QStringLiteral("cmdImportar"));
        const bool comGerador = gerar && gerar->isVisible();
        const bool comImportacao = importar && importar->isVisible();
        m_desk.closeNew(before, nullptr);
        if (comGerador || comImportacao) ++found;
        auto row = [&](const char* road, const char* opens) {
            QTest::addRow("%s %s", qPrintable(menu), road)
                << menu << QString::fromLatin1(road) << QString::fromUtf8(opens) << QString::fromUtf8(opens);
        };
        if (comGerador) {
            row("generator, Fim", "cmdExportação");
            row("generator, close box", "cmdExportação");
        }
        if (comImportacao) {
            row("chooser, Voltar", "cmdImportar");
            row("text import, Fim", "cmdImportar");
        }
    }
    // SPED document registers and their import windows.
    for (const char* menu : {"mnuMovQZSNfEn", "mnuMovQZSNfs"})
        QTest::addRow("%s import, Fim", menu) << QString::fromLatin1(menu) << QStringLiteral("import, Fim")
                                              << QStringLiteral("cmdImportar") << QStringLiteral("cmdImportar");
    // The IN86 participants register and its chooser.
    QTest::addRow("mnuTabQZEmp chooser, Voltar") << QStringLiteral("mnuTabQZEmp") << QStringLiteral("chooser, Voltar")
                                                 << QStringLiteral("cmdImportar") << QStringLiteral("cmdImportar");
    QVERIFY2(found >= 30, qPrintable(QStringLiteral("IN86 registers with a generator or an import: %1").arg(found)));
    // The CPRB registers: their return protocol puts the focus on "&Limpar" and reloads the grids.
    for (const char* menu : {"mnuMovQZSCPDet", "mnuMovQZSRegC"})
        QTest::addRow("%s detail, Fim", menu) << QString::fromLatin1(menu) << QStringLiteral("detail, Fim")
                                               << QStringLiteral("grid") << QStringLiteral("cmdLimpar");
}

void TstSubwindowReturn::backFromSubwindow() {
    QFETCH(QString, menu);
    QFETCH(QString, road);
    QFETCH(QString, opens);
    QFETCH(QString, focus);
    QMdiArea* area = m_desk.main().mdiArea();
    const QList<QPointer<QWidget>> start = m_desk.openWindows();
    QPointer<QWidget> window = m_desk.openWithRow(menu);
    QVERIFY(window);
    QMdiSubWindow* frame = frameOf(window);
    QVERIFY(frame);
    m_desk.activate(window);
    QTRY_COMPARE(area->activeSubWindow(), frame);

    // What the user has on screen before: a typed value, the size.
    QLineEdit* box = lastTypingBox(window);
    QString typed;
    if (box) {
        box->setText(kTypedValue);
        typed = box->text();
        // The field typed in had the focus: its hint is on the line.
        box->setFocus(Qt::MouseFocusReason);
        settle();
    }
    const QSize size = frame->size();
    auto* line = window->findChild<QLabel*>(QStringLiteral("lblComentário"));

    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    if (opens == QLatin1String("grid")) {
        FlexGrid* grid = window->findChild<FlexGrid*>();
        QVERIFY(grid && reachable(grid));
        const QPoint cell = firstCell(grid);
        QVERIFY(cell.x() >= 0);
        grid->setFocus(Qt::MouseFocusReason);
        doubleClick(grid->viewport(), cell);
    } else {
        auto* b = window->findChild<QAbstractButton*>(opens);
        QVERIFY(b && reachable(b));
        // As a click does: the button takes the focus, then is pressed.
        b->setFocus(Qt::MouseFocusReason);
        b->click();
    }
    settle();
    // The line as the sub-window found it (a button without a hint left it as it was).
    const QString lineWhenOpened = line ? line->text() : QString();
    QList<QPointer<QWidget>> opened = newWindows(m_desk, before);
    QVERIFY2(!opened.isEmpty(), "no sub-window opened");
    QVERIFY(!window->isEnabled());
    QCOMPARE(frame->size(), size);
    // As the opening left them (the double click reads the row first).
    const QMap<QString, bool> buttons = buttonStates(window);

    QPointer<QWidget> sub = opened.constFirst();
    auto press = [&](QWidget* in, const QString& name) {
        auto* b = in->findChild<QAbstractButton*>(name);
        QVERIFY2(b && reachable(b), qPrintable(nameOf(in) + QStringLiteral(" has no ") + name));
        b->setFocus(Qt::MouseFocusReason);
        b->click();
        settle();
    };
    if (road.endsWith(QLatin1String("close box"))) {
        QVERIFY(frameOf(sub));
        frameOf(sub)->close();
        settle();
    } else if (road == QLatin1String("text import, Fim")) {
        const QList<QPointer<QWidget>> chooser = m_desk.openWindows();
        press(sub, QStringLiteral("cmdArqTexto"));
        const QList<QPointer<QWidget>> imports = newWindows(m_desk, chooser);
        if (imports.isEmpty()) {
            // No text import for this register: the chooser said so and closed.
            QVERIFY(!sub);
        } else {
            QCOMPARE(frame->size(), size);
            press(imports.constFirst(), QStringLiteral("cmdFim"));
        }
    } else {
        // "&Fim" of the generator, of an import or of a detail window, "&Voltar" of the chooser.
        press(sub, QStringLiteral("cmdFim"));
    }
    QTRY_VERIFY(newWindows(m_desk, before).isEmpty());
    settle();

    QVERIFY(window && window->isEnabled());
    QCOMPARE(nameOf(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr), nameOf(window));
    QCOMPARE(nameOf(QApplication::focusWidget()), focus);
    QCOMPARE(buttonStates(window), buttons);
    // The hint line is what the control back in focus writes when it gets the focus; the
    // control that opened the sub-window, given it back with no hint of its own, leaves the line
    // as the sub-window found it.
    if (line && QApplication::focusWidget()) {
        const QString back = line->text();
        QWidget* focused = QApplication::focusWidget();
        line->clear();
        focused->clearFocus();
        focused->setFocus(Qt::TabFocusReason);
        settle();
        const QString own = line->text();
        QCOMPARE(back, own.isEmpty() && focus == opens ? lineWhenOpened : own);
    }
    if (box) QCOMPARE(box->text(), typed);
    QCOMPARE(frame->size(), size);
    // Inside the work area, or, larger than it (never squeezed below the window's least size),
    // from its top left edge.
    const QSize work = area->viewport()->size();
    const auto inside = [](int at, int size, int room) { return size > room ? at <= 0 : at >= 0 && at + size <= room; };
    QVERIFY2(inside(frame->x(), frame->width(), work.width()) && inside(frame->y(), frame->height(), work.height()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4 in a work area of %5 x %6")
                            .arg(frame->width()).arg(frame->height()).arg(frame->x()).arg(frame->y())
                            .arg(work.width()).arg(work.height())));

    m_desk.closeNew(start, nullptr);
    QVERIFY(m_behind);
    QStringList errors;
    for (const QString& m : m_desk.dialogs().messages())
        if (m.startsWith(QLatin1String("Error #"))) errors << m;
    m_desk.dialogs().clear();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

VEXQZ_TEST_MAIN(TstSubwindowReturn)

}  // namespace in_tst_subwindow_return
#include "tst_subwindow_return.moc"
