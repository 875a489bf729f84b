#include "platform/RowWatch.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Database.h"
#include "platform/DatabaseShared.h"

namespace vexqz {

namespace {
std::vector<RowWatch*>& watches() {
    static std::vector<RowWatch*> w;
    return w;
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// How one value may stand to another: any of below, equal, above; none when they cannot be
// ordered.
enum Order : unsigned { Below = 1, Equal = 2, Above = 4 };

template <typename T>
unsigned orderOf(const T& a, const T& b) {
    return a < b ? Below : (b < a ? Above : Equal);
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

QStringView withoutTrailingBlanks(QStringView s) {
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}

// Texts as a text column orders them; a CHAR column pads its values with blanks, so texts that
// differ only in trailing blanks may also be equal there.
unsigned textOrder(QStringView a, QStringView b) {
    if (a == b) return Equal;
    unsigned o = orderOf(a.compare(b), 0);
    if (withoutTrailingBlanks(a) == withoutTrailingBlanks(b)) o |= Equal;
    return o;
}

std::optional<double> asNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return v.toDouble();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// A date or date-time, a date at midnight; *dateOnly when it has no time of day.
std::optional<QDateTime> asDate(const QVariant& v, bool* dateOnly) {
    *dateOnly = false;
    if (v.typeId() == QMetaType::QDate) {
        *dateOnly = true;
        return QDateTime(v.toDate(), QTime(0, 0));
    }
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    QString s = v.toString().trimmed();
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-') return std::nullopt;
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        *dateOnly = true;
        return d.isValid() ? std::optional<QDateTime>(QDateTime(d, QTime(0, 0))) : std::nullopt;
    }
    s[10] = u'T';
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

bool allDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A column whose type is not known: every way both values can be read (as numbers, as dates, by
// day or by the time of day, as texts of digits) is an order the column may follow.
unsigned anyOrder(const QVariant& watched, const QVariant& written) {
    unsigned out = 0;
    const auto n1 = asNumber(watched), n2 = asNumber(written);
    if (n1 && n2) out |= orderOf(*n1, *n2);
    bool only1 = false, only2 = false;
    const auto d1 = asDate(watched, &only1), d2 = asDate(written, &only2);
    if (d1 && d2) {
        out |= orderOf(*d1, *d2);
        if (only1 || only2) out |= orderOf(d1->date(), d2->date());
    }
    const QString t1 = dbshared::bindable(watched).toString(), t2 = dbshared::bindable(written).toString();
    if (t1.trimmed() == t2.trimmed()) out |= Equal;
    if (allDigits(t1.trimmed()) && allDigits(t2.trimmed())) out |= textOrder(t1, t2);
    return out;
}

// How the watched value stands to a written one, as their column compares them: text as text,
// numbers as numbers, dates by their day, date-times by their time (a date at midnight). Values the
// column's kind cannot read, or a column whose type is not known, are read every way.
unsigned orderIn(RowWatch::ColumnKind kind, const QVariant& watched, const QVariant& written) {
    switch (kind) {
    case RowWatch::ColumnKind::Text:
        if (watched.typeId() == QMetaType::QString && written.typeId() == QMetaType::QString)
            return textOrder(*static_cast<const QString*>(watched.constData()),
                             *static_cast<const QString*>(written.constData()));
        if (isText(watched) && isText(written)) return textOrder(watched.toString(), written.toString());
        break;
    case RowWatch::ColumnKind::Number: {
        const auto a = asNumber(watched), b = asNumber(written);
        if (a && b) return orderOf(*a, *b);
        break;
    }
    case RowWatch::ColumnKind::Date:
    case RowWatch::ColumnKind::DateTime: {
        bool only = false;
        const auto a = asDate(watched, &only), b = asDate(written, &only);
        // A value is taken as the column's type: a date column drops a time of day.
        if (a && b) return kind == RowWatch::ColumnKind::Date ? orderOf(a->date(), b->date()) : orderOf(*a, *b);
        break;
    }
    case RowWatch::ColumnKind::Unknown: break;
    }
    return anyOrder(watched, written);
}

bool same(RowWatch::ColumnKind kind, const QVariant& watched, const QVariant& written) {
    // Texts in a text column, the common key: compared without the general reading.
    if (kind == RowWatch::ColumnKind::Text && watched.typeId() == QMetaType::QString &&
        written.typeId() == QMetaType::QString) {
        const auto* a = static_cast<const QString*>(watched.constData());
        const auto* b = static_cast<const QString*>(written.constData());
        if (a->isNull() || b->isNull()) return a->isNull() && b->isNull();
        return textOrder(*a, *b) & Equal;
    }
    if (isNull(watched) || isNull(written)) return isNull(watched) && isNull(written);
    return orderIn(kind, watched, written) & Equal;
}

// Whether the watched value is on the right side of a range's end (sideWanted Above: above
// from, Below: below to). An open end, or values that cannot be ordered, hold it.
bool withinEnd(RowWatch::ColumnKind kind, const QVariant& watched, const QVariant& end, bool included, unsigned sideWanted) {
    if (isNull(end) || isNull(watched)) return true;
    const unsigned o = orderIn(kind, watched, end);
    return !o || (o & sideWanted) || ((o & Equal) && included);
}

// The watched row as a write's reading asks about it.
class WatchedRow final : public WrittenRows::RowAsked {
public:
    WatchedRow(const QString& table, const QStringList& columns, const QVariantList& values,
               const QList<RowWatch::ColumnKind>& kinds)
        : m_table(table), m_columns(columns), m_values(values), m_kinds(kinds) {}
    const QString& table() const override { return m_table; }
    bool keyed() const override { return !m_columns.isEmpty(); }
    qsizetype keyOf(const QString& column) const override { return m_columns.indexOf(column); }
    bool among(qsizetype key, const QVariant& value) const override {
        return same(m_kinds.at(key), m_values.at(key), value);
    }
    bool within(qsizetype key, const QVariant& from, bool fromIncluded, const QVariant& to, bool toIncluded) const override {
        const RowWatch::ColumnKind kind = m_kinds.at(key);
        const QVariant& watched = m_values.at(key);
        return withinEnd(kind, watched, from, fromIncluded, Above) && withinEnd(kind, watched, to, toIncluded, Below);
    }

    // Whether the row may be among the rows described: some alternative whose every constraint
    // on a key column holds the row's value.
    bool among(const WrittenRows& written) const {
        auto holds = [&](const WrittenRows::Constraint& c) {
            const qsizetype k = keyOf(c.column);
            if (k < 0) return true;
            if (c.range) return within(k, c.from, c.fromIncluded, c.to, c.toIncluded);
            return std::any_of(c.oneOf.begin(), c.oneOf.end(), [&](const QVariant& v) { return among(k, v); });
        };
        for (const WrittenRows::Part& p : written.parts) {
            if (!p.table.isEmpty() && p.table != m_table) continue;
            if (p.anyRow || (!keyed() && (!p.alternatives.isEmpty() || !p.rows.isEmpty()))) return true;
            for (const WrittenRows::Alternative& a : p.alternatives)
                if (std::all_of(a.begin(), a.end(), holds)) return true;
            for (const WrittenRows::Rows& block : p.rows) {
                // Where each key column stands among the block's, found once for all its rows.
                QList<std::pair<qsizetype, qsizetype>> keys;  // key, position in a row
                for (qsizetype k = 0; k < m_columns.size(); ++k)
                    if (const qsizetype at = block.columns.indexOf(m_columns.at(k)); at >= 0) keys.append({k, at});
                for (const QVariantList& values : block.values)
                    if (std::all_of(keys.begin(), keys.end(), [&](const auto& kp) {
                            return kp.second >= values.size() || among(kp.first, values.at(kp.second));
                        }))
                        return true;
            }
        }
        return false;
    }

private:
    const QString& m_table;
    const QStringList& m_columns;
    const QVariantList& m_values;
    const QList<RowWatch::ColumnKind>& m_kinds;
};
}  // namespace

// The watches' state is kept by the watch; this unit's functions are the only ones to touch it.
struct RowWatchAccess {
    static WatchedRow row(const RowWatch& w) { return WatchedRow(w.m_table, w.m_columns, w.m_values, w.m_kinds); }
    static const QString& table(const RowWatch& w) { return w.m_table; }
    static void write(RowWatch& w) {
        if (w.m_db->inTransaction()) w.m_pending = true;
        else w.m_touched = true;
    }
    static void committed(RowWatch& w) {
        w.m_touched = w.m_touched || w.m_pending;
        w.m_pending = w.m_atSavepoint = false;
    }
    static void rolledBack(RowWatch& w) { w.m_pending = w.m_atSavepoint = false; }
    static void savepoint(RowWatch& w) { w.m_atSavepoint = w.m_pending; }
    static void backToSavepoint(RowWatch& w) { w.m_pending = w.m_atSavepoint; }
    static const Database* db(const RowWatch& w) { return w.m_db; }
};

namespace {
// The kinds of a table's columns as the database declares them, by upper-case name; none when
// the table cannot be read (its values are then compared every way they can be read).
QHash<QString, RowWatch::ColumnKind> columnKinds(const Database& db, const QString& table) {
    QHash<QString, RowWatch::ColumnKind> out;
    try {
        QSqlQuery q = db.backend() == Backend::PostgreSQL
                          ? db.select(QStringLiteral("SELECT upper(attname), upper(format_type(atttypid, atttypmod)) "
                                                     "FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                                                     "AND NOT attisdropped"),
                                      {table})
                          : db.select(QStringLiteral("SELECT upper(name), upper(type) FROM pragma_table_info(?)"), {table});
        while (q.next()) {
            const QString type = q.value(1).toString();
            auto kind = RowWatch::ColumnKind::Unknown;
            if (type.startsWith(u"TIMESTAMP") || type.startsWith(u"DATETIME")) kind = RowWatch::ColumnKind::DateTime;
            else if (type == u"DATE") kind = RowWatch::ColumnKind::Date;
            else if (type.contains(u"CHAR") || type.contains(u"TEXT") || type.contains(u"CLOB"))
                kind = RowWatch::ColumnKind::Text;
            else if (type.contains(u"INT") || type.contains(u"NUMERIC") || type.contains(u"DECIMAL") ||
                     type.contains(u"REAL") || type.contains(u"DOUB") || type.contains(u"FLOA"))
                kind = RowWatch::ColumnKind::Number;
            out.insert(q.value(0).toString(), kind);
        }
    } catch (const DatabaseError&) {
    }
    return out;
}
}  // namespace

RowWatch::RowWatch(const Database& db, const QString& table, const QStringList& keyColumns,
                   const QVariantList& keyValues)
    : m_db(&db), m_table(WrittenRows::tableName(table)), m_values(keyValues) {
    for (const QString& c : keyColumns) m_columns << c.trimmed().toUpper();
    // Values not named by their columns: the row cannot be told from others of its table.
    if (m_columns.size() != m_values.size()) m_columns.clear();
    // Asked once for the watch, so that a write's values are compared as the key's columns
    // compare them.
    if (!m_columns.isEmpty()) {
        const QHash<QString, ColumnKind> kinds = columnKinds(db, table.trimmed());
        for (const QString& c : std::as_const(m_columns)) m_kinds << kinds.value(c, ColumnKind::Unknown);
    }
    watches().push_back(this);
    ++dbshared::rowWatchesAlive;
}

RowWatch::~RowWatch() {
    auto& all = watches();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    --dbshared::rowWatchesAlive;
}

void RowWatch::noteWrite(const Database& db, const QString& sql, const QVariantList& params) {
    dbshared::noteWrite(db, sql, params);
}

namespace dbshared {

namespace {
template <typename Each>
void forWatchesOf(const Database& db, Each each) {
    for (RowWatch* w : watches())
        if (RowWatchAccess::db(*w) == &db) each(*w);
}
}  // namespace

void noteWatchedWrite(const Database& db, const QString& sql, const QVariantList& params, DescribeWritten written) {
    std::optional<WrittenRows> described;  // asked for once, for the first watch it may concern
    forWatchesOf(db, [&](RowWatch& w) {
        const WatchedRow row = RowWatchAccess::row(w);
        if (written) {
            // A text that names the tables it writes, and not the watch's, cannot have written
            // its row: the road's description is not built.
            if (!WrittenRows::mayWriteTable(sql, RowWatchAccess::table(w))) return;
            if (!described) described = written();
            if (row.among(*described)) RowWatchAccess::write(w);
        } else if (WrittenRows::statementMayHold(sql, params, row).value_or(false)) {
            RowWatchAccess::write(w);
        }
    });
}

void watchedTransactionStep(const Database& db, TransactionStep step) {
    forWatchesOf(db, [&](RowWatch& w) {
        switch (step) {
        case TransactionStep::Committed: RowWatchAccess::committed(w); break;
        case TransactionStep::RolledBack: RowWatchAccess::rolledBack(w); break;
        case TransactionStep::Savepoint: RowWatchAccess::savepoint(w); break;
        case TransactionStep::BackToSavepoint: RowWatchAccess::backToSavepoint(w); break;
        }
    });
}

}  // namespace dbshared
}  // namespace vexqz
