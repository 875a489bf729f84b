#pragma once
// The program as a user has it for the walks over every window: the demo database signed in
// (DEMO, company 01), the main window shown, message boxes and file pickers answered as a
// user pressing Enter would (a print dialog cancelled), a modal window of the program's own
// closed as soon as it shows; a menu window opened with its first stored row shown, and the
// windows a double click on the first row of its grids opens.
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace vexqz {
class FlexGrid;
class mdiMain;
class ScriptedDialogService;
}  // namespace vexqz

namespace vexqz::test {

// Runs what is pending, deferred deletes included.
void settle();
// Shown and enabled.
bool reachable(const QWidget* w);
// A double click as the view receives it: press, release, double click, release.
void doubleClick(QWidget* view, const QPoint& p);
// The first visible cell of a grid's row (scrolled into sight), in its viewport ({-1, -1} when
// none).
QPoint cellOf(FlexGrid* grid, int row);
inline QPoint firstCell(FlexGrid* grid) { return cellOf(grid, 0); }
// The row a window shows read as the user reads it: Enter on its key, through every part of it,
// until "&Alterar" is offered. Answers whether it is.
bool readKeyOfRow(QWidget& window);
// A button of a register window that opens no sub-window, or writes: never pressed to find one.
bool writesOrNoWindow(const QString& button);

class Desk {
public:
    // Whether the windows in the work area are drawn. A walk that looks at keys, focus and rows
    // only may leave them undrawn: drawing took more than half its time, and slowed it to its
    // limit on a busy machine. The walks that check what the screen shows, or that a window's
    // drawing ends nothing, draw.
    enum class Drawing { On, Off };
    // Signs in on the database the process has open (every window registered before), shows
    // the main window (as large as screen when given, as the program shows it maximized there)
    // and starts answering dialogs. Answers what failed, or empty.
    QString start(const QSize& screen = {}, Drawing drawing = Drawing::On);
    // Closes the main window and stops answering.
    void stop();
    Desk();
    ~Desk();

    mdiMain& main() { return *m_main; }
    ScriptedDialogService& dialogs() { return *m_dialogs; }
    // The modal windows closed as they showed, "objectName/class" (for the log).
    const QStringList& closedModals() const { return m_closed; }
    // Told the name of every step about to run (a watchdog names the one that hangs).
    std::function<void(const QString&)> step = [](const QString&) {};

    // Every window shown on its own or in a frame of the work area.
    QList<QPointer<QWidget>> openWindows() const;
    // Closes what appeared since before, keeping keep.
    void closeNew(const QList<QPointer<QWidget>>& before, QWidget* keep);
    void close(QWidget* w);
    // Gives the window the focus (its frame activated in the work area).
    void activate(QWidget* window);
    // Opens the menu entry as the menu does and, where it browses, shows the first stored row
    // ("&Próximo"); whatever that opened besides is closed. Null when no window opened.
    QPointer<QWidget> openWithRow(const QString& menu);
    // A double click on the first row of each of the window's grids; each window it opens is
    // given to visit (with the path "menu > objectName"), then closed. Answers how many opened.
    int visitGridRowWindows(QPointer<QWidget> window, const QString& name,
                            const std::function<void(QWidget* opened, const QString& path)>& visit);

private:
    std::unique_ptr<mdiMain> m_main;
    ScriptedDialogService* m_dialogs = nullptr;
    QTimer m_modals;
    QStringList m_closed;
};

}  // namespace vexqz::test
