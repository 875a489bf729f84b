#pragma once
// How the writers of the note files say which column fills each field of a layout.
#include <QList>

#include "frame/document/DocumentTable.h"
#include "in86/frame/LayoutIN86.h"

namespace vexqz::in86 {

// How one field of a layout is written: its format, the row's column, the implied decimals
// of a number or the text of a constant.
struct FieldWriting {
    int seq;
    Formato formato;
    const char* coluna;
    int decimais = 0;
    const char* constante = "";
};

// The layout of tabela (in its variante) with the fields named written as they say; the
// other fields as the layout has them.
LayoutIN86 layoutWithFields(const QString& tabela, const QString& variante, const QList<FieldWriting>& campos);

// The record builder of a table's layout (of the variant given) with the fields named written
// as they say; the record's key is the table's after the company and the unit.
MontadorRegistro recordBuilder(const DocumentTable& t, const QList<FieldWriting>& campos, const QString& variante = {});

}  // namespace vexqz::in86
