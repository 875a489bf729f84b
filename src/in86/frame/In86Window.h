#pragma once
// What the IN86 windows that stand on no register frame share (the generators, the imports,
// the MANAD writer): the session names the window shown last, for the help and the logs;
// the hint line at the foot of the window.
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz::in86 {

class In86Window : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* event) override;
    // lblComentário, framed, added at the end of layout; lines tall (wrapping when more than one).
    QLabel* addHintLine(QBoxLayout* layout, int lines = 2);
    // A button of the window's bar: named, watched by the window's event filter, added to bar.
    QPushButton* addButton(QBoxLayout* bar, const QString& name, const QString& caption);
};

// The sunken panel that shows a description beside its code, named nome; at least widthInW
// letters "W" wide (0: as its text).
QLabel* descriptionPanel(QWidget* parent, const QString& nome, int widthInW = 0);

// What a field holds as typed: a masked field's characters without its mask, else its text;
// trimmed.
QString typedDigits(const QLineEdit* field);
void setTypedDigits(QLineEdit* field, const QString& text);

}  // namespace vexqz::in86
