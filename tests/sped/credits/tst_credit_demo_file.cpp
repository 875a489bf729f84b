// The demo company's November 2026 EFD-Contribuições file carries the demo credits in
// block M (each credit followed by its base details and adjustments, PIS/Pasep before
// Cofins) and still passes the structural check. VEXQZ_BOTH_BACKENDS
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_credit_demo_file {
using namespace vexqz;

// Generates the November 2026 file of company 01 into a temporary directory and compares its bytes
// with a literal block M. Both data rows expect the same block, so the credits must not depend on
// the parameters that vary. ConfereArquivoSped then judges the file as a whole.
class TstCreditDemoFile : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Deleted with its files when the test object is destroyed.
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
    }

    void blocoM_data() {
        QTest::addColumn<int>("incidencia");
        QTest::addColumn<int>("apropriacao");
        QTest::addColumn<int>("tipo");
        QTest::newRow("criterion 9") << 1 << 1 << 9;
        QTest::newRow("criterion 1") << 2 << 0 << 1;
    }
    void blocoM() {
        QFETCH(int, incidencia);
        QFETCH(int, apropriacao);
        QFETCH(int, tipo);
        ParametrosSped p;
        p.empresa = QStringLiteral("01");
        // Dates are passed as ddMMyyyy text, covering the whole month.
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
        // The criterion in the name, as in credit9.txt, keeps the two rows from sharing a file.
        const QString caminho = m_dir.filePath(QStringLiteral("credit%1.txt").arg(tipo));
        GeradorSped(p).gera(caminho);
        QFile f(caminho);
        // Opened without the Text flag, so the \r\n endings reach the comparison unchanged.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // For PIS 4000 x 1,65 % gives 66, and the adjustment of 6,6 leaves 59,4; for Cofins 4000 x
        // 7,6 % gives 304, less 30,4 leaves 273,6. M990 counts the block's lines including itself,
        // hence 8.
        const QByteArray bloco =
            "|M001|0|\r\n"
            "|M100|101|0|4000|1,65|||66|0|6,6|0|59,4|0|59,4|0|\r\n"
            "|M105|01|50|4000|0|4000|4000|||MERCADORIAS PARA REVENDA - NF 45678|\r\n"
            "|M110|0|6,6|01|5004321-12.2026|ESTORNO PARCIAL POR DECISAO JUDICIAL|30112026|\r\n"
            "|M500|101|0|4000|7,6|||304|0|30,4|0|273,6|0|273,6|0|\r\n"
            "|M505|01|50|4000|0|4000|4000|||MERCADORIAS PARA REVENDA - NF 45678|\r\n"
            "|M510|0|30,4|01|5004321-12.2026|ESTORNO PARCIAL POR DECISAO JUDICIAL|30112026|\r\n"
            "|M990|8|\r\n";
        // The block is searched as one piece, so an extra line, a missing one or another order
        // fails.
        QVERIFY2(bytes.contains(bloco), bytes.constData());
        // Each record type occurs once, and block 9 has to state that count.
        for (const char* r : {"M100", "M105", "M110", "M500", "M505", "M510"})
            QVERIFY2(bytes.contains(QByteArray("|9900|") + r + "|1|"), r);
        // Returns the list of faults found; empty means the structure holds, otherwise the faults
        // become the failure text.
        const QStringList faltas = ConfereArquivoSped(bytes);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }
};

VEXQZ_TEST_MAIN(TstCreditDemoFile)

}  // namespace in_tst_credit_demo_file
#include "tst_credit_demo_file.moc"
