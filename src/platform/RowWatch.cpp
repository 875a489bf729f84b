#include "platform/RowWatch.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "platform/DatabaseShared.h"

namespace vexqz {

namespace {
std::vector<RowWatch*>& watches() {
    static std::vector<RowWatch*> w;
    return w;
}

// A value as the watch compares it: the text the drivers are given, blanks around dropped (a
// key is padded as its column stores it, and read back so).
QString watchedText(const QVariant& v) {
    const QVariant b = dbshared::bindable(v);
    return b.isNull() ? QString() : b.toString().trimmed();
}

enum class WriteVerb { None, Insert, Update, Delete };

struct WrittenTable {
    WriteVerb verb = WriteVerb::None;
    QStringView table;
};

// The words of a statement's head, one at a time.
struct HeadWords {
    QStringView text;
    qsizetype at = 0;
    QStringView next() {
        while (at < text.size() && text[at].isSpace()) ++at;
        const qsizetype from = at;
        while (at < text.size() && !text[at].isSpace() && text[at] != u'(') ++at;
        return text.mid(from, at - from);
    }
};

// What a statement writes: the table of an INSERT, REPLACE, UPDATE or DELETE (schema and
// quotes left off); WriteVerb::None for anything else.
WrittenTable writtenTableOf(const QString& sql) {
    HeadWords w{sql};
    const QStringView verb = w.next();
    auto is = [](QStringView word, const char* name) { return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    WrittenTable t;
    QStringView word;
    if (is(verb, "INSERT") || is(verb, "REPLACE")) {
        t.verb = WriteVerb::Insert;
        word = w.next();
        if (is(word, "OR")) {
            w.next();
            word = w.next();
        }
        if (!is(word, "INTO")) return {};
        word = w.next();
    } else if (is(verb, "UPDATE")) {
        t.verb = WriteVerb::Update;
        word = w.next();
        if (is(word, "OR")) {
            w.next();
            word = w.next();
        }
        if (is(word, "ONLY")) word = w.next();
    } else if (is(verb, "DELETE")) {
        t.verb = WriteVerb::Delete;
        if (!is(w.next(), "FROM")) return {};
        word = w.next();
        if (is(word, "ONLY")) word = w.next();
    } else {
        return {};
    }
    if (const qsizetype dot = word.lastIndexOf(u'.'); dot >= 0) word = word.mid(dot + 1);
    while (word.startsWith(u'"')) word = word.mid(1);
    while (word.endsWith(u'"')) word.chop(1);
    t.table = word;
    return t;
}

// Whether the statement's condition names every column by a parameter ("C = ?", "C IN (",
// or among the names of a tuple compared by IN): a write of the rows its values name. A
// condition that leaves a column out (a period, a whole company) writes a range.
bool namesEachColumn(const QString& sql, const QStringList& columns) {
    const qsizetype where = sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
    if (where < 0) return false;
    const QString condition = sql.mid(where);
    for (const QString& c : columns) {
        const QRegularExpression tied(
            QStringLiteral(R"((?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])\s*(=\s*\?|IN\s*\(|,[^()]*\)\s*IN|\)\s*IN))")
                .arg(QRegularExpression::escape(c)),
            QRegularExpression::CaseInsensitiveOption);
        if (!tied.match(condition).hasMatch()) return false;
    }
    return true;
}
}  // namespace

// The watches' state is kept by the watch; this unit's functions are the only ones to touch it.
struct RowWatchAccess {
    static bool sameTable(const RowWatch& w, QStringView table) {
        return table.compare(w.m_table, Qt::CaseInsensitive) == 0;
    }
    static bool holdsKey(const RowWatch& w, const QVariantList& values) {
        if (values.isEmpty()) return true;
        QStringList texts;
        texts.reserve(values.size());
        for (const QVariant& v : values) texts << watchedText(v);
        return std::all_of(w.m_values.begin(), w.m_values.end(),
                           [&](const QString& k) { return texts.contains(k); });
    }
    static void mark(RowWatch& w) {
        if (w.m_db->inTransaction()) w.m_pending = true;
        else w.m_touched = true;
    }
    static void write(RowWatch& w, const QString& sql, const QVariantList& params) {
        const WrittenTable t = writtenTableOf(sql);
        if (t.verb == WriteVerb::None || !sameTable(w, t.table)) return;
        if (holdsKey(w, params)) {
            mark(w);
            return;
        }
        if (t.verb == WriteVerb::Insert || w.m_columns.isEmpty()) return;
        static QHash<QString, bool> ranges;  // by statement and key columns
        const QString id = w.m_columns.join(u',') + u'|' + sql;
        auto it = ranges.find(id);
        if (it == ranges.end()) {
            if (ranges.size() > 1000) ranges.clear();
            it = ranges.insert(id, !namesEachColumn(sql, w.m_columns));
        }
        if (*it) mark(w);
    }
    static void values(RowWatch& w, const QString& table, const QVariantList& values) {
        if (sameTable(w, QStringView(table).mid(table.lastIndexOf(u'.') + 1)) && holdsKey(w, values)) mark(w);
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
    : m_db(&db), m_table(table.mid(table.lastIndexOf(u'.') + 1).toUpper()) {
    for (const QString& c : keyColumns) m_columns << c.trimmed().toUpper();
    for (const QVariant& v : keyValues) m_values << watchedText(v);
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

void noteWatchedWrite(const Database& db, const QString& sql, const QVariantList& params) {
    forWatchesOf(db, [&](RowWatch& w) { RowWatchAccess::write(w, sql, params); });
}

void noteWatchedValues(const Database& db, const QString& table, const QVariantList& values) {
    forWatchesOf(db, [&](RowWatch& w) { RowWatchAccess::values(w, table, values); });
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
