// The command line: the calling module's fixed columns, a plain connection file, our options.
#include <QTemporaryDir>
#include <QtTest>

#include "shell/CommandLine.h"
#include "support/TestMain.h"

// Checks how parseCommandLine() turns a list of arguments into a CommandLine: which mode it picks
// and which fields it fills. Two tables drive most of it. Qt Test calls columns() and options()
// once for each row that the matching _data() slot adds, and the row's mode decides which fields
// are compared. The two remaining tests cover words that have to be joined again before the text
// can be judged. Mode is registered as a metatype here, outside the namespace below, so that it
// can serve as a column type in the tables and be read back by QFETCH.
Q_DECLARE_METATYPE(vexqz::CommandLine::Mode)

namespace in_tst_commandline {
using namespace vexqz;
using Mode = CommandLine::Mode;

class TstCommandLine : public QObject {
    Q_OBJECT
private slots:
    // The fixed text is cut by position: file name in characters 1-20, company in 21-22, module in
    // 23-30, user in 31-45. File name and module come back without their padding, while the user
    // always has 15 characters. In the first row "VEXCP" fills 5 of its 8 places, so "JOAO DA
    // SILVA" starts at 31.
    void columns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("user");
        //                         1234567890123456789012345678901234567890123456
        QTest::newRow("full") << "VEXQZ.CON           01VEXCP   JOAO DA SILVA  " << Mode::Columns << "VEXQZ.CON" << "01"
                              << "VEXCP" << "JOAO DA SILVA  ";
        // The text ends right after DEMO, so the parser has to add the 11 blanks that bring the
        // user to 15.
        QTest::newRow("short user, no padding") << "vexqz.con           02QZ      DEMO" << Mode::Columns << "vexqz.con"
                                                << "02" << "QZ" << "DEMO           ";
        // A blank module is accepted and gives an empty string; a blank company or a missing user
        // is an error, as rows below show.
        QTest::newRow("blank module") << "vexqz.con           01        DEMO" << Mode::Columns << "vexqz.con" << "01"
                                      << "" << "DEMO           ";
        QTest::newRow("user longer than 15 is cut") << "vexqz.con           01QZ      ABCDEFGHIJKLMNOPQRS"
                                                    << Mode::Columns << "vexqz.con" << "01" << "QZ"
                                                    << "ABCDEFGHIJKLMNO";
        // This name fills all 20 places, so no blank parts it from company 01. Only the position
        // can tell where the name ends.
        QTest::newRow("20-char file name") << "/opt/vexqz/prod1.con01QZ      DEMO" << Mode::Columns
                                           << "/opt/vexqz/prod1.con" << "01" << "QZ" << "DEMO           ";
        QTest::newRow("stops after company: no user") << "vexqz.con           01" << Mode::Error << "" << "" << ""
                                                      << "";
        QTest::newRow("no company") << "vexqz.con             QZ      DEMO" << Mode::Error << "" << "" << "" << "";
        QTest::newRow("plain file") << "demo/vexqz.con" << Mode::ConnectionFile << "demo/vexqz.con" << "" << ""
                                    << "";
        // Length alone must not select columns. This path has 38 characters, and cutting it by
        // position would give "as" as the company and "/vexqz/v" as the module.
        QTest::newRow("long path without blanks") << "/home/usuario/sistemas/vexqz/vexqz.con" << Mode::ConnectionFile
                                                  << "/home/usuario/sistemas/vexqz/vexqz.con" << "" << "" << "";
    }
    void columns() {
        QFETCH(QString, text);
        QFETCH(Mode, mode);
        QFETCH(QString, file);
        QFETCH(QString, company);
        QFETCH(QString, module);
        QFETCH(QString, user);
        const CommandLine cl = parseCommandLine({text});
        QCOMPARE(cl.mode, mode);
        // Error rows only need some message. Their empty file, company, module and user are
        // placeholders and are not compared.
        if (mode == Mode::Error) {
            QVERIFY(!cl.error.isEmpty());
            return;
        }
        QCOMPARE(cl.connectionFile, file);
        QCOMPARE(cl.company, company);
        QCOMPARE(cl.callingModule, module);
        QCOMPARE(cl.user, user);
    }

    // The shell splits an unquoted text into words; they are joined again with one blank.
    void splitArgumentsAreJoined() {
        // The words become "vexqz.con a", 9 + 1 + 1 characters, which end before the company
        // columns at 21-22. The test creates no such file, so the mode does not depend on finding
        // one.
        const CommandLine cl = parseCommandLine({QStringLiteral("vexqz.con"), QStringLiteral("a")});
        QCOMPARE(cl.mode, Mode::ConnectionFile);  // 11 characters: no columns
    }

