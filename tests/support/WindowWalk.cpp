/*
 * Drives the running program through its windows. Desk::start signs in, installs scripted dialog
 * answers and shows the main window, and from then on a timer closes modal windows. openWithRow
 * and visitGridRowWindows open windows from a menu entry and from grid rows, telling the new ones
 * by comparing openWindows before and after. settle runs after steps that open or close something,
 * so that guarded pointers to deleted windows have turned null before they are read.
 */
#include "support/WindowWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/MainWindow.h"
#include "shell/SignIn.h"
#include "shell/WindowRegistry.h"

namespace vexqz::test {

void settle() {
    // processEvents by itself can leave deferred deletes of this loop level waiting, so they are
    // sent explicitly; the second pass runs what those deletions posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool reachable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

void doubleClick(QWidget* view, const QPoint& p) {
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
        // This is the state after the event: a release reports no button held, though the button
        // that caused it is still the left one.
        const Qt::MouseButtons buttons = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, view->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &e);
    }
}

QPoint cellOf(FlexGrid* g, int row) {
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0) {
            // Scrolling comes before the positions are read, as it changes them. A column at 40,
            // 100 wide, and a row at 20, 18 high, give the point (90, 29).
            if (row > 0) g->scrollTo(g->model()->index(row, c));
            return {g->columnViewportPosition(c) + g->columnWidth(c) / 2,
                    g->rowViewportPosition(row) + g->rowHeight(row) / 2};
        }
    return {-1, -1};
}

bool readKeyOfRow(QWidget& w) {
    auto* alterar = w.findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
    if (!alterar) return false;
    // A note master's key starts at its unit and runs through more fields (participant, model,
    // number, series); a register's is the control its frame marks as the key, if it has one.
    QWidget* chave = w.findChild<QWidget*>(QStringLiteral("txtUnidade"));
    // An upper bound on the Enters sent, so a key that never completes ends the loop with the
    // button still disabled.
    int partes = 10;
    if (w.inherits("vexqz::RegisterWindow")) {
        chave = nullptr;
        partes = 6;
        // When no control carries the mark, chave stays null, no key is pressed and the answer is
        // the button's present state.
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->property("campo").toString() == QStringLiteral("txtCódigo")) {
                chave = c;
                break;
            }
    }
    if (chave) {
        chave->setFocus(Qt::TabFocusReason);
        // The focus widget is asked for again on each turn, because an Enter may move the focus to
        // the key's next field.
        for (int i = 0; i < partes && !alterar->isEnabled() && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        }
    }
    return alterar->isEnabled();
}

bool writesOrNoWindow(const QString& botao) {
    static const QStringList nomes{
        QStringLiteral("cmdIncluir"),   QStringLiteral("cmdAlterar"),   QStringLiteral("cmdExcluir"),
        QStringLiteral("cmdLimpar"),    QStringLiteral("cmdFim"),       QStringLiteral("cmdAnterior"),
        QStringLiteral("cmdPróximo"),   QStringLiteral("cmdImprimir"),  QStringLiteral("cmdAtuData"),
        QStringLiteral("cmdIniValores"), QStringLiteral("cmdLiberaMat"), QStringLiteral("cmdEfetivar"),
        QStringLiteral("cmdProcessar"), QStringLiteral("cmdExcluirT"),  QStringLiteral("cmdNovaEmp")};
    // A name without the "cmd" prefix answers true before the list is consulted; a "cmd" name
    // answers true only when listed.
    return !botao.startsWith(QLatin1String("cmd")) || nomes.contains(botao);
}

// The process database must be open already, since the dialect is read from it. A refused sign-in
// returns before anything is created, leaving the destructor nothing to stop; a main window that
// never becomes active is kept, and the destructor takes it down.
QString Desk::start(const QSize& screen, Drawing drawing) {
    gSessao().gDialetoSQL = gBancoDados().dialect();
    const QString refused = SignIn::carregaSessao(QStringLiteral("DEMO"), QStringLiteral("01"));
    if (!refused.isEmpty()) return QStringLiteral("sign-in refused: ") + refused;
    m_dialogs = new ScriptedDialogService;
    m_dialogs->printAccepted = false;
    DialogService::install(m_dialogs);
    m_main = std::make_unique<mdiMain>();
    if (screen.isValid()) m_main->resize(screen);
    m_main->show();
    // Every window opened in the work area inherits it; the events, the focus and the layouts go
    // on as drawn.
    if (drawing == Drawing::Off) m_main->setUpdatesEnabled(false);
    m_main->activateWindow();
    if (!QTest::qWaitForWindowActive(m_main.get())) return QStringLiteral("the main window never became active");
    // Runs inside any modal loop too: a window of the program's own shown modal is closed.
    m_modals.setInterval(10);
    QObject::connect(&m_modals, &QTimer::timeout, [this] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        // Logged before the window is closed, while m is sure to exist. One window is closed per
        // tick, so nested modals go from the innermost outwards.
        m_closed << m->objectName() + QLatin1Char('/') + QString::fromLatin1(m->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    });
    m_modals.start();
    return {};
}

