// The document frame on a small configuration of the goods-note tables: composite key with
// padding, the change that only writes over the row read (two stations), delete with details,
// batch delete, replace by key with a failing insert, the import run (a failure goes on, a lock
// stops it once) and the detail protocol; under it the table layer alone (a change over a row
// another station changed, by either comparison; replace by key with a failing body; the
// statement texts kept per column set, each serving its own set only); a unit's gathered removals,
// which take their own keys only, before its inserts.
// VEXQZ_BOTH_BACKENDS
#include <QPointer>
#include <QtTest>
#include <stdexcept>

#include "frame/document/DocumentProtocol.h"
#include "frame/document/DocumentTable.h"
#include "frame/document/InsercoesJuntas.h"
#include "frame/Table.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/StatementReuse.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_document {
using namespace vexqz;

namespace {

using Column = DocumentTable::Column;
using Pad = DocumentTable::Pad;

QVector<Column> chave() {
    return {{.name = "CODIGOEMP", .width = 2},      {.name = "CODIGOUNIDADE", .width = 8},
            {.name = "TIPONOTA", .width = 1},       {.name = "MODELONOTA", .width = 2},
            {.name = "CODPARTICIPANTE", .width = 14}, {.name = "NUMERO", .width = 9, .pad = Pad::Zero},
            {.name = "SERIE", .width = 3}};
}

const DocumentTable& notas() {
    static const DocumentTable t({.table = "QZSFisNFPrM",
                                  .key = chave(),
                                  .columns = {{.name = "STATUS", .width = 2}, {.name = "VALORTOTALFRETE", .pad = Pad::None}},
                                  .details = {"QZSFisNFPrPr"}});
    return t;
}

const DocumentTable& processos() {
    static const DocumentTable t({.table = "QZSFisNFPrPr",
                                  .key = chave() << Column{.name = "NUMEROPROC", .width = 15},
                                  .columns = {{.name = "ORIGEM", .width = 1}},
                                  .details = {}});
    return t;
}

const Table kUnidades(QStringLiteral("UNIDADE"));
const Table::Key kUnidade{{"CODIGOEMP", "01"}, {"CODIGO", "U9      "}};

QString nomeUnidade(Database& db) {
    const auto r = kUnidades.read(db, kUnidade);
    return r ? r->value(QStringLiteral("Nome")).toString() : QStringLiteral("(none)");
}

QVariantList nota(int numero) { return {"01", "U1", "S", "55", "P1", QString::number(numero), "1"}; }
QVariantList processo(int numero, const QString& proc) { return nota(numero) << proc; }

int conta(const QString& tabela) {
    return gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOUNIDADE = 'U1      '").arg(tabela)).toInt();
}
QString frete(Database& db, int numero) {
    const auto r = notas().read(db, nota(numero));
    return r ? Valor::fromVariant(r->value(QStringLiteral("VALORTOTALFRETE"))).toPlain(2) : QString();
}

}  // namespace

