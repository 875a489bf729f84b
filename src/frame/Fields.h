#pragma once
// What a register window is made of, described as plain data: its fields, the links of a
// composite key, its grid columns and the references that hold a delete back, and the
// rules that turn what a field shows into what a column stores and back. Nothing here
// needs a widget: the frame (frame/RegisterWindow.h) builds the controls from these and
// the rules are tested as tables of values.
//
// Write them as designated initializers, in declaration order:
//     Field{.name = "txtVigencia", .label = "Vigência", .column = "VIGENCIA", .kind = FieldKind::Date}
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vexqz {

enum class FieldKind {
    Text,      // free or coded text
    Masked,    // text typed through Field::mask; the value is the typed characters
    Combo,     // editable list (Field::items)
    Check,     // "S"/"N" check box
    Date,      // typed DDMMYYYY through "##/##/####", F2 calendar; stored as Field::dateColumn says
    Amount,    // fixed point, 2 decimals unless Field::decimals; shown "##,###,##0.00" (pt-BR)
    Quantity,  // fixed point, 3 decimals unless Field::decimals
    Rate,      // fixed point, 4 decimals unless Field::decimals
    Code,      // a code of another table: width, blank or zero fill, F2 look-up, description label
    Flag = Check,
};

// How a value is normalised to its width before a write (and a key before every read).
enum class Pad { None, Blank, Zero };

// How a Date field is stored: the module's usual "YYYYMMDD" text, or a DATE column.
enum class DateColumn { Text, Date };

// Normalises value in place; answers the warning to show, or an empty text when valid.
using Validator = std::function<QString(QString& value)>;

struct Field {
    QString name{};             // objectName ("txtNome")
    QString label{};            // caption of the label beside it; empty = no label
    QString column{};           // table column; empty = not stored by the generic writes
    FieldKind kind = FieldKind::Text;
    int width = 0;            // typing limit and stored width
    QString mask{};             // Masked: the pattern ("##/##/####")
    QStringList items{};        // Combo: the list
    bool freeText = false;    // apostrophes cleaned on focus loss; right-trimmed on load
    Pad pad = Pad::None;      // normalisation before a write (Code: also on Enter)
    QString hint{};             // shown in lblComentário on focus
    Validator validator{};      // Enter (and pre-write) check, after the kind's own check
    bool validateOnClick = false;  // a combo's pick or a check box's click runs the Enter handling
    QString next{};             // where Enter leads after success; empty = next field; "@botao" = first button
    QString lookupTitle{};      // F2: frmGridAll with this title and query (columns Codigo, Nome)
    QString lookupSql{};
    QVariantList lookupParams{};
    bool calendar = false;    // a date box: F2 opens the calendar; DDMMYY gets its century on focus loss
    bool readOnly = false;    // shown only
    bool disabled = false;    // shown only in a disabled box, which Tab never stops on (readOnly too)
    bool afterButtons = false;  // Tab reaches it after the window's buttons (the grid still last)
    bool digitsOnly = false;  // Text: takes digits only, typed or pasted (extensions, numeric codes)
    bool number = false;      // Text: a count or an amount its window checks, right-aligned as the amounts
    int row = -1;             // layout cell (label + control); -1 = next row, column 0
    int col = 0;
    int span = 1;             // columns of the layout the control spans
    // Typed kinds -------------------------------------------------------------------------
    int decimals = -1;        // Amount/Quantity/Rate: -1 = the kind's
    DateColumn dateColumn = DateColumn::Text;
    QString blankMessage{};     // a blank value is refused with this (empty: blank allowed)
    QString invalidMessage{};   // an unreadable date or number (empty: the system's usual text)
    bool plainMessages = false; // its failures shown with the OK button alone, no icon
    QString descriptionSql{};   // Code: "SELECT DESCRICAO FROM T WHERE CODIGO = ?", bound to the code
    QString descriptionLabel{}; // Code: objectName of the label the frame puts beside the field
    QString missingMessage{};   // Code: descriptionSql found no row
    // The field is part of the row's key (a key typed among the data fields): its stored
    // value joins the condition of a change and a delete, and a change never writes it.
    bool keyPart = false;
    // Conversions for windows that keep their own Enter checks and messages --------------
    bool ownCheck = false;      // the kind converts on load and save only; every check is the validator's
    bool dateAsStored = false;  // Date: stored text that is no date shows as stored ("00000000" blank), typed text that is none is stored reordered
    bool nullAsZero = false;    // Amount/Quantity/Rate: a null column shows zero ("0,00") instead of blank
    // A column no kind converts (a count, a document number with its own padding): what the
    // field shows for the stored value and what it stores for the shown one, either alone.
    std::function<QString(const QVariant& stored)> shownAs{};
    std::function<QVariant(const QString& shown)> storedAs{};
};

// A column the frame fills itself on every insert and change: who wrote the row and when.
enum class StampKind {
    Date,      // the server's date (a DATE column)
    DateTime,  // the server's date at midnight (a TIMESTAMP column)
    User,      // the signed-in user, blank-padded to width when width > 0
};
struct Stamp {
    QString column{};
    StampKind kind = StampKind::Date;
    int width = 0;
};

// One link of a composite key before the window's last key field (txtCódigo, which reads
// the row): typed in order, each checked on Enter.
struct KeyField {
    QString name{};             // objectName
    QString label{};
    QString column{};
    int width = 1;
    Pad pad = Pad::Blank;
    QString hint{};
    QString blankMessage{};     // empty: a blank link is allowed
    Validator validator{};      // after the blank test and the padding
    QString lookupTitle{};      // F2
    QString lookupSql{};
    QVariantList lookupParams{};
    // A date link: typed DD/MM/YYYY (F2 calendar), its column holds "YYYYMMDD".
    bool date = false;
    // Browsing past either end restarts "next" from wrapLow and "previous" from wrapHigh
    // (empty: blanks and "Z"s, a date link "99999999" and blank; a note number gives its
    // zeros and nines).
    QString wrapLow{};
    QString wrapHigh{};
    // The restart searches from the wrap value but leaves the link as typed (a competence).
    bool wrapKeepsField = false;
    // Typed through this mask (MaskedEdit's notation, blank prompt), as a year's "####".
    QString mask{};
};

// A column of the window's grid.
struct GridColumn {
    QString heading{};               // empty: a hidden column (width 0), e.g. a sort key
    int align = 1;                 // FlexGrid alignment code: 1 left-centre, 4 centre, 7 right-centre, 0 left-top
    bool trim = true;              // right-trimmed; false shows the value as stored
    std::function<QString(const QVariant&)> format{};  // the cell text of the column's value
    QString sample{};                // the column is sized on this text instead of the values
    QString headingSample{};         // the heading is sized on this text, the cells on their own
    int sortKey = -1;              // a header click sorts by this (hidden) column...
    bool numericSort = false;      // ...and, when numeric, ascending on the first click
};

// A grid of the rows that hang from the row shown (its details): filled whenever a row is
// shown, emptied when none is. sql is bound to the row's key (scope, chain, key field).
struct DetailGrid {
    QString name{};                // objectName ("grdItens")
    QList<GridColumn> columns{};
    QString sql{};
    bool blankRow = false;         // with no row, one blank row (a double click there adds one)
    int spareColumn = -1;          // the column that takes what the others leave of the grid's width
};

// One count of the delete guard: rows of table whose column holds the key.
struct Reference {
    QString table{};
    QString column{};
    bool company = false;          // limited to the login company (CODIGOEMP)
};

// What a rule answers: a message to show (empty: passed) and the field to focus.
struct RuleResult {
    QString message{};
    QString focus{};
    bool ok() const { return message.isEmpty(); }
};

// The values of a window's fields by objectName, as the fields show them.
using FieldValues = QHash<QString, QString>;
// A check over several fields, run before a write after the field validators.
using Rule = std::function<RuleResult(const FieldValues& values)>;

namespace fields {

// The decimals of a numeric kind (Field::decimals, or 2, 3, 4 by kind).
int decimals(const Field& field);
bool numeric(const Field& field);
// The characters a field's box holds: its width, or for a number the longest text that many
// typed digits show as (thousands marks and decimals).
int shownWidth(const Field& field);
// The text a field shows for a stored value: dates as DDMMYYYY digits (blank when none,
// or as stored with dateAsStored), numbers in pt-BR with their decimals (a null blank, or
// zero with nullAsZero), free text right-trimmed, the rest as stored; shownAs when given.
QString shown(const Field& field, const QVariant& stored);
// The value bound for a column from what the field shows: dates as "YYYYMMDD" (padded by
// Field::pad when blank) or a QDate (null when blank), numbers as their plain digits
// (zero when blank), text padded by Field::pad; storedAs when given.
QVariant stored(const Field& field, const QString& shown);
// The kind's own check on Enter and before a write: blank refused when blankMessage says
// so; a date must exist (DDMMYY gets its century); a number must read (shown again in
// pt-BR); a code is padded. Normalises shown in place. Nothing with ownCheck.
QString check(const Field& field, QString& shown);
// The text without its trailing blanks (stored text is blank-padded to its width).
QString rightTrimmed(QString text);
// Blank-padded or cut to width (Blank), zero-filled on the left (Zero), or as given.
QString padded(const QString& text, int width, Pad pad);

}  // namespace fields

}  // namespace vexqz
