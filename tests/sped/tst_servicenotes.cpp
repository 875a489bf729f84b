// Service notes on their tables: the import of each host kind on the demo month, replacing a
// note by its key, the delete with its details, and the batch-delete selection.
// VEXQZ_BOTH_BACKENDS
#include <QtTest>

#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"
#include "sped/registers/servicenotes/ServiceNoteImport.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_servicenotes {
using namespace vexqz;

namespace {
// Builds the key of a note in company 01, with no padding on the parts. The stored columns are
// padded ("0001    " for the unit), so the helpers compare through nfs::condicaoChave() and
// params() instead of writing the key into the SQL themselves. The type is "E" for notes taken and
// "S" for own notes.
ChaveNotaServico chave(const QString& unidade, const QString& tipo, const QString& part, const QString& numero,
                       const QString& serie = {}) {
    return {QStringLiteral("01"), unidade, tipo, part, numero, serie};
}
// The same condition serves the header table and the detail tables, because each carries the key's
// columns. A count of 0 on a detail table therefore proves that nothing is left under the note's
// key.
int conta(const QString& tabela, const ChaveNotaServico& k) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + nfs::condicaoChave(), k.params())
        .toInt();
}
// Reads one column of the note as text, with its padding, so callers trim where the column is
// wider than the value. The condition does not name LINHA: on the line table this suits only notes
// that have a single line.
QString campo(const QString& tabela, const QString& coluna, const ChaveNotaServico& k) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(coluna, tabela) + nfs::condicaoChave(), k.params())
        .toString();
}
// Like campo(), but for amounts: passing through Valor with two decimals makes the comparison
// independent of how the backend answers the number, so 19.8 and 19.80 both give "19.80".
QString valor(const QString& tabela, const QString& coluna, const ChaveNotaServico& k) {
    return Valor::fromVariant(gBancoDados().scalar(
                                  QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(coluna, tabela) + nfs::condicaoChave(),
                                  k.params()))
        .toPlain(2);
}
// Notes of unit 0002 numbered as given, then the batch delete of a number range: answers the
// numbers left, with a "<...>" entry when the count deleted or a number expected gone differs.
QStringList excluiNumeros(ScriptedDialogService* dialogos, const QStringList& cadastro, const QString& inicial,
                      const QString& final_, const QStringList& excluidos) {
    // Clears the headers the demo brings, so that the notes counted afterwards are just the ones
    // inserted below.
    gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisNFSrM"));
    ServiceNoteGateway g(gBancoDados());
    for (const QString& n : cadastro) {
        CabecalhoNotaServico c;
        // The notes differ in their number alone. Both dates fall on 10/11/2026, inside the
        // filter's month, so the number range is what decides which of them are deleted.
        c.chave = chave("0002", "E", "00000000000003", n);
        c.dataEmissao = c.dataConclusao = QStringLiteral("20261110");
        g.insereCabecalho(c);
    }
    FiltroExclusaoNotasServico f;
    f.empresa = QStringLiteral("01");
    f.unidade = QStringLiteral("0002");
    f.dataInicial = QStringLiteral("20261101");
    f.dataFinal = QStringLiteral("20261130");
    f.numeroInicial = inicial;
    f.numeroFinal = final_;
    // The ranges are checked before the delete, and a refused one ends here with a single marker
    // in place of the numbers left.
    if (!verificaFaixas(f).mensagem.isEmpty()) return {QStringLiteral("<refused>")};
    // The batch delete asks for confirmation. The answer must be queued before the call; with No
    // it only counts what it selected, as batchSelectionByDateKindAndSituation() shows.
    dialogos->answers = {MsgAnswer::Yes};
    const auto r = excluiEmLote(nullptr, gBancoDados(), nfs::cabecalhos(), exclusaoLote(f));
    QStringList restam;
    // The unit literal is padded to the eight characters of the stored column. The numbers are
    // trimmed so they can be compared with the ones the caller typed.
    QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT NUMERO FROM QZSFisNFSrM WHERE CODIGOUNIDADE = '0002    '"));
    while (q.next()) restam << q.value(0).toString().trimmed();
    // The callers compare only the size of the answer, so each disagreement must lengthen it.
    // Example: of five notes, 00120 and 150 should go, leaving 3 entries. If 150 stayed, there
    // would be 4 numbers, "<count 1>" and "<kept 150>", 6 entries in all, and the test fails.
    if (r.excluidos != excluidos.size()) restam << QStringLiteral("<count %1>").arg(r.excluidos);
    for (const QString& n : excluidos)
        if (restam.contains(n)) restam << QStringLiteral("<kept %1>").arg(n);
    return restam;
}

