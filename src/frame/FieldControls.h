#pragma once
// The controls of the register frame's fields: made by kind (text, masked, date, combo,
// check), named (objectName and the "campo" property the frame finds them by), sized and
// placed on the grid of fields with their labels.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "frame/Fields.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace vexqz {

// The width a line edit needs to show characters characters whole: counted in the font's
// widest digit (digits are wider than its average character, by which a field of numbers
// would show only four fifths of them), its frame and text margins included.
int lineEditWidth(const QWidget* edit, int characters);
// The longest values a field is sized to show whole are the 44-digit access keys; a longer
// text scrolls in a field of that width.
inline constexpr int kLongestWholeValue = 44;
// The width of a key's box: characters counted as a field counts them (lineEditWidth), and
// never less than the browse's far-end value (twenty "Z"s, wider than digits) needs to show
// whole, nor than a "W" per character up to 12, as key boxes always had.
int keyBoxWidth(const QLineEdit* edit, int characters, const QString& farEnd);

// The room a description beside a code has from the start, in characters counted as a field
// counts them (lineEditWidth), and in pixels for a widget's font.
inline constexpr int kDescriptionChars = 40;
int descriptionRoom(const QWidget* widget, int characters = kDescriptionChars);
// A description label named name with room for characters from the start: its width is the
// layout's, never its text's; a text longer than a line wraps, and the label asks for the
// height its lines take at that width.
QLabel* newDescriptionLabel(QWidget* parent, const QString& name, int characters = kDescriptionChars);
// Gives a description label at least height pixels from the start, a longer text's lines
// growing it beyond them (a minimum height set on the label would hold it there).
void setLeastHeight(QLabel* description, int height);
// The longest texts (a few, by their characters) the column of table holds now: what a
// description showing it can really be given.
QStringList longestTexts(const QString& table, const QString& column);
// The query longestTexts reads them with: by the index on their lengths each source has.
QString longestTextsSql(const QString& table, const QString& column);
// Whether widget is a description label (newDescriptionLabel).
bool isDescriptionLabel(const QWidget* widget);
// Gives a description label, from the start, the height the longest text its source holds
// takes at its width: a text appearing or clearing then never moves what stands below it, nor
// changes the window's size. The source: "TABLE.COLUMN", or the query that reads the
// description ("SELECT COLUMN FROM TABLE ...").
void keepRoomFor(QLabel* description, const QString& source);
// Puts field and its description in one cell of grid, from row and col to the row's end: the
// field keeps its own width and the description takes the rest of the row, never less than its
// minimum width (descriptionRoom when it has none). Its width is the layout's, never its text's,
// so a text read later neither moves the fields nor widens the window.
void placeBesideField(QGridLayout* grid, int row, int col, QWidget* field, QWidget* description);
// Wraps a label's text into at most lines lines: as narrow as that allows (and no wider), and
// as tall as the text then needs, so that the row it stands in holds it whole and no more.
void wrapInto(QLabel* label, int lines);
// Wraps the captions of grid (the labels with a buddy), the widest first, each into two lines,
// then where that is not enough into three, until window's layout is no wider than room: a
// window laid out wider than the work area would have its captions cut and its fields run over
// them. A caption whose wrapping would make the window taller than room keeps its lines.
void wrapCaptionsToFit(QWidget* window, QGridLayout* grid, const QSize& room);

// A link of a composite key on its own row of grid: its label and its line edit (a date
// masked DD/MM/YYYY), events going to filter. Answers the line edit.
QLineEdit* addKeyLinkControl(QWidget* parent, QGridLayout* grid, int row, const KeyField& link, QObject* filter);
// A data field's control by its kind, events going to filter; a combo chosen or a box
// clicked runs onClick when the field validates on click.
QWidget* newFieldControl(QWidget* parent, const Field& field, QObject* filter, const std::function<void()>& onClick);
// Places control with its label on row of grid (Field::col and span), and the description
// label beside it when the field has one; answers that label (null when none).
QLabel* placeFieldControl(QWidget* parent, QGridLayout* grid, const Field& field, QWidget* control, int row);

// The value of a control as the frame reads it: a masked edit's typed characters, a line
// edit's or a combo's text, a check box as "S"/"N", a label's text; empty for any other.
QString controlValue(QWidget* control);
// Shows value in a control the same way (a combo selects the item, a box is ticked by "S").
void setControlValue(QWidget* control, const QString& value);
// What a field's control does when it loses the focus: a date of six digits takes its
// century, free text loses its apostrophes.
void tidyOnLeave(const Field& field, QWidget* control);

// F2 in a field's edit: its look-up query (through consultaCodigo) or, for an editable date,
// the calendar. False when the field has neither.
bool openFieldLookup(QWidget* parent, QLineEdit* edit, const Field& field);
// A field refused with no box of its own: the user was told why already (a look-up that met
// a database error, a lost connection in words).
inline const QString kRefusalTold = QStringLiteral(" ");

// The focus back on clear after a sub-window (marker holds "Voltei"): reload, and the marker
// emptied; reached at a run's pulse, the reload is done once the run has ended. False for any
// other arrival of the focus.
bool reloadOnReturn(QWidget* field, QWidget* clear, QLineEdit* marker, const std::function<void()>& reload);

// A unit field reached blank offers the company's first unit. Reached at a run's pulse it is
// offered once the run has ended, if still blank, and selected where the focus stayed, so that
// what is typed replaces it.
void proposeFirstUnit(QLineEdit* unit);

// A code's description in label: the first column of the row sql finds for params (trimmed
// when asked). Answers empty when found, missing when not (label left empty) and
// kRefusalTold after a database error, which is reported as fatal.
QString describeCode(QLabel* label, const QString& sql, const QVariantList& params, const QString& missing,
                     bool trimmed = false);

}  // namespace vexqz
