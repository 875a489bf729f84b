// The SPED sum checks on small documents (VEXQZ_BOTH_BACKENDS: also run on PostgreSQL).
// The amounts are chosen so that a sum in doubles would be off (0.10 + 0.20), so an
// equal total must answer false and one cent more (or less, for the total keys) true.
// The document tables are the schema's; those of registers still to come hold only the columns read.
#include <QtTest>
#include <functional>

#include "common/Session.h"
#include "common/SomasSped.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_somassped {
using namespace vexqz;

namespace {

// The schema's table when it has one, emptied; a bare one with the columns read for a
// register that has not landed yet.
void cria(const QString& tabela, const QString& colunas) {
    // Either way the table ends up empty. For a table that already exists, colunas is ignored and
    // the schema's own definition stands, so the inserts must fit both shapes.
    Database& db = gBancoDados();
    // The name is lowered because the list of tables is searched in lower case, while the fixtures
    // write names in mixed case.
    if (db.tables().contains(tabela.toLower()))
        db.execute("DELETE FROM " + tabela);
    else
        db.execute("CREATE TABLE " + tabela + " (" + colunas + ")");
}

// Inserts one row: texts as given, amounts (QString holding a number) bound as text.
void insere(const QString& tabela, const QStringList& colunas, const QVariantList& valores) {
    // Values pair with columns by position alone, so both lists must have the same length and
    // order.
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << "?";
    gBancoDados().execute(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(", "), marcas.join(", ")),
                          valores);
}

// Gives the definitions without a leading or trailing comma; callers put their own ", " in front.
QString numericas(const QStringList& nomes) {
    QStringList out;
    for (const QString& n : nomes) out << n + " NUMERIC(15,2)";
    return out.join(", ");
}

// Key of the product note, in three parallel forms: column definitions here, then names, then
// values. The three must keep the same order, since the fixtures append their own columns and
// values to the end.
const QString kNota7 = "CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), TIPONOTA VARCHAR(1), MODELONOTA VARCHAR(2), "
                       "CODPARTICIPANTE VARCHAR(14), NUMERO VARCHAR(60), SERIE VARCHAR(20)";
