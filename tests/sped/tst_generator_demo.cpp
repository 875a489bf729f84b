// The demo company's month as the EFD-Contribuições windows write it, in both layouts,
// detailed (criterion 9) and cash-basis consolidated (criterion 1): every file passes the
// structural check the authority's validator makes. Runs on both backends (VEXQZ_BOTH_BACKENDS).
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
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

VEXQZ_TEST_MAIN(TstGeneratorDemo)

}  // namespace in_tst_generator_demo
#include "tst_generator_demo.moc"
