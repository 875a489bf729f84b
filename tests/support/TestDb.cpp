#include "support/TestDb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "shell/Schema.h"

namespace vexqz::test {

bool postgresPass() { return qEnvironmentVariable("VEXQZ_TEST_BACKEND") == QLatin1String("postgresql"); }

namespace {

QString randomName(const char* prefix) {
    return QLatin1String(prefix) + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// The SQLite templates are kept in the build tree for the next test programs: some 1,200 ALTER
// TABLE ... ADD COLUMN each have SQLite read the whole schema again, and building them cost a
// couple of seconds of processor in every database test. They are named by what makes them:
// the scripts this program holds, the code that runs them (the builds of the libraries, this
// one among them) and the day (the demo's passwords are renewed on the day they are set).
QString sharedTemplateKey() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    QDirIterator it(QStringLiteral(":/db"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext()) names << it.next();
    names.sort();
    for (const QString& name : std::as_const(names)) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) return {};
        h.addData(name.toUtf8());
        h.addData(f.readAll());
    }
#ifdef VEXQZ_TEST_TEMPLATE_INPUTS
    for (const QString& lib : QStringLiteral(VEXQZ_TEST_TEMPLATE_INPUTS).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QFileInfo fi(lib);
        h.addData(QStringLiteral("%1 %2 %3").arg(lib).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch()).toUtf8());
    }
#endif
    h.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(16));
}

// The advisory lock's first key while a program builds a template on the server (the upgrade's
// is the one before).
constexpr int kSharedTemplateLock = 1447384914;

QString sharedTemplateFolder() {
#ifdef VEXQZ_TEST_TEMPLATE_DIR
    return QStringLiteral(VEXQZ_TEST_TEMPLATE_DIR);
#else
    return {};
#endif
}

// Held while a program builds the shared template file (none where there is no such file); a
// program killed meanwhile lets go of it with its end.
class SharedFileLock {
public:
    explicit SharedFileLock(const QString& file) {
        if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return;
        m_fd = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SharedFileLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

private:
    int m_fd = -1;
};

// Builds the schema (and the demo rows) once per build of the program (see sharedTemplateKey;
// once per test program where no folder is named) and hands every open a copy: running the
// scripts and hashing the demo password cost far more than copying their result.
// SQLite: a template file per kind, copied file to file. PostgreSQL: a template schema per
// kind, cloned table by table on the server in one statement; a schema a test is done with
// goes back to a pool and the next open empties it and copies the template's rows in again,
// since making and dropping some 150 tables cost most of a database test's time.
class Templates {
public:
    static Templates& instance() {
        static Templates t;
        // The server's templates go while the SQL drivers are still loaded, before the statics.
        static const bool registered = (qAddPostRoutine([] { Templates::instance().release(); }), true);
        Q_UNUSED(registered);
        return t;
    }