// Parameters for unit 0001 in November 2026. The three sections (own notes, receipts, payables)
// stay on as the type's defaults leave them, and a test switches off the ones it does not want
// through propria, terceirosNrm and terceirosCpa.
ParametrosImportacaoServicos mes() {
    ParametrosImportacaoServicos p;
    p.unidade = QStringLiteral("0001");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    // With 100 % the contribution base is the whole value of the service, which lets the tests
    // work out amounts directly: 1200.00 gives a base of 1200.00.
    p.percBC = p.percBCEnt = Valor::fromInt(100);
    // The text uses the decimal comma. These rates give the amounts the tests expect: 1.65 % of
    // 1200.00 is 19.80 and 7.6 % of it is 91.20.
    p.percPis = p.percPisCp = *Valor::parse(QStringLiteral("1,65"));
    p.percCofins = p.percCofinsCp = *Valor::parse(QStringLiteral("7,6"));
    p.servico = QStringLiteral("SERV0001");
    p.servicoCp = QStringLiteral("SERV0002");
    // Own notes and notes taken get different tax situations, 01 and 50, so a value taken from the
    // wrong group of parameters shows in the stored line.
    p.stribPis = p.stribCofins = QStringLiteral("01");
    p.stribPisCp = p.stribCofinsCp = QStringLiteral("50");
    p.codBcCredCp = p.codBcCredTer = QStringLiteral("03");
    return p;
}
// Every row of the register, for comparing two states.
QStringList registro() {
    // Covers the header and its four detail tables with all their columns, so a change the
    // single-field checks do not look at still makes two states differ.
    QStringList out;
    for (const char* t : {"QZSFisNFSrM", "QZSFisNFSrIt", "QZSFisNFSrIm", "QZSFisNFSrPr", "QZSFisNFSrCm"}) {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        while (q.next()) {
            // The table name leads each row; without it, equal rows of two tables could stand in
            // for each other in the comparison.
            QStringList r{QLatin1String(t)};
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString().trimmed();
            out << r.join(QLatin1Char('|'));
        }
    }
    // The SELECT has no ORDER BY, so the database may answer the rows in any order. Sorting makes
    // two reads of the same content equal.
    out.sort();
    return out;
}
// The notes of the demo supplier F00001 in unit 0001, headers and lines, their amounts with two decimals.
QStringList notasDeTerceiros() {
    QStringList out;
    // Turns each row of a table into one text: the marker, then the columns in the order given,
    // separated by bars. The expected texts in thirdPartyNotesAsStored_data() rely on that order,
    // so a column added or moved here has to be added or moved there too.
    const auto le = [&out](const char* marca, const QString& tabela, const QStringList& colunas) {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT %1 FROM %2 WHERE CODIGOUNIDADE = '0001    ' AND TIPONOTA = 'E' "
                           "AND TRIM(CODPARTICIPANTE) = 'F00001'")
                .arg(colunas.join(QLatin1String(", ")), tabela));
        while (q.next()) {
            QStringList r{QLatin1String(marca)};
            for (int i = 0; i < colunas.size(); ++i) {
                // Amounts are recognised by the start of the column name (VALOR, BASE, ALIQ) and
                // written with two decimals, so a rate of 7.6 reads "7.60". The other columns are
                // trimmed text. An amount column with another prefix would keep the backend's own
                // formatting.
                const bool valor = colunas[i].startsWith(QLatin1String("VALOR")) ||
                                   colunas[i].startsWith(QLatin1String("BASE")) ||
                                   colunas[i].startsWith(QLatin1String("ALIQ"));
                r << (valor ? Valor::fromVariant(q.value(i)).toPlain(2) : q.value(i).toString().trimmed());
            }
            out << r.join(QLatin1Char('|'));
        }
    };
    le("H", QStringLiteral("QZSFisNFSrM"),
       {"NUMERO", "SERIE", "CODPARTICIPANTE", "DATAEMISSAO", "DATACONCLUSAO", "VALORTOTALSERV", "VALORTOTALDESC",
        "BASECALCPIS", "VALORTOTPIS", "VALORRETPIS", "BASECALCCOFINS", "VALORTOTCOFINS", "VALORRETCOFINS", "VALORISS"});
    le("L", QStringLiteral("QZSFisNFSrIt"),
       {"NUMERO", "LINHA", "SERVICO", "DESCRICAO", "ORIGEM", "VALORTOTALSERV", "VALORTOTALDESC", "CODBCCRED",
        "STRIBPIS", "BASECALCPIS", "ALIQPIS", "VALORPIS", "STRIBCOFINS", "BASECALCCOFINS", "ALIQCOFINS", "VALORCOFINS",
        "CODIGOCONTA"});
    // Headers come before lines because "H" sorts before "L". The test sorts its expected list the
    // same way, so the order in which the rows are written there does not matter.
    out.sort();
    return out;
}
// A receipt of the demo supplier F00001 in the month, of the type of service notes taken.
QString recibo(const char* nrm, const char* nota, const char* valor, const char* pisRetido = "0",
               const char* cofinsRetida = "0") {
    // The two dates differ on purpose: 20261119 must come out as the emission date and 20261121 as
    // the completion date. The number of the receipt (nrm) and the number of the note (nota) are
    // separate, which lets two receipts carry the same note.
    return QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                          "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, "
                          "ANRMC_SERIE_NF, ANRMC_CHAVE_NFE, ANRMC_VALOR_NF, ANRMC_VALOR_PISRF, ANRMC_VALOR_COFRF) "
                          "VALUES ('01', '0001    ', '%1', 'NFST ', '20261121', '20261119', 'F', '00001', '%2', "
                          "'1  ', '', %3, %4, %5)")
        .arg(QLatin1String(nrm), QLatin1String(nota), QLatin1String(valor), QLatin1String(pisRetido),
             QLatin1String(cofinsRetida));
}
// A line of a receipt: its item, value (the PIS/Pasep and Cofins base too), both tax situations,
// PIS/Pasep, Cofins and ISS.
QString linhaRecibo(const char* nrm, const char* linha, const char* item, const char* valor, const char* cst,
                    const char* pis, const char* cofins, const char* iss) {
    // The value goes into three columns, the material value and both bases, and cst into two. The
    // contribution amounts are passed in instead of computed, so a test can show that the host's
    // rounding is kept: 1.65 % of 150 is 2.475, given as 2.48. The item is padded to 16
    // characters.
    return QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                          "ANRMI_COD_ITEM, ANRMI_VLR_MATERIAL, ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, "
                          "ANRMI_VALOR_PIS, ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, "
                          "ANRMI_VALOR_COFINS, ANRMI_VALOR_ISS) VALUES ('01', '0001    ', '%1', '%2', '%3', %4, '%5', "
                          "%4, 1.65, %6, '%5', %4, 7.6, %7, %8)")
        .arg(QLatin1String(nrm), QLatin1String(linha), QString::fromLatin1(item).leftJustified(16), QLatin1String(valor),
             QLatin1String(cst), QLatin1String(pis), QLatin1String(cofins), QLatin1String(iss));
}
// The demo payable 0000008001 (document, fiscal data, instalments) again under numero, with an
// application in each category given.
QStringList pagavel(const char* numero, const QStringList& categorias) {
    // Keeps %1 open for the table name, which copia() fills in, since source and target are the
    // same table.
    const QString de = QStringLiteral(" FROM %1 WHERE NUMERO = '0000008001'");
    const QString chave = QStringLiteral("CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE");
    // Builds an INSERT ... SELECT that repeats the payable's rows in one table, taking all key
    // columns from the source except NUMERO, which becomes the new number. The copies thus differ
    // from the demo payable in their number and in their applications alone.
    const auto copia = [&](const char* tabela, const QString& colunas) {
        return QStringLiteral("INSERT INTO %1 (%2, NUMERO, %3) SELECT %2, '%4', %3")
                   .arg(QLatin1String(tabela), chave, colunas, QLatin1String(numero)) +
               de.arg(QLatin1String(tabela));
    };
    QStringList sql{copia("DOCUMENTOP", QStringLiteral("CHEGADA, EMISSAO, VALORTOTAL")),
                    copia("INFOFISCALP",
                          QStringLiteral("CHAVENFSE, COMPETENCIA, VALORSERVICO, VALORDEDUCAO, ALIQUOTA, VALORISS")),
                    copia("PARCELAP", QStringLiteral("PARCELA, VENCIMENTO, VALOR, VALORPIS, VALORCOFINS"))};
    // One application of 100 for each category, with codes APL0, APL1 and so on. Equal values mean
    // the account can only be decided by how many applications name it. An empty list adds no
    // application, which is the case of a document without an account.
    for (int i = 0; i < categorias.size(); ++i)
        sql << QStringLiteral("INSERT INTO APLICACAOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                              "CODIGODOCUMENTO, SERIE, NUMERO, CODIGOAPLICACAO, CODIGOCATEGORIA, VALOR) VALUES "
                              "('01', '0001    ', 'F', '00001', 'NFSTOM    ', '1  ', '%1', 'APL%2', '%3', 100)")
                   .arg(QLatin1String(numero))
                   .arg(i)
                   .arg(categorias[i].leftJustified(10));
    return sql;
}
// Keys of the notes the import should produce from the demo's host rows: an NFS-e with no series,
// then a receivable, a receipt and a payable with series 1. They are built before the tests run,
// which is possible because chave() needs no database.
const ChaveNotaServico kNfse = chave("0001", "S", "C00001", "202600000000451");
const ChaveNotaServico kFatura = chave("0001", "S", "C00002", "00000302", "1");
const ChaveNotaServico kRecibo = chave("0001", "E", "F00001", "0000007001", "1");
const ChaveNotaServico kPagar = chave("0001", "E", "F00001", "0000008001", "1");
// This note is already in the demo register, with details, before any import. That makes it the
// subject of the replacement and delete tests.
const ChaveNotaServico kGama = chave("0001", "E", "00000000000003", "55", "1");
}  // namespace

