#pragma once
// The table side of the register frame, without widgets: how the row a register window
// shows is named (scope, key chain, key, the key's parts among the fields, or the table's
// own key when the window finds its row otherwise) and written through the table layer.
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "frame/Fields.h"
#include "frame/Table.h"

namespace vexqz {

// One count made before a delete.
struct DeleteGuard {
    QString sql{};              // "SELECT count(*) FROM T WHERE C = ?"
    QVariantList params{};
    QString message{};          // shown when the count is not zero (or the count failed)
};

// The message of the first guard that refuses a delete (a count not zero, or a count that
// cannot be made, which cannot vouch for it); empty when the delete may go. A lost connection
// is thrown on.
QString firstRefusal(Database& db, const QList<DeleteGuard>& guards);
// The guard of a reference: its rows (of the company, when it counts by company) holding key.
DeleteGuard referenceGuard(const Reference& reference, const QVariant& company, const QString& key,
                           const QString& message);

class RegisterTable {
public:
    struct Layout {
        QString table{};
        QStringList scopeColumns{};   // the fixed part of the key (the login company, say)
        QStringList chainColumns{};   // the links of a composite key, in order
        QString keyColumn{};          // the last key field's column; empty: no key field
        QStringList keyPartColumns{}; // the key typed among the data fields
        QStringList rowKey{};         // the table's key, when the window finds its row otherwise
    };
    // The values on screen that name a row, in the order of the layout's columns.
    struct Named {
        QVariantList scope{};
        QStringList chain{};
        QString key{};
        QVariantList keyParts{};
    };

    RegisterTable() = default;
    explicit RegisterTable(Layout layout) : m_layout(std::move(layout)) {}
    const Layout& layout() const { return m_layout; }
    Table table() const { return Table(m_layout.table); }

    // Scope + chain + key: what an insert writes besides the fields.
    Table::Key insertKey(const Named& row) const;
    // The row named on screen: scope + chain + key + the key's parts.
    Table::Key key(const Named& row) const;
    // The row as read: by rowKey with the values read, or as named on screen.
    Table::Key readKey(const Named& row, const QSqlRecord& read) const;
    // A column of rowKey that the window writes and the key on screen does not hold (a
    // period's first day, say) names the row: a change finds the row by it and never sets it.
    QStringList namingColumns() const;
    // The row a change writes: the key on screen and each naming column with its value written.
    Table::Key changeKey(const Named& row, const Table::Values& written) const;

    std::optional<QSqlRecord> read(Database& db, const Named& row) const;
    void insert(Database& db, const Named& row, const Table::Values& written) const;
    // Updates the row named (and by the naming columns) with written, less the key's columns;
    // answers the rows it touched. A delete names its row by changeKey too.
    int change(Database& db, const Named& row, const Table::Values& written) const;
    // The read of the row after (or before) the bound scope and key values in key order.
    QString neighbourSql(bool backwards) const;

private:
    Layout m_layout;
};

// A link of the key chain as its column keeps what was typed: a date's DDMMYYYY as
// YYYYMMDD (blank as 8 blanks, anything else, a wrap value say, as it is); other links
// cleaned of apostrophes and padded to their width.
QString linkStored(const KeyField& link, const QString& typed);
// A stored link as its control shows it (a date's YYYYMMDD as DDMMYYYY).
QString linkShown(const KeyField& link, const QString& stored);
// The values of the stamp columns of a write: the server's date, the date at midnight, the
// user (blank-padded to the stamp's width when it has one).
Table::Values stampValues(const QList<Stamp>& stamps, const QDate& today, const QString& user);

}  // namespace vexqz
