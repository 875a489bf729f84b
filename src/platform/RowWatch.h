#pragma once
// A row of a table watched on a database's connection while a window waits for a window it
// opened: whether this connection's own lasting writes since then may have replaced or removed
// that very row, known by the row's key, so that the window shows the row again only after its
// own run rewrote it and never takes another station's change (or a write of other rows, a
// scratch table's) for one.
//
// Every write road of the database tells the watches (Database::execute, the writes sent
// ahead, the rows replaced or inserted in groups, the statements kept for a run): a write of
// the watched table counts when it binds no values, when its bound values hold every value of
// the row's key, or when it is an UPDATE or DELETE whose condition leaves a key column out (a
// period, a whole company); never when its condition, a plain conjunction, ties a key column
// to values none of which is the row's (another row, whatever columns more the row's key has).
// Inside a transaction it counts once the transaction commits; a rollback, or a batch's unit
// undone back to its savepoint, takes it back. While no watch is alive a statement costs one
// test of a counter.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vexqz {

class Database;

class RowWatch {
public:
    // keyColumns: the columns of the key (may be empty when unknown: then only the values
    // tell), keyValues: their values as read.
    RowWatch(const Database& db, const QString& table, const QStringList& keyColumns, const QVariantList& keyValues);
    ~RowWatch();
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

    // Whether a lasting write of this connection since the watch began may have touched the row.
    bool touched() const { return m_touched; }

    // A statement written on db's connection by a caller that runs it through the driver
    // itself (a statement it keeps prepared): the watches are told as Database::execute tells
    // them. Answers at once while no watch is alive.
    static void noteWrite(const Database& db, const QString& sql, const QVariantList& params);

private:
    friend struct RowWatchAccess;
    const Database* m_db;
    QString m_table;           // upper case, no schema
    QStringList m_columns;     // upper case
    QStringList m_values;      // as compared: trimmed text
    bool m_touched = false;    // committed, or written outside a transaction
    bool m_pending = false;    // written inside the open transaction
    bool m_atSavepoint = false;  // m_pending when the batch's savepoint was last set
};

}  // namespace vexqz
