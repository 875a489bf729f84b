#pragma once
// The values of a row an import reads from the host's tables: a column as text, a column as
// an amount, by name or by position.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include "common/Valor.h"

namespace vexqz::docs {

inline QString hostText(const QSqlRecord& row, const char* column) {
    return row.value(QLatin1String(column)).toString();
}
inline Valor hostAmount(const QSqlRecord& row, const char* column) {
    return Valor::fromVariant(row.value(QLatin1String(column)));
}
inline QString hostText(const QSqlQuery& row, int column) { return row.value(column).toString(); }
inline QString hostText(const QSqlRecord& row, int column) { return row.value(column).toString(); }
inline Valor hostAmount(const QSqlRecord& row, int column) { return Valor::fromVariant(row.value(column)); }
inline Valor hostAmount(const QSqlQuery& row, int column) { return Valor::fromVariant(row.value(column)); }

}  // namespace vexqz::docs
