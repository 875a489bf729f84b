#pragma once
// Key helpers. A look-up that has written its answer into a field queues an Enter for
// that field, so the field's own Enter handling (validation, focus to the next field)
// runs as if the user had pressed it. The key goes to the given widget only, never to
// the system's input queue.
//
// The keys the users' controls keep, which the program's application object applies to every
// window so that typing works the same everywhere: an arrow on a closed list shows the item next
// to its choice, and the focus stays on the list (Enter checks the choice and leaves it); a code
// typed into a list is its item whatever the case; an option group is one stop entered on its
// choice whose arrows step through it; and Enter presses the focused button as Space does.
#include <functional>

#include <QList>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QEvent;
class QObject;
class QWidget;

namespace vexqz {

// Posts an Enter key press and release to target; nothing when target is null.
void EnviaTecla(QWidget* target);

// Before delivery: Up or Down to a closed list (a combo box or its line edit) steps to the item
// before or after its choice (the page keys too; Home and End, on a list that takes no typing, to
// its first and last). A step shows the item and nothing more: the list announces the change of
// its item (currentIndexChanged), not a pick, so no check runs, no box shows and no other field
// changes; the focus stays on the list, and no focus rule of the window runs, wherever what
// follows the change sent it. The choice is checked by Enter, by a pick with the mouse and by the
// write. True when it took the key.
bool moveInsideList(QObject* receiver, QEvent* event);
// Marks a list whose window takes a change of its item as Enter (a key chosen from a list, whose
// read sets the buttons): each step announces a pick (activated) as well, as a pick with the
// mouse does; the focus still stays on the list.
void pickOnStep(QComboBox* list);
bool picksOnStep(const QComboBox* list);
// The leading code of an item's text: what comes before its first separator (" - ", "-", a
// blank), or the whole text ("03" of "03 - Retenção…", "SP" of "SP").
QString itemCode(const QString& itemText);
// The item a list shows: the one whose whole text, or whose code alone, its text is, whatever the
// case and the blanks around it; -1 for none (a blank text, a text no item is). An item named by
// its whole text goes before one named by its code; a code two items share names neither.
int listItem(const QComboBox* list);
// The text of list as the list takes it: the whole text of the item it shows (as it stands when it
// is that text with blanks around it), else the text as it stands.
QString listText(const QComboBox* list);
// What a check reads of list: listText, except for a text that is no item nor a code of no entry,
// which reads as kNoItem, a text no item is nor begins with; the check so refuses it in its own
// words, never taking it for the item it begins with. A code of no entry is one word no longer
// than the list's codes ("07" where the codes have two characters, a stored code of no entry, a
// code a window takes typed by hand): the check's to judge. "0405", "05 - Ret", an item with more
// typed after it are no item.
extern const QString kNoItem;
QString listTextToCheck(const QComboBox* list);
// The code a window reads of list: the code of the item shown, blank for a blank text, a code of
// no entry as typed (without its blanks), kNoItem for any other text.
QString listCode(const QComboBox* list);
// Shows on list the item a stored code names (the item whose code, or whose whole text, it is: as
// listItem reads a text). A code no item carries shows as it is: typed into an editable list,
// and shown by a list that takes no typing while no item is chosen (until an item is chosen or
// the code is shown blank); listCode and listTextToCheck then read it, for the window's own
// check to judge. A blank code shows no item. True when an item shows.
bool showCode(QComboBox* list, const QString& code);
// What a grid shows of a stored code of a list of these items: the item the code names (as
// showCode finds it), or the code itself, without its blanks, where no item carries it. The window
// a double-click on the row opens shows the cell with showCode, so as stored.
QString itemOrCode(const QStringList& items, const QString& code);
// Shows on list what a grid's cell shows of a stored code (itemOrCode, or a text of the grid's own
// that begins with the item's code): the item the cell names by its whole text or by its code, or
// the code no item carries, as showCode does. True when an item shows.
bool showCell(QComboBox* list, const QString& cell);
// Before delivery: Enter on an editable list first puts on screen the item its typed text names
// (listText), so the check that Enter runs reads what the list takes. Never takes the key.
void takeTypedItem(QObject* receiver, QEvent* event);
// The options of the exclusive group option belongs to (its button group's, or its
// auto-exclusive siblings'), in the order of the window's Tab chain; empty when it is in none.
QList<QAbstractButton*> optionGroup(const QAbstractButton* option);
// The option a group is entered on: its chosen one, or its first when none is chosen (of the
// options shown and enabled); null when none can take the focus.
QAbstractButton* optionEntered(const QList<QAbstractButton*>& group);
// After delivery: the focus that reached an option otherwise than by the mouse or the option's
// own letter goes on to the option its group is entered on. A group is so one Tab stop, on its
// choice, and no road into it (Tab, Shift+Tab, a window's move after a field) leaves the focus on
// an option that Enter would choose unasked. True when it moved the focus.
bool enterGroupOnChoice(QObject* receiver, QEvent* event);
// Before delivery: an arrow on an option steps to the next option of its group (Down, Right) or
// the previous (Up, Left), in the group's order and wrapping, and selects it as a click does. The
// focus stays on the option stepped to, wherever the window's handling of the click sent it: the
// arrows move inside the group, and only Enter (or the mouse, where a window says so) moves on.
// True when it took the key.
bool stepOption(QObject* receiver, QEvent* event);
// True while the click of an arrow's step runs: a window whose click on an option moves the focus
// on leaves it where it is then.
bool optionStepping();
// Before delivery: the wheel over a closed list. Over a list without the focus it turns as over
// any other field (the window scrolls, the list keeps its choice and the focus stays where it is);
// over the focused list each notch steps as an arrow does (moveInsideList): a look, no pick. True
// when it took the wheel.
bool wheelOverList(QObject* receiver, QEvent* event);
// Runs onPick when the user picks an item of list: in its open list, by the mouse or the keys.
// Qt also announces as a pick the text typed into an editable list when the focus leaves it (Tab,
// a click elsewhere); that one runs nothing, as only Enter checks what was typed.
void onPickFromList(QComboBox* list, QObject* context, const std::function<void()>& onPick);
// After delivery: an Enter that reached a push button and that nobody took presses the
// button. True when it did.
bool pressFocusedButton(QObject* receiver, QEvent* event);
// Around the delivery of an Enter to a push button that does not press itself on Enter (its
// automatic default off, as in the sign-in, where Enter in a field moves to the next one): the
// dialog it is in keeps its own Enter (pressing the dialog's default button, or swallowing the
// key when it has none) for the keys its fields leave it, so that pressFocusedButton presses the
// button the focus is on. A filter on the way that takes the key still has it first.
class EnterPassesDialog {
public:
    EnterPassesDialog(QObject* receiver, QEvent* event);
    ~EnterPassesDialog();
    EnterPassesDialog(const EnterPassesDialog&) = delete;
    EnterPassesDialog& operator=(const EnterPassesDialog&) = delete;

private:
    QPointer<QObject> m_hold;  // a child of the dialog, which may go during the delivery
};

}  // namespace vexqz
