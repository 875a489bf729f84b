// Copying a database into another: the SQLite demo into an empty target (SQLite or, on
// the second pass, PostgreSQL) and back into SQLite writes the same EFD file byte for byte; a target holding
// rows is refused; a failure leaves the target empty. VEXQZ_BOTH_BACKENDS
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "shell/CopiaBanco.h"
#include "shell/Instalacao.h"
#include "shell/Schema.h"
#include "sped/generator/GeradorSped.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_copydatabase {
using namespace vexqz;

namespace {
// The demo month as "1.3.2.5" writes it: non-cumulative regime, detailed apportionment.
QByteArray efdDoMes(const QString& pasta, const QString& dialeto) {
    // The dates are day, month, year run together, so the run covers 1 to 30 November 2026.
    ParametrosSped p;
    p.empresa = QStringLiteral("01");
    p.dataInicial = QStringLiteral("01112026");
    p.dataFinal = QStringLiteral("30112026");
    p.contador = padTexto(QString(), 14);
    p.indAtiv = 2;
    p.codIncTrib = 1;
    p.indAproCred = 1;
    p.codTipoCont = 1;
    p.tipoApuracao = 9;
    p.dialeto = dialeto;
    // The session is shared by the whole program and the copy test alternates dialects, so every
    // call sets company and dialect again before the generator is built.
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = dialeto;
    GeradorSped gerador(p);
    const QString caminho = pasta + QStringLiteral("/EFD.txt");
    gerador.gera(caminho);
    QFile f(caminho);
    // An unreadable file comes back as empty bytes, not as a failure. Two such results would
    // compare equal, so the caller also has to look for a record it expects.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The table name is pasted into the SQL because a name cannot be bound as a parameter; pass
// literals only.
qint64 conta(Database& db, const QString& tabela) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toLongLong();
}
}  // namespace

// One demo file is built once and is the source of most copies. Each copying test opens its own
// target without demo rows, which gBancoDados() then reaches.
class TstCopyDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the shared demo file, set in initTestCase. No test may write to it: the one that
    // needs damaged data works on a copy.
    QString m_origem;

    void abreOrigem(Database& db, const QString& nome = QStringLiteral("origem")) {
        db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + m_origem}, nome);
    }