    // Path of the template file (schema applied, demo rows loaded when asked).
    QString sqliteFile(bool withDemo) {
        const int kind = withDemo ? 1 : 0;
        if (!m_sqliteReady[kind]) {
            const QString path = m_dir.filePath(withDemo ? QStringLiteral("demo.db") : QStringLiteral("plain.db"));
            QFile::remove(path);
            const QString shared = sharedSqliteFile(withDemo);
            // A program building it now is waited for: the programs a run starts together would
            // each build it.
            const SharedFileLock building(shared);
            if (!shared.isEmpty() && QFile::copy(shared, path)) {
                m_sqliteReady[kind] = true;
                return path;
            }
            // The demo template starts as a copy of the bare one.
            if (withDemo && !QFile::copy(sqliteFile(false), path))
                throw DatabaseError(DbErrorKind::Other, QStringLiteral("Cannot copy the test template to %1").arg(path));
            Database db;
            db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + path}, QStringLiteral("vexqz-test-template"));
            fill(db, withDemo);
            // Everything into the main file, so copying that one file copies the whole store.
            db.select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db.close();
            m_sqliteReady[kind] = true;
            keepShared(path, shared);
        }
        return m_dir.filePath(withDemo ? QStringLiteral("demo.db") : QStringLiteral("plain.db"));
    }

    // A schema on the server named by `base` holding a copy of the template: one from the
    // pool, brought back to the template's rows, or a new clone.
    QString postgresCopy(const QString& base, bool withDemo) {
        const QString from = postgresTemplate(base, withDemo);
        while (!m_pool.isEmpty()) {
            const QString schema = m_pool.takeLast();
            // A test that changed the tables themselves leaves a schema only a new clone replaces;
            // what it only added beside them (a trigger and its function, a table) is taken away.
            if (sameShape(base, schema, from)) {
                Copy& copy = m_copies[schema];
                // Rows written for another template do not count as the template's own.
                if (copy.from != from) copy = {from, {}, copy.shape};
                try {
                    copy.fills << refill(sideConnection(base), from, schema, copy.fills);
                    return schema;
                } catch (const DatabaseError& e) {
                    qWarning("Test schema %s not reused: %s", qPrintable(schema), qPrintable(e.text()));
                }
            }
            dropSchema(base, schema);
        }
        const QString schema = randomName("t");
        m_made << schema;  // dropped at the end, even when the clone fails halfway
        m_copies[schema] = {from, {clone(sideConnection(base), from, schema)}, {}};
        m_copies[schema].shape = shape(base, schema);
        return schema;
    }

    // Whether the schema has the make-up it was cloned with, once what a test may have added
    // beside the template's tables is dropped: many tests put a fault on a table with a trigger
    // and a function of their own, and a new clone for each cost more than the test.
    bool sameShape(const QString& base, const QString& schema, const QString& from) {
        const QString cloned = m_copies.value(schema).shape;
        if (shape(base, schema) == cloned) return true;
        try {
            sideConnection(base).execute(tidyBlock().arg(from, schema));
        } catch (const DatabaseError& e) {
            qWarning("Test schema %s not tidied: %s", qPrintable(schema), qPrintable(e.text()));
            return false;
        }
        return shape(base, schema) == cloned;
    }

    // The test is done with `schema`: kept for the next open.
    void release(const QString& base, const QString& schema) {
        if (base != m_sideBase) {
            dropSchema(base, schema);
            return;
        }
        m_pool << schema;
    }

