#pragma once
// The button row and the hint line of a window: push buttons named after their control,
// each carrying the hint the window shows while it has the focus (property "dica"), and
// the framed one-line label lblComentário where the hints appear.
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vexqz {

// A button of window named name, watched by the window's event filter; added to row when
// there is one.
QPushButton* botaoDaBarra(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption,
                          const QString& hint = {});
// The hint line, added to layout.
QLabel* linhaDeDica(QWidget* window, QBoxLayout* layout);

}  // namespace vexqz
