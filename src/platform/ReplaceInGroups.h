#pragma once
// Rows replaced by key, many to a statement, on PostgreSQL. A run that replaced each row with a
// DELETE by its key and an INSERT, both sent ahead, still had the server parse and plan two
// statements a row (the session plans every execution afresh, so that a table an import fills
// from empty is never read by a plan made when it was empty); here the rows of a group go as one
// DELETE of their keys and one INSERT of their values (or one INSERT that replaces the rows its
// keys find), a few hundred rows to a statement.
//
// The rows end as replacing them one after the other leaves them: a key given twice in a group
// ends with the later row's values, each row written and checked by the server on its way (a
// key met again begins the next statement). A statement refused fails the
// whole group: the caller takes its rows again one at a time, so that the refused row is told
// with its own reason and the others are stored.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vexqz {

class Database;

// The table and columns of the rows a group replaces.
struct ReplacedShape {
    QString table;
    QStringList key;      // the columns that name the row replaced
    QStringList columns;  // every column inserted
    // Where the key is the table's primary key, the INSERT's ON CONFLICT clause that replaces a
    // row stored under it (the columns not inserted back to their defaults, as a delete and an
    // insert leave them), so that no DELETE goes first: a DELETE of many keys is planned by the
    // table's statistics, and a table an import fills from empty has none worth the name. Empty:
    // a DELETE of the keys, then the INSERT.
    QString onConflict = {};
    // Each inserted column's type as an array ("numeric[]"): the rows go as one array a column,
    // which the server plans as one value each, where one parameter a value had it plan each
    // value. Empty: one parameter a value.
    QStringList arrays = {};
    // The rows the table held when the server last gathered its statistics (which its planner
    // reads), and the rows written in it since, as the server counted them when described; 0
    // where it tells none (another backend, a table never analysed).
    double rowsInStatistics = 0;
    double rowsChangedSince = 0;
    // The columns of the table's primary key, as the catalogue names them; empty where it tells none.
    QStringList primaryKey = {};
};

// The shape of table's rows, with what the server's catalogue tells of it (read once per table
// in the program's life, on PostgreSQL only: ask where no write waits for its answer, before
// the rows are sent).
ReplacedShape describeReplaced(Database& db, const QString& table, const QStringList& key, const QStringList& columns);

// Appends v to array, the text form of a server array being built ({"a",NULL,"b"}: the caller
// writes the braces and commas), quoted as an element; false when v is of a kind only the
// driver writes.
bool appendArrayElement(QString& array, const QVariant& v);

// One row: its key's values (in the shape's key order) and every value inserted (in its
// columns' order).
struct ReplacedRow {
    QVariantList key;
    QVariantList values;
};

// Sends ahead (sendAhead) the statements that replace the rows, in order; answers how many
// statements were sent. 0 when the rows cannot go so (another backend, a key of a kind only the
// driver writes, a connection that takes nothing ahead): nothing was sent and the caller writes
// them its usual way. A connection that stops taking statements once some were sent throws.
int sendReplacedAhead(Database& db, const ReplacedShape& shape, const QList<ReplacedRow>& rows);

// Sends ahead the one INSERT of rows (each a value a column of shape.columns, in order), as one
// array a column: a plain insert, so a row under a key already stored is refused. False when
// the rows cannot go so (another backend, no column types in the shape, a value of a kind only
// the driver writes, a connection that takes nothing ahead): nothing was sent.
bool sendInsertedAhead(Database& db, const ReplacedShape& shape, const QList<QVariantList>& rows);

}  // namespace vexqz