private:
    // Where this build keeps the template of the kind (empty: nowhere); the file may not be there yet.
    QString sharedSqliteFile(bool withDemo) {
        const QString key = sharedKey();
        if (key.isEmpty()) return {};
        return sharedTemplateFolder() + QLatin1Char('/') + key +
               (withDemo ? QStringLiteral("-demo.db") : QStringLiteral("-plain.db"));
    }

    // The template just built, left for the next programs: written under a name of its own and
    // renamed, so a program copying it meanwhile reads a whole file or none. The templates of
    // other keys (an older build, an earlier day) go.
    static void keepShared(const QString& built, const QString& shared) {
        if (shared.isEmpty() || QFile::exists(shared)) return;
        const QFileInfo target(shared);
        if (!QDir().mkpath(target.absolutePath())) return;
        const QString partial = shared + QStringLiteral(".") + randomName("part");
        if (!QFile::copy(built, partial)) return;
        if (!QFile::rename(partial, shared)) {
            QFile::remove(partial);
            return;
        }
        const QString key = target.fileName().section(QLatin1Char('-'), 0, 0);
        // An hour old at least: a program of an older build may still be copying it.
        for (const QFileInfo& old : QDir(target.absolutePath()).entryInfoList(QDir::Files))
            if ((!old.fileName().startsWith(key) || old.fileName().contains(QLatin1String(".part"))) &&
                old.lastModified().secsTo(QDateTime::currentDateTime()) > 3600)
                QFile::remove(old.absoluteFilePath());
    }

    void dropSchema(const QString& base, const QString& schema) {
        m_made.removeAll(schema);
        m_copies.remove(schema);
        try {
            sideConnection(base).execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        } catch (const DatabaseError& e) {
            qWarning("Test schema %s left behind: %s", qPrintable(schema), qPrintable(e.text()));
        }
    }

    // What a test could change in a schema's make-up, as a mark to compare with the one the schema
    // had when it was cloned: its relations by name, kind, count of columns and row security, and
    // for its columns, defaults, constraints, triggers, rules, policies and functions how many
    // there are and the newest catalog row of each (any of them made or altered since gets a later
    // transaction, one gone lowers the count). Cheaper than printing each column's type and
    // default: this runs for every copy taken again from the pool.
    QString shape(const QString& base, const QString& schema) {
        QSqlQuery q = sideConnection(base).select(QStringLiteral(R"SQL(
WITH s AS MATERIALIZED (SELECT oid FROM pg_namespace WHERE nspname = ?),
rel AS MATERIALIZED (SELECT oid, relname, relkind, relnatts, relrowsecurity, relforcerowsecurity FROM pg_class
                     WHERE relnamespace = (SELECT oid FROM s)),
tab AS MATERIALIZED (SELECT array_agg(oid) AS oids FROM rel)
SELECT concat_ws('|',
  (SELECT md5(string_agg(concat_ws(':', relname, relkind, relnatts, relrowsecurity, relforcerowsecurity), ','
                         ORDER BY oid)) FROM rel),
  (SELECT concat_ws(':', count(*), max(xmin::text::bigint)) FROM pg_attribute
   WHERE attrelid = ANY ((SELECT oids FROM tab)::oid[]) AND attnum > 0),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_attrdef
   WHERE adrelid = ANY ((SELECT oids FROM tab)::oid[])),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_constraint
   WHERE connamespace = (SELECT oid FROM s)),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_trigger
   WHERE tgrelid = ANY ((SELECT oids FROM tab)::oid[])),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_rewrite
   WHERE ev_class = ANY ((SELECT oids FROM tab)::oid[])),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_policy
   WHERE polrelid = ANY ((SELECT oids FROM tab)::oid[])),
  (SELECT concat_ws(':', count(*), max(oid), max(xmin::text::bigint)) FROM pg_proc
   WHERE pronamespace = (SELECT oid FROM s)))
)SQL"),
                                                    {schema});
        return q.next() ? q.value(0).toString() : QString();
    }

    // Runs the clone block and returns the transaction it wrote the rows in.
    static QString clone(Database& db, const QString& from, const QString& to) {
        db.execute(cloneBlock().arg(from, to));
        return lastFill(db);
    }
    static QString lastFill(Database& db) {
        QSqlQuery q = db.select(QStringLiteral("SELECT current_setting('vexqz.test_fill')"));
        return q.next() ? q.value(0).toString() : QString();
    }

    // Runs the refill block and returns the transaction it wrote the rows in.
    QString refill(Database& db, const QString& from, const QString& to, const QStringList& fills) {
        QString counts = QString::fromUtf8(QJsonDocument(templateRows(db, from)).toJson(QJsonDocument::Compact));
        db.execute(refillBlock().arg(from, to, QLatin1Char('{') + fills.join(QLatin1Char(',')) + QLatin1Char('}'),
                                     counts.replace(QLatin1Char('\''), QStringLiteral("''"))));
        return lastFill(db);
    }

    // How many rows each table of a template holds, counted once: nothing writes a template
    // once it is made, and counting them again for every refill took half of its time.
    const QJsonObject& templateRows(Database& db, const QString& from) {
        auto known = m_templateRows.find(from);
        if (known != m_templateRows.end()) return *known;
        QJsonObject rows;
        QSqlQuery q = db.select(QStringLiteral(
                                    "SELECT c.relname, (xpath('/row/n/text()', query_to_xml(format('SELECT count(*) AS n "
                                    "FROM %I.%I', n.nspname, c.relname), false, true, '')))[1]::text FROM pg_class c "
                                    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind = 'r'"),
                                {from});
        while (q.next()) rows.insert(q.value(0).toString(), q.value(1).toString().toLongLong());
        return *m_templateRows.insert(from, rows);
    }

    // A table still holds just what the template's copy put there when every row it shows was
    // written by one of this schema's earlier fills (`fills`: their transactions) and it shows as
    // many rows as the template: then it is left alone. Any other table that can hold rows (a
    // table never written has no pages) is emptied and filled again. DELETE, not TRUNCATE:
    // TRUNCATE makes new files for each table it names. There are no foreign keys or sequences
    // to mind.
    static QString refillBlock() {
        return QStringLiteral(R"SQL(
DO $refill$
DECLARE
    src text := '%1';
    dst text := '%2';
    fills bigint[] := '%3';
    template_rows jsonb := '%4';
    r record;
    shown bigint;
    ours bigint;
    wanted bigint;
BEGIN
    FOR r IN SELECT c.relname, pg_relation_size(c.oid) > 0 AS written FROM pg_class c
             WHERE c.relnamespace = dst::regnamespace AND c.relkind = 'r' LOOP
        wanted := coalesce((template_rows ->> r.relname)::bigint, 0);
        IF r.written THEN
            EXECUTE format('SELECT count(*), count(*) FILTER (WHERE xmin::text::bigint = ANY ($1)) FROM %I.%I',
                           dst, r.relname) INTO shown, ours USING fills;
            CONTINUE WHEN shown = ours AND shown = wanted;
            EXECUTE format('DELETE FROM %I.%I', dst, r.relname);
        END IF;
        IF wanted > 0 THEN
            EXECUTE format('INSERT INTO %I.%I SELECT * FROM %I.%I', dst, r.relname, src, r.relname);
        END IF;
    END LOOP;
    PERFORM set_config('vexqz.test_fill', (pg_current_xact_id()::text::bigint % 4294967296)::text, false);
END
$refill$)SQL");
    }

    // Drops from a copy what the template lacks: triggers, row security and its policies,
    // functions, and relations of names the template has not (their indexes and constraints go
    // with them). Changes to the template's own tables stay, for the shape to tell.
    static QString tidyBlock() {
        return QStringLiteral(R"SQL(
DO $tidy$
DECLARE
    src text := '%1';
    dst text := '%2';
    r record;
BEGIN
    FOR r IN SELECT c.relname, t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
             WHERE c.relnamespace = dst::regnamespace AND NOT t.tgisinternal LOOP
        EXECUTE format('DROP TRIGGER %I ON %I.%I', r.tgname, dst, r.relname);
    END LOOP;
    FOR r IN SELECT c.relname, p.polname FROM pg_policy p JOIN pg_class c ON c.oid = p.polrelid
             WHERE c.relnamespace = dst::regnamespace LOOP
        EXECUTE format('DROP POLICY %I ON %I.%I', r.polname, dst, r.relname);
    END LOOP;
    FOR r IN SELECT c.relname FROM pg_class c
             WHERE c.relnamespace = dst::regnamespace AND (c.relrowsecurity OR c.relforcerowsecurity) LOOP
        EXECUTE format('ALTER TABLE %I.%I NO FORCE ROW LEVEL SECURITY, DISABLE ROW LEVEL SECURITY', dst, r.relname);
    END LOOP;
    FOR r IN SELECT p.oid::regprocedure AS f, p.prokind FROM pg_proc p WHERE p.pronamespace = dst::regnamespace LOOP
        EXECUTE format('DROP %s %s CASCADE',
                       CASE r.prokind WHEN 'p' THEN 'PROCEDURE' WHEN 'a' THEN 'AGGREGATE' ELSE 'FUNCTION' END, r.f);
    END LOOP;
    FOR r IN SELECT c.relname, c.relkind FROM pg_class c
             WHERE c.relnamespace = dst::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
               AND NOT EXISTS (SELECT 1 FROM pg_class t WHERE t.relnamespace = src::regnamespace
                               AND t.relname = c.relname AND t.relkind = c.relkind) LOOP
        EXECUTE format('DROP %s IF EXISTS %I.%I CASCADE',
                       CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE'
                                      WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END, dst, r.relname);
    END LOOP;
END
$tidy$)SQL");
    }

    // The server's templates are kept there for the next programs too, named by the same key as
    // the SQLite files: one program builds each while the others starting meanwhile wait for it.
    QString postgresTemplate(const QString& base, bool withDemo) {
        const int kind = withDemo ? 1 : 0;
        if (m_pgSchema[kind].isEmpty()) {
            const QString key = sharedKey();
            const QString shared = key.isEmpty() ? QString() : QStringLiteral("tpl_%1_%2").arg(key).arg(kind);
            Database& side = sideConnection(base);
            if (!shared.isEmpty()) {
                // Tried again and again: a wait for the lock would meet the connection's lock timeout.
                while (!side.scalar(QStringLiteral("SELECT pg_try_advisory_lock(%1, hashtext(?))").arg(kSharedTemplateLock),
                                    {shared})
                            .toBool())
                    QThread::msleep(100);
                if (schemaExists(side, shared)) {
                    side.scalar(QStringLiteral("SELECT pg_advisory_unlock(%1, hashtext(?))").arg(kSharedTemplateLock),
                                {shared});
                    return m_pgSchema[kind] = shared;
                }
            }
            const auto unlock = qScopeGuard([&] {
                if (shared.isEmpty()) return;
                try {
                    sideConnection(base).scalar(
                        QStringLiteral("SELECT pg_advisory_unlock(%1, hashtext(?))").arg(kSharedTemplateLock), {shared});
                } catch (const DatabaseError&) {
                    // A connection gone has taken its lock with it.
                }
            });
            const QString name = randomName("tpl");
            m_made << name;  // dropped at the end, even when filling it fails
            // The demo template starts as a copy of the bare one.
            if (withDemo) clone(side, postgresTemplate(base, false), name);
            Database db;
            db.open({QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + name},
                    QStringLiteral("vexqz-test-template"));
            fill(db, withDemo);
            db.close();
            m_pgSchema[kind] = name;
            if (!shared.isEmpty()) {
                // Whole or not there: the others see it under its name once it is filled. Those of
                // other keys go once an hour old (a program of an older build may still be cloning one).
                Database& s = sideConnection(base);
                s.transaction([&] {
                    s.execute(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(name, shared));
                    s.execute(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2'")
                                  .arg(shared, QString::number(QDateTime::currentSecsSinceEpoch())));
                });
                m_made.removeAll(name);
                m_pgSchema[kind] = shared;
                QSqlQuery old = s.select(QStringLiteral(
                    "SELECT nspname FROM pg_namespace WHERE nspname LIKE 'tpl\\_%\\_%' AND nspname NOT LIKE ? "
                    "AND CASE WHEN obj_description(oid, 'pg_namespace') ~ '^[0-9]+$' "
                    "THEN obj_description(oid, 'pg_namespace')::bigint < ? ELSE false END"),
                    {QStringLiteral("tpl\\_") + key + QLatin1Char('%'), QDateTime::currentSecsSinceEpoch() - 3600});
                QStringList gone;
                while (old.next()) gone << old.value(0).toString();
                for (const QString& g : std::as_const(gone)) dropSchema(base, g);
            }
        }
        return m_pgSchema[kind];
    }

    static bool schemaExists(Database& db, const QString& schema) {
        return db.exists(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema});
    }

    QString sharedKey() {
        if (sharedTemplateFolder().isEmpty()) return {};
        if (m_sharedKey.isEmpty()) m_sharedKey = sharedTemplateKey();
        return m_sharedKey;
    }

    static void fill(Database& db, bool withDemo) {
        Schema::createOrUpgrade(db);
        if (withDemo) Schema::loadDemo(db);
    }

    Database& sideConnection(const QString& base) {
        if (!m_side.isOpen() || m_sideBase != base) {
            m_side.close();
            m_side.open({QStringLiteral("POSTGRESQL"), base}, QStringLiteral("vexqz-test-side"));
            m_sideBase = base;
        }
        return m_side;
    }

    // Tables with their rows, indexes and checks, then foreign keys, then views (in the order
    // they were made, so a view on a view finds it). The names are ours, made by randomName.
    static QString cloneBlock() {
        return QStringLiteral(R"SQL(
DO $clone$
DECLARE
    src text := '%1';
    dst text := '%2';
    r record;
    defs text[] := '{}';
    d text;
BEGIN
    EXECUTE format('CREATE SCHEMA %I', dst);
    FOR r IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname = src AND c.relkind = 'r' ORDER BY c.oid LOOP
        EXECUTE format('CREATE TABLE %I.%I (LIKE %I.%I INCLUDING ALL)', dst, r.relname, src, r.relname);
        EXECUTE format('INSERT INTO %I.%I SELECT * FROM %I.%I', dst, r.relname, src, r.relname);
    END LOOP;
    -- Printed with the template first in the path, the definitions name their objects unqualified.
    PERFORM set_config('search_path', src, true);
    FOR r IN SELECT c.relname, con.conname, pg_get_constraintdef(con.oid) AS def
             FROM pg_constraint con JOIN pg_class c ON c.oid = con.conrelid
             JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname = src AND con.contype = 'f' ORDER BY con.oid LOOP
        defs := defs || format('ALTER TABLE %I ADD CONSTRAINT %I %s', r.relname, r.conname, r.def);
    END LOOP;
    FOR r IN SELECT c.relname, pg_get_viewdef(c.oid) AS def FROM pg_class c
             JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname = src AND c.relkind = 'v' ORDER BY c.oid LOOP
        defs := defs || format('CREATE VIEW %I AS %s', r.relname, r.def);
    END LOOP;
    PERFORM set_config('search_path', dst, true);
    FOREACH d IN ARRAY defs LOOP
        EXECUTE d;
    END LOOP;
    PERFORM set_config('vexqz.test_fill', (pg_current_xact_id()::text::bigint % 4294967296)::text, false);
END
$clone$)SQL");
    }

    void release() {
        // The side connection may be closed by now (with the others, at the end of the
        // program): it is opened again, or the templates would stay on the server.
        m_pool.clear();
        for (const QString& schema : QStringList(m_made)) dropSchema(m_sideBase, schema);
        m_side.close();
    }

    QTemporaryDir m_dir;
    QString m_sharedKey;
    bool m_sqliteReady[2] = {false, false};
    QString m_pgSchema[2];
    QStringList m_made;   // every schema made on the server: templates, copies in use and pooled
    QStringList m_pool;   // copies no test uses now
    // Copies (in use or pooled): the template last copied in, the transactions that wrote it and
    // the schema's shape as cloned.
    struct Copy {
        QString from;
        QStringList fills;
        QString shape;
    };
    QHash<QString, Copy> m_copies;
    QHash<QString, QJsonObject> m_templateRows;  // by template: its tables' rows
    Database m_side;
    QString m_sideBase;
};

}  // namespace

