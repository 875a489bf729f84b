#pragma once
// How the IN86 registers (the note families, stock, assets, payroll, finance, accounting,
// codes) keep their dates and numbers, as field kinds the frame converts on load and save.
// Each register's own rule checks the value on Enter with its own messages, so the kind
// checks nothing.
#include <QList>
#include <QPair>
#include <functional>

#include "frame/Fields.h"

namespace vexqz::in86 {

// A date kept in column as "YYYYMMDD": a blank one as "00000000", and one that is no date
// (written so by an import) shown and kept as stored.
Field storedDate(Field field, const QString& column);
// A date field with the calendar (F2) kept in column as storedDate keeps it.
Field calendarDate(const QString& name, const QString& label, const QString& column, const QString& hint);
// A number of a NUMERIC column with the kind's decimals (or decimals): a null one shown as zero.
Field storedNumber(Field field, const QString& column, FieldKind kind, int decimals = -1);
// An amount kept in column with its decimals.
inline Field noteAmount(Field field, const QString& column, int decimals = 2) {
    return storedNumber(std::move(field), column, FieldKind::Amount, decimals);
}

// What a detail of a note copies from its header, shown in its read-only fields with a column
// (model, series, emission date): each column with the value it keeps, text at its width.
// shownValue answers what a field shows, by name. An insert takes these; a change leaves
// them to the header's register.
QList<QPair<QString, QVariant>> headerCopies(const QVector<Field>& shownFields,
                                             const std::function<QString(const QString& name)>& shownValue);

}  // namespace vexqz::in86
