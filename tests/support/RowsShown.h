#pragma once
// The row a register window shows as read, and rows a walk wrote put back as they were: the walks
// over every window's lists write over the demo's rows and leave them as they found them.
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <utility>

#include "frame/FormWindow.h"
#include "frame/RegisterWindow.h"
#include "platform/Database.h"

namespace vexqz::test {

// Where the row a window shows was read (null: none, or not a window of the register frames).
inline RowAsRead::Where rowShown(QWidget* w) {
    if (auto* r = qobject_cast<RegisterWindow*>(w)) return r->ondeLida();
    if (auto* f = qobject_cast<FormWindow*>(w)) return f->ondeLida();
    return {};
}

// Rows as they were before a walk wrote them, each under the condition that finds it now.
using RowsWas = QList<std::pair<RowAsRead::Where, QSqlRecord>>;

inline void putBack(const RowsWas& rows) {
    for (const auto& [where, row] : rows) {
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < row.count(); ++i) {
            sets << row.fieldName(i) + QStringLiteral(" = ?");
            values << row.value(i);
        }
        gBancoDados().execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(where.table, sets.join(QStringLiteral(", ")), where.condition),
            values + where.params);
    }
}

}  // namespace vexqz::test
