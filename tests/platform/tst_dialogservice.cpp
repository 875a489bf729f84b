// Where the file and folder dialogs start for the path typed in a window's field, and a
// file dialog over the database's folder leaving the process's SQLite locks in place.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"

using namespace vexqz;

namespace {

// The POSIX locks this process holds on a file, as the kernel's lock table lists them.
int travasDe(const QString& arquivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return -1;
    QFile tabela(QStringLiteral("/proc/locks"));
    if (!tabela.open(QIODevice::ReadOnly)) return -1;
    int n = 0;
    // "1: POSIX  ADVISORY  READ 4242 08:01:131075 128 128"; a waiting lock reads "1: -> POSIX ...".
    for (const QByteArray& linha : tabela.readAll().split('\n')) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() < 6 || campos.at(1) != "POSIX") continue;
        if (campos.at(4).toLongLong() == ::getpid() && campos.at(5).split(':').value(2).toULongLong() == st.st_ino) ++n;
    }
    return n;
}

// A second copy of the program: opens the database, counts the regions and closes it.
int segundaCopia(const QString& banco, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Database db;
    db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + banco}, QStringLiteral("segunda"));
    const int regioes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAREGI")).toInt();
    db.close();
    std::printf("%d\n", regioes);
    return 0;
}

}  // namespace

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
    void dialogKeepsDatabaseLocks();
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

// The dialog over the folder of an open WAL database, showing its files with their icons
// and types; then a second copy of the program opens and closes the database, and the
// first one saves again. The stock dialog read each file's first bytes, which dropped the
// first copy's locks: the second then took itself for the last user and removed the -wal
// and -shm files, and the first one's later saves never reached the others.
void TstDialogService::dialogKeepsDatabaseLocks() {
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    if (db.isPostgres()) QSKIP("the locks are SQLite's");
    const QString banco = db.folder() + QStringLiteral("/test.db");
    auto regiao = [](const char* codigo) {
        gBancoDados().execute(QStringLiteral("INSERT INTO GRLAREGI (REGIAO_UF, DESCRICAO_REGIAO) VALUES (?, ?)"),
                              {QLatin1String(codigo), QLatin1String(codigo)});
    };
    regiao("NORTE");
    const int travasBanco = travasDe(banco), travasShm = travasDe(banco + QStringLiteral("-shm"));
    QVERIFY(travasBanco > 0);
    QVERIFY(travasShm > 0);
    {
        QFileDialog dialogo;
        configureFileDialog(dialogo, QStringLiteral("Selecione o arquivo"), banco);
        dialogo.setViewMode(QFileDialog::Detail);
        auto* modelo = dialogo.findChild<QFileSystemModel*>();
        QVERIFY(modelo);
        QSignalSpy carregada(modelo, &QFileSystemModel::directoryLoaded);
        dialogo.show();
        QVERIFY(carregada.count() > 0 || carregada.wait(10000));
        const QModelIndex pasta = modelo->index(db.folder());
        QTRY_VERIFY(modelo->rowCount(pasta) >= 3);
        for (int i = 0; i < modelo->rowCount(pasta); ++i) {
            modelo->data(modelo->index(i, 0, pasta), Qt::DecorationRole);
            modelo->type(modelo->index(i, 0, pasta));
        }
        QTest::qWait(200);
    }
    QCOMPARE(travasDe(banco), travasBanco);
    QCOMPARE(travasDe(banco + QStringLiteral("-shm")), travasShm);

    auto contaNaSegundaCopia = [&]() {
        QProcess segunda;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VEXQZ_SEGUNDA_COPIA"), banco);
        segunda.setProcessEnvironment(ambiente);
        segunda.start(QCoreApplication::applicationFilePath(), QStringList());
        if (!segunda.waitForFinished(30000) || segunda.exitCode() != 0) return -1;
        return segunda.readAllStandardOutput().trimmed().toInt();
    };
    QCOMPARE(contaNaSegundaCopia(), 1);
    QVERIFY(QFile::exists(banco + QStringLiteral("-wal")));
    QVERIFY(QFile::exists(banco + QStringLiteral("-shm")));
    regiao("SUL");
    QCOMPARE(contaNaSegundaCopia(), 2);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("VEXQZ_SEGUNDA_COPIA"))
        return segundaCopia(qEnvironmentVariable("VEXQZ_SEGUNDA_COPIA"), argc, argv);
    QApplication app(argc, argv);
    TstDialogService teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_dialogservice.moc"
