#include "platform/RowWatch.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QLocale>
#include <algorithm>
#include <cmath>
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

QStringView withoutPadding(QStringView s) {
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}

// Texts by their code points, as SQLite's binary collation and a server's "C" order them (UTF-16
// units alone would put a character past U+E000 after one beyond U+FFFF).
int codePointCompare(QStringView a, QStringView b) {
    const auto key = [](char16_t u) -> int { return u >= 0xD800 && u <= 0xDFFF ? u + 0x2000 : u >= 0xE000 ? u - 0x800 : u; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return key(a[i].unicode()) < key(b[i].unicode()) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Texts as a text column orders them: by code point, or in any order where the server's collation
// follows a language (equal texts are equal in either). A CHAR column pads its values with blanks,
// so texts that differ only in trailing blanks may also be equal there.
unsigned textOrder(QStringView a, QStringView b, bool collated = false) {
    if (a == b) return Equal;
    unsigned o = collated ? Below | Above : orderOf(codePointCompare(a, b), 0);
    if (withoutPadding(a) == withoutPadding(b)) o |= Equal;
    return o;
}

// A number as a key compares it: exactly, by its digits (an integer beyond 2^53 as well), where
// it has them; a floating value only by its magnitude.
struct Number {
    bool exact = false;
    bool negative = false;
    QString whole, fraction;  // exact: digits, without leading (whole) or trailing (fraction) zeros
    double approximate = 0;
};

std::optional<Number> digitsOf(QStringView text) {
    Number n;
    n.exact = true;
    QStringView s = text.trimmed();
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        n.negative = s.front() == u'-';
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(u'.');
    QStringView whole = point < 0 ? s : s.left(point), fraction = point < 0 ? QStringView() : s.mid(point + 1);
    const auto digits = [](QStringView d) {
        return std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.size() + fraction.size() == 0 || !digits(whole) || !digits(fraction)) return std::nullopt;
    while (!whole.isEmpty() && whole.front() == u'0') whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0') fraction.chop(1);
    n.whole = whole.toString();
    n.fraction = fraction.toString();
    if (n.whole.isEmpty() && n.fraction.isEmpty()) n.negative = false;
    n.approximate = QLocale::c().toDouble(text.trimmed());
    return n;
}

std::optional<Number> asNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return digitsOf(QString::number(v.toLongLong()));
    case QMetaType::ULongLong: return digitsOf(QString::number(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole value below 2^53 has its digits; any other is its magnitude (a larger one may
        // stand for any of its neighbours, as a server's NUMERIC read back as a double does).
        if (std::trunc(d) == d && std::abs(d) < 9007199254740992.0) return digitsOf(QString::number(qint64(d)));
        Number n;
        n.approximate = d;
        return n;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = v.toString();
        if (auto n = digitsOf(text)) return n;
        if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return std::nullopt;
        // An exponent: its magnitude.
        bool ok = false;
        Number n;
        n.approximate = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? std::optional<Number>(n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

unsigned numberOrder(const Number& a, const Number& b) {
    if (!a.exact || !b.exact) {
        // A magnitude near the other value may stand either way of it.
        const double scale = std::max({1.0, std::abs(a.approximate), std::abs(b.approximate)});
        if (std::abs(a.approximate - b.approximate) <= scale * 1e-12) return Below | Equal | Above;
        return orderOf(a.approximate, b.approximate);
    }
    if (a.negative != b.negative) return a.negative ? Below : Above;
    unsigned magnitude = a.whole.size() != b.whole.size() ? orderOf(a.whole.size(), b.whole.size())
                                                          : orderOf(a.whole.compare(b.whole), 0);
    if (magnitude == Equal) magnitude = orderOf(a.fraction.compare(b.fraction), 0);
    if (!a.negative || magnitude == Equal) return magnitude;
    return magnitude == Below ? Above : Below;
}

unsigned numberOrder(const QVariant& a, const QVariant& b) {
    const auto n1 = asNumber(a), n2 = asNumber(b);
    return n1 && n2 ? numberOrder(*n1, *n2) : 0;
}

bool allDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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
    // A server reads a day's digits alone, "20240301", as that day too.
    if (s.size() >= 8 && allDigits(QStringView(s).left(8)) && (s.size() == 8 || s.at(8) == u' ' || s.at(8) == u'T'))
        s = s.left(4) + u'-' + s.mid(4, 2) + u'-' + s.mid(6);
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

// A column whose type is not known: every way both values can be read (as numbers, as dates, by
// day or by the time of day, as texts of digits) is an order the column may follow.
unsigned anyOrder(const QVariant& watched, const QVariant& written) {
    unsigned out = numberOrder(watched, written);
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

// How SQLite compares a column's value with a value bound to it. The column's affinity converts a
// bound text that reads as a number into one where the column is numeric (a date's is: DATE and
// TIMESTAMP declare no other), and a number into text where the column is text; then every number
// comes before every text, numbers compare by value and texts by their code points, whatever the
// column's type says they mean ("2024-03-01" before "2024-03-01 10:00:00", "2024-03-01 10:00:00"
// before "2024-03-01T10:00:00").
enum class Affinity { Text, Numeric, None };

unsigned sqliteOrder(Affinity affinity, const QVariant& watched, const QVariant& written) {
    enum Class { Null, Numeric, Text, Blob };
    struct Value {
        Class kind = Null;
        QVariant value{};
    };
    const auto valueOf = [affinity](const QVariant& v) -> Value {
        if (isNull(v)) return {};
        if (v.typeId() == QMetaType::QByteArray) return {Blob, v};
        const bool number = v.typeId() != QMetaType::QString && asNumber(v).has_value();
        if (number && affinity != Affinity::Text) return {Numeric, v};
        // A floating value becomes text as SQLite writes it: fifteen digits, a point always.
        const bool floating = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        QString text = floating ? QString::number(v.toDouble(), 'g', 15) : dbshared::bindable(v).toString();
        if (floating && allDigits(QStringView(text).mid(text.startsWith(u'-') ? 1 : 0))) text += QStringLiteral(".0");
        if (affinity == Affinity::Numeric && asNumber(text)) return {Numeric, text};
        return {Text, text};
    };
    const Value a = valueOf(watched), b = valueOf(written);
    if (a.kind != b.kind) return orderOf(int(a.kind), int(b.kind));
    switch (a.kind) {
    case Null: return Equal;
    case Numeric: return numberOrder(a.value, b.value);
    case Text: return orderOf(codePointCompare(a.value.toString(), b.value.toString()), 0);
    case Blob: return orderOf(a.value.toByteArray().compare(b.value.toByteArray()), 0);
    }
    return 0;
}

// How the watched value stands to a written one, as their column compares them: text as text,
// numbers as numbers, dates by their day, date-times by their time (a date at midnight), as a
// server takes them; on SQLite also as SQLite compares them (a text date compared as text).
// Values the column's kind cannot read, or a column whose type is not known, are read every way.
unsigned kindOrder(RowWatch::ColumnKind kind, const QVariant& watched, const QVariant& written) {
    switch (kind) {
    case RowWatch::ColumnKind::Text:
    case RowWatch::ColumnKind::CollatedText:
        if (isText(watched) && isText(written))
            return textOrder(watched.toString(), written.toString(), kind == RowWatch::ColumnKind::CollatedText);
        break;
    case RowWatch::ColumnKind::Number:
        if (const unsigned o = numberOrder(watched, written)) return o;
        break;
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

unsigned orderIn(RowWatch::ColumnKind kind, bool sqlite, const QVariant& watched, const QVariant& written) {
    unsigned o = kindOrder(kind, watched, written);
    if (!sqlite) return o;
    switch (kind) {
    case RowWatch::ColumnKind::Text:
    case RowWatch::ColumnKind::CollatedText: return o | sqliteOrder(Affinity::Text, watched, written);
    case RowWatch::ColumnKind::Unknown:
        o |= sqliteOrder(Affinity::None, watched, written);
        [[fallthrough]];
    default: return o | sqliteOrder(Affinity::Numeric, watched, written);
    }
}

// Whether the watched value may equal a written one. Values that cannot be compared count.
bool same(RowWatch::ColumnKind kind, bool sqlite, const QVariant& watched, const QVariant& written) {
    // Texts in a text column, the common key: compared without the general reading.
    if (kind == RowWatch::ColumnKind::Text && watched.typeId() == QMetaType::QString &&
        written.typeId() == QMetaType::QString) {
        const auto* a = static_cast<const QString*>(watched.constData());
        const auto* b = static_cast<const QString*>(written.constData());
        if (a->isNull() || b->isNull()) return a->isNull() && b->isNull();
        return textOrder(*a, *b) & Equal;
    }
    if (isNull(watched) || isNull(written)) return isNull(watched) && isNull(written);
    const unsigned o = orderIn(kind, sqlite, watched, written);
    return !o || (o & Equal);
}

// Whether the watched value is on the right side of a range's end (sideWanted Above: above
// from, Below: below to). An open end, or values that cannot be ordered, hold it.
bool withinEnd(RowWatch::ColumnKind kind, bool sqlite, const QVariant& watched, const QVariant& end, bool included,
               unsigned sideWanted) {
    if (isNull(end) || isNull(watched)) return true;
    const unsigned o = orderIn(kind, sqlite, watched, end);
    return !o || (o & sideWanted) || ((o & Equal) && included);
}

// The watched row as a write's reading asks about it.
class WatchedRow final : public WrittenRows::RowAsked {
public:
    WatchedRow(const QString& table, const QStringList& columns, const QVariantList& values,
               const QList<RowWatch::ColumnKind>& kinds, bool sqlite)
        : m_table(table), m_columns(columns), m_values(values), m_kinds(kinds), m_sqlite(sqlite) {}
    const QString& table() const override { return m_table; }
    bool keyed() const override { return !m_columns.isEmpty(); }
    qsizetype keyOf(const QString& column) const override { return m_columns.indexOf(column); }
    bool among(qsizetype key, const QVariant& value) const override {
        return same(m_kinds.at(key), m_sqlite, m_values.at(key), value);
    }
    bool within(qsizetype key, const QVariant& from, bool fromIncluded, const QVariant& to, bool toIncluded) const override {
        const RowWatch::ColumnKind kind = m_kinds.at(key);
        const QVariant& watched = m_values.at(key);
        return withinEnd(kind, m_sqlite, watched, from, fromIncluded, Above) &&
               withinEnd(kind, m_sqlite, watched, to, toIncluded, Below);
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
    bool m_sqlite;
};
}  // namespace

// The watches' state is kept by the watch; this unit's functions are the only ones to touch it.
struct RowWatchAccess {
    static WatchedRow row(const RowWatch& w) {
        return WatchedRow(w.m_table, w.m_columns, w.m_values, w.m_kinds, w.m_db->backend() == Backend::SQLite);
    }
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
        // On a server, whether a text column orders its values by code point: the "C" collations,
        // the database's own when it is one (a provider other than the system's follows a language).
        QSqlQuery q =
            db.backend() == Backend::PostgreSQL
                ? db.select(QStringLiteral(
                                "SELECT upper(a.attname), upper(format_type(a.atttypid, a.atttypmod)), "
                                "COALESCE(c.collname IN ('C', 'POSIX', 'ucs_basic') OR (c.collname = 'default' AND "
                                "d.datcollate IN ('C', 'POSIX', 'C.UTF-8', 'C.utf8') AND "
                                "COALESCE(to_jsonb(d) ->> 'datlocprovider', 'c') = 'c'), false) "
                                "FROM pg_attribute a LEFT JOIN pg_collation c ON c.oid = a.attcollation "
                                "JOIN pg_database d ON d.datname = current_database() "
                                "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped"),
                            {table})
                : db.select(QStringLiteral("SELECT upper(name), upper(type), 1 FROM pragma_table_info(?)"), {table});
        while (q.next()) {
            const QString type = q.value(1).toString();
            auto kind = RowWatch::ColumnKind::Unknown;
            if (type.startsWith(u"TIMESTAMP") || type.startsWith(u"DATETIME")) kind = RowWatch::ColumnKind::DateTime;
            else if (type == u"DATE") kind = RowWatch::ColumnKind::Date;
            else if (type.contains(u"CHAR") || type.contains(u"TEXT") || type.contains(u"CLOB"))
                kind = q.value(2).toBool() ? RowWatch::ColumnKind::Text : RowWatch::ColumnKind::CollatedText;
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
