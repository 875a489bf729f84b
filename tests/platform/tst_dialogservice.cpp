// Where the file and folder dialogs start for the path typed in a window's field; a file
// dialog over the database's folder, and every other road to the database's files (the print
// dialog's browser, an import or an output given one of them), leaving the process's SQLite
// locks in place and a second copy of the program changing nothing; the file list's sizes and
// dates in Portuguese.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QTreeView>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/OutputFileGroup.h"
#include "platform/Database.h"
#include "platform/DatabaseFileGuard.h"
#include "platform/DialogService.h"
#include "platform/FileDialogColumns.h"
#include "platform/ReportFrame.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_dialogservice {
using namespace vexqz;

namespace {

// The POSIX locks this process holds on a file, as the kernel lists them beside each of its
// descriptors of that file. The system-wide table is read a page at a time while other
// processes change it, so a line of it can show twice or not at all.
int travasDe(const QString& arquivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return -1;
    QSet<QByteArray> travas;
    const QDir descritores(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descritores.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat alvo {};
        if (::stat(QFile::encodeName(descritores.filePath(fd)).constData(), &alvo) != 0 || alvo.st_dev != st.st_dev ||
            alvo.st_ino != st.st_ino)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly)) continue;
        // "lock:\t1: POSIX  ADVISORY  READ 4242 08:01:131075 128 128"
        for (const QByteArray& linha : info.readAll().split('\n')) {
            if (!linha.startsWith("lock:")) continue;
            const QList<QByteArray> campos = linha.mid(5).simplified().split(' ');
            if (campos.size() >= 8 && campos.at(1) == "POSIX") travas.insert(campos.at(3) + ' ' + campos.at(6) + ' ' + campos.at(7));
        }
    }
    return int(travas.size());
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

// Shows the dialog's detail list of pasta and asks each file's icon and type, as the list does.
void listaComIconesETipos(QFileDialog& dialogo, const QString& pasta) {
    dialogo.setViewMode(QFileDialog::Detail);
    auto* modelo = dialogo.findChild<QFileSystemModel*>();
    QVERIFY(modelo);
    QSignalSpy carregada(modelo, &QFileSystemModel::directoryLoaded);
    dialogo.show();
    QVERIFY(carregada.count() > 0 || carregada.wait(10000));
    const QModelIndex raiz = modelo->index(pasta);
    QTRY_VERIFY(modelo->rowCount(raiz) >= 3);
    for (int i = 0; i < modelo->rowCount(raiz); ++i) {
        modelo->data(modelo->index(i, 0, raiz), Qt::DecorationRole);
        modelo->type(modelo->index(i, 0, raiz));
    }
    QTest::qWait(200);
}

// What a second copy must leave as it found it: the database and its -wal, by stat() alone
// (reading them would be a road of its own).
QByteArray estadoDe(const QString& banco) {
    QByteArray estado;
    for (const QString& arquivo : {banco, banco + QStringLiteral("-wal")}) {
        struct stat st {};
        if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
        estado += QByteArray::number(qulonglong(st.st_ino)) + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' +
                  QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) +
                  '\n';
    }
    return estado;
}

// The second copy's count of regions, or -1 when it failed.
int contaNaSegundaCopia(const QString& banco) {
    QProcess segunda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VEXQZ_SEGUNDA_COPIA"), banco);
    segunda.setProcessEnvironment(ambiente);
    segunda.start(QCoreApplication::applicationFilePath(), {vexqz::test::nome()});
    if (!segunda.waitForFinished(30000) || segunda.exitCode() != 0) return -1;
    return segunda.readAllStandardOutput().trimmed().toInt();
}

