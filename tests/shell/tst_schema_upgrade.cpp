// Stations starting on a store that is behind the program's scripts (the demo store without its
// last script, the description-length indexes): one upgrades, the others wait for it and start
// with nothing to do, a station at work keeps writing meanwhile, and an upgrade cut off halfway
// is finished by the next start, whichever path to the file a station opens and whichever user
// it runs as; what an upgrade or a write waits for is told meanwhile, and a script altering a
// table a station's transaction holds leaves another station's reads of it unrefused. The
// stations are processes of their own (fork), each on its own connection; the race is made by a
// hold inside the first station's upgrade, not by data volume.
// VEXQZ_BOTH_BACKENDS
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "files/DatabaseFiles.h"
#include "shell/Schema.h"
#include "support/KilledRun.h"
#include "support/SocketEntry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_schema_upgrade {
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
// station), or the error it met; the report's name with "-waiting" is made once it waits for
// another station. `each` runs after each statement it applies, before the commit;
// `first` before anything else (the user it runs as, say).
pid_t startStation(const ConnectSettings& settings, const QString& report, const std::function<void(int)>& each,
                   const std::function<void()>& first = {}) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (first) first();
    QStringList lines;
    try {
        Database db;
        db.open(settings, QStringLiteral("station"));
        bool behind = false, waited = false;
        int applied = 0;
        Schema::UpgradeProgress progress;
        progress.upgrading = [&] { behind = true; };
        progress.waitingForOther = [&] {
            if (!std::exchange(waited, true))
                if (QFile mark(report + QStringLiteral("-waiting")); !mark.open(QIODevice::WriteOnly)) ::_exit(3);
        };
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

// The store's file reached by another road: "link", a symbolic link to it; else itself.
ConnectSettings reachedBy(const test::TestDb& store, const QString& road) {
    ConnectSettings settings = store.settings();
    if (road == QLatin1String("same")) return settings;
    const QString file = Database::parseConnectString(settings.connectString).value(QStringLiteral("DATABASE"));
    const QString link = QDir(store.folder()).filePath(QStringLiteral("link.db"));
    QFile::link(file, link);
    settings.connectString = QStringLiteral("DATABASE=") + link;
    return settings;
}

// A station at work reading a table every 200 ms, as a window's list does, on its own process and
// connection (with the program's lock timeout), until `stop` exists: `report` gets how many reads
// it made, then a line for each read refused. `ready` is made after its first read.
pid_t startReader(const ConnectSettings& settings, const QString& table, const QString& report, const QString& ready,
                  const QString& stop) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    QStringList lines;
    int reads = 0;
    try {
        Database db;
        db.open(settings, QStringLiteral("reader"));
        while (!QFile::exists(stop)) {
            QElapsedTimer took;
            took.start();
            try {
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
            } catch (const DatabaseError& e) {
                lines << QStringLiteral("refused after %1 ms: %2").arg(took.elapsed()).arg(e.text());
            }
            if (++reads == 1)
                if (QFile mark(ready); !mark.open(QIODevice::WriteOnly)) ::_exit(3);
            QThread::msleep(200);
        }
        db.close();
    } catch (const DatabaseError& e) {
        lines << QStringLiteral("error: ") + e.text();
    }
    lines.prepend(QString::number(reads));
    QFile out(report);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0) ::_exit(3);
    out.close();
    ::_exit(0);
}

