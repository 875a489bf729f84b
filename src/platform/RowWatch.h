#pragma once
// A row of a table watched on a database's connection while a window waits for a window it
// opened: whether this connection's own lasting writes since then may have replaced or removed
// that very row, known by the row's key, so that the window shows the row again only after its
// own run rewrote it and never takes another station's change (or a write of other rows, a
// scratch table's) for one.
//
// Every write road of the database tells the watches what it wrote as the road knows it
// (WrittenRows.h: the table, each row's key by column, a range), or else the statement it ran,
// which is read by its own columns: a bound value counts only for the column it is bound to. A
// write counts when it may have touched the row: a row or condition that names every key column
// the row's way, a range that holds the row, a key column left out (a period, a whole company),
// a form that cannot be read. Values are compared as the key's columns compare them on the
// database's backend (their types asked of the database once, when the watch begins): text by
// code point (trailing blanks aside, as a CHAR pads them; in any order where a server's collation
// follows a language), numbers exactly by their digits, dates by their day and date-times by their
// time (a value taken as the column's type, as a server takes it: "20240301" a day too); on
// SQLite also as SQLite compares them, a number before any text and a date's text against a
// date-time's as texts. Values that cannot be compared count: a write may be taken for the row's
// when it was not, never the other way. Inside a transaction a write counts once the transaction commits; a rollback,
// or a batch's unit undone back to its savepoint, takes it back. While no watch is alive a
// statement costs one test of a counter.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/WrittenRows.h"

namespace vexqz {

class Database;

class RowWatch {
public:
    // keyColumns: the columns of the key (may be empty when unknown: then every write of the
    // table counts), keyValues: their values as read.
    RowWatch(const Database& db, const QString& table, const QStringList& keyColumns, const QVariantList& keyValues);
    ~RowWatch();
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

    // Whether a lasting write of this connection since the watch began may have touched the row.
    bool touched() const { return m_touched; }

    // A statement written on db's connection by a caller that runs it through the driver
    // itself (a statement it keeps prepared): the watches are told as Database::execute tells
    // them, by the statement read by its own columns. Answers at once while no watch is alive.
    static void noteWrite(const Database& db, const QString& sql, const QVariantList& params);

    // How a key column compares its values, as the database declares it.
    // CollatedText: a text column a server orders by a language's rules, not by code point.
    enum class ColumnKind : unsigned char { Unknown, Text, CollatedText, Number, Date, DateTime };

private:
    friend struct RowWatchAccess;
    const Database* m_db;
    QString m_table;           // upper case, no schema
    QStringList m_columns;     // upper case
    QVariantList m_values;     // as read
    QList<ColumnKind> m_kinds; // of m_columns
    bool m_touched = false;    // committed, or written outside a transaction
    bool m_pending = false;    // written inside the open transaction
    bool m_atSavepoint = false;  // m_pending when the batch's savepoint was last set
};

}  // namespace vexqz