void insereRegiao(const char* codigo) {
    gBancoDados().execute(QStringLiteral("INSERT INTO GRLAREGI (REGIAO_UF, DESCRICAO_REGIAO) VALUES (?, ?)"),
                          {QLatin1String(codigo), QLatin1String(codigo)});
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
    void locksKeptOnEveryRoad_data();
    void locksKeptOnEveryRoad();
    void fileListInPortuguese();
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
    insereRegiao("NORTE");
    const int travasBanco = travasDe(banco), travasShm = travasDe(banco + QStringLiteral("-shm"));
    QVERIFY(travasBanco > 0);
    QVERIFY(travasShm > 0);
    {
        QFileDialog dialogo;
        configureFileDialog(dialogo, QStringLiteral("Selecione o arquivo"), banco);
        listaComIconesETipos(dialogo, db.folder());
    }
    QCOMPARE(travasDe(banco), travasBanco);
    QCOMPARE(travasDe(banco + QStringLiteral("-shm")), travasShm);

    QCOMPARE(contaNaSegundaCopia(banco), 1);
    QVERIFY(QFile::exists(banco + QStringLiteral("-wal")));
    QVERIFY(QFile::exists(banco + QStringLiteral("-shm")));
    insereRegiao("SUL");
    QCOMPARE(contaNaSegundaCopia(banco), 2);
}

void TstDialogService::locksKeptOnEveryRoad_data() {
    QTest::addColumn<QString>("caminho");  // what the road does, ':', the file ("@" the database)
    QTest::newRow("the print dialog's browser: Qt's stock file dialog over the folder") << "dialogo:@";
    QTest::newRow("the database's first bytes read, as a file's type is told") << "ler:@";
    QTest::newRow("the -wal's first bytes read") << "ler:@-wal";
    QTest::newRow("the -shm's first bytes read") << "ler:@-shm";
    QTest::newRow("the database opened and closed under another name") << "abrir:@.link";
    QTest::newRow("an import given the database") << "importar:@";
    QTest::newRow("an import given the -shm") << "importar:@-shm";
    QTest::newRow("an output named as the database") << "gravar:@";
    QTest::newRow("an output named as its -wal") << "grupo:@-wal";
    QTest::newRow("a report's PDF named as the database") << "pdf:@";
}

// Each road to the open database's files, then the lock table: the process still holds every
// lock it held, a second copy of the program opens and closes the database and changes
// nothing of it or of its -wal, and a save made afterwards reaches the second copy. The
// closes held back on the way are done when the database closes.
void TstDialogService::locksKeptOnEveryRoad() {
    QFETCH(QString, caminho);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    if (db.isPostgres()) QSKIP("the locks are SQLite's");
    const QString banco = db.folder() + QStringLiteral("/test.db");
    const QString via = caminho.section(QLatin1Char(':'), 0, 0);
    const QString arquivo = caminho.section(QLatin1Char(':'), 1).replace(QLatin1Char('@'), banco);
    insereRegiao("NORTE");
    const int travasBanco = travasDe(banco), travasShm = travasDe(banco + QStringLiteral("-shm"));
    QVERIFY(travasBanco > 0);
    QVERIFY(travasShm > 0);
    const qint64 tamanho = QFileInfo(banco).size();

    if (via == QLatin1String("dialogo")) {
        // What QPrintDialog's "..." opens: Qt's dialog as it comes, the stock icons and types
        // (told from each file's first bytes).
        QFileDialog dialogo(nullptr, QStringLiteral("Print To File ..."), db.folder());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        listaComIconesETipos(dialogo, db.folder());
        for (const QString& nome : QDir(db.folder()).entryList(QDir::Files))
            QMimeDatabase().mimeTypeForFile(QDir(db.folder()).filePath(nome), QMimeDatabase::MatchContent);
    } else if (via == QLatin1String("ler")) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(16).isEmpty());
        f.close();
    } else if (via == QLatin1String("abrir")) {
        QVERIFY(QFile::link(banco, arquivo));
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::close(fd), 0);
    } else if (via == QLatin1String("importar")) {
        QFile entrada(arquivo);
        QString recusa;
        QVERIFY(!openInput(entrada, &recusa));
        QVERIFY(!recusa.isEmpty());
    } else if (via == QLatin1String("gravar")) {
        ArquivoSaida saida(arquivo);
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, saida.abre());
    } else if (via == QLatin1String("grupo")) {
        OutputFileGroup grupo;
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, grupo.aside(arquivo));
    } else if (via == QLatin1String("pdf")) {
        auto* dialogos = new ScriptedDialogService;
        DialogService::install(dialogos);
        dialogos->answers << MsgAnswer::No;  // no printer: a PDF file
        dialogos->files << arquivo;
        ReportFrame relatorio({QStringLiteral("RELATÓRIO")});
        relatorio.addLine(QStringLiteral("linha"));
        QVERIFY(!imprimeRelatorio(nullptr, relatorio));
        QCOMPARE(dialogos->lastMessage(), outputRefusal(arquivo));
        DialogService::install(nullptr);
    }

    QCOMPARE(travasDe(banco), travasBanco);
    QCOMPARE(travasDe(banco + QStringLiteral("-shm")), travasShm);
    QCOMPARE(QFileInfo(banco).size(), tamanho);
    const QByteArray antes = estadoDe(banco);
    QVERIFY(!antes.isEmpty());
    QCOMPARE(contaNaSegundaCopia(banco), 1);
    QCOMPARE(estadoDe(banco), antes);
    insereRegiao("SUL");
    QCOMPARE(contaNaSegundaCopia(banco), 2);
    QCOMPARE(gBancoDados().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    gBancoDados().close();
    QCOMPARE(heldBackCloses(), 0);
}

