#include "support/TestDb.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include "shell/Schema.h"

namespace vexqz::test {

bool postgresPass() { return qEnvironmentVariable("VEXQZ_TEST_BACKEND") == QLatin1String("postgresql"); }

namespace {

QString randomName(const char* prefix) {
    return QLatin1String(prefix) + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Builds the schema (and the demo rows) once per test program and hands every open a copy:
// running the scripts and hashing the demo password cost far more than copying their result.
// SQLite: a template file per kind, copied file to file. PostgreSQL: a template schema per
// kind, cloned table by table on the server in one statement.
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
        }
        return m_dir.filePath(withDemo ? QStringLiteral("demo.db") : QStringLiteral("plain.db"));
    }

    // Creates schema `target` on the server named by `base` as a copy of the template.
    void clonePostgres(const QString& base, const QString& target, bool withDemo) {
        clone(sideConnection(base), postgresTemplate(base, withDemo), target);
    }

    void dropSchema(const QString& base, const QString& schema) {
        try {
            sideConnection(base).execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        } catch (const DatabaseError& e) {
            qWarning("Test schema %s left behind: %s", qPrintable(schema), qPrintable(e.text()));
        }
    }

private:
    QString postgresTemplate(const QString& base, bool withDemo) {
        const int kind = withDemo ? 1 : 0;
        if (m_pgSchema[kind].isEmpty()) {
            const QString name = randomName("tpl");
            m_pgMade << name;  // dropped at the end, even when filling it fails
            // The demo template starts as a copy of the bare one.
            if (withDemo) clone(sideConnection(base), postgresTemplate(base, false), name);
            Database db;
            db.open({QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + name},
                    QStringLiteral("vexqz-test-template"));
            fill(db, withDemo);
            db.close();
            m_pgSchema[kind] = name;
        }
        return m_pgSchema[kind];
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
    static void clone(Database& db, const QString& from, const QString& to) {
        db.execute(QStringLiteral(R"SQL(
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
END
$clone$)SQL")
                       .arg(from, to));
    }

    void release() {
        // The side connection may be closed by now (with the others, at the end of the
        // program): it is opened again, or the templates would stay on the server.
        for (const QString& schema : std::as_const(m_pgMade)) {
            try {
                sideConnection(m_sideBase).execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
            } catch (const DatabaseError& e) {
                qWarning("Test template %s left behind: %s", qPrintable(schema), qPrintable(e.text()));
            }
        }
        m_pgMade.clear();
        m_side.close();
    }

    QTemporaryDir m_dir;
    bool m_sqliteReady[2] = {false, false};
    QString m_pgSchema[2];
    QStringList m_pgMade;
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
        if (!m_schema.isEmpty()) Templates::instance().dropSchema(base, m_schema);
        // Every open gets a schema of its own, so test programs can share the server at once.
        m_schema = randomName("t");
        m_settings = {QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + m_schema};
        Templates::instance().clonePostgres(base, m_schema, withDemo);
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
        Templates::instance().dropSchema(base, m_schema);
    }
}

}  // namespace vexqz::test
