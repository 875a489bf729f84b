#pragma once
// A statement put together piece by piece (optional filters) with its bound values kept in the
// order of its "?": sql("... WHERE A = ?", {a})(" AND B = ?", {b}).
#include <QString>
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

}  // namespace vexqz::docs
