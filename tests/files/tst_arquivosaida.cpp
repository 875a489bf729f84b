// The file-writer kit: a run that fails leaves the target as it was, a file cut short (a full
// disk, a size limit) is refused in words and never published, the encoders count
// what they replace, and the counters and progress reports follow the lines written; a
// group of files replaces the earlier files all together or not at all, whether its run
// fails or is killed, and the program's start settles a group whose run was killed; the
// open database's own files are refused as any target or import's input, whatever name they
// are given, with the message the user reads. VEXQZ_BOTH_BACKENDS: on PostgreSQL there is no
// file of the database, and nothing is refused.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/OutputFileGroup.h"
#include "platform/Database.h"
#include "support/FileSizeLimit.h"
#include "support/KilledRun.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_arquivosaida {
using namespace vexqz;

namespace {
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QStringList arquivosDe(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
QStringList ocultos(const QString& pasta) { return QDir(pasta).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden); }

// A run over a folder holding A.txt, B.txt and C.txt of an earlier run: A and B are written
// again and C goes. fim says how the run ends.
void novaExecucao(const QString& pasta, const QString& fim) {
    OutputFileGroup grupo;
    QStringList nomes{QStringLiteral("A.txt"), QStringLiteral("B.txt")};
    if (fim == QLatin1String("pasta")) nomes << QStringLiteral("D.txt");
    QString primeiro;
    for (const QString& nome : std::as_const(nomes)) {
        const QString aside = grupo.aside(pasta + QLatin1Char('/') + nome);
        if (primeiro.isEmpty()) primeiro = aside;
        ArquivoSaida arquivo(aside);
        arquivo.abre();
        arquivo.escreveLinha(QStringLiteral("novo ") + nome);
        arquivo.confirma();
        if (fim == QLatin1String("falha")) throw ErroArquivo(QStringLiteral("falha depois do primeiro arquivo"));
    }
    grupo.removeOnCommit(pasta + QStringLiteral("/C.txt"));
    if (fim == QLatin1String("morteAntes")) test::morre();
    if (fim == QLatin1String("morteNoDiario")) {
        // Past the commit point, nothing moved yet.
        grupo.prepare();
        test::morre();
    }
    if (fim == QLatin1String("morteNoMeio")) {
        // Past the commit point, A moved in and B not yet.
        grupo.prepare();
        QFile::remove(pasta + QStringLiteral("/A.txt"));
        QFile::rename(primeiro, pasta + QStringLiteral("/A.txt"));
        test::morre();
    }
    grupo.commit();
}

// A, B, C and outro.txt as an earlier run left them (A and B "antigo"), or as the run of
// novaExecucao leaves them when novoA / novoB.
void confereExecucao(const QString& pasta, bool novoA, bool novoB) {
    auto caminho = [&](const char* nome) { return pasta + QLatin1Char('/') + QLatin1String(nome); };
    QCOMPARE(le(caminho("A.txt")), novoA ? QByteArray("novo A.txt\r\n") : QByteArray("antigo A.txt\r\n"));
    QCOMPARE(le(caminho("B.txt")), novoB ? QByteArray("novo B.txt\r\n") : QByteArray("antigo B.txt\r\n"));
    QCOMPARE(QFile::exists(caminho("C.txt")), !novoB);
    QCOMPARE(le(caminho("outro.txt")), QByteArray("antigo outro.txt\r\n"));
}

void execucaoAnterior(const QString& pasta) {
    for (const char* nome : {"A.txt", "B.txt", "C.txt", "outro.txt"})
        grava(pasta + QLatin1Char('/') + QLatin1String(nome), QByteArray("antigo ") + nome + "\r\n");
}

// The groups not done that name pasta, in the user's data folder.
int pendentesEm(const QString& pasta) {
    const QDir notas(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/vexqz/gravacoes-pendentes"));
    int n = 0;
    for (const QString& nome : notas.entryList(QDir::Files))
        if (QFile::decodeName(le(notas.filePath(nome))) == pasta) ++n;
    return n;
}
}  // namespace

class TstArquivoSaida : public QObject {
    Q_OBJECT
    QTemporaryDir m_dadosUsuario;

private slots:
    // The groups name their folders in a data folder of this run's own.
    void initTestCase() {
        QVERIFY(m_dadosUsuario.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dadosUsuario.path()));
    }
    void falhaPreservaAnterior_data();
    void falhaPreservaAnterior();
    void pastaInexistente();
    void confirmacaoRecusada();
    void arquivoCortado_data();
    void arquivoCortado();
    void codificacao_data();
    void codificacao();
    void contadoresEProgresso();
    void grupoTudoOuNada_data();
    void grupoTudoOuNada();
    void inicioAcertaGrupo_data();
    void inicioAcertaGrupo();
    void refusals_data();
    void refusals();
};

