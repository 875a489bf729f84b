#include "platform/ReplaceInGroups.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QSqlQuery>
#include <optional>
#include <vector>

#include "platform/Database.h"
#include "platform/PostgresPipeline.h"
#include "platform/StatementReuse.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {

// Rows to a statement: the server's planning of a statement grows with its rows, and a run's
// groups are a few hundred rows.
constexpr int kMostRows = 256;
// Values to a statement, well below the protocol's 65,535.
constexpr int kMostValues = 32000;
// Rows to a statement that binds them as arrays.
constexpr int kMostArrayRows = 1024;

// A key value as the server reads it, null apart from every text.
struct KeyText {
    QByteArray text;
    bool null = false;
    bool operator==(const KeyText& o) const { return null == o.null && text == o.text; }
};

// Statements of a group sent already and one that could not follow them (a value of a kind only
// the driver writes, a connection gone): the group fails, and its rows are taken again alone.
DatabaseError notSent() { return DatabaseError(DbErrorKind::Other, u"Gravações do grupo não enviadas ao servidor"_s); }

QString marks(int n) { return u'(' + QStringList(n, u"?"_s).join(u", "_s) + u')'; }

// The values of n rows as one array a column, in the server's text form ({"a",NULL,"b"});
// false when a value is of a kind only the driver writes.
bool asArrays(const ReplacedShape& shape, const QList<ReplacedRow>& rows, const qsizetype* chunk, int n,
              QVariantList& arrays) {
    const qsizetype columns = shape.columns.size();
    std::vector<QString> texts(size_t(columns), u"{"_s);
    for (int i = 0; i < n; ++i) {
        const QVariantList& values = rows.at(chunk[i]).values;
        if (values.size() != columns) return false;
        for (qsizetype c = 0; c < columns; ++c) {
            QString& t = texts[size_t(c)];
            if (i > 0) t += u',';
            if (!appendArrayElement(t, values.at(c))) return false;
        }
    }
    for (QString& t : texts) arrays << t + u'}';
    return true;
}

// The statements of n rows of distinct keys (n a power of two where their text grows with n, so
// that a run's statements are few texts, each prepared once on the connection): the INSERT of
// their values, which replaces the rows stored under their keys where the shape says how, else
// after the DELETE of their keys. There a key column whose value every row shares is bound once;
// the first of the others names the rows by an IN list the index reads; where more columns
// differ, the rows' whole keys then filter what it read.
int sendChunk(Database& db, const ReplacedShape& shape, const QList<ReplacedRow>& rows,
              const std::vector<std::vector<KeyText>>& keys, const qsizetype* chunk, int n, bool first) {
    const bool upsert = !shape.onConflict.isEmpty();
    const qsizetype columns = upsert ? 0 : shape.key.size();
    QStringList condition;
    QVariantList params;
    QList<qsizetype> differing;
    for (qsizetype c = 0; c < columns; ++c) {
        bool shared = true;
        for (int i = 1; i < n && shared; ++i) shared = keys[size_t(chunk[i])][size_t(c)] == keys[size_t(chunk[0])][size_t(c)];
        if (shared) {
            condition << shape.key.at(c) + u" = ?"_s;
            params << rows.at(chunk[0]).key.at(c);
        } else {
            differing << c;
        }
    }
    if (!differing.isEmpty()) {
        // Each value of the first differing column once, the list filled up to n with the last.
        const qsizetype lead = differing.first();
        QList<KeyText> seen;
        QVariantList values;
        for (int i = 0; i < n; ++i) {
            const KeyText& t = keys[size_t(chunk[i])][size_t(lead)];
            if (seen.contains(t)) continue;
            seen << t;
            values << rows.at(chunk[i]).key.at(lead);
        }
        while (values.size() < n) values << values.last();
        condition << shape.key.at(lead) + u" IN "_s + marks(n);
        params += values;
        if (differing.size() > 1) {
            // Kept out of the index's reach (IS TRUE): planning an index read for each row cost
            // more than the filter.
            QStringList names, tuples;
            for (qsizetype c : std::as_const(differing)) names << shape.key.at(c);
            const QString tuple = marks(int(differing.size()));
            for (int i = 0; i < n; ++i) {
                tuples << tuple;
                for (qsizetype c : std::as_const(differing)) params << rows.at(chunk[i]).key.at(c);
            }
            condition << u"(("_s + names.join(u", "_s) + u") IN ("_s + tuples.join(u", "_s) + u")) IS TRUE"_s;
        }
    }
    // The rows told to the watches by their keys and values, by column: their values travel
    // pooled or as arrays, where no value tells its column.
    const auto keysWritten = [&] {
        WrittenRows w;
        for (int i = 0; i < n; ++i) w.addRow(shape.table, shape.key, rows.at(chunk[i]).key);
        return w;
    };
    const auto rowsWritten = [&] {
        WrittenRows w;
        for (int i = 0; i < n; ++i) w.addRow(shape.table, shape.columns, rows.at(chunk[i]).values);
        return w;
    };
    if (!upsert && !sendAhead(db, u"DELETE FROM "_s + shape.table + u" WHERE "_s + condition.join(u" AND "_s), params,
                              keysWritten)) {
        if (first) return 0;
        throw notSent();
    }
    const QString insert = u"INSERT INTO "_s + shape.table + u" ("_s + shape.columns.join(u", "_s) + u')';
    QVariantList values;
    QString sql;
    if (!shape.arrays.isEmpty() && asArrays(shape, rows, chunk, n, values)) {
        QStringList arrays;
        for (const QString& type : shape.arrays) arrays << u"CAST(? AS "_s + type + u')';
        sql = insert + u" SELECT * FROM unnest("_s + arrays.join(u", "_s) + u')';
    } else {
        values.clear();
        values.reserve(n * shape.columns.size());
        for (int i = 0; i < n; ++i) values += rows.at(chunk[i]).values;
        sql = insert + u" VALUES "_s + QStringList(n, marks(int(shape.columns.size()))).join(u", "_s);
    }
    if (!sendAhead(db, sql + shape.onConflict, values, rowsWritten)) {
        if (upsert && first) return 0;
        throw notSent();
    }
    return upsert ? 1 : 2;
}

}  // namespace

