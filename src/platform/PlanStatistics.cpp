#include "platform/PlanStatistics.h"

#include "platform/Database.h"
#include "platform/PostgresText.h"

#include <postgresql/libpq-fe.h>
#include <poll.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <utility>

namespace vexqz::pgstats {

using namespace Qt::StringLiterals;

namespace {

// How long a wait for the server sleeps before it lets the caller pulse again.
constexpr int kSliceMs = 10;

struct FreeAnswer {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Answer = std::unique_ptr<PGresult, FreeAnswer>;

// Runs sql on c with its values, pulsing while the server works: its last result, or none
// when it could not be sent.
Answer ask(pg_conn* c, const QByteArray& sql, const std::vector<const char*>& values,
           const std::function<void()>& pulse) {
    if (!PQsendQueryParams(c, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        return nullptr;
    Answer last;
    for (;;) {
        awaitResult(c, pulse);
        Answer r(PQgetResult(c));
        if (!r) break;
        last = std::move(r);
    }
    return last;
}

bool succeeded(const Answer& a) {
    return a && (PQresultStatus(a.get()) == PGRES_COMMAND_OK || PQresultStatus(a.get()) == PGRES_TUPLES_OK);
}

// Every table a plan reads (as its VERBOSE form names them), in its nodes and sub-plans.
void tablesOf(const QJsonValue& v, QSet<std::pair<QString, QString>>& out) {
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray()) tablesOf(e, out);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.contains(u"Relation Name"_s) && o.contains(u"Schema"_s))
            out.insert({o.value(u"Schema"_s).toString(), o.value(u"Relation Name"_s).toString()});
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it->isArray() || it->isObject()) tablesOf(*it, out);
    }
}

// A text array as the server reads it: {"a","b"}.
QByteArray textArray(const QStringList& items) {
    QByteArray out = "{";
    for (const QString& item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (const char ch : item.toUtf8()) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out + '}';
}

// Of the tables named (schema, empty for the current one, and name, in turn), each that is a
// table: its name as schema.table, quoted as an identifier where it must be; whether the server
// holds statistics of it that the user may read; whether it holds rows (its pages, a
// transaction's own rows too); and whether the user may analyse it (its owner's or the database
// owner's rights, or the right to maintain it where the server has one). Each table's
// statistics are looked up by its name (the LIMIT keeps the look a walk of the catalogue's
// index, never a pass over every statistic of the database).
const QString kStatistics = u"SELECT format('%I.%I', n.nspname, c.relname), e.tem IS NOT NULL, "
    "pg_relation_size(c.oid) > 0, pg_has_role(c.relowner, 'USAGE') OR pg_has_role(d.datdba, 'USAGE') "
    "OR CASE WHEN current_setting('server_version_num')::int >= 170000 THEN has_table_privilege(c.oid, 'MAINTAIN') "
    "ELSE false END "
    "FROM unnest(CAST(? AS text[]), CAST(? AS text[])) AS r(s, t) "
    "JOIN pg_namespace n ON n.nspname = COALESCE(NULLIF(r.s, ''), current_schema()) "
    "JOIN pg_class c ON c.relnamespace = n.oid AND c.relname = r.t "
    "JOIN pg_database d ON d.datname = current_database() "
    "LEFT JOIN LATERAL (SELECT 1 AS tem FROM pg_stats s WHERE s.schemaname = n.nspname AND s.tablename = c.relname "
    "LIMIT 1) e ON true WHERE c.relkind IN ('r', 'm')"_s;

}  // namespace

void awaitResult(pg_conn* c, const std::function<void()>& pulse) {
    const int socket = PQsocket(c);
    while (PQisBusy(c)) {
        if (pulse) pulse();
        pollfd p{socket, POLLIN, 0};
        ::poll(&p, 1, kSliceMs);
        if (!PQconsumeInput(c)) break;
    }
}

Left gatherBeforeRead(pg_conn* c, const QByteArray& statement, const std::vector<const char*>& values, bool inTransaction,
                      const std::function<void()>& pulse) {
    // Inside a transaction a failure here would abort it: the look is a unit of its own there.
    if (inTransaction && !succeeded(ask(c, "SAVEPOINT vexqz_estatisticas", {}, pulse))) return {};
    Left left;
    bool looked = false;
    // What the look found, its savepoint let go: undone first where a statement of it failed.
    const auto end = [&](bool clean) {
        if (inTransaction) {
            if (!clean) ask(c, "ROLLBACK TO SAVEPOINT vexqz_estatisticas", {}, pulse);
            ask(c, "RELEASE SAVEPOINT vexqz_estatisticas", {}, pulse);
        }
        return looked ? left : Left{};
    };
    const Answer plan = ask(c, "EXPLAIN (VERBOSE, FORMAT JSON) " + statement, values, pulse);
    if (!succeeded(plan) || PQntuples(plan.get()) < 1) return end(false);
    QSet<std::pair<QString, QString>> tables;
    tablesOf(QJsonDocument::fromJson(QByteArray(PQgetvalue(plan.get(), 0, 0))).array(), tables);
    if (tables.isEmpty()) {
        looked = true;
        return end(true);
    }
    QStringList schemas, names;
    for (const auto& [schema, name] : std::as_const(tables)) {
        schemas << schema;
        names << name;
    }
    const QByteArray schemaArray = textArray(schemas), nameArray = textArray(names);
    static const QByteArray statistics = pgtext::numbered(kStatistics);
    const Answer found = ask(c, statistics, {schemaArray.constData(), nameArray.constData()}, pulse);
    if (!succeeded(found)) return end(false);
    looked = true;
    QStringList mine;
    for (int i = 0; i < PQntuples(found.get()); ++i) {
        const auto yes = [&](int column) { return *PQgetvalue(found.get(), i, column) == 't'; };
        if (yes(1) || !yes(2)) continue;
        const QString table = QString::fromUtf8(PQgetvalue(found.get(), i, 0));
        left.any = true;
        if (yes(3)) mine << table;
        else left.notOwned << table;
    }
    left.notOwned.sort();
    if (mine.isEmpty()) return end(true);
    // As the server's own gathering would: its sample and its figures for every column, which
    // the host's other modules plan by too. One that fails (another station analysing the same
    // table past the wait for its lock) leaves the read planned as when it may not.
    mine.sort();
    const bool analysed = succeeded(ask(c, "ANALYZE " + mine.join(u", "_s).toUtf8(), {}, pulse));
    left.any = !left.notOwned.isEmpty() || !analysed;
    return end(analysed);
}

void analyseKeysWhereNone(Database& db, const QStringList& tables, const QStringList& key) {
    if (db.backend() != Backend::PostgreSQL || tables.isEmpty()) return;
    // The tables seen with statistics, or that the program's user may not analyse, by database:
    // not asked again (the catalogue was read again for every key check of a run).
    static QHash<QString, QSet<QString>> seen;
    QSet<QString>& known = seen[db.settings().connectString];
    QStringList names;
    for (const QString& t : tables)
        if (!known.contains(t.toLower())) names << t.toLower();
    if (names.isEmpty()) return;
    QStringList none;
    QSqlQuery q = db.select(kStatistics, {QString::fromUtf8(textArray(QStringList(names.size(), QString()))),
                                          QString::fromUtf8(textArray(names))});
    while (q.next()) {
        const QString table = q.value(0).toString();
        if (q.value(1).toBool() || !q.value(3).toBool()) known.insert(table.section(u'.', -1));
        else if (q.value(2).toBool()) none << table;
    }
    // As a unit gathers the figures of a table grown past them (InsercoesJuntas): its key's
    // columns from a sample of some thousands of rows, inside the unit, before its statements.
    for (const QString& table : std::as_const(none))
        db.execute(u"SET LOCAL default_statistics_target = 10; ANALYZE "_s + table +
                   (key.isEmpty() ? QString() : u" ("_s + key.join(u", "_s) + u')'));
}

}  // namespace vexqz::pgstats
