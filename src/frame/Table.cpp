/*
 * Builds the SQL for a table, and for the detail tables that share its key columns, and runs most
 * of it through Database with the values bound apart from the text. Keys and values come as column
 * and value pairs, which columnsOf and valuesOf split into two lists in the same order, so each
 * mark meets its value. The sql method keeps the texts it has built for reuse. The "Ahead" methods
 * hand a statement to sendAhead or sendAheadOnce, and a false answer leaves the work to the
 * ordinary path. The "IfUnchanged" methods first read the row under its lock, compare it with the
 * record as read, and write only when they agree.
 */
#include "frame/Table.h"
#include "common/Regras.h"

#include <QSet>
#include <QSqlQuery>

#include "platform/StatementReuse.h"

namespace vexqz {

namespace {

QString placeholders(int n) {
    // Built for every insert: one string, no list of marks to join.
    QString marks;
    // Three characters a mark is enough: n = 3 gives "?, ?, ?", 7 characters of the 9 reserved.
    // Zero gives an empty string.
    marks.reserve(3 * n);
    for (int i = 0; i < n; ++i) marks += i == 0 ? QLatin1StringView("?") : QLatin1StringView(", ?");
    return marks;
}

// "A = ?" for each column, joined by separator.
QString equalities(const QStringList& columns, const QString& prefix, const QString& separator) {
    QStringList parts;
    for (const QString& c : columns) parts << prefix + c + QStringLiteral(" = ?");
    return parts.join(separator);
}

}  // namespace

bool somaSemEstouro(Valor& a, Valor b) {
    std::int64_t out = 0;
    // The builtin answers true on overflow, and a is then left as it was: the largest 64-bit raw
    // value plus 1 returns false and changes nothing.
    if (__builtin_add_overflow(a.raw(), b.raw(), &out)) return false;
    a = Valor::fromRaw(out);
    return true;
}

QString Table::condition(const QStringList& columns, const QString& alias) {
    return equalities(columns, alias.isEmpty() ? QString() : alias + QLatin1Char('.'), QStringLiteral(" AND "));
}

QString Table::condition(const Key& key, QVariantList& params) {
    // Values are appended, not assigned, so a caller may already have put in the values of marks
    // that come earlier in its statement. updateSql depends on this.
    params << valuesOf(key);
    return condition(columnsOf(key));
}

QStringList Table::columnsOf(const Values& values) {
    QStringList out;
    for (const auto& v : values) out << v.first;
    return out;
}

QVariantList Table::valuesOf(const Values& values) {
    QVariantList out;
    for (const auto& v : values) out << v.second;
    return out;
}

QString Table::sql(Statement statement, const QStringList& columns) const {
    return sql(statement, m_name, columns);
}

QString Table::sql(Statement statement, const QString& table, const QStringList& columns) const {
    // A kept text is reused only when statement, table and column list are all equal, the order of
    // the columns included: A, B and B, A are two entries. The values play no part, as they are
    // bound.
    for (const KeptText& k : m_texts)
        if (k.statement == statement && k.columns == columns && k.table == table) return k.sql;
    QString text;
    switch (statement) {
    case Statement::Insert:
        text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), placeholders(int(columns.size())));
        break;
    case Statement::Read:
        text = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, condition(columns));
        break;
    case Statement::Exists:
        // Selects just the first key column, since the caller asks only whether a row is there.
        text = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.value(0), table, condition(columns));
        break;
    case Statement::Delete:
        text = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition(columns));
        break;
    }
    // A table written with ever new column sets keeps the latest ones only.
    if (m_texts.size() >= 32) m_texts.erase(m_texts.begin());
    m_texts.push_back({statement, table, columns, std::move(text)});
    // Returned by value, so a later erase from m_texts cannot touch a text a caller still holds.
    return m_texts.back().sql;
}

std::optional<QSqlRecord> Table::read(Database& db, const Key& key) const {
    return read(db, columnsOf(key), valuesOf(key));
}

std::optional<QSqlRecord> Table::read(Database& db, const QStringList& keyColumns,
                                      const QVariantList& keyValues) const {
    return db.first(sql(Statement::Read, keyColumns), keyValues);
}

bool Table::exists(Database& db, const Key& key) const { return exists(db, columnsOf(key), valuesOf(key)); }

bool Table::exists(Database& db, const QStringList& keyColumns, const QVariantList& keyValues) const {
    return db.exists(sql(Statement::Exists, keyColumns), keyValues);
}

void Table::insert(Database& db, const Values& values) const { insert(db, columnsOf(values), valuesOf(values)); }

void Table::insert(Database& db, const QStringList& columns, const QVariantList& values) const {
    db.execute(sql(Statement::Insert, columns), values, [&] { return WrittenRows::row(m_name, columns, values); });
}

