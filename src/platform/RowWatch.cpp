#include "platform/RowWatch.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/DatabaseShared.h"

namespace vexqz {

namespace {
std::vector<RowWatch*>& watches() {
    static std::vector<RowWatch*> w;
    return w;
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A value as text, blanks around dropped (a key is padded as its column stores it, and read back
// so); a date-time as the drivers are given it.
QString asText(const QVariant& v) { return dbshared::bindable(v).toString().trimmed(); }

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

// A date or date-time; *dateOnly when it has no time of day.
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

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// How a watched value orders against a written one, in each way both can be read (as numbers,
// as dates, as texts of digits): a column holds one kind, and which is not known here, so each
// order is one the column may follow. Empty when the values cannot be ordered.
std::vector<int> ordersOf(const QVariant& watched, const QVariant& written) {
    std::vector<int> out;
    auto sign = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    const auto n1 = asNumber(watched), n2 = asNumber(written);
    if (n1 && n2) out.push_back(sign(*n1, *n2));
    bool only1 = false, only2 = false;
    const auto d1 = asDate(watched, &only1), d2 = asDate(written, &only2);
    if (d1 && d2) out.push_back(only1 || only2 ? sign(d1->date(), d2->date()) : sign(*d1, *d2));
    const QString t1 = asText(watched), t2 = asText(written);
    if (allDigits(t1) && allDigits(t2)) out.push_back(sign(t1.compare(t2), 0));
    return out;
}

bool same(const QVariant& watched, const QVariant& written) {
    if (isNull(watched) || isNull(written)) return isNull(watched) && isNull(written);
    if (asText(watched) == asText(written)) return true;
    const std::vector<int> orders = ordersOf(watched, written);
    return std::find(orders.begin(), orders.end(), 0) != orders.end();
}

// Whether the watched value is on the right side of a range's end (sideWanted 1: above from,
// -1: below to). An open end, or values that cannot be ordered, hold it.
bool withinEnd(const QVariant& watched, const QVariant& end, bool included, int sideWanted) {
    if (isNull(end) || isNull(watched)) return true;
    const std::vector<int> orders = ordersOf(watched, end);
    if (orders.empty()) return true;
    return std::any_of(orders.begin(), orders.end(), [&](int o) { return o == sideWanted || (o == 0 && included); });
}

bool holds(const QVariant& watched, const WrittenRows::Constraint& c) {
    if (c.range) return withinEnd(watched, c.from, c.fromIncluded, 1) && withinEnd(watched, c.to, c.toIncluded, -1);
    return std::any_of(c.oneOf.begin(), c.oneOf.end(), [&](const QVariant& v) { return same(watched, v); });
}
}  // namespace

// The watches' state is kept by the watch; this unit's functions are the only ones to touch it.
struct RowWatchAccess {
    // Whether the row watched may be among the rows described: some alternative whose every
    // constraint on a key column holds the row's value.
    static bool mayHold(const RowWatch& w, const WrittenRows& written) {
        for (const WrittenRows::Part& p : written.parts) {
            if (!p.table.isEmpty() && p.table != w.m_table) continue;
            if (p.anyRow || (w.m_columns.isEmpty() && !p.alternatives.isEmpty())) return true;
            for (const WrittenRows::Alternative& a : p.alternatives)
                if (std::all_of(a.begin(), a.end(), [&](const WrittenRows::Constraint& c) {
                        const qsizetype k = w.m_columns.indexOf(c.column);
                        return k < 0 || holds(w.m_values.at(k), c);
                    }))
                    return true;
        }
        return false;
    }
    static void write(RowWatch& w, const WrittenRows& written) {
        if (!mayHold(w, written)) return;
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

RowWatch::RowWatch(const Database& db, const QString& table, const QStringList& keyColumns,
                   const QVariantList& keyValues)
    : m_db(&db), m_table(WrittenRows::tableName(table)), m_values(keyValues) {
    for (const QString& c : keyColumns) m_columns << c.trimmed().toUpper();
    // Values not named by their columns: the row cannot be told from others of its table.
    if (m_columns.size() != m_values.size()) m_columns.clear();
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
    if (std::none_of(watches().begin(), watches().end(), [&](RowWatch* w) { return RowWatchAccess::db(*w) == &db; }))
        return;
    const std::optional<WrittenRows> rows = written ? std::optional<WrittenRows>(written())
                                                    : WrittenRows::ofStatement(sql, params);
    if (!rows) return;
    forWatchesOf(db, [&](RowWatch& w) { RowWatchAccess::write(w, *rows); });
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