void Desk::stop() {
    // The timer stops first so that it does not act during the teardown. The scripted service
    // stays installed until the main window is gone and its deferred deletes have run, so a dialog
    // raised on closing still gets its answer.
    m_modals.stop();
    m_main.reset();
    settle();
    if (m_dialogs) DialogService::install(nullptr);
    m_dialogs = nullptr;
}

Desk::Desk() = default;

Desk::~Desk() {
    if (m_main) stop();
}

// Valid only while the main window exists. A work area window is listed by its content, not its
// frame, and even when hidden; top-level widgets must be visible and of window or dialog type,
// which leaves out popups and tooltips.
QList<QPointer<QWidget>> Desk::openWindows() const {
    QList<QPointer<QWidget>> out;
    for (QMdiSubWindow* s : m_main->mdiArea()->subWindowList())
        if (s->widget()) out << s->widget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType t = w->windowType();
        if (w != m_main.get() && w->isVisible() && (t == Qt::Window || t == Qt::Dialog)) out << w;
    }
    return out;
}

void Desk::closeNew(const QList<QPointer<QWidget>>& before, QWidget* keep) {
    // The list is a snapshot: closing one window may delete another further on, whose pointer then
    // reads null and is skipped.
    for (const QPointer<QWidget>& w : openWindows())
        if (w && w != keep && !before.contains(w)) close(w);
    settle();
}

void Desk::close(QWidget* w) {
    if (!w) return;
    QPointer<QWidget> p(w);
    // In the work area the frame is closed, as closing the content alone would leave the frame
    // behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
    settle();
    // A window that refused to close is hidden instead; the guarded pointer covers one deleted by
    // the close.
    if (p && p->isVisible()) p->hide();
}

void Desk::activate(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        m_main->mdiArea()->setActiveSubWindow(frame);
    else
        window->activateWindow();
}

QPointer<QWidget> Desk::openWithRow(const QString& menu) {
    step(menu + QStringLiteral(": open"));
    // Taken before the entry opens, so closeNew below spares only what was there already and the
    // window itself.
    const QList<QPointer<QWidget>> before = openWindows();
    QPointer<QWidget> window = WindowHost::openEntry(menu);
    settle();
    if (!window) return window;
    // "&Próximo" shows the first stored row: its detail grids fill, a row to open.
    if (auto* next = window->findChild<QAbstractButton*>(QStringLiteral("cmdPróximo")); reachable(next)) {
        step(menu + QStringLiteral(": cmdPróximo"));
        next->click();
        settle();
        closeNew(before, window);
    }
    return window;
}

int Desk::visitGridRowWindows(QPointer<QWidget> window, const QString& name,
                              const std::function<void(QWidget*, const QString&)>& visit) {
    if (!window) return 0;
    // Collected beforehand as guarded pointers, since a double click may delete the window or
    // rebuild its grids while the loop runs.
    QList<QPointer<FlexGrid>> grids;
    for (FlexGrid* f : window->findChildren<FlexGrid*>()) grids << f;
    int opened = 0;
    for (const QPointer<FlexGrid>& g : grids) {
        if (!window || !g || !reachable(g) || g->rowCount() == 0) continue;
        const QPoint p = firstCell(g);
        if (p.x() < 0) continue;
        // Taken anew for each grid, so that only windows this double click brought up are counted
        // and visited.
        const QList<QPointer<QWidget>> before = openWindows();
        step(name + QStringLiteral(": double click on ") + g->objectName());
        doubleClick(g->viewport(), p);
        settle();
        for (const QPointer<QWidget>& w : openWindows()) {
            if (!w || before.contains(w)) continue;
            const QString path = name + QStringLiteral(" > ") + w->objectName();
            ++opened;
            visit(w, path);
            step(path + QStringLiteral(": close"));
            // If visit already got the window deleted, w is null here and close returns at once.
            // Whatever visit opened besides is not in this loop's list and is left to closeNew.
            close(w);
        }
        closeNew(before, nullptr);
    }
    return opened;
}

}  // namespace vexqz::test
