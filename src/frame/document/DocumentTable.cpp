/*
 * Turns one document's configuration into the statements its header and detail tables need,
 * leaving most of the work to the table layer. Key values given by a caller are first brought to
 * their column widths, so a document is looked up, written and deleted under the same stored key.
 * A write then binds the key columns followed by the others, in the one order that the column
 * names and the rows share. Reads, single inserts, guarded changes and deletes go straight to
 * m_table; inserts of several rows and the look-up of many keys build their own SQL here.
 */
#include "frame/document/DocumentTable.h"

#include <QSqlQuery>

#include "common/Regras.h"
#include "common/TextoArquivo.h"
#include "platform/Database.h"
#include "platform/PlanStatistics.h"
#include "platform/StatementReuse.h"

namespace vexqz {

// The name lists are built once and must keep the order row() binds: key columns first, then the
// others. m_table can take its name from m_cfg because m_cfg is declared, and so initialised,
// before it.
DocumentTable::DocumentTable(Config config) : m_cfg(std::move(config)), m_table(m_cfg.table) {
    for (const Column& c : m_cfg.key) m_keyNames << c.name;
    m_allNames = columnNames();
}

QString DocumentTable::keyCondition(const QString& alias) const { return Table::condition(m_keyNames, alias); }

// Only text is padded: a number 7 under a column of width 2 passes through as the number 7, and an
// absent value, having no type, stays null. Width 0 or Pad::None leaves text as it came too.
QVariant DocumentTable::normalize(const Column& column, const QVariant& value) {
    if (column.width <= 0 || column.pad == Pad::None || value.typeId() != QMetaType::QString) return value;
    if (column.pad == Pad::Zero) return ZerosEsquerda(value.toString(), column.width);
    return brancos(value.toString(), column.width);
}

QStringList DocumentTable::columnNames() const {
    QStringList names;
    for (const Column& c : m_cfg.key) names << c.name;
    for (const Column& c : m_cfg.columns) names << c.name;
    return names;
}

// Unlike sets(), the values are passed on without normalize. The assertion expects one value per
// column; where assertions are compiled out, the loop ends at the shorter list.
Table::Values DocumentTable::withColumns(const QVariantList& values) const {
    Q_ASSERT(m_cfg.columns.size() == values.size());
    Table::Values out;
    for (int i = 0; i < m_cfg.columns.size() && i < values.size(); ++i) out.append({m_cfg.columns[i].name, values[i]});
    return out;
}

// Two values for a key of three columns give two parameters, not three, so the result fits a
// condition over the leading key columns. keyCondition names every key column and needs the full
// key.
QVariantList DocumentTable::keyParams(const QVariantList& values) const {
    QVariantList out;
    for (int i = 0; i < values.size() && i < m_cfg.key.size(); ++i) out << normalize(m_cfg.key[i], values[i]);
    return out;
}

// value(i) answers an empty QVariant past the end of the list, so a short key still pairs every
// key column, the missing ones with null; values beyond the key are ignored.
Table::Key DocumentTable::key(const QVariantList& values) const {
    Table::Key out;
    for (int i = 0; i < m_cfg.key.size(); ++i) out.append({m_cfg.key[i].name, normalize(m_cfg.key[i], values.value(i))});
    return out;
}

// The list has exactly one entry per key column, whatever the caller gave, so it always matches
// the placeholders for m_keyNames. The space reserved also covers the other columns, because row()
// appends them to this same list.
QVariantList DocumentTable::fullKey(const QVariantList& values) const {
    QVariantList out;
    out.reserve(m_cfg.key.size() + m_cfg.columns.size());
    for (int i = 0; i < m_cfg.key.size(); ++i) out << normalize(m_cfg.key[i], values.value(i));
    return out;
}

void DocumentTable::appendColumns(QVariantList& out, const QVariantList& values) const {
    for (int i = 0; i < m_cfg.columns.size(); ++i) out << normalize(m_cfg.columns[i], values.value(i));
}

std::optional<QSqlRecord> DocumentTable::read(Database& db, const QVariantList& key) const {
    return m_table.read(db, m_keyNames, fullKey(key));
}

bool DocumentTable::exists(Database& db, const QVariantList& key) const {
    return m_table.exists(db, m_keyNames, fullKey(key));
}

QVariantList DocumentTable::row(const QVariantList& key, const QVariantList& values) const {
    QVariantList out = fullKey(key);
    appendColumns(out, values);
    return out;
}

void DocumentTable::insert(Database& db, const QVariantList& key, const QVariantList& values) const {
    m_table.insert(db, m_allNames, row(key, values));
}

bool DocumentTable::insertAhead(Database& db, const QVariantList& key, const QVariantList& values) const {
    return m_table.insertAhead(db, m_allNames, row(key, values));
}

// Cuts the rows into statements of at most 50: 120 rows make three, of 50, 50 and 20. values must
// hold an entry for each key, as it is indexed by the same i. With no keys nothing is sent and the
// answer is true.
bool DocumentTable::sendRows(const QList<QVariantList>& keys, const QList<QVariantList>& values,
                             const std::function<bool(const QString&, const QVariantList&)>& send) const {
    const QString inicio =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_cfg.table, m_allNames.join(QStringLiteral(", ")));
    const QString marcas =
        QLatin1Char('(') + QStringList(m_allNames.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    constexpr qsizetype kPorInsert = 50;  // well within the values a statement may bind
    for (qsizetype desde = 0; desde < keys.size(); desde += kPorInsert) {
        QString sql = inicio;
        QVariantList params;
        for (qsizetype i = desde; i < qMin(desde + kPorInsert, keys.size()); ++i) {
            if (i > desde) sql += QStringLiteral(", ");
            sql += marcas;
            params << row(keys[i], values[i]);
        }
        if (!send(sql, params)) return false;
    }
    return true;
}

// Each statement falls back by itself: one that cannot go ahead is run at once and the next is
// tried ahead again. The callback always answers true, so sendRows goes through all the rows.
void DocumentTable::insertRows(Database& db, const QList<QVariantList>& keys, const QList<QVariantList>& values) const {
    sendRows(keys, values, [&db](const QString& sql, const QVariantList& params) {
        if (!sendAhead(db, sql, params)) db.execute(sql, params);
        return true;
    });
}

// *sent counts statements, not rows, and is added to without being reset. With 120 rows and the
// third statement refused it grows by 2, and the first 100 rows have already been sent.
bool DocumentTable::insertRowsAhead(Database& db, const QList<QVariantList>& keys, const QList<QVariantList>& values,
                                    int* sent) const {
    return sendRows(keys, values, [&db, sent](const QString& sql, const QVariantList& params) {
        if (!sendAhead(db, sql, params)) return false;
        if (sent) ++*sent;
        return true;
    });
}

// Starts from true for every key, the answer that makes a caller delete before inserting; only
// PostgreSQL narrows it. Positions in the result are those of keys, so a repeated key gets its own
// answer at each place.
std::vector<bool> DocumentTable::stored(Database& db, const QList<QVariantList>& keys) const {
    std::vector<bool> out(std::size_t(keys.size()), true);
    if (db.backend() != Backend::PostgreSQL || keys.isEmpty()) return out;
    // The keys as rows of their own, each with its place in the list.
    QStringList nomes{QStringLiteral("n")}, iguais;
    // For a key of columns A and B the row list is named k(n, A, B) and the match reads t.A = k.A
    // AND t.B = k.B. n comes first here and in the parameters, and the two orders must stay alike.
    for (const QString& c : m_keyNames) {
        nomes << c;
        iguais << QStringLiteral("t.%1 = k.%1").arg(c);
    }
    const QString linha =
        QLatin1Char('(') + QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    QVariantList params;
    for (qsizetype i = 0; i < keys.size(); ++i) params << QString::number(i) << fullKey(keys[i]);
    QStringList existe;
    // Each key looked up by the table's key ("OFFSET 0" keeps the server from reading a whole
    // table into a hash instead, which it does when its figures, taken before the run wrote
    // its rows, say the table is small), planned anew each time, never kept prepared: a plan
    // kept from the run's start would scan the tables as they grow.
    for (const QString& tabela : QStringList{m_cfg.table} + m_cfg.details)
        existe << QStringLiteral("EXISTS (SELECT 1 FROM %1 t WHERE %2 OFFSET 0)")
                      .arg(tabela, iguais.join(QStringLiteral(" AND ")));
    // From here a key counts as stored only if the read returns its position. A key part that is
    // null equals nothing in SQL, so such a key comes back as not stored.
    out.assign(out.size(), false);
    // Tables just restored or loaded, with none of the server's figures, would be walked whole for each key.
    pgstats::analyseKeysWhereNone(db, QStringList{m_cfg.table} + m_cfg.details, m_keyNames);
    QSqlQuery q = db.select(QStringLiteral("SELECT k.n FROM (VALUES %1) AS k(%2) WHERE %3")
                                .arg(QStringList(keys.size(), linha).join(QStringLiteral(", ")),
                                     nomes.join(QStringLiteral(", ")), existe.join(QStringLiteral(" OR "))),
                            params);
    while (q.next()) {
        const int n = q.value(0).toInt();
        if (n >= 0 && n < int(out.size())) out[std::size_t(n)] = true;
    }
    return out;
}

bool DocumentTable::removeWithDetailsAhead(Database& db, const QVariantList& key) const {
    return m_table.removeWithDetailsAhead(db, m_keyNames, fullKey(key), m_cfg.details);
}

// The keys are widened one by one as in the single delete, so both forms match the same stored
// rows.
bool DocumentTable::removeAllWithDetailsAhead(Database& db, const QList<QVariantList>& keys) const {
    QList<QVariantList> full;
    full.reserve(keys.size());
    for (const QVariantList& k : keys) full << fullKey(k);
    return m_table.removeAllWithDetailsAhead(db, m_keyNames, full, m_cfg.details);
}

bool DocumentTable::sameStored(const QVariant& a, const QVariant& b) {
    return Table::same(a, b, Table::Compare::Stored);
}

// Every configured column gets an entry, so a values list that is too short sets the remaining
// columns to null rather than leaving them as they are. update and changeIfUnchanged both write
// through this.
Table::Values DocumentTable::sets(const QVariantList& values) const {
    Table::Values out;
    for (int i = 0; i < m_cfg.columns.size(); ++i)
        out.append({m_cfg.columns[i].name, normalize(m_cfg.columns[i], values.value(i))});
    return out;
}

// this-> is needed: the parameter key hides the method of that name.
int DocumentTable::update(Database& db, const QVariantList& key, const QVariantList& values) const {
    return m_table.update(db, sets(values), this->key(key));
}

DocumentTable::Change DocumentTable::changeIfUnchanged(Database& db, const QVariantList& key,
                                                       const QVariantList& values, const QSqlRecord& asRead) const {
    return m_table.changeIfUnchanged(db, this->key(key), sets(values), asRead);
}

int DocumentTable::removeWithDetails(Database& db, const QVariantList& key) const {
    return m_table.removeWithDetails(db, m_keyNames, fullKey(key), m_cfg.details);
}

DocumentTable::Change DocumentTable::removeIfUnchanged(Database& db, const QVariantList& key,
                                                       const QSqlRecord& asRead) const {
    return m_table.removeIfUnchanged(db, this->key(key), m_cfg.details, asRead);
}

// insertBody is not handed the key. It has to insert under the same one itself, or the document
// deleted here is not the one it writes.
void DocumentTable::replace(Database& db, const QVariantList& key, const std::function<void()>& insertBody) const {
    m_table.replace(db, m_keyNames, fullKey(key), m_cfg.details, insertBody);
}

Valor DocumentTable::sum(Database& db, const QString& table, const QStringList& columns, const QString& condition,
                         const QVariantList& params, bool* overflow) {
    return Table::sum(db, table, columns, condition, params, overflow);
}

// Width stays 0, so normalize returns these values untouched: key text must already have its
// stored width, or look-ups compare it as given.
QVector<DocumentTable::Column> namedColumns(std::initializer_list<const char*> names) {
    QVector<DocumentTable::Column> out;
    for (const char* n : names) out << DocumentTable::Column{.name = QString::fromLatin1(n)};
    return out;
}

}  // namespace vexqz