void TstArquivoSaida::falhaPreservaAnterior_data() {
    QTest::addColumn<bool>("existia");
    QTest::addColumn<int>("linhas");
    QTest::newRow("old file, failure after a few lines") << true << 3;
    // More than one buffer reaches the temporary file before the failure.
    QTest::newRow("old file, failure after many lines") << true << 40000;
    QTest::newRow("no old file") << false << 40000;
}

void TstArquivoSaida::falhaPreservaAnterior() {
    QFETCH(bool, existia);
    QFETCH(int, linhas);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
    if (existia) grava(caminho, "anterior\r\n");
    try {
        ArquivoSaida arquivo(caminho);
        arquivo.abre();
        for (int i = 0; i < linhas; ++i) arquivo.escreveLinha(QStringLiteral("|LINHA|%1|").arg(i), QStringLiteral("LINHA"));
        throw std::runtime_error("falha no meio da geração");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(le(caminho), existia ? QByteArray("anterior\r\n") : QByteArray());
    QCOMPARE(arquivosDe(pasta.path()), existia ? QStringList{QStringLiteral("saida.txt")} : QStringList{});

    // The same run confirmed replaces the old file whole.
    ArquivoSaida arquivo(caminho);
    arquivo.abre();
    for (int i = 0; i < linhas; ++i) arquivo.escreveLinha(QStringLiteral("|LINHA|%1|").arg(i), QStringLiteral("LINHA"));
    arquivo.confirma();
    const QByteArray escrito = le(caminho);
    QCOMPARE(escrito.count("\r\n"), qsizetype(linhas));
    QVERIFY(escrito.startsWith("|LINHA|0|\r\n"));
    QCOMPARE(arquivosDe(pasta.path()), QStringList{QStringLiteral("saida.txt")});
}

void TstArquivoSaida::pastaInexistente() {
    QTemporaryDir pasta;
    ArquivoSaida arquivo(pasta.filePath(QStringLiteral("nao/existe/saida.txt")));
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, arquivo.abre());
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, arquivo.confirma());
    QVERIFY(arquivosDe(pasta.path()).isEmpty());
}

void TstArquivoSaida::confirmacaoRecusada() {
    // The folder goes away while the file is written: putting the file under its name
    // fails, and the failure is reported instead of passing for success.
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("destino"));
    QVERIFY(QDir().mkpath(pasta));
    ArquivoSaida arquivo(pasta + QStringLiteral("/saida.txt"));
    arquivo.abre();
    arquivo.escreveLinha(QStringLiteral("|NOVO|"));
    QVERIFY(QDir(pasta).removeRecursively());
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, arquivo.confirma());
    QVERIFY(arquivosDe(base.path()).isEmpty());
}

// A file cut short (here by the size limit, as a full disk cuts it) is refused in words naming it
// and why, whichever road of the kit wrote it, and whether the cut falls in the last remainder,
// handed over at the end, or in a buffer written on the way.
void TstArquivoSaida::arquivoCortado_data() {
    QTest::addColumn<QString>("escritor");
    QTest::addColumn<int>("tamanho");  // bytes the whole file would have
    // "movido": a file moved from another disk (a copy, the original removed once it is whole).
    for (const char* escritor : {"linhas", "bytes", "inteiro", "grupo", "movido"}) {
        QTest::addRow("%s, smaller than the write buffer", escritor) << escritor << 20000;
        QTest::addRow("%s, larger than the write buffer", escritor) << escritor << 700000;
    }
}

