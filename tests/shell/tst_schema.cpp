// Creating the schema and loading the demo rows on both backends (VEXQZ_BOTH_BACKENDS:
// ctest also runs this program against PostgreSQL as tst_schema_pg).
#include <QtTest>

#include "platform/Crypto.h"
#include "shell/Schema.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_schema {
using namespace vexqz;

// Checks that opening a store builds the whole schema, that running the upgrade again changes
// nothing, and that the demo user's password works. Each database test opens its own TestDb and
// works through gBancoDados(); statementsSplit() needs none, as it feeds text straight to the
// splitter that cuts a script into statements.
class tst_schema : public QObject {
    Q_OBJECT

private slots:
    void createOrUpgradeOnEmptyDatabase() {
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, false);  // runs createOrUpgrade on an empty store
        Database& d = gBancoDados();
        const QStringList tables = d.tables();
        for (const char* t : {"schemaversao", "empresa", "unidade", "grlamatr", "permissaoqz", "paramqzamb",
                              "paramimp", "vexqzmenusel", "autorizamatrqz", "infoconex"})
            QVERIFY2(tables.contains(QLatin1String(t)), t);

        QStringList recorded;
        QSqlQuery q = d.select(QStringLiteral("SELECT SCRIPT FROM SCHEMAVERSAO ORDER BY SCRIPT"));
        while (q.next()) recorded << q.value(0).toString();
        QVERIFY(recorded.contains(QStringLiteral("db/010_shell.sql")));
        // Equal lists mean every script is recorded exactly once; as the query sorts by name,
        // scripts() must be in that order too.
        QCOMPARE(recorded, Schema::scripts());

        QCOMPARE(Schema::createOrUpgrade(d), QStringList());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSAO")).toInt(), recorded.size());
    }

    void demoUserGetsAWorkingPassword() {
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, true);
        // The code is looked up as stored, padded to 15 characters: DEMO and eleven blanks.
        const auto row = gBancoDados().first(
            QStringLiteral("SELECT AMATR_SENHA, AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
            {QStringLiteral("DEMO           ")});
        QVERIFY(row);
        const QString stored = row->value(0).toString();
        QVERIFY(Crypto::verifyPassword(QStringLiteral("demo1234"), stored));
        QVERIFY(!Crypto::verifyPassword(QStringLiteral("demo12345"), stored));
        QCOMPARE(row->value(1).toString(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        // Timestamp literals of the demo script land as the same instant on both backends.
        QVERIFY(gBancoDados().exists(
            QStringLiteral("SELECT CodigoEmp FROM PERMISSAOQZ WHERE DataAtual = '2026-01-02 08:00:00'")));
    }

    void statementsSplit() {
        const QString script = QStringLiteral(
            "-- comment; with a semicolon\r\n"
            "CREATE TABLE A (\r\n    X VARCHAR(2)\r\n);\r\n"
            "\r\n"
            "INSERT INTO A (X) VALUES ('a;b');\n");
        // Two semicolons must not cut: the one in the comment and the one inside 'a;b'. The
        // comment is dropped, the closing semicolons go, and CRLF becomes LF.
        QCOMPARE(Schema::statements(script),
                 QStringList({QStringLiteral("CREATE TABLE A (\n    X VARCHAR(2)\n)"),
                              QStringLiteral("INSERT INTO A (X) VALUES ('a;b')")}));
    }
};

VEXQZ_TEST_GUILESS_MAIN(tst_schema)

}  // namespace in_tst_schema
#include "tst_schema.moc"
