// The program's command-line tools, run as a user runs them: the demo in a folder (files
// owner-only, sample NF-e beside it) and in the database a connection file names, the
// connect string and the first user's password read from standard input, the copy
// refusing a target with rows. VEXQZ_BOTH_BACKENDS
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "platform/Crypto.h"
#include "platform/Database.h"
#include "shell/ConnectionFile.h"
#include "shell/SignIn.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_tools {
using namespace vexqz;

namespace {
// The default status of -1 stands for a run that gave no exit code, so a tool that did not start
// or crashed can't pass for one that ended with 0, 1 or 2.
struct Saida {
    int status = -1;
    QString out, err;
};

// Starts the vexqz program found relative to the test binary, passes entrada as its whole standard
// input and blocks for the result. The tests tell success from refusal by the exit code and find
// the reason in err.
Saida roda(const QStringList& args, const QByteArray& entrada = {}) {
    QProcess p;
    p.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vexqz"));
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(10000)) return {};
    p.write(entrada);
    // Closing the channel gives the tool an end of file, so one that reads its input to the end
    // does not wait for more, even when entrada is empty.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Returns only the nine permission bits: a regular file with st_mode 0100600 gives 0600, which can
// be compared directly. A path that can't be read gives -1, which no real mode equals.
int modo(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}
}  // namespace

// Qt Test runs the slots in the order declared, after initTestCase. The cases share m_dir but each
// works in folders of its own; demoThroughConnectionFile also reads the demo folder that
// demoInFolder leaves behind, so keep that order.
class TstTools : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    test::TestDb m_db;
    QString m_con;  // names the test database of this pass