private slots:
    void initTestCase() {
        m_origem = m_dir.filePath(QStringLiteral("demo.db"));
        Database db;
        abreOrigem(db);
        QCOMPARE(Instalacao::criaDemo(db), QString());
    }

    // An empty expected text means the input is refused, which differs from a value that rounds to
    // "0.00".
    void decimalNaEscala_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("integer to cents") << "3400" << 2 << "3400.00";
        QTest::newRow("short fraction") << "56.1" << 2 << "56.10";
        QTest::newRow("half up") << "102.465" << 2 << "102.47";
        QTest::newRow("half away from zero, negative") << "-0.125" << 2 << "-0.13";
        QTest::newRow("below half") << "0.0049" << 2 << "0.00";
        QTest::newRow("carry through nines") << "999.995" << 2 << "1000.00";
        QTest::newRow("five decimals kept") << "2.50000" << 5 << "2.50000";
        QTest::newRow("exponent") << "1.25e+3" << 2 << "1250.00";
        // 5e-3 is 0.005, exactly half a cent, so it goes up to 0.01: the exponent has to be
        // applied before rounding.
        QTest::newRow("negative exponent") << "5e-3" << 2 << "0.01";
        // Guards against going through a double: near 10^14 doubles are 1/64 apart, so this amount
        // would become 99999999999999.984375 and print as .98.
        QTest::newRow("large amount") << "99999999999999.99" << 2 << "99999999999999.99";
        QTest::newRow("scale zero") << "7.5" << 0 << "8";
        // The sign must go when rounding leaves zero, or the text would read "-0.00".
        QTest::newRow("negative zero") << "-0.001" << 2 << "0.00";
        // The decimal comma is not accepted here, only the point.
        QTest::newRow("not a number") << "12,50" << 2 << "";
        QTest::newRow("letters") << "abc" << 2 << "";
        QTest::newRow("empty") << "" << 2 << "";
    }
    void decimalNaEscala() {
        QFETCH(QString, texto);
        QFETCH(int, escala);
        QFETCH(QString, esperado);
        // The qualifier is needed: inside the class the plain name finds this slot, not the
        // function under test.
        QCOMPARE(vexqz::decimalNaEscala(texto, escala), esperado);
    }

    void copiedDemoWritesTheSameFile() {
        test::TestDb alvo;
        VEXQZ_OPEN_TEST_DB(alvo, false);
        QVector<ContagemTabela> contagens;
        {
            Database origem;
            abreOrigem(origem);
            contagens = copiaBanco(origem, gBancoDados());
        }
        qint64 total = 0;
        for (const ContagemTabela& c : contagens) {
            QCOMPARE(c.destino, c.origem);
            total += c.origem;
        }
        // With no tables listed the loop above would pass without comparing anything, so a minimum
        // of copied rows is required as well.
        QVERIFY(total > 100);
        // The comparison is case-sensitive, so the copy must report this table in capitals
        // although other statements here spell it in mixed case.
        QVERIFY(std::any_of(contagens.cbegin(), contagens.cend(), [](const ContagemTabela& c) {
            return c.tabela == QLatin1String("QZSFISNFPRIT") && c.origem > 0;
        }));
        // Texts keep their trailing blanks, dates stay dates, amounts their scale.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT AMATR_MATRICULA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
                                      {QStringLiteral("DEMO           ")}).toString(),
                 QStringLiteral("DEMO           "));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DATAREG FROM PARAMCONTABIL WHERE CODIGOEMP = '01'")).toDate(),
                 QDate(2010, 3, 15));

        QTemporaryDir saidaCopia, saidaOriginal, saidaVolta;
        // efdDoMes is given no database, so what gBancoDados() is open on decides what is read.
        // This call must come before the close and reopen below.
        const QByteArray copia = efdDoMes(saidaCopia.path(), alvo.settings().dialect);

        // And back again, into a new SQLite file.
        const QString volta = m_dir.filePath(QStringLiteral("volta.db"));
        {
            Database db;
            db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + volta}, QStringLiteral("volta"));
            // The test creates no tables in the new file, so the copy has to cope with a database
            // that has none.
            copiaBanco(gBancoDados(), db);
        }
        gBancoDados().close();
        gBancoDados().open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + volta});
        const QByteArray deVolta = efdDoMes(saidaVolta.path(), QStringLiteral("SQLITE"));
        gBancoDados().close();
        abreOrigem(gBancoDados(), QStringLiteral("vexqz"));
        const QByteArray original = efdDoMes(saidaOriginal.path(), QStringLiteral("SQLITE"));
        gBancoDados().close();
        // Shows that the file holds item records; without it three empty results would count as
        // identical.
        QVERIFY(original.contains("|C170|"));
        // Sizes are compared first because a mismatch then reports two numbers, while the byte
        // comparisons only report false.
        QCOMPARE(copia.size(), original.size());
        QVERIFY(copia == original);
        QVERIFY(deVolta == original);
    }

    void targetWithRowsRefused() {
        test::TestDb alvo;
        VEXQZ_OPEN_TEST_DB(alvo, false);
        // A single row in one table is enough for the refusal.
        gBancoDados().execute(QStringLiteral("INSERT INTO PARAMIMP (LOCALANEXO) VALUES ('/tmp')"));
        Database origem;
        abreOrigem(origem);
        try {
            copiaBanco(origem, gBancoDados());
            QFAIL("a target holding rows was written");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("já contém dados (tabela PARAMIMP)")), qPrintable(e.text()));
        }
        // The row already there survives and no company arrived, so the refusal leaves the target
        // as it was.
        QCOMPARE(conta(gBancoDados(), QStringLiteral("PARAMIMP")), qint64(1));
        QCOMPARE(conta(gBancoDados(), QStringLiteral("EMPRESA")), qint64(0));
    }

    // SQLite holds blank texts in number and date columns that the server would refuse.
    void blankNumberOrDateBecomesNull() {
        const QString fonte = m_dir.filePath(QStringLiteral("brancos.db"));
        Database origem;
        origem.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + fonte}, QStringLiteral("brancos"));
        Schema::createOrUpgrade(origem);
        // MESATUAL gets an empty text here and VALORTOTAL a single blank below; both must arrive
        // as null, while the valid date and 12.5 beside them arrive unchanged.
        origem.execute(QStringLiteral("INSERT INTO PARAMCONTABIL (CODIGOEMP, MESATUAL, DATAREG) VALUES ('01', '', '2026-01-02')"));
        origem.execute(QStringLiteral("INSERT INTO QZSFisNFPrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                      "CODPARTICIPANTE, NUMERO, SERIE, VALORTOTAL, VALORTOTALDESC) VALUES "
                                      "('01', '0001    ', 'S', '55', 'C1            ', '000000001', '1  ', ' ', 12.5)"));
        test::TestDb alvo;
        VEXQZ_OPEN_TEST_DB(alvo, false);
        copiaBanco(origem, gBancoDados());
        const auto p = gBancoDados().first(QStringLiteral("SELECT MESATUAL, DATAREG FROM PARAMCONTABIL"));
        QVERIFY(p);
        QVERIFY(p->value(0).isNull());
        QCOMPARE(p->value(1).toDate(), QDate(2026, 1, 2));
        const auto n = gBancoDados().first(QStringLiteral("SELECT VALORTOTAL, VALORTOTALDESC FROM QZSFisNFPrM"));
        QVERIFY(n);
        QVERIFY(n->value(0).isNull());
        QCOMPARE(n->value(1).toDouble(), 12.5);
    }

    // An unreadable amount late in the copy: the target keeps none of the rows copied before it.
    void failureLeavesTargetEmpty() {
        const QString ruim = m_dir.filePath(QStringLiteral("ruim.db"));
        QVERIFY(QFile::copy(m_origem, ruim));
        {
            Database db;
            db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + ruim}, QStringLiteral("ruim"));
            // SQLite stores the text even in a numeric column, so the bad value only comes to
            // light during the copy.
            db.execute(QStringLiteral("UPDATE QZSFisNFPrIt SET VALORPIS = 'abc' WHERE LINHA = '001'"));
        }
        test::TestDb alvo;
        VEXQZ_OPEN_TEST_DB(alvo, false);
        Database origem;
        origem.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + ruim}, QStringLiteral("origem"));
        try {
            copiaBanco(origem, gBancoDados());
            QFAIL("an unreadable amount was copied");
        } catch (const DatabaseError& e) {
            // The message must name the column, so the user can find the value to correct.
            QVERIFY2(e.text().contains(QStringLiteral("VALORPIS")), qPrintable(e.text()));
        }
        // An empty name means that no table holds rows, which covers the whole target and not just
        // the table that failed.
        QCOMPARE(Instalacao::tabelaComLinhas(gBancoDados()), QString());
    }
};

VEXQZ_TEST_MAIN(TstCopyDatabase)

}  // namespace in_tst_copydatabase
#include "tst_copydatabase.moc"