int Table::update(Database& db, const Values& sets, const Key& key) const {
    QVariantList params = valuesOf(sets);
    return db.execute(updateSql(sets, key, params), params, [&] { return keyRow(key); });
}

WrittenRows Table::keyRow(const Key& key) const { return WrittenRows::row(m_name, columnsOf(key), valuesOf(key)); }

WrittenRows Table::withDetails(const QStringList& keyColumns, const QList<QVariantList>& keys,
                               const QStringList& details) const {
    // The same key columns and values describe the document and its details, so every detail table
    // must carry the key under the same column names.
    WrittenRows w = WrittenRows::rows(m_name, keyColumns, keys);
    for (const QString& detail : details) w += WrittenRows::rows(detail, keyColumns, keys);
    return w;
}

// Expects params to hold the values of sets already and appends those of key, matching the order
// of the marks: "UPDATE T SET A = ?, B = ? WHERE K = ?" is bound as A, B, K.
QString Table::updateSql(const Values& sets, const Key& key, QVariantList& params) const {
    const QString where = condition(key, params);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_name, equalities(columnsOf(sets), {}, QStringLiteral(", ")), where);
}

int Table::remove(Database& db, const Key& key) const {
    return db.execute(sql(Statement::Delete, columnsOf(key)), valuesOf(key), [&] { return keyRow(key); });
}

int Table::removeWithDetails(Database& db, const Key& key, const QStringList& details) const {
    return removeWithDetails(db, columnsOf(key), valuesOf(key), details);
}

QString Table::serverDelete(const QStringList& keyColumns, const QVariantList& keyValues, const QStringList& details,
                           QVariantList& params) const {
    // One statement for the details and the document: a server is a round trip away, and
    // an import replaces thousands of documents. No key ties the tables, so the order of
    // the deletes within the statement does not matter.
    QString text;
    // With details D1 and D2 the text becomes "WITH d0 AS (DELETE FROM D1 WHERE ...), d1 AS
    // (DELETE FROM D2 WHERE ...) DELETE FROM" the document's table. Each part has its own marks,
    // so the key values are appended once for each detail and once more for the document, three
    // times here.
    for (int i = 0; i < details.size(); ++i) {
        text += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + QStringLiteral("d%1 AS (").arg(i) +
                sql(Statement::Delete, details[i], keyColumns) + QLatin1Char(')');
        params << keyValues;
    }
    params << keyValues;
    // Without details there is no WITH, and the document's plain delete is returned.
    return text.isEmpty() ? sql(Statement::Delete, keyColumns) : text + QLatin1Char(' ') + sql(Statement::Delete, keyColumns);
}

int Table::removeWithDetails(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                             const QStringList& details) const {
    if (!details.isEmpty() && db.backend() == Backend::PostgreSQL) {
        QVariantList params;
        const QString text = serverDelete(keyColumns, keyValues, details, params);
        // PostgreSQL counts the rows of the outer delete only, so the answer is the number of
        // document rows, as on the path below.
        return db.execute(text, params, [&] { return withDetails(keyColumns, {keyValues}, details); });
    }
    int rows = 0;
    // Several statements here, so one transaction keeps a failure from leaving a document without
    // its details. Only the last delete sets rows: the detail rows removed are not counted.
    db.transaction([&] {
        for (const QString& detail : details)
            db.execute(sql(Statement::Delete, detail, keyColumns), keyValues,
                       [&] { return WrittenRows::row(detail, keyColumns, keyValues); });
        rows = db.execute(sql(Statement::Delete, keyColumns), keyValues,
                          [&] { return WrittenRows::row(m_name, keyColumns, keyValues); });
    });
    return rows;
}

// Passes on the answer of sendAhead. On false the insert is still to be done by the caller, as
// updateAhead does for its own statement.
bool Table::insertAhead(Database& db, const QStringList& columns, const QVariantList& values) const {
    return sendAhead(db, sql(Statement::Insert, columns), values,
                     [&] { return WrittenRows::row(m_name, columns, values); });
}

bool Table::removeWithDetailsAhead(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                                   const QStringList& details) const {
    // Returns before anything is sent. A delete without details is refused here as well, and the
    // caller has to run it through removeWithDetails.
    if (details.isEmpty() || db.backend() != Backend::PostgreSQL) return false;
    QVariantList params;
    const QString text = serverDelete(keyColumns, keyValues, details, params);
    return sendAhead(db, text, params, [&] { return withDetails(keyColumns, {keyValues}, details); });
}