class tst_document : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

    void insereNota(int numero, int processosDaNota) {
        Database& db = gBancoDados();
        notas().insert(db, nota(numero), {"00", "10.00"});
        for (int p = 1; p <= processosDaNota; ++p)
            processos().insert(db, processo(numero, QStringLiteral("P%1").arg(p)), {"1"});
    }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void compositeKeyIsPaddedForEveryStatement() {
        insereNota(7, 1);
        const QVariantList k = notas().keyParams(nota(7));
        QCOMPARE(k.value(1).toString(), QStringLiteral("U1      "));
        QCOMPARE(k.value(5).toString(), QStringLiteral("000000007"));
        QCOMPARE(k.value(6).toString(), QStringLiteral("1  "));
        // Stored padded, found from the short values.
        QVERIFY(notas().exists(gBancoDados(), nota(7)));
        QCOMPARE(gBancoDados().scalar("SELECT NUMEROPROC FROM QZSFisNFPrPr WHERE NUMERO = '000000007'").toString(),
                 QStringLiteral("P1").leftJustified(15));
        QCOMPARE(notas().keyCondition(QStringLiteral("C")).left(18), QStringLiteral("C.CODIGOEMP = ? AN"));
    }

    void changeWritesOnlyOverTheRowRead() {
        insereNota(1, 0);
        auto estacaoB = m_db.openSecond();
        const QSqlRecord lidoA = *notas().read(gBancoDados(), nota(1));
        const QSqlRecord lidoB = *notas().read(*estacaoB, nota(1));
        // Station B saves its freight first.
        QCOMPARE(notas().changeIfUnchanged(*estacaoB, nota(1), {"00", "99.00"}, lidoB), DocumentTable::Change::Written);
        // Station A's change of another field must not put the old freight back.
        QCOMPARE(notas().changeIfUnchanged(gBancoDados(), nota(1), {"02", "10.00"}, lidoA), DocumentTable::Change::Stale);
        QCOMPARE(frete(gBancoDados(), 1), QStringLiteral("99.00"));
        QCOMPARE(notas().read(gBancoDados(), nota(1))->value("STATUS").toString(), QStringLiteral("00"));
        QVERIFY(!gBancoDados().inTransaction());
        // Read again, A's change goes through; a key without a row is told apart.
        const QSqlRecord relido = *notas().read(gBancoDados(), nota(1));
        QCOMPARE(notas().changeIfUnchanged(gBancoDados(), nota(1), {"02", "99.00"}, relido),
                 DocumentTable::Change::Written);
        QCOMPARE(frete(*estacaoB, 1), QStringLiteral("99.00"));
        QCOMPARE(notas().changeIfUnchanged(gBancoDados(), nota(2), {"02", "1.00"}, relido),
                 DocumentTable::Change::Missing);
    }

    void replaceWithFailingInsertKeepsTheOldDocument() {
        insereNota(1, 2);
        Database& db = gBancoDados();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, notas().replace(db, nota(1), [&] {
            notas().insert(db, nota(1), {"00", "20.00"});
            processos().insert(db, processo(1, "P9"), {"1"});
            processos().insert(db, processo(1, "P9"), {"3"});  // duplicate key
        }));
        QCOMPARE(frete(db, 1), QStringLiteral("10.00"));
        QCOMPARE(conta("QZSFisNFPrPr"), 2);
        // A sound replacement takes the old details with it.
        notas().replace(db, nota(1), [&] {
            notas().insert(db, nota(1), {"00", "20.00"});
            processos().insert(db, processo(1, "P9"), {"1"});
        });
        QCOMPARE(frete(db, 1), QStringLiteral("20.00"));
        QCOMPARE(conta("QZSFisNFPrPr"), 1);
    }

    // Station A read the row, station B changed (or deleted) it, then A writes its Nome.
    void tableChangeOverARowChangedMeanwhile_data() {
        QTest::addColumn<QString>("columnB");      // what B changes; empty: B deletes the row
        QTest::addColumn<QString>("valueB");
        QTest::addColumn<QStringList>("compared");  // empty: the whole row
        QTest::addColumn<bool>("asRead");           // exact text as read, else the stored content
        QTest::addColumn<Table::Change>("expected");
        QTest::addColumn<QString>("nome");          // Nome afterwards
        using C = Table::Change;
        QTest::newRow("another column, whole row") << "NomeAbrev" << "B" << QStringList{} << false << C::Stale << "Lido";
        QTest::newRow("the column written") << "Nome" << "De B" << QStringList{"Nome"} << true << C::Stale << "De B";
        QTest::newRow("a column not written") << "NomeAbrev" << "B" << QStringList{"Nome"} << true << C::Written << "De A";
        QTest::newRow("blanks added, as stored") << "Nome" << "Lido  " << QStringList{} << false << C::Written << "De A";
        QTest::newRow("blanks added, as read") << "Nome" << "Lido  " << QStringList{"Nome"} << true << C::Stale
                                               << "Lido  ";
        QTest::newRow("deleted") << "" << "" << QStringList{} << false << C::Missing << "(none)";
    }
    void tableChangeOverARowChangedMeanwhile() {
        QFETCH(QString, columnB);
        QFETCH(QString, valueB);
        QFETCH(QStringList, compared);
        QFETCH(bool, asRead);
        QFETCH(Table::Change, expected);
        QFETCH(QString, nome);
        Database& db = gBancoDados();
        kUnidades.insert(db, kUnidade + Table::Values{{"Nome", "Lido"}, {"NomeAbrev", "A"}});
        const QSqlRecord lidoA = *kUnidades.read(db, kUnidade);
        auto estacaoB = m_db.openSecond();
        if (columnB.isEmpty()) kUnidades.remove(*estacaoB, kUnidade);
        else kUnidades.update(*estacaoB, {{columnB, valueB}}, kUnidade);
        const auto compare = asRead ? Table::Compare::AsRead : Table::Compare::Stored;
        QCOMPARE(kUnidades.changeIfUnchanged(db, kUnidade, {{"Nome", "De A"}}, lidoA, compared, compare), expected);
        QCOMPARE(nomeUnidade(*estacaoB), nome);
        QVERIFY(!db.inTransaction());
    }

    // One table written with one column set, then another, then the first again, while the
    // database keeps its statements: each row holds its own values in its own columns.
    void tableKeepsAStatementTextPerColumnSet_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("more columns") << QStringList{"Nome"} << QStringList{"Nome", "NomeAbrev"};
        QTest::newRow("fewer columns") << QStringList{"Nome", "NomeAbrev", "CGC"} << QStringList{"Nome"};
        QTest::newRow("another order") << QStringList{"Nome", "NomeAbrev"} << QStringList{"NomeAbrev", "Nome"};
        QTest::newRow("other columns, as many") << QStringList{"NomeAbrev"} << QStringList{"CGC"};
    }
    void tableKeepsAStatementTextPerColumnSet() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        Database& db = gBancoDados();
        const Table unidades(QStringLiteral("UNIDADE"));
        const QStringList key{"CODIGOEMP", "CODIGO"};
        auto valor = [](const QString& coluna, const QString& unidade) { return coluna + QLatin1Char('-') + unidade; };
        const QList<QPair<QString, QStringList>> linhas{{"U7", first}, {"U8", second}, {"U9", first}};
        StatementReuse reuso(db);
        for (const auto& [unidade, colunas] : linhas) {
            QVariantList valores{"01", unidade};
            for (const QString& c : colunas) valores << valor(c, unidade);
            unidades.insert(db, key + colunas, valores);
        }
        for (const auto& [unidade, colunas] : linhas) {
            const auto lida = unidades.read(db, key, {"01", unidade});
            QVERIFY2(lida, qPrintable(unidade));
            for (const QString& c : QStringList{"Nome", "NomeAbrev", "CGC"})
                QCOMPARE(lida->value(c).toString().trimmed(),
                         colunas.contains(c) ? valor(c, unidade) : QString());
            // A key of another column set finds the row by its own condition.
            const QString c = colunas.first();
            QVERIFY(unidades.exists(db, key + QStringList{c}, {"01", unidade, valor(c, unidade)}));
            QVERIFY(!unidades.exists(db, key + QStringList{c}, {"01", unidade, QStringLiteral("outro")}));
        }
        QCOMPARE(unidades.removeWithDetails(db, key, {"01", "U8"}, {}), 1);
        QVERIFY(!unidades.exists(db, key, {"01", "U8"}));
        QVERIFY(unidades.exists(db, key, {"01", "U9"}));
    }

    // A body that fails after the delete, however it fails, leaves the old document whole.
    void tableReplaceKeepsTheOldDocumentWhenTheBodyFails_data() {
        QTest::addColumn<bool>("databaseError");
        QTest::newRow("duplicate detail") << true;
        QTest::newRow("body's own error") << false;
    }
    void tableReplaceKeepsTheOldDocumentWhenTheBodyFails() {
        QFETCH(bool, databaseError);
        insereNota(1, 2);
        Database& db = gBancoDados();
        const Table cabecalho(QStringLiteral("QZSFisNFPrM"));
        auto corpo = [&] {
            notas().insert(db, nota(1), {"00", "30.00"});
            processos().insert(db, processo(1, "P5"), {"1"});
            if (databaseError) processos().insert(db, processo(1, "P5"), {"1"});
            else throw std::runtime_error("line 3: bad amount");
        };
        bool falhou = false;
        try {
            cabecalho.replace(db, notas().key(nota(1)), {"QZSFisNFPrPr"}, corpo);
        } catch (const DatabaseError&) {
            falhou = databaseError;
        } catch (const std::runtime_error&) {
            falhou = !databaseError;
        }
        QVERIFY(falhou);
        QVERIFY(!db.inTransaction());
        QCOMPARE(frete(db, 1), QStringLiteral("10.00"));
        QCOMPARE(conta("QZSFisNFPrPr"), 2);
        QVERIFY(!processos().exists(db, processo(1, "P5")));
    }

    void batchDeleteCountsAsksAndTakesDetails() {
        for (int n = 1; n <= 3; ++n) insereNota(n, n);
        const ExclusaoLote lote{.where = "CODIGOUNIDADE = ? AND NUMERO <= ?", .params = {"U1      ", "000000002"}};
        m_dlg->answers << MsgAnswer::No;
        auto r = excluiEmLote(nullptr, gBancoDados(), notas(), lote);
        QCOMPARE(r.selecionados, 2);
        QCOMPARE(r.excluidos, 0);
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("2 registros selecionados.\nConfirma a exclusão? "));
        QCOMPARE(m_dlg->shown.last().title, QStringLiteral("ATENÇÃO!!!"));
        QCOMPARE(conta("QZSFisNFPrM"), 3);
        m_dlg->answers << MsgAnswer::Yes;
        r = excluiEmLote(nullptr, gBancoDados(), notas(), lote);
        QCOMPARE(r.excluidos, 2);
        QCOMPARE(conta("QZSFisNFPrM"), 1);
        QCOMPARE(conta("QZSFisNFPrPr"), 3);  // the details of note 3 only
        m_dlg->clear();
        r = excluiEmLote(nullptr, gBancoDados(), notas(), lote);
        QCOMPARE(r.selecionados, 0);
        QCOMPARE(m_dlg->messages(), QStringList{lote.nadaMensagem});
    }

    void importRunListsFailuresAndStopsOnceOnALock() {
        insereNota(1, 0);
        ImportacaoDocumentos importacao;
        QStringList falhas;
        auto documento = [&](int numero, bool duplicado) {
            return importacao.grava(
                [&](bool&) {
                    notas().replace(gBancoDados(), nota(numero), [&] {
                        notas().insert(gBancoDados(), nota(numero), {"00", "5.00"});
                        if (duplicado) notas().insert(gBancoDados(), nota(numero), {"00", "5.00"});
                    });
                },
                [&](const DatabaseError&, bool) { falhas << QString::number(numero); });
        };
        using D = ImportacaoDocumentos::Desfecho;
        QCOMPARE(documento(1, true), D::Falhou);
        QCOMPARE(frete(gBancoDados(), 1), QStringLiteral("10.00"));  // the old note stays whole
        QCOMPARE(documento(2, false), D::Gravado);
        QCOMPARE(falhas, QStringList{"1"});
        QVERIFY(m_dlg->shown.isEmpty());

        // Another station holds note 1: the run stops with one message.
        auto estacaoB = m_db.openSecond();
        estacaoB->begin();
        estacaoB->execute(QStringLiteral("UPDATE QZSFisNFPrM SET STATUS = '02' WHERE NUMERO = '000000001'"));
        QCOMPARE(documento(1, false), D::Interrompido);
        QCOMPARE(documento(3, false), D::Interrompido);
        estacaoB->rollback();
        QVERIFY(importacao.interrompida());
        QCOMPARE(m_dlg->messages(), QStringList{kMsgRegistroBloqueado});
        QCOMPARE(falhas, QStringList{"1"});
        QVERIFY(!notas().exists(gBancoDados(), nota(3)));
    }

    void unitRemovalsTakeOnlyTheirKeysBeforeTheInserts() {
        // Notes of two participants, each with a process; one process left without its note.
        Database& db = gBancoDados();
        const auto chaveDe = [](const QString& participante, int numero) {
            return QVariantList{"01", "U1", "S", "55", participante, QString::number(numero), "1"};
        };
        for (const QString& p : {QStringLiteral("P1"), QStringLiteral("P2")})
            for (int n : {1, 3}) {
                notas().insert(db, chaveDe(p, n), {"00", "10.00"});
                processos().insert(db, chaveDe(p, n) << "X", {"1"});
            }
        processos().insert(db, chaveDe("P2", 5) << "X", {"1"});
        // A unit removes P1/1, P2/3 and P2/5 and writes P1/1 again: P1/3 and P2/1 share each
        // key column with a removed key, never a whole key, and stay.
        InsercoesJuntas juntas;
        db.transaction([&] {
            juntas.junta(db, [&] {
                for (const QVariantList& k : {chaveDe("P1", 1), chaveDe("P2", 3), chaveDe("P2", 5)}) juntas.retira(notas(), k);
                juntas.acrescenta(notas(), chaveDe("P1", 1), {"02", "20.00"});
            });
            syncAhead(db);
        });
        QStringList guardadas;
        for (const QString& p : {QStringLiteral("P1"), QStringLiteral("P2")})
            for (int n : {1, 3, 5})
                if (const auto r = notas().read(db, chaveDe(p, n)))
                    guardadas << QStringLiteral("%1/%2 %3").arg(p).arg(n).arg(r->value(QStringLiteral("STATUS")).toString());
        QCOMPARE(guardadas, (QStringList{"P1/1 02", "P1/3 00", "P2/1 00"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrPr WHERE CODIGOUNIDADE = 'U1      '")).toInt(), 2);
    }

    // On a server, a table the units of a run grew to over four times the rows its statistics
    // counted has them gathered again before the next unit (the server plans the unit's
    // statements by them); one grown less keeps them.
    void unitsGatherTheStatisticsOfATableTheyGrew_data() {
        QTest::addColumn<double>("vezes");  // the rows written, in rows the statistics counted (1,000 at the least)
        QTest::addColumn<bool>("reunidas");
        QTest::newRow("grown past four times") << 3.2 << true;
        QTest::newRow("grown less") << 0.5 << false;
    }
    void unitsGatherTheStatisticsOfATableTheyGrew() {
        QFETCH(double, vezes);
        QFETCH(bool, reunidas);
        if (!m_db.isPostgres()) QSKIP("a server's statistics");
        Database& db = gBancoDados();
        const auto contadas = [&db] {
            return db.scalar(QStringLiteral("SELECT GREATEST(reltuples, 0) FROM pg_class WHERE oid = to_regclass('qzsfisnfprm')"))
                .toDouble();
        };
        const auto semNotas = [] { gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisNFPrM WHERE CODIGOUNIDADE = 'U1      '")); };
        semNotas();
        const auto limpa = qScopeGuard(semNotas);
        const double antes = contadas();
        const int linhas = int(vezes * std::max(1000.0, antes));
        InsercoesJuntas juntas;
        int numero = 0;
        const auto unidade = [&](int n) {
            db.transaction([&] {
                juntas.junta(db, [&] {
                    for (int i = 0; i < n; ++i) juntas.acrescenta(notas(), nota(++numero), {"00", "10.00"});
                });
                syncAhead(db);
            });
        };
        unidade(1);       // the table's shape learnt
        unidade(linhas);  // its rows
        unidade(0);       // the next unit
        QCOMPARE(conta(QStringLiteral("QZSFisNFPrM")), linhas + 1);
        if (reunidas) QVERIFY2(contadas() >= antes + linhas, qPrintable(QString::number(contadas())));
        else QCOMPARE(contadas(), antes);
    }

    void detailProtocolGivesTheDocumentBack() {
        QWidget documento;
        int voltas = 0;
        auto* detalhe = new QWidget;
        QPointer<QWidget> guarda(detalhe);
        abreDetalheDocumento(&documento, detalhe, [&] { ++voltas; });
        QVERIFY(!documento.isEnabled());
        detalhe->close();
        QVERIFY(documento.isEnabled());
        QCOMPARE(voltas, 1);
        QTRY_VERIFY(!guarda);  // deleted on close, and the return ran once
        QCOMPARE(voltas, 1);
    }
};

VEXQZ_TEST_MAIN(tst_document)

}  // namespace in_tst_document
#include "tst_document.moc"