// Tests of the service notes against a real database. QtTest calls init() before and cleanup()
// after each test and each data row, and a slot ending in _data supplies the rows of the slot with
// the same name. Tests put host rows in place, run the import or a delete, and read the tables
// back through the helpers above.
class TstServiceNotes : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // The scripted service of the current test: it holds the answers to give and the messages
    // shown. init() makes a new one and hands it to DialogService; this class does not delete it,
    // and the pointer should not be used after cleanup().
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // The database is opened first because the session's SQL dialect is read from its settings.
    // The company must be 01, the one chave() and the host rows use.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Takes the scripted service out, so that queued answers and collected messages do not reach
    // the next test.
    void cleanup() { DialogService::install(nullptr); }

    void ownNotesFromNfseAndReceivables() {
        ParametrosImportacaoServicos p = mes();
        // With both third-party sections off, the count and the messages belong to own notes
        // alone.
        p.terceirosNrm = p.terceirosCpa = false;
        const auto r = ImportacaoNotasServico(p).executa();
        // The counters in notas are indexed by section: 0 for own notes, 1 for receipts, 2 for
        // payables. The 2 here are the NFS-e and the receivable that has none. On failure the
        // dialog messages are printed, as they carry the reason.
        QVERIFY2(r.notas[0] == 2 && !r.interrompida, qPrintable(m_dialogs->messages().join('\n')));
        // The NFS-e: its number and a blank series; key from the verification code; base on the
        // whole value; ISS as the host gives it; the account of its receivable document.
        QCOMPARE(campo("QZSFisNFSrM", "CODNFSE", kNfse).trimmed(), QStringLiteral("XK7Q2M9P"));
        QCOMPARE(campo("QZSFisNFSrM", "DATACONCLUSAO", kNfse), QStringLiteral("20261118"));
        QCOMPARE(valor("QZSFisNFSrM", "BASECALCPIS", kNfse), QStringLiteral("1200.00"));
        // 1.65 % of the 1200.00 base; the next check is 7.6 % of the same base, 91.20.
        QCOMPARE(valor("QZSFisNFSrM", "VALORTOTPIS", kNfse), QStringLiteral("19.80"));
        QCOMPARE(valor("QZSFisNFSrM", "VALORTOTCOFINS", kNfse), QStringLiteral("91.20"));
        QCOMPARE(valor("QZSFisNFSrM", "VALORISS", kNfse), QStringLiteral("60.00"));
        QCOMPARE(campo("QZSFisNFSrIt", "LINHA", kNfse), QStringLiteral("001"));
        QCOMPARE(campo("QZSFisNFSrIt", "CODIGOCONTA", kNfse).trimmed(), QStringLiteral("3.1.01.001"));
        QCOMPARE(campo("QZSFisNFSrIt", "DESCRICAO", kNfse).trimmed(),
                 QStringLiteral("SERVICO DE MANUTENCAO DE EQUIPAMENTOS"));
        // The receivable without NFS-e: the key of its fiscal data, ISS from the receivables
        // parameters (5 % over 100 % of 800.00), completion at its arrival.
        QCOMPARE(campo("QZSFisNFSrM", "CODNFSE", kFatura).trimmed(), QStringLiteral("FAT302-RPS"));
        QCOMPARE(valor("QZSFisNFSrM", "VALORISS", kFatura), QStringLiteral("40.00"));
        QCOMPARE(campo("QZSFisNFSrM", "DATACONCLUSAO", kFatura), QStringLiteral("20261120"));
    }

    void notesOfThirdParties() {
        ParametrosImportacaoServicos p = mes();
        // Leaves receipts and payables on. Each has one document in the demo month, so both
        // counters must be exactly 1.
        p.propria = false;
        const auto r = ImportacaoNotasServico(p).executa();
        QVERIFY2(r.notas[1] == 1 && r.notas[2] == 1, qPrintable(m_dialogs->messages().join('\n')));
        // Receipt: the host's situations and values, the line number zero-filled, the item's account.
        QCOMPARE(campo("QZSFisNFSrIt", "LINHA", kRecibo), QStringLiteral("001"));
        // 50 is also what the parameters give for notes taken, so this line alone does not tell
        // the two sources apart. The line with situation 70 in thirdPartyNotesAsStored_data()
        // does.
        QCOMPARE(campo("QZSFisNFSrIt", "STRIBPIS", kRecibo), QStringLiteral("50"));
        QCOMPARE(valor("QZSFisNFSrIt", "ALIQCOFINS", kRecibo), QStringLiteral("7.60"));
        QCOMPARE(campo("QZSFisNFSrIt", "ORIGEM", kRecibo), QStringLiteral("0"));
        QCOMPARE(campo("QZSFisNFSrIt", "CODBCCRED", kRecibo), QStringLiteral("03"));
        QCOMPARE(campo("QZSFisNFSrIt", "CODIGOCONTA", kRecibo).trimmed(), QStringLiteral("3.1.01.001"));
        QCOMPARE(valor("QZSFisNFSrM", "VALORISS", kRecibo), QStringLiteral("30.00"));
        QCOMPARE(campo("QZSFisNFSrM", "DATACONCLUSAO", kRecibo), QStringLiteral("20261121"));
        // Payable: the deduction comes off the base and is the discount; no competence date
        // gives the emission date.
        QCOMPARE(valor("QZSFisNFSrM", "VALORTOTALDESC", kPagar), QStringLiteral("100.00"));
        // 1500.00 less the deduction of 100.00. The amounts below follow from the reduced base:
        // 1.65 % of 1400.00 is 23.10 and 7.6 % is 106.40.
        QCOMPARE(valor("QZSFisNFSrM", "BASECALCPIS", kPagar), QStringLiteral("1400.00"));
        QCOMPARE(valor("QZSFisNFSrIt", "VALORPIS", kPagar), QStringLiteral("23.10"));
        QCOMPARE(valor("QZSFisNFSrIt", "VALORCOFINS", kPagar), QStringLiteral("106.40"));
        QCOMPARE(campo("QZSFisNFSrM", "DATACONCLUSAO", kPagar), QStringLiteral("20261121"));
        QCOMPARE(campo("QZSFisNFSrIt", "CODIGOCONTA", kPagar).trimmed(), QStringLiteral("1.1.03.001"));
        // The service is the one set in servicoCp, whereas a receipt's line keeps the item of the
        // host.
        QCOMPARE(campo("QZSFisNFSrIt", "SERVICO", kPagar).trimmed(), QStringLiteral("SERV0002"));
    }

    // The notes a section stores from host rows of several shapes: receipts of several lines
    // (each line the account of its item; a line whose item the host's item register lacks left
    // out of the note but summed in its header; the header's values summed over the lines),
    // receipts of one note number (the last read is the note), payables (the account most of
    // the document's applications name, the lower one on a tie).
    void thirdPartyNotesAsStored_data() {
        QTest::addColumn<QStringList>("host");      // rows added to the demo before the run
        QTest::addColumn<bool>("pagamentos");       // the payables' section, else the receipts'
        QTest::addColumn<int>("gravadas");          // notes the run counts
        QTest::addColumn<QStringList>("esperado");  // notasDeTerceiros() after the run
        // The line of the demo receipt 0000000901 as notasDeTerceiros() writes it. It recurs in
        // the rows below wherever that receipt's note is expected to keep its own line.
        const QString demo = QStringLiteral(
            "L|0000007001|001|SERV0001|SERVICO DE MANUTENCAO DE EQUIPAMENTOS|0|600.00|0.00|03|50|600.00|1.65|9.90|50|"
            "600.00|7.60|45.60|3.1.01.001");
        // Two lines join the demo receipt. The service total stays at the receipt's own 600.00,
        // while the other amounts are summed: base 600 + 150 + 250 = 1000.00, PIS/Pasep 9.90 +
        // 2.48 + 4.13 = 16.51, ISS 30 + 0 + 12.50 = 42.50. Computing 1.65 % of 1000.00 would give
        // 16.50, so the extra cent shows the sum. PROD0003 ends with an empty account.
        QTest::newRow("receipt of several lines")
            << QStringList{linhaRecibo("0000000901", "2", "PROD0003", "150", "50", "2.48", "11.40", "0"),
                           linhaRecibo("0000000901", "3", "PROD0001", "250", "70", "4.13", "19", "12.5")}
            << false << 1
            << QStringList{
                   "H|0000007001|1|F00001|20261119|20261121|600.00|0.00|1000.00|16.51|0.00|1000.00|76.00|0.00|42.50",
                   demo,
                   "L|0000007001|002|PROD0003|FEIJAO CARIOCA 1KG|0|150.00|0.00|03|50|150.00|1.65|2.48|50|150.00|"
                   "7.60|11.40|",
                   "L|0000007001|003|PROD0001|ARROZ TIPO 1 PACOTE 5KG|0|250.00|0.00|03|70|250.00|1.65|4.13|70|"
                   "250.00|7.60|19.00|3.1.01.001"};
        // SEMCADASTRO yields no line, yet its amounts count in the header: PIS/Pasep 9.90 + 6.60 =
        // 16.50, Cofins 45.60 + 30.40 = 76.00, ISS 30 + 20 = 50.00.
        QTest::newRow("line whose item the host lacks")
            << QStringList{linhaRecibo("0000000901", "2", "SEMCADASTRO", "400", "50", "6.6", "30.4", "20")} << false
            << 1
            << QStringList{
                   "H|0000007001|1|F00001|20261119|20261121|600.00|0.00|1000.00|16.50|0.00|1000.00|76.00|0.00|50.00",
                   demo};
        // Receipt 0000000902 carries the same note number as 0000000901. Both are counted, hence
        // 2, but only one note remains: the second replaces the header and the line of the first
        // instead of adding to them. The withheld amounts, 2.50 and 11.00, come from the receipt's
        // header.
        QTest::newRow("receipts of one note number")
            << QStringList{recibo("0000000902", "0000007001", "800", "2.5", "11"),
                           linhaRecibo("0000000902", "1", "SERV0001", "800", "50", "13.2", "60.8", "40")}
            << false << 2
            << QStringList{
                   "H|0000007001|1|F00001|20261119|20261121|800.00|0.00|800.00|13.20|2.50|800.00|60.80|11.00|40.00",
                   "L|0000007001|001|SERV0001|SERVICO DE MANUTENCAO DE EQUIPAMENTOS|0|800.00|0.00|03|50|800.00|1.65|"
                   "13.20|50|800.00|7.60|60.80|3.1.01.001"};
        // A receipt whose only item is unknown still gives a header, with no line. It is numbered
        // before the demo's note to show that the next note gets its own line and totals, with
        // nothing carried over from this one.
        QTest::newRow("receipt with no line of a known item, before another")
            << QStringList{recibo("0000000903", "0000007000", "100"),
                           linhaRecibo("0000000903", "1", "SEMCADASTRO", "100", "50", "1.65", "7.6", "5")}
            << false << 2
            << QStringList{
                   "H|0000007000|1|F00001|20261119|20261121|100.00|0.00|100.00|1.65|0.00|100.00|7.60|0.00|5.00",
                   "H|0000007001|1|F00001|20261119|20261121|600.00|0.00|600.00|9.90|0.00|600.00|45.60|0.00|30.00",
                   demo};
        // A line stored under the key of a note that has no header: the note replaces it too.
        QTest::newRow("line left under a new note's key")
            << QStringList{QStringLiteral(
                   "INSERT INTO QZSFisNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CODPARTICIPANTE, NUMERO, SERIE, "
                   "LINHA, SERVICO, VALORTOTALSERV) VALUES ('01', '0001    ', 'E', 'F00001        ', '%1', '%2', "
                   "'009', 'VELHO', 1)")
                               .arg(QStringLiteral("0000007001").leftJustified(60), QStringLiteral("1").leftJustified(20))}
            << false << 1
            << QStringList{
                   "H|0000007001|1|F00001|20261119|20261121|600.00|0.00|600.00|9.90|0.00|600.00|45.60|0.00|30.00", demo};
        // The header and line expected of a copy of the demo payable. pagavel() copies all its
        // values, so only the number and the account vary.
        const auto pago = [](const char* numero, const char* conta) {
            return QStringList{
                QStringLiteral("H|%1|1|F00001|20261121|20261121|1500.00|100.00|1400.00|23.10|0.00|1400.00|106.40|"
                               "0.00|75.00")
                    .arg(QLatin1String(numero)),
                QStringLiteral("L|%1|001|SERV0002|CONSULTORIA EM SISTEMAS|0|1500.00|100.00|03|50|1400.00|1.65|23.10|50|"
                               "1400.00|7.60|106.40|%2")
                    .arg(QLatin1String(numero), QLatin1String(conta))};
        };
        QTest::newRow("payables and their accounts")
            << (pagavel("0000008003", {"CAT01", "CAT02", "CAT01B"}) + pagavel("0000008004", {"CAT01", "CAT02"}) +
                pagavel("0000008005", {}) +
                QStringList{QStringLiteral("INSERT INTO CATEGORIA (CODIGO, NOME, CONTACONTABIL) VALUES "
                                           "('CAT01B    ', 'RECEITA DE SERVICOS B', '3.1.01.001')")})
            << true << 4
            << pago("0000008001", "1.1.03.001") + pago("0000008003", "3.1.01.001") +
                   pago("0000008004", "1.1.03.001") + pago("0000008005", "");
    }
    void thirdPartyNotesAsStored() {
        QFETCH(QStringList, host);
        QFETCH(bool, pagamentos);
        QFETCH(int, gravadas);
        QFETCH(QStringList, esperado);
        // The host rows have to be in place before the run, in the order listed.
        for (const QString& sql : host) gBancoDados().execute(sql);
        ParametrosImportacaoServicos p = mes();
        // Only the section under test stays on. The demo has both a receipt and a payable of
        // F00001, and notasDeTerceiros() reads the notes of either, so the other section's note
        // would spoil the comparison.
        p.propria = false;
        (pagamentos ? p.terceirosNrm : p.terceirosCpa) = false;
        const auto r = ImportacaoNotasServico(p).executa();
        // A run with failures could still leave the expected rows behind, so an undisturbed run is
        // required before the content is compared.
        QVERIFY2(!r.interrompida && r.falhas == 0, qPrintable(m_dialogs->messages().join('\n')));
        QCOMPARE(r.notas[pagamentos ? 2 : 1], gravadas);
        esperado.sort();
        QCOMPARE(notasDeTerceiros(), esperado);
    }

    // Importing the same month twice must replace each note, not add to it. Comparing the whole
    // register also catches a duplicated line or a detail row left over from the first run.
    void secondRunGivesTheSameRegister() {
        ImportacaoNotasServico(mes()).executa();
        const QStringList primeiro = registro();
        const auto r = ImportacaoNotasServico(mes()).executa();
        QVERIFY(!r.interrompida);
        QCOMPARE(registro(), primeiro);
    }

    void hostTextKeepsItsApostrophe() {
        // The row changed is the one kNfse is read from. The apostrophes, one inside and one near
        // the end, would close an SQL literal early if the import built its statement from the
        // text; the code has to arrive character for character.
        gBancoDados().execute(QStringLiteral("UPDATE NOTAFISCALS SET CODVERIFICACAO = ? WHERE NUMERONFE = ?"),
                              {QStringLiteral("D'AGUA'1"), QStringLiteral("202600000000451")});
        ParametrosImportacaoServicos p = mes();
        p.terceirosNrm = p.terceirosCpa = false;
        ImportacaoNotasServico(p).executa();
        QCOMPARE(campo("QZSFisNFSrM", "CODNFSE", kNfse).trimmed(), QStringLiteral("D'AGUA'1"));
    }

    void documentOfAnUnknownPartnerIsNamedNotWritten() {
        // A receipt of a partner the host registry does not hold: the participant cannot be created.
        gBancoDados().execute(QStringLiteral("UPDATE ADMANRMC SET ANRMC_TIPO = 'X', ANRMC_FORNECEDOR = '00077' "
                                             "WHERE ANRMC_NUM_NRM = '0000000901'"));
        ParametrosImportacaoServicos p = mes();
        p.propria = p.terceirosCpa = false;
        const auto r = ImportacaoNotasServico(p).executa();
        QCOMPARE(r.notas[1], 0);
        // The document is named by its receipt number, not by the number of the note it carries.
        QCOMPARE(r.semParticipante, QStringList{QStringLiteral("NRM 0000000901")});
        QVERIFY(m_dialogs->lastMessage().startsWith(QStringLiteral("Participante não cadastrado")));
        // The header is looked for under the participant that could not be created, to show that
        // no note was written with a dangling key.
        QCOMPARE(conta("QZSFisNFSrM", chave("0001", "E", "X00077", "0000007001", "1")), 0);
    }

    // A replacement removes the old note before it writes the new one, so a failure halfway must
    // undo the removal as well. The failure is provoked at the second line, when the new header
    // and first line have already gone in.
    void failedReplacementKeepsTheOldNote() {
        ServiceNoteGateway g(gBancoDados());
        const QStringList antes = registro();
        NotaServico n;
        n.cabecalho.chave = kGama;
        n.cabecalho.dataEmissao = QStringLiteral("20261103");
        LinhaNotaServico l;
        l.linha = QStringLiteral("1");
        n.linhas << l << l;  // the second insert meets the first's key
        // The error has to reach the caller: the import can only report a refused note if the
        // gateway does not swallow it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, g.substitui(n));
        QCOMPARE(registro(), antes);
        // Confirms that the old note does have a detail row. Without one, the comparison above
        // would say nothing about details surviving the failure.
        QCOMPARE(conta("QZSFisNFSrPr", kGama), 1);
    }

    // A database that refuses every note: the run goes on, and its end says once which notes
    // were not written and why, instead of one box per note.
    void refusedNotesToldOnce() {
        // Both triggers refuse the header's insert with the same word, which the test later looks
        // for in the messages. PostgreSQL needs a function for the trigger to run, and 23514 is
        // its code for a check violation, an error of the row and not of the connection. SQLite
        // raises the error directly in the trigger body.
        if (m_db.isPostgres()) {
            gBancoDados().execute(QStringLiteral("CREATE FUNCTION recusa_nota() RETURNS trigger AS $$ BEGIN RAISE "
                                                 "EXCEPTION 'recusada' USING ERRCODE = '23514'; END $$ LANGUAGE plpgsql"));
            gBancoDados().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON QZSFisNFSrM FOR EACH ROW "
                                                 "EXECUTE FUNCTION recusa_nota()"));
        } else {
            gBancoDados().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON QZSFisNFSrM BEGIN SELECT "
                                                 "RAISE(ABORT, 'recusada'); END"));
        }
        // Taken after the trigger exists and before the run. The refused notes must leave this
        // state untouched, lines and other details included.
        const QStringList antes = registro();
        const auto r = ImportacaoNotasServico(mes()).executa();
        // At least two refusals are needed; with a single one, one box per note and one box per
        // run would look alike.
        QVERIFY(r.falhas > 1);
        QCOMPARE(r.naoGravadas.size(), r.falhas);
        QVERIFY(!r.interrompida);
        QCOMPARE(registro(), antes);
        QStringList avisos;
        // Only messages carrying the database's own text are counted, so other notices of the run
        // do not disturb the check.
        for (const QString& m : m_dialogs->messages())
            if (m.contains(QStringLiteral("recusada"))) avisos << m;
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.first().startsWith(
            QStringLiteral("%1 Nota(s) Fiscal(is) de Serviço não foram gravadas").arg(r.falhas)));
        // The number of the demo NFS-e stands for the list of refused notes the message must give.
        QVERIFY(avisos.first().contains(QStringLiteral("202600000000451")));
    }

    void deleteTakesEveryDetail_data() {
        QTest::addColumn<bool>("comLinhas");
        QTest::newRow("with lines") << true;
        // The other details must go even when the note has no line, so their removal cannot hinge
        // on finding one.
        QTest::newRow("without lines") << false;
    }
    void deleteTakesEveryDetail() {
        QFETCH(bool, comLinhas);
        ServiceNoteGateway g(gBancoDados());
        if (!comLinhas) gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisNFSrIt WHERE ") + nfs::condicaoChave(),
                                              kGama.params());
        // The answer counts notes, not rows: it is 1 with lines and without them.
        QCOMPARE(g.exclui(kGama), 1);
        for (const char* t : {"QZSFisNFSrM", "QZSFisNFSrIt", "QZSFisNFSrIm", "QZSFisNFSrPr", "QZSFisNFSrCm"})
            QCOMPARE(conta(QLatin1String(t), kGama), 0);
        // A note stored again under that key starts without the old details.
        NotaServico n;
        // The new note has a key and nothing else. Details are tied to a note by the key alone, so
        // any row left behind by the delete would now belong to this one.
        n.cabecalho.chave = kGama;
        g.substitui(n);
        QCOMPARE(conta("QZSFisNFSrCm", kGama), 0);
    }

    void batchSelection_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QStringList>("numeros");
        // The numbers listed are the ones that must be deleted out of 99, 00120, 150, 1000 and SN.
        // The default range takes all the numeric ones and leaves SN.
        QTest::newRow("default range") << "" << "999999999" << QStringList{"99", "00120", "150", "1000"};
        // As text, "1000" would fall between "100" and "200" and "00120" would not. By value it is
        // the reverse: 120 is in and 1000 is out.
        QTest::newRow("by value, not as text") << "100" << "200" << QStringList{"00120", "150"};
        QTest::newRow("zero-filled bounds") << "000000100" << "000000200" << QStringList{"00120", "150"};
        QTest::newRow("one number") << "150" << "150" << QStringList{"150"};
        QTest::newRow("SN only") << "SN" << "SN" << QStringList{"SN"};
        // SN ranks after the numbers, so a range ending in it has no upper limit: 1000 and SN go,
        // while 99, 00120 and 150 lie below the start.
        QTest::newRow("numbers up to SN") << "1000" << "SN" << QStringList{"1000", "SN"};
    }
    void batchSelection() {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QStringList, numeros);
        const QStringList restam = excluiNumeros(m_dialogs, {"99", "00120", "150", "1000", "SN"}, inicial, final_, numeros);
        // Size is enough because excluiNumeros() adds an entry for each mismatch. For the range
        // 100 to 200, 5 - 2 = 3 entries must remain.
        QCOMPARE(restam.size(), 5 - numeros.size());
    }

    // NFS-e numbers run to 15 digits: the default bounds take them, and a bound typed as wide
    // as the stored number picks one.
    void batchSelectionLongNumbers_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QStringList>("numeros");
        // By value 202600000000451 is far above 999999999, yet it is selected: the default final
        // bound stands for no upper limit.
        QTest::newRow("default range") << "" << "999999999" << QStringList{"1000", "202600000000451"};
        QTest::newRow("typed 15-digit bounds") << "202600000000451" << "202600000000451"
                                               << QStringList{"202600000000451"};
        // The bound is one below the stored number, so the comparison has to be exact in the last
        // of the 15 digits.
        QTest::newRow("below a 15-digit bound") << "" << "202600000000450" << QStringList{"1000"};
    }
    void batchSelectionLongNumbers() {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QStringList, numeros);
        const QStringList restam = excluiNumeros(m_dialogs, {"1000", "202600000000451", "SN"}, inicial, final_, numeros);
        QCOMPARE(restam.size(), 3 - numeros.size());
        // None of these ranges ends in SN, so the note without a number must stay in all of them.
        QVERIFY(restam.contains(QStringLiteral("SN")));
    }

    void batchSelectionByDateKindAndSituation_data() {
        QTest::addColumn<bool>("emissao");
        QTest::addColumn<bool>("execucao");
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<QString>("periodo");  // first and last day, YYYYMMDD each
        QTest::addColumn<int>("selecionados");
        // Demo unit 0001: own 1001 (05/11), own 1002 cancelled (10/11), third-party 55 (emitted
        // 03/11, executed 06/11), foreign 9001 (14/11).
        QTest::newRow("both kinds") << true << true << false << "2026110420261130" << 3;
        // Note 55 was emitted on 03/11, the day before the period starts, and only its execution
        // on 06/11 falls inside. Without the execution date the count drops from 3 to 2, leaving
        // 1001 and 9001.
        QTest::newRow("emission only") << true << false << false << "2026110420261130" << 2;
        // The period starts on the very day note 55 was executed, so the first day counts as
        // inside.
        QTest::newRow("execution only") << false << true << false << "2026110620261113" << 1;
        // The flag selects the cancelled notes instead of the others, not in addition to them: of
        // the whole month only 1002 remains. In the rows above it is left out.
        QTest::newRow("cancelled") << true << true << true << "2026110120261130" << 1;
    }
    void batchSelectionByDateKindAndSituation() {
        QFETCH(bool, emissao);
        QFETCH(bool, execucao);
        QFETCH(bool, cancelados);
        QFETCH(QString, periodo);
        QFETCH(int, selecionados);
        FiltroExclusaoNotasServico f;
        f.empresa = QStringLiteral("01");
        f.unidade = QStringLiteral("0001");
        f.porEmissao = emissao;
        f.porExecucao = execucao;
        f.cancelados = cancelados;
        // The first eight characters are the first day, the rest the last day.
        f.dataInicial = periodo.left(8);
        f.dataFinal = periodo.mid(8);
        // Refusing the confirmation leaves the register as it is, while the number of notes
        // selected is still reported.
        m_dialogs->answers = {MsgAnswer::No};
        const auto r = excluiEmLote(nullptr, gBancoDados(), nfs::cabecalhos(), exclusaoLote(f));
        QCOMPARE(r.selecionados, selecionados);
        QCOMPARE(r.excluidos, 0);
    }

    void rangeChecks_data() {
        QTest::addColumn<QString>("numeroInicial");
        QTest::addColumn<QString>("numeroFinal");
        QTest::addColumn<QString>("partInicial");
        QTest::addColumn<QString>("mensagem");
        const QString maior = QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija");
        QTest::newRow("passes") << "" << "999999999" << "" << "";
        // As text, "200" would come after "1000" and the range would be refused.
        QTest::newRow("numbers by value") << "200" << "1000" << "" << "";
        QTest::newRow("inverted numbers") << "300" << "200" << "" << maior;
        // SN ranks above the numbers, so as a start it can only be followed by SN.
        QTest::newRow("SN before a number") << "SN" << "200" << "" << maior;
        QTest::newRow("not a number") << "12A" << "200" << "" << "Número inválido, verifique e corrija";
        // The start is greater by value, but the default final bound is open and must not refuse
        // it. In the next row the final bound is typed, and a difference of one in the last digit
        // is enough.
        QTest::newRow("an NFS-e number to the default final") << "202600000000451" << "999999999" << "" << "";
        QTest::newRow("inverted NFS-e numbers") << "202600000000452" << "202600000000451" << "" << maior;
        QTest::newRow("inverted participants") << "" << "999999999" << "ZZZZZZZZZZZZZZZ"
                                               << "Código do Participante inicial maior que o final, verifique e corrija";
    }
    void rangeChecks() {
        QFETCH(QString, numeroInicial);
        QFETCH(QString, numeroFinal);
        QFETCH(QString, partInicial);
        QFETCH(QString, mensagem);
        FiltroExclusaoNotasServico f;
        f.numeroInicial = numeroInicial;
        f.numeroFinal = numeroFinal;
        f.participanteInicial = partInicial;
        // Ends in Y, so the start made up of Z alone in the last row sorts after it, while the
        // empty start of the other rows passes.
        f.participanteFinal = QStringLiteral("ZZZZZZZZZZZZZY");
        QCOMPARE(verificaFaixas(f).mensagem, mensagem);
    }

    // The status that means cancelled depends on the city: C in Sao Paulo, 02 elsewhere. Each city
    // is also given the other's code, which must come out as regular, 00.
    void valuesOfTheImport_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("Sao Paulo cancelled") << "SAO PAULO" << "C" << "02";
        QTest::newRow("Sao Paulo 02 is not cancelled there") << "SAO PAULO" << "02" << "00";
        QTest::newRow("elsewhere cancelled") << "CAMPINAS" << "02" << "02";
        QTest::newRow("elsewhere C is regular") << "CAMPINAS" << "C" << "00";
    }
    void valuesOfTheImport() {
        QFETCH(QString, cidade);
        QFETCH(QString, status);
        QFETCH(QString, situacao);
        QCOMPARE(situacaoNotaPropria(cidade, status), situacao);
    }

    void demoFileCarriesTheNotes_data() {
        QTest::addColumn<int>("incidencia");
        QTest::addColumn<int>("apropriacao");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArrayList>("registros");
        // Each text begins with a line break, so it matches only at the start of a record, and
        // stops where the fields of interest end. In A120, 49,5 is 1.65 % of 3000, written with a
        // decimal comma and no trailing zero.
        QTest::newRow("criterion 9: block A")
            << 1 << 1 << 9
            << QByteArrayList{"\n|A001|0|", "\n|A010|12345678000195|", "\n|A100|0|1|F00009|", "\n|A170|001|SERV0002|",
                              "\n|A110|000001|", "\n|A111|0012345202640|1|", "\n|A120|3000|3000|49,5|20112026|", "\n|A100|0|1|00000000000003|",
                              "\n|A100|1|0|C00002|02|", "\n|A990|"};
        QTest::newRow("criterion 1: received services") << 2 << 0 << 1 << QByteArrayList{"\n|F500|", "\n|F525|"};
    }
    // No import is run here: the records come from the notes the demo register already holds.
    void demoFileCarriesTheNotes() {
        QFETCH(int, incidencia);
        QFETCH(int, apropriacao);
        QFETCH(int, tipo);
        QFETCH(QByteArrayList, registros);
        ParametrosSped p;
        p.empresa = QStringLiteral("01");
        // The generator takes its dates as day, month, year, unlike the year-first dates of the
        // import and of the batch delete.
        p.dataInicial = QStringLiteral("01112026");
        p.dataFinal = QStringLiteral("30112026");
        p.contador = QStringLiteral("CONTAB01").leftJustified(14);
        p.recibo = QString(41, QLatin1Char(' '));
        p.indAtiv = 2;
        p.codIncTrib = incidencia;
        p.codTipoCont = 1;
        p.indAproCred = apropriacao;
        p.tipoApuracao = tipo;
        p.rbTribMI = p.rbNaoTribMI = p.rbTribExp = p.rbCumulativa = p.rbTotal = QStringLiteral("0");
        p.dialeto = m_db.settings().dialect;
        // The directory and the file in it are removed when this object goes out of scope, so it
        // has to outlive the reading below.
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("demo.txt"));
        GeradorSped(p).gera(caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QByteArray& r : registros) QVERIFY2(bytes.contains(r), r.constData());
        // Finding the expected records is not enough: the whole file is then checked, and each
        // fault found is listed in the failure message.
        const QStringList faltas = ConfereArquivoSped(bytes);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    void contributionOnlyAboveZeroRate() {
        // 1000 at 1.65 % is 16.50. A rate left at its default value gives 0.00, not an error.
        QCOMPARE(valorContribuicao(Valor::fromInt(1000), *Valor::parse("1,65")).toPlain(2), QStringLiteral("16.50"));
        QCOMPARE(valorContribuicao(Valor::fromInt(1000), Valor()).toPlain(2), QStringLiteral("0.00"));
        // The percentage applies to what is left after the deduction: 1500 - 100 = 1400, and 50 %
        // of that is 700.00.
        QCOMPARE(parcela(*Valor::parse("1500,00") - Valor::fromInt(100), Valor::fromInt(50)).toPlain(2),
                 QStringLiteral("700.00"));
    }
};

VEXQZ_TEST_MAIN(TstServiceNotes)

}  // namespace in_tst_servicenotes
#include "tst_servicenotes.moc"
