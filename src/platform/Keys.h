#pragma once
// Key helpers. A look-up that has written its answer into a field queues an Enter for
// that field, so the field's own Enter handling (validation, focus to the next field)
// runs as if the user had pressed it. The key goes to the given widget only, never to
// the system's input queue.
class QWidget;

namespace vexqz {

// Posts an Enter key press and release to target; nothing when target is null.
void EnviaTecla(QWidget* target);

}  // namespace vexqz
