// The participant import from the host partner register: the mapping of one partner, new
// rows only against replacing, host text with apostrophes, and a failing insert that must
// keep the participant it was to replace. VEXQZ_BOTH_BACKENDS
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_participants_import {
using namespace vexqz;

namespace {

// Inserts one host partner. Only the columns a test varies are parameters; the rest are the same
// for each partner. The doubled apostrophe in the street literal is SQL quoting, so the stored
// street is RUA D'OESTE, which the mapping row for ENDERECO expects back.
void parceiro(const QString& tipo, const QString& codigo, const QString& razao, const QString& cgcCpf,
              const QString& cgc, const QString& cpf, const QString& cep, const QString& data) {
    gBancoDados().execute(
        QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC_CPF, AEMPR_CGC, "
                       "AEMPR_CPF, AEMPR_INSC_EST, AEMPR_INSC_MUN, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, "
                       "AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_PAIS, AEMPR_DT_ULT_ATUAL) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'ISENTO', '', 'RUA D''OESTE', '10', '', 'CENTRO', ?, 'SANTOS', 'SP', "
                       "'BR', ?)"),
        {tipo, codigo, razao, cgcCpf, cgc, cpf, cep, data});
}

// Reads one column of a register row of company 01. The code is padded to 14 characters because
// the register key is stored that way: "C00001" looks up "C00001" plus eight blanks. The column
// name goes into the SQL text because a placeholder can only stand for a value. A missing row
// gives an empty string, which the tests use as the sign that nothing was imported.
QString coluna(const QString& participante, const QString& col) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?").arg(col),
                {participante.leftJustified(14)})
        .toString();
}

// Makes every insert of one participant code fail, as a database refusal would.
void recusaInsercao(bool postgres, const QString& participante) {
    Database& db = gBancoDados();
    // PostgreSQL triggers need a separate function, while the other branch can raise the error
    // inside the trigger body. An error in PostgreSQL also blocks the open transaction until a
    // rollback, so this backend shows whether the import recovers before the next partner.
    if (postgres) {
        db.execute(QStringLiteral("CREATE FUNCTION recusa_pjpf() RETURNS trigger AS $$ BEGIN "
                                  "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql"));
        // The WHEN condition limits the refusal to one padded code, so other partners still go in.
        // The code is written into the text because a CREATE TRIGGER statement takes no bound
        // values.
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON QZSCadastroPJPF FOR EACH ROW "
                                  "WHEN (NEW.CODPARTICIPANTE = '%1') EXECUTE FUNCTION recusa_pjpf()")
                       .arg(participante.leftJustified(14)));
    } else {
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so a
        // delete made before the insert stays in effect until the caller rolls it back.
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON QZSCadastroPJPF "
                                  "WHEN NEW.CODPARTICIPANTE = '%1' BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                       .arg(participante.leftJustified(14)));
    }
}

}  // namespace

