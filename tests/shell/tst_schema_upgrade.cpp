// Stations starting on a store that is behind the program's scripts (the demo store without its
// last script, the description-length indexes): one upgrades, the others wait for it and start
// with nothing to do, a station at work keeps writing meanwhile, and an upgrade cut off halfway
// is finished by the next start. The stations are processes of their own (fork), each on its own
// connection; the race is made by a hold inside the first station's upgrade, not by data volume.
// VEXQZ_BOTH_BACKENDS
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/Schema.h"
#include "support/KilledRun.h"
#include "support/TestDb.h"

using namespace vexqz;

namespace {

QString lastScript() { return Schema::scripts().last(); }

// The indexes the last script builds, by name.
QStringList indexesOfLastScript() {
    QFile f(QStringLiteral(":/") + lastScript());
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression name(QStringLiteral("^\\s*CREATE\\s+INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& st : Schema::statements(QString::fromUtf8(f.readAll())))
        if (const auto m = name.match(st); m.hasMatch()) out << m.captured(1);
    return out;
}

// The store as an older program left it: the last script's indexes gone and the script not
// recorded. (A PostgreSQL test store is a clone whose indexes carry names of their own: they
// are found by what they index.)
void putStoreBehind(Database& db) {
    QStringList drops;
    QSqlQuery q = db.select(
        db.backend() == Backend::PostgreSQL
            // This schema's indexes first: another test program may be dropping its own meanwhile.
            ? QStringLiteral("WITH mine AS MATERIALIZED (SELECT oid, relname FROM pg_class WHERE relkind = 'i' AND "
                             "relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())) "
                             "SELECT relname FROM mine WHERE pg_get_indexdef(oid) ILIKE '%length(rtrim(%'")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%LENGTH(RTRIM(%'"));
    while (q.next()) drops << q.value(0).toString();
    QVERIFY(!drops.isEmpty());
    for (const QString& index : drops) db.execute(QStringLiteral("DROP INDEX %1").arg(index));
    db.execute(QStringLiteral("DELETE FROM SCHEMAVERSAO WHERE SCRIPT = ?"), {lastScript()});
}

// Every index of the last script is there (and usable), and the script is recorded once.
void verifyUpgraded(Database& db) {
    for (const QString& index : indexesOfLastScript()) {
        const QVariant valid =
            db.backend() == Backend::PostgreSQL
                ? db.scalar(QStringLiteral("SELECT i.indisvalid AND NOT i.indisunique FROM pg_index i "
                                           "JOIN pg_class c ON c.oid = i.indexrelid "
                                           "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = "
                                           "current_schema()) AND c.relname = lower(?)"),
                            {index})
                : db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {index});
        QVERIFY2(valid.isValid() && valid.toBool(), qPrintable(index));
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSAO WHERE SCRIPT = ?"), {lastScript()}).toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSAO")).toInt(), Schema::scripts().size());
}

// A station starting: its own process and connection, running the upgrade; what it did goes to
// a report file (what it applied, whether it found the store behind and waited for another
// station), or the error it met. `each` runs after each statement it applies, before the commit.
pid_t startStation(const ConnectSettings& settings, const QString& report, const std::function<void(int)>& each) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    QStringList lines;
    try {
        Database db;
        db.open(settings, QStringLiteral("station"));
        bool behind = false, waited = false;
        int applied = 0;
        Schema::UpgradeProgress progress;
        progress.upgrading = [&] { behind = true; };
        progress.waitingForOther = [&] { waited = true; };
        progress.statementApplied = [&] { each(++applied); };
        lines << Schema::createOrUpgrade(db, progress).join(QLatin1Char(',')) << QString::number(behind)
              << QString::number(waited);
        db.close();
    } catch (const DatabaseError& e) {
        lines = {QStringLiteral("error: ") + e.text()};
    }
    QFile out(report);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0) ::_exit(3);
    out.close();
    ::_exit(0);
}

QStringList reportOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
}

// Waits for a station's end; one still running after a minute is killed. True when it ended
// as asked: on its own or, when `killed`, by SIGKILL.
bool awaitStation(pid_t pid, bool killed = false) {
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : WIFEXITED(status);
        QThread::msleep(100);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

bool waitForFile(const QString& file) {
    for (int i = 0; i < 300 && !QFile::exists(file); ++i) QThread::msleep(50);
    return QFile::exists(file);
}

}  // namespace

class tst_schema_upgrade : public QObject {
    Q_OBJECT

private slots:
    void twoStationsStart_data() {
        QTest::addColumn<bool>("behind");  // the store lacks the last script
        QTest::newRow("store behind: one upgrades, the other waits for it") << true;
        QTest::newRow("store up to date: both start at once") << false;
    }

