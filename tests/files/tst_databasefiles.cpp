// The open database's own files refused as a written file's target or an import's input,
// whatever name they are given, with the message the user reads; every other file taken.
// VEXQZ_BOTH_BACKENDS: on PostgreSQL there is no file of the database, and nothing is refused.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/OutputFileGroup.h"
#include "platform/Database.h"
#include "support/TestDb.h"

using namespace vexqz;

namespace {
// A file that cannot be opened and an empty one both come back as an empty array, so two equal
// results do not prove that the file is there.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Each row's pattern becomes a real path, which is first put to the three questions directly, then
// to the writers and the import's open. All of them must give the same answer, and the database
// must come out unchanged.
class TstDatabaseFiles : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
};

void TstDatabaseFiles::refusals_data() {
    QTest::addColumn<QString>("nome");    // "@" the database's file, "%" its folder, "#" another folder
    QTest::addColumn<bool>("recusado");   // refused on SQLite
    QTest::newRow("the database") << "@" << true;
    QTest::newRow("its -wal") << "@-wal" << true;
    QTest::newRow("its -shm") << "@-shm" << true;
    QTest::newRow("its -journal, not there") << "@-journal" << true;
    QTest::newRow("another spelling of its path") << "%/../%n/./test.db" << true;
    QTest::newRow("a symbolic link to it") << "#/link.txt" << true;
    QTest::newRow("a hard link to it") << "%/hard.txt" << true;
    QTest::newRow("a file beside it") << "%/EFD.txt" << false;
    // With the next row, this shows that neither a shared beginning nor a shared file name is
    // enough to be refused.
    QTest::newRow("its name with one more letter") << "@x" << false;
    QTest::newRow("its name in another folder") << "#/test.db" << false;
}

void TstDatabaseFiles::refusals() {
    QFETCH(QString, nome);
    QFETCH(bool, recusado);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    QTemporaryDir outra;
    QVERIFY(outra.isValid());
    const QString banco = db.folder() + QStringLiteral("/test.db");
    // The PostgreSQL pass: a plain file of that name, nobody's database.
    if (db.isPostgres()) QVERIFY(QFile(banco).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(banco, outra.path() + QStringLiteral("/link.txt")));
    const QByteArray duro = QFile::encodeName(db.folder() + QStringLiteral("/hard.txt"));
    // A hard link cannot cross file systems, so it is made in the database's own folder, unlike
    // the symbolic link.
    QCOMPARE(::link(QFile::encodeName(banco).constData(), duro.constData()), 0);
    if (db.isPostgres()) recusado = false;

    // "%n" has to go before "%", or its first character would be taken for the folder. With the
    // folder /tmp/abc, "%/../%n/./test.db" becomes /tmp/abc/../abc/./test.db, which leads back to
    // the same file.
    const QString caminho = QString(nome)
                                .replace(QStringLiteral("%n"), QFileInfo(db.folder()).fileName())
                                .replace(QLatin1Char('@'), banco)
                                .replace(QLatin1Char('%'), db.folder())
                                .replace(QLatin1Char('#'), outra.path());
    const QByteArray antes = conteudo(banco);
    const QString gravar = recusado ? QStringLiteral("Arquivo %1 é um arquivo do banco de dados em uso e não pode ser "
                                                     "gravado, verifique e corrija").arg(caminho)
                                    : QString();
    const QString ler = recusado ? QStringLiteral("Arquivo %1 é um arquivo do banco de dados em uso e não pode ser "
                                                  "lido, verifique e corrija").arg(caminho)
                                 : QString();
    QCOMPARE(isDatabaseFile(caminho), recusado);
    QCOMPARE(outputRefusal(caminho), gravar);
    QCOMPARE(inputRefusal(caminho), ler);

    // Every writer of the kit, and every import's open.
    auto erroDe = [](const std::function<void()>& escreve) {
        // Only ErroArquivo is turned into text. An empty result means nothing was refused, which
        // is what gravar holds for a row that is taken.
        try {
            escreve();
        } catch (const ErroArquivo& e) {
            return e.texto();
        }
        return QString();
    };
    QCOMPARE(erroDe([&] {
                 ArquivoSaida arquivo(caminho);
                 arquivo.abre();
             }),
             gravar);
    QCOMPARE(erroDe([&] {
                 OutputFileGroup grupo;
                 grupo.aside(caminho);
             }),
             gravar);
    QCOMPARE(erroDe([&] {
                 OutputFileGroup grupo;
                 // Another file is set aside first, so the refusal comes to a group already in
                 // use. When removeOnCommit throws, cancel is not reached and the group ends by
                 // leaving its scope.
                 grupo.aside(QFileInfo(caminho).absolutePath() + QStringLiteral("/novo.txt"));
                 grupo.removeOnCommit(caminho);
                 grupo.cancel();
             }),
             gravar);
    QFile entrada(caminho);
    // Starting from a text that is no real answer proves that openInput sets the message even when
    // it refuses nothing.
    QString recusa = QStringLiteral("não informada");
    const bool aberto = openInput(entrada, &recusa);
    QCOMPARE(recusa, ler);
    // A name can be taken and still not open because no file is there; the message then stays
    // empty.
    QCOMPARE(aberto, !recusado && QFileInfo::exists(caminho));
    QCOMPARE(entrada.isOpen(), aberto);
    entrada.close();

    QCOMPARE(conteudo(banco), antes);
    if (!db.isPostgres()) {
        // The comparison above covers the main file only; this asks SQLite itself whether the
        // database is still sound.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // A database closed is nobody's any more.
        gBancoDados().close();
        // The same path is now accepted, so the refusal depends on the database being open, not on
        // the name.
        QCOMPARE(outputRefusal(caminho), QString());
    }
}

QTEST_GUILESS_MAIN(TstDatabaseFiles)
#include "tst_databasefiles.moc"
