#pragma once
// Sub-window protocol: the opener is disabled (with its menu entry) while child is
// open and enabled again however child ends, and then comes to the front with the focus it
// had (the control that opened child), its buttons as they were and its typed values; child
// is shown non-modal, 13 px right of and 20 px below the opener's top-left corner, and the
// opener keeps its size meanwhile. A return handler of the opener connected to child's end
// after this call finds the opener enabled. Answers child.
class QWidget;

namespace vexqz {

QWidget* abreSubJanela(QWidget* opener, QWidget* child);

}  // namespace vexqz
