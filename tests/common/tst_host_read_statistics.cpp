// VEXQZ_BOTH_BACKENDS
// A host read on a server whose tables were just loaded with the server's own gathering off:
// a table it reads that holds rows and has no statistics is analysed before the read where the
// program's user may; where another role owns it, the read is planned without nested loops
// (each table read once) and the server's administrator is told once what to run. Every row
// comes as the host holds it, and the reader goes back to the planner's own ways. And a
// statement whose program is gone does not run on for nobody. A run's look-ups by key over its
// own tables find those tables with the figures of their key.
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <utility>

#include "common/HostRowStream.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/PlanStatistics.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_host_read_statistics {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {

constexpr int kNotas = 300;
constexpr int kLinhasPorNota = 3;

// The role the test server keeps beside the database's owner, owning nothing.
const QString kLeitor = u"vexqz_leitor"_s;

// The connect string of settings for role, on no schema of its own (the names are qualified).
QString comoPapel(const QString& connectString, const QString& papel) {
    QStringList partes;
    for (const QString& p : connectString.split(u';', Qt::SkipEmptyParts)) {
        const QString chave = p.section(u'=', 0, 0).trimmed().toUpper();
        if (chave == u"SCHEMA"_s) continue;
        partes << (chave == u"UID"_s ? u"UID="_s + papel : p);
    }
    return partes.join(u';');
}

}  // namespace

