// The common filter of the document checks over the October goods notes of the demo:
// date kinds, document type, issuer, cancelled and the lifted situation. VEXQZ_BOTH_BACKENDS
#include <QSqlQuery>
#include <QtTest>

#include "checks/frame/FiltroDocumentos.h"
#include "platform/Database.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_filtrodocumentos {
using namespace vexqz;
using namespace vexqz::checks;

// 9001-9003 exits issued 5-7/10 (own), 9004 entry issued 8/10 entered 9/10 (third party),
// 9005 cancelled exit, 9006 exit with an unregistered situation, 9007 entry issued 14/10
// entered 15/10 (third party).
class TstFiltroDocumentos : public QObject {
    Q_OBJECT
    test::TestDb m_db;

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }

    void filter_data() {
        QTest::addColumn<QString>("datas");  // "E" issue only, "S" entry only, "ES" both
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("tipo");     // "E", "S" or "ES"
        QTest::addColumn<QString>("emissor");  // "P", "T" or "PT"
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<bool>("semSituacao");
        // The last digits of the expected note numbers, ascending and separated by one blank: "1 2
        // 3" stands for 9001, 9002 and 9003.
        QTest::addColumn<QString>("esperado");
        QTest::newRow("no dates, every type") << "ES" << "" << "" << "ES" << "PT" << false << false << "1 2 3 4 7";
        // Both bounds are inclusive: 9004 was issued on 8/10, the final day, and is kept.
        QTest::newRow("issue date only") << "E" << "20261005" << "20261008" << "ES" << "PT" << false << false << "1 2 3 4";
        QTest::newRow("entry date only") << "S" << "20261009" << "20261009" << "ES" << "PT" << false << false << "4";
        // 9004 was issued on 8/10 but entered on 9/10. As an entry it is judged by 9/10 and falls
        // outside, where a filter by issue date would keep it.
        QTest::newRow("both kinds, final bound only: exits by issue, entries by entry")
            << "ES" << "" << "20261008" << "ES" << "PT" << false << false << "1 2 3";
        // The mirror case: 9004 comes in through its entry on 9/10 although it was issued the day
        // before, and the exits, issued up to 7/10, drop out.
        QTest::newRow("both kinds, initial bound only") << "ES" << "20261009" << "" << "ES" << "PT" << false << false << "4 7";
        QTest::newRow("entries") << "ES" << "" << "" << "E" << "PT" << false << false << "4 7";
        QTest::newRow("exits") << "ES" << "" << "" << "S" << "PT" << false << false << "1 2 3";
        QTest::newRow("third party") << "ES" << "" << "" << "ES" << "T" << false << false << "4 7";
        QTest::newRow("own") << "E" << "" << "" << "ES" << "P" << false << false << "1 2 3";
        // The flag narrows the result to the cancelled note; it does not add that note to the
        // others.
        QTest::newRow("cancelled only") << "ES" << "" << "" << "ES" << "PT" << true << false << "5";
        // Lifting the situation brings back both 9005 and 9006, although cancelados is false.
        QTest::newRow("situation lifted") << "ES" << "" << "" << "ES" << "PT" << false << true << "1 2 3 4 5 6 7";
    }
    void filter() {
        QFETCH(QString, datas);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, tipo);
        QFETCH(QString, emissor);
        QFETCH(bool, cancelados);
        QFETCH(bool, semSituacao);
        QFETCH(QString, esperado);
        FiltroDocumentos f;
        f.empresa = QStringLiteral("01");
        // Ranges from blanks to Z leave unit, model and participant open, so they do not decide a
        // row's result.
        f.unidadeInicial = QString(8, QLatin1Char(' '));
        f.unidadeFinal = QStringLiteral("ZZZZZZZZ");
        // The number range pins the query to the seven notes described above; other notes in the
        // table cannot disturb the expected lists.
        f.numeroInicial = QStringLiteral("000009001");
        f.numeroFinal = QStringLiteral("000009007");
        f.modeloInicial = QStringLiteral("  ");
        f.modeloFinal = QStringLiteral("ZZ");
        f.participanteInicial = QString(14, QLatin1Char(' '));
        f.participanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
        // The same letter changes meaning between columns: "S" is the entry date in datas but an
        // exit in tipo.
        f.porEmissao = datas.contains(QLatin1Char('E'));
        f.porEntrada = datas.contains(QLatin1Char('S'));
        f.dataInicial = inicial;
        f.dataFinal = final;
        f.entrada = tipo.contains(QLatin1Char('E'));
        f.saida = tipo.contains(QLatin1Char('S'));
        f.comEmissor = true;
        f.propria = emissor.contains(QLatin1Char('P'));
        f.terceiro = emissor.contains(QLatin1Char('T'));
        f.cancelados = cancelados;
        f.semSituacao = semSituacao;
        // The result is a condition with its parameters, not a whole query. The alias given here
        // has to be the one used in the FROM below.
        const CondicaoSql c = filtroDocumentos(f, QStringLiteral("M"), QStringLiteral("DATAENTSAI"));
        // The filled date bounds of the data rows begin with 2026, so a bound written into the SQL
        // text would be found here.
        QVERIFY(!c.sql.contains(QLatin1String("2026")));  // values travel as parameters
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT M.NUMERO FROM QZSFisNFPrM M WHERE ") + c.sql +
                                               QStringLiteral(" ORDER BY M.NUMERO"),
                                           c.params);
        // One digit identifies a note because 9001 to 9007 differ in the last one.
        QStringList numeros;
        while (q.next()) numeros << q.value(0).toString().right(1);
        QCOMPARE(numeros.join(QLatin1Char(' ')), esperado);
    }

    // A text that would break a literal is only a value.
    void apostrophesAreValues() {
        FiltroDocumentos f;
        // Pasted between quotes, this would end the literal after the 0 and add an OR of its own.
        // As a parameter it is compared whole and matches no company.
        f.empresa = QStringLiteral("0' OR '1'='1");
        const CondicaoSql c = filtroDocumentos(f, QStringLiteral("M"), QStringLiteral("DATAENTSAI"));
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSFisNFPrM M WHERE ") + c.sql, c.params));
    }
};

VEXQZ_TEST_MAIN(TstFiltroDocumentos)

}  // namespace in_tst_filtrodocumentos
#include "tst_filtrodocumentos.moc"
