#pragma once
// Windows register themselves under the control name of the menu entry that opens
// them ("mnuTabEmp"), so a new window needs no change to the main window. Each area
// has one registration function (see src/app/AreaRegistration.cpp).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class QMdiArea;
class QMdiSubWindow;

namespace vexqz {

using WindowFactory = std::function<QWidget*()>;

class WindowRegistry {
public:
    static WindowRegistry& instance();
    void add(const QString& menuControl, WindowFactory factory);
    bool has(const QString& menuControl) const;
    QWidget* create(const QString& menuControl) const;  // nullptr when not registered
    QStringList controls() const;

private:
    std::map<QString, WindowFactory> m_factories;
};

// What a child window asks of the main window. Every call works without a main
// window too (tests): windows are then shown as plain top-level widgets.
namespace WindowHost {

// Opens the window of a menu entry as a click on it would (tick, one instance, place).
QWidget* openEntry(const QString& menuControl);
// Shows a widget as a child of the main window (sub-windows, choosers, imports):
// non-modal, placed like a menu window. Returns the widget.
QWidget* showChild(QWidget* window);
// The menu entry of a window: enabled state (a register disables its entry and itself
// while a sub-window of it is open; the windows shown meanwhile come to the front in its
// place; enabled again, it comes to the front with the control that had the focus when it
// was disabled, so no field's focus handling runs on the way back), caption and function
// code (the menu number without dots).
void setEntryEnabled(QWidget* window, bool enabled);
QString entryCaption(QWidget* window);
QString functionCode(QWidget* window);
QString menuControl(QWidget* window);
// Binds a window to a menu entry (done by the main window when it creates the window).
void bindToEntry(QWidget* window, const QString& menuControl, const QString& functionCode,
                 const QString& caption);
// Cascades the children or moves the window to the top left, by gOrganizaTelas.
void arrange(QWidget* window);
// Grows the frame of a child window to the window's minimum (after a query shows a grid,
// after a read fills descriptions) and to the width its caption needs, and keeps it
// inside the work area as far as it fits there: never smaller than the window's minimum, a
// frame larger than the area stands at its top left edge and the area scrolls over it. As
// the window opens, a frame taller than the area is also made no wider than the area beside
// its scroll bar, where the window allows; later it keeps the width the user sees, but for one
// whose grids' columns are wider than their views: it grows, as far as the area allows, until
// none is cut. So too in height for a grid that scrolls its rows: the frame grows, as far as the
// area's height allows, to show them.
void fitFrame(QWidget* window, bool opening = false);
// A window whose grids have just come (a query's rows): where it is taller at its least than the
// work area, its fields move into a scroll area of their own (scrollFieldsWhenTall); the frame
// grows toward the height the window asks for as far as the area holds it, then fits as above.
void fitFrameToRows(QWidget* window);
// A window taller than the work area shows its fields in a scroll area of their own, its buttons
// and hint line below them always in sight; the frame then fits the area. Asked before the window
// shows and again once it has (a window that wraps its captions or stacks its columns for a small
// area grows as it shows). A window laid out otherwise (no column of fields above its buttons) is
// left as it is.
void scrollFieldsWhenTall(QMdiSubWindow* sub);
// Makes the work area follow the focus: a control of one of its windows that receives the
// focus (Tab, Enter, a click, the program) out of the area's sight is scrolled into view, in
// the window's scrolled fields too; the window's top comes back in sight whenever the control
// can be seen with it.
void followFocus(QMdiArea* area);
// Makes the frame sub follow its window's height: taller when a text shown in it takes more
// lines than the window has room for (a long description wrapped), back to the height it
// had when the text is short again; kept inside the work area as far as it is not taller. A
// fill that widens its grids' columns past their views, or gives them more rows than they show,
// widens or heightens it as fitFrame does.
void followContents(QMdiSubWindow* sub);
// The room window has inside the work area: the area's visible part less its frame's edges;
// an invalid size when the window is not in a work area.
QSize roomInWorkArea(const QWidget* window);
// Every list of a window whose choices are wider than a field's room asks for that room only:
// the box shows a long choice's start, the open list shows every choice whole. A list that
// asked for its longest choice made its window wider than the work area, and the area then
// squeezed every text beside it.
void fitLists(QWidget* window);
// Widens the frame of a child window so that its title bar shows the whole caption, as
// far as the work area allows; never narrows it.
void fitCaption(QWidget* window);
// The main window, or nullptr.
QWidget* mainWindow();

// Implemented by the main window; installed while it exists.
class Host {
public:
    virtual ~Host() = default;
    virtual QWidget* openEntry(const QString& menuControl) = 0;
    virtual QWidget* showChild(QWidget* window) = 0;
    // The window's menu entry (none for a sub-window that no entry opens) follows its state;
    // told before the window is disabled and after it is enabled.
    virtual void setEntryEnabled(QWidget* window, bool enabled) = 0;
    virtual void arrange(QWidget* window) = 0;
    virtual QWidget* widget() = 0;
};
void installHost(Host* host);

}  // namespace WindowHost

}  // namespace vexqz
