#pragma once
// A statement put together piece by piece (optional filters) with its bound values kept in the
// order of its "?": sql("... WHERE A = ?", {a})(" AND B = ?", {b}).
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vexqz::docs {

struct SqlComposto {
    QString texto;
    QVariantList params;
    SqlComposto& operator()(const QString& t, const QVariantList& p = {}) {
        texto += t;
        params += p;
        return *this;
    }
};

// The columns "A, B, C" of a browse order, each ascending or descending: "A ASC, B ASC, C ASC".
inline QString orderBy(const QString& columns, bool ascending) {
    QStringList cols = columns.split(QStringLiteral(", "));
    for (QString& c : cols) c += ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return cols.join(QStringLiteral(", "));
}

// n bound values of an IN list: "?, ?, ?".
inline QString placeholders(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace vexqz::docs
