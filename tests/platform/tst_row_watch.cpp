// A row watched by its key while a window waits for a window it opened: every road a write of
// this connection takes tells the watch whether it may have replaced or removed that very row;
// writes of other rows, of other tables (a scratch copy of the row), writes undone, and another
// station's writes never count. VEXQZ_BOTH_BACKENDS
#include <QtTest>
#include <functional>
#include <map>

#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"
#include "platform/RowWatch.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "support/TestDb.h"

using namespace vexqz;

namespace {
const QString kEmp = QStringLiteral("01");
const QString kCod = QStringLiteral("0001  ");  // as its column stores it
// The row's key as a window reads it has a column more than the table's key (its register).
const QString kTipo = QStringLiteral("P");
const QString kUpdate = QStringLiteral("UPDATE TSTVIGIA SET NOME = ? WHERE EMP = ? AND COD = ?");
const QString kInsert = QStringLiteral("INSERT INTO TSTVIGIA (EMP, COD, NOME, TIPO) VALUES (?, ?, ?, 'P')");
const QString kDelete = QStringLiteral("DELETE FROM TSTVIGIA WHERE EMP = ? AND COD = ?");
}  // namespace

class tst_row_watch : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    Database& db() { return gBancoDados(); }
    std::map<QString, std::function<void()>> m_writes;

private slots:
    void initTestCase();
    void init();
    void writeRoads_data();
    void writeRoads();
};

