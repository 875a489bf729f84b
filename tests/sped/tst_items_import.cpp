// The item import from the host item tables: host items through the shared mapping, asset
// items the host item register lacks, new rows only against replacing, a failing insert that
// keeps the old item, and the three updates of registered items, each of more items than a
// server writes together given its own values. VEXQZ_BOTH_BACKENDS
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_items_import {
using namespace vexqz;

namespace {
// Host codes are 16 characters wide and the register's are 20, so callers pass the bare code and
// the padding is done here.
QString coluna(const QString& item, const QString& col) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?").arg(col),
                {item.leftJustified(20)})
        .toString();
}
void executa(const char* sql) { gBancoDados().execute(QString::fromUtf8(sql)); }
}  // namespace

// Each data row gets a newly seeded database, so mapping and eachItemGetsItsOwnValues run their
// import or update again for every row instead of sharing one result.
class tst_items_import : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    // Three items cover the sources: A1 has a full set of host rows and is already registered, A2
    // has few host rows and also exists as an asset item, and B1 exists as an asset item alone.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The last eight characters, "0002    ", are what UnidadePadraoHost returns. The class
        // rows seeded below belong to unit 0001, so unless a test adds a row for 0002 the import
        // has to fall back to another unit's row.
        executa("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
                "VALUES ('PDRA', 'PARAM-SIS      ', 'O000010 0002    ')");
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('A1              ', 'OLEO D''OURO 900ML')");
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('A2              ', 'SERVICO')");
        executa("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_COD_BARRAS) VALUES ('A1              ', '789100')");
        executa("INSERT INTO CSTACITM (ACITM_COD_ITEM, ACITM_DT_ULT_CUSTO) VALUES ('A1              ', '20251215')");
        // The zero date stands for an item with no last cost; zeroCostDateTakesToday expects the
        // current date in its place.
        executa("INSERT INTO CSTACITM (ACITM_COD_ITEM, ACITM_DT_ULT_CUSTO) VALUES ('A2              ', '00000000')");
        // Joins A1 to fiscal class CF1, through which its unit and NCM are reached in the next
        // table. A2 gets no such row, which is why its type falls back to "09".
        executa("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_TIPO_ITEM, ADCIT_CLASS_FISCAL) "
                "VALUES ('01', '0001    ', 'A1              ', '00', 'CF1       ')");
        // The 15-character NBMSH ends up in the register as the eight digits "15079011", and the
        // service "0000" as four spaces.
        executa("INSERT INTO GRLACLFI (ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL, ACLFI_UNIM_MEDIDA, ACLFI_NBMSH, "
                "ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST) VALUES ('01', '0001    ', 'CF1       ', 'UN    ', "
                "'15079011       ', '001', '15', '0000')");
        executa("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_PERC_ICMS) "
                "VALUES ('01', '0001    ', 'A1              ', 12.00)");
        // An asset item, and one that the host item register also holds (taken from there only).
        executa("INSERT INTO CADITENS (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', 'B1              ', 'NOTEBOOK')");
        // The different description shows which source won: A2 must end up as SERVICO, not OUTRO.
        executa("INSERT INTO CADITENS (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', 'A2              ', 'OUTRO')");
        // The asset's unit comes from this row, not from CADITENS, and is stored padded as "PC
        // ".
        executa("INSERT INTO CADBENS (CODIGOEMP, NumeroBem, CODIGOITEM, UNIDADEMEDIDA) "
                "VALUES ('01', '1', 'B1              ', 'PC')");
        // An item typed in the register before the import.
        executa("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO, TIPOATVITEM, CODGENERO) "
                "VALUES ('01', 'A1                  ', 'DIGITADO', '04', '99')");
    }
    void cleanup() { DialogService::install(nullptr); }

    // A1 starts as the typed row DIGITADO with type 04, so its rows below also show that the
    // import replaced what was there.
    void mapping_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("description with apostrophe") << "A1" << "DESCRICAO" << QStringLiteral("OLEO D'OURO 900ML").leftJustified(80);
        QTest::newRow("barcode") << "A1" << "CODBARRAS" << QStringLiteral("789100").leftJustified(80);
        QTest::newRow("type of the host") << "A1" << "TIPOATVITEM" << "00";
        QTest::newRow("unit of the class") << "A1" << "UNIDMEDIDAINV" << "UN    ";
        QTest::newRow("NCM") << "A1" << "CODNCM" << "15079011";
        QTest::newRow("service 0000 is blank") << "A1" << "CODLST" << "    ";
        QTest::newRow("last cost date") << "A1" << "DATAATUALIZACAO" << "20251215";
        QTest::newRow("type without class row") << "A2" << "TIPOATVITEM" << "09";
        QTest::newRow("asset type") << "B1" << "TIPOATVITEM" << "08";
        QTest::newRow("asset unit") << "B1" << "UNIDMEDIDAINV" << "PC    ";
        QTest::newRow("asset description") << "B1" << "DESCRICAO" << QStringLiteral("NOTEBOOK").leftJustified(80);
    }
    void mapping() {
        QFETCH(QString, item);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        // An empty start and sixteen Z's take in all the seeded codes. The final false lets
        // registered items be replaced.
        const ResultadoImportacaoItens r = ImportaItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"), false);
        QCOMPARE(r.itens.lidos, 2);
        // One and not two: A2 is also in CADITENS but is left to the host register.
        QCOMPARE(r.bens.lidos, 1);
        // A1, A2 and B1, the replaced A1 being counted as written too.
        QCOMPARE(r.itens.gravados + r.bens.gravados, 3);
        // The fetched string coluna hides the helper of the same name, so the call has to be
        // qualified.
        QCOMPARE(in_tst_items_import::coluna(item, coluna), esperado);
        QCOMPARE(in_tst_items_import::coluna("A2", "DESCRICAO").trimmed(), QStringLiteral("SERVICO"));
    }

    void zeroCostDateTakesToday() {
        ImportaItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"), false);
        QCOMPARE(coluna("A2", "DATAATUALIZACAO"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }

    void newRowsOnlyLeavesRegisteredItems() {
        const ResultadoImportacaoItens r = ImportaItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"), true);
        // Of the two host items A2 alone is counted: A1 is left out before reading, not read and
        // then skipped.
        QCOMPARE(r.itens.lidos, 1);
        QCOMPARE(coluna("A1", "DESCRICAO"), QStringLiteral("DIGITADO"));
        QCOMPARE(coluna("A1", "TIPOATVITEM"), QStringLiteral("04"));
    }

    void rangeLimitsBothSources() {
        // A1 and A2 sort before "B" and B1 falls between "B" and "BZ", so one pair of limits gives
        // a different count for each source.
        const ResultadoImportacaoItens r = ImportaItens(QStringLiteral("B"), QStringLiteral("BZ"), false);
        QCOMPARE(r.itens.lidos, 0);
        QCOMPARE(r.bens.lidos, 1);
    }

    void failingInsertKeepsTheOldItem() {
        if (m_db.isPostgres()) {
            // PostgreSQL triggers call a function, so it has to exist before the trigger that
            // names it. The SQLite branch writes the same refusal inside the trigger.
            executa("CREATE FUNCTION recusa_item() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
                    "LANGUAGE plpgsql");
            // The condition limits the refusal to A1, written in the register's 20 characters; the
            // other items must still go in.
            executa("CREATE TRIGGER recusa BEFORE INSERT ON QZSCadastroItem FOR EACH ROW "
                    "WHEN (NEW.CODIGOITEM = 'A1                  ') EXECUTE FUNCTION recusa_item()");
        } else {
            executa("CREATE TRIGGER recusa BEFORE INSERT ON QZSCadastroItem WHEN NEW.CODIGOITEM = 'A1                  ' "
                    "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        }
        // Replacing has to be allowed here, or A1 would be passed over and its insert never tried.
        const ResultadoImportacaoItens r = ImportaItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"), false);
        // Failures are listed by the host code, 16 characters wide, not by the 20 of the register.
        QCOMPARE(r.itens.falhas, QStringList{QStringLiteral("A1").leftJustified(16)});
        // The trigger stops inserts and nothing else, so a removal of the old row ahead of the
        // insert would succeed. The old description still being there shows that nothing of the
        // replacement was kept.
        QCOMPARE(coluna("A1", "DESCRICAO"), QStringLiteral("DIGITADO"));
        QVERIFY(!m_dlg->messages().isEmpty());
        // One refused item does not stop the import: A2 is written all the same.
        QVERIFY(!coluna("A2", "DESCRICAO").isEmpty());
    }

    void updatesOfRegisteredItems() {
        // Sets values that differ from the host's, so an update that wrote nothing would be
        // noticed.
        executa("UPDATE QZSCadastroItem SET CODBARRAS = 'X', UNIDMEDIDAINV = 'KG', CODLST = '0101'");
        // Only items present in the register are touched.
        ResultadoImportacao r = AtualizaTipoItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        QCOMPARE(r.lidos, 1);
        QCOMPARE(coluna("A1", "TIPOATVITEM"), QStringLiteral("00"));
        // A2 has no row in the register, and the update must not create one.
        QVERIFY(coluna("A2", "TIPOATVITEM").isEmpty());
        AtualizaCodigoBarrasItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        QCOMPARE(coluna("A1", "CODBARRAS"), QStringLiteral("789100").leftJustified(80));
        AtualizaClasseFiscalItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        QCOMPARE(coluna("A1", "UNIDMEDIDAINV"), QStringLiteral("UN    "));
        // The host's "0000" has to overwrite the earlier "0101" with blanks; leaving the old code
        // in place would be wrong.
        QCOMPARE(coluna("A1", "CODLST"), QStringLiteral("    "));
        QCOMPARE(coluna("A1", "CODEXIPI"), QStringLiteral("001"));
        // The description typed in the register stays.
        QCOMPARE(coluna("A1", "DESCRICAO"), QStringLiteral("DIGITADO"));
    }

    // More items than a server takes in one unit: each item gets its own host values, whichever
    // unit wrote it and whether its unit's rows went as one statement.
    void eachItemGetsItsOwnValues_data() {
        // Selects what is run: 0 imports the items, 1 to 3 run one of the three updates.
        QTest::addColumn<int>("passo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("prefixo");  // of the value item i gets, its number in two digits after it
        QTest::addColumn<int>("largura");
        QTest::newRow("items imported") << 0 << "DESCRICAO" << "ITEM " << 80;
        QTest::newRow("type update") << 1 << "TIPOATVITEM" << "" << 2;
        QTest::newRow("bar code update") << 2 << "CODBARRAS" << "7890" << 80;
        // Item 7 gets "100000" and "07", which is "10000007" and fills the eight characters
        // exactly.
        QTest::newRow("fiscal class update") << 3 << "CODNCM" << "100000" << 8;
    }
    void eachItemGetsItsOwnValues() {
        QFETCH(int, passo);
        QFETCH(QString, coluna);
        QFETCH(QString, prefixo);
        QFETCH(int, largura);
        // Must stay below 100: codes and values carry the item number in two digits, and a third
        // would no longer fit the eight characters of CODNCM.
        constexpr int kItens = 60;
        Database& db = gBancoDados();
        const auto codigo = [](int i) { return QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')); };
        const auto dois = [](int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); };
        // One transaction around the four or five inserts per item avoids a commit for each of
        // them.
        db.transaction([&] {
            for (int i = 1; i <= kItens; ++i) {
                const QString item = codigo(i).leftJustified(16);
                db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, ?)"),
                           {item, QStringLiteral("ITEM ") + dois(i)});
                db.execute(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_COD_BARRAS) VALUES (?, ?)"),
                           {item, QStringLiteral("7890") + dois(i)});
                // Each item has a class of its own, C01 to C60, so a value taken from a
                // neighbour's class would show. The rows belong to unit 0002, the default one.
                db.execute(QStringLiteral("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, "
                                          "ADCIT_TIPO_ITEM, ADCIT_CLASS_FISCAL) VALUES ('01', '0002    ', ?, ?, ?)"),
                           {item, dois(i), (QStringLiteral("C") + dois(i)).leftJustified(10)});
                db.execute(QStringLiteral("INSERT INTO GRLACLFI (ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL, "
                                          "ACLFI_UNIM_MEDIDA, ACLFI_NBMSH) VALUES ('01', '0002    ', ?, 'UN', ?)"),
                           {(QStringLiteral("C") + dois(i)).leftJustified(10), QStringLiteral("100000") + dois(i)});
                // The updates touch registered items and nothing else, so the rows must exist
                // beforehand. For step 0 the import has to create them.
                if (passo > 0)
                    db.execute(QStringLiteral("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM) VALUES ('01', ?)"),
                               {codigo(i).leftJustified(20)});
            }
        });
        // The limits keep out A1, A2 and B1 from init, so the count of written rows can be
        // compared with kItens exactly.
        const QString de = QStringLiteral("M"), ate = QStringLiteral("MZ");
        ResultadoImportacao r;
        if (passo == 0) r = ImportaItens(de, ate, false).itens;
        if (passo == 1) r = AtualizaTipoItens(de, ate);
        if (passo == 2) r = AtualizaCodigoBarrasItens(de, ate);
        if (passo == 3) r = AtualizaClasseFiscalItens(de, ate);
        QCOMPARE(r.gravados, kItens);
        QVERIFY(r.falhas.isEmpty());
        // All items are read back, because the count alone would not reveal values swapped between
        // items. With the bar code step, item 7 must hold "789007" padded to 80.
        for (int i = 1; i <= kItens; ++i)
            QCOMPARE(in_tst_items_import::coluna(codigo(i), coluna), (prefixo + dois(i)).leftJustified(largura));
    }

    void defaultUnitRowIsPreferred() {
        // The class row of the default unit wins over the first one.
        executa("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_TIPO_ITEM, ADCIT_CLASS_FISCAL) "
                "VALUES ('01', '0002    ', 'A1              ', '07', 'CF1       ')");
        // Checked on its own first, so a parameter read wrongly is not mistaken for a wrong choice
        // of row.
        QCOMPARE(UnidadePadraoHost(), QStringLiteral("0002    "));
        AtualizaTipoItens(QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        // A1 now has type 00 in unit 0001 and type 07 in unit 0002. With the 0001 row alone,
        // updatesOfRegisteredItems gets 00 from the same call.
        QCOMPARE(coluna("A1", "TIPOATVITEM"), QStringLiteral("07"));
    }
};

VEXQZ_TEST_GUILESS_MAIN(tst_items_import)

}  // namespace in_tst_items_import
#include "tst_items_import.moc"
