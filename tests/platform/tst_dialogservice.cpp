// Where the file and folder dialogs start for the path typed in a window's field.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/DialogService.h"

using namespace vexqz;

class TstDialogService : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_antes;

    // "@" stands for the temporary folder, which holds the folder "sub".
    QString em(QString s) const { return s.replace(QLatin1Char('@'), m_dir.path()); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        m_antes = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_antes); }

    void dialogStart_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("blank: the dialog's default") << "  " << "" << "" << "";
        QTest::newRow("file in an existing folder") << "@/sub/EFD.txt" << "@/sub" << "EFD.txt" << "@/sub/EFD.txt";
        QTest::newRow("trailing blanks of the field") << "@/sub/EFD.txt   " << "@/sub" << "EFD.txt" << "@/sub/EFD.txt";
        QTest::newRow("existing folder") << "@/sub" << "@/sub" << "" << "@/sub";
        QTest::newRow("folders not there yet") << "@/novo/mais/EFD.txt" << "@" << "EFD.txt" << "@/EFD.txt";
        QTest::newRow("folder typed with its slash, not there") << "@/novo/" << "@" << "" << "@";
        QTest::newRow("typed Windows-style") << "@\\sub\\EFD.txt" << "@/sub" << "EFD.txt" << "@/sub/EFD.txt";
        QTest::newRow("name alone: the current folder") << "EFD.txt" << "@" << "EFD.txt" << "@/EFD.txt";
    }
    void dialogStart() {
        QFETCH(QString, digitado);
        QFETCH(QString, pasta);
        QFETCH(QString, nome);
        QFETCH(QString, caminho);
        const DialogStart d = vexqz::dialogStart(em(digitado));
        QCOMPARE(d.folder, em(pasta));
        QCOMPARE(d.name, nome);
        QCOMPARE(d.path(), em(caminho));
    }
};

QTEST_GUILESS_MAIN(TstDialogService)
#include "tst_dialogservice.moc"
