// Goods-note import from the host's sales and receiving tables, on the demo month (11/2026):
// what each section takes and how it maps it, replacement by key, a failing write, the
// window's checks before a run. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/HostNoteImport.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIer.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_goodsimport_host {
using namespace vexqz;

namespace {
// Builds a key positionally: company, unit, type, model, participant, number, series. Company
// "01", model "55" and series "1" are fixed here, so a note of another series has to spell out its
// key.
ChaveNota chave(const QString& unidade, const QString& tipo, const QString& part, const QString& numero) {
    return {QStringLiteral("01"), unidade, tipo, QStringLiteral("55"), part, numero, QStringLiteral("1")};
}
// Works on the header, line and detail tables alike, because they share the key columns. The
// placeholders of condicaoChave() are filled by k.params(), so the two must keep the same order
// and count.
int conta(const QString& tabela, const ChaveNota& k) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + notas::condicaoChave(),
                k.params())
        .toInt();
}
// Whatever extra holds goes straight behind the key condition, so it must start with " AND" and
// bring no placeholder of its own: only the key's values are bound. On a table with several rows
// per note it has to narrow the query to one line. Blanks are kept, so padded columns compare with
// their padding or are trimmed by the caller.
QString campo(const QString& tabela, const QString& coluna, const ChaveNota& k, const QString& extra = {}) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(coluna, tabela) + notas::condicaoChave() + extra,
                k.params())
        .toString();
}
// Takes the number through Valor and prints two decimals, so 270 and 270.0 both read "270.00" and
// the expected text does not hang on how a backend returns the column. The column may also be an
// aggregate such as MIN(QUANTIDADE).
QString valor(const QString& tabela, const QString& coluna, const ChaveNota& k, const QString& extra = {}) {
    return Valor::fromVariant(gBancoDados().scalar(
                                  QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(coluna, tabela) +
                                      notas::condicaoChave() + extra,
                                  k.params()))
        .toPlain(2);
}
// The import takes its dates as year, month, day ("20261101"), while the window's fields are typed
// day first ("01112026"). Flags not set here keep the defaults of ParametrosImportacaoHost; each
// test switches off the sections it does not want.
ParametrosImportacaoHost mes(const QString& unidade = QStringLiteral("0001")) {
    ParametrosImportacaoHost p;
    p.unidade = unidade;
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.propriaEntrada = true;
    return p;
}
// Copies the rows of tabela that onde selects, each as muda leaves it.
void copia(const QString& tabela, const QString& onde, const std::function<void(QSqlRecord&)>& muda) {
    // The rows are all read, and the query closed by the end of its block, before the first
    // insert. Inserting while still reading could make the SELECT meet its own copies.
    QList<QSqlRecord> linhas;
    {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, onde));
        while (q.next()) linhas << q.record();
    }
    // QVERIFY returns from this helper only: when onde selects nothing the test is marked as
    // failed, but the calling slot goes on to its next statement.
    QVERIFY(!linhas.isEmpty());
    // Taken by value, so muda changes this copy and leaves the list untouched.
    for (QSqlRecord r : std::as_const(linhas)) {
        muda(r);
        QStringList colunas;
        QVariantList valores;
        // The column list comes from the record itself, so the copy carries every column of the
        // table without naming it here. Where the table has a unique key, muda must change part of
        // it or the insert is refused.
        for (int c = 0; c < r.count(); ++c) {
            colunas << r.fieldName(c);
            valores << r.value(c);
        }
        // One question mark is written per column: three columns give "(?, ?, ?)", filled from
        // valores in the same order.
        gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabela, colunas.join(QStringLiteral(", ")),
                                       QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                              valores);
    }
}
// Units are written out to eight characters with their trailing blanks, participants without
// theirs. "S" marks the notes issued and "E" the ones received.
const ChaveNota k3001 = chave("0001    ", "S", "C00001", "000003001");
const ChaveNota k3002 = chave("0001    ", "S", "C00002", "000003002");
const ChaveNota k3003 = chave("0001    ", "S", "C00001", "000003003");
const ChaveNota k3004 = chave("0001    ", "S", "C00001", "000003004");
// The one key of unit 0002; it shows that a run for unit 0001 leaves other units' notes alone.
const ChaveNota k601 = chave("0002    ", "S", "C00001", "000000601");
const ChaveNota k45901 = chave("0001    ", "E", "F00001", "000045901");
// Written out in full because its series is "2", which chave() cannot give.
const ChaveNota k7788 = {"01", "0001    ", "E", "55", "T00001", "000007788", "2"};
const ChaveNota k46012 = chave("0001    ", "E", "F00001", "000046012");
// An entry whose participant is a customer code, not a supplier's: the return that the own-issue
// receiving section takes.
const ChaveNota k3010 = chave("0001    ", "E", "C00001", "000003010");
}  // namespace

