#pragma once
// How the registers of the note families (headers, lines and their complements) keep their
// dates and amounts, as field kinds the frame converts on load and save. Each register's
// own rule checks the value on Enter with its own messages, so the kind checks nothing.
#include <QList>
#include <QPair>
#include <functional>

#include "frame/Fields.h"

namespace vexqz::in86 {

// A date kept in column as "YYYYMMDD": a blank one as "00000000", and one that is no date
// (written so by an import) shown and kept as stored.
Field noteDate(Field field, const QString& column);
// An amount kept in column with its decimals: a null one shown as zero.
Field noteAmount(Field field, const QString& column, int decimals = 2);

// What a detail of a note copies from its header, shown in its read-only fields with a column
// (model, series, emission date): each column with the value it keeps, text at its width.
// shownValue answers what a field shows, by name. An insert takes these; a change leaves
// them to the header's register.
QList<QPair<QString, QVariant>> headerCopies(const QVector<Field>& shownFields,
                                             const std::function<QString(const QString& name)>& shownValue);

}  // namespace vexqz::in86
