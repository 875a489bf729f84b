// The demo company's month as the EFD-Contribuições windows write it, in both layouts,
// detailed (criterion 9) and cash-basis consolidated (criterion 1): every file passes the
// structural check the authority's validator makes; a file cut short (a full disk, here the size
// limit) is refused in words and the earlier file kept. Runs on both backends (VEXQZ_BOTH_BACKENDS).
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "support/FileSizeLimit.h"
#include "support/ParametrosDemo.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_generator_demo {
using namespace vexqz;
using namespace vexqz::test;

class TstGeneratorDemo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void arquivoDemo_data();
    void arquivoDemo();
    void arquivoCortado_data();
    void arquivoCortado();

private:
    TestDb m_db;
    QTemporaryDir m_dir;
};

void TstGeneratorDemo::initTestCase() {
    VEXQZ_OPEN_TEST_DB(m_db, true);
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = m_db.settings().dialect;
}

void TstGeneratorDemo::arquivoDemo_data() {
    QTest::addColumn<int>("incidencia");
    QTest::addColumn<int>("apropriacao");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("registro");  // a record the file must hold
    QTest::addColumn<QString>("layout");
    const QString ate = LayoutSped::ate202503().nome, apos = LayoutSped::aPartir202504().nome;
    QTest::newRow("criterion 9") << 1 << 1 << 9 << QByteArray("\n|C170|") << ate;
    QTest::newRow("criterion 1") << 2 << 0 << 1 << QByteArray("\n|F525|") << ate;
    // From 04/2025 the month's telecom bill is a D500 with its parts.
    QTest::newRow("from 04/2025, criterion 9") << 1 << 1 << 9 << QByteArray("\n|D501|50|189,9|13|189,9|1,65|3,13|") << apos;
    QTest::newRow("from 04/2025, criterion 1") << 2 << 0 << 1 << QByteArray("\n|F525|") << apos;
}

void TstGeneratorDemo::arquivoDemo() {
    QFETCH(int, incidencia);
    QFETCH(int, apropriacao);
    QFETCH(int, tipo);
    QFETCH(QByteArray, registro);
    QFETCH(QString, layout);
    const LayoutSped& leiaute =
        layout == LayoutSped::aPartir202504().nome ? LayoutSped::aPartir202504() : LayoutSped::ate202503();
    ParametrosSped p;
    p.empresa = QStringLiteral("01");
    p.dataInicial = QStringLiteral("01112026");
    p.dataFinal = QStringLiteral("30112026");
    p.contador = QStringLiteral("CONTAB01").leftJustified(14);
    p.recibo = QString(41, QLatin1Char(' '));
    p.indAtiv = 2;
    p.codIncTrib = incidencia;
    p.codTipoCont = 1;
    p.indAproCred = apropriacao;
    p.tipoApuracao = tipo;
    p.rbTribMI = p.rbNaoTribMI = p.rbTribExp = p.rbCumulativa = p.rbTotal = QStringLiteral("0");
    p.dialeto = m_db.settings().dialect;
    const QString caminho = m_dir.filePath(QStringLiteral("demo%1%2.txt").arg(layout).arg(tipo));
    GeradorSped(p, leiaute).gera(caminho);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains(registro));
    if (!leiaute.temBlocoP) QVERIFY(!bytes.contains("\n|0145|") && !bytes.contains("\n|P"));
    const QStringList faltas = ConfereArquivoSped(bytes, leiaute);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n')) + QStringLiteral("\n") + QString::fromLatin1(bytes)));
}

// The demo month's file (some 10 kB) under a limit of 4 kB, its last remainder cut; and with
// 3,000 more operations (F100, about 450 kB), cut in a buffer written on the way.
void TstGeneratorDemo::arquivoCortado_data() {
    QTest::addColumn<int>("operacoes");
    QTest::addColumn<int>("limite");
    QTest::newRow("smaller than the write buffer") << 0 << 4096;
    QTest::newRow("larger than the write buffer") << 3000 << 300000;
}

void TstGeneratorDemo::arquivoCortado() {
    QFETCH(int, operacoes);
    QFETCH(int, limite);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("efd.txt"));
    const QByteArray anterior = "|0000|anterior|\r\n";
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(anterior);
    }
    // The limit holds every file of the process: the operations are committed before it (a
    // transaction left open would spill its pages to SQLite's log under it) and removed after,
    // and SQLite's own scratch files (the run's scratch table, a sort spilled to disk) stay in
    // memory meanwhile, so only the writer's file meets it.
    const bool sqlite = !m_db.isPostgres();
    if (sqlite) gBancoDados().execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    if (operacoes > 0)
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSFisOuDcc (CODIGOEMP, CODIGOUNIDADE, INDOPER, CODPARTICIPANTE, MERCADORIA, "
                           "DATAOPER, VALOROPER, STRIBPIS, BASECALCPIS, ALIQPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, "
                           "ALIQCOFINS, VALORCOFINS, BCCRED, ORIGEM, CODIGOCONTA, CENTROCUSTO, DESCOPER) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "SELECT CODIGOEMP, CODIGOUNIDADE, INDOPER, CODPARTICIPANTE, 'CORTE' || CAST(n.i AS VARCHAR(10)), "
                           "DATAOPER, VALOROPER, STRIBPIS, BASECALCPIS, ALIQPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, "
                           "ALIQCOFINS, VALORCOFINS, BCCRED, ORIGEM, CODIGOCONTA, CENTROCUSTO, DESCOPER "
                           "FROM QZSFisOuDcc, n WHERE CODIGOEMP = '01' AND INDOPER = '2'"),
            {operacoes});
    QString erro;
    {
        const test::FileSizeLimit limiteArquivo(limite);
        QVERIFY(limiteArquivo.ok());
        try {
            GeradorSped(test::parametrosNovembroDemo(m_db.settings().dialect), LayoutSped::ate202503()).gera(caminho);
        } catch (const ErroGeracaoSped& e) {
            erro = e.texto();
        }
    }
    gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisOuDcc WHERE CODIGOEMP = '01' AND MERCADORIA LIKE 'CORTE%'"));
    if (sqlite) gBancoDados().execute(QStringLiteral("PRAGMA temp_store = DEFAULT"));
    test::confereCortado(erro, caminho, anterior);
}

VEXQZ_TEST_MAIN(TstGeneratorDemo)

}  // namespace in_tst_generator_demo
#include "tst_generator_demo.moc"