bool Table::removeAllWithDetailsAhead(Database& db, const QStringList& keyColumns, const QList<QVariantList>& keys,
                                      const QStringList& details) const {
    // An empty list is turned away here: below it would build "IN ()", which is not valid SQL.
    if (db.backend() != Backend::PostgreSQL || keys.isEmpty()) return false;
    // A column every key shares is bound once; each other column by the list of its values,
    // which the index reads; where several differ, the keys' tuples then filter what it read,
    // kept out of the index's reach (IS TRUE): planning a look-up a tuple cost more than the rows.
    QStringList condicao, diferentes;
    // Filled in step with condicao, column by column and then tuple by tuple, because the marks
    // are matched to the values by position alone.
    QVariantList chaves;
    QList<qsizetype> colunas;
    for (qsizetype c = 0; c < keyColumns.size(); ++c) {
        QVariantList valores;
        QSet<QString> vistos;
        // Collects the distinct values of this column, told apart by their text and kept in order
        // of first appearance. Every key must hold a value for each of keyColumns.
        for (const QVariantList& k : keys)
            if (!vistos.contains(k.at(c).toString())) {
                vistos.insert(k.at(c).toString());
                valores << k.at(c);
            }
        if (valores.size() == 1) {
            condicao << keyColumns.at(c) + QStringLiteral(" = ?");
        } else {
            condicao << keyColumns.at(c) + QStringLiteral(" IN (") +
                            QStringList(valores.size(), QStringLiteral("?")).join(u", ") + u')';
            diferentes << keyColumns.at(c);
            colunas << c;
        }
        chaves += valores;
    }
    // With one differing column its IN list is already exact. With two or more, the lists alone
    // would match combinations nobody asked for: keys (1, A, 10), (1, A, 11) and (1, B, 12) give
    // "= ?", "IN (?, ?)" and "IN (?, ?, ?)", which also let (1, B, 10) through. The tuples (A,
    // 10), (A, 11) and (B, 12) rule it out; the first column, shared by all keys, is left out of
    // them.
    if (colunas.size() > 1) {
        const QString tupla = QLatin1Char('(') + QStringList(colunas.size(), QStringLiteral("?")).join(u", ") + u')';
        condicao << QStringLiteral("((%1) IN (%2)) IS TRUE")
                        .arg(diferentes.join(u", "), QStringList(keys.size(), tupla).join(u", "));
        for (const QVariantList& k : keys)
            for (qsizetype c : std::as_const(colunas)) chaves << k.at(c);
    }
    const QString onde = QStringLiteral(" WHERE ") + condicao.join(QStringLiteral(" AND "));
    QString text;
    QVariantList params;
    // The same WHERE text is repeated for each detail and for the document, so the whole of chaves
    // is bound again each time.
    for (int i = 0; i < details.size(); ++i) {
        text += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) +
                QStringLiteral("d%1 AS (DELETE FROM %2%3) ").arg(i).arg(details[i], onde);
        params += chaves;
    }
    params += chaves;
    // This text is built here and not through sql(), as its length follows the number of keys and
    // would crowd the kept texts out of m_texts.
    return sendAheadOnce(db, text + QStringLiteral("DELETE FROM ") + m_name + onde, params,
                         [&] { return withDetails(keyColumns, keys, details); });
}

void Table::replace(Database& db, const Key& key, const QStringList& details,
                    const std::function<void()>& insertBody) const {
    replace(db, columnsOf(key), valuesOf(key), details, insertBody);
}

void Table::replace(Database& db, const QStringList& keyColumns, const QVariantList& keyValues,
                    const QStringList& details, const std::function<void()>& insertBody) const {
    // Delete and inserts share one transaction, so an exception from insertBody brings the old
    // document back.
    db.transaction([&] {
        // The old document's delete needs no answer of its own: on a server it travels with
        // the inserts, and a refusal is still told at this document.
        QVariantList params;
        if (db.backend() != Backend::PostgreSQL ||
            !sendAhead(db, serverDelete(keyColumns, keyValues, details, params), params,
                       [&] { return withDetails(keyColumns, {keyValues}, details); }))
            removeWithDetails(db, keyColumns, keyValues, details);
        // Must come after the delete: the new rows carry the same key and would otherwise be
        // removed with the old ones.
        insertBody();
    });
}

void Table::updateAhead(Database& db, const Values& sets, const Key& key) const {
    QVariantList params = valuesOf(sets);
    const QString text = updateSql(sets, key, params);
    const auto written = [&] { return keyRow(key); };
    // The row count is not returned on either path, so a caller that must know whether the row
    // existed needs update instead.
    if (!sendAhead(db, text, params, written)) db.execute(text, params, written);
}

bool Table::same(const QVariant& a, const QVariant& b, Compare compare) {
    // Null equals only null, so a null and an empty string count as different.
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    if (nullA || nullB) return nullA == nullB;
    if (compare == Compare::AsRead) return a.toString() == b.toString();
    // Ignores trailing blanks: "ABC  " equals "ABC" here but not under AsRead. Leading blanks
    // count in both.
    return rightTrimmed(a.toString()) == rightTrimmed(b.toString());
}

