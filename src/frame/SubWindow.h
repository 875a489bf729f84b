#pragma once
// Sub-window protocol: the opener is disabled (with its menu entry) while child is
// open and enabled again however child ends, and then comes to the front with the focus it
// had; child is shown non-modal, 13 px right of and 20 px below the opener's top-left corner.
// Answers child.
class QWidget;

namespace vexqz {

QWidget* abreSubJanela(QWidget* opener, QWidget* child);

}  // namespace vexqz