void tst_row_watch::initTestCase() {
    VEXQZ_OPEN_TEST_DB(m_db, false);
    db().execute(QStringLiteral(
        "CREATE TABLE TSTVIGIA (EMP CHAR(2) NOT NULL, COD CHAR(6) NOT NULL, NOME VARCHAR(20), TIPO CHAR(1), "
        "PRIMARY KEY (EMP, COD))"));
    db().execute(QStringLiteral("CREATE TABLE TSTOUTRA (EMP CHAR(2) NOT NULL, COD CHAR(6) NOT NULL, NOME VARCHAR(20))"));
    const auto replace = [this](const QString& cod) {
        const ReplacedShape shape = describeReplaced(db(), QStringLiteral("TSTVIGIA"), {QStringLiteral("EMP"), QStringLiteral("COD")},
                                                     {QStringLiteral("EMP"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("TIPO")});
        db().transaction([&] {
            const QList<ReplacedRow> rows{{{kEmp, QStringLiteral("0003  ")}, {kEmp, QStringLiteral("0003  "), QStringLiteral("G"), kTipo}},
                                          {{kEmp, cod}, {kEmp, cod, QStringLiteral("G"), kTipo}}};
            if (sendReplacedAhead(db(), shape, rows) > 0) {
                syncAhead(db());
                return;
            }
            // Where rows cannot go in groups, the caller writes them one at a time.
            for (const ReplacedRow& r : rows) {
                db().execute(kDelete, r.key);
                db().execute(kInsert, r.values.mid(0, 3));
            }
        });
    };
    m_writes = {
        {"row", [this] { db().execute(kUpdate, {QStringLiteral("X"), kEmp, kCod}); }},
        {"row, key trimmed", [this] { db().execute(kUpdate, {QStringLiteral("X"), kEmp, QStringLiteral("0001")}); }},
        {"row, names in lower case", [this] {
             db().execute(QStringLiteral("update tstvigia set nome = ? where emp = ? and cod = ?"), {QStringLiteral("X"), kEmp, kCod});
         }},
        {"other row", [this] { db().execute(kUpdate, {QStringLiteral("X"), kEmp, QStringLiteral("0002  ")}); }},
        {"new row", [this] { db().execute(kInsert, {kEmp, QStringLiteral("0009  "), QStringLiteral("N")}); }},
        {"row among others named", [this] {
             db().execute(QStringLiteral("DELETE FROM TSTVIGIA WHERE EMP = ? AND COD IN (?, ?)"), {kEmp, QStringLiteral("0002  "), kCod});
         }},
        {"other rows named", [this] {
             db().execute(QStringLiteral("DELETE FROM TSTVIGIA WHERE EMP = ? AND COD IN (?, ?)"),
                          {kEmp, QStringLiteral("0002  "), QStringLiteral("0003  ")});
         }},
        {"other row, a condition with OR", [this] {
             db().execute(QStringLiteral("DELETE FROM TSTVIGIA WHERE EMP = ? AND (COD = ? OR NOME = ?)"),
                          {kEmp, QStringLiteral("0002  "), QStringLiteral("INICIAL")});
         }},
        {"range of rows", [this] { db().execute(QStringLiteral("DELETE FROM TSTVIGIA WHERE EMP = ?"), {kEmp}); }},
        {"no values", [this] { db().execute(QStringLiteral("UPDATE TSTVIGIA SET NOME = 'Y' WHERE COD = '0002'")); }},
        {"scratch copy of the row", [this] {
             db().execute(QStringLiteral("CREATE TEMP TABLE TSTCOPIA AS SELECT * FROM TSTVIGIA WHERE 1 = 0"));
             db().execute(QStringLiteral("INSERT INTO TSTCOPIA SELECT * FROM TSTVIGIA WHERE EMP = ? AND COD = ?"), {kEmp, kCod});
             db().execute(QStringLiteral("DROP TABLE TSTCOPIA"));
         }},
        {"other table, same key", [this] {
             db().execute(QStringLiteral("INSERT INTO TSTOUTRA (EMP, COD, NOME) VALUES (?, ?, ?)"), {kEmp, kCod, QStringLiteral("O")});
         }},
        {"replaced, committed", [this] {
             db().transaction([&] {
                 db().execute(kDelete, {kEmp, kCod});
                 db().execute(kInsert, {kEmp, kCod, QStringLiteral("R")});
             });
         }},
        {"replaced, rolled back", [this] {
             try {
                 db().transaction([&] {
                     db().execute(kDelete, {kEmp, kCod});
                     throw DatabaseError(DbErrorKind::Other, QStringLiteral("desfeita"));
                 });
             } catch (const DatabaseError&) {
             }
         }},
        {"sent ahead", [this] {
             db().transaction([&] {
                 if (!sendAhead(db(), kUpdate, {QStringLiteral("A"), kEmp, kCod})) db().execute(kUpdate, {QStringLiteral("A"), kEmp, kCod});
             });
         }},
        {"sent ahead once", [this] {
             db().transaction([&] {
                 if (!sendAheadOnce(db(), kDelete, {kEmp, kCod})) db().execute(kDelete, {kEmp, kCod});
             });
         }},
        {"kept statements", [this] {
             const StatementReuse reuse(db());
             db().transaction([&] {
                 db().execute(kUpdate, {QStringLiteral("K"), kEmp, QStringLiteral("0002  ")});
                 db().execute(kUpdate, {QStringLiteral("K"), kEmp, kCod});
             });
         }},
        {"batch unit without count", [this] {
             const StatementReuse reuse(db());
             WriteBatch batch(db());
             db().transaction([&] {
                 executeWithoutCount(db(), QStringLiteral("INSERT INTO TSTVIGIA (EMP, COD, NOME) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
                                     {kEmp, QStringLiteral("0005  "), QStringLiteral("U")});
                 executeWithoutCount(db(), kUpdate, {QStringLiteral("U"), kEmp, kCod});
             });
             batch.commit();
         }},
        {"batch unit undone, the next one stored", [this] {
             const StatementReuse reuse(db());
             WriteBatch batch(db());
             try {
                 db().transaction([&] {
                     db().execute(kUpdate, {QStringLiteral("F"), kEmp, kCod});
                     // The key of a row already stored: the unit fails, undone alone.
                     db().execute(kInsert, {kEmp, QStringLiteral("0002  "), QStringLiteral("F")});
                     syncAhead(db());
                 });
             } catch (const DatabaseError&) {
             }
             db().transaction([&] { db().execute(kInsert, {kEmp, QStringLiteral("0006  "), QStringLiteral("F")}); });
             batch.commit();
         }},
        {"replaced in groups", [replace] { replace(kCod); }},
        {"replaced in groups, other rows", [replace] { replace(QStringLiteral("0004  ")); }},
        {"inserted in groups, other rows", [this] {
             const ReplacedShape shape = describeReplaced(db(), QStringLiteral("TSTVIGIA"), {QStringLiteral("EMP"), QStringLiteral("COD")},
                                                          {QStringLiteral("EMP"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("TIPO")});
             db().transaction([&] {
                 const QList<QVariantList> rows{{kEmp, QStringLiteral("0007  "), QStringLiteral("I"), kTipo}};
                 if (sendInsertedAhead(db(), shape, rows)) syncAhead(db());
                 else db().execute(kInsert, rows.first().mid(0, 3));
             });
         }},
        {"another station", [this] {
             auto other = m_db.openSecond();
             other->execute(kUpdate, {QStringLiteral("B"), kEmp, kCod});
         }},
    };
}

void tst_row_watch::init() {
    db().execute(QStringLiteral("DELETE FROM TSTVIGIA"));
    db().execute(QStringLiteral("DELETE FROM TSTOUTRA"));
    for (const char* cod : {"0001  ", "0002  "})
        db().execute(kInsert, {kEmp, QString::fromLatin1(cod), QStringLiteral("INICIAL")});
}

void tst_row_watch::writeRoads_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("touched");
    const std::map<QString, bool> expected{
        {"row", true},
        {"row, key trimmed", true},
        {"row, names in lower case", true},
        {"other row", false},
        {"new row", false},
        {"row among others named", true},
        {"other rows named", false},
        {"other row, a condition with OR", true},
        {"range of rows", true},
        {"no values", true},
        {"scratch copy of the row", false},
        {"other table, same key", false},
        {"replaced, committed", true},
        {"replaced, rolled back", false},
        {"sent ahead", true},
        {"sent ahead once", true},
        {"kept statements", true},
        {"batch unit without count", true},
        {"batch unit undone, the next one stored", false},
        {"replaced in groups", true},
        {"replaced in groups, other rows", false},
        {"inserted in groups, other rows", false},
        {"another station", false},
    };
    for (const auto& [name, touched] : expected) QTest::newRow(qPrintable(name)) << name << touched;
}

void tst_row_watch::writeRoads() {
    QFETCH(QString, write);
    QFETCH(bool, touched);
    const RowWatch watch(db(), QStringLiteral("TSTVIGIA"), {QStringLiteral("EMP"), QStringLiteral("TIPO"), QStringLiteral("COD")},
                         {kEmp, kTipo, kCod});
    QVERIFY(m_writes.count(write));
    m_writes.at(write)();
    QVERIFY(!db().inTransaction());
    QCOMPARE(watch.touched(), touched);
}

QTEST_GUILESS_MAIN(tst_row_watch)
#include "tst_row_watch.moc"