bool appendArrayElement(QString& array, const QVariant& v) {
    QString own;
    const QString* text = nullptr;
    if (v.typeId() == QMetaType::QString) {
        text = static_cast<const QString*>(v.constData());
        if (text->isNull()) text = nullptr;
    } else {
        bool null = false;
        const std::optional<QByteArray> b = PostgresPipeline::textOf(v, &null);
        if (!b) return false;
        if (!null) {
            own = QString::fromUtf8(*b);
            text = &own;
        }
    }
    if (!text) {
        array += u"NULL"_s;
        return true;
    }
    array += u'"';
    for (const QChar ch : *text) {
        if (ch == u'"' || ch == u'\\') array += u'\\';
        array += ch;
    }
    array += u'"';
    return true;
}

ReplacedShape describeReplaced(Database& db, const QString& table, const QStringList& key, const QStringList& columns) {
    ReplacedShape shape{table, key, columns};
    if (db.backend() != Backend::PostgreSQL) return shape;
    // Asked again at each run: another database, or the same one since changed, may hold another
    // table under the name. A type is named as the catalogue names it (bpchar, not "character",
    // which a cast reads as one character), with no length or precision: the column's own
    // assignment then rounds, pads or refuses each value as it would a value inserted alone.
    QStringList allColumns, primary;
    QHash<QString, QString> types;
    forEachRow(db,
               u"SELECT lower(a.attname), COALESCE(a.attnum = ANY(i.indkey), false), "
               "quote_ident(tn.nspname) || '.' || quote_ident(t.typname), GREATEST(c.reltuples, 0), "
               "COALESCE(pg_stat_get_mod_since_analyze(c.oid), 0) FROM pg_attribute a "
               "JOIN pg_class c ON c.oid = a.attrelid "
               "JOIN pg_type t ON t.oid = a.atttypid JOIN pg_namespace tn ON tn.oid = t.typnamespace "
               "LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
               "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"_s,
               {table.toLower()}, [&](const QSqlQuery& q) {
                   allColumns << q.value(0).toString();
                   types.insert(q.value(0).toString(), q.value(2).toString());
                   if (q.value(1).toBool()) primary << q.value(0).toString();
                   shape.rowsInStatistics = q.value(3).toDouble();
                   shape.rowsChangedSince = q.value(4).toDouble();
               });
    QStringList keyNames, inserted;
    for (const QString& k : key) keyNames << k.toLower();
    for (const QString& c : columns) inserted << c.toLower();
    for (const QString& c : std::as_const(inserted)) {
        const QString type = types.value(c);
        if (type.isEmpty()) {
            shape.arrays.clear();
            break;
        }
        shape.arrays << type + u"[]"_s;
    }
    shape.primaryKey = primary;
    QStringList sortedKey = keyNames;
    primary.sort();
    sortedKey.sort();
    // Only where the key is the primary key does a conflict on it find the row the key names,
    // and only where every key column is inserted.
    if (primary.isEmpty() || primary != sortedKey || sortedKey.removeDuplicates() > 0) return shape;
    for (const QString& k : std::as_const(keyNames))
        if (!inserted.contains(k)) return shape;
    QStringList set;
    for (const QString& c : std::as_const(allColumns)) {
        if (keyNames.contains(c)) continue;
        set << (inserted.contains(c) ? c + u" = EXCLUDED."_s + c : c + u" = DEFAULT"_s);
    }
    shape.onConflict = u" ON CONFLICT ("_s + key.join(u", "_s) + u") DO "_s +
                       (set.isEmpty() ? u"NOTHING"_s : u"UPDATE SET "_s + set.join(u", "_s));
    return shape;
}