void TstArquivoSaida::arquivoCortado() {
    QFETCH(QString, escritor);
    QFETCH(int, tamanho);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
    const QByteArray anterior = "anterior\r\n";
    grava(caminho, anterior);
    // A line of 100 bytes, CR LF included.
    const auto linhas = [&](ArquivoSaida& arquivo) {
        for (int i = 0; i < tamanho / 100; ++i) arquivo.escreveLinha(QStringLiteral("|LINHA|%1|").arg(i, 88, 10, QLatin1Char('0')));
    };
    if (escritor == QLatin1String("movido")) {
        QTemporaryDir outroDisco(QStringLiteral("/dev/shm/vexqz-XXXXXX"));
        struct stat a {}, b {};
        if (!outroDisco.isValid() || ::stat(QFile::encodeName(outroDisco.path()).constData(), &a) != 0 ||
            ::stat(QFile::encodeName(pasta.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
            QSKIP("no other disk to move from");
        const QString origem = outroDisco.filePath(QStringLiteral("nota.xml"));
        const QByteArray conteudo(tamanho, 'x');
        grava(origem, conteudo);
        QString motivo;
        {
            const test::FileSizeLimit limite(tamanho / 2);
            QVERIFY(limite.ok());
            motivo = moveArquivo(origem, pasta.filePath(QStringLiteral("nota.xml")));
        }
        QCOMPARE(motivo, test::causaLimite());
        QCOMPARE(le(origem), conteudo);
        QCOMPARE(arquivosDe(pasta.path()), QStringList{QStringLiteral("saida.txt")});
        // Without the limit the same move is done whole.
        QCOMPARE(moveArquivo(origem, pasta.filePath(QStringLiteral("nota.xml"))), QString());
        QCOMPARE(le(pasta.filePath(QStringLiteral("nota.xml"))), conteudo);
        QVERIFY(!QFile::exists(origem));
        return;
    }
    QString erro;
    {
        const test::FileSizeLimit limite(tamanho / 2);
        QVERIFY(limite.ok());
        try {
            if (escritor == QLatin1String("inteiro")) {
                ArquivoSaida::gravaInteiro(caminho, QByteArray(tamanho, 'x'));
            } else if (escritor == QLatin1String("grupo")) {
                OutputFileGroup grupo;
                try {
                    ArquivoSaida arquivo(grupo.aside(caminho));
                    arquivo.abre();
                    linhas(arquivo);
                    arquivo.confirma();
                    grupo.commit();
                } catch (const ErroArquivo& e) {
                    throw ErroArquivo(grupo.describe(e.texto()));
                }
            } else {
                ArquivoSaida arquivo(caminho);
                arquivo.abre();
                if (escritor == QLatin1String("linhas")) linhas(arquivo);
                else
                    for (int i = 0; i < tamanho / 1000; ++i) arquivo.escreveBytes(QByteArray(1000, 'x'));
                arquivo.confirma();
            }
        } catch (const ErroArquivo& e) {
            erro = e.texto();
        }
    }
    test::confereCortado(erro, caminho, anterior);
}

void TstArquivoSaida::codificacao_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("substituidos");
    QTest::newRow("latin-1 accents") << QStringLiteral("AÇÚCAR É CAFÉ") << false << QByteArray("A\xC7\xDA""CAR \xC9 CAF\xC9")
                                     << 0;
    QTest::newRow("latin-1 letter with its base") << QStringLiteral("Dőry Ŝ") << false << QByteArray("Dory S") << 2;
    QTest::newRow("latin-1 without a base") << QStringLiteral("€ Ł – x") << false << QByteArray("? ? ? x") << 3;
    QTest::newRow("latin-1 pair of surrogates is one") << QStringLiteral("a\U0001F600b") << false << QByteArray("a?b") << 1;
    QTest::newRow("utf-8 keeps everything") << QStringLiteral("ação € \U0001F600") << true
                                            << QStringLiteral("ação € \U0001F600").toUtf8() << 0;
    QTest::newRow("utf-8 lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << true << QByteArray("?x") << 1;
    QTest::newRow("empty") << QString() << false << QByteArray() << 0;
}

void TstArquivoSaida::codificacao() {
    QFETCH(QString, texto);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, bytes);
    QFETCH(int, substituidos);
    int trocados = -1;
    QCOMPARE(CodificaTexto(texto, utf8 ? Codificacao::Utf8 : Codificacao::Latin1, &trocados), bytes);
    QCOMPARE(trocados, substituidos);

    // Through a file: the line gets CR LF and the file sums the replacements.
    QTemporaryDir pasta;
    ArquivoSaida arquivo(pasta.filePath(QStringLiteral("c.txt")), utf8 ? Codificacao::Utf8 : Codificacao::Latin1);
    arquivo.abre();
    arquivo.escreveLinha(texto);
    arquivo.escreveLinha(texto);
    arquivo.confirma();
    QCOMPARE(le(arquivo.caminho()), bytes + "\r\n" + bytes + "\r\n");
    QCOMPARE(arquivo.substituidos(), 2 * substituidos);
}

void TstArquivoSaida::contadoresEProgresso() {
    QTemporaryDir pasta;
    ArquivoSaida arquivo(pasta.filePath(QStringLiteral("b.txt")));
    QList<Progresso> avisos;
    arquivo.aoProgredir = [&](const Progresso& p) { avisos << p; };
    arquivo.defineEtapas(2);
    arquivo.abre();
    arquivo.etapa(QStringLiteral("Bloco 0"));
    arquivo.escreveLinha(QStringLiteral("|0000|"), QStringLiteral("0000"), QStringLiteral("0"));
    arquivo.escreveLinha(QStringLiteral("|0150|"), QStringLiteral("0150"), QStringLiteral("0"));
    arquivo.escreveLinha(QStringLiteral("|0150|"), QStringLiteral("0150"), QStringLiteral("0"));
    QCOMPARE(arquivo.contadores().bloco(QStringLiteral("0")), 3);
    arquivo.etapa(QStringLiteral("Bloco C"));
    arquivo.contadores().zeraBloco(QStringLiteral("C"), {QStringLiteral("C100"), QStringLiteral("C170")});
    for (qint64 i = 0; i < ArquivoSaida::kIntervaloProgresso; ++i)
        arquivo.escreveLinha(QStringLiteral("|C170|"), QStringLiteral("C170"), QStringLiteral("C"));
    arquivo.confirma();

    const ContadorRegistros& c = arquivo.contadores();
    QCOMPARE(c.registro(QStringLiteral("0150")), 2);
    QCOMPARE(c.registro(QStringLiteral("C100")), 0);
    QCOMPARE(c.registro(QStringLiteral("C170")), ArquivoSaida::kIntervaloProgresso);
    QCOMPARE(c.bloco(QStringLiteral("0")), 3);
    QCOMPARE(c.bloco(QStringLiteral("C")), ArquivoSaida::kIntervaloProgresso);
    QCOMPARE(c.total(), ArquivoSaida::kIntervaloProgresso + 3);
    QCOMPARE(le(arquivo.caminho()).count('\n'), c.total());

    // One report per step, and one inside the long step.
    QCOMPARE(avisos.size(), 3);
    QCOMPARE(avisos.at(0).texto, QStringLiteral("Bloco 0"));
    QCOMPARE(avisos.at(0).etapa, 1);
    QCOMPARE(avisos.at(1).texto, QStringLiteral("Bloco C"));
    QCOMPARE(avisos.at(1).linhas, 3);
    QCOMPARE(avisos.at(2).etapa, 2);
    QCOMPARE(avisos.at(2).etapas, 2);
    QCOMPARE(avisos.at(2).linhas, ArquivoSaida::kIntervaloProgresso);
}

void TstArquivoSaida::grupoTudoOuNada_data() {
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("novos");  // in the end A and B are the new run's and C is gone
    QTest::addColumn<bool>("sobra");  // the run leaves hidden files for the next run to settle
    QTest::newRow("committed") << "confirma" << true << false;
    QTest::newRow("failure after the first file") << "falha" << false << false;
    QTest::newRow("a target is a folder") << "pasta" << false << false;
    QTest::newRow("killed before the commit point") << "morteAntes" << false << true;
    QTest::newRow("killed halfway through the moves") << "morteNoMeio" << true << true;
}

void TstArquivoSaida::grupoTudoOuNada() {
    QFETCH(QString, fim);
    QFETCH(bool, novos);
    QFETCH(bool, sobra);
    QTemporaryDir dir;
    const QString pasta = dir.path();
    auto caminho = [&](const char* nome) { return pasta + QLatin1Char('/') + QLatin1String(nome); };
    execucaoAnterior(pasta);
    if (fim == QLatin1String("pasta")) QVERIFY(QDir(pasta).mkdir(QStringLiteral("D.txt")));

    if (fim.startsWith(QLatin1String("morte"))) {
        QVERIFY(test::executaAteMorrer([&] { novaExecucao(pasta, fim); }));
    } else {
        try {
            novaExecucao(pasta, fim);
            QCOMPARE(fim, QStringLiteral("confirma"));
        } catch (const ErroArquivo& e) {
            QVERIFY(fim != QLatin1String("confirma"));
            if (fim == QLatin1String("pasta")) QVERIFY2(e.texto().contains(caminho("D.txt")), qPrintable(e.texto()));
        }
    }
    if (fim == QLatin1String("morteNoMeio")) confereExecucao(pasta, true, false);
    else confereExecucao(pasta, fim == QLatin1String("confirma"), fim == QLatin1String("confirma"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(!ocultos(pasta).isEmpty(), sobra);

    // The next run in the folder first finishes what a commit left halfway and clears what
    // a dead run wrote aside.
    {
        OutputFileGroup proxima;
        proxima.aside(caminho("E.txt"));
    }
    confereExecucao(pasta, novos, novos);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ocultos(pasta), QStringList());
}

void TstArquivoSaida::inicioAcertaGrupo_data() {
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("novos");  // after the start A and B are the new run's and C is gone
    QTest::newRow("committed: nothing left to settle") << "confirma" << true;
    QTest::newRow("killed before the commit point") << "morteAntes" << false;
    QTest::newRow("killed at the commit point, nothing moved") << "morteNoDiario" << true;
    QTest::newRow("killed halfway through the moves") << "morteNoMeio" << true;
}

// A run killed at any point of its group, then the program starts: before any window lists
// the folder it holds one run's files, with nothing of the dead run's hidden beside them.
void TstArquivoSaida::inicioAcertaGrupo() {
    QFETCH(QString, fim);
    QFETCH(bool, novos);
    QTemporaryDir dir;
    const QString pasta = dir.path();
    execucaoAnterior(pasta);
    if (fim == QLatin1String("confirma")) {
        novaExecucao(pasta, fim);
        QCOMPARE(pendentesEm(pasta), 0);
    } else {
        QVERIFY(test::executaAteMorrer([&] { novaExecucao(pasta, fim); }));
        QCOMPARE(pendentesEm(pasta), 1);
        QVERIFY(!ocultos(pasta).isEmpty());
    }

    OutputFileGroup::recoverPending();
    confereExecucao(pasta, novos, novos);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ocultos(pasta), QStringList());
    QCOMPARE(pendentesEm(pasta), 0);
}

void TstArquivoSaida::refusals_data() {
    QTest::addColumn<QString>("nome");    // "@" the database's file, "%" its folder, "#" another folder
    QTest::addColumn<bool>("recusado");   // refused on SQLite
    QTest::newRow("the database") << "@" << true;
    QTest::newRow("its -wal") << "@-wal" << true;
    QTest::newRow("its -shm") << "@-shm" << true;
    QTest::newRow("its -journal, not there") << "@-journal" << true;
    QTest::newRow("its upgrade lock, not there") << "@-upgrade" << true;
    QTest::newRow("another spelling of its path") << "%/../%n/./test.db" << true;
    QTest::newRow("a symbolic link to it") << "#/link.txt" << true;
    QTest::newRow("a hard link to it") << "%/hard.txt" << true;
    QTest::newRow("a file beside it") << "%/EFD.txt" << false;
    QTest::newRow("its name with one more letter") << "@x" << false;
    QTest::newRow("its name in another folder") << "#/test.db" << false;
}

void TstArquivoSaida::refusals() {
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
    QCOMPARE(::link(QFile::encodeName(banco).constData(), duro.constData()), 0);
    if (db.isPostgres()) recusado = false;

    const QString caminho = QString(nome)
                                .replace(QStringLiteral("%n"), QFileInfo(db.folder()).fileName())
                                .replace(QLatin1Char('@'), banco)
                                .replace(QLatin1Char('%'), db.folder())
                                .replace(QLatin1Char('#'), outra.path());
    const QByteArray antes = le(banco);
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
                 grupo.aside(QFileInfo(caminho).absolutePath() + QStringLiteral("/novo.txt"));
                 grupo.removeOnCommit(caminho);
                 grupo.cancel();
             }),
             gravar);
    QFile entrada(caminho);
    QString recusa = QStringLiteral("não informada");
    const bool aberto = openInput(entrada, &recusa);
    QCOMPARE(recusa, ler);
    QCOMPARE(aberto, !recusado && QFileInfo::exists(caminho));
    QCOMPARE(entrada.isOpen(), aberto);
    entrada.close();

    QCOMPARE(le(banco), antes);
    if (!db.isPostgres()) {
        QCOMPARE(gBancoDados().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // A database closed is nobody's any more.
        gBancoDados().close();
        QCOMPARE(outputRefusal(caminho), QString());
    }
}

VEXQZ_TEST_GUILESS_MAIN(TstArquivoSaida)

}  // namespace in_tst_arquivosaida
#include "tst_arquivosaida.moc"
