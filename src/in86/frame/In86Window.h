#pragma once
// What the IN86 windows that stand on no register frame share (the generators, the imports,
// the MANAD writer): the session names the window shown last, for the help and the logs;
// the hint line at the foot of the window.
#include <optional>

#include <QString>
#include <QWidget>

#include "common/ErrorReport.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz::in86 {

class In86Window : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~In86Window() override;

protected:
    bool event(QEvent* event) override;
    // lblComentário, framed, added at the end of layout; lines tall (wrapping when more than one).
    QLabel* addHintLine(QBoxLayout* layout, int lines = 2);
    // A button of the window's bar: named, watched by the window's event filter, added to bar.
    QPushButton* addButton(QBoxLayout* bar, const QString& name, const QString& caption);
};

// Gives w the focus the way a user's move does: when w holds it already (a button's shortcut
// leaves the focus where it was), its focus handling runs again, so the hint line and the
// selection follow the program's moves too.
void giveFocus(QWidget* w);

// The sunken panel that shows a description beside its code, named nome; at least widthInW
// letters "W" wide, and as wide as the layout gives it: a longer text wraps over more lines
// rather than widen the window.
QLabel* descriptionPanel(QWidget* parent, const QString& nome, int widthInW = 0);
// Puts a description in the grid cell of its field, right after it and to the row's end, so
// that a short code and its description read as one (frame/FieldControls.h placeBesideField:
// the description keeps room of its own and never widens the window).
void placeBeside(QGridLayout* grid, QWidget* field, QWidget* description);
// The same beside the field of a row (its first field column); false, and nothing placed, when
// that cell holds no field of its own.
bool placeBesideRow(QGridLayout* grid, int row, QWidget* description);
// A description label named nome for the fields' row: beside the row's field (in the far
// column when the row has none), with room of its own from the start, so a text read later
// is cut at the row's end rather than widen the window or move the fields.
QLabel* rowDescription(QWidget* parent, QGridLayout* grid, int row, const QString& nome);

// The unit typed in the box unidade of the file and import windows: a blank one, or one the
// company lacks, refused with its message and the focus back on the box; else written back
// blank-padded to 8 and its name answered. None after a refusal or a database error (told,
// and the window goes on, as messages say: a window that writes a file tells a lost connection
// as its run does).
std::optional<QString> typedUnitName(QWidget* window, QLineEdit* unidade, const ErrorMessages& messages);

// What a field holds as typed: a masked field's characters without its mask, else its text;
// trimmed.
QString typedDigits(const QLineEdit* field);
void setTypedDigits(QLineEdit* field, const QString& text);

}  // namespace vexqz::in86