    void existingFileWithBlanks() {
        QTemporaryDir dir;
        // The name alone has 41 characters and several blanks, so by its length it could be taken
        // for the fixed columns.
        const QString name = dir.filePath(QStringLiteral("meu arquivo de conexão com nome longo.con"));
        QFile f(name);
        // Opening for writing creates the file. It has to exist before the parser is called,
        // because its existence is the case under test.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Splitting at each blank imitates the shell; the parser must put back exactly the same
        // path.
        const CommandLine cl = parseCommandLine(name.split(QLatin1Char(' ')));
        QCOMPARE(cl.mode, Mode::ConnectionFile);
        QCOMPARE(cl.connectionFile, name);
    }

    void options_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("none") << QStringList{} << Mode::None;
        QTest::newRow("help") << QStringList{"--help"} << Mode::Help;
        // The dialect is given in lower case on purpose: options() expects it back as SQLITE.
        QTest::newRow("write") << QStringList{"--write-connection-file", "x.con", "--dialect", "sqlite", "--connect",
                                              "DATABASE=x.db", "--decimal", "."}
                               << Mode::WriteConnectionFile;
        QTest::newRow("write without connect")
            << QStringList{"--write-connection-file", "x.con", "--dialect", "SQLITE"} << Mode::Error;
        QTest::newRow("write, option without value")
            << QStringList{"--write-connection-file", "x.con", "--dialect"} << Mode::Error;
        QTest::newRow("demo") << QStringList{"--create-demo", "demo"} << Mode::CreateDemo;
        QTest::newRow("demo without folder") << QStringList{"--create-demo"} << Mode::Error;
        QTest::newRow("demo through a connection file") << QStringList{"--create-demo", "srv/vexqz.con"} << Mode::CreateDemo;
        QTest::newRow("copy") << QStringList{"--copy-database", "a.con", "b.con"} << Mode::CopyDatabase;
        QTest::newRow("copy without target") << QStringList{"--copy-database", "a.con"} << Mode::Error;
        const QStringList primeiro{"--create-first-user", "x.con", "--user", "ADMIN", "--company", "01",
                                   "--company-name", "EMPRESA", "--cnpj", "33444555000181"};
        QTest::newRow("first user") << primeiro << Mode::CreateFirstUser;
        // The first 8 entries end with EMPRESA, so both --cnpj and its value are dropped.
        QTest::newRow("first user without CNPJ") << primeiro.mid(0, 8) << Mode::Error;
        // The list is complete apart from the password, so the password option alone causes the
        // error. A copy is extended because primeiro is const.
        QTest::newRow("first user, password among the arguments")
            << (QStringList(primeiro) << "--password" << "segredo") << Mode::Error;
        QTest::newRow("unknown") << QStringList{"--bogus"} << Mode::Error;
    }
    void options() {
        QFETCH(QStringList, args);
        QFETCH(Mode, mode);
        const CommandLine cl = parseCommandLine(args);
        QCOMPARE(cl.mode, mode);
        // Rows of modes without a block below, Error among them, are checked by their mode alone.
        if (mode == Mode::WriteConnectionFile) {
            QCOMPARE(cl.connectionFile, QStringLiteral("x.con"));
            QCOMPARE(cl.dialect, QStringLiteral("SQLITE"));
            QCOMPARE(cl.connect, QStringLiteral("DATABASE=x.db"));
            QCOMPARE(cl.decimal, QStringLiteral("."));
        }
        if (mode == Mode::CreateDemo) {
            // A connection file names a database; anything else is a folder for a new SQLite one.
            const bool arquivo = args.at(1).endsWith(QLatin1String(".con"));
            QCOMPARE(cl.connectionFile, arquivo ? args.at(1) : QString());
            QCOMPARE(cl.folder, arquivo ? QString() : args.at(1));
        }
        // The order matters: a.con, the first name, is the source and b.con the target.
        if (mode == Mode::CopyDatabase) QCOMPARE(QStringList({cl.connectionFile, cl.targetFile}), args.mid(1));
        if (mode == Mode::CreateFirstUser)
            QCOMPARE(QStringList({cl.connectionFile, cl.firstUser, cl.firstCompany, cl.firstCompanyName, cl.firstCnpj}),
                     QStringList({"x.con", "ADMIN", "01", "EMPRESA", "33444555000181"}));
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstCommandLine)

}  // namespace in_tst_commandline
#include "tst_commandline.moc"