// The permission bits of a file, or -1 when it is not there.
int modeOf(const QString& file) {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace

class tst_schema_upgrade : public QObject {
    Q_OBJECT

private slots:
    void twoStationsStart_data() {
        QTest::addColumn<bool>("behind");  // the store lacks the last script
        QTest::addColumn<QString>("road");  // how station B and the station at work reach the store
        // Station A holds its first index step until station B waits for it and the station at
        // work's write is done or, on SQLite, has waited this long for it.
        QTest::addColumn<int>("heldPastMs");
        QTest::newRow("store behind: one upgrades, the other waits for it") << true << "same" << kSqliteBusyWaitMs;
        QTest::newRow("the other through a symbolic link to the file") << true << "link" << kSqliteBusyWaitMs;
        QTest::newRow("a step longer than half a minute") << true << "same" << kSqliteUpgradeStepWaitMs + 1000;
        QTest::newRow("store up to date: both start at once") << false << "same" << kSqliteBusyWaitMs;
    }

    // Station A upgrades and holds its first index step for longer than a write waits for a
    // lock; station B starts meanwhile, and a station at work writes into a table being indexed:
    // on SQLite it waits for the step, told that it waits for the upgrade.
    void twoStationsStart() {
        QFETCH(bool, behind);
        QFETCH(QString, road);
        QFETCH(int, heldPastMs);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, true);
        if (store.isPostgres() && (road != QLatin1String("same") || heldPastMs > kSqliteBusyWaitMs))
            QSKIP("A server's database has one name, and its writers are not held by an index build");
        const ConnectSettings other = reachedBy(store, road);
        // Up to date: an earlier start upgraded it (on PostgreSQL the clone's indexes get the
        // script's names so).
        putStoreBehind(gBancoDados());
        if (QTest::currentTestFailed()) return;
        if (!behind) Schema::createOrUpgrade(gBancoDados());
        // No connection of this process crosses a fork.
        gBancoDados().close();

        const QString holding = store.folder() + QStringLiteral("/a-holding");
        const QString reportA = store.folder() + QStringLiteral("/a"), reportB = store.folder() + QStringLiteral("/b");
        // Made by this process once the station at work's write has waited enough or is done.
        const QString release = store.folder() + QStringLiteral("/a-release");
        const pid_t a = startStation(store.settings(), reportA, [&](int applied) {
            if (applied != 1) return;
            if (QFile mark(holding); !mark.open(QIODevice::WriteOnly)) ::_exit(3);
            // Waits for the events, not for a time (bounded, should one never come).
            QElapsedTimer held;
            held.start();
            while ((!QFile::exists(release) || !QFile::exists(reportB + QStringLiteral("-waiting"))) &&
                   held.elapsed() < heldPastMs + 60000)
                QThread::msleep(20);
        });
        if (behind) QVERIFY(waitForFile(holding));
        else QVERIFY(awaitStation(a));
        const pid_t b = startStation(other, reportB, [](int) {});

        Database atWork;
        atWork.open(other, QStringLiteral("atWork"));
        // Nothing the program writes may take the place of the lock the stations share, whichever
        // path opened the database.
        if (!store.isPostgres()) QVERIFY(isDatabaseFile(store.folder() + QStringLiteral("/test.db-upgrade")));
        int toldAfter = -1;  // how long the write had waited when last told
        const auto releaseA = [&] {
            if (QFile mark(release); !mark.exists()) mark.open(QIODevice::WriteOnly);
        };
        setUpgradeWaitNotice([&](int waitedMs) {
            toldAfter = waitedMs;
            if (waitedMs >= heldPastMs) releaseA();
        });
        QElapsedTimer took;
        took.start();
        try {
            atWork.transaction([&] {
                atWork.execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES (?, ?)"),
                               {QStringLiteral("TST   "), QStringLiteral("TESTE")});
            });
        } catch (const DatabaseError& e) {
            setUpgradeWaitNotice({});
            QFAIL(qPrintable(QStringLiteral("write refused during the upgrade after %1 ms: %2").arg(took.elapsed()).arg(e.text())));
        }
        setUpgradeWaitNotice({});
        releaseA();
        atWork.close();
        // Told of the upgrade once past a write's ordinary wait, and only then.
        if (behind && !store.isPostgres()) QVERIFY2(toldAfter >= kSqliteBusyWaitMs, qPrintable(QString::number(toldAfter)));
        else QCOMPARE(toldAfter, -1);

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
        QTest::newRow("a station's write held past the wait") << "held" << 4;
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
        } else if (cut == QLatin1String("error") || cut == QLatin1String("held")) {
            const bool held = cut == QLatin1String("held");
            Schema::UpgradeProgress progress;
            int applied = 0;
            progress.statementApplied = [&] {
                if (++applied != after) return;
                if (held) throw DatabaseError(DbErrorKind::Locked, QStringLiteral("database is locked"), QStringLiteral("5"));
                throw DatabaseError(DbErrorKind::Other, QStringLiteral("cut off"));
            };
            QString told;
            try {
                Schema::createOrUpgrade(db, progress);
            } catch (const DatabaseError& e) {
                told = e.userMessage();
            }
            // A lock met by the upgrade is told as the upgrade's, never as a row held.
            QCOMPARE(told, held ? QStringLiteral("Atualização do banco de dados não concluída (%1): outra estação está "
                                                 "gravando dados. Inicie o programa novamente em instantes.")
                                      .arg(lastScript())
                                : QStringLiteral("%1: cut off").arg(lastScript()));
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

    void lockFileForEveryUser_data() {
        QTest::addColumn<int>("databaseMode");  // the database file's permissions
        QTest::addColumn<int>("leftMode");      // a lock file an older start left, with these (0: none)
        QTest::addColumn<int>("lockMode");      // the lock file's permissions after the first upgrade
        QTest::addColumn<QString>("otherUser");  // what a later upgrade of another user does ("": none)
        QTest::newRow("a database the group shares: so is its lock") << 0664 << 0 << 0664 << "applied";
        QTest::newRow("a database of its owner alone: so is its lock") << 0600 << 0 << 0600 << "";
        QTest::newRow("a lock file left readable only: still taken") << 0664 << 0644 << 0644 << "applied";
        QTest::newRow("a lock file left to its owner alone: made readable by its owner's upgrade")
            << 0664 << 0600 << 0644 << "applied";
    }

    // The first station to upgrade makes the lock file (under the usual umask); a station of
    // another user of the database's group upgrades later.
    void lockFileForEveryUser() {
        QFETCH(int, databaseMode);
        QFETCH(int, leftMode);
        QFETCH(int, lockMode);
        QFETCH(QString, otherUser);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, false);
        if (store.isPostgres()) QSKIP("The lock file is SQLite's");
        Database& db = gBancoDados();
        const QString file = Database::parseConnectString(store.settings().connectString).value(QStringLiteral("DATABASE"));
        const QString lockFile = file + QStringLiteral("-upgrade");
        const mode_t umaskBefore = ::umask(022);
        const auto restoreUmask = qScopeGuard([&] { ::umask(umaskBefore); });
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            ::chmod(QFile::encodeName(file + suffix).constData(), mode_t(databaseMode));
        if (leftMode) {
            const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CREAT, mode_t(leftMode));
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        putStoreBehind(db);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Schema::createOrUpgrade(db), QStringList({lastScript()}));
        QCOMPARE(modeOf(lockFile), lockMode);
        if (otherUser.isEmpty()) return;

        const passwd* user = ::getpwnam("nobody");
        if (::geteuid() != 0 || !user) QSKIP("No second user to run as: the lock file's permissions were checked");
        putStoreBehind(db);
        db.close();
        // The folder and the database are the group's: the other user may write both.
        const gid_t group = user->pw_gid;
        const uid_t uid = user->pw_uid;
        QVERIFY(::chown(QFile::encodeName(store.folder()).constData(), uid_t(-1), group) == 0);
        QVERIFY(::chmod(QFile::encodeName(store.folder()).constData(), 0770) == 0);
        for (const QString& name : QDir(store.folder()).entryList(QDir::Files)) {
            const QByteArray path = QFile::encodeName(QDir(store.folder()).filePath(name));
            QVERIFY(::chown(path.constData(), uid_t(-1), group) == 0);
            if (!name.endsWith(QLatin1String("-upgrade"))) QVERIFY(::chmod(path.constData(), 0664) == 0);
        }
        const QString report = QDir::temp().filePath(QStringLiteral("tst_schema_upgrade-%1").arg(::getpid()));
        QFile::remove(report);
        const pid_t pid = startStation(store.settings(), report, [](int) {}, [&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0) ::_exit(4);
        });
        QVERIFY(awaitStation(pid));
        // The report is written where the other user may write.
        const QStringList got = reportOf(report);
        QFile::remove(report);
        store.reconnect();
        QCOMPARE(got, QStringList({lastScript(), QStringLiteral("1"), QStringLiteral("0")}));
        verifyUpgraded(gBancoDados());
    }

    void whyAStoreCannotBeUsed_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("asOther");  // the station runs as another user, of the store's folder
        QTest::addColumn<QString>("told");  // %f the file, %d its folder, %n its name, %e "permission denied"; "": starts
        QTest::addColumn<int>("lockMode");  // the lock file's permissions after the start (-1: not looked at)
        const QString links = QStringLiteral(
            "O arquivo do banco de dados %f tem 2 nomes (links físicos). Estações que o abrem por nomes diferentes não "
            "veem as gravações umas das outras e o corrompem: todas devem abri-lo por um só nome. Remova os outros "
            "links do arquivo.");
        QTest::newRow("a second name of the file (a hard link)") << "hard link" << false << links << -1;
        QTest::newRow("opened by its second name") << "hard link, opened by it" << false
                                                   << QString(links).replace(QStringLiteral("%f"), QStringLiteral("%d/outro.db"))
                                                   << -1;
        QTest::newRow("a symbolic link: one file of one name") << "symbolic link" << false << "" << -1;
        QTest::newRow("a file the user may not write")
            << "file read-only" << true
            << "O arquivo do banco de dados %f não pode ser gravado por este usuário (%e). Peça ao administrador "
               "permissão de gravação no arquivo."
            << -1;
        QTest::newRow("a folder the user may not write")
            << "folder read-only" << true
            << "A pasta do banco de dados %d não pode ser gravada por este usuário (%e): o banco de dados precisa criar "
               "nela, ao lado do arquivo %n, os arquivos %n-wal, %n-shm e %n-upgrade. Peça ao administrador permissão "
               "de gravação na pasta."
            << -1;
        QTest::newRow("a lock file left to another user alone")
            << "lock of another user" << true
            << "Não foi possível abrir o arquivo %f-upgrade: %e. Ele controla a atualização do banco de dados e todo "
               "usuário do banco de dados precisa poder lê-lo: peça ao dono do arquivo ou ao administrador que lhe dê "
               "a permissão de leitura que o arquivo do banco de dados tem, ou que o apague com todas as estações "
               "fechadas."
            << 0600;
        QTest::newRow("a lock file left to this user alone: made readable") << "lock of this user" << true << "" << 0644;
        // Where no lock can be kept, the start is told so at once, never trying to create it over and over.
        const QString unusable = QStringLiteral(
            "O arquivo %f-upgrade %w, e não serve para controlar a atualização do banco de dados. Com todas as "
            "estações fechadas, apague-o (o programa o cria de novo) e inicie o programa outra vez.");
        QTest::newRow("a lock file that is a link to nothing")
            << "lock a dangling link" << false
            << QString(unusable).replace(QStringLiteral("%w"), QStringLiteral("é um link simbólico que não leva a um arquivo"))
            << -1;
        QTest::newRow("a lock file that is a link to itself")
            << "lock a link loop" << false
            << QString(unusable).replace(QStringLiteral("%w"), QStringLiteral("é um link simbólico que não leva a um arquivo"))
            << -1;
        QTest::newRow("a lock file that is a pipe")
            << "lock a pipe" << false
            << QString(unusable).replace(QStringLiteral("%w"), QStringLiteral("não é um arquivo comum")) << -1;
        QTest::newRow("a lock file that is a socket")
            << "lock a socket" << false
            << QString(unusable).replace(QStringLiteral("%w"), QStringLiteral("não é um arquivo comum")) << -1;
    }

    // A station starting on a store it cannot work on safely is told why, in words naming the file
    // or folder and what to do, before it opens anything; the store's file as it was.
    void whyAStoreCannotBeUsed() {
        QFETCH(QString, setup);
        QFETCH(bool, asOther);
        QFETCH(QString, told);
        QFETCH(int, lockMode);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, false);
        if (store.isPostgres()) QSKIP("A server's database has no file of the user's");
        const passwd* user = ::getpwnam("nobody");
        if (asOther && (::geteuid() != 0 || !user)) QSKIP("No second user to run as");
        ConnectSettings settings = store.settings();
        const QString file = QFileInfo(Database::parseConnectString(settings.connectString).value(QStringLiteral("DATABASE")))
                                 .canonicalFilePath();
        const QString folder = QFileInfo(file).absolutePath(), lockFile = file + QStringLiteral("-upgrade");
        const QByteArray folderName = QFile::encodeName(folder), fileName = QFile::encodeName(file);
        // The store closed: its -wal and -shm are gone, as when no station has it open.
        gBancoDados().close();
        const uid_t uid = asOther ? user->pw_uid : ::geteuid();
        const gid_t gid = asOther ? user->pw_gid : ::getegid();
        // Everything the other user needs, unless the row takes it away.
        QVERIFY(::chmod(folderName.constData(), 0777) == 0);
        QVERIFY(::chmod(fileName.constData(), 0666) == 0);
        const auto restore = qScopeGuard([&] { ::chmod(folderName.constData(), 0700); });
        if (setup.startsWith(QLatin1String("hard link"))) {
            QCOMPARE(::link(fileName.constData(), QFile::encodeName(folder + QStringLiteral("/outro.db")).constData()), 0);
            if (setup.endsWith(QLatin1String("by it")))
                settings.connectString = QStringLiteral("DATABASE=") + folder + QStringLiteral("/outro.db");
        } else if (setup == QLatin1String("symbolic link")) {
            QVERIFY(QFile::link(file, folder + QStringLiteral("/atalho.db")));
            settings.connectString = QStringLiteral("DATABASE=") + folder + QStringLiteral("/atalho.db");
        } else if (setup == QLatin1String("file read-only")) {
            QVERIFY(::chmod(fileName.constData(), 0644) == 0);
        } else if (setup == QLatin1String("folder read-only")) {
            QVERIFY(::chmod(folderName.constData(), 0755) == 0);
        } else if (setup == QLatin1String("lock a dangling link")) {
            QVERIFY(QFile::link(folder + QStringLiteral("/sumido"), lockFile));
        } else if (setup == QLatin1String("lock a link loop")) {
            QVERIFY(QFile::link(lockFile, lockFile));
        } else if (setup == QLatin1String("lock a pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(lockFile).constData(), 0666), 0);
        } else if (setup == QLatin1String("lock a socket")) {
            QVERIFY(test::makeSocketEntry(lockFile));
        } else if (setup.startsWith(QLatin1String("lock of"))) {
            const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
            if (setup.endsWith(QLatin1String("this user")))
                QVERIFY(::chown(QFile::encodeName(lockFile).constData(), uid, gid) == 0);
            QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        }
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        const QString report = QDir::temp().filePath(QStringLiteral("tst_schema_upgrade-%1").arg(::getpid()));
        QFile::remove(report);
        const pid_t pid = startStation(settings, report, [](int) {}, [&] {
            if (asOther && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(4);
        });
        QVERIFY(awaitStation(pid));
        const QStringList got = reportOf(report);
        QFile::remove(report);
        if (told.isEmpty()) {
            QCOMPARE(got, QStringList({QString(), QStringLiteral("0"), QStringLiteral("0")}));
        } else {
            told.replace(QStringLiteral("%f"), file)
                .replace(QStringLiteral("%d"), folder)
                .replace(QStringLiteral("%n"), QFileInfo(file).fileName())
                .replace(QStringLiteral("%e"), QString::fromLocal8Bit(std::strerror(EACCES)));
            QCOMPARE(got, QStringList({QStringLiteral("error: ") + told}));
        }
        if (lockMode >= 0) QCOMPARE(modeOf(lockFile), lockMode);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void upgradeTellsWhatItWaitsFor_data() {
        QTest::addColumn<QString>("held");        // what the other session holds open
        QTest::addColumn<bool>("inTransaction");  // the upgrade runs inside a transaction of its caller
        QTest::newRow("a write on the table indexed") << "write" << false;
        QTest::newRow("a read of another store keeping its snapshot") << "snapshot" << false;
        QTest::newRow("a write on the table, the indexes built in one transaction") << "write" << true;
    }

    // On PostgreSQL an index build waits for the transactions of other sessions without a bound
    // (stations at work are never refused because of the upgrade), on SQLite a step for a
    // station's write: the one starting is told what it waits for, and the build ends once
    // they do.
    void upgradeTellsWhatItWaitsFor() {
        QFETCH(QString, held);
        QFETCH(bool, inTransaction);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, true);
        const bool postgres = store.isPostgres();
        if (!postgres && (held != QLatin1String("write") || inTransaction))
            QSKIP("On SQLite only a write holds an index build, and a caller's transaction is taken before the upgrade");
        Database& db = gBancoDados();
        putStoreBehind(db);
        if (QTest::currentTestFailed()) return;

        ConnectSettings settings = store.settings();
        // Another store of the same database: the public schema.
        if (held == QLatin1String("snapshot"))
            settings.connectString.replace(QRegularExpression(QStringLiteral("SCHEMA=\\w+")), QStringLiteral("SCHEMA=public"));
        Database other;
        other.open(settings, QStringLiteral("other"));
        // A test that fails leaves no session holding the server.
        if (postgres) other.execute(QStringLiteral("SET idle_in_transaction_session_timeout = '60s'"));
        other.begin();
        if (held == QLatin1String("write")) {
            other.execute(QStringLiteral("UPDATE QZSUnidMedida SET DESCRICAO = DESCRICAO WHERE UNIDMEDIDA = ?"),
                          {QStringLiteral("UN    ")});
        } else {
            other.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            QVERIFY(other.scalar(QStringLiteral("SELECT count(*) FROM pg_class")).toInt() > 0);
        }

        StatementWait told;
        const auto tell = [&](const StatementWait& wait) {
            if (told.blockers > 0 || wait.blockers == 0) return;
            told = wait;
            other.rollback();
        };
        Schema::UpgradeProgress progress;
        progress.statementRunning = tell;
        // SQLite's wait is told to whoever shows it, past a write's ordinary wait.
        setUpgradeWaitNotice([&](int waitedMs) { tell({waitedMs, 1}); });
        const auto noNotice = qScopeGuard([] { setUpgradeWaitNotice({}); });
        QStringList applied;
        if (inTransaction) db.transaction([&] { applied = Schema::createOrUpgrade(db, progress); });
        else applied = Schema::createOrUpgrade(db, progress);
        if (other.inTransaction()) other.rollback();
        QCOMPARE(applied, QStringList({lastScript()}));
        // On the server, transactions of other test programs may be waited for too.
        QVERIFY(told.blockers >= 1);
        QVERIFY(told.elapsedMs >= (postgres ? 500 : kSqliteBusyWaitMs - 100));
        verifyUpgraded(db);
    }

    void columnAddedBesideStationsAtWork_data() {
        QTest::addColumn<QString>("script");      // the upgrade's own script
        QTest::addColumn<QString>("held");        // the table a station's open transaction holds
        QTest::addColumn<QString>("read");        // the table another station reads every 200 ms
        QTest::addColumn<bool>("inTransaction");  // the upgrade runs inside a transaction of its caller
        const QString addToUnits = QStringLiteral("ALTER TABLE QZSUnidMedida ADD COLUMN TSTNOVA VARCHAR(10);\n");
        const QString addToKinds = QStringLiteral("ALTER TABLE QZSGeneroItem ADD COLUMN TSTNOVA VARCHAR(10);\n");
        QTest::newRow("a column added to the table held and read")
            << addToUnits << "QZSUnidMedida" << "QZSUnidMedida" << false;
        QTest::newRow("a table altered first, read while the next is waited for")
            << addToKinds + addToUnits << "QZSUnidMedida" << "QZSGeneroItem" << false;
        QTest::newRow("inside a transaction of its caller")
            << addToUnits << "QZSUnidMedida" << "QZSUnidMedida" << true;
    }

    // A script that alters a table waits for a station's transaction on it longer than a station
    // waits for a lock, while another station reads every 200 ms: no read is refused (on
    // PostgreSQL a statement waiting for a table's lock puts every later read of it behind
    // itself), the one starting is told throughout what it waits for, and the upgrade is done
    // once the transaction ends.
    void columnAddedBesideStationsAtWork() {
        QFETCH(QString, script);
        QFETCH(QString, held);
        QFETCH(QString, read);
        QFETCH(bool, inTransaction);
        test::TestDb store;
        VEXQZ_OPEN_TEST_DB(store, true);
        const bool postgres = store.isPostgres();
        if (!postgres && inTransaction) QSKIP("On SQLite a caller's transaction is taken before the upgrade");
        const Schema::Script own{QStringLiteral("db/999_test_column.sql"), script};
        // No connection of this process crosses a fork.
        gBancoDados().close();
        const QString report = store.folder() + QStringLiteral("/reads"), ready = report + QStringLiteral("-ready"),
                      stop = report + QStringLiteral("-stop");
        const pid_t reader = startReader(store.settings(), read, report, ready, stop);
        bool readerEnded = false;
        const auto endReader = [&] {
            if (std::exchange(readerEnded, true)) return true;
            if (QFile mark(stop); mark.open(QIODevice::WriteOnly)) mark.close();
            return awaitStation(reader);
        };
        const auto readerLeftRunning = qScopeGuard([&] { endReader(); });
        QVERIFY(waitForFile(ready));
        store.reconnect();
        Database& db = gBancoDados();

        Database holder;
        holder.open(store.settings(), QStringLiteral("holder"));
        // A test that fails leaves no session holding the server.
        if (postgres) holder.execute(QStringLiteral("SET idle_in_transaction_session_timeout = '60s'"));
        holder.begin();
        holder.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(held));

        // Held past a station's own wait for a lock: a read queued behind the upgrade meanwhile
        // would be refused.
        constexpr int kHoldMs = 2000;
        QElapsedTimer holding;
        QList<StatementWait> told;
        const auto tell = [&](const StatementWait& wait) {
            if (!holder.inTransaction()) return;
            told << wait;
            if (holding.elapsed() >= kHoldMs) holder.commit();
        };
        Schema::UpgradeProgress progress;
        progress.statementRunning = tell;
        setUpgradeWaitNotice([&](int waitedMs) { tell({waitedMs, 1}); });
        const auto noNotice = qScopeGuard([] { setUpgradeWaitNotice({}); });
        QStringList applied;
        holding.start();
        if (inTransaction) db.transaction([&] { applied = Schema::createOrUpgrade(db, progress, {own}); });
        else applied = Schema::createOrUpgrade(db, progress, {own});
        const bool heldToTheEnd = holder.inTransaction();
        if (heldToTheEnd) holder.rollback();

        QCOMPARE(applied, QStringList({own.name}));
        QVERIFY(!heldToTheEnd);
        // Told what it waits for from its first look on, with the seconds going on across its tries.
        QVERIFY(!told.isEmpty());
        QVERIFY2(told.last().elapsedMs >= kHoldMs / 2, qPrintable(QString::number(told.last().elapsedMs)));
        const auto firstBlocked =
            std::find_if(told.cbegin(), told.cend(), [](const StatementWait& w) { return w.blockers > 0; });
        QVERIFY(firstBlocked != told.cend());
        for (auto w = firstBlocked; w != told.cend(); ++w) {
            QVERIFY2(w->blockers > 0, qPrintable(QString::number(w->elapsedMs)));
            if (w != firstBlocked) QVERIFY2(w->elapsedMs >= (w - 1)->elapsedMs, qPrintable(QString::number(w->elapsedMs)));
        }

        QVERIFY(endReader());
        const QStringList reads = reportOf(report);
        QVERIFY(!reads.isEmpty());
        QCOMPARE(reads.mid(1), QStringList());
        // It read all along the wait, not once before it.
        QVERIFY2(reads.first().toInt() >= 5, qPrintable(reads.first()));

        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSAO WHERE SCRIPT = ?"), {own.name}).toInt(), 1);
        for (const QString& st : Schema::statements(script)) {
            const QString table = st.section(QLatin1Char(' '), 2, 2);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(TSTNOVA) FROM %1").arg(table)).toInt(), 0);
        }
        QCOMPARE(Schema::createOrUpgrade(db, {}, {own}), QStringList());
    }

    // A new, empty store is told as its tables being created, once, right before the upgrade that
    // creates them; a store behind is told as brought up to date only.
    void aNewStoreIsToldAsCreated() {
        QTemporaryDir dir;
        Database db;
        db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("novo.db"))},
                QStringLiteral("novo"));
        QStringList told;
        Schema::UpgradeProgress progress;
        progress.creating = [&] { told << QStringLiteral("creating"); };
        progress.upgrading = [&] { told << QStringLiteral("upgrading"); };
        QCOMPARE(Schema::createOrUpgrade(db, progress), Schema::scripts());
        QCOMPARE(told, (QStringList{QStringLiteral("creating"), QStringLiteral("upgrading")}));
        told.clear();
        putStoreBehind(db);
        QCOMPARE(Schema::createOrUpgrade(db, progress), QStringList{lastScript()});
        QCOMPARE(told, QStringList{QStringLiteral("upgrading")});
        db.close();
    }

    void waitTexts_data() {
        QTest::addColumn<QString>("waiting");  // "upgrade" or "create": this station's; "other": another station's; "write"
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<int>("blockers");
        QTest::addColumn<QString>("text");  // the seconds kept on one line with the words before them
        QTest::newRow("upgrade begun") << "upgrade" << 0 << 0 << "Atualizando o banco de dados...";
        QTest::newRow("new store begun") << "create" << 0 << 0 << "Criando as tabelas do banco de dados...";
        QTest::newRow("new store working") << "create" << 9200 << 0 << "Criando as tabelas do banco de dados... (9 s)";
        QTest::newRow("upgrade working") << "upgrade" << 12400 << 0 << "Atualizando o banco de dados... (12 s)";
        QTest::newRow("one transaction waited for")
            << "upgrade" << 3000 << 1 << "Atualizando o banco de dados: aguardando o fim de 1 transação de outra estação... (3 s)";
        QTest::newRow("transactions waited for")
            << "upgrade" << 700 << 3 << "Atualizando o banco de dados: aguardando o fim de 3 transações de outras estações...";
        QTest::newRow("another station's upgrade")
            << "other" << 5100 << 0 << "Aguardando outra estação atualizar o banco de dados... (5 s)";
        QTest::newRow("a write at work")
            << "write" << 1600 << 0 << "Gravação aguardando outra estação concluir a atualização do banco de dados... (1 s)";
    }

    void waitTexts() {
        QFETCH(QString, waiting);
        QFETCH(int, elapsedMs);
        QFETCH(int, blockers);
        QFETCH(QString, text);
        text.replace(QStringLiteral(" s)"), QStringLiteral("\u00a0s)")).replace(QStringLiteral(" ("), QStringLiteral("\u00a0("));
        const QString got = waiting == QLatin1String("upgrade")  ? Schema::upgradingText({elapsedMs, blockers})
                            : waiting == QLatin1String("create") ? Schema::upgradingText({elapsedMs, blockers}, true)
                            : waiting == QLatin1String("other") ? Schema::waitingForOtherText(elapsedMs)
                                                                : Schema::writeWaitingText(elapsedMs);
        QCOMPARE(got, text);
    }
};

VEXQZ_TEST_GUILESS_MAIN(tst_schema_upgrade)

}  // namespace in_tst_schema_upgrade
#include "tst_schema_upgrade.moc"
