/*
 * Builds the column lists and SQL texts of IN86 tables from what a DocumentTable declares. Tax
 * columns get their names by joining a stem and a tax, and the delete and insert texts carry "?"
 * placeholders, so a caller binds its values in the order of the key or of columnNames().
 */
#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

QVector<DocumentTable::Column> lineTaxColumns(bool creditParts) {
    QVector<DocumentTable::Column> out;
    for (const char* tax : {"PIS", "COFINS"}) {
        QStringList names{u"STRIB"_s, u"BASECALC"_s, u"ALIQ"_s, u"QTDBASECALC"_s, u"QTDALIQ"_s};
        // With the three credit parts a tax has nine columns, without them six; with DATAAPROP the
        // list comes to 19 or 13.
        if (creditParts) names << u"VALORTE"_s << u"VALORTI"_s << u"VALORNTI"_s;
        names << u"VALOR"_s;
        for (const QString& n : names) out << DocumentTable::Column{.name = n + QLatin1String(tax)};
    }
    out << DocumentTable::Column{.name = u"DATAAPROP"_s};
    return out;
}

QVector<DocumentTable::Column> withheldColumns(bool withIncomeTax) {
    QVector<DocumentTable::Column> out;
    QStringList taxes{u"PIS"_s, u"COFINS"_s};
    if (withIncomeTax) taxes << u"IRRF"_s;
    taxes << u"CSLL"_s;
    for (const QString& t : taxes)
        for (const QString& n : {u"ALIQ"_s, u"BASECALC"_s, u"VALOR"_s}) out << DocumentTable::Column{.name = n + t};
    out << DocumentTable::Column{.name = u"BASECALCPREV"_s} << DocumentTable::Column{.name = u"VALORPREV"_s};
    return out;
}

QStringList keyNames(const DocumentTable& table, int from) {
    // A from at or past the key's length gives an empty list.
    QStringList names;
    for (const DocumentTable::Column& c : table.config().key.mid(from)) names << c.name;
    return names;
}

QStringList columnNames(const DocumentTable& table) { return table.columnNames(); }

QString columnList(const DocumentTable& table, const QString& alias) {
    QStringList names = columnNames(table);
    if (!alias.isEmpty())
        for (QString& n : names) n.prepend(alias + u'.');
    return names.join(u", "_s);
}

QString deleteByKey(const DocumentTable& table) {
    return u"DELETE FROM %1 WHERE %2"_s.arg(table.config().table, table.keyCondition());
}

QString deleteByKey(const DocumentTable& table, int keyColumns) {
    // With keyColumns 2 the condition names the first two key columns, so two values are bound, in
    // key order.
    return u"DELETE FROM %1 WHERE %2"_s.arg(table.config().table, Table::condition(keyNames(table).mid(0, keyColumns)));
}

QString insertRow(const DocumentTable& table) { return insertStatement(table.config().table, columnNames(table)); }

QString insertStatement(const QString& table, const QStringList& columns) {
    // One "?" per column, so that names and values cannot differ in number.
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                     QStringList(columns.size(), u"?"_s).join(u", "_s));
}

}  // namespace vexqz::in86
