// While a long run holds the program's connection, nothing but the run speaks on it: a statement
// the desk tries at a pulse, or in a box's loop while the run waits for its answer, is refused
// before it reaches the connection (a read, a write, a transaction begun or joined), and the
// run's own transaction goes on untouched. On SQLite a single long statement of a run pulses
// from inside, and what the desk tries then is refused the same way.
// VEXQZ_BOTH_BACKENDS
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include "run/LongRun.h"
#include <optional>
#include "platform/Database.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_run_connection {
using namespace vexqz;

namespace {
// The statements shown to the trace on the program's connection, with whether the desk tried them.
struct Rastro {
    QList<QPair<QString, bool>> vistas;
    Rastro() {
        Database::setStatementTrace([this](const Database& db, const QString& sql) {
            if (&db == &gBancoDados()) vistas.append({sql.simplified(), LongRun::outsider()});
        });
    }
    ~Rastro() { Database::setStatementTrace({}); }
    QStringList daMesa() const {
        QStringList out;
        for (const auto& v : vistas)
            if (v.second) out << v.first;
        return out;
    }
};
}  // namespace

class TstRunConnection : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QObject m_janela;
    Database& db() { return gBancoDados(); }
    int linhas() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM TSTCORRIDA")).toInt(); }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        db().execute(QStringLiteral("CREATE TABLE TSTCORRIDA (CODIGO INTEGER NOT NULL PRIMARY KEY, ORIGEM VARCHAR(10))"));
    }

    void theDeskIsRefused_data() {
        QTest::addColumn<QString>("quando");
        QTest::addColumn<QString>("oque");
        for (const char* quando : {"pulse", "box"})
            for (const char* oque : {"read", "write", "transaction", "streamed read"})
                QTest::newRow(qPrintable(QStringLiteral("%1 at a %2").arg(oque, quando))) << quando << oque;
    }
    void theDeskIsRefused() {
        QFETCH(QString, quando);
        QFETCH(QString, oque);
        Rastro rastro;
        QStringList recusas;
        const auto mesa = [&] {
            try {
                if (oque == QLatin1String("read")) db().scalar(QStringLiteral("SELECT COUNT(*) FROM TSTCORRIDA"));
                else if (oque == QLatin1String("write"))
                    db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) VALUES (?, ?)"), {99, "mesa"});
                else if (oque == QLatin1String("transaction"))
                    db().transaction([&] {
                        db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) VALUES (?, ?)"), {99, "mesa"});
                    });
                else {
                    StreamedRead r(db(), QStringLiteral("SELECT CODIGO FROM TSTCORRIDA"));
                    while (r.next()) {}
                }
            } catch (const DatabaseError& e) {
                // Refused as the run's, never as a failure of the database.
                if (e.kind() == DbErrorKind::RunHolds) recusas << e.text();
            }
        };
        {
            const LongRun corrida(&m_janela);
            db().begin();
            db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) VALUES (?, ?)"), {1, "corrida"});
            if (quando == QLatin1String("pulse")) {
                QTimer::singleShot(0, &m_janela, mesa);
                LongRun::pulse();
            } else {
                QEventLoop caixa;
                QTimer::singleShot(0, &caixa, [&] {
                    mesa();
                    caixa.quit();
                });
                caixa.exec();
            }
            db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) VALUES (?, ?)"), {2, "corrida"});
            db().commit();
        }
        QCOMPARE(recusas, QStringList{kMsgConexaoDaExecucao});
        // Nothing of the desk's reached the connection; the run's transaction stored its rows.
        QCOMPARE(linhas(), 2);
        QVERIFY(!db().inTransaction());
        QCOMPARE(rastro.daMesa().size(), 1);
        // Outside the run the same work goes.
        mesa();
        QCOMPARE(recusas.size(), 1);
    }

    // A single long statement of a run lets the desk through from inside on SQLite (its first
    // pulse is due at once); what the desk tries meanwhile is refused, and the statement ends well.
    void aLongStatementPulses() {
        if (db().backend() != Backend::SQLite) QSKIP("a statement on the server pulses through the host read's own wait");
        Rastro rastro;
        int pulsos = 0;
        QString recusa;
        QVariant contado;
        {
            const LongRun corrida(&m_janela);
            QTimer::singleShot(0, &m_janela, [&] {
                ++pulsos;
                try {
                    db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) VALUES (?, ?)"), {99, "mesa"});
                } catch (const DatabaseError& e) {
                    if (e.kind() == DbErrorKind::RunHolds) recusa = e.text();
                }
            });
            contado = db().scalar(QStringLiteral(
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000) SELECT COUNT(*) FROM c"));
        }
        QCOMPARE(pulsos, 1);
        QCOMPARE(recusa, kMsgConexaoDaExecucao);
        QCOMPARE(contado.toInt(), 200000);
        QCOMPARE(linhas(), 0);
    }

    // A run's commit of a large transaction on SQLite copies its log into the database while the
    // desk repaints (the copy took as long as the writes); outside a run the commit copies it as
    // SQLite does. Either way the rows are stored and the log is copied whole.
    void aLargeCommitPulses_data() {
        QTest::addColumn<bool>("emCorrida");
        QTest::newRow("a run's commit") << true;
        QTest::newRow("a commit outside a run") << false;
    }
    void aLargeCommitPulses() {
        if (db().backend() != Backend::SQLite) QSKIP("the server copies its own log");
        QFETCH(bool, emCorrida);
        constexpr int kLinhas = 300000;  // several times the pages the log holds before its copy
        db().begin();
        db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) WITH RECURSIVE c(x) AS (SELECT 1 UNION "
                                    "ALL SELECT x + 1 FROM c WHERE x < %1) SELECT x, 'corrida' FROM c")
                         .arg(kLinhas));
        int pulsos = 0;
        {
            std::optional<LongRun> corrida;
            if (emCorrida) corrida.emplace(&m_janela);
            QTimer::singleShot(0, &m_janela, [&] { ++pulsos; });
            db().commit();
        }
        QCOMPARE(pulsos, emCorrida ? 1 : 0);
        QCOMPARE(linhas(), kLinhas);
        // Copied, the rows are in the database's own file, not only in its log beside it.
        const qint64 pagina = db().scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        QVERIFY2(QFileInfo(db().handle().databaseName()).size() > 1000 * pagina,
                 qPrintable(QString::number(QFileInfo(db().handle().databaseName()).size())));
    }

    // A commit copies SQLite's log only once many pages came since the last try, whether or not
    // another station keeps a read open: the read pins the log, which then stays past the pages
    // the log holds before its copy, and a copy tried at every commit would find nothing it may
    // copy each time (on a run's own thread and connection, at a cost to the run). Once the read
    // has ended, a later commit copies the log whole.
    void aHeldReadLeavesNoIdleCopies_data() {
        QTest::addColumn<bool>("emCorrida");
        QTest::addColumn<bool>("lendo");
        for (const bool emCorrida : {true, false})
            for (const bool lendo : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(emCorrida ? u"a run's commits" : u"commits outside a run",
                                                                       lendo ? u"a read held open elsewhere" : u"no other read")))
                    << emCorrida << lendo;
    }
    void aHeldReadLeavesNoIdleCopies() {
        if (db().backend() != Backend::SQLite) QSKIP("the server copies its own log");
        QFETCH(bool, emCorrida);
        QFETCH(bool, lendo);
        Database outra;
        outra.open(db().settings(), QStringLiteral("tst_run_connection_outra"));
        std::optional<QSqlQuery> leitura;
        if (lendo) {
            leitura.emplace(outra.handle());
            // A read transaction, which writes nothing (begin() would take the write lock).
            QVERIFY(leitura->exec(QStringLiteral("BEGIN")));
            QVERIFY(leitura->exec(QStringLiteral("SELECT COUNT(*) FROM TSTCORRIDA")) && leitura->next());
        }
        const auto paginas = [&] { return db().scalar(QStringLiteral("PRAGMA page_count")).toLongLong(); };
        int proximo = 0;
        // Commits of about a hundred pages each (a row fills a page).
        const auto grava = [&](int commits) {
            std::optional<LongRun> corrida;
            if (emCorrida) corrida.emplace(&m_janela);
            for (int c = 0; c < commits; ++c, proximo += 100) {
                db().begin();
                db().execute(QStringLiteral("INSERT INTO TSTCORRIDA (CODIGO, ORIGEM) WITH RECURSIVE c(x) AS (SELECT 1 "
                                            "UNION ALL SELECT x + 1 FROM c WHERE x < 100) SELECT x + ?, "
                                            "hex(zeroblob(1800)) FROM c"),
                             {proximo});
                db().commit();
            }
        };
        const qint64 paginasAntes = paginas(), copiasAntes = db().logCopies();
        grava(50);
        const qint64 novas = paginas() - paginasAntes, copias = db().logCopies() - copiasAntes;
        // One try for each thousand or so pages written: at every commit it would be 40 or more.
        QVERIFY2(copias >= novas / 2000 && copias <= novas / 500,
                 qPrintable(QStringLiteral("%1 copies for %2 pages").arg(copias).arg(novas)));
        if (leitura) {
            QVERIFY(leitura->exec(QStringLiteral("COMMIT")));
            leitura.reset();
        }
        const qint64 escritas = paginas();
        grava(12);
        QCOMPARE(linhas(), proximo);
        // What was written before the read ended is in the database's own file.
        QVERIFY(QFileInfo(db().handle().databaseName()).size() >=
                escritas * db().scalar(QStringLiteral("PRAGMA page_size")).toLongLong());
        outra.close();
    }
};

VEXQZ_TEST_MAIN(TstRunConnection)

}  // namespace in_tst_run_connection
#include "tst_run_connection.moc"