// Meant to run inside a transaction: PostgreSQL holds the row lock until the transaction ends,
// which keeps the row from changing between the comparison and the write. Other backends get a
// plain read.
QString Table::lockedRead(Database& db, const QString& table, const QString& condition) {
    const QString lock = db.backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    return QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(table, condition, lock);
}

bool Table::sameRow(const QSqlRecord& asRead, const QSqlRecord& now, Compare compare) {
    if (asRead.count() != now.count()) return false;
    for (int i = 0; i < now.count(); ++i) {
        // Columns are paired by name, so a different column order does not matter. With equal
        // counts and every name found, no column is left uncompared.
        const int j = asRead.indexOf(now.fieldName(i));
        if (j < 0 || !same(now.value(i), asRead.value(j), compare)) return false;
    }
    return true;
}

Table::Change Table::checkAsRead(Database& db, const Key& key, const QSqlRecord& asRead, const QStringList& columns,
                                 Compare compare) const {
    QVariantList params;
    const QString where = condition(key, params);
    const auto now = db.first(lockedRead(db, m_name, where), params);
    if (!now) return Change::Missing;
    // An empty list means every column of the stored row. A column that only asRead has is not
    // compared, whereas sameRow refuses records of different sizes.
    if (columns.isEmpty()) {
        for (int i = 0; i < now->count(); ++i) {
            const int j = asRead.indexOf(now->fieldName(i));
            if (j < 0 || !same(now->value(i), asRead.value(j), compare)) return Change::Stale;
        }
        return Change::Written;
    }
    // With a list, changes to other columns are let through: if only A is listed, a new value in B
    // does not make the row Stale.
    for (const QString& c : columns)
        if (!same(asRead.value(c), now->value(c), compare)) return Change::Stale;
    return Change::Written;
}

Table::Change Table::changeIfUnchanged(Database& db, const Key& key, const Values& sets, const QSqlRecord& asRead,
                                       const QStringList& columns, Compare compare) const {
    Change result = Change::Written;
    db.transaction([&] {
        // Check and write must stay in the same transaction, or the lock taken by checkAsRead
        // would be gone before the update runs.
        result = checkAsRead(db, key, asRead, columns, compare);
        if (result == Change::Written && update(db, sets, key) == 0) result = Change::Missing;
    });
    return result;
}

Table::Change Table::removeIfUnchanged(Database& db, const Key& key, const QStringList& details,
                                       const QSqlRecord& asRead) const {
    Change result = Change::Written;
    db.transaction([&] {
        result = checkAsRead(db, key, asRead);
        // The count is that of the document's own table, so Missing tells that the document was
        // not there, whatever happened to its details.
        if (result == Change::Written && removeWithDetails(db, key, details) == 0) result = Change::Missing;
    });
    return result;
}

// Values are bound as scope first, then key. Scope A with key B, C backwards gives "WHERE A = ?
// AND (B, C) < (?, ?) ORDER BY B DESC, C DESC". There is no row limit in the text: the first row
// of the result is the neighbour.
QString Table::neighbourSql(const QStringList& scope, const QStringList& keyColumns, bool backwards) const {
    const QString op = backwards ? QStringLiteral("<") : QStringLiteral(">");
    const QString dir = backwards ? QStringLiteral(" DESC") : QString();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(m_name);
    for (const QString& c : scope) sql += c + QStringLiteral(" = ? AND ");
    QStringList order;
    for (const QString& c : keyColumns) order << c + dir;
    if (keyColumns.size() == 1)
        sql += keyColumns.first() + QLatin1Char(' ') + op + QStringLiteral(" ?");
    else
        sql += QLatin1Char('(') + keyColumns.join(QStringLiteral(", ")) + QStringLiteral(") ") + op + QStringLiteral(" (") +
               placeholders(int(keyColumns.size())) + QLatin1Char(')');
    return sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

Valor Table::sum(Database& db, const QString& table, const QStringList& columns, const QString& condition,
                 const QVariantList& params, bool* overflow) {
    QSqlQuery q = db.select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), table, condition), params);
    Valor total;
    bool ok = true;
    // The addition stands before "&& ok" so that it still runs after an overflow; the other way
    // round the remaining values would be skipped. A value that would overflow is left out of
    // total, so the sum is complete only when overflow comes back false.
    while (q.next())
        for (int i = 0; i < columns.size(); ++i) ok = somaSemEstouro(total, Valor::fromVariant(q.value(i))) && ok;
    // Written on success too, so the caller need not set the flag beforehand; a null pointer means
    // it is not wanted.
    if (overflow) *overflow = !ok;
    return total;
}

}  // namespace vexqz