int sendReplacedAhead(Database& db, const ReplacedShape& shape, const QList<ReplacedRow>& rows) {
    if (db.backend() != Backend::PostgreSQL || rows.isEmpty() || shape.key.isEmpty()) return 0;
    // Each row's key as the server reads it, whole and by column.
    std::vector<std::vector<KeyText>> keys(size_t(rows.size()));
    std::vector<QByteArray> wholes(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const QVariant& v : rows.at(r).key) {
            KeyText t;
            std::optional<QByteArray> text = PostgresPipeline::textOf(v, &t.null);
            if (!text) return 0;
            t.text = std::move(*text);
            wholes[size_t(r)] += t.null ? QByteArray(1, '\x01') : '\x02' + QByteArray::number(t.text.size()) + ':' + t.text;
            keys[size_t(r)].push_back(std::move(t));
        }
    }
    std::vector<qsizetype> order(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) order[size_t(r)] = r;
    int most = kMostRows;
    const qsizetype widest = std::max(shape.columns.size(), 2 * shape.key.size());
    while (most > 1 && most * widest > kMostValues) most /= 2;
    // Rows bound as arrays, with no DELETE of an IN list, make one text whatever their number.
    const bool anyNumber = !shape.arrays.isEmpty() && !shape.onConflict.isEmpty();
    if (anyNumber) most = kMostArrayRows;
    int sent = 0;
    for (size_t at = 0; at < order.size();) {
        // A key met again ends the statement: the later row goes in the next one, which replaces
        // the earlier, and each row is written, checked by the server, as when they went alone.
        QSet<QByteArray> seen;
        size_t run = 0;
        while (at + run < order.size() && run < size_t(most) && !seen.contains(wholes[at + run])) seen.insert(wholes[at + run++]);
        int n = int(run);
        if (!anyNumber)
            for (n = most; size_t(n) > run;) n /= 2;
        const int s = sendChunk(db, shape, rows, keys, order.data() + at, n, sent == 0);
        if (s == 0) return 0;
        sent += s;
        at += size_t(n);
    }
    return sent;
}

bool sendInsertedAhead(Database& db, const ReplacedShape& shape, const QList<QVariantList>& rows) {
    if (db.backend() != Backend::PostgreSQL || rows.isEmpty() || shape.arrays.size() != shape.columns.size() ||
        shape.arrays.isEmpty())
        return false;
    const qsizetype columns = shape.columns.size();
    std::vector<QString> texts(size_t(columns), u"{"_s);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).size() != columns) return false;
        for (qsizetype c = 0; c < columns; ++c) {
            QString& t = texts[size_t(c)];
            if (i > 0) t += u',';
            if (!appendArrayElement(t, rows.at(i).at(c))) return false;
        }
    }
    QVariantList values;
    QStringList arrays;
    for (qsizetype c = 0; c < columns; ++c) {
        values << texts[size_t(c)] + u'}';
        arrays << u"CAST(? AS "_s + shape.arrays.at(c) + u')';
    }
    return sendAhead(db,
                     u"INSERT INTO "_s + shape.table + u" ("_s + shape.columns.join(u", "_s) + u") SELECT * FROM unnest("_s +
                         arrays.join(u", "_s) + u')',
                     values, [&] { return WrittenRows::rows(shape.table, shape.columns, rows); });
}

}  // namespace vexqz
