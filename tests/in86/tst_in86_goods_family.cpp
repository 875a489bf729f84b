// VEXQZ_BOTH_BACKENDS
// The goods-note family on a small fixture: a header change rewrites the copies of model,
// series and emission date in every detail, all or nothing; a delete asks only when a
// counted detail exists, removes orphan complements too, and a statement failing part-way
// leaves every table as before, with the user told. The IN86 gateways (goods notes, stock,
// financial titles, fixed assets, ledger) declare exactly their tables' columns.
#include <QtTest>

#include "common/Session.h"
#include "in86/accounting/LedgerGateway.h"
#include "sped/registers/assets/AssetGateway.h"
#include "in86/auxiliary/AuxiliaryGateway.h"
#include "in86/codes/CodeTableGateway.h"
#include "in86/finance/FinanceTitleGateway.h"
#include "in86/frame/FamiliaNotas.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "in86/stock/StockGateway.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

#include <memory>

// Lets QTest carry the pointer as a column type in gatewayColumnsAreTheTables(). The macro
// specialises a Qt template, so it has to stand outside the namespaces and before the first use.
Q_DECLARE_METATYPE(const vexqz::DocumentTable*)

namespace in_tst_in86_goods_family {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Company, unit, type and number, in the order in which the statements below name them; the list
// is bound as it stands.
const QVariantList kChave{u"01"_s, u"0001    "_s, u"S"_s, u"000123"_s};
// The header comes first, followed by its withheld taxes, the lines and the lines' complements.
// The tests expect the same state in all six, or the old one in all six.
const QStringList kTabelas{u"QZFisNFPJM"_s, u"QZFisNFPJMRe"_s, u"QZFisNFPJMRs"_s,
                           u"QZFisNFPJI"_s, u"QZFisNFPJIPC"_s, u"QZFisNFPJIPCe"_s};

// The prefix covers QZFisNFPJI, QZFisNFPJIPC and QZFisNFPJIPCe, the tables that need a LINHA. The
// header tables begin with QZFisNFPJM and do not match.
bool linhaPorTabela(const QString& t) { return t.startsWith(u"QZFisNFPJI"_s); }

// Adds one row of the note with the values the tests call unchanged: model 55, series 1, emission
// 20261105. For the header tables the LINHA column and its value are both left out of the
// statement.
void insere(const QString& tabela) {
    const bool linha = linhaPorTabela(tabela);
    gBancoDados().execute(u"INSERT INTO %1 (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, %2TIPODOCUMENTO, SERIE, DATAEMISSAO) "
                          "VALUES (?, ?, ?, ?, %3'55', '1    ', '20261105')"_s
                              .arg(tabela, linha ? u"LINHA, "_s : QString(), linha ? u"'001', "_s : QString()),
                          kChave);
}

// "rows|model|series|date" of a table under the key.
QString estado(const QString& tabela) {
    // A row reads like "55/1    /20261105", several are joined by ";", and a table without the
    // note gives an empty string. One comparison therefore covers both the number of rows and
    // their content.
    QSqlQuery q = gBancoDados().select(
        u"SELECT TIPODOCUMENTO, SERIE, DATAEMISSAO FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPO = ? "
        "AND NUMERO = ?"_s.arg(tabela),
        kChave);
    QStringList linhas;
    while (q.next()) linhas << q.value(0).toString() + u"/"_s + q.value(1).toString() + u"/"_s + q.value(2).toString();
    return linhas.join(u";"_s);
}

}  // namespace

