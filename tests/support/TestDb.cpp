#include "support/TestDb.h"

#include <QFile>
#include <QRandomGenerator>

#include "shell/Schema.h"

namespace vexqz::test {

bool postgresPass() { return qEnvironmentVariable("VEXQZ_TEST_BACKEND") == QLatin1String("postgresql"); }

namespace {
// Drops a test schema; uses the process database when it still works in that schema,
// else a short connection of its own (the test may have closed or reopened it).
void dropSchema(const ConnectSettings& settings, const QString& schema) {
    try {
        Database& main = gBancoDados();
        if (main.isOpen()) main.rollback();
        if (main.isOpen() && main.backend() == Backend::PostgreSQL &&
            main.scalar(QStringLiteral("SELECT current_schema()")).toString() == schema) {
            main.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            return;
        }
        Database side;
        side.open(settings, QStringLiteral("vexqz-test-cleanup"));
        side.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    } catch (const DatabaseError& e) {
        qWarning("Test schema %s left behind: %s", qPrintable(schema), qPrintable(e.text()));
    }
}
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
        if (!m_schema.isEmpty()) dropSchema(m_settings, m_schema);
        // Every open gets a schema of its own, so test programs can share the server at once.
        m_schema = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        m_settings = {QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + m_schema};
    } else {
        const QString path = m_dir.filePath(QStringLiteral("test.db"));
        // A second open starts from an empty store again.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        m_settings = {QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + path};
    }
    gBancoDados().open(m_settings);
    Schema::createOrUpgrade(gBancoDados());
    if (withDemo) Schema::loadDemo(gBancoDados());
    return true;
}

std::unique_ptr<Database> TestDb::openSecond(const QString& connectionName) {
    auto db = std::make_unique<Database>();
    db->open(m_settings, connectionName);
    return db;
}

TestDb::~TestDb() {
    if (!m_schema.isEmpty()) dropSchema(m_settings, m_schema);
    gBancoDados().close();
}

}  // namespace vexqz::test