const QStringList kNota7Col{"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
// The number and series as the tables store them, blank-filled (the NF-e import's "1  "); the
// checks are called with them as a window holds them ("1").
const QVariantList kNota7Val{"01", "0001    ", "E", "55", "C00001        ", "1        ", "1  "};

// Key of the service note: the product note's without the model, again as definitions, names and
// values in one order.
const QString kNota6 = "CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), TIPONOTA VARCHAR(1), "
                       "CODPARTICIPANTE VARCHAR(14), NUMERO VARCHAR(60), SERIE VARCHAR(20)";
const QStringList kNota6Col{"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
// Number and series are filled to the full 60 and 20 characters of their columns, yet the tests
// pass a bare "1" and must still find the row.
const QVariantList kNota6Val{"01", "0001    ", "E", "C00001        ", padTexto("1", 60), padTexto("1", 20)};

// Key of the energy and communication documents. The model comes last, at index 5, where
// fixtureDocumento overwrites it to make a second document.
const QString kDoc5 = "CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), CODPARTICIPANTE VARCHAR(14), "
                      "NUMERO VARCHAR(60), SERIE VARCHAR(20), MODELONOTA VARCHAR(2)";
const QStringList kDoc5Col{"CODIGOEMP", "CODIGOUNIDADE", "CODPARTICIPANTE", "NUMERO", "SERIE", "MODELONOTA"};
const QVariantList kDoc5Val{"01", "0001    ", "F00001        ", "500      ", "U   ", "06"};

// One product note whose header equals the sum of its lines: merchandise 0.10 + 0.20 + 100.00 =
// 100.30, PIS 0.01 + 0.01 + 1.63 = 1.65, Cofins 0.05 + 0.02 + 7.53 = 7.60, ICMS 0.02 + 0.03 +
// 18.00 = 18.05. The expected answers in notaProduto_data rest on these sums, so changing an
// amount here means working them out again.
void fixtureNotaProduto() {
    const QStringList cab{"ValorTotalMerc", "ValorTotal",   "ValorTotPIS",    "ValorTotCOFINS", "ValorTotalDesc",
                          "BaseCalcICMS",   "ValorTotICMS", "BaseCalcICMSST", "ValorTotICMSST", "ValorTotIPI"};
    // Same order as the amounts in linhas, after the line number; tax names differ from the
    // header's, such as ValorPIS against ValorTotPIS.
    const QStringList lin{"ValorTotalMerc", "BaseCalcPIS",    "ValorPIS",    "BaseCalcCOFINS", "ValorCOFINS",
                          "ValorTotalDesc", "BaseCalcICMS",   "ValorICMS",   "BaseCalcICMSST", "ValorICMSST",
                          "BaseCalcIPI",    "ValorIPI"};
    cria("QZSFisNFPrM", kNota7 + ", " + numericas(cab));
    cria("QZSFisNFPrIt", kNota7 + ", LINHA VARCHAR(3), " + numericas(lin));
    cria("QZSFisNFPrIm", kNota7 + ", NUMEROIMP VARCHAR(15), ValorPIS NUMERIC(15,2), ValorCOFINS NUMERIC(15,2)");
    insere("QZSFisNFPrM", kNota7Col + cab,
           kNota7Val + QVariantList{"100.30", "100.30", "1.65", "7.60", "0", "100.30", "18.05", "0", "0", "0"});
    // Lines: merchandise, PIS base, PIS, Cofins base, Cofins, discount, ICMS base, ICMS, then ST and IPI zero.
    const QList<QVariantList> linhas{
        {"001", "0.10", "0.10", "0.01", "0.10", "0.05", "0", "0.10", "0.02", "0", "0", "0", "0"},
        {"002", "0.20", "0.20", "0.01", "0.20", "0.02", "0", "0.20", "0.03", "0", "0", "0", "0"},
        {"003", "100.00", "100.00", "1.63", "100.00", "7.53", "0", "100.00", "18.00", "0", "0", "0", "0"},
    };
    for (const QVariantList& l : linhas) insere("QZSFisNFPrIt", kNota7Col + QStringList{"LINHA"} + lin, kNota7Val + l);
    const QStringList im = kNota7Col + QStringList{"NUMEROIMP", "ValorPIS", "ValorCOFINS"};
    // The two import operations add up to the header as well: PIS 1.00 + 0.65 = 1.65 and Cofins
    // 4.00 + 3.60 = 7.60. Their numbers are blank-filled, while the tests ask for a bare "DI2".
    insere("QZSFisNFPrIm", im, kNota7Val + QVariantList{QString("DI1").leftJustified(15), "1.00", "4.00"});
    insere("QZSFisNFPrIm", im, kNota7Val + QVariantList{QString("DI2").leftJustified(15), "0.65", "3.60"});
}

void fixtureNotaServico() {
    const QStringList cab{"ValorTotalServ", "BaseCalcPIS",    "ValorTotPIS",    "ValorRetPIS",
                          "BaseCalcCOFINS", "ValorTotCOFINS", "ValorRetCOFINS", "ValorTotalDesc"};
    const QStringList lin{"ValorTotalServ", "BaseCalcPIS", "ValorPIS", "BaseCalcCOFINS", "ValorCOFINS", "ValorTotalDesc"};
    const QStringList imp{"ValorTotalServ", "BaseCalcPIS", "ValorPIS", "BaseCalcCOFINS", "ValorCOFINS"};
    cria("QZSFisNFSrM", kNota6 + ", " + numericas(cab));
    cria("QZSFisNFSrIt", kNota6 + ", LINHA VARCHAR(3), ORIGEM VARCHAR(1), " + numericas(lin));
    cria("QZSFisNFSrIm", kNota6 + ", REFERENCIA VARCHAR(8), " + numericas(imp));
    insere("QZSFisNFSrM", kNota6Col + cab, kNota6Val + QVariantList{"0.30", "0.30", "0.02", "0.01", "0.30", "0.04", "0.02", "0"});
    const QStringList colLin = kNota6Col + QStringList{"LINHA", "ORIGEM"} + lin;
    // Only this line has ORIGEM "1", and the import rows below add up to it, not to the whole
    // note: 0.04 + 0.06 = 0.10 for the service, 0 + 0.01 for PIS, 0.01 + 0.01 for Cofins.
    insere("QZSFisNFSrIt", colLin, kNota6Val + QVariantList{"001", "1", "0.10", "0.10", "0.01", "0.10", "0.02", "0"});
    insere("QZSFisNFSrIt", colLin, kNota6Val + QVariantList{"002", "0", "0.20", "0.20", "0.02", "0.20", "0.04", "0"});
    const QStringList colImp = kNota6Col + QStringList{"REFERENCIA"} + imp;
    insere("QZSFisNFSrIm", colImp, kNota6Val + QVariantList{"20260110", "0.04", "0.04", "0", "0.04", "0.01"});
    insere("QZSFisNFSrIm", colImp, kNota6Val + QVariantList{"20260120", "0.06", "0.06", "0.01", "0.06", "0.01"});
}

// Energy (total column ValorTotal) and communication (ValorTotalServ) documents.
// The communication tables carry the note type in their key; energy's do not.
void fixtureDocumento(const QString& prefixo, const QString& total, bool comTipoNota = false) {
    // TIPONOTA is added to the names and values but not to the definition handed to cria, so a
    // table that carries it must be the schema's own.
    const QStringList docCol = comTipoNota ? kDoc5Col + QStringList{"TIPONOTA"} : kDoc5Col;
    const QVariantList docVal = comTipoNota ? kDoc5Val + QVariantList{"E"} : kDoc5Val;
    cria(prefixo + "M", kDoc5 + ", " + numericas({total, "ValorTotPIS", "ValorTotCOFINS"}));
    // PIS and Cofins details sit in separate tables, each split by its own tax situation column,
    // and each set adds up to the whole document total by itself.
    cria(prefixo + "Dp", kDoc5 + ", STRIBPIS VARCHAR(2), " + numericas({"ValorTotalMerc", "ValorPIS"}));
    cria(prefixo + "Dc", kDoc5 + ", STRIBCOFINS VARCHAR(2), " + numericas({"ValorTotalMerc", "ValorCOFINS"}));
    // The header matches both sets of details: total 0.10 + 0.20 = 0.30, PIS 0.01 + 0.02 = 0.03,
    // Cofins 0.03 + 0.06 = 0.09.
    insere(prefixo + "M", docCol + QStringList{total, "ValorTotPIS", "ValorTotCOFINS"},
           docVal + QVariantList{"0.30", "0.03", "0.09"});
    for (const QVariantList& l : {QVariantList{"50", "0.10", "0.01"}, QVariantList{"51", "0.20", "0.02"}})
        insere(prefixo + "Dp", docCol + QStringList{"STRIBPIS", "ValorTotalMerc", "ValorPIS"}, docVal + l);
    for (const QVariantList& l : {QVariantList{"50", "0.10", "0.03"}, QVariantList{"51", "0.20", "0.06"}})
        insere(prefixo + "Dc", docCol + QStringList{"STRIBCOFINS", "ValorTotalMerc", "ValorCOFINS"}, docVal + l);
    // The same number and series under another model is another document with its own totals.
    QVariantList outro = docVal;
    // Index 5 is MODELONOTA in kDoc5Col; moving that column would change the wrong part of the
    // key.
    outro[5] = "29";
    insere(prefixo + "M", docCol + QStringList{total, "ValorTotPIS", "ValorTotCOFINS"},
           outro + QVariantList{"1000", "100", "100"});
    // The second document is left far from balanced, with details of 1 against a header of 1000
    // and 100, so a check that mixed the models would give other answers.
    insere(prefixo + "Dp", docCol + QStringList{"STRIBPIS", "ValorTotalMerc", "ValorPIS"}, outro + QVariantList{"50", "1", "1"});
}

// PIS and Cofins assessments share one shape and differ in table and column names, so the names
// come in as parameters. The suffix "d" holds the credit base details and "a" the adjustments.
void fixtureApuracao(const QString& tabela, const QString& base, const QString& quantidade, const QString& cst) {
    const QString chave = "CODIGOEMP VARCHAR(2), REFERENCIA VARCHAR(8), CODTRIB VARCHAR(3)";
    const QStringList chaveCol{"CODIGOEMP", "REFERENCIA", "CODTRIB"};
    const QVariantList chaveVal{"01", "20260131", "101"};
    cria(tabela, chave + ", " + numericas({base, quantidade, "ValorAjuAcres", "ValorAjuRed"}));
    cria(tabela + "d", chave + ", BCCRED VARCHAR(2), " + cst + " VARCHAR(2), " + numericas({base, quantidade}));
    cria(tabela + "a", chave + ", CODAJCRED VARCHAR(2), INDTIPOAJ VARCHAR(1), ValorAjuste NUMERIC(15,2)");
    // The base of 100.30 is 0.30 + 100.00 from the details, and the quantity is zero throughout.
    // Increases of 0.30 and reductions of 0.10 come from the adjustment rows below.
    insere(tabela, chaveCol + QStringList{base, quantidade, "ValorAjuAcres", "ValorAjuRed"},
           chaveVal + QVariantList{"100.30", "0", "0.30", "0.10"});
    for (const QVariantList& l : {QVariantList{"01", "50", "0.30", "0"}, QVariantList{"02", "50", "100.00", "0"}})
        insere(tabela + "d", chaveCol + QStringList{"BCCRED", cst, base, quantidade}, chaveVal + l);
    // INDTIPOAJ "1" counts as an increase (0.10 + 0.20) and "0" as a reduction (0.10), each
    // compared with its own header column.
    for (const QVariantList& l : {QVariantList{"01", "1", "0.10"}, QVariantList{"02", "1", "0.20"}, QVariantList{"03", "0", "0.10"}})
        insere(tabela + "a", chaveCol + QStringList{"CODAJCRED", "INDTIPOAJ", "ValorAjuste"}, chaveVal + l);
}

// The rate and the account are part of this key, so the same period and activity at another rate
// is another record. The "other rate" row of detalheCprb_data depends on that.
void fixtureCprb() {
    const QString chave = "CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), DataInicial VARCHAR(8), DataFinal VARCHAR(8), "
                          "CodAtividade VARCHAR(8), Aliquota NUMERIC(7,4), CodigoConta VARCHAR(28)";
    const QStringList chaveCol{"CODIGOEMP", "CODIGOUNIDADE", "DataInicial", "DataFinal", "CodAtividade", "Aliquota", "CodigoConta"};
    // The account is stored as 28 blanks while the test passes an empty text, and the rate
    // "1.5000" is asked for as 1.5; both must still match.
    const QVariantList chaveVal{"01", "0001    ", "20260101", "20260131", "00000001", "1.5000", QString(28, ' ')};
    const QStringList campos{"ValorRecTot", "ValorRecAtv", "ValorRecExc", "BaseCalcRec", "ValorContPrev"};
    cria("QZSFisDetCPrev", chave + ", " + numericas(campos));
    cria("QZSFisDetCPrevD", chave + ", NUMCAMPO VARCHAR(2), CODDETALHE VARCHAR(8), ValorRecDet NUMERIC(15,2)");
    // Only ValorRecExc has details, under field 07: 0.10 + 0.20 = 0.30. Fields without details are
    // compared with the header amount alone.
    insere("QZSFisDetCPrev", chaveCol + campos, chaveVal + QVariantList{"1000.30", "1000.30", "0.30", "1000.00", "15.00"});
    for (const QVariantList& l : {QVariantList{"07", "00000001", "0.10"}, QVariantList{"07", "00000002", "0.20"}})
        insere("QZSFisDetCPrevD", chaveCol + QStringList{"NUMCAMPO", "CODDETALHE", "ValorRecDet"}, chaveVal + l);
}

// Dereferences the parse result at once, so use it only with literals that are valid numbers.
Valor v(const char* texto) { return *Valor::parse(QString::fromLatin1(texto)); }

}  // namespace

// All tests share the tables filled once in initTestCase and only read them, so their rows do not
// depend on each other. erroDeLeitura is the exception, as it closes the database, and must stay
// the last slot because Qt Test runs slots in the order of declaration.
class TstSomasSped : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // The database must be open before the fixtures run, and the dialog service must be in place
    // before init first uses m_dialogs.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        // Matches the company in the fixture keys. DivergeDetalheCprb is not given a company as an
        // argument, unlike the other checks.
        gSessao().gCodigoEmp = "01";
        fixtureNotaProduto();
        fixtureNotaServico();
        fixtureDocumento("QZSFisNFEn", "ValorTotal");
        fixtureDocumento("QZSFisNfCm", "ValorTotalServ", true);
        fixtureApuracao("QZSRegAPIS", "BaseCalcPIS", "QtdBaseCalcPIS", "STPIS");
        fixtureApuracao("QZSRegACOF", "BaseCalcCOF", "QtdBaseCalcCOF", "STCOF");
        fixtureCprb();
    }
    void init() { m_dialogs->clear(); }
    // Every test and data row must end without a box, which also catches a check that answers true
    // only because its read failed. A test that expects a box has to clear it first.
    void cleanup() { QCOMPARE(m_dialogs->messages(), QStringList()); }

    // For the numbered keys valor is the amount being entered for one line, and true means the
    // header would be exceeded. For LINT and IMPT valor is added to the stored sum, and true means
    // the header is not reached.
    void notaProduto_data() {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        QTest::newRow("LIN1 edited line equal") << "00" << "LIN1" << "1" << "003" << "100.00" << false;
        QTest::newRow("LIN1 edited line one cent over") << "00" << "LIN1" << "1" << "003" << "100.01" << true;
        QTest::newRow("LIN1 new line zero") << "00" << "LIN1" << "1" << "004" << "0" << false;
        QTest::newRow("LIN1 new line one cent") << "00" << "LIN1" << "1" << "004" << "0.01" << true;
        QTest::newRow("LIN3 PIS equal") << "00" << "LIN3" << "1" << "002" << "0.01" << false;
        QTest::newRow("LIN8 ICMS over") << "00" << "LIN8" << "1" << "001" << "0.03" << true;
        QTest::newRow("LINT all lines equal") << "00" << "LINT" << "1" << "" << "0" << false;
        QTest::newRow("LINT one cent short") << "00" << "LINT" << "1" << "" << "-0.01" << true;
        // Going over the header is the numbered keys' concern, so a total key answers false here.
        QTest::newRow("LINT over is not short") << "00" << "LINT" << "1" << "" << "0.01" << false;
        QTest::newRow("IMP3 edited operation equal") << "00" << "IMP3" << "1" << "DI2" << "0.65" << false;
        // The other operation's 4.00 plus 3.61 makes 7.61, one cent over the header's Cofins of
        // 7.60.
        QTest::newRow("IMP5 edited operation over") << "00" << "IMP5" << "1" << "DI2" << "3.61" << true;
        QTest::newRow("IMPT equal") << "00" << "IMPT" << "1" << "" << "0" << false;
        QTest::newRow("IMPT short") << "00" << "IMPT" << "1" << "" << "-0.01" << true;
        // Situations 06 and 07 are not checked at all; amounts this far off would otherwise answer
        // true.
        QTest::newRow("cancelled note 06") << "06" << "LIN1" << "1" << "003" << "1000" << false;
        QTest::newRow("denied note 07") << "07" << "LINT" << "1" << "" << "-1000" << false;
        // A key the check does not know answers false whatever the amount.
        QTest::newRow("unknown key") << "00" << "LIN13" << "1" << "003" << "1000" << false;
        // Note 9 does not exist, so its header counts as zero: an amount of zero is equal and a
        // single cent is over.
        QTest::newRow("empty master, nothing") << "00" << "LIN1" << "9" << "001" << "0" << false;
        QTest::newRow("empty master, one cent") << "00" << "LIN1" << "9" << "001" << "0.01" << true;
    }
    void notaProduto() {
        QFETCH(QString, situacao);
        QFETCH(QString, chave);
        QFETCH(QString, numero);
        QFETCH(QString, linha);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        // Unit and participant go in without the blanks that the stored keys carry, as a window
        // would hold them.
        QCOMPARE(DivergeTotaisNotaProduto(situacao, chave, "01", "0001", "E", "55", "C00001", numero, "1", linha,
                                          *Valor::parse(valor)),
                 diverge);
    }

    void notaServico_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        QTest::newRow("LIN1 equal") << "LIN1" << "1" << "002" << "0.20" << false;
        QTest::newRow("LIN1 over") << "LIN1" << "1" << "002" << "0.21" << true;
        QTest::newRow("LIN3 withheld counts in the header") << "LIN3" << "1" << "002" << "0.02" << false;
        QTest::newRow("LIN3 over") << "LIN3" << "1" << "002" << "0.03" << true;
        QTest::newRow("LIN5 withheld counts in the header") << "LIN5" << "1" << "001" << "0.02" << false;
        // Over all six columns the lines sum to 0.99 and the header, with withheld amounts left
        // out, to 0.96. Taking away 0.03 still reaches the header and taking away 0.04 does not.
        QTest::newRow("LINT not short") << "LINT" << "1" << "" << "-0.03" << false;
        QTest::newRow("LINT short") << "LINT" << "1" << "" << "-0.04" << true;
        // Payments are measured against the line with ORIGEM "1": 0.04 + 0.06 equals its 0.10,
        // although the header's 0.30 would leave room for more.
        QTest::newRow("IMP1 equal to the import lines") << "IMP1" << "1" << "20260120" << "0.06" << false;
        QTest::newRow("IMP1 over") << "IMP1" << "1" << "20260120" << "0.07" << true;
        // A payment date not yet stored is added to the others: PIS 0 + 0.01 + 0.01 = 0.02 against
        // the line's 0.01.
        QTest::newRow("IMP3 new payment") << "IMP3" << "1" << "20260131" << "0.01" << true;
        QTest::newRow("IMPT equal") << "IMPT" << "1" << "" << "0" << false;
        QTest::newRow("IMPT short") << "IMPT" << "1" << "" << "-0.01" << true;
        QTest::newRow("unknown key") << "LIN7" << "1" << "001" << "99" << false;
        QTest::newRow("empty master") << "LIN1" << "9" << "001" << "0.01" << true;
    }
    void notaServico() {
        QFETCH(QString, chave);
        QFETCH(QString, numero);
        QFETCH(QString, linha);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        QCOMPARE(DivergeTotaisNotaServico(chave, "01", "0001", "E", "C00001", numero, "1", linha, *Valor::parse(valor)),
                 diverge);
    }

    void documentoPisCofins_data() {
        QTest::addColumn<bool>("comunicacao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("cst");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        QTest::addColumn<QString>("modelo");
        // Energy and communication documents get the same fixture amounts, so one set of rows
        // serves both; the prefix keeps the row names apart.
        for (const bool com : {false, true}) {
            const QByteArray t = com ? "communication " : "energy ";
            // Under model 29 situation 50 holds 1 and situation 51 is new, so 1 + 999 just fills
            // that document's total of 1000.
            QTest::newRow(t + "other model PIS1 equal") << com << "PIS1" << "500" << "51" << "999" << false << "29";
            QTest::newRow(t + "other model PIS1 over") << com << "PIS1" << "500" << "51" << "999.01" << true << "29";
            // The model 29 details are far below their header, so the total is short even with
            // nothing taken away. Under model 06 the same call answers false.
            QTest::newRow(t + "other model PIST short") << com << "PIST" << "500" << "51" << "0" << true << "29";
            QTest::newRow(t + "PIS1 equal") << com << "PIS1" << "500" << "51" << "0.20" << false << "06";
            QTest::newRow(t + "PIS1 over") << com << "PIS1" << "500" << "51" << "0.21" << true << "06";
            // PIS1 compares the document total and PIS2 the tax itself: 0.01 + 0.02 equals the
            // header's PIS of 0.03.
            QTest::newRow(t + "PIS2 equal") << com << "PIS2" << "500" << "50" << "0.01" << false << "06";
            QTest::newRow(t + "PIS2 over") << com << "PIS2" << "500" << "50" << "0.02" << true << "06";
            QTest::newRow(t + "PIST equal") << com << "PIST" << "500" << "50" << "0" << false << "06";
            QTest::newRow(t + "PIST short") << com << "PIST" << "500" << "50" << "-0.01" << true << "06";
            QTest::newRow(t + "COF1 equal") << com << "COF1" << "500" << "50" << "0.10" << false << "06";
            // The stored 0.03 of situation 50 plus 0.07 makes 0.10, over the header's Cofins of
            // 0.09.
            QTest::newRow(t + "COF2 over") << com << "COF2" << "500" << "51" << "0.07" << true << "06";
            QTest::newRow(t + "COFT equal") << com << "COFT" << "500" << "" << "0" << false << "06";
            QTest::newRow(t + "unknown key") << com << "PIS3" << "500" << "50" << "9" << false << "06";
            QTest::newRow(t + "empty master") << com << "COF1" << "999" << "50" << "0.01" << true << "06";
        }
    }
    void documentoPisCofins() {
        QFETCH(bool, comunicacao);
        QFETCH(QString, chave);
        QFETCH(QString, numero);
        QFETCH(QString, cst);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        QFETCH(QString, modelo);
        const Valor x = *Valor::parse(valor);
        // Only the communication check takes the note type, passed here as the "E" that the
        // fixture stores.
        const bool r = comunicacao
                           ? DivergeTotaisDocComunicacao(chave, "01", "0001", "E", modelo, "F00001", numero, "U", cst, x)
                           : DivergeTotaisDocEnergia(chave, "01", "0001", modelo, "F00001", numero, "U", cst, x);
        QCOMPARE(r, diverge);
    }

    void apuracao_data() {
        QTest::addColumn<bool>("cofins");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("referencia");
        // The two parts mean different things by key: credit base and tax situation for the IMP
        // keys, adjustment code and its type for the LIN keys.
        QTest::addColumn<QString>("parte1");
        QTest::addColumn<QString>("parte2");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        for (const bool cof : {false, true}) {
            const QByteArray t = cof ? "Cofins " : "PIS ";
            // The reference goes in as day, month, year while the table stores 20260131. Detail
            // 02/50 replaced by the same amount keeps 0.30 + 100.00 = 100.30.
            QTest::newRow(t + "IMP1 edited detail equal") << cof << "IMP1" << "31012026" << "02" << "50" << "100.00" << false;
            QTest::newRow(t + "IMP1 edited detail over") << cof << "IMP1" << "31012026" << "02" << "50" << "100.01" << true;
            QTest::newRow(t + "IMP1 two-digit year") << cof << "IMP1" << "310126" << "02" << "50" << "100.01" << true;
            // The header's quantity is zero, so any quantity at all is over it.
            QTest::newRow(t + "IMP2 quantity") << cof << "IMP2" << "31012026" << "03" << "50" << "0.01" << true;
            QTest::newRow(t + "IMPT equal") << cof << "IMPT" << "31012026" << "" << "" << "0" << false;
            QTest::newRow(t + "IMPT short") << cof << "IMPT" << "31012026" << "" << "" << "-0.01" << true;
            // Type "1" is summed with increases only: 0.10 + 0.20 = 0.30. Adding the reduction of
            // row 03 would make it 0.40.
            QTest::newRow(t + "LIN2 increase equal") << cof << "LIN2" << "31012026" << "02" << "1" << "0.20" << false;
            QTest::newRow(t + "LIN2 increase over") << cof << "LIN2" << "31012026" << "02" << "1" << "0.21" << true;
            QTest::newRow(t + "LIN2 reduction equal") << cof << "LIN2" << "31012026" << "03" << "0" << "0.10" << false;
            // A reduction under a new code adds to the stored one: 0.10 + 0.01 = 0.11 against
            // 0.10.
            QTest::newRow(t + "LIN2 new reduction") << cof << "LIN2" << "31012026" << "04" << "0" << "0.01" << true;
            QTest::newRow(t + "LINT equal") << cof << "LINT" << "31012026" << "" << "" << "0" << false;
            QTest::newRow(t + "LINT short") << cof << "LINT" << "31012026" << "" << "" << "-0.01" << true;
            QTest::newRow(t + "unknown key") << cof << "XYZ" << "31012026" << "" << "" << "9" << false;
            QTest::newRow(t + "empty master") << cof << "IMP1" << "28022026" << "01" << "50" << "0.01" << true;
        }
    }
    void apuracao() {
        QFETCH(bool, cofins);
        QFETCH(QString, chave);
        QFETCH(QString, referencia);
        QFETCH(QString, parte1);
        QFETCH(QString, parte2);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        const Valor x = *Valor::parse(valor);
        // Both checks take the same arguments, so any row can run against either tax.
        const bool r = cofins ? DivergeTotaisApuracaoCofins(chave, "01", referencia, "101", parte1, parte2, x)
                              : DivergeTotaisApuracaoPis(chave, "01", referencia, "101", parte1, parte2, x);
        QCOMPARE(r, diverge);
    }

    void detalheCprb_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        // Replacing detail 00000002 by its own amount keeps 0.10 + 0.20 = 0.30, the header's
        // excluded revenue.
        QTest::newRow("edited detail equal") << "00000002" << "07" << "01012026" << "1.5" << "0.20" << false;
        QTest::newRow("edited detail over") << "00000002" << "07" << "01012026" << "1.5" << "0.21" << true;
        // An empty code means the detail is not stored yet, so both stored ones count and already
        // fill the 0.30.
        QTest::newRow("new detail, all count") << "" << "07" << "01012026" << "1.5" << "0" << false;
        QTest::newRow("new detail over") << "" << "07" << "010126" << "1,5000" << "0.01" << true;
        // TOTAL takes the place that LINT has in the other checks: all details plus valor, true
        // when they fall short.
        QTest::newRow("TOTAL equal") << "TOTAL" << "07" << "01012026" << "1.5" << "0" << false;
        QTest::newRow("TOTAL short") << "TOTAL" << "07" << "01012026" << "1.5" << "-0.01" << true;
        // Field 04 has no stored details, so the amount alone is held against the header's
        // 1000.30.
        QTest::newRow("field without details, equal") << "00000003" << "04" << "01012026" << "1.5" << "1000.30" << false;
        QTest::newRow("field without details, over") << "00000003" << "04" << "01012026" << "1.5" << "1000.31" << true;
        QTest::newRow("unknown field") << "00000003" << "05" << "01012026" << "1.5" << "99" << false;
        // No record exists at rate 2, so the header counts as zero and one cent is over.
        QTest::newRow("other rate: empty master") << "" << "10" << "01012026" << "2" << "0.01" << true;
    }
    void detalheCprb() {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, inicio);
        QFETCH(QString, aliquota);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        QCOMPARE(DivergeDetalheCprb(codigo, campo, "0001", inicio, "31012026", "00000001", *Valor::parse(aliquota), "",
                                    *Valor::parse(valor)),
                 diverge);
    }

    // A failed read answers "divergent" after the error box. Runs last: it closes the database.
    void erroDeLeitura_data() {
        // The number is an index into the rotinas array of the test, so the row count here must
        // change along with that array.
        QTest::addColumn<int>("rotina");
        for (int i = 0; i < 7; ++i) QTest::newRow(QByteArray::number(i)) << i;
    }
    void erroDeLeitura() {
        QFETCH(int, rotina);
        // With the database open, each of these calls would answer false on the fixture amounts,
        // so a true answer below can only come from the failed read.
        const std::function<bool()> rotinas[] = {
            [] { return DivergeTotaisNotaProduto("00", "LIN1", "01", "0001", "E", "55", "C00001", "1", "1", "001", v("0")); },
            [] { return DivergeTotaisNotaServico("LIN1", "01", "0001", "E", "C00001", "1", "1", "001", v("0")); },
            [] { return DivergeTotaisDocEnergia("PIS1", "01", "0001", "06", "F00001", "500", "U", "50", v("0")); },
            [] { return DivergeTotaisDocComunicacao("PIST", "01", "0001", "E", "06", "F00001", "500", "U", "50", v("0")); },
            [] { return DivergeTotaisApuracaoPis("IMP1", "01", "31012026", "101", "01", "50", v("0")); },
            [] { return DivergeTotaisApuracaoCofins("LINT", "01", "31012026", "101", "", "", v("0")); },
            [] { return DivergeDetalheCprb("", "07", "0001", "01012026", "31012026", "00000001", v("1.5"), "", v("0")); },
        };
        // Runs for every row; after the first one the database is already closed.
        gBancoDados().close();
        // Qt Test fails the test if this exact warning does not appear, so the line also proves
        // that the read was tried on the closed connection.
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::prepare: database not open");
        QVERIFY(rotinas[rotina]());
        QCOMPARE(m_dialogs->messages().size(), 1);
        // On a server a closed connection is a lost one, told in words.
        QVERIFY(gBancoDados().backend() == Backend::PostgreSQL
                    ? m_dialogs->lastMessage().contains(kMsgConexaoPerdida)
                    : m_dialogs->lastMessage().startsWith("Error #  "));
        // The box was expected, and cleanup would fail the row if it were still listed.
        m_dialogs->clear();
    }
};

VEXQZ_TEST_MAIN(TstSomasSped)

}  // namespace in_tst_somassped
#include "tst_somassped.moc"
