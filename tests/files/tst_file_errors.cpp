// A file that does not open is told by its cause in the program's words, whatever the road:
// no file there, a folder, a link leading nowhere, a socket, no permission, a folder missing
// for a file being saved, a folder or a read-only file where a file is to be saved. The device
// itself keeps only that the open failed.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "files/FileErrors.h"
#include "support/SocketEntry.h"
#include "support/TestMain.h"

namespace in_tst_file_errors {
using namespace vexqz;

class TstFileErrors : public QObject {
    Q_OBJECT

private slots:
    void anOpenThatFailsToldByItsCause_data() {
        QTest::addColumn<QString>("entry");  // what stands at the name "alvo" (or on its way)
        QTest::addColumn<QString>("name");   // the name opened, in the folder
        QTest::addColumn<bool>("save");      // saved (written beside and renamed) rather than read
        QTest::addColumn<QString>("told");
        QTest::newRow("no file") << "" << "alvo" << false << "o arquivo não existe";
        QTest::newRow("a folder") << "folder" << "alvo" << false << "é uma pasta";
        QTest::newRow("a path through a file") << "file" << "alvo/dentro" << false << "parte do caminho não é uma pasta";
        QTest::newRow("a link to nothing") << "dangling link" << "alvo" << false << "o link não leva a nenhum arquivo";
        QTest::newRow("a link to itself") << "link loop" << "alvo" << false << "os links do caminho formam um ciclo";
        QTest::newRow("a socket") << "socket" << "alvo" << false << "não é um arquivo comum";
        QTest::newRow("a file this user may not read") << "unreadable file" << "alvo" << false
                                                       << "sem permissão de acesso";
        QTest::newRow("saved over a folder") << "folder" << "alvo" << true << "é uma pasta";
        QTest::newRow("saved over a file this user may not write") << "unwritable file" << "alvo" << true
                                                                   << "sem permissão de acesso";
        QTest::newRow("saved into a folder not there") << "" << "alvo/novo" << true << "a pasta do arquivo não existe";
        QTest::newRow("saved into a path through a file")
            << "file" << "alvo/novo" << true << "parte do caminho não é uma pasta";
        QTest::newRow("saved into a folder this user may not write")
            << "closed folder" << "alvo/novo" << true << "sem permissão de acesso";
    }
    void anOpenThatFailsToldByItsCause() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(bool, save);
        QFETCH(QString, told);
        if ((entry.startsWith(QLatin1String("un")) || entry == QLatin1String("closed folder")) && ::geteuid() == 0)
            QSKIP("Permissions do not hold for root");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("alvo"));
        if (entry == QLatin1String("folder") || entry == QLatin1String("closed folder")) {
            QVERIFY(QDir().mkdir(target));
            if (entry == QLatin1String("closed folder")) QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
        } else if (entry.endsWith(QLatin1String("file"))) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            if (entry == QLatin1String("unreadable file")) QVERIFY(QFile::setPermissions(target, QFile::WriteOwner));
            if (entry == QLatin1String("unwritable file")) QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        } else if (entry == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("sumido")), target));
        } else if (entry == QLatin1String("link loop")) {
            QVERIFY(QFile::link(target, target));
        } else if (entry == QLatin1String("socket")) {
            QVERIFY(test::makeSocketEntry(target));
        }
        const auto reopen = qScopeGuard([&] { QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const QString path = dir.filePath(name);
        if (save) {
            QSaveFile f(path);
            QVERIFY(!f.open(QIODevice::WriteOnly));
            QCOMPARE(fileErrorText(f), told);
        } else {
            QFile f(path);
            QVERIFY(!f.open(QIODevice::ReadOnly));
            QCOMPARE(fileErrorText(f), told);
        }
    }
};

VEXQZ_TEST_MAIN(TstFileErrors)

}  // namespace in_tst_file_errors
#include "tst_file_errors.moc"