private slots:
    void initTestCase() {
        // Child processes inherit this environment, so the variable must go before the first run;
        // the checks below expect vexqz.key beside the connection file.
        qunsetenv("VEXQZ_KEYFILE");
        VEXQZ_OPEN_TEST_DB(m_db, false);
        // The test database of this pass, named by a connection file whose connect string
        // comes from standard input (it would hold the server's password).
        m_con = m_dir.filePath(QStringLiteral("teste/vexqz.con"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("teste")));
        // The "-" after --connect makes the tool take the connect string from standard input, so
        // it is not in the argument list. The newline only ends the line: the comparison below
        // shows it is not kept in the file.
        const Saida s = roda({QStringLiteral("--write-connection-file"), m_con, QStringLiteral("--dialect"),
                              m_db.settings().dialect, QStringLiteral("--connect"), QStringLiteral("-")},
                             m_db.settings().connectString.toUtf8() + "\n");
        QVERIFY2(s.status == 0, qPrintable(s.err));
        const auto lido = ConnectionFile::read(m_con);
        QVERIFY(lido);
        QCOMPARE(lido->connectString, m_db.settings().connectString);
        QCOMPARE(modo(m_con), 0600);
        QCOMPARE(modo(m_dir.filePath(QStringLiteral("teste/vexqz.key"))), 0600);
    }

    void demoInFolder() {
        const QString pasta = m_dir.filePath(QStringLiteral("demo"));
        // filePath only builds a name, so the folder does not exist yet and the tool has to create
        // it.
        const Saida s = roda({QStringLiteral("--create-demo"), pasta});
        QVERIFY2(s.status == 0, qPrintable(s.err));
        QCOMPARE(modo(pasta + QStringLiteral("/vexqz.db")), 0600);
        QCOMPARE(modo(pasta + QStringLiteral("/vexqz.key")), 0600);
        QCOMPARE(modo(pasta + QStringLiteral("/vexqz.con")), 0600);
        const QStringList nfe = QDir(pasta + QStringLiteral("/nfe")).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")});
        // A lower bound, so adding sample files does not break the test.
        QVERIFY2(nfe.size() >= 3, qPrintable(nfe.join(',')));
        // VEXQZ_SOURCE_DIR must point to the source tree. Without it the path becomes
        // /demo/nfe/... and the open below fails.
        QFile original(QString::fromLocal8Bit(qgetenv("VEXQZ_SOURCE_DIR")) + QStringLiteral("/demo/nfe/") + nfe.first());
        QFile gravado(pasta + QStringLiteral("/nfe/") + nfe.first());
        QVERIFY(original.open(QIODevice::ReadOnly) && gravado.open(QIODevice::ReadOnly));
        QVERIFY(original.readAll() == gravado.readAll());
        QVERIFY(QFileInfo::exists(pasta + QStringLiteral("/in86/participantes.txt")));

        // Never over an existing database.
        const Saida again = roda({QStringLiteral("--create-demo"), pasta});
        // Status 1 is a refusal while running; wrong arguments give 2, as
        // firstUserFromStandardInput checks.
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("já existe")), qPrintable(again.err));
    }

    // A sample file already in the folder is kept, bytes and time: the demo folder of the
    // source tree is the one the build embeds, and a file written again rebuilds everything.
    void demoKeepsSampleFilesPresent_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("mesmoConteudo");
        QTest::newRow("NF-e, same bytes") << QStringLiteral("nfe/NFe_000002101_procNFe.xml") << true;
        QTest::newRow("NF-e, changed by the user") << QStringLiteral("nfe/NFe_000002101_procNFe.xml") << false;
        QTest::newRow("IN86, same bytes") << QStringLiteral("in86/participantes.txt") << true;
    }
    void demoKeepsSampleFilesPresent() {
        QFETCH(QString, arquivo);
        QFETCH(bool, mesmoConteudo);
        // The row name is part of the folder name, so each row starts without a database and
        // --create-demo is not refused. Row names must stay unique and valid in a path.
        const QString pasta = m_dir.filePath(QStringLiteral("presentes-") + QTest::currentDataTag());
        const QString caminho = pasta + QLatin1Char('/') + arquivo;
        QFile original(QString::fromLocal8Bit(qgetenv("VEXQZ_SOURCE_DIR")) + QStringLiteral("/demo/") + arquivo);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray antes = mesmoConteudo ? original.readAll() : QByteArray("<editado/>\n");
        QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        {
            // The inner scope closes the file, so its bytes are on disk before the tool starts.
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(antes) == antes.size());
            const QDateTime velho = QDateTime::currentDateTime().addDays(-3);
            QVERIFY(f.setFileTime(velho, QFileDevice::FileModificationTime));
        }
        // Read back from the disk instead of taken from velho, so the comparison holds whatever
        // precision the file system keeps.
        const QDateTime hora = QFileInfo(caminho).lastModified();
        const Saida s = roda({QStringLiteral("--create-demo"), pasta});
        QVERIFY2(s.status == 0, qPrintable(s.err));
        QFile depois(caminho);
        QVERIFY(depois.open(QIODevice::ReadOnly));
        QCOMPARE(depois.readAll(), antes);
        QCOMPARE(QFileInfo(caminho).lastModified(), hora);
        // The other sample files are written all the same.
        QVERIFY(QDir(pasta + QStringLiteral("/nfe")).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}).size() >= 3);
        // In the two NF-e rows the tool has to write this file; in the IN86 row it is the one
        // prepared above.
        QVERIFY(QFileInfo::exists(pasta + QStringLiteral("/in86/participantes.txt")));
    }

    // The demo through the connection file into this pass's database, then refused there.
    void demoThroughConnectionFile() {
        const Saida s = roda({QStringLiteral("--create-demo"), m_con});
        QVERIFY2(s.status == 0, qPrintable(s.err));
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSFisNFPrM")));
        QVERIFY(!s.out.contains(QStringLiteral("PWD")));  // the server's password never shows
        // Counted before the refused runs, since an exit code of 1 alone would not show that rows
        // had been added on the way.
        const qint64 notas = gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSFisNFPrM")).toLongLong();
        const Saida again = roda({QStringLiteral("--create-demo"), m_con});
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("já contém dados")), qPrintable(again.err));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSFisNFPrM")).toLongLong(), notas);

        // A copy into it is refused as well, and changes nothing.
        const QString origem = m_dir.filePath(QStringLiteral("demo/vexqz.con"));
        // When this case is run alone there is no source database to copy, so the rest is skipped.
        if (!QFile::exists(origem)) QSKIP("needs demoInFolder");
        const Saida copia = roda({QStringLiteral("--copy-database"), origem, m_con});
        QCOMPARE(copia.status, 1);
        QVERIFY2(copia.err.contains(QStringLiteral("já contém dados")), qPrintable(copia.err));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSFisNFPrM")).toLongLong(), notas);
    }

    void firstUserFromStandardInput() {
        const QString pasta = m_dir.filePath(QStringLiteral("novo"));
        QDir().mkpath(pasta);
        const QString con = pasta + QStringLiteral("/vexqz.con");
        // The database name is relative, and the file turns up beside the connection file, as the
        // checks on novo.db below show, not in the directory the test runs from.
        QVERIFY(roda({QStringLiteral("--write-connection-file"), con, QStringLiteral("--dialect"), QStringLiteral("SQLITE"),
                      QStringLiteral("--connect"), QStringLiteral("DATABASE=novo.db")})
                    .status == 0);
        // Shared by the three runs below, which differ only in how the password is given.
        const QStringList args{QStringLiteral("--create-first-user"), con, QStringLiteral("--user"), QStringLiteral("ADMIN"),
                               QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--company-name"),
                               QStringLiteral("INDUSTRIA DE TESTE LTDA"), QStringLiteral("--cnpj"),
                               QStringLiteral("33444555000181")};
        // A password among the arguments is refused before anything is done.
        const Saida naLinha = roda(QStringList(args) << QStringLiteral("--password") << QStringLiteral("x"));
        QCOMPARE(naLinha.status, 2);
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/novo.db")));

        // The newline ends the password and is not part of it, while the inner space is kept:
        // verifyPassword below is given "segredo 123".
        const Saida s = roda(args, "segredo 123\n");
        QVERIFY2(s.status == 0, qPrintable(s.err));
        QCOMPARE(modo(pasta + QStringLiteral("/novo.db")), 0600);
        // A connection of its own, so gBancoDados stays on the database of the pass. The full path
        // is needed because no connection file is involved here.
        Database db;
        db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + pasta + QStringLiteral("/novo.db")},
                QStringLiteral("novo"));
        // The row is looked up by the value SignIn::matricula derives from the name, not by the
        // text ADMIN.
        const QString hash = db.scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
                                       {SignIn::matricula(QStringLiteral("ADMIN"))})
                                 .toString();
        QVERIFY(Crypto::verifyPassword(QStringLiteral("segredo 123"), hash));
        // The company given as 1 is stored as the two-digit code '01'.
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM PERMISSAOQZ WHERE CodigoEmp = '01' AND Matricula = ?"),
                          {SignIn::matricula(QStringLiteral("ADMIN"))}));
        // Closed before the tool opens the same database file again.
        db.close();

        // Only once.
        const Saida again = roda(args, "outra\n");
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("já tem usuários")), qPrintable(again.err));
    }
};

VEXQZ_TEST_MAIN(TstTools)

}  // namespace in_tst_tools
#include "tst_tools.moc"
