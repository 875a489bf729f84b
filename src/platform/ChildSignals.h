#pragma once
// A window's handlers on its own controls' signals end before its controls go. The controls
// are destroyed by ~QWidget, after the window's own part is gone, and one of them may still
// signal then (a line edit losing the focus sends editingFinished): no handler of the window
// may run on what is left of it. Each window frame calls this from its destructor.
#include <QObject>

namespace vexqz {

inline void cutChildSignals(QObject* window) {
    const QList<QObject*> children = window->findChildren<QObject*>();
    for (QObject* child : children) QObject::disconnect(child, nullptr, window, nullptr);
}

}  // namespace vexqz
