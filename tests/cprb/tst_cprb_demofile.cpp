// The demo company's 11/2026 EFD-Contribuições file carries the month's CPRB: 0145 under
// the unit's 0140 and block P from the demo registers, with block 9 and every block's
// closing count right. VEXQZ_BOTH_BACKENDS
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "support/ParametrosDemo.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_cprb_demofile {
using namespace vexqz;
using namespace vexqz::test;

// Generates the month's file from the demo database into a temporary directory, then checks it
// from the whole to the details: the structural check must list no faults before single lines are
// compared by position and content. The session's company and dialect are set before the generator
// runs, the dialect coming from the opened test database.
class TstCprbDemoFile : public QObject {
    Q_OBJECT
    TestDb m_db;
    QTemporaryDir m_dir;

private slots:
    void arquivoDoMes() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        ParametrosSped p = test::parametrosNovembroDemo(m_db.settings().dialect);
        const QString caminho = m_dir.filePath(QStringLiteral("cprb.txt"));
        GeradorSped(p).gera(caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so toLatin1() below hands the checker the same
        // bytes that were read.
        const QString texto = QString::fromLatin1(f.readAll());
        const QStringList faltas = ConfereArquivoSped(texto.toLatin1());
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

        // 0145 right after the 0140 of unit 0001 (the first unit), before that unit's 0150.
        const int i0145 = int(linhas.indexOf(QRegularExpression(QStringLiteral("^\\|0145\\|.*"))));
        // Above zero rules out both a missing line (-1) and a first line, which would leave no
        // predecessor to look at.
        QVERIFY(i0145 > 0);
        QVERIFY(linhas.at(i0145 - 1).startsWith(QStringLiteral("|0140|")));
        QCOMPARE(linhas.at(i0145), QStringLiteral("|0145|2|150000|60000|90000|Serviços de TI sob a CPRB; demais "
                                                  "receitas com contribuição sobre a folha|"));

        // The amounts hang together: 60000 less 2000 excluded is 58000, 4,5 % of that is 2610, and
        // the reduction of 100 leaves 2510 in P200.
        const QStringList esperadas{
            QStringLiteral("|P001|0|"),
            QStringLiteral("|P010|12345678000195|"),
            QStringLiteral("|P100|01112026|30112026|150000|10010001|60000|2000|58000|4,5|2610|3.1.01.010||"),
            QStringLiteral("|P110|07|00000002|2000|Serviços cancelados no mês|"),
            QStringLiteral("|P199|0012345672026|1|"),
            QStringLiteral("|P200|112026|2610|100|0|2510|298501|"),
            QStringLiteral("|P210|0|100|01|0012345672026|Redução por decisão judicial|15112026|"),
        };
        // Starting at -1 lets a match at index 0 pass, while a line not found also returns -1 and
        // fails. Each match must come after the previous one, though other lines may stand between
        // them.
        int anterior = -1;
        for (const QString& e : esperadas) {
            const int i = int(linhas.indexOf(e));
            QVERIFY2(i > anterior, qPrintable(e));
            anterior = i;
        }
        QVERIFY(linhas.contains(QStringLiteral("|9900|0145|1|")));
        QVERIFY(linhas.contains(QStringLiteral("|9900|P210|1|")));
        // P001, P010, P100, P110, P199, P200, P210 and P990.
        QVERIFY(linhas.contains(QStringLiteral("|P990|8|")));
    }
};

VEXQZ_TEST_MAIN(TstCprbDemoFile)

}  // namespace in_tst_cprb_demofile
#include "tst_cprb_demofile.moc"
