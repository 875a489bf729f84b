#pragma once
// The table side of a document register (a header with a composite key and detail tables
// that repeat that key), on the table layer (frame/Table.h) with its columns declared once:
// the key condition, read, one INSERT per table, a change that only writes over the row the
// window read, delete with details and replace by key, each in one transaction. No widgets:
// windows and imports of every document use it alike.
//
// A document is configured once, with designated initializers:
//   DocumentTable notas({.table = "QZSFisNFPrM",
//                        .key = {{.name = "CODIGOEMP", .width = 2}, ...},
//                        .columns = {{.name = "STATUS", .width = 2}, {.name = "VALORTOTAL"}, ...},
//                        .details = {"QZSFisNFPrIt", "QZSFisNFPrPr"}});
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <vector>
#include <optional>

#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "frame/RegisterWindow.h"
#include "frame/Table.h"
#include "platform/Database.h"

namespace vexqz {

class DocumentTable {
public:
    using Pad = RegisterWindow::Pad;

    struct Column {
        QString name;
        int width = 0;        // text columns: the stored width
        Pad pad = Pad::Blank; // how a text value is brought to the width (None for amounts and dates)
    };

    struct Config {
        QString table;
        QVector<Column> key;       // in key order; detail tables begin with the same columns
        QVector<Column> columns;   // the other columns, in the order values are given
        QStringList details;       // deleted with the document, before it
    };

    // How a change ended (Written, Missing, Stale).
    using Change = Table::Change;

    explicit DocumentTable(Config config);

    const Config& config() const { return m_cfg; }
    const Table& table() const { return m_table; }
    // The key columns with the values brought to their widths (a value not given is null).
    Table::Key key(const QVariantList& values) const;

    // "A = ? AND B = ? ..." over the key columns (with "alias." before each when given).
    QString keyCondition(const QString& alias = {}) const;
    // The key values brought to their widths, in key order (as many as given).
    QVariantList keyParams(const QVariantList& values) const;
    // A value of a column brought to its width (text only).
    static QVariant normalize(const Column& column, const QVariant& value);
    // The key columns, then the other columns, in the order of the configuration.
    QStringList columnNames() const;
    // The columns after the key paired with values given in that order, as given: what a
    // register window writes of the row.
    Table::Values withColumns(const QVariantList& values) const;

    std::optional<QSqlRecord> read(Database& db, const QVariantList& key) const;
    bool exists(Database& db, const QVariantList& key) const;
    // The values one INSERT of key + columns binds, in columnNames' order.
    QVariantList row(const QVariantList& key, const QVariantList& values) const;
    // One INSERT of key + columns.
    void insert(Database& db, const QVariantList& key, const QVariantList& values) const;
    // The same insert, and the delete of removeWithDetails, sent ahead (Table::insertAhead):
    // false when they cannot be, and nothing was sent.
    bool insertAhead(Database& db, const QVariantList& key, const QVariantList& values) const;
    // Rows (keys[i] with values[i]) inserted several to a statement, each statement sent ahead
    // where insertAhead would be, else run at once: on a server each statement's planning and
    // start cost as much as a row.
    void insertRows(Database& db, const QList<QVariantList>& keys, const QList<QVariantList>& values) const;
    // The same statements, each only sent ahead and counted in *sent: false at the first that
    // cannot be sent so (nothing more is sent; the caller writes the rows its usual way).
    bool insertRowsAhead(Database& db, const QList<QVariantList>& keys, const QList<QVariantList>& values,
                         int* sent = nullptr) const;
    bool removeWithDetailsAhead(Database& db, const QVariantList& key) const;
    // The documents under the keys with their details, one statement sent ahead
    // (Table::removeAllWithDetailsAhead); false when it cannot be sent so.
    bool removeAllWithDetailsAhead(Database& db, const QList<QVariantList>& keys) const;
    // Of the documents under the keys given, which the table or any detail table holds rows of,
    // in one read on a server (a delete of a document never stored costs it more than the
    // document's inserts); elsewhere every one is taken as stored.
    std::vector<bool> stored(Database& db, const QList<QVariantList>& keys) const;
    // Writes values over the row under the key, unchecked: the write a check of the row as
    // read (frame/RowAsRead.h) guards. Answers the rows changed.
    int update(Database& db, const QVariantList& key, const QVariantList& values) const;
    // Writes values only when the stored row is still asRead (compared column by column),
    // in one transaction (joining the caller's when one is open).
    Change changeIfUnchanged(Database& db, const QVariantList& key, const QVariantList& values,
                             const QSqlRecord& asRead) const;
    // Deletes the details and then the document, in one transaction. Answers the documents deleted.
    int removeWithDetails(Database& db, const QVariantList& key) const;
    // The same, only while the stored row is still asRead (as changeIfUnchanged).
    Change removeIfUnchanged(Database& db, const QVariantList& key, const QSqlRecord& asRead) const;
    // Deletes the document stored under the key with its details and runs insertBody, all in
    // one transaction: a failed insert leaves the old document whole.
    void replace(Database& db, const QVariantList& key, const std::function<void()>& insertBody) const;
    // Sum of columns over the rows of table selected by condition, added row by row in fixed
    // point; false in *overflow (when given) if a partial sum left the range of the amounts.
    static Valor sum(Database& db, const QString& table, const QStringList& columns, const QString& condition,
                     const QVariantList& params, bool* overflow = nullptr);

    // True when both values stand for the same stored content (text right-trimmed, numbers
    // by value, null equal to null only).
    static bool sameStored(const QVariant& a, const QVariant& b);

private:
    // The key values brought to their widths, one per key column (null when not given).
    QVariantList fullKey(const QVariantList& values) const;
    // The inserts of rows several to a statement, each handed to send; false once send answers false.
    bool sendRows(const QList<QVariantList>& keys, const QList<QVariantList>& values,
                  const std::function<bool(const QString&, const QVariantList&)>& send) const;
    // The columns after the key paired with values brought to their widths.
    Table::Values sets(const QVariantList& values) const;
    // The values after the key brought to their widths, appended to out.
    void appendColumns(QVariantList& out, const QVariantList& values) const;

    Config m_cfg;
    Table m_table;
    // Kept whole, so the table layer finds the statement texts it built for them.
    QStringList m_keyNames, m_allNames;
};

// Columns declared by name alone, for tables whose writers give every value in stored form.
QVector<DocumentTable::Column> namedColumns(std::initializer_list<const char*> names);

}  // namespace vexqz