class tst_participants_import : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced in each init and not deleted in this class. Use it only inside a test, before
    // cleanup uninstalls it.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    // Qt Test runs this before each test function and before each data row, so no row sees what an
    // earlier import wrote.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        // The import gets no company argument, and coluna reads company 01, so the session must
        // name that company before a test imports.
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The CNPJ has 15 digits with a leading zero and the CEP only 7 digits, to exercise the
        // cut to 14 and the zero fill to 8.
        parceiro("C", "00001", "SUPERMERCADO BOA VISTA LTDA", " ", "011222333000181", "", "1310100", "20260105");
        // The date has month 13 and day 41, so it cannot be taken over as it stands.
        parceiro("C", "00002", "MARIA D'ALMEIDA", "F", "", "12345678909", "13025000", "20261341");
        // Shares code 00001 with the customer above; the type letter in front keeps C00001 and
        // F00001 apart. Its date is empty.
        parceiro("F", "00001", "DISTRIBUIDORA PAULISTA S/A", " ", "044555666000181", "", "11010000", "");
        parceiro("T", "00007", "TRANSPORTADORA RAPIDA LTDA", " ", "077888999000181", "", "07180000", "20251201");
        // Only C 00001 gets a SUFRAMA and only F 00001 gets retention codes, so each partner also
        // serves as the case without the other's row.
        gBancoDados().execute(QStringLiteral(
            "INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_SUFRAMA) VALUES ('C', '00001', '200012345')"));
        gBancoDados().execute(QStringLiteral("INSERT INTO ParamDirfEmp (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRPIS, "
                                             "CRCOFINS) VALUES ('01', 'F', '00001', '5979', '5960')"));
        // A participant typed in the register before the import.
        gBancoDados().execute(QStringLiteral(
            "INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, IndNatRetencao, SUFRAMA) "
            "VALUES ('01', 'C00001        ', 'NOME ANTIGO', '01', 'DIGITADO')"));
    }
    void cleanup() { DialogService::install(nullptr); }

    void mapping_data() {
        QTest::addColumn<QString>("participante");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("CNPJ from the 2nd character") << "C00001" << "CNPJCPF" << "11222333000181";
        // An 11-digit CPF is filled with three blanks to the 14 characters a CNPJ takes.
        QTest::newRow("CPF and three blanks") << "C00002" << "CNPJCPF" << "12345678909   ";
        QTest::newRow("apostrophe kept") << "C00002" << "RAZAOSOCIAL" << QStringLiteral("MARIA D'ALMEIDA").leftJustified(100);
        QTest::newRow("street with apostrophe") << "F00001" << "ENDERECO" << QStringLiteral("RUA D'OESTE").leftJustified(60);
        QTest::newRow("CEP zero-filled") << "C00001" << "CEP" << "01310100";
        QTest::newRow("SUFRAMA") << "C00001" << "SUFRAMA" << QStringLiteral("200012345").leftJustified(15);
        QTest::newRow("no SUFRAMA") << "F00001" << "SUFRAMA" << QString(15, QLatin1Char(' '));
        QTest::newRow("PIS code") << "F00001" << "CodigoRetPIS" << "5979";
        QTest::newRow("Cofins code") << "F00001" << "CodigoRetCOFINS" << "5960";
        QTest::newRow("no retention row") << "C00001" << "CodigoRetPIS" << "    ";
        // The typed participant held 01, so 03 proves that the row was replaced.
        QTest::newRow("indicator") << "C00001" << "IndNatRetencao" << "03";
        QTest::newRow("host date") << "C00001" << "DATAATUALIZACAO" << "20260105";
    }
    void mapping() {
        QFETCH(QString, participante);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        // Codes 1 to 20 of types C and F cover C00001, C00002 and F00001, hence three read. The
        // carrier T00007 is left out by its type.
        const ResultadoImportacao r = ImportaParticipantes("1", "20", {"C", "F"}, false);
        QCOMPARE(r.lidos, 3);
        QCOMPARE(r.gravados, 3);
        QVERIFY(r.falhas.isEmpty());
        // The qualified name is needed because QFETCH declares a local variable coluna that hides
        // the function.
        QCOMPARE(in_tst_participants_import::coluna(participante, coluna), esperado);
    }

    // C00002 has an impossible date and F00001 an empty one; both must end up with today's date.
    // The expected value comes from this process's clock, so it must show the same day as the
    // server.
    void invalidOrBlankHostDateTakesTheServerDate() {
        ImportaParticipantes("00000", "99999", {"C", "F"}, false);
        const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(coluna("C00002", "DATAATUALIZACAO"), hoje);
        QCOMPARE(coluna("F00001", "DATAATUALIZACAO"), hoje);
    }

    void newRowsOnlyKeepsWhatTheRegisterHolds() {
        const ResultadoImportacao r = ImportaParticipantes("00000", "99999", {"C", "F", "T", "R", "O"}, true);
        // Four partners match the types, but C00001 is already in the register and is not counted
        // as read, which leaves three.
        QCOMPARE(r.lidos, 3);
        QCOMPARE(coluna("C00001", "RAZAOSOCIAL"), QStringLiteral("NOME ANTIGO"));
        QCOMPARE(coluna("C00001", "IndNatRetencao"), QStringLiteral("01"));
        QVERIFY(!coluna("T00007", "RAZAOSOCIAL").isEmpty());
    }

    void replacingResetsTypedColumns() {
        ImportaParticipantes("00001", "00001", {"C"}, false);
        // Trimmed because an imported name is padded with blanks to the column width.
        QCOMPARE(coluna("C00001", "RAZAOSOCIAL").trimmed(), QStringLiteral("SUPERMERCADO BOA VISTA LTDA"));
        QCOMPARE(coluna("C00001", "IndNatRetencao"), QStringLiteral("03"));
        // Only the range and the types asked for.
        QVERIFY(coluna("C00002", "RAZAOSOCIAL").isEmpty());
        QVERIFY(coluna("F00001", "RAZAOSOCIAL").isEmpty());
    }

    // Replacing must be all or nothing for each participant: if the insert is refused, the old row
    // has to come back with its typed values, and the import goes on with the next partner.
    void failingInsertKeepsTheOldRow() {
        recusaInsercao(m_db.isPostgres(), QStringLiteral("C00001"));
        const ResultadoImportacao r = ImportaParticipantes("00000", "99999", {"C"}, false);
        QCOMPARE(r.falhas, QStringList{QStringLiteral("C00001").leftJustified(14)});
        // C00002 is the one written; C00001 is listed in falhas by its padded code.
        QCOMPARE(r.gravados, 1);
        QVERIFY(!r.interrompida);
        QCOMPARE(coluna("C00001", "RAZAOSOCIAL"), QStringLiteral("NOME ANTIGO"));
        QCOMPARE(coluna("C00001", "SUFRAMA"), QStringLiteral("DIGITADO"));
        // The failure was shown, and the next partner was still imported.
        QCOMPARE(m_dlg->messages().size(), 1);
        QVERIFY(!coluna("C00002", "RAZAOSOCIAL").isEmpty());
    }

    void typedHostCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("one") << "1" << "00001";
        QTest::newRow("twenty") << " 20 " << "00020";
        QTest::newRow("full") << "99999" << "99999";
        // The apostrophe is dropped and the rest is zero-filled to five digits, so typed text
        // cannot carry a quote into the code.
        QTest::newRow("apostrophe") << "1'" << "00001";
    }
    void typedHostCodes() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(CodigoParceiroHost(typed), code);
    }
};

VEXQZ_TEST_GUILESS_MAIN(tst_participants_import)

}  // namespace in_tst_participants_import
#include "tst_participants_import.moc"
