/*
 * Checks how dates become SQL text in several database dialects, how short dates gain a century,
 * and how month lengths and the server clock are worked out. Qt Test runs the private slots in
 * declaration order; a slot ending in _data fills a table, and the slot of the same name then runs
 * once per row, reading its cells by column name. Date inputs are mostly digit strings, day first,
 * with hour, minute and second appended for a timestamp. The session's SQL dialect is shared
 * state: one test overwrites it and leaves it set.
 */
#include "common/Dates.h"
#include "common/Session.h"
#include "support/TestMain.h"

#include <QtTest>

namespace in_tst_datas {
using namespace vexqz;

// Because Q_OBJECT sits in a .cpp file, the moc output must be included at its end, outside the
// namespace since moc writes qualified class names.
class TstDatas : public QObject {
    Q_OBJECT

private slots:
    void literais_data() {
        QTest::addColumn<QString>("dialeto");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("dataHora");
        QTest::addColumn<QString>("relogio");
        QTest::newRow("ORACLE") << "ORACLE" << "TO_DATE('31012024','DDMMYYYY')"
                                << "TO_DATE('31012024 235907','DDMMYYYY HH24MISS')"
                                << "SELECT  DISTINCT SYSDATE as Agora  FROM EMPRESA ";
        // Empty expected text means no literal is produced: SQLBASE and ACCESS give a date but
        // neither a timestamp nor a clock query.
        QTest::newRow("SQLBASE") << "SQLBASE" << "01/31/2024" << "" << "";
        QTest::newRow("ACCESS") << "ACCESS" << "#01/31/2024#" << "" << "";
        QTest::newRow("SYBASEANY") << "SYBASEANY" << "DATE ('2024/01/31')" << "DATETIME ('2024/01/31 23:59:07')"
                                   << "SELECT  DISTINCT NOW(*) as Agora  FROM EMPRESA ";
        QTest::newRow("SYBASESRV") << "SYBASESRV" << "'2024/01/31'" << "'2024/01/31 23:59:07'"
                                   << "SELECT  DISTINCT GETDATE() as Agora  FROM EMPRESA ";
        QTest::newRow("SQLSERVER") << "SQLSERVER" << "'2024/01/31'" << "'2024/01/31 23:59:07'"
                                   << "SELECT  DISTINCT GETDATE() as Agora  FROM EMPRESA ";
        QTest::newRow("SQLITE") << "SQLITE" << "'2024-01-31'" << "'2024-01-31 23:59:07'"
                                << "SELECT datetime('now', 'localtime') as Agora";
        QTest::newRow("POSTGRESQL") << "POSTGRESQL" << "DATE '2024-01-31'" << "TIMESTAMP '2024-01-31 23:59:07'"
                                    << "SELECT TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS') as Agora";
        // An unknown dialect must yield empty text from all three functions, not a fallback
        // literal.
        QTest::newRow("unknown") << "DB2" << "" << "" << "";
    }

    void literais() {
        QFETCH(QString, dialeto);
        QFETCH(QString, data);
        QFETCH(QString, dataHora);
        QFETCH(QString, relogio);
        // Day 31 cannot be a month, so swapping day and month would show up in the result.
        QCOMPARE(LiteralData(QStringLiteral("31012024"), dialeto), data);
        QCOMPARE(LiteralDataHora(QStringLiteral("31012024235907"), dialeto), dataHora);
        QCOMPARE(SqlDataServidor(dialeto), relogio);
        // Without an argument the login's dialect is used.
        gSessao().gDialetoSQL = dialeto;
        // The dialect set above outlives the row, so once the table has passed, later slots start
        // with DB2 in the session. A new test that omits the dialect argument has to set its own.
        QCOMPARE(LiteralData(QStringLiteral("31012024")), data);
    }

    void entradaInvalidaNaoChegaAoSql_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("quote") << "3101'; --";
        QTest::newRow("short") << "310124";
        // Eight digits, so only a calendar check can refuse it: February has no day 31.
        QTest::newRow("no such day") << "31022024";
        QTest::newRow("blank") << "";
    }

    void entradaInvalidaNaoChegaAoSql() {
        QFETCH(QString, texto);
        // A null and an empty QString compare equal, so either result passes.
        QCOMPARE(LiteralData(texto, QStringLiteral("ORACLE")), QString());
        // The six zeros are a correct midnight: 31022024 becomes the full-length 31022024000000,
        // wrong only in its date half.
        QCOMPARE(LiteralDataHora(texto + QStringLiteral("000000"), QStringLiteral("SQLSERVER")), QString());
        // The reverse case, a real date followed by hour 24 and minute 60.
        QCOMPARE(LiteralDataHora(QStringLiteral("31012024246000"), QStringLiteral("SQLSERVER")), QString());
    }