    // Station A upgrades and holds its first index step for longer than a write waits for a
    // lock; station B starts meanwhile, and a station at work writes into a table being indexed.
    void twoStationsStart() {
        QFETCH(bool, behind);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, true);
        // Up to date: an earlier start upgraded it (on PostgreSQL the clone's indexes get the
        // script's names so).
        putStoreBehind(gBancoDados());
        if (QTest::currentTestFailed()) return;
        if (!behind) Schema::createOrUpgrade(gBancoDados());
        // No connection of this process crosses a fork.
        gBancoDados().close();

        const QString holding = store.folder() + QStringLiteral("/a-holding");
        const QString reportA = store.folder() + QStringLiteral("/a"), reportB = store.folder() + QStringLiteral("/b");
        const pid_t a = startStation(store.settings(), reportA, [&](int applied) {
            if (applied != 1) return;
            if (QFile mark(holding); !mark.open(QIODevice::WriteOnly)) ::_exit(3);
            QThread::msleep(2500);
        });
        if (behind) QVERIFY(waitForFile(holding));
        else QVERIFY(awaitStation(a));
        const pid_t b = startStation(store.settings(), reportB, [](int) {});

        Database atWork;
        atWork.open(store.settings(), QStringLiteral("atWork"));
        QElapsedTimer took;
        took.start();
        try {
            atWork.transaction([&] {
                atWork.execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES (?, ?)"),
                               {QStringLiteral("TST   "), QStringLiteral("TESTE")});
            });
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("write refused during the upgrade after %1 ms: %2").arg(took.elapsed()).arg(e.text())));
        }
        atWork.close();

        if (behind) QVERIFY(awaitStation(a));
        QVERIFY(awaitStation(b));
        const QStringList ra = reportOf(reportA), rb = reportOf(reportB);
        // Applied, found behind, waited for another station.
        QCOMPARE(ra, QStringList({behind ? lastScript() : QString(), QString::number(behind), QStringLiteral("0")}));
        QCOMPARE(rb, QStringList({QString(), QString::number(behind), QString::number(behind)}));

        store.reconnect();
        verifyUpgraded(gBancoDados());
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"),
                                     {QStringLiteral("TST   ")}));
    }

    void cutOffUpgradeFinishedByNextStart_data() {
        QTest::addColumn<QString>("cut");  // "kill" the process, "error" in it, or a build left "invalid"
        QTest::addColumn<int>("after");    // statements applied before the cut
        QTest::newRow("killed in its first index step") << "kill" << 1;
        QTest::newRow("killed after three indexes") << "kill" << 4;
        QTest::newRow("an error after three indexes") << "error" << 4;
        QTest::newRow("an index build cut off, left invalid") << "invalid" << 0;
    }

    void cutOffUpgradeFinishedByNextStart() {
        QFETCH(QString, cut);
        QFETCH(int, after);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, true);
        Database& db = gBancoDados();
        putStoreBehind(db);
        if (QTest::currentTestFailed()) return;

        if (cut == QLatin1String("kill")) {
            db.close();
            const pid_t pid = startStation(store.settings(), store.folder() + QStringLiteral("/killed"), [&](int applied) {
                if (applied == after) test::morre();
            });
            QVERIFY(awaitStation(pid, true));
            store.reconnect();
        } else if (cut == QLatin1String("error")) {
            Schema::UpgradeProgress progress;
            int applied = 0;
            progress.statementApplied = [&] {
                if (++applied == after) throw DatabaseError(DbErrorKind::Other, QStringLiteral("cut off"));
            };
            QVERIFY_THROWS_EXCEPTION(DatabaseError, Schema::createOrUpgrade(db, progress));
        } else {
            if (!store.isPostgres()) QSKIP("SQLite builds an index in a transaction: none is left half-built");
            // A concurrent build that fails leaves its index behind, marked invalid, under the name
            // the script builds; "IF NOT EXISTS" would take it for the index.
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError,
                db.execute(QStringLiteral("CREATE UNIQUE INDEX CONCURRENTLY QZSUnidMedida_DESCRICAO_LEN ON QZSUnidMedida ((1))")));
        }
        // What was cut off left the store whole and the script not recorded.
        QVERIFY(!db.exists(QStringLiteral("SELECT 1 FROM SCHEMAVERSAO WHERE SCRIPT = ?"), {lastScript()}));
        if (!store.isPostgres()) QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        // The next start finishes it.
        QCOMPARE(Schema::createOrUpgrade(db), QStringList({lastScript()}));
        verifyUpgraded(db);
        QCOMPARE(Schema::createOrUpgrade(db), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_schema_upgrade)
#include "tst_schema_upgrade.moc"
