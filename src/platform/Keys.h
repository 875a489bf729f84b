#pragma once
// Key helpers. A look-up that has written its answer into a field queues an Enter for
// that field, so the field's own Enter handling (validation, focus to the next field)
// runs as if the user had pressed it. The key goes to the given widget only, never to
// the system's input queue.
//
// The keys the users' controls keep, which the program's application object applies to every
// window so that typing works the same everywhere: the arrows move inside a closed list (its choice changes, nothing else
// happens: Enter leaves it), an arrow that moves to an option selects it, and Enter presses the
// focused button as Space does.
class QEvent;
class QObject;
class QWidget;

namespace vexqz {

// Posts an Enter key press and release to target; nothing when target is null.
void EnviaTecla(QWidget* target);

// Before delivery: Up or Down to a closed list (a combo box or its line edit) moves its
// choice by one, without the activation a pick from the list makes. True when it took the key.
bool moveInsideList(QObject* receiver, QEvent* event);
// After delivery: an arrow key that moved the focus from an option to another of its group
// selects the one reached, also when none was selected (Qt selects it only when the one left
// was). True when it did.
bool selectOptionReached(QObject* receiver, QEvent* event);
// After delivery: an Enter that reached a push button and that nobody took presses the
// button. True when it did.
bool pressFocusedButton(QObject* receiver, QEvent* event);

}  // namespace vexqz