// Each slot runs the import, or the window in front of it, against the demo data and then reads
// the stored notes back by key. Slots delete registers, plant rows and even create a trigger
// without undoing it, so they depend on init opening the database anew before every slot and every
// data row. Messages the import would show are collected by the scripted dialog service and
// compared as text.
class TstGoodsImportHost : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Valid from init to cleanup; this class never deletes it itself.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Qt Test calls this before each test function and each of its data rows. The session's
    // company must be the "01" that chave() puts in the keys.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Runs after a failed test too, so the scripted service does not stay installed beyond its
    // slot. m_dialogs must not be used after this.
    void cleanup() { DialogService::install(nullptr); }

    // Only the sales section is left on. It stores three notes, 3001, 3003 and 3004: 3002 has no
    // instalments and 601 belongs to unit 0002.
    void salesNotesOfTheMonth() {
        ParametrosImportacaoHost p = mes();
        p.emissaoTerceiros = p.propriaEntrada = false;
        const auto r = ImportacaoNotasHost(p).executa();
        QVERIFY2(!r.interrompida, qPrintable(m_dialogs->messages().join('\n')));
        // notas counts by section: index 0 for sales, 1 for third-party receipts, 2 for receipts
        // on the unit's own notes. QVERIFY2 is used so that a wrong count prints the import's
        // messages.
        QVERIFY2(r.notas[0] == 3, qPrintable(m_dialogs->messages().join('\n')));
        QCOMPARE(m_dialogs->messages(), QStringList());
        // The note with its two lines, the host's totals, payment, freight indicator, framing and account.
        QCOMPARE(conta("QZSFisNFPrIt", k3001), 2);
        QCOMPARE(campo("QZSFisNFPrM", "STATUS", k3001), QStringLiteral("00"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOPAGAMENTO", k3001), QStringLiteral("1"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOFRETE", k3001), QStringLiteral("0"));
        QCOMPARE(campo("QZSFisNFPrM", "PROPRIATERCEIRO", k3001), QStringLiteral("P"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTICMS", k3001), QStringLiteral("270.00"));
        QCOMPARE(campo("QZSFisNFPrM", "CODNFSE", k3001).trimmed(),
                 QStringLiteral("35261112345678000195550010000030011100030017"));
        const QString l2 = QStringLiteral(" AND LINHA = '002'");
        QCOMPARE(campo("QZSFisNFPrIt", "STRIBICMS", k3001, l2), QStringLiteral("000"));
        QCOMPARE(campo("QZSFisNFPrIt", "CFOP", k3001, l2), QStringLiteral("5102"));
        QCOMPARE(campo("QZSFisNFPrIt", "NATUREZAOPER", k3001, l2), QStringLiteral("510201"));
        QCOMPARE(campo("QZSFisNFPrIt", "ENQUADRAIPI", k3001, l2), QStringLiteral("301"));
        // The two lines of the same note carry different codes, so the value has to be settled
        // line by line and not once for the note.
        QCOMPARE(campo("QZSFisNFPrIt", "ENQUADRAIPI", k3001, " AND LINHA = '001'"), QStringLiteral("999"));
        QCOMPARE(campo("QZSFisNFPrIt", "CODIGOCONTA", k3001, l2).trimmed(), QStringLiteral("3.1.01.001"));
        QCOMPARE(valor("QZSFisNFPrIt", "VALORCOFINS", k3001, l2), QStringLiteral("38.00"));
        // Without instalments the cash sale stays out; the cancelled one is "02".
        QCOMPARE(conta("QZSFisNFPrM", k3002), 0);
        QCOMPARE(campo("QZSFisNFPrM", "STATUS", k3003), QStringLiteral("02"));
        // The complementary note: its sums count the line whose fiscal code the host does not classify.
        QCOMPARE(campo("QZSFisNFPrM", "STATUS", k3004), QStringLiteral("06"));
        QCOMPARE(campo("QZSFisNFPrM", "DATAENTSAI", k3004), QStringLiteral("20261126"));
        QCOMPARE(conta("QZSFisNFPrIt", k3004), 1);
        QCOMPARE(campo("QZSFisNFPrIt", "MOVFISICOMERC", k3004), QStringLiteral("N"));
        QCOMPARE(valor("QZSFisNFPrM", "BASECALCICMS", k3004), QStringLiteral("95.00"));
        QCOMPARE(conta("QZSFisNFPrM", k601), 0);
    }

    // The counterpart of the previous test: with soComDuplicata off, the sale without instalments
    // is stored.
    void cashSaleWithoutTheInstalmentFilter() {
        ParametrosImportacaoHost p = mes();
        p.emissaoTerceiros = p.propriaEntrada = false;
        p.soComDuplicata = false;
        ImportacaoNotasHost(p).executa();
        // Its entry date "00000000" becomes the emission date.
        QCOMPARE(campo("QZSFisNFPrM", "DATAENTSAI", k3002), QStringLiteral("20261110"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOFRETE", k3002), QStringLiteral("9"));
    }

    // Runs both receiving sections. The month gives two third-party receipts, 45901 and 7788, and
    // one on the unit's own note, 3010.
    void receiptsOfTheMonth() {
        ParametrosImportacaoHost p = mes();
        p.emissaoPropria = false;
        // The carrier and the maintenance item are not SPED registers yet.
        gBancoDados().execute("DELETE FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = 'T00001        '");
        gBancoDados().execute("DELETE FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = 'SERV0001            '");
        // Proves that the DELETE really hit the padded code. Without it the later check that the
        // import created the carrier would pass on a row that had been there all along.
        QVERIFY(ParticipanteSpedNaoCadastradoProbe(QStringLiteral("T00001")));
        const auto r = ImportacaoNotasHost(p).executa();
        QCOMPARE(r.notas[1], 2);
        QCOMPARE(r.notas[2], 1);
        QCOMPARE(campo("QZSFisNFPrM", "PROPRIATERCEIRO", k45901), QStringLiteral("T"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTALDESP", k45901), QStringLiteral("10.00"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOFRETE", k45901), QStringLiteral("1"));
        // campo() does not trim, so the unit of measure is compared with its padding to six
        // characters.
        QCOMPARE(campo("QZSFisNFPrIt", "UNIDMEDIDA", k45901), QStringLiteral("PCT   "));
        // The carrier and the maintenance item were created first.
        QVERIFY(!ParticipanteSpedNaoCadastradoProbe(QStringLiteral("T00001")));
        QVERIFY(gBancoDados().exists("SELECT 1 FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?",
                                     {QStringLiteral("SERV0001            ")}));
        QCOMPARE(campo("QZSFisNFPrIt", "MOVFISICOMERC", k7788), QStringLiteral("N"));
        // No credit-bearing situation: left out while the box is ticked.
        QCOMPARE(conta("QZSFisNFPrM", k46012), 0);
        // The customer's return on the unit's own NF-e belongs to the own-issue section.
        QCOMPARE(campo("QZSFisNFPrM", "PROPRIATERCEIRO", k3010), QStringLiteral("P"));
        QCOMPARE(conta("QZSFisNFPrM", chave("0001    ", "E", "C00001", "000003010")), 1);
    }

    // The energy register has no type column, so its row leaves tipo empty. In the communication
    // register the type decides: an "E" is the same receipt and makes the import skip it, an "S"
    // is another document and does not.
    void receiptInAnotherRegisterIsSkipped_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("tipo");  // the note type column's value, when the register has one
        QTest::addColumn<bool>("pulada");
        QTest::newRow("energy document") << "QZSFisNFEnM" << "" << true;
        QTest::newRow("communication receipt") << "QZSFisNFCmM" << "E" << true;
        QTest::newRow("communication issue") << "QZSFisNFCmM" << "S" << false;
    }
    // Empties both other registers for the unit, plants a single document there under the key of
    // receipt 45901, then runs the third-party receipts alone.
    void receiptInAnotherRegisterIsSkipped() {
        QFETCH(QString, registro);
        QFETCH(QString, tipo);
        QFETCH(bool, pulada);
        // The distributor's NF-e 45901, imported before as an energy or communication document.
        for (const QString& t : {QStringLiteral("QZSFisNFEnM"), QStringLiteral("QZSFisNFCmM")})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    '").arg(t));
        // The type column, its value and its placeholder come or go together: with "E" the INSERT
        // has seven of each, with an empty tipo six. The type stands first in all three lists.
        const QString colunas = tipo.isEmpty() ? QString() : QStringLiteral("TIPONOTA, ");
        QVariantList valores = tipo.isEmpty() ? QVariantList() : QVariantList{tipo};
        valores << k45901.empresa << k45901.unidade << k45901.modelo << padTexto(k45901.participante, 14)
                << k45901.numero << QStringLiteral("1  ");  // the series as the host gives it
        gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2CODIGOEMP, CODIGOUNIDADE, MODELONOTA, CODPARTICIPANTE, "
                                             "NUMERO, SERIE) VALUES (%3?, ?, ?, ?, ?, ?)")
                                  .arg(registro, colunas, tipo.isEmpty() ? QString() : QStringLiteral("?, ")),
                              valores);
        ParametrosImportacaoHost p = mes();
        p.emissaoPropria = p.propriaEntrada = false;
        const auto r = ImportacaoNotasHost(p).executa();
        // A skipped receipt is counted in ignoradas, so it is told apart from one that was never
        // found.
        QCOMPARE(r.ignoradas, pulada ? 1 : 0);
        QCOMPARE(conta("QZSFisNFPrM", k45901), pulada ? 0 : 1);
        // The other receipt of the month is imported either way.
        QCOMPARE(conta("QZSFisNFPrM", k7788), 1);
    }

    // October lies outside the demo month, so each of the three sections finds nothing and says
    // so. The list is compared whole, which also fixes the order of the sections and one message
    // for each.
    void sectionsWithoutNotesSayso() {
        ParametrosImportacaoHost p = mes();
        p.dataInicial = QStringLiteral("20261001");
        p.dataFinal = QStringLiteral("20261031");
        ImportacaoNotasHost(p).executa();
        QCOMPARE(m_dialogs->messages(),
                 QStringList({"Não existem Notas Fiscais de Saída a importar para os parâmetros informados",
                              "Não existem Notas Fiscais de Recebimento a importar para os parâmetros informados",
                              "Não existem Nota Fiscal Própia de Recebimento a importar para os parâmetros informados"}));
    }

    // Imports the month twice and expects the same tables after the second run as after the first.
    void replaceByKeyIsIdempotent() {
        ImportacaoNotasHost(mes()).executa();
        // A detail kept by hand is gone once the note is imported again; nothing is doubled.
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisNFPrCm (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                             "CODPARTICIPANTE, NUMERO, SERIE, CODIGO, TXTCOMPLEMTO) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, '000001', 'TEXTO')"),
                              k3001.params());
        // Counted over the whole tables and after the first run, so a note doubled under any key
        // would show, not only one of 3001.
        const int notas = gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrM").toInt();
        const int linhas = gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrIt").toInt();
        const auto r = ImportacaoNotasHost(mes()).executa();
        QVERIFY(!r.interrompida);
        QCOMPARE(gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrM").toInt(), notas);
        QCOMPARE(gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrIt").toInt(), linhas);
        QCOMPARE(conta("QZSFisNFPrCm", k3001), 0);
        QCOMPARE(conta("QZSFisNFPrIt", k3001), 2);
    }

    // What a run replaces under a note's key besides a note it stored before.
    void replacesWhatTheKeyHolds_data() {
        QTest::addColumn<bool>("repetida");
        // Two receipts of the host with the same NF-e of the same supplier: one note, the later.
        QTest::newRow("key the host repeats") << true;
        // A detail left under the key with no note of its own goes with the replacement.
        QTest::newRow("detail without its note") << false;
    }
    // Either repeats receipt 101 in the host's tables under a new number, or plants a detail
    // without its note, then imports the third-party receipts and expects one clean note under the
    // key.
    void replacesWhatTheKeyHolds() {
        QFETCH(bool, repetida);
        ParametrosImportacaoHost p = mes();
        p.emissaoPropria = p.propriaEntrada = false;
        if (repetida) {
            // Serves the header and the line table alike. indexOf gives -1 for a missing field, so
            // a record without ANRMC_NUM_NRM is taken as a line and gets its new number in
            // ANRMI_NUM_NRM.
            const auto outra = [](QSqlRecord& r) {
                r.setValue(r.indexOf(QStringLiteral("ANRMC_NUM_NRM")) >= 0 ? QStringLiteral("ANRMC_NUM_NRM")
                                                                             : QStringLiteral("ANRMI_NUM_NRM"),
                           QStringLiteral("0000000199"));
                // Only lines have this field. The quantity 7 marks the lines of the copied
                // receipt, so the test can tell whose lines were stored last.
                if (r.indexOf(QStringLiteral("ANRMI_QTD_BRUTA")) >= 0) r.setValue(QStringLiteral("ANRMI_QTD_BRUTA"), 7);
            };
            // Header and lines are both copied, so receipt 199 is complete in itself and differs
            // from 101 only in number and quantity.
            copia(QStringLiteral("ADMANRMC"), QStringLiteral("ANRMC_NUM_NRM = '0000000101'"), outra);
            copia(QStringLiteral("ADMANRMI"), QStringLiteral("ANRMI_NUM_NRM = '0000000101'"), outra);
        } else {
            gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisNFPrCm (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                                 "CODPARTICIPANTE, NUMERO, SERIE, CODIGO, TXTCOMPLEMTO) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, '000001', 'TEXTO')"),
                                  k45901.params());
        }
        const auto r = ImportacaoNotasHost(p).executa();
        QVERIFY2(!r.interrompida && r.naoGravadas.isEmpty(), qPrintable(r.naoGravadas.join(u'\n')));
        QCOMPARE(conta("QZSFisNFPrM", k45901), 1);
        QCOMPARE(conta("QZSFisNFPrCm", k45901), 0);
        if (repetida) {
            // The count is of receipts written, not of notes left: 45901 twice and 7788 once make
            // 3, although 45901 ends as a single header.
            QCOMPARE(r.notas[1], 3);
            QCOMPARE(valor("QZSFisNFPrIt", "MIN(QUANTIDADE)", k45901), QStringLiteral("7.00"));
        }
    }

    // Stores the month, marks the stored lines, makes the database refuse one line of note 3001
    // and imports again. The old note has to come through whole.
    void failingInsertKeepsTheOldNote() {
        if (m_db.isPostgres()) QSKIP("the refusing trigger is written for SQLite");
        ImportacaoNotasHost(mes()).executa();
        // The second import would bring the same contents, so the mark is what tells the old lines
        // from new ones.
        gBancoDados().execute(QStringLiteral("UPDATE QZSFisNFPrIt SET DESCRICAO = 'ANTIGA' WHERE NUMERO = '000003001'"));
        gBancoDados().execute(QStringLiteral(
            "CREATE TRIGGER recusa_linha BEFORE INSERT ON QZSFisNFPrIt WHEN NEW.LINHA = '002' AND NEW.NUMERO = '000003001' "
            "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END"));
        // Drops the first run's messages, so the last one can only come from the second.
        m_dialogs->clear();
        const auto r = ImportacaoNotasHost(mes()).executa();
        QVERIFY(r.interrompida);
        QVERIFY(m_dialogs->lastMessage().contains(QStringLiteral("linha recusada")));
        QCOMPARE(conta("QZSFisNFPrIt", k3001), 2);
        QCOMPARE(campo("QZSFisNFPrIt", "DESCRICAO", k3001, " AND LINHA = '001'"), QStringLiteral("ANTIGA"));
        QCOMPARE(campo("QZSFisNFPrM", "STATUS", k3001), QStringLiteral("00"));
    }

    // Each row breaks one condition and keeps the others good, so the message names the check that
    // stopped the run. November has 30 days, which makes 31112026 invalid; "ZZZZZ" sorts after the
    // "NFE01" that the test puts as the end of the range.
    void checksBeforeARun_data() {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<bool>("nenhumTipo");
        QTest::addColumn<QString>("faixaEnt");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unit blank") << "" << "01112026" << "30112026" << false << "" << "Unidade inválida. Não pode estar em branco";
        QTest::newRow("unit unknown") << "9999" << "01112026" << "30112026" << false << "" << "Unidade não cadastrada. Verifique e corrija";
        QTest::newRow("date blank") << "0001" << "" << "30112026" << false << "" << "Informe a data inicial de emissão/entrada a importar.";
        QTest::newRow("date invalid") << "0001" << "31112026" << "30112026" << false << "" << "Data inválida. Verifique e corrija.";
        QTest::newRow("date future") << "0001" << "01112026" << "31122199" << false << "" << "Data não pode ser a futuro. Verifique e corrija.";
        QTest::newRow("inverted") << "0001" << "30112026" << "01112026" << false << "" << "Data inicial não pode ser maior a final. Verifique e corrija.";
        QTest::newRow("no kind") << "0001" << "01112026" << "30112026" << true << "" << "Pelo menos um Tipo de Nota deverá ser selecionado, verifique e corrija";
        QTest::newRow("range") << "0001" << "01112026" << "30112026" << false << "ZZZZZ" << "Tipo de documento inicial maior que a final, verifique e corrija";
    }
    // Fills the window and calls importa() directly, without going through the button or the
    // validation of each field, so the checks must be made by importa() itself.
    void checksBeforeARun() {
        QFETCH(QString, unidade);
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(bool, nenhumTipo);
        QFETCH(QString, faixaEnt);
        QFETCH(QString, mensagem);
        frmMovQZSNfpIer w;
        w.txtUnidade->setText(unidade);
        w.txtInicial->setTypedText(inicial);
        w.txtFinal->setTypedText(final_);
        if (nenhumTipo)
            for (QCheckBox* c : w.chkTipoNota) c->setChecked(false);
        w.txtDocEntInicial->setText(faixaEnt);
        w.txtDocEntFinal->setText(QStringLiteral("NFE01"));
        const auto r = w.importa();
        QVERIFY(r.interrompida);
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
        // The message alone would not show that the run stopped in time; note 3001, which a good
        // run stores, must be missing.
        QCOMPARE(gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrM WHERE NUMERO = '000003001'").toInt(), 0);
    }

    // Goes through the window in the order a user would: unit, initial date, final date, and only
    // then the run.
    void windowRunsTheImport() {
        frmMovQZSNfpIer w;
        QVERIFY(!w.cmdIncluir->isEnabled());
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        // Validating the unit also pads the field to the eight characters the keys use.
        QCOMPARE(w.txtUnidade->text(), QStringLiteral("0001    "));
        // Typed with a two-digit year on purpose; the field reads 01112026 by the end of the test.
        w.txtInicial->setTypedText(QStringLiteral("011126"));
        w.txtFinal->setTypedText(QStringLiteral("30112026"));
        QVERIFY(w.validaFinal());
        QVERIFY(w.cmdIncluir->isEnabled());
        const auto r = w.importa();
        QVERIFY(!r.interrompida);
        // Three sales notes and two third-party receipts, the same counts the section tests
        // expect.
        QCOMPARE(r.notas[0] + r.notas[1], 5);
        QCOMPARE(w.txtInicial->typedText(), QStringLiteral("01112026"));
        // After a run the button waits for the final date to be validated again.
        QVERIFY(!w.cmdIncluir->isEnabled());
    }

private:
    // True while the participant has no row. The code is padded to 14 characters as the table
    // holds it: "T00001" gets eight blanks.
    static bool ParticipanteSpedNaoCadastradoProbe(const QString& codigo) {
        return !gBancoDados().exists("SELECT 1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?",
                                     {padTexto(codigo, 14)});
    }
};

VEXQZ_TEST_MAIN(TstGoodsImportHost)

}  // namespace in_tst_goodsimport_host
#include "tst_goodsimport_host.moc"