class tst_host_read_statistics : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;
    QString m_esquema;

    // The notes and their lines of the host, loaded with no statistics gathered (none, or kNotas).
    void carrega(int notas) {
        Database& db = gBancoDados();
        db.execute(u"CREATE TABLE estat_notas (codigo INTEGER PRIMARY KEY, emissao VARCHAR(8)) "
                   "WITH (autovacuum_enabled = off)"_s);
        db.execute(u"CREATE TABLE estat_linhas (nota INTEGER, linha INTEGER, valor NUMERIC(15,2), "
                   "PRIMARY KEY (nota, linha)) WITH (autovacuum_enabled = off)"_s);
        db.execute(u"INSERT INTO estat_notas SELECT g, '202611' || lpad(CAST(1 + g % 28 AS TEXT), 2, '0') "
                   "FROM generate_series(1, ?) g"_s,
                   {notas});
        db.execute(u"INSERT INTO estat_linhas SELECT g, l, g + l / 100.0 FROM generate_series(1, ?) g, "
                   "generate_series(1, ?) l"_s,
                   {notas, kLinhasPorNota});
    }

    // Whether the server holds statistics of table.
    bool analisada(const QString& tabela) {
        return gBancoDados().exists(u"SELECT 1 FROM pg_stats WHERE schemaname = ? AND tablename = ?"_s,
                                    {m_esquema, tabela});
    }

    // The host read over both tables on db: each note with its lines counted, and how the
    // server planned it (whether nested loops were allowed).
    QString le(Database& db, QList<std::pair<int, int>>& notas) {
        QString plano;
        const QString sql = u"SELECT n.codigo AS codigo, count(*) AS linhas, current_setting('enable_nestloop') AS plano "
                            "FROM %1.estat_notas n JOIN %1.estat_linhas l ON l.nota = n.codigo "
                            "WHERE n.emissao BETWEEN ? AND ? GROUP BY n.codigo ORDER BY n.codigo"_s.arg(m_esquema);
        forEachHostRow(db, sql, {u"20261101"_s, u"20261130"_s}, [&](const QSqlRecord& r) {
            notas << std::pair{r.value(u"codigo"_s).toInt(), r.value(u"linhas"_s).toInt()};
            plano = r.value(u"plano"_s).toString();
            return true;
        });
        return plano;
    }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        if (!m_db.isPostgres()) QSKIP("SQLite plans by its indexes, with no statistics of the server's");
        m_esquema = gBancoDados().scalar(u"SELECT current_schema()"_s).toString();
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() {
        DialogService::install(nullptr);
        // The schema goes back to the pool as it came.
        if (m_esquema.isEmpty()) return;
        try {
            gBancoDados().execute(u"REVOKE USAGE ON SCHEMA %1 FROM %2"_s.arg(std::exchange(m_esquema, {}), kLeitor));
        } catch (const DatabaseError&) {
            // A server without the role: nothing was granted.
        }
    }

    // Read by the tables' owner (outside a run's transaction and inside one) or by a user who
    // may only read them, loaded or empty: what the server knows of them after the read, how
    // the read was planned, and the administrator's words, once.
    void readOverTablesWithoutStatistics_data() {
        QTest::addColumn<bool>("dono");
        QTest::addColumn<bool>("emTransacao");
        QTest::addColumn<int>("notas");
        QTest::addColumn<bool>("analisadas");
        QTest::addColumn<QString>("plano");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("owner, loaded") << true << false << kNotas << true << u"on"_s << false;
        QTest::newRow("owner, loaded, inside a transaction") << true << true << kNotas << true << u"on"_s << false;
        QTest::newRow("owner, empty") << true << false << 0 << false << u"on"_s << false;
        QTest::newRow("not owner, loaded") << false << false << kNotas << false << u"off"_s << true;
        QTest::newRow("not owner, empty") << false << false << 0 << false << u"on"_s << false;
    }
    void readOverTablesWithoutStatistics() {
        QFETCH(bool, dono);
        QFETCH(bool, emTransacao);
        QFETCH(int, notas);
        QFETCH(bool, analisadas);
        QFETCH(QString, plano);
        QFETCH(bool, avisa);
        carrega(notas);
        QVERIFY(!analisada(u"estat_notas"_s) && !analisada(u"estat_linhas"_s));
        Database leitor;
        if (!dono) {
            gBancoDados().execute(u"GRANT USAGE ON SCHEMA %1 TO %2"_s.arg(m_esquema, kLeitor));
            gBancoDados().execute(u"GRANT SELECT ON estat_notas, estat_linhas TO %1"_s.arg(kLeitor));
            try {
                leitor.open({u"POSTGRESQL"_s, comoPapel(gBancoDados().settings().connectString, kLeitor)},
                            u"leitor-estatisticas"_s);
            } catch (const DatabaseError& e) {
                QSKIP(qPrintable(u"The test server has no role %1 (scripts/pg-test-server.sh makes it): "_s.arg(kLeitor) +
                                 e.text()));
            }
        }
        Database& db = dono ? gBancoDados() : leitor;
        QList<std::pair<int, int>> lidas;
        QString planejada;
        if (emTransacao) {
            db.transaction([&] {
                planejada = le(db, lidas);
                // The run's transaction goes on after the look at the tables.
                QCOMPARE(db.scalar(u"SELECT count(*) FROM estat_notas"_s).toInt(), notas);
            });
        } else {
            planejada = le(db, lidas);
        }
        QCOMPARE(lidas.size(), notas);
        for (int i = 0; i < lidas.size(); ++i) QCOMPARE(lidas.at(i), (std::pair{i + 1, kLinhasPorNota}));
        if (notas > 0) QCOMPARE(planejada, plano);
        QCOMPARE(analisada(u"estat_notas"_s), analisadas);
        QCOMPARE(analisada(u"estat_linhas"_s), analisadas);
        const QString comando = u"ANALYZE %1.estat_linhas, %1.estat_notas;"_s.arg(m_esquema);
        const auto avisos = [&] {
            const QStringList mensagens = m_dialogs->messages();
            return int(std::count_if(mensagens.cbegin(), mensagens.cend(),
                                     [](const QString& m) { return m.contains(u"ANALYZE"_s); }));
        };
        QCOMPARE(avisos(), avisa ? 1 : 0);
        if (avisa) QVERIFY2(m_dialogs->messages().last().endsWith(comando), qPrintable(m_dialogs->messages().last()));
        // A second read: told once only; and the reader lent again plans as the server would.
        lidas.clear();
        le(db, lidas);
        QCOMPARE(lidas.size(), notas);
        QCOMPARE(avisos(), avisa ? 1 : 0);
        QString depois;
        forEachHostRow(db, u"SELECT current_setting('enable_nestloop') AS plano"_s, {}, [&](const QSqlRecord& r) {
            depois = r.value(u"plano"_s).toString();
            return true;
        });
        QCOMPARE(depois, u"on"_s);
    }

    // A run's look-ups by key over its own tables: a table holding rows (committed, or only
    // the run's own unit's) and no statistics has those of its key gathered first; an empty
    // one is left as it is.
    void ownTablesLookedUpByKey_data() {
        QTest::addColumn<int>("notas");
        QTest::addColumn<bool>("naUnidade");
        QTest::addColumn<bool>("analisadas");
        QTest::newRow("loaded") << kNotas << false << true;
        QTest::newRow("loaded by the unit itself") << kNotas << true << true;
        QTest::newRow("empty") << 0 << false << false;
    }
    void ownTablesLookedUpByKey() {
        QFETCH(int, notas);
        QFETCH(bool, naUnidade);
        QFETCH(bool, analisadas);
        Database& db = gBancoDados();
        // Names of the row's own: a table seen with statistics is not asked about again.
        const QString sufixo = QString::fromLatin1(QTest::currentDataTag()).split(u' ').join(u'_');
        const QString mestre = u"estat_mestre_"_s + sufixo, detalhe = u"estat_detalhe_"_s + sufixo;
        db.execute(u"CREATE TABLE %1 (codigo INTEGER PRIMARY KEY, emissao VARCHAR(8)) WITH (autovacuum_enabled = off)"_s.arg(mestre));
        db.execute(u"CREATE TABLE %1 (codigo INTEGER, linha INTEGER, valor NUMERIC(15,2), PRIMARY KEY (codigo, linha)) "
                   "WITH (autovacuum_enabled = off)"_s.arg(detalhe));
        const auto carrega = [&] {
            db.execute(u"INSERT INTO %1 SELECT g, '20261101' FROM generate_series(1, ?) g"_s.arg(mestre), {notas});
            db.execute(u"INSERT INTO %1 SELECT g, l, 1 FROM generate_series(1, ?) g, generate_series(1, 3) l"_s.arg(detalhe),
                       {notas});
        };
        if (naUnidade) {
            db.transaction([&] {
                carrega();
                pgstats::analyseKeysWhereNone(db, {mestre, detalhe}, {u"codigo"_s});
            });
        } else {
            carrega();
            pgstats::analyseKeysWhereNone(db, {mestre, detalhe}, {u"codigo"_s});
        }
        for (const QString& t : {mestre, detalhe}) {
            QCOMPARE(analisada(t), analisadas);
            // The key's figures only: the others are the server's own gathering's to take.
            QVERIFY(!db.exists(u"SELECT 1 FROM pg_stats WHERE schemaname = ? AND tablename = ? AND attname <> 'codigo'"_s,
                               {m_esquema, t}));
        }
    }

    // The program's sessions, its own and a host read's reader, have the server look at the
    // connection while a statement runs: one whose program is gone is ended within seconds.
    void statementOfAGoneProgramEnds() {
        if (gBancoDados().scalar(u"SELECT current_setting('server_version_num')"_s).toInt() < 140000)
            QSKIP("A server before version 14 cannot look at the connection while a statement runs");
        QString doLeitor;
        forEachHostRow(gBancoDados(), u"SELECT current_setting('client_connection_check_interval') AS v"_s, {},
                       [&](const QSqlRecord& r) {
                           doLeitor = r.value(u"v"_s).toString();
                           return true;
                       });
        QCOMPARE(doLeitor, u"2s"_s);
        QCOMPARE(gBancoDados().scalar(u"SELECT current_setting('client_connection_check_interval')"_s).toString(), u"2s"_s);
    }
};

VEXQZ_TEST_MAIN(tst_host_read_statistics)

}  // namespace in_tst_host_read_statistics
#include "tst_host_read_statistics.moc"
