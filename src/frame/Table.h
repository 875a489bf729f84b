#pragma once
// The widget-free table layer under the register and document frames: the condition over
// a row's key, read, insert, a change written only over the row as it was read, delete
// (with the detail tables that repeat the key), replace by key and sums. Every value
// travels as a bound parameter; the statements are built here only.
//
//   Table t(QStringLiteral("QZSCadastroItem"));
//   const Table::Key k{{"CODIGOEMP", "01"}, {"CODIGOITEM", "A1"}};
//   if (auto row = t.read(db, k)) ...
//   t.update(db, {{"DESCRICAO", text}}, k);
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/Valor.h"
#include "platform/Database.h"

namespace vexqz {

class Table {
public:
    // Column/value pairs: the values of an insert or a change, and the key naming a row.
    using Values = QList<QPair<QString, QVariant>>;
    using Key = Values;

    // How a check or a change over the row as read ended.
    enum class Change {
        Written,   // the row was still what the window read (and, in a change, now holds the new values)
        Missing,   // no row under the key (deleted meanwhile, or the key was edited)
        Stale      // another station changed the row after it was read: nothing written
    };

    // How a stored value is compared with the value read.
    enum class Compare {
        AsRead,   // same driver and column: null against null, otherwise the text as read
        Stored    // the stored content: text right-trimmed, numbers by value, null equal to null only
    };

    explicit Table(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    // "A = ? AND B = ? ..." over the columns (with "alias." before each when given).
    static QString condition(const QStringList& columns, const QString& alias = {});
    // The condition of a key and its values, appended to params.
    static QString condition(const Key& key, QVariantList& params);
    static QStringList columnsOf(const Values& values);
    static QVariantList valuesOf(const Values& values);

    std::optional<QSqlRecord> read(Database& db, const Key& key) const;
    bool exists(Database& db, const Key& key) const;
    void insert(Database& db, const Values& values) const;
    // The same with the columns apart from their values: a writer that keeps its column lists
    // (a document table) pays for no list of pairs per row.
    std::optional<QSqlRecord> read(Database& db, const QStringList& keyColumns, const QVariantList& keyValues) const;
    bool exists(Database& db, const QStringList& keyColumns, const QVariantList& keyValues) const;
    void insert(Database& db, const QStringList& columns, const QVariantList& values) const;
    // Answers the rows changed.
    int update(Database& db, const Values& sets, const Key& key) const;
    // The same where nobody reads how many rows changed: on a server it is sent without waiting
    // for its answer (sendAhead), which the next statement or the transaction's end reads, a
    // refusal failing there.
    void updateAhead(Database& db, const Values& sets, const Key& key) const;
    int remove(Database& db, const Key& key) const;
    // Deletes the rows of the details under the key (the details begin with the key's
    // columns) and then the row, in one transaction. Answers the rows of this table deleted.
    int removeWithDetails(Database& db, const Key& key, const QStringList& details) const;
    int removeWithDetails(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                          const QStringList& details) const;
    // The insert and the delete with details sent ahead (sendAhead) for a run that needs no
    // answer of each: false when they cannot be sent so (not on a server, a value only the
    // driver writes) and nothing was sent; the caller then runs them its usual way.
    bool insertAhead(Database& db, const QStringList& columns, const QVariantList& values) const;
    bool removeWithDetailsAhead(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                                const QStringList& details) const;
    // The rows under several keys with their details' rows, in one statement sent ahead and
    // planned with its keys (sendAheadOnce); false as for removeWithDetailsAhead.
    bool removeAllWithDetailsAhead(Database& db, const QStringList& keyColumns, const QList<QVariantList>& keys,
                                   const QStringList& details) const;
    // Deletes the row under the key with its details and runs insertBody, all in one
    // transaction: a failed insert leaves the old row and details whole.
    void replace(Database& db, const Key& key, const QStringList& details,
                 const std::function<void()>& insertBody) const;
    void replace(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                 const QStringList& details, const std::function<void()>& insertBody) const;

    // The statements over a column set (the columns written, or the key's), as run.
    enum class Statement { Insert, Read, Exists, Delete };
    // The text of a statement of this table over columns. Built once per column set and kept
    // with the table: rows are written with the same columns one after another, and building
    // a text of forty columns again for each row cost as much as the insert. Another set
    // (other columns, fewer, another order) gets a text of its own.
    QString sql(Statement statement, const QStringList& columns) const;

    // Reads the row under the key, held until the caller's transaction ends (PostgreSQL:
    // FOR UPDATE; SQLite: the write transaction is taken at its start), and compares it with
    // asRead over columns (empty: every column of the row, one missing from asRead differs).
    // Run it inside a transaction, before the write it guards.
    Change checkAsRead(Database& db, const Key& key, const QSqlRecord& asRead, const QStringList& columns = {},
                       Compare compare = Compare::Stored) const;
    // checkAsRead and, when the row is as read, the update of sets under the key, in one
    // transaction (joining the caller's when one is open). An update that changed no row is
    // Missing.
    Change changeIfUnchanged(Database& db, const Key& key, const Values& sets, const QSqlRecord& asRead,
                             const QStringList& columns = {}, Compare compare = Compare::Stored) const;
    // The same for a delete: the details under the key and the row, only while the row is as read.
    Change removeIfUnchanged(Database& db, const Key& key, const QStringList& details, const QSqlRecord& asRead) const;
    // The read of the rows under condition, held until the caller's transaction ends (so
    // nobody changes them between the look and the write).
    static QString lockedRead(Database& db, const QString& table, const QString& condition);
    // Two reads of one row hold the same columns and values.
    static bool sameRow(const QSqlRecord& asRead, const QSqlRecord& now, Compare compare = Compare::Stored);

    // The SELECT of the row after (or, backwards, before) the bound key values in key order,
    // within the bound scope: one key column compared alone, several as a row value.
    QString neighbourSql(const QStringList& scope, const QStringList& keyColumns, bool backwards) const;

    // Sum of columns over the rows of table selected by condition, added row by row in fixed
    // point; true in *overflow (when given) if a partial sum left the range of the amounts.
    static Valor sum(Database& db, const QString& table, const QStringList& columns, const QString& condition,
                     const QVariantList& params, bool* overflow = nullptr);

    static bool same(const QVariant& a, const QVariant& b, Compare compare);

private:
    // What a write under the key, or under each of keys with the details' rows, touched: the row
    // watches are told so.
    WrittenRows keyRow(const Key& key) const;
    WrittenRows withDetails(const QStringList& keyColumns, const QList<QVariantList>& keys,
                            const QStringList& details) const;
    // The UPDATE of sets under the key; the key's values appended to params.
    QString updateSql(const Values& sets, const Key& key, QVariantList& params) const;
    // The one statement that deletes the row under the key with its details' rows (PostgreSQL
    // only when there are details), its values added to params.
    QString serverDelete(const QStringList& keyColumns, const QVariantList& keyValues, const QStringList& details,
                         QVariantList& params) const;
    // The text of a statement over columns on table (this table, or a detail of it).
    QString sql(Statement statement, const QString& table, const QStringList& columns) const;

    struct KeptText {
        Statement statement;
        QString table;
        QStringList columns;
        QString sql;
    };

    QString m_name;
    // Few: one per statement and column set the table's writers use.
    mutable std::vector<KeptText> m_texts;
};

// Adds b to a unless the result would leave the range of the amounts; false then (a kept).
bool somaSemEstouro(Valor& a, Valor b);

}  // namespace vexqz
