#pragma once
// Test databases: a fresh SQLite file in a temporary folder, or (when the test runs
// with VEXQZ_TEST_BACKEND=postgresql) a fresh schema on the server named by
// VEXQZ_TEST_PG (a connect string "SERVER=...;PORT=...;DATABASE=...;UID=...;PWD=...").
// Each is a copy of a template the schema scripts (and the demo rows) built once for the
// test programs of this build, so opening one per test case costs little.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/Database.h"

namespace vexqz::test {

class TestDb {
public:
    // Opens the process database gBancoDados() on a fresh store holding the schema.
    // withDemo also loads the demo rows. Skips the test (returns false) when the
    // PostgreSQL pass has no server.
    bool open(bool withDemo = false);
    // A second connection to the same store (another station), for lock tests.
    std::unique_ptr<Database> openSecond(const QString& connectionName = QStringLiteral("second"));
    // Another station that only runs a statement now and then: one connection kept from one open
    // to the next while the store is the same schema on the server (a connection cost the server
    // more than the statements such a station runs), a new one for each store otherwise. Never
    // left inside a transaction.
    Database& second();
    ConnectSettings settings() const { return m_settings; }
    // Opens gBancoDados() again on the same store, as it is (after a test ended its connection).
    void reconnect();
    bool isPostgres() const { return m_settings.dialect == QLatin1String("POSTGRESQL"); }
    QString folder() const { return m_dir.path(); }
    ~TestDb();

private:
    QTemporaryDir m_dir;
    ConnectSettings m_settings;
    QString m_schema;
    std::unique_ptr<Database> m_second;
    QString m_secondStore;  // the connect string m_second was opened with
};

// True when this run is the PostgreSQL pass.
bool postgresPass();

}  // namespace vexqz::test

// Use at the top of a test slot or initTestCase: opens (and skips when the PostgreSQL
// pass has no server, unless VEXQZ_TEST_PG_REQUIRED is set: then it fails).
#define VEXQZ_OPEN_TEST_DB(db, demo)                                                        \
    do {                                                                                    \
        if (!(db).open(demo)) QSKIP("PostgreSQL pass without a server (VEXQZ_TEST_PG)");   \
    } while (0)
