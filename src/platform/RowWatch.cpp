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

// How a statement's condition names the key's columns: for each, whether it is tied to
// parameters ("C = ?", "C IN (?, ...)", or among the names of a tuple compared by IN) and the
// positions of those parameters (none known for a tuple). A condition that leaves a column out
// (a period, a whole company) writes a range; one that ties a column to a value other than the
// row's, in a plain conjunction (no OR, no sub-query), writes other rows.
struct KeyTies {
    bool plain = false;
    QList<bool> tied;
    QList<QList<qsizetype>> params;
};

KeyTies keyTiesOf(const QString& sql, const QStringList& columns) {
    KeyTies t;
    t.tied.resize(columns.size());
    t.params.resize(columns.size());
    const qsizetype where = sql.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive);
    if (where < 0) return t;
    const QStringView condition = QStringView(sql).mid(where);
    t.plain = !condition.contains(QLatin1String(" OR "), Qt::CaseInsensitive) &&
              !sql.contains(QLatin1String("SELECT"), Qt::CaseInsensitive);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QRegularExpression tie(
            QStringLiteral(R"((?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])\s*(?:(=\s*\?)|(IN\s*\()|,[^()]*\)\s*IN\b|\)\s*IN\b))")
                .arg(QRegularExpression::escape(columns.at(c))),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = tie.match(sql, where);
        if (!m.hasMatch()) continue;
        t.tied[c] = true;
        if (m.capturedStart(1) >= 0) {
            t.params[c] << QStringView(sql).left(m.capturedEnd(1) - 1).count(u'?');
        } else if (m.capturedStart(2) >= 0) {
            qsizetype at = QStringView(sql).left(m.capturedEnd(2)).count(u'?');
            for (qsizetype k = m.capturedEnd(2); k < sql.size() && sql.at(k) != u')'; ++k)
                if (sql.at(k) == u'?') t.params[c] << at++;
        }
    }
    return t;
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
        if (t.verb == WriteVerb::Insert || w.m_columns.isEmpty() || params.isEmpty()) {
            if (holdsKey(w, params)) mark(w);
            return;
        }
        static QHash<QString, KeyTies> known;  // by key columns and statement
        const QString id = w.m_columns.join(u',') + u'|' + sql;
        auto it = known.find(id);
        if (it == known.end()) {
            if (known.size() > 1000) known.clear();
            it = known.insert(id, keyTiesOf(sql, w.m_columns));
        }
        const KeyTies& ties = *it;
        // A column tied to values none of which is the row's: other rows.
        if (ties.plain)
            for (qsizetype c = 0; c < ties.params.size(); ++c) {
                const QList<qsizetype>& at = ties.params.at(c);
                if (!at.isEmpty() && std::none_of(at.begin(), at.end(), [&](qsizetype i) {
                        return i >= params.size() || watchedText(params.at(i)) == w.m_values.at(c);
                    }))
                    return;
            }
        if (holdsKey(w, params) || ties.tied.contains(false)) mark(w);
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
    // Values not named by their columns are told by the values alone.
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
