#include "platform/TextFromStart.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace vexqz {

namespace {
const char* const kFromStart = "vexqzTextFromStart";
// The user's own change of the text: what the line edit announces as edited, just before it
// announces the change.
const char* const kTyped = "vexqzTextTyped";
// A text the program gave the field while it had the focus (a look-up's answer, the padding of
// its Enter): shown from its start when the focus leaves.
const char* const kGiven = "vexqzTextGiven";
}  // namespace

void showTextsFromStart(QObject* receiver, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(receiver);
    if (!edit) return;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // An open list or another window only borrows the focus: the field is still at work.
        if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason || !edit->property(kGiven).toBool()) return;
        edit->setProperty(kGiven, false);
        edit->setCursorPosition(0);
        return;
    }
    if (event->type() != QEvent::Polish || edit->property(kFromStart).toBool()) return;
    edit->setProperty(kFromStart, true);
    // A text given before it was first shown.
    if (!edit->hasFocus()) edit->setCursorPosition(0);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty(kTyped, true); });
    // The user types only into the field with the focus; a text changed elsewhere is the program's.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        const bool typed = edit->property(kTyped).toBool();
        edit->setProperty(kTyped, false);
        if (!edit->hasFocus()) edit->setCursorPosition(0);
        else edit->setProperty(kGiven, !typed);
    });
}

}  // namespace vexqz
