// Creating SPED participants and items from the demo host rows (VEXQZ_BOTH_BACKENDS: ctest
// runs this program on SQLite and on PostgreSQL): the column mapping, apostrophes kept,
// and a failed insert reported to the caller and the user instead of passed over. The item and
// participant gateways declare exactly their tables' columns.
#include <QSqlRecord>
#include <QtTest>

#include "sped/registers/participants/CadastroSped.h"
#include "sped/registers/participants/ItemGateway.h"
#include "sped/registers/participants/ParticipantGateway.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

// QTest keeps data-driven values in QVariant, so this pointer type must be registered before
// gatewayColumnsAreTheTables can use it in addColumn and QFETCH. The macro belongs at global
// scope, outside the namespaces below.
Q_DECLARE_METATYPE(const vexqz::DocumentTable*)

namespace in_tst_cadastrosped {
using namespace vexqz;

namespace {
// Reads back one stored row of company 01. The table and column names are pasted into the SQL, so
// pass only fixed names; the code is bound and must be padded to the column's width. Without a
// match the record is empty and its values read as empty strings, so a test should check isEmpty()
// before it trusts a comparison with "".
QSqlRecord linhaDe(const QString& tabela, const QString& coluna, const QString& codigo) {
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = '01' AND %2 = ?").arg(tabela, coluna), {codigo});
    return r ? *r : QSqlRecord();
}
// Takes the date from the server, in the yyyyMMdd form that DATAATUALIZACAO holds, because a row
// without a date of its own is expected to be stamped with the server's day.
QString hoje() { return DataServidor().toString("yyyyMMdd"); }
// Gives the fixed-width form of a stored text: p("UN", 6) is "UN" and four blanks. The last
// argument also cuts a longer text to n characters.
QString p(const QString& s, int n) { return s.leftJustified(n, ' ', true); }
}  // namespace

// The tests share one database and one recording dialog service. Both register tables are emptied
// before each test, while the host tables are not, so a test that writes host rows has to clear
// them itself. Most checks include a row through the public calls and then read the table
// directly, so padding and defaults are seen as stored.
class TstCadastroSped : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // The database must be open before anything else here runs. The session's company has to be
    // 01, since linhaDe looks for the included rows under that company.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        gSessao().gCodigoEmp = "01";
    }
    // Runs before each test function and each data row. Codes such as PROD0001 come back in
    // several tests, and a row left over would make the next include fail as a duplicate. The
    // messages are cleared because tests compare the whole list or its size.
    void init() {
        m_dialogs->clear();
        gBancoDados().execute("DELETE FROM QZSCadastroPJPF");
        gBancoDados().execute("DELETE FROM QZSCadastroItem");
    }

    void participante_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("cnpjCpf");
        QTest::addColumn<QString>("suframa");
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("retencao");  // CodigoRetPIS + CodigoRetCOFINS
        QTest::addColumn<QString>("data");      // "" = the server's date
        QTest::newRow("company with SUFRAMA") << "C" << "00001" << "SUPERMERCADO BOA VISTA LTDA" << "11222333000181"
                                              << "200012345" << "01310100" << "" << "20260105";
        QTest::newRow("person, apostrophe kept") << "C" << "00002" << "MARIA D'ALMEIDA" << "12345678909" << ""
                                                 << "13025000" << "" << "20251130";
        QTest::newRow("supplier with DIRF codes") << "F" << "00001" << "DISTRIBUIDORA PAULISTA DE ALIMENTOS S/A"
                                                  << "44555666000181" << "" << "11010000" << "59795960" << "20251220";
        QTest::newRow("no update date, short CEP") << "T" << "00001" << "TRANSPORTADORA RAPIDA LTDA" << "77888999000181"
                                                   << "" << "07180000" << "" << "";
    }
    // Goes from absent to included to found, then compares the row column by column. Texts are
    // compared with their trailing blanks, so a value stored without its padding fails.
    void participante() {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, razao);
        QFETCH(QString, cnpjCpf);
        QFETCH(QString, suframa);
        QFETCH(QString, cep);
        QFETCH(QString, retencao);
        QFETCH(QString, data);
        // Imports ask with the type letter and code joined, unpadded.
        QVERIFY(ParticipanteSpedNaoCadastrado(tipo + codigo, ""));
        // A marker text shows that a successful include leaves the caller's reason as it was, and
        // does not merely empty it.
        QString motivo = "untouched";
        QVERIFY(IncluiParticipanteSped(tipo, codigo, &motivo));
        QCOMPARE(motivo, QString("untouched"));
        QVERIFY(!ParticipanteSpedNaoCadastrado(tipo + codigo, ""));
        // With "S" as second argument the first is taken as a CNPJ or CPF; with an empty one, as
        // above, it is the participant's code.
        QVERIFY(!ParticipanteSpedNaoCadastrado(cnpjCpf, "S"));

        // The stored key is type letter and code joined, then padded: "C" and "00001" give
        // "C00001" followed by eight blanks, 14 characters in all.
        const QSqlRecord r = linhaDe("QZSCadastroPJPF", "CODPARTICIPANTE", p(tipo + codigo, 14));
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("RAZAOSOCIAL").toString(), p(razao, 100));
        QCOMPARE(r.value("CNPJCPF").toString(), p(cnpjCpf, 14));
        QCOMPARE(r.value("SUFRAMA").toString(), p(suframa, 15));
        QCOMPARE(r.value("CEP").toString(), cep);
        QCOMPARE(r.value("UF").toString(), QString("SP"));
        QCOMPARE(r.value("PAIS").toString(), QString("BR"));
        // Only the width is checked here, not which municipality was found.
        QCOMPARE(r.value("MUNICIPIO").toString().size(), 30);
        QCOMPARE(r.value("IndNatRetencao").toString(), QString("03"));
        // The two codes are joined and compared as eight characters, so a participant without
        // withholding codes must hold eight blanks, not an empty text or null.
        QCOMPARE(r.value("CodigoRetPIS").toString() + r.value("CodigoRetCOFINS").toString(), p(retencao, 8));
        QCOMPARE(r.value("DATAATUALIZACAO").toString(), data.isEmpty() ? hoje() : data);
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // A host partner with an alphanumeric CNPJ typed in lower case: stored upper case, and
    // found by its CNPJ whichever case is asked.
    void participanteCnpjAlfanumerico() {
        // The CNPJ stands in a 15-character form with a leading zero, and the CPF column holds
        // only zeros. The include must therefore choose the CNPJ, drop the zero and raise the
        // letters: 012abc34501de35 becomes 12ABC34501DE35.
        gBancoDados().execute(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_CGC, "
            "AEMPR_CEP, AEMPR_ESTADO, AEMPR_PAIS, AEMPR_DT_ULT_ATUAL) "
            "VALUES ('F', '00077', 'ATACADO NOVO CNPJ LTDA', '00000000000', ' ', '012abc34501de35', '01310100', 'SP', "
            "'BR', '20260801')");
        QVERIFY(IncluiParticipanteSped("F", "00077"));
        QCOMPARE(linhaDe("QZSCadastroPJPF", "CODPARTICIPANTE", p("F00077", 14)).value("CNPJCPF").toString(),
                 QString("12ABC34501DE35"));
        QVERIFY(!ParticipanteSpedNaoCadastrado("12abc34501de35", "S"));
        QVERIFY(!ParticipanteSpedNaoCadastrado("12ABC34501DE35", "S"));
        // init() does not touch the host tables, so this row has to be taken out here or later
        // tests would find it.
        gBancoDados().execute("DELETE FROM SUPAEMPR WHERE AEMPR_TIPO = 'F' AND AEMPR_CODIGO = '00077'");
    }

    // A participant the host does not know is refused and no row is written, unlike an unknown
    // item, which is included with blanks. The reason names it as type and code with a hyphen,
    // C-99999.
    void participanteAusenteNoSistema() {
        QString motivo;
        QVERIFY(!IncluiParticipanteSped("C", "99999", &motivo));
        QVERIFY(motivo.contains("C-99999"));
        QVERIFY(ParticipanteSpedNaoCadastrado("C99999", ""));
    }

    // The same participant twice: the database refuses the second insert, and the caller
    // and the user learn of it; the first row is left as it was.
    void insercaoRecusadaEhInformada() {
        QVERIFY(IncluiParticipanteSped("C", "00002"));
        QString motivo;
        QVERIFY(!IncluiParticipanteSped("C", "00002", &motivo));
        QVERIFY(!motivo.isEmpty());
        // Exactly one message: the first include showed none and the refused one showed a single
        // error.
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->lastMessage().startsWith("Error #  "));
        // The name read back, apostrophe and padding included, shows that the refused insert
        // neither replaced nor removed the first row.
        QCOMPARE(linhaDe("QZSCadastroPJPF", "CODPARTICIPANTE", p("C00002", 14)).value("RAZAOSOCIAL").toString(),
                 p("MARIA D'ALMEIDA", 100));
    }

    // Another station holds the participant: the lock message, and false.
    void registroBloqueado() {
        // The second connection inserts the same padded key and leaves its transaction open, so
        // the include below meets a row that is not yet committed.
        auto outra = m_db.openSecond();
        outra->begin();
        outra->execute("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL) VALUES ('01', ?, 'X')",
                       {p("C00001", 14)});
        QString motivo;
        const bool incluiu = IncluiParticipanteSped("C", "00001", &motivo);
        // The rollback comes before any check because a failing QVERIFY leaves the function at
        // once, and the other connection would go on holding the row. That is why the result is
        // first kept in a variable.
        outra->rollback();
        QVERIFY(!incluiu);
        QCOMPARE(motivo, kMsgRegistroBloqueado);
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroBloqueado});
    }

    // The classe column joins five fixed-width fields, 6, 8, 3, 2 and 4 characters wide, so the
    // blanks between the bars count. In the goods rows the genre equals the first two digits of
    // the NCM: 10063021 goes with 10, 09012100 with 09.
    void itemDoCadastro_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("barras");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("classe");  // unit | NCM | EX IPI | genre | service code
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("data");    // "" = the server's date
        QTest::newRow("goods with cost date") << "PROD0001" << "ARROZ TIPO 1 PACOTE 5KG" << "7891000000014" << "00"
                                              << "PCT   |10063021|   |10|    " << "18.00" << "20251215";
        QTest::newRow("cost date 00000000") << "PROD0002" << "CAFE TORRADO E MOIDO 500G" << "7891000000021" << "00"
                                            << "UN    |09012100|   |09|    " << "7.00" << "";
        QTest::newRow("service, no barcode") << "SERV0001" << "SERVICO DE MANUTENCAO DE EQUIPAMENTOS" << "" << "09"
                                             << "SV    |        |   |00|1401" << "0.00" << "";
        // An item the host does not know is still included: blank description and class, type 09
        // and a zero rate.
        QTest::newRow("unknown to the host") << "XPTO" << "" << "" << "09" << "      |        |   |  |    " << "0.00"
                                             << "";
    }
    // Besides the mapping, this checks that an item belongs to its company: once included under 01
    // it is found there and still missing under 02.
    void itemDoCadastro() {
        QFETCH(QString, item);
        QFETCH(QString, descricao);
        QFETCH(QString, barras);
        QFETCH(QString, tipo);
        QFETCH(QString, classe);
        QFETCH(QString, aliquota);
        QFETCH(QString, data);
        QVERIFY(ItemSpedNaoCadastrado("01", item));
        QVERIFY(IncluiItemSpedDoCadastro(item));
        QVERIFY(!ItemSpedNaoCadastrado("01", item));
        QVERIFY(ItemSpedNaoCadastrado("02", item));

        const QSqlRecord r = linhaDe("QZSCadastroItem", "CODIGOITEM", p(item, 20));
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("DESCRICAO").toString(), p(descricao, 80));
        QCOMPARE(r.value("CODBARRAS").toString(), p(barras, 80));
        QCOMPARE(r.value("TIPOATVITEM").toString(), tipo);
        const QStringList c{r.value("UNIDMEDIDAINV").toString(), r.value("CODNCM").toString(),
                            r.value("CODEXIPI").toString(), r.value("CODGENERO").toString(), r.value("CODLST").toString()};
        QCOMPARE(c.join('|'), classe);
        // The rate goes through Valor and is written with two decimals, so the check does not hang
        // on how a database driver hands over a number: 18 reads as 18.00.
        QCOMPARE(Valor::fromVariant(r.value("ALIQICMSINT")).toPlain(2), aliquota);
        QCOMPARE(r.value("DATAATUALIZACAO").toString(), data.isEmpty() ? hoje() : data);
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // The host keeps fiscal rows per organisational unit: the default unit's (demo: "0001")
    // come first, another unit's only when the default has none.
    void itemDaUnidadePadrao_data() {
        QTest::addColumn<QString>("cstadcit");  // unit:type:class;...
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("unidadeMedida");
        // Unit 0000 sorts before 0001, so code that took the first row found would give type 04
        // and measure OUTRA. The default unit's rows give 07 and PADRAO.
        QTest::newRow("default unit's rows over an earlier unit's") << "0000:04:CFX1;0001:07:CFX1" << "07" << "PADRAO";
        QTest::newRow("another unit's item row") << "0000:04:CFX0" << "04" << "CX    ";
        // The item row and the class row are looked for separately: the item row is found at the
        // default unit, while class CFX0 exists only at 0000 and is taken from there.
        QTest::newRow("class row only at another unit") << "0001:07:CFX0" << "07" << "CX    ";
        QTest::newRow("no fiscal row") << "" << "09" << "      ";
    }
    // Rebuilds the host's item and class rows for each data row, then includes the item and reads
    // which rows were used. The deletes come first because the previous data row's inserts are
    // still there.
    void itemDaUnidadePadrao() {
        QFETCH(QString, cstadcit);
        QFETCH(QString, tipo);
        QFETCH(QString, unidadeMedida);
        Database& db = gBancoDados();
        db.execute("DELETE FROM CSTADCIT WHERE ADCIT_COD_ITEM = 'UNIDPADRAO      '");
        db.execute("DELETE FROM GRLACLFI WHERE ACLFI_CLASS_FISCAL IN ('CFX0      ', 'CFX1      ')");
        // Skipping empty parts matters for the row without fiscal data: splitting "" would
        // otherwise give one empty part, and c[1] would be out of range.
        for (const QString& linha : cstadcit.split(';', Qt::SkipEmptyParts)) {
            const QStringList c = linha.split(':');
            db.execute("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_TIPO_ITEM, "
                       "ADCIT_CLASS_FISCAL) VALUES ('01', ?, 'UNIDPADRAO      ', ?, ?)",
                       {p(c[0], 8), c[1], p(c[2], 10)});
        }
        // These class rows are the same for each data row. The measure tells which one was read:
        // CFX1 is OUTRA at 0000 and PADRAO at 0001, and CFX0 exists only at 0000.
        const QStringList classes{"0000:CFX1:OUTRA", "0001:CFX1:PADRAO", "0000:CFX0:CX"};
        for (const QString& linha : classes) {
            const QStringList c = linha.split(':');
            db.execute("INSERT INTO GRLACLFI (ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL, ACLFI_UNIM_MEDIDA, "
                       "ACLFI_NBMSH, ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST) VALUES ('01', ?, ?, ?, ?, '   ', "
                       "'10', '0000')",
                       {p(c[0], 8), p(c[1], 10), p(c[2], 6), p("10063021", 15)});
        }
        // The data rows rest on 0001 being the default unit, so that is checked first, in the same
        // eight-character width used for the inserts above.
        QCOMPARE(UnidadePadraoHost(), QString("0001    "));
        QVERIFY(IncluiItemSpedDoCadastro("UNIDPADRAO"));
        const QSqlRecord r = linhaDe("QZSCadastroItem", "CODIGOITEM", p("UNIDPADRAO", 20));
        QCOMPARE(r.value("TIPOATVITEM").toString(), tipo);
        QCOMPARE(r.value("UNIDMEDIDAINV").toString(), unidadeMedida);
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // The genre comes from a fiscal class with the given NCM, so 10063021 gives 10, while an NCM
    // without a class leaves it blank and does not stop the include.
    void itemInformado_data() {
        QTest::addColumn<QString>("ncm");
        QTest::addColumn<QString>("exIpi");
        QTest::addColumn<QString>("classe");  // EX IPI | genre | service code
        QTest::newRow("NCM of a fiscal class") << "10063021" << "" << "   |10|    ";
        QTest::newRow("EX IPI given") << "10063021" << "01" << "01 |10|    ";
        QTest::newRow("NCM without class") << "99999999" << "" << "   |  |    ";
        QTest::newRow("no NCM") << "" << "" << "   |  |    ";
    }
    // Here the description, barcode, unit and NCM come from the caller and not from the host's
    // item register. Such an item gets type 99, no ICMS rate and the server's date.
    void itemInformado() {
        QFETCH(QString, ncm);
        QFETCH(QString, exIpi);
        QFETCH(QString, classe);
        QVERIFY(IncluiItemSpedInformado("NFE-1", "COPO D'AGUA 300ML", "789", "UN", ncm, exIpi));
        const QSqlRecord r = linhaDe("QZSCadastroItem", "CODIGOITEM", p("NFE-1", 20));
        // The values of the NF-e are stored with their apostrophes made blanks.
        QCOMPARE(r.value("DESCRICAO").toString(), p("COPO D AGUA 300ML", 80));
        QCOMPARE(r.value("UNIDMEDIDAINV").toString(), p("UN", 6));
        QCOMPARE(r.value("CODNCM").toString(), p(ncm, 8));
        QCOMPARE(r.value("TIPOATVITEM").toString(), QString("99"));
        const QStringList c{r.value("CODEXIPI").toString(), r.value("CODGENERO").toString(), r.value("CODLST").toString()};
        QCOMPARE(c.join('|'), classe);
        QCOMPARE(Valor::fromVariant(r.value("ALIQICMSINT")), Valor());
        QCOMPARE(r.value("DATAATUALIZACAO").toString(), hoje());
    }

    // Both ways of including an item refuse a code already stored, and each refusal adds one
    // message, so the count goes from 1 to 2. The second call passes no reason, which shows that
    // the user is told even when the caller does not ask.
    void itemRecusadoEhInformado() {
        QVERIFY(IncluiItemSpedDoCadastro("PROD0001"));
        QString motivo;
        QVERIFY(!IncluiItemSpedDoCadastro("PROD0001", &motivo));
        QVERIFY(!motivo.isEmpty());
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->lastMessage().contains("  Erro incluíndo Item: PROD0001 "));
        QVERIFY(!IncluiItemSpedInformado("PROD0001", "X", "", "UN", "", ""));
        QCOMPARE(m_dialogs->messages().size(), 2);
    }

    // Inside the caller's transaction the insert is part of it: undone with it.
    void juntaSeATransacaoDoChamador() {
        try {
            gBancoDados().transaction([] {
                QVERIFY(IncluiItemSpedDoCadastro("PROD0002"));
                // The exception is not a database error: a failure of any later step in the
                // caller's work must undo the insert. Had the include committed by itself, the
                // item would still be found below.
                throw std::runtime_error("the caller's later step failed");
            });
        } catch (const std::runtime_error&) {
        }
        QVERIFY(ItemSpedNaoCadastrado("01", "PROD0002"));
    }

    // Each gateway declares every column of its table, and no other: a column left out would
    // be lost by the imports that replace a row, and the register windows write these columns.
    void gatewayColumnsAreTheTables_data() {
        QTest::addColumn<const DocumentTable*>("tabela");
        // The data function has ended by the time these pointers are used, so the gateways must
        // return references to objects that live on, not to temporaries.
        QTest::newRow("items") << &ItemGateway::items();
        QTest::newRow("participants") << &ParticipantGateway::participants();
    }
    void gatewayColumnsAreTheTables() {
        QFETCH(const DocumentTable*, tabela);
        // The condition is false for each row, so the query brings only the table's columns.
        const QSqlRecord r =
            gBancoDados().select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela->config().table)).record();
        QStringList doBanco;
        // Names are raised to upper case because PostgreSQL folds unquoted names to lower case.
        // Both lists are then sorted, as the order of declaration is not part of the rule; a
        // column declared twice would still make them differ.
        for (int i = 0; i < r.count(); ++i) doBanco << r.fieldName(i).toUpper();
        QStringList declaradas;
        for (const QString& c : tabela->columnNames()) declaradas << c.toUpper();
        doBanco.sort();
        declaradas.sort();
        QCOMPARE(declaradas, doBanco);
    }
};

VEXQZ_TEST_MAIN(TstCadastroSped)

}  // namespace in_tst_cadastrosped
#include "tst_cadastrosped.moc"