// The file list of every file dialog gives sizes and dates as the rest of the program does,
// whatever the machine's language: the program's own dialogs and Qt's (the print dialog's "...").
void TstDialogService::fileListInPortuguese() {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("EFD.txt"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1536, 'x'));
        f.flush();
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    }
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    auto confere = [&](QFileDialog& dialogo) {
        dialogo.setViewMode(QFileDialog::Detail);
        auto* modelo = dialogo.findChild<QFileSystemModel*>();
        auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(modelo && lista);
        QSignalSpy carregada(modelo, &QFileSystemModel::directoryLoaded);
        dialogo.show();
        QVERIFY(carregada.count() > 0 || carregada.wait(10000));
        QTRY_VERIFY(modelo->index(arquivo).isValid());
        const QModelIndex linha = modelo->index(arquivo);
        const QModelIndex tamanho = linha.siblingAtColumn(1), data = linha.siblingAtColumn(3);
        QTRY_VERIFY(modelo->size(linha) == 1536);
        for (const auto& [coluna, esperado] : {std::pair{tamanho, portugues.formattedDataSize(1536)},
                                               std::pair{data, QStringLiteral("05/03/2026 14:07")}}) {
            // The list paints those columns with a delegate of its own (Qt sets none).
            QVERIFY(lista->itemDelegateForColumn(coluna.column()));
            QCOMPARE(fileListText(coluna), esperado);
        }
        QCOMPARE(fileListText(linha), QString());
        // The dialog opens wide enough to read the size, type and date of the file whole,
        // every column inside the list.
        QHeaderView* titulos = lista->header();
        const QFontMetrics fm(lista->font());
        for (const auto& [coluna, texto] : {std::pair{1, fileListText(tamanho)}, std::pair{2, modelo->type(linha)},
                                            std::pair{3, fileListText(data)}})
            QVERIFY2(titulos->sectionSize(coluna) > fm.horizontalAdvance(texto),
                     qPrintable(QStringLiteral("%1: %2").arg(coluna).arg(texto)));
        QVERIFY(titulos->sectionPosition(3) + titulos->sectionSize(3) <= lista->viewport()->width());
        dialogo.close();
    };
    QFileDialog nossa;
    configureFileDialog(nossa, QStringLiteral("Selecione o arquivo"), pasta.path());
    confere(nossa);
    if (QTest::currentTestFailed()) return;
    // Qt's own, as the print dialog opens it: the real dialogs' service is in place. It takes
    // its icons from the names too.
    DialogService::install(nullptr);
    DialogService::instance();
    QFileDialog dele(nullptr, QString(), pasta.path());
    dele.setOption(QFileDialog::DontUseNativeDialog);
    confere(dele);
    QCOMPARE(dele.iconProvider(), nossa.iconProvider());
}

int programa(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("VEXQZ_SEGUNDA_COPIA"))
        return segundaCopia(qEnvironmentVariable("VEXQZ_SEGUNDA_COPIA"), argc, argv);
    QApplication app(argc, argv);
    TstDialogService teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
VEXQZ_TEST_RUN(programa)

}  // namespace in_tst_dialogservice
#include "tst_dialogservice.moc"