bool TestDb::open(bool withDemo) {
    gBancoDados().close();
    // An SQLite store is a new file at each open: its station goes with the old one.
    if (!postgresPass()) m_second.reset();
    if (postgresPass()) {
        const QString base = qEnvironmentVariable("VEXQZ_TEST_PG");
        if (base.isEmpty()) {
            // CI names a server and asks for the pass to run; there a missing server is a failure.
            if (qEnvironmentVariableIsSet("VEXQZ_TEST_PG_REQUIRED"))
                throw DatabaseError(DbErrorKind::Other,
                                    QStringLiteral("PostgreSQL pass required, but VEXQZ_TEST_PG is not set"));
            return false;
        }
        if (!m_schema.isEmpty()) Templates::instance().release(base, m_schema);
        // Every open gets a schema of its own, so test programs can share the server at once.
        m_schema = Templates::instance().postgresCopy(base, withDemo);
        m_settings = {QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + m_schema};
    } else {
        const QString path = m_dir.filePath(QStringLiteral("test.db"));
        // A second open starts from a fresh copy again.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        if (!QFile::copy(Templates::instance().sqliteFile(withDemo), path))
            throw DatabaseError(DbErrorKind::Other, QStringLiteral("Cannot copy the test template to %1").arg(path));
        m_settings = {QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + path};
    }
    gBancoDados().open(m_settings);
    return true;
}

void TestDb::reconnect() { gBancoDados().open(m_settings); }

Database& TestDb::second() {
    if (m_second && (!m_second->isOpen() || m_secondStore != m_settings.connectString)) m_second.reset();
    if (!m_second) {
        m_second = openSecond(QStringLiteral("second-kept"));
        m_secondStore = m_settings.connectString;
    }
    if (m_second->inTransaction()) m_second->rollback();
    return *m_second;
}

std::unique_ptr<Database> TestDb::openSecond(const QString& connectionName) {
    auto db = std::make_unique<Database>();
    db->open(m_settings, connectionName);
    return db;
}

TestDb::~TestDb() {
    // Closed first: the process database may hold locks in the schema being dropped.
    m_second.reset();
    gBancoDados().close();
    if (!m_schema.isEmpty()) {
        QString base = m_settings.connectString;
        base.chop(QStringLiteral(";SCHEMA=").size() + m_schema.size());
        Templates::instance().release(base, m_schema);
    }
}

}  // namespace vexqz::test