// init() puts one row of the note in each of the six tables before each data row. The tests then
// make a chosen step fail with trava(), run the family's functions and read all the tables back
// with estado().
class tst_in86_goods_family : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // One service for the whole run, unlike a fresh one per test, so init() must clear its
    // messages and answers.
    ScriptedDialogService* m_dialogs = nullptr;

    // Makes every write to tabela fail from now on (empty: none).
    void trava(const QString& tabela) {
        // An empty name is the data rows' way of asking for no failure; destrava() skips it in the
        // same way.
        if (tabela.isEmpty()) return;
        if (m_db.isPostgres()) {
            // PostgreSQL triggers call a function. OR REPLACE is needed because destrava() drops
            // the trigger and leaves the function in place for the next call.
            gBancoDados().execute(u"CREATE OR REPLACE FUNCTION trava_teste() RETURNS trigger AS $$ BEGIN "
                                  "RAISE EXCEPTION 'travado'; END $$ LANGUAGE plpgsql"_s);
            gBancoDados().execute(u"CREATE TRIGGER trava_teste BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW "
                                  "EXECUTE FUNCTION trava_teste()"_s.arg(tabela));
        } else {
            // An SQLite trigger handles a single event, so two are created, named trava_UPDATE and
            // trava_DELETE. Inserts are not blocked. ABORT undoes the failing statement and leaves
            // the transaction open, so undoing the earlier statements is up to transaction().
            for (const char* op : {"UPDATE", "DELETE"})
                gBancoDados().execute(u"CREATE TRIGGER trava_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'travado'); END"_s
                                          .arg(QLatin1String(op), tabela));
        }
    }
    // Must run before the checks of a test: a failed check returns at once, and a trigger left
    // behind would make the DELETE in init() fail for the rows that follow.
    void destrava(const QString& tabela) {
        if (tabela.isEmpty()) return;
        if (m_db.isPostgres()) {
            gBancoDados().execute(u"DROP TRIGGER trava_teste ON %1"_s.arg(tabela));
        } else {
            // SQLite trigger names belong to the whole database, so the table is not named;
            // PostgreSQL needs it.
            gBancoDados().execute(u"DROP TRIGGER trava_UPDATE"_s);
            gBancoDados().execute(u"DROP TRIGGER trava_DELETE"_s);
        }
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = u"01"_s;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanupTestCase() { DialogService::install(nullptr); }
    // Deletes and inserts again, so neither a completed cascade nor a changed header from an
    // earlier row shows in the next.
    void init() {
        for (const QString& t : kTabelas) {
            gBancoDados().execute(u"DELETE FROM %1"_s.arg(t));
            insere(t);
        }
        m_dialogs->clear();
        m_dialogs->answers.clear();
    }

    // falha names the table whose writes are made to fail; empty means the change must go through.
    // The failing tables are spread over the run to show that the copies already made are undone
    // too.
    void headerChange_data() {
        QTest::addColumn<QString>("falha");
        QTest::newRow("all copies follow") << QString();
        QTest::newRow("first detail fails") << u"QZFisNFPJMRe"_s;
        QTest::newRow("a line complement fails") << u"QZFisNFPJIPC"_s;
        QTest::newRow("the lines fail last") << u"QZFisNFPJI"_s;
    }
    // Changes the header and its copies in one transaction and compares all six tables: either the
    // new values everywhere or the old ones everywhere.
    void headerChange() {
        QFETCH(QString, falha);
        // Set up before the transaction begins, so the rollback does not take the trigger away
        // with it.
        trava(falha);
        bool falhou = false;
        try {
            // The header's write and its copies, as the register runs them.
            gBancoDados().transaction([&] {
                gBancoDados().execute(u"UPDATE QZFisNFPJM SET TIPODOCUMENTO = '01', SERIE = 'U    ', DATAEMISSAO = "
                                      "'20261106' WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPO = ? AND NUMERO = ?"_s,
                                      kChave);
                // Gets the same three values the header was just given. It runs inside the same
                // transaction, so an error here also takes back the header's update.
                AtualizaCopias(FamiliaNotasProprias(), kChave,
                               {{u"TIPODOCUMENTO"_s, u"01"_s}, {u"SERIE"_s, u"U    "_s}, {u"DATAEMISSAO"_s, u"20261106"_s}});
            });
        } catch (const DatabaseError&) {
            // The error arrives here after leaving transaction(), so the tables can be read again
            // below.
            falhou = true;
        }
        destrava(falha);
        QCOMPARE(falhou, !falha.isEmpty());
        const QString esperado = falhou ? u"55/1    /20261105"_s : u"01/U    /20261106"_s;
        for (const QString& t : kTabelas) QCOMPARE(estado(t), esperado);
    }

    // resposta is the scripted answer, pergunta whether the question must have been shown, and
    // resultado the outcome as an int, which QTest can store and print without further
    // registration.
    void deleteCascade_data() {
        QTest::addColumn<QStringList>("presentes");  // tables holding a row of the note
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("resultado");
        const int ok = int(ResultadoExclusao::Excluida);
        const int falhou = int(ResultadoExclusao::Falhou);
        QTest::newRow("everything, asked") << kTabelas << QString() << true << true << ok;
        QTest::newRow("answered no") << kTabelas << QString() << false << true << int(ResultadoExclusao::Desistiu);
        QTest::newRow("header alone, not asked") << QStringList{u"QZFisNFPJM"_s} << QString() << true << false << ok;
        // The complement is not among the details that are counted, so nothing is asked, and yet
        // its row must be gone afterwards.
        QTest::newRow("orphan complement goes too")
            << QStringList{u"QZFisNFPJM"_s, u"QZFisNFPJIPCe"_s} << QString() << true << false << ok;
        QTest::newRow("complement fails part-way") << kTabelas << u"QZFisNFPJIPC"_s << true << true << falhou;
        // The header is removed after its details, so this failure comes when the other five
        // deletes have been done and all of them must be undone.
        QTest::newRow("header fails last") << kTabelas << u"QZFisNFPJM"_s << true << true << falhou;
    }
    // Cuts the fixture down to the tables in presentes, runs the delete with a scripted answer,
    // and checks result, messages and tables.
    void deleteCascade() {
        QFETCH(QStringList, presentes);
        QFETCH(QString, falha);
        QFETCH(bool, resposta);
        QFETCH(bool, pergunta);
        QFETCH(int, resultado);
        for (const QString& t : kTabelas)
            if (!presentes.contains(t)) gBancoDados().execute(u"DELETE FROM %1"_s.arg(t));
        // Given even when no question is expected; whether it was asked is read from the messages
        // and not from the answer.
        m_dialogs->answers = {resposta ? MsgAnswer::Yes : MsgAnswer::No};
        trava(falha);
        // The cascade itself: the window's check of the row as read is the frame's, tested there.
        const ResultadoExclusao r = ExcluiComPergunta(nullptr, FamiliaNotasProprias(), kChave, [](const auto& remove) {
            // The callback decides how the removal runs; here it is one transaction. Nothing
            // catches an error at this point, so ExcluiComPergunta() itself has to turn it into
            // Falhou.
            gBancoDados().transaction([&] { remove(); });
            return true;
        });
        destrava(falha);
        QCOMPARE(int(r), resultado);
        const QStringList msgs = m_dialogs->messages();
        QCOMPARE(msgs.contains(FamiliaNotasProprias().pergunta), pergunta);
        const bool apagado = r == ResultadoExclusao::Excluida;
        // The question may stand earlier in the list, so the failure text is looked for in the
        // last message. Just its beginning is compared, because the database's own words differ
        // between backends.
        if (r == ResultadoExclusao::Falhou) QVERIFY(msgs.last().startsWith(FamiliaNotasProprias().falhaExclusao));
        // Not deleted and present from the start: the original row, unchanged. In the other cases
        // the table must hold nothing of the note.
        for (const QString& t : kTabelas)
            QCOMPARE(estado(t), !apagado && presentes.contains(t) ? u"55/1    /20261105"_s : QString());
    }

    // A count of the details that cannot be made refuses the delete in the family's words:
    // nothing asked as if there were nothing to lose, nothing removed.
    void deleteRefusedWhenTheCountFails_data() {
        // perdida chooses between the two ways the count can fail.
        QTest::addColumn<bool>("perdida");
        QTest::newRow("a counted table missing") << false;
        QTest::newRow("the connection lost at the count") << true;
    }
    // Scripts a Yes, so that if the question did appear the delete would go ahead and the last
    // checks would notice it.
    void deleteRefusedWhenTheCountFails() {
        QFETCH(bool, perdida);
        // The first detail of the family, whose count is made to fail.
        const QString contada = FamiliaNotasProprias().detalhes.first().tabela;
        std::unique_ptr<Database> outra;
        if (perdida) {
            if (!m_db.isPostgres()) QSKIP("SQLite keeps no connection the server could end");
            // A second connection, because the one under test is to be lost and the set-up must
            // still be removable afterwards.
            outra = m_db.openSecond();
            test::addReadDrop(*outra, contada, u"SELECT count(*) FROM %"_s, 1, *outra);
        } else {
            // With the table renamed, the count names one that does not exist. The data survive
            // and return with the old name below.
            gBancoDados().execute(u"ALTER TABLE %1 RENAME TO contada_sumida"_s.arg(contada));
        }
        m_dialogs->answers = {MsgAnswer::Yes};
        const ResultadoExclusao r = ExcluiComPergunta(nullptr, FamiliaNotasProprias(), kChave, [](const auto& remove) {
            gBancoDados().transaction([&] { remove(); });
            return true;
        });
        // Put back before the checks, so that a failing check does not leave the later tests
        // without the table.
        if (perdida) test::dropReadDrop(*outra, contada);
        else gBancoDados().execute(u"ALTER TABLE contada_sumida RENAME TO %1"_s.arg(contada));
        QCOMPARE(int(r), int(ResultadoExclusao::Falhou));
        const QStringList msgs = m_dialogs->messages();
        // Exactly one message, the refusal: the question was not shown first.
        QCOMPARE(msgs.size(), 1);
        const QString falha = FamiliaNotasProprias().falhaExclusao + u"\n"_s;
        // The text for a lost connection is fixed and compared whole. For a missing table the rest
        // of the message comes from the database, so the beginning has to do.
        if (perdida) QCOMPARE(msgs.first(), falha + kMsgConexaoPerdida);
        else QVERIFY2(msgs.first().startsWith(falha), qPrintable(msgs.first()));
        for (const QString& t : kTabelas) QCOMPARE(estado(t), u"55/1    /20261105"_s);
    }

    // Each gateway declares every column of its table, and no other: a column left out would
    // be lost by the imports that replace a row and missing from the files.
    void gatewayColumnsAreTheTables_data() {
        // The rows keep addresses of the objects the gateways return by reference. Those objects
        // must outlive this function, since the test reads them afterwards.
        QTest::addColumn<const DocumentTable*>("tabela");
        QTest::newRow("own headers") << &GoodsNoteGateway::ownHeaders();
        QTest::newRow("third parties' headers") << &GoodsNoteGateway::thirdPartyHeaders();
        QTest::newRow("own lines") << &GoodsNoteGateway::ownLines();
        QTest::newRow("third parties' lines") << &GoodsNoteGateway::thirdPartyLines();
        QTest::newRow("own lines' PIS/Cofins") << &GoodsNoteGateway::ownLineTaxes();
        QTest::newRow("own entry lines' PIS/Cofins") << &GoodsNoteGateway::ownEntryLineTaxes();
        QTest::newRow("third parties' lines' PIS/Cofins") << &GoodsNoteGateway::thirdPartyLineTaxes();
        QTest::newRow("own notes' withheld taxes") << &GoodsNoteGateway::ownWithheld();
        QTest::newRow("own entry notes' withheld taxes") << &GoodsNoteGateway::ownEntryWithheld();
        QTest::newRow("third parties' withheld taxes") << &GoodsNoteGateway::thirdPartyWithheld();
        QTest::newRow("own service headers") << &ServiceNoteGateway::ownHeaders();
        QTest::newRow("third parties' service headers") << &ServiceNoteGateway::thirdPartyHeaders();
        QTest::newRow("own service lines") << &ServiceNoteGateway::ownLines();
        QTest::newRow("third parties' service lines") << &ServiceNoteGateway::thirdPartyLines();
        QTest::newRow("own service lines' PIS/Cofins") << &ServiceNoteGateway::ownLineTaxes();
        QTest::newRow("third parties' service lines' PIS/Cofins") << &ServiceNoteGateway::thirdPartyLineTaxes();
        QTest::newRow("own service notes' withheld taxes") << &ServiceNoteGateway::ownWithheld();
        QTest::newRow("third parties' service withheld taxes") << &ServiceNoteGateway::thirdPartyWithheld();
        QTest::newRow("stock movements") << &StockGateway::movements();
        QTest::newRow("inventory") << &StockGateway::inventory();
        QTest::newRow("inputs per product") << &StockGateway::inputs();
        QTest::newRow("financial titles") << &FinanceTitleGateway::titles();
        QTest::newRow("fixed assets") << &AssetGateway::assets();
        QTest::newRow("ledger entries") << &LedgerGateway::entries();
        QTest::newRow("ledger balances") << &LedgerGateway::balances();
        QTest::newRow("chart of accounts") << &CodeTableGateway::accounts();
        QTest::newRow("natures of operation") << &CodeTableGateway::natures();
        QTest::newRow("cost centres") << &CodeTableGateway::costCentres();
        QTest::newRow("participants") << &AuxiliaryGateway::participants();
        QTest::newRow("items") << &AuxiliaryGateway::items();
        QTest::newRow("earnings and deductions") << &AuxiliaryGateway::earnings();
    }
    // Compares the declared column names with those the database reports, so a column added to a
    // table without its gateway fails here.
    void gatewayColumnsAreTheTables() {
        QFETCH(const DocumentTable*, tabela);
        // The condition is never true, so no row is read, but the result still carries the names
        // of all the columns.
        const QSqlRecord r =
            gBancoDados().select(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(tabela->config().table)).record();
        QStringList doBanco;
        // PostgreSQL reports unquoted names in lower case; upper case makes both backends
        // comparable with the declarations.
        for (int i = 0; i < r.count(); ++i) doBanco << r.fieldName(i).toUpper();
        QStringList declaradas = columnNames(*tabela);
        // Both lists are sorted, so the order of declaration does not matter, while a column
        // missing, extra or declared twice still makes them differ.
        doBanco.sort();
        declaradas.sort();
        QCOMPARE(declaradas, doBanco);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_family)

}  // namespace in_tst_in86_goods_family
#include "tst_in86_goods_family.moc"
