#include "support/TestDb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
            // A test that changed the tables themselves leaves a schema only a new clone replaces.
            if (shape(base, schema) == m_cloneShape) {
                Copy& copy = m_copies[schema];
                // Rows written for another template do not count as the template's own.
                if (copy.from != from) copy = {from, {}};
                try {
                    copy.fills << copyRows(sideConnection(base), QStringLiteral("refill"), from, schema, copy.fills);
                    return schema;
                } catch (const DatabaseError& e) {
                    qWarning("Test schema %s not reused: %s", qPrintable(schema), qPrintable(e.text()));
                }
            }
            dropSchema(base, schema);
        }
        const QString schema = randomName("t");
        m_made << schema;  // dropped at the end, even when the clone fails halfway
        m_copies[schema] = {from, {copyRows(sideConnection(base), QStringLiteral("clone"), from, schema, {})}};
        if (m_cloneShape.isEmpty()) m_cloneShape = shape(base, schema);
        return schema;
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

    // What a test could change in a schema's make-up: its relations, their columns and
    // defaults, and the constraints, triggers, rules and functions it holds.
    QString shape(const QString& base, const QString& schema) {
        QSqlQuery q = sideConnection(base).select(QStringLiteral(R"SQL(
WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = ?)
SELECT md5(concat_ws('|',
  (SELECT string_agg(c.relname || ':' || c.relkind::text || ':' || coalesce(a.attname, '') || ':' ||
                     coalesce(format_type(a.atttypid, a.atttypmod), '') || ':' ||
                     coalesce(a.attnotnull::text, '') || ':' || coalesce(pg_get_expr(d.adbin, d.adrelid), ''),
                     ',' ORDER BY c.relname, a.attnum)
   FROM pg_class c
   LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
   LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
   WHERE c.relnamespace = (SELECT oid FROM s)),
  (SELECT string_agg(con.conname || ':' || con.contype::text, ',' ORDER BY con.conname)
   FROM pg_constraint con WHERE con.connamespace = (SELECT oid FROM s)),
  (SELECT string_agg(c.relname || ':' || t.tgname, ',' ORDER BY c.relname, t.tgname)
   FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = (SELECT oid FROM s)),
  (SELECT string_agg(c.relname || ':' || r.rulename, ',' ORDER BY c.relname, r.rulename)
   FROM pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class WHERE c.relnamespace = (SELECT oid FROM s)),
  (SELECT string_agg(p.proname, ',' ORDER BY p.proname) FROM pg_proc p
   WHERE p.pronamespace = (SELECT oid FROM s))))
)SQL"),
                                                    {schema});
        return q.next() ? q.value(0).toString() : QString();
    }

    // Runs the clone or the refill block and returns the transaction it wrote the rows in.
    static QString copyRows(Database& db, const QString& block, const QString& from, const QString& to,
                            const QStringList& fills) {
        if (block == QLatin1String("clone"))
            db.execute(cloneBlock().arg(from, to));
        else
            db.execute(refillBlock().arg(from, to, QLatin1Char('{') + fills.join(QLatin1Char(',')) + QLatin1Char('}')));
        QSqlQuery q = db.select(QStringLiteral("SELECT current_setting('vexqz.test_fill')"));
        return q.next() ? q.value(0).toString() : QString();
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
    r record;
    shown bigint;
    ours bigint;
    wanted bigint;
BEGIN
    FOR r IN SELECT c.relname, pg_relation_size(c.oid) > 0 AS written FROM pg_class c
             WHERE c.relnamespace = dst::regnamespace AND c.relkind = 'r' LOOP
        EXECUTE format('SELECT count(*) FROM %I.%I', src, r.relname) INTO wanted;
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
            if (withDemo) copyRows(side, QStringLiteral("clone"), postgresTemplate(base, false), name, {});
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
    QString m_cloneShape;
    // Copies (in use or pooled): the template last copied in and the transactions that wrote it.
    struct Copy {
        QString from;
        QStringList fills;
    };
    QHash<QString, Copy> m_copies;
    Database m_side;
    QString m_sideBase;
};

}  // namespace

bool TestDb::open(bool withDemo) {
    gBancoDados().close();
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

std::unique_ptr<Database> TestDb::openSecond(const QString& connectionName) {
    auto db = std::make_unique<Database>();
    db->open(m_settings, connectionName);
    return db;
}

TestDb::~TestDb() {
    // Closed first: the process database may hold locks in the schema being dropped.
    gBancoDados().close();
    if (!m_schema.isEmpty()) {
        QString base = m_settings.connectString;
        base.chop(QStringLiteral(";SCHEMA=").size() + m_schema.size());
        Templates::instance().release(base, m_schema);
    }
}

}  // namespace vexqz::test
