#pragma once
// A text the program puts in a field (a row read, a pick, a reload, the padding of a write) is
// shown from its first character: a line edit given a text puts its cursor at the end, and a
// value longer than its box, or padded with blanks, would show its end or its blanks, its start
// out of sight. What the user types, in the field that has the focus, scrolls as ever.
class QEvent;
class QObject;

namespace vexqz {

// After delivery: a line edit being polished (once, before it is first shown) from then on
// shows from its start every text it is given while it does not have the focus, and, when the
// focus leaves it, the text it was given while it had it.
void showTextsFromStart(QObject* receiver, QEvent* event);

}  // namespace vexqz
