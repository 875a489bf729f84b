/*
 * Turns the values on screen into the column and value pairs that name a row, and passes them to
 * the table layer to read, insert or update. The keys build on each other: insertKey is the base,
 * key adds the parts typed among the fields, and changeKey adds the naming columns. The free
 * functions prepare what surrounds a write: the counts that may refuse a delete, the stored and
 * shown forms of key links, and the stamp values.
 */
#include "frame/RegisterTable.h"

#include <QDateTime>

#include "common/Regras.h"

namespace vexqz {

// The layout's columns decide the length: a value missing from row goes in as an empty one, and
// surplus values are ignored.
Table::Key RegisterTable::insertKey(const Named& row) const {
    Table::Key out;
    for (int i = 0; i < m_layout.scopeColumns.size(); ++i) out.append({m_layout.scopeColumns.at(i), row.scope.value(i)});
    for (int i = 0; i < m_layout.chainColumns.size(); ++i) out.append({m_layout.chainColumns.at(i), row.chain.value(i)});
    // Without a key field the scope (and the key's parts among the fields) names the row.
    if (!m_layout.keyColumn.isEmpty()) out.append({m_layout.keyColumn, row.key});
    return out;
}

// The key parts are added here and not in insertKey because an insert already has them among its
// written fields; they would otherwise appear twice.
Table::Key RegisterTable::key(const Named& row) const {
    Table::Key out = insertKey(row);
    for (int i = 0; i < m_layout.keyPartColumns.size(); ++i)
        out.append({m_layout.keyPartColumns.at(i), row.keyParts.value(i)});
    return out;
}

Table::Key RegisterTable::readKey(const Named& row, const QSqlRecord& read) const {
    if (m_layout.rowKey.isEmpty()) return key(row);
    Table::Key out;
    for (const QString& c : m_layout.rowKey) out.append({c, read.value(c)});
    return out;
}

// With scope A, key B and rowKey a, b, C the answer is C alone, since case is ignored.
QStringList RegisterTable::namingColumns() const {
    QStringList inKey = m_layout.scopeColumns + m_layout.keyPartColumns + m_layout.chainColumns;
    if (!m_layout.keyColumn.isEmpty()) inKey << m_layout.keyColumn;
    QStringList out;
    for (const QString& col : m_layout.rowKey)
        if (!inKey.contains(col, Qt::CaseInsensitive)) out << col;
    return out;
}

// written should hold every naming column: one that is absent adds no condition, and the key may
// then match more rows.
Table::Key RegisterTable::changeKey(const Named& row, const Table::Values& written) const {
    Table::Key out = key(row);
    const QStringList naming = namingColumns();
    for (const auto& pair : written)
        if (naming.contains(pair.first, Qt::CaseInsensitive)) out << pair;
    return out;
}

std::optional<QSqlRecord> RegisterTable::read(Database& db, const Named& row) const { return table().read(db, key(row)); }

void RegisterTable::insert(Database& db, const Named& row, const Table::Values& written) const {
    table().insert(db, insertKey(row) + written);
}

// If A is a key part, C a naming column and D a plain field, written A, C, D sets only D, while A
// and C go into the condition.
int RegisterTable::change(Database& db, const Named& row, const Table::Values& written) const {
    const QStringList naming = namingColumns();
    Table::Values sets;
    for (const auto& pair : written)
        if (!m_layout.keyPartColumns.contains(pair.first) && !naming.contains(pair.first, Qt::CaseInsensitive))
            sets << pair;
    return table().update(db, sets, changeKey(row, written));
}

// Values are bound in this order: scope, chain, key. RegisterWindow::navega supplies them so, and
// calls this only when the window has a key field.
QString RegisterTable::neighbourSql(bool backwards) const {
    return table().neighbourSql(m_layout.scopeColumns, m_layout.chainColumns + QStringList{m_layout.keyColumn},
                                backwards);
}

QString firstRefusal(Database& db, const QList<DeleteGuard>& guards) {
    for (const DeleteGuard& g : guards) {
        // The text itself is the sign of refusal, so each guard needs a message that is not empty.
        QString refusal;
        try {
            if (db.scalar(g.sql, g.params).toLongLong() != 0) refusal = g.message;
        } catch (const DatabaseError& e) {
            // A lost connection is no reference found: the delete is told it, as lost.
            if (e.kind() == DbErrorKind::Lost) throw;
            refusal = g.message;
        }
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

DeleteGuard referenceGuard(const Reference& r, const QVariant& company, const QString& key, const QString& message) {
    DeleteGuard g{.sql = QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE ").arg(r.table), .message = message};
    if (r.company) {
        // The company's placeholder comes before the key's, so params must be filled in the same
        // order.
        g.sql += QStringLiteral("CODIGOEMP = ? AND ");
        g.params << company;
    }
    g.sql += r.column + QStringLiteral(" = ?");
    g.params << key;
    return g;
}

QString linkStored(const KeyField& k, const QString& typed) {
    if (!k.date) return fields::padded(tiraApostrofo(typed), k.width, k.pad);
    const QString d = typed.trimmed();
    // Year first makes text order equal date order: 25122024 becomes 20241225. The wrap value
    // 99999999 comes out unchanged.
    if (d.size() == 8) return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
    return d.isEmpty() ? QString(8, QLatin1Char(' ')) : d;
}

QString linkShown(const KeyField& k, const QString& stored) {
    // The reverse of linkStored: 20241225 is shown as 25122024. A date stored as eight blanks is
    // shown empty, while other links keep their padding.
    if (k.date && stored.trimmed().size() == 8) return stored.mid(6, 2) + stored.mid(4, 2) + stored.left(4);
    return k.date ? stored.trimmed() : stored;
}

Table::Values stampValues(const QList<Stamp>& stamps, const QDate& today, const QString& user) {
    Table::Values out;
    // The values follow the order of stamps. A new StampKind writes nothing until it gets a case
    // here.
    for (const Stamp& s : stamps) {
        switch (s.kind) {
        case StampKind::Date: out.append({s.column, QVariant(today)}); break;
        case StampKind::DateTime: out.append({s.column, QVariant(QDateTime(today, QTime(0, 0)))}); break;
        case StampKind::User: out.append({s.column, QVariant(s.width > 0 ? brancos(user, s.width) : user)}); break;
        }
    }
    return out;
}

}  // namespace vexqz
