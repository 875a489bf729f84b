// Units of measure and item genres: the key as typed becomes the stored code, the checks of
// the description, the delete guards over every company's items and note lines, and the
// import of the host's units (new rows only against replacing, a failing insert).
// VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "sped/registers/participants/frmTabQZSGit.h"
#include "sped/registers/participants/frmTabQZSUnM.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_units {
using namespace vexqz;

namespace {
// Matches the key exactly, so callers pass it padded to six characters. The tests read an empty
// result as "no such unit"; a row stored with a blank description padded to 80 would not look
// empty.
QString descricaoUnidade(const QString& codigo) {
    return gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"), {codigo}).toString();
}
void executa(const char* sql) { gBancoDados().execute(QString::fromUtf8(sql)); }
}  // namespace

// Each test drives the windows or the import directly and then checks two things: the messages
// gathered by the scripted dialog service and the rows left in the database. Qt Test runs init and
// cleanup around every test function and every data row, so no case sees rows or messages of
// another.
class tst_units : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The description is stored without padding, while the window and the import write it
        // padded to 80. A later comparison with the bare text therefore proves that the row was
        // not rewritten.
        executa("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES ('UN    ', 'UNIDADE ANTIGA')");
        // The host's code is four wide and the stored key six, so the import has to bring 'UN  '
        // to 'UN    ' to meet the existing row.
        executa("INSERT INTO GRLAUNIM (AUNIM_CODIGO, AUNIM_DESCRICAO) VALUES ('UN  ', 'UNIDADE')");
        // The doubled apostrophe is SQL quoting for a single one. The import keeps it in the
        // description, whereas an apostrophe typed in a key becomes a blank.
        executa("INSERT INTO GRLAUNIM (AUNIM_CODIGO, AUNIM_DESCRICAO) VALUES ('PC  ', 'PECA D''AGUA')");
    }
    void cleanup() { DialogService::install(nullptr); }

    // Keys are padded on the right to six: " un" keeps its leading blank and gains three trailing
    // ones. "un" must be stored apart from the 'UN    ' that init inserts.
    void typedKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("case kept") << "un" << "un    ";
        QTest::newRow("leading blank kept") << " un" << " un   ";
        QTest::newRow("apostrophe") << "U'N" << "U N   ";
    }
    void typedKeys() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        frmTabQZSUnM w;
        w.setValor(QStringLiteral("txtCódigo"), typed);
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescDoc"), QStringLiteral("NOVA"));
        w.incluir();
        QVERIFY(m_dlg->messages().isEmpty());
        QCOMPARE(descricaoUnidade(stored), QStringLiteral("NOVA").leftJustified(80));
    }

    // An empty enterMessage means that leaving the field is accepted without a message.
    void descriptionChecks_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("enterMessage");
        QTest::newRow("empty") << "" << "Descrição da Unidade de Medida não pode ser brancos";
        QTest::newRow("blanks pass Enter, not the write") << "   " << "";
    }
    void descriptionChecks() {
        QFETCH(QString, descricao);
        QFETCH(QString, enterMessage);
        frmTabQZSUnM w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("KG"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescDoc"), descricao);
        QCOMPARE(w.validaCampo(QStringLiteral("txtDescDoc")), enterMessage.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), enterMessage);
        // Both rows are refused here, whatever the field check answered, and with a different text
        // from the field's own message.
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Descrição inválida, não pode estar em branco"));
        QVERIFY(descricaoUnidade(QStringLiteral("KG    ")).isEmpty());
    }

    // The references belong to company 02 while the session is in 01, so a guard that looked only
    // at the current company would let the delete through.
    void unitDeleteGuard_data() {
        QTest::addColumn<QString>("referencia");
        QTest::newRow("item of another company")
            << "INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, UNIDMEDIDAINV) VALUES ('02', 'X', 'UN    ')";
        QTest::newRow("goods-note line") << "INSERT INTO QZSFisNFPrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                            "CODPARTICIPANTE, NUMERO, SERIE, LINHA, UnidMedida) "
                                            "VALUES ('02', '0001', 'E', '55', 'P', '1', '1', '1', 'UN    ')";
    }
    void unitDeleteGuard() {
        QFETCH(QString, referencia);
        gBancoDados().execute(referencia);
        frmTabQZSUnM w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("UN"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Unidade de Medida não pode ser excluida, há registros associados."));
        QVERIFY(!descricaoUnidade(QStringLiteral("UN    ")).isEmpty());
    }

    // With false, existing units are read too: both host rows count, and 'UN    ' changes from
    // "UNIDADE ANTIGA" to "UNIDADE".
    void importReplacesByKey() {
        const ResultadoImportacao r = ImportaUnidadesMedida(false);
        QCOMPARE(r.lidos, 2);
        QCOMPARE(r.gravados, 2);
        QCOMPARE(descricaoUnidade(QStringLiteral("UN    ")), QStringLiteral("UNIDADE").leftJustified(80));
        QCOMPARE(descricaoUnidade(QStringLiteral("PC    ")), QStringLiteral("PECA D'AGUA").leftJustified(80));
    }

    void importNewRowsOnly() {
        const ResultadoImportacao r = ImportaUnidadesMedida(true);
        // Only PC is counted, because a unit already stored is left out of the rows read, not
        // merely out of those written.
        QCOMPARE(r.lidos, 1);
        QCOMPARE(descricaoUnidade(QStringLiteral("UN    ")), QStringLiteral("UNIDADE ANTIGA"));
        // Everything present: the window says there is nothing to import.
        frmTabQZSUnMI w;
        // The import above has added PC, so both host units now exist and the window finds none
        // left.
        w.caixa(QStringLiteral("chkNovos"))->setChecked(true);
        w.importar();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Não existem registros a importar"));
    }

    void importFailingInsertKeepsTheOldUnit() {
        if (m_db.isPostgres()) {
            // PostgreSQL needs a separate function for the trigger, while SQLite takes the body
            // inside the trigger itself. Either way only 'UN    ' is refused, so PC can still be
            // inserted.
            executa("CREATE FUNCTION recusa_un() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
                    "LANGUAGE plpgsql");
            executa("CREATE TRIGGER recusa BEFORE INSERT ON QZSUnidMedida FOR EACH ROW "
                    "WHEN (NEW.UNIDMEDIDA = 'UN    ') EXECUTE FUNCTION recusa_un()");
        } else {
            executa("CREATE TRIGGER recusa BEFORE INSERT ON QZSUnidMedida WHEN NEW.UNIDMEDIDA = 'UN    ' "
                    "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        }
        const ResultadoImportacao r = ImportaUnidadesMedida(false);
        QCOMPARE(r.falhas, QStringList{QStringLiteral("UN    ")});
        // The replacement must be undone as a whole: if the old row were removed and the insert
        // then failed, the unit would be lost.
        QCOMPARE(descricaoUnidade(QStringLiteral("UN    ")), QStringLiteral("UNIDADE ANTIGA"));
        QCOMPARE(m_dlg->messages().size(), 1);
        // One refused unit does not stop the other from being imported.
        QVERIFY(!descricaoUnidade(QStringLiteral("PC    ")).isEmpty());
    }

    // Follows one genre through a refused blank description, a successful write and a blocked
    // delete. The code is two wide, so "5" is stored as '5 ', and the description is padded to
    // 500.
    void genreChecksAndGuard() {
        frmTabQZSGit w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("5"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescDoc"), QStringLiteral("   "));
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Descrição inválida, não pode estar em branco"));
        w.setValor(QStringLiteral("txtDescDoc"), QStringLiteral("GENERO CINCO"));
        w.incluir();
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM QZSGeneroItem WHERE CODIGO = '5 '")).toString(),
                 QStringLiteral("GENERO CINCO").leftJustified(500));
        executa("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, CODGENERO) VALUES ('02', 'X', '5 ')");
        // Drops the earlier refusal, so the message checked below can only come from the delete.
        m_dlg->clear();
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(),
                 QStringLiteral("Código de Gênero de Item não pode ser excluido, há registros associados a ele."));
    }
};

VEXQZ_TEST_MAIN(tst_units)

}  // namespace in_tst_units
#include "tst_units.moc"
