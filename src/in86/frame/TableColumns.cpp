#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

QVector<DocumentTable::Column> namedColumns(std::initializer_list<const char*> names) {
    QVector<DocumentTable::Column> out;
    for (const char* n : names) out << DocumentTable::Column{.name = QString::fromLatin1(n)};
    return out;
}

QStringList columnNames(const DocumentTable& table) { return table.columnNames(); }

QString columnList(const DocumentTable& table, const QString& alias) {
    QStringList names = columnNames(table);
    if (!alias.isEmpty())
        for (QString& n : names) n.prepend(alias + u'.');
    return names.join(u", "_s);
}

QList<QPair<QString, QVariant>> withColumns(const DocumentTable& table, const QVariantList& values) {
    return table.withColumns(values);
}

QString deleteByKey(const DocumentTable& table) {
    return u"DELETE FROM %1 WHERE %2"_s.arg(table.config().table, table.keyCondition());
}

QString insertRow(const DocumentTable& table) { return insertStatement(table.config().table, columnNames(table)); }

QString insertStatement(const QString& table, const QStringList& columns) {
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                     QStringList(columns.size(), u"?"_s).join(u", "_s));
}

}  // namespace vexqz::in86
