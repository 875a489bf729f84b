#include "support/TestDb.h"

#include <QRandomGenerator>

#include "shell/Schema.h"

namespace vexqz::test {

bool postgresPass() { return qEnvironmentVariable("VEXQZ_TEST_BACKEND") == QLatin1String("postgresql"); }

bool TestDb::open(bool withDemo) {
    gBancoDados().close();
    if (postgresPass()) {
        const QString base = qEnvironmentVariable("VEXQZ_TEST_PG");
        if (base.isEmpty()) return false;
        m_schema = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        m_settings = {QStringLiteral("POSTGRESQL"), base + QStringLiteral(";SCHEMA=") + m_schema};
    } else {
        m_settings = {QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + m_dir.filePath(QStringLiteral("test.db"))};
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
    if (!m_schema.isEmpty() && gBancoDados().isOpen()) {
        try {
            gBancoDados().rollback();
            gBancoDados().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        } catch (...) {
        }
    }
    gBancoDados().close();
}

}  // namespace vexqz::test
