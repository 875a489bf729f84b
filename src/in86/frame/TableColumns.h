#pragma once
// The column lists and statements of an IN86 table as its gateway declares them, for the
// file writers and the host imports that build their statements over it.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

// The PIS/Cofins columns of a line's complement, from the PIS CST to the appropriation date,
// with the three credit parts of each tax when creditParts (the goods and service notes alike).
QVector<DocumentTable::Column> lineTaxColumns(bool creditParts);
// The rate, base and value of each tax withheld on a header (PIS, Cofins, IRRF when
// withIncomeTax, CSLL) and the base and value of social security.
QVector<DocumentTable::Column> withheldColumns(bool withIncomeTax);
// The key columns from the from-th on (0: CODIGOEMP first).
QStringList keyNames(const DocumentTable& table, int from = 0);
// Key columns, then the other columns, in the order the gateway gives them.
QStringList columnNames(const DocumentTable& table);
// The same joined by ", ", each after "alias." when an alias is given.
QString columnList(const DocumentTable& table, const QString& alias = {});
// "DELETE FROM table WHERE <key>" and "INSERT INTO table (<key and columns>) VALUES (?, ...)",
// for the runs that bind their own values (one transaction per row, several rows per run).
QString deleteByKey(const DocumentTable& table);
// "DELETE FROM table WHERE <first keyColumns of the key>": the rows of one note in a table
// keyed further (its lines).
QString deleteByKey(const DocumentTable& table, int keyColumns);
QString insertRow(const DocumentTable& table);
// "INSERT INTO table (columns) VALUES (?, ...)".
QString insertStatement(const QString& table, const QStringList& columns);

}  // namespace vexqz::in86