    void operadoresPorDialeto_data() {
        QTest::addColumn<QString>("dialeto");
        QTest::addColumn<QString>("concatena");
        QTest::addColumn<QString>("substring");
        QTest::addColumn<QString>("tamanho");
        // RTRIM removes trailing blanks only, while the TRIM expected of the other dialects
        // removes leading ones too: ' AB ' counts 3 here and 2 there.
        QTest::newRow("SQLSERVER") << "SQLSERVER" << "+" << "SUBSTRING(CODIGO, 1, 4)" << "LEN(RTRIM(CODIGO))";
        QTest::newRow("SYBASESRV") << "SYBASESRV" << "+" << "SUBSTRING(CODIGO, 1, 4)" << "LEN(RTRIM(CODIGO))";
        for (const char* d : {"ORACLE", "SQLBASE", "SYBASEANY", "ACCESS", "SQLITE", "POSTGRESQL"})
            QTest::newRow(d) << d << "||" << "SUBSTR(CODIGO, 1, 4)" << "LENGTH(TRIM(CODIGO))";
    }

    void operadoresPorDialeto() {
        QFETCH(QString, dialeto);
        QFETCH(QString, concatena);
        QFETCH(QString, substring);
        QFETCH(QString, tamanho);
        QCOMPARE(OperadorConcatenacao(dialeto), concatena);
        QCOMPARE(Substring(QStringLiteral("CODIGO"), 1, 4, dialeto), substring);
        QCOMPARE(TamanhoAparado(QStringLiteral("CODIGO"), dialeto), tamanho);
    }

    void seculo_data() {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        // The century turns between 89 and 90: 89 becomes 2089, 90 becomes 1990.
        QTest::newRow("date 89 is 2089") << "data" << "010189" << "01012089";
        QTest::newRow("date 90 is 1990") << "data" << "010190" << "01011990";
        QTest::newRow("date 00 is 2000") << "data" << "290200" << "29022000";
        QTest::newRow("date of 8 unchanged") << "data" << "01011990" << "01011990";
        QTest::newRow("date of 5 unchanged") << "data" << "01019" << "01019";
        // Four characters are read as month and year, so the century goes in the middle: 05, 20,
        // 89.
        QTest::newRow("month 0589") << "ano" << "0589" << "052089";
        QTest::newRow("month 1290") << "ano" << "1290" << "121990";
        QTest::newRow("year 24") << "ano" << "24" << "2024";
        QTest::newRow("year 99") << "ano" << "99" << "1999";
        // Length decides, not meaning: 2024 is split into 20 and 24 and gains a century, so a full
        // year does not come back unchanged.
        QTest::newRow("year of 4 is month-year") << "ano" << "2024" << "202024";
        QTest::newRow("year of 3 unchanged") << "ano" << "202" << "202";
    }

    void seculo() {
        QFETCH(QString, rotina);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        // The routines write to their argument as well as returning the text, so they get a copy
        // and entrada keeps the input.
        QString variavel = entrada;
        const QString r = rotina == QLatin1String("data") ? DataComSeculo(variavel) : AnoComSeculo(variavel);
        QCOMPARE(r, esperado);
        QCOMPARE(variavel, esperado);  // changed in place too
    }

    void ultimoDiaMes_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("dia");
        QTest::newRow("January") << QDate(2023, 1, 15) << 31;
        QTest::newRow("April") << QDate(2023, 4, 1) << 30;
        QTest::newRow("February") << QDate(2023, 2, 10) << 28;
        QTest::newRow("February leap") << QDate(2024, 2, 10) << 29;
        // 1900 divides by 100 but not by 400, so it is not a leap year; 2000 divides by 400 and
        // is.
        QTest::newRow("February 1900") << QDate(1900, 2, 1) << 28;
        QTest::newRow("February 2000") << QDate(2000, 2, 1) << 29;
        QTest::newRow("December") << QDate(2023, 12, 31) << 31;
        // A default QDate is invalid and has no month; 0 cannot be confused with a real day.
        QTest::newRow("invalid") << QDate() << 0;
    }

    void ultimoDiaMes() {
        QFETCH(QDate, data);
        QFETCH(int, dia);
        QCOMPARE(UltimoDiaMes(data), dia);
    }

    void dataServidorSemBancoEhORelogioLocal() {
        // The second of slack on both sides allows a clock without milliseconds: 10:00:00.700 cut
        // to 10:00:00 would otherwise fall before the start.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime agora = DataServidor();
        QVERIFY(agora >= antes && agora <= QDateTime::currentDateTime().addSecs(1));
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstDatas)

}  // namespace in_tst_datas
#include "tst_datas.moc"
