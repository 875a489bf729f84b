/*
 * Fills a Field from plain UTF-8 strings and a layout position, with blank padding fixed; members
 * not set here keep the defaults of Field.
 */
#include "admin/BlankTextField.h"

namespace vexqz {

Field blankTextField(const char* name, const char* label, const char* column, int width, const char* hint, int row,
                     int col, int span) {
    Field f;
    f.name = QString::fromUtf8(name);
    f.label = QString::fromUtf8(label);
    f.column = QString::fromUtf8(column);
    f.width = width;
    f.hint = QString::fromUtf8(hint);
    f.pad = Pad::Blank;
    f.row = row;
    f.col = col;
    f.span = span;
    return f;
}

}  // namespace vexqz
