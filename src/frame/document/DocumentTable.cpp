#include "frame/document/DocumentTable.h"

#include <QSqlQuery>
#include <limits>

namespace vexqz {

namespace {

QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QString withoutTrailingBlanks(const QString& text) {
    int n = int(text.size());
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

}  // namespace

bool somaSemEstouro(Valor& a, Valor b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a.raw(), b.raw(), &out)) return false;
    a = Valor::fromRaw(out);
    return true;
}

QString DocumentTable::keyCondition(const QString& alias) const {
    QStringList parts;
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    for (const Column& c : m_cfg.key) parts << prefix + c.name + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

QVariant DocumentTable::normalize(const Column& column, const QVariant& value) {
    if (column.width <= 0 || column.pad == Pad::None || value.typeId() != QMetaType::QString) return value;
    const QString text = value.toString();
    if (column.pad == Pad::Zero)
        return (QString(column.width, QLatin1Char('0')) + text.trimmed()).right(column.width);
    return text.leftJustified(column.width, QLatin1Char(' '), true);
}

QVariantList DocumentTable::keyParams(const QVariantList& values) const {
    QVariantList out;
    for (int i = 0; i < values.size() && i < m_cfg.key.size(); ++i) out << normalize(m_cfg.key[i], values[i]);
    return out;
}

std::optional<QSqlRecord> DocumentTable::read(Database& db, const QVariantList& key) const {
    return db.first(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_cfg.table, keyCondition()), keyParams(key));
}

bool DocumentTable::exists(Database& db, const QVariantList& key) const {
    return db.exists(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(m_cfg.key.first().name, m_cfg.table,
                                                                        keyCondition()),
                     keyParams(key));
}

void DocumentTable::insert(Database& db, const QVariantList& key, const QVariantList& values) const {
    QStringList names;
    for (const Column& c : m_cfg.key) names << c.name;
    for (const Column& c : m_cfg.columns) names << c.name;
    QVariantList params = keyParams(key);
    for (int i = 0; i < m_cfg.columns.size(); ++i) params << normalize(m_cfg.columns[i], values.value(i));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(m_cfg.table, names.join(QStringLiteral(", ")), placeholders(int(names.size()))),
               params);
}

bool DocumentTable::sameStored(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    if (nullA || nullB) return nullA == nullB;
    return withoutTrailingBlanks(a.toString()) == withoutTrailingBlanks(b.toString());
}

DocumentTable::Change DocumentTable::changeIfUnchanged(Database& db, const QVariantList& key,
                                                       const QVariantList& values, const QSqlRecord& asRead) const {
    Change result = Change::Written;
    db.transaction([&] {
        // The row is held until the commit (PostgreSQL: FOR UPDATE; SQLite: the write
        // transaction is taken at its start), so nobody changes it between the check and the write.
        const QString lock = db.backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
        const auto now = db.first(
            QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(m_cfg.table, keyCondition(), lock), keyParams(key));
        if (!now) {
            result = Change::Missing;
            return;
        }
        for (int i = 0; i < now->count(); ++i) {
            const int j = asRead.indexOf(now->fieldName(i));
            if (j < 0 || !sameStored(now->value(i), asRead.value(j))) {
                result = Change::Stale;
                return;
            }
        }
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < m_cfg.columns.size(); ++i) {
            sets << m_cfg.columns[i].name + QStringLiteral(" = ?");
            params << normalize(m_cfg.columns[i], values.value(i));
        }
        params << keyParams(key);
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_cfg.table, sets.join(QStringLiteral(", ")),
                                                                  keyCondition()),
                   params);
    });
    return result;
}

int DocumentTable::removeWithDetails(Database& db, const QVariantList& key) const {
    int documents = 0;
    const QVariantList params = keyParams(key);
    db.transaction([&] {
        for (const QString& detail : m_cfg.details)
            db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(detail, keyCondition()), params);
        documents = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_cfg.table, keyCondition()), params);
    });
    return documents;
}

void DocumentTable::replace(Database& db, const QVariantList& key, const std::function<void()>& insertBody) const {
    db.transaction([&] {
        removeWithDetails(db, key);
        insertBody();
    });
}

Valor DocumentTable::sum(Database& db, const QString& table, const QStringList& columns, const QString& condition,
                         const QVariantList& params, bool* overflow) {
    QSqlQuery q = db.select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), table, condition), params);
    Valor total;
    bool ok = true;
    while (q.next())
        for (int i = 0; i < columns.size(); ++i) ok = somaSemEstouro(total, Valor::fromVariant(q.value(i))) && ok;
    if (overflow) *overflow = !ok;
    return total;
}

}  // namespace vexqz
