// Goods-note register: field validations, line sum checks, delete with all details,
// batch delete by its filters and the detail-window protocol, on the demo database. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/goodsnotes/frmMovQZSNfp.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpExl.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIt.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpPr.h"
#include "frame/document/DocumentTable.h"
#include "sped/registers/goodsnotes/RegrasNotaMercadoria.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_goodsnote {
using namespace vexqz;

namespace {
// Key parts in order: company, unit, direction, model, participant, number, series. Each value is
// blank-filled or zero-filled to its stored width, for example unit "0001" to 8 characters and
// series "1" to 3, because the counts and reads below bind these texts as they stand.
const ChaveNota kNota1001{"01", "0001    ", "S", "55", "C00001        ", "000001001", "1  "};
const ChaveNota kNota1002{"01", "0001    ", "S", "55", "C00002        ", "000001002", "1  "};
const ChaveNota kNota45678{"01", "0001    ", "E", "01", "F00001        ", "000045678", "1  "};

// Counts the rows of one table that carry the note's key. The table name is put into the text,
// while the key values are bound, so `k.params()` must give the values in the order
// `condicaoChave()` expects. For QZSFisNFPrM the tests expect 1 or 0; for a detail table it is the
// number of rows under the note.
int conta(const QString& tabela, const ChaveNota& k) {
    return gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + notas::condicaoChave(),
                                k.params()).toInt();
}
// Adds up the rows of the four detail tables and leaves out the header table QZSFisNFPrM, so a
// zero here says nothing about the note itself. Tests that delete a note check both counts.
int detalhes(const ChaveNota& k) {
    return conta("QZSFisNFPrIt", k) + conta("QZSFisNFPrIm", k) + conta("QZSFisNFPrPr", k) + conta("QZSFisNFPrCm", k);
}
// Puts a stored note on screen as Enter in its series would.
void mostra(frmMovQZSNfp& w, const ChaveNota& k) {
    (k.tipoNota == "E" ? w.optEntrada : w.optSaida)->click();
    // `setText` only places the text and runs none of the validations, so the values have to be in
    // their stored width already, as they are in the constants above.
    w.txtUnidade->setText(k.unidade);
    w.txtCodParticipante->setText(k.participante);
    w.txtTipoDocumento->setText(k.modelo);
    w.txtNumeroNota->setText(k.numero);
    w.txtSerie->setText(k.serie);
    // Must come after all the other key fields, since this step looks the note up by the whole
    // key. Its result is not returned, so a caller that depends on the note being found checks a
    // button or a grid afterwards.
    w.validaSerie();
}
}  // namespace

// Qt Test runs `init` and `cleanup` around every test function and every data row, so each row
// sets up its own database and dialog script. The expected values rely on that: one batch delete
// row removes note 000001001 and the next one expects it to be there again.
class TstGoodsNote : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Stands in for the message boxes: it records what was shown and replies from the queued
    // `answers`. A new one is made before each row, so neither messages nor unused answers carry
    // over to the next.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // Has to equal the company in the key constants and the CODIGOEMP in the batch delete
        // query, or windows and checks would look at different notes.
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // For accepted rows `resultado` is the text the field must hold after validation; for rejected
    // rows it stays empty and is not compared. An empty `mensagem` is itself an expectation: no
    // message may appear.
    void headerValidation_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("resultado");
        const QString futuro = QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
        QTest::newRow("unit blank") << "txtUnidade" << "S" << " " << false << "Unidade inválida. Não pode estar em branco" << "";
        QTest::newRow("unit unknown") << "txtUnidade" << "S" << "9999" << false << "Unidade não cadastrada. Verifique e corrija" << "";
        QTest::newRow("unit padded") << "txtUnidade" << "S" << "0001" << true << "" << "0001    ";
        QTest::newRow("participant unknown") << "txtCodParticipante" << "S" << "X1" << false << "Código de participante não cadastrado, verifique e corrija" << "";
        QTest::newRow("model unknown") << "txtTipoDocumento" << "S" << "99" << false << "Código de Modelo de documento não cadastrado, verifique e corrija" << "";
        // Validation also rewrites the field into its stored form: "123" becomes the nine digits
        // "000000123", just as unit "0001" gets four blanks and a blank series becomes three.
        QTest::newRow("number zero-filled") << "txtNumeroNota" << "S" << "123" << true << "" << "000000123";
        QTest::newRow("number letters") << "txtNumeroNota" << "S" << "12a" << false << "Número inválido, verifique e corrija" << "";
        QTest::newRow("series blank") << "txtSerie" << "S" << "" << true << "" << "   ";
        QTest::newRow("situation blank") << "txtSitDocumento" << "S" << "" << false << "Código de Situação de documento inválido, não pode ser brancos" << "";
        QTest::newRow("total zero") << "txtValorTotal" << "S" << "0" << false << "Valor total do documento inválido, verifique e corrija" << "";
        QTest::newRow("discount zero") << "txtValorTotalDesc" << "S" << "0" << true << "" << "0,00";
        // The bound itself is accepted and one cent more is refused, so the comparison is
        // inclusive. The accepted text comes back with thousands points and two decimals.
        QTest::newRow("discount at bound") << "txtValorTotalDesc" << "S" << "922337203685477" << true << "" << "922.337.203.685.477,00";
        QTest::newRow("discount above bound") << "txtValorTotalDesc" << "S" << "922337203685477,01" << false << "Valor total do desconto inválido, verifique e corrija" << "";
        QTest::newRow("st base not a number") << "txtBCICMSST" << "S" << "abc" << false << "Valor da base de cálculo do ICMS por substituição tributária inválido, verifique e corrija" << "";
        // This message differs from the one for "abc" only by the comma after "tributária". The
        // two cases have separate texts, and the comparison is exact.
        QTest::newRow("st base negative") << "txtBCICMSST" << "S" << "-1" << false << "Valor da base de cálculo do ICMS por substituição tributária, inválido, verifique e corrija" << "";
        // A six-digit date gets its century from the two-digit year: 24 becomes 2024, while 90 in
        // the next row becomes 1990.
        QTest::newRow("issue DDMMYY") << "txtDataEmissão" << "S" << "010224" << true << "" << "01022024";
        QTest::newRow("issue 1990") << "txtDataEmissão" << "S" << "010290" << true << "" << "01021990";
        QTest::newRow("issue future") << "txtDataEmissão" << "S" << "31122099" << false << futuro << "";
        // An exit may go without this date, but an entry must have one, as the next row shows.
        // This is why `tipo` is a column.
        QTest::newRow("exit without date") << "txtDataExec" << "S" << "" << true << "" << "";
        QTest::newRow("entry without date") << "txtDataExec" << "E" << "" << false << "Data Entrada deverá ser informada. Verifique e corrija." << "";
        // Measured against the issue date 10112026 that the test types for every row: the day
        // before is refused, and the same day is accepted in the next row.
        QTest::newRow("entry before issue") << "txtDataExec" << "E" << "09112026" << false << "Data Entrada/Saída não pode ser menor que a emissão do documento. Verifique e corrija." << "";
        QTest::newRow("entry same day") << "txtDataExec" << "E" << "10112026" << true << "" << "10112026";
        // The apostrophe is replaced by a blank and the text filled up to 60 characters, so "a'b"
        // ends as "a b" and 57 more blanks.
        QTest::newRow("nfe key apostrophe") << "txtChaveNFSE" << "S" << "a'b" << true << "" << QString("a b").leftJustified(60);
    }
    void headerValidation() {
        QFETCH(QString, campo);
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        QFETCH(QString, resultado);
        frmMovQZSNfp w;
        (tipo == "E" ? w.optEntrada : w.optSaida)->click();
        // Typed before the field under test, because the entry and exit date rows are compared
        // with it.
        w.txtDataEmissao->setTypedText(QStringLiteral("10112026"));
        // Finds the field by its object name, which must match exactly. The issue date rows use
        // the accented "txtDataEmissão", although the C++ member is `txtDataEmissao`, so a new row
        // must use the object name and not the member name.
        QLineEdit* e = w.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        // Masked fields are filled and read through their typed characters only, which is why
        // expected dates are written as "01022024" without separators.
        if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setTypedText(texto);
        else e->setText(texto);
        // Maps object names to the validation of that field. The lambdas hold `w` by reference, so
        // they can only be used while this window exists.
        const QHash<QString, std::function<bool()>> validacoes = {
            {"txtUnidade", [&] { return w.validaUnidade(); }},
            {"txtCodParticipante", [&] { return w.validaParticipante(); }},
            {"txtTipoDocumento", [&] { return w.validaModelo(); }},
            {"txtNumeroNota", [&] { return w.validaNumero(); }},
            {"txtSerie", [&] { return w.validaSerie(); }},
            {"txtSitDocumento", [&] { return w.validaSituacao(); }},
            {"txtDataEmissão", [&] { return w.validaDataEmissao(); }},
            {"txtDataExec", [&] { return w.validaDataEntSai(); }},
            {"txtChaveNFSE", [&] { return w.validaChaveNfe(); }}};
        // Fields not in the table, such as `txtValorTotal` or `txtBCICMSST`, are amounts and share
        // `validaValor`. The `contains` test is needed because `value` would return an empty
        // function for a missing name, and calling that throws.
        const bool ok = validacoes.contains(campo) ? validacoes.value(campo)() : w.validaValor(e);
        QCOMPARE(ok, aceito);
        QCOMPARE(m_dialogs->messages().isEmpty() ? QString() : m_dialogs->lastMessage(), mensagem);
        if (aceito) {
            auto* m = qobject_cast<MaskedEdit*>(e);
            QCOMPARE(m ? m->typedText() : e->text(), resultado);
        }
    }

    // No direction is chosen at first, so the refusal also shows that a new window does not start
    // as an entry. Once it is an entry, a note not issued by the company is accepted and
    // `emissor()` gives "T".
    void ownIssueRule() {
        frmMovQZSNfp w;
        w.chkEmissor->setChecked(false);
        QVERIFY(!w.validaEmissor());
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Só Notas de Saída do proprio serão aceitas"));
        w.optEntrada->click();
        QVERIFY(w.validaEmissor());
        QCOMPARE(w.emissor(), QStringLiteral("T"));
    }

    // `linha` is the line keyed before the field is tested: "001" is a stored line of the note,
    // "003" is a new one, and an empty value means the line number itself is under test.
    void lineValidation_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("resultado");
        const QString excede = QStringLiteral("Valor excede ao total informado na Nota Fiscal, verifique e corrija");
        QTest::newRow("line 7") << "" << "txtLinha" << "7" << true << "" << "007";
        QTest::newRow("line zero") << "" << "txtLinha" << "000" << false << "Número da linha deverá ser maior que zero(0)" << "";
        QTest::newRow("line blank") << "" << "txtLinha" << "" << false << "Número inválido, não pode ser brancos" << "";
        QTest::newRow("item blank") << "003" << "txtMercadoria" << "" << false << "Código de Item deverá ser informado" << "";
        QTest::newRow("item unknown") << "003" << "txtMercadoria" << "XYZ" << false << "Código de Item não cadastrado, verifique e corrija" << "";
        QTest::newRow("item padded") << "003" << "txtMercadoria" << "PROD0001" << true << "" << QString("PROD0001").leftJustified(20);
        QTest::newRow("nature blank") << "003" << "txtNatOper" << "" << true << "" << "      ";
        QTest::newRow("ipi cst blank") << "003" << "txtSTribIPI" << "" << false << "Código da Situação Tributária referente ao IPI/PASEP inválido. Não pode estar em branco" << "";
        // Accepted and yet with a message: the code is only commented on, not refused. A caller
        // therefore cannot take a shown message as a sign of failure.
        QTest::newRow("pis cst 01 notice") << "003" << "txtSTribPIS" << "01" << true << "Código da Situação Tributária será validado pela receita com os valores de 50 a 66, 70 a 75, 98 ou 99." << "01";
        QTest::newRow("pis cst 50") << "003" << "txtSTribPIS" << "50" << true << "" << "50";
        QTest::newRow("quantity negative") << "003" << "txtQuantidade" << "-1" << false << "Quantidade inválida, verifique e corrija" << "";
        QTest::newRow("quantity five decimals") << "003" << "txtQuantidade" << "1,5" << true << "" << "1,50000";
        QTest::newRow("item value zero") << "003" << "txtValorTotalMerc" << "0" << false << "Valor inválido, verifique e corrija" << "";
        // The upper limit is inclusive: 100 passes and 100,01 in the next row does not.
        QTest::newRow("rate 100") << "003" << "txtPercICMS" << "100" << true << "" << "100,00";
        QTest::newRow("rate above 100") << "003" << "txtPercICMS" << "100,01" << false << "Percentual inválido, verifique e corrija" << "";
        // The note's goods total is taken by lines 001 and 002 already.
        QTest::newRow("new line exceeds") << "003" << "txtValorTotalMerc" << "0,01" << false << excede << "";
        // When a stored line is changed, its old amount is left out of the sum. The other line
        // plus 2.500,00 gives exactly the note's goods total, so this passes, and one cent more in
        // the next row exceeds it.
        QTest::newRow("own value left out") << "001" << "txtValorTotalMerc" << "2.500,00" << true << "" << "2.500,00";
        QTest::newRow("own value above") << "001" << "txtValorTotalMerc" << "2500,01" << false << excede << "";
        QTest::newRow("pis base up to total") << "003" << "txtBCPIS" << "0" << true << "" << "0,00";
    }
    void lineValidation() {
        QFETCH(QString, linha);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        QFETCH(QString, resultado);
        frmMovQZSNfpIt w;
        w.defineNota(kNota1001, {}, {}, {}, QStringLiteral("00"));
        w.txtLinha->setText(linha);
        // Reads the stored line or starts a new one, so that the field check knows which line's
        // amount to leave out of the sums.
        if (!linha.isEmpty()) QVERIFY(w.validaChave());
        // Drops whatever the key step may have shown, so that the comparison below sees only
        // messages of the field under test.
        m_dialogs->clear();
        QLineEdit* e = w.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        e->setText(texto);
        // The line number is the key of the window and goes through `validaChave`, while the other
        // fields go through `validaCampo`.
        const bool ok = campo == "txtLinha" ? w.validaChave() : w.validaCampo(e);
        QCOMPARE(ok, aceito);
        QCOMPARE(m_dialogs->messages().isEmpty() ? QString() : m_dialogs->lastMessage(), mensagem);
        if (aceito) QCOMPARE(e->text(), resultado);
    }

    // Validating the PIS rate fills an empty base from the item value and computes the amount:
    // 1.000,00 at 1,65 % gives 16,50. The quantity pair then replaces that amount with its own
    // result.
    void newLineProposesPisFromItemValue() {
        frmMovQZSNfpIt w;
        w.defineNota(kNota1001, {}, {}, {}, QStringLiteral("06"));
        w.txtLinha->setText("3");
        QVERIFY(w.validaChave());
        // An enabled include button shows that "3" was taken as a line not yet stored.
        QVERIFY(w.cmdIncluir->isEnabled());
        // Only set, not validated: the base must be proposed while the rate is being validated,
        // without the item value having been left by the user first.
        w.txtValorTotalMerc->setText(QStringLiteral("1.000,00"));
        w.txtPercPIS->setText(QStringLiteral("1,65"));
        QVERIFY(w.validaCampo(w.txtPercPIS));
        QCOMPARE(w.txtBCPIS->text(), QStringLiteral("1.000,00"));
        QCOMPARE(w.txtValorPIS->text(), QStringLiteral("16,50"));
        // Quantity pair: base 10 x R$ 0,5 gives 5,00.
        w.txtBCPISQtd->setText("10");
        QVERIFY(w.validaCampo(w.txtBCPISQtd));
        w.txtPercPISQtd->setText("0,5");
        QVERIFY(w.validaCampo(w.txtPercPISQtd));
        QCOMPARE(w.txtValorPIS->text(), QStringLiteral("5,00"));
    }

    // `linha` names the row being keyed, whose stored amount is left out, and `valor` is its new
    // amount, written with a decimal point. The LIN1, LIN8 and IMP3 rows test a running sum that
    // may stay below the note's total but not pass it. LINT and IMPT take no row and compare the
    // sum as it is stored.
    void sumChecks_data() {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("diverge");
        QTest::newRow("LIN1 other lines full") << "00" << "LIN1" << "003" << "0.01" << true;
        QTest::newRow("LIN1 own line equal") << "00" << "LIN1" << "001" << "2500.00" << false;
        QTest::newRow("LIN1 own line above") << "00" << "LIN1" << "001" << "2500.01" << true;
        // With situation 06 the amount is not held against the note, however large it is.
        QTest::newRow("LIN1 complementary") << "06" << "LIN1" << "003" << "99999" << false;
        QTest::newRow("LIN2 against total") << "00" << "LIN2" << "003" << "0" << false;
        QTest::newRow("LIN8 icms") << "00" << "LIN8" << "002" << "162.01" << true;
        QTest::newRow("LINT lines match") << "00" << "LINT" << "" << "0" << false;
        // For imports the row is named by its document, here "DI1", and not by a line number.
        // 56.10 just reaches the total and 56.11 passes it.
        QTest::newRow("IMP3 up to total") << "00" << "IMP3" << "DI1" << "56.10" << false;
        QTest::newRow("IMP3 above total") << "00" << "IMP3" << "DI1" << "56.11" << true;
        // The final check also reports a sum that is too low, unlike IMP3, which lets the user
        // stay below the total while still keying. The same note under situation 07 in the next
        // row is not compared.
        QTest::newRow("IMPT short") << "00" << "IMPT" << "" << "0" << true;
        QTest::newRow("IMPT cancelled") << "07" << "IMPT" << "" << "0" << false;
        // A key the gateway does not know counts as no divergence, so a mistyped key in a caller
        // would switch its check off silently.
        QTest::newRow("unknown key") << "00" << "XXX" << "" << "1" << false;
    }
    void sumChecks() {
        QFETCH(QString, situacao);
        QFETCH(QString, chave);
        QFETCH(QString, linha);
        QFETCH(QString, valor);
        QFETCH(bool, diverge);
        // The result of `parse` is dereferenced without a test, so `valor` must be a readable
        // number in every row.
        QCOMPARE(GoodsNoteGateway::divergeTotais(situacao, chave, kNota1001, linha, *Valor::parse(valor)), diverge);
    }

    // The line amount rule without a window: the answer names the message and its field.
    void lineAmountRule_data() {
        QTest::addColumn<QString>("texto");
        // The range travels as an int and is turned back into `FaixaValor` at the call.
        QTest::addColumn<int>("faixa");
        QTest::addColumn<QString>("chaveSoma");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letters") << "1a" << int(FaixaValor::ZeroOuMais) << "" << "003" << "Valor inválido";
        QTest::newRow("negative") << "-0,01" << int(FaixaValor::ZeroOuMais) << "" << "003" << "Valor inválido";
        QTest::newRow("zero where above zero") << "0" << int(FaixaValor::AcimaDeZero) << "" << "003" << "Valor inválido";
        QTest::newRow("rate above 100") << "100,01" << int(FaixaValor::Percentual) << "" << "003" << "Valor inválido";
        QTest::newRow("lines past the note") << "0,01" << int(FaixaValor::AcimaDeZero) << "LIN1" << "3" << kMsgExcedeTotalNota;
        QTest::newRow("own line left out") << "2.500,00" << int(FaixaValor::AcimaDeZero) << "LIN1" << "1" << "";
    }
    void lineAmountRule() {
        QFETCH(QString, texto);
        QFETCH(int, faixa);
        QFETCH(QString, chaveSoma);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        const VerificacaoLinha r = verificaValorLinha(QStringLiteral("txtValorTotalMerc"), texto, FaixaValor(faixa),
                                                      QStringLiteral("Valor inválido"), chaveSoma, QStringLiteral("00"),
                                                      kNota1001, linha);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.campo, QStringLiteral("txtValorTotalMerc"));
        // The parsed value is present exactly when there is no message, so a caller can test
        // either one.
        QCOMPARE(r.valor.has_value(), mensagem.isEmpty());
        // The rule only returns its finding; showing the message is left to the window.
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // Runs the delete three ways: refused by the user, confirmed, and on a note without lines.
    // Header and details are counted separately, because a header delete alone would leave
    // orphaned details unnoticed.
    void deleteTakesEveryDetail() {
        frmMovQZSNfp w;
        mostra(w, kNota1001);
        QVERIFY(w.cmdExcluir->isEnabled());
        QVERIFY(detalhes(kNota1001) > 0);
        m_dialogs->answers << MsgAnswer::No;
        w.exclui();
        QCOMPARE(conta("QZSFisNFPrM", kNota1001), 1);
        // Shows the note again, so that the second delete starts from a freshly read note whatever
        // the refused one left on screen.
        mostra(w, kNota1001);
        m_dialogs->answers << MsgAnswer::Yes;
        w.exclui();
        QCOMPARE(m_dialogs->shown.last().title, QStringLiteral("ATENÇÃO!!!"));
        QCOMPARE(conta("QZSFisNFPrM", kNota1001), 0);
        QCOMPARE(detalhes(kNota1001), 0);
        // A note without lines goes without a question, its other details with it.
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisNFPrCm (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                             "CODPARTICIPANTE, NUMERO, SERIE, CODIGO, TXTCOMPLEMTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              kNota1002.params() << "000001" << "X");
        // The note now has one complementary row but no lines. The insert above binds the seven
        // key values followed by the code and the text, in the order of its column list.
        mostra(w, kNota1002);
        m_dialogs->clear();
        // No answer is queued here, and the empty dialog list confirms that the delete did not
        // ask.
        w.exclui();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(conta("QZSFisNFPrM", kNota1002), 0);
        QCOMPARE(detalhes(kNota1002), 0);
    }

    // `restam` lists the November notes of unit 0001 that must survive, in ascending number order,
    // because it is compared with an ordered query.
    void batchDeleteSelection_data() {
        QTest::addColumn<bool>("emissao");
        QTest::addColumn<bool>("entradaSaida");
        QTest::addColumn<bool>("entradas");
        QTest::addColumn<bool>("saidas");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("numeros");
        QTest::addColumn<QString>("modelos");
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<QStringList>("restam");
        QTest::newRow("month, not cancelled") << true << true << true << true << "01112026" << "" << "" << false << QStringList{"000001002"};
        // The cancelled option switches the selection instead of widening it: here only 000001002
        // goes, while the row above takes the other two and leaves it.
        QTest::newRow("month, cancelled") << true << true << true << true << "01112026" << "" << "" << true << QStringList{"000001001", "000045678"};
        QTest::newRow("exit date, own only") << false << true << false << true << "01112026" << "" << "" << false << QStringList{"000001002", "000045678"};
        // The number is keyed as "1001" and must still match the stored "000001001".
        QTest::newRow("number range") << true << true << true << true << "01112026" << "1001" << "" << false << QStringList{"000001002", "000045678"};
        QTest::newRow("model 01") << true << true << true << true << "01112026" << "" << "01" << false << QStringList{"000001001", "000001002"};
        // Starting on the 9th instead of the 1st, note 000001001 falls out of the period while
        // entry 000045678 is still taken.
        QTest::newRow("entry by entry date") << true << true << true << true << "09112026" << "" << "" << false << QStringList{"000001001", "000001002"};
    }
    void batchDeleteSelection() {
        QFETCH(bool, emissao);
        QFETCH(bool, entradaSaida);
        QFETCH(bool, entradas);
        QFETCH(bool, saidas);
        QFETCH(QString, inicial);
        QFETCH(QString, numeros);
        QFETCH(QString, modelos);
        QFETCH(bool, cancelados);
        QFETCH(QStringList, restam);
        frmMovQZSNfpExl w;
        w.txtUnidade->setText("0001");
        w.chkEmissao->setChecked(emissao);
        w.chkEntSai->setChecked(entradaSaida);
        // Checked after both date boxes are set, since it judges their combination.
        QVERIFY(w.validaTipoData());
        w.chkNFEntrada->setChecked(entradas);
        w.chkNFSaida->setChecked(saidas);
        w.txtInicial->setTypedText(inicial);
        w.txtFinal->setTypedText("30112026");
        // The same value goes into both ends, making a range of a single number; an empty column
        // leaves the filter unset. The model filter below works alike.
        if (!numeros.isEmpty()) {
            w.txtCodigoInicial->setText(numeros);
            w.txtCodigoFinal->setText(numeros);
        }
        if (!modelos.isEmpty()) {
            w.txtCodigoSecInicial->setText(modelos);
            w.txtCodigoSecFinal->setText(modelos);
        }
        w.chkCancelado->setChecked(cancelados);
        m_dialogs->answers << MsgAnswer::Yes;
        w.exclui();
        QCOMPARE(m_dialogs->shown.first().title, QStringLiteral("ATENÇÃO!!!"));
        QStringList ficaram;
        // DATAEMISSAO is compared as year, month and day, so text order is also date order. The
        // unit literal carries its trailing blanks like the stored key.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT NUMERO FROM QZSFisNFPrM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' "
                           "AND DATAEMISSAO >= '20261101' ORDER BY NUMERO"));
        while (q.next()) ficaram << q.value(0).toString();
        // The October notes of the demo lie outside every selection here.
        QCOMPARE(ficaram, restam);
        // Deleted notes leave no detail behind; the other unit is untouched.
        for (const auto& k : {kNota1001, kNota1002, kNota45678})
            if (!restam.contains(k.numero)) QCOMPARE(detalhes(k), 0);
        QCOMPARE(gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrM WHERE CODIGOUNIDADE = '0002    '").toInt(), 1);
    }

    // With nothing selected, the window must end with this notice. No answer is queued, as no
    // question is expected.
    void batchDeleteNothingFound() {
        frmMovQZSNfpExl w;
        w.txtUnidade->setText("0002");
        w.txtInicial->setTypedText("01102026");
        w.txtFinal->setTypedText("31102026");
        w.exclui();
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Não existem registros a excluir para os parâmetros informados"));
    }

    // The demo's note 1001 keyed as the user types it (series "1", stored "1  " as the NF-e import
    // stores it): a line's unchanged amount passes its sum check, and a change of its complementary
    // description alone is saved.
    void demoLineKeyedAsTyped_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("campo");
        QTest::newRow("line 001 goods amount") << 0 << "txtValorTotalMerc";
        QTest::newRow("line 001 Cofins amount") << 0 << "txtValorCOFINS";
        QTest::newRow("line 002 goods amount") << 1 << "txtValorTotalMerc";
        QTest::newRow("line 002 Cofins amount") << 1 << "txtValorCOFINS";
    }
    void demoLineKeyedAsTyped() {
        QFETCH(int, linha);
        QFETCH(QString, campo);
        frmMovQZSNfp w;
        w.optSaida->click();
        w.txtUnidade->setText(QStringLiteral("0001"));
        w.txtCodParticipante->setText(QStringLiteral("C00001"));
        w.txtTipoDocumento->setText(QStringLiteral("55"));
        w.txtNumeroNota->setText(QStringLiteral("1001"));
        // Fills "1001" up to "000001001", without which the series step would look for a number
        // that is not stored.
        QVERIFY(w.validaNumero());
        w.txtSerie->setText(QStringLiteral("1"));
        QVERIFY(w.validaSerie());
        // The focus shows the key fields without their trailing blanks.
        for (QLineEdit* k : {w.txtUnidade, w.txtCodParticipante, w.txtSerie}) k->setText(k->text().trimmed());
        QCOMPARE(w.grade(frmMovQZSNfp::Itens)->rows(), 2);
        QPointer<frmMovQZSNfpIt> d(qobject_cast<frmMovQZSNfpIt*>(w.abreDetalhe(frmMovQZSNfp::Itens, linha)));
        QVERIFY(d);
        QVERIFY(d->validaChave());  // Enter on the line copied from the grid
        m_dialogs->clear();
        QLineEdit* e = d->findChild<QLineEdit*>(campo);
        const QString antes = e->text();
        QVERIFY2(d->validaCampo(e), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        // Validating an unchanged amount must not reformat it either, or merely passing through
        // the field would alter the line.
        QCOMPARE(e->text(), antes);
        d->txtObservacao->setText(QStringLiteral("ENTREGA NO CENTRO DE DISTRIBUICAO"));
        d->altera();
        QVERIFY2(!m_dialogs->messages().contains(kMsgExcedeTotalNota), qPrintable(m_dialogs->messages().join('|')));
        // Turns the grid row into the stored line number: 0 gives "001" and 1 gives "002".
        const QString linhaGravada = QStringLiteral("00%1").arg(linha + 1);
        // Reads with the padded key although the window was filled with trimmed texts, which
        // proves that the change reached the original line.
        const auto lida = notas::linhas().read(gBancoDados(), notas::chaveDetalhe(kNota1001, linhaGravada));
        QVERIFY(lida);
        QCOMPARE(lida->value("DESCRICAO").toString().trimmed(), QStringLiteral("ENTREGA NO CENTRO DE DISTRIBUICAO"));
        if (d) d->close();
    }

    // After "&Próximo" the fields lose their trailing blanks on focus; Enter on the series must
    // still find the stored note, and the line grid open its line.
    void nextThenEnterFindsTheStoredNote() {
        frmMovQZSNfp w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        w.txtTipoDocumento->setText(QStringLiteral("55"));
        w.txtNumeroNota->setText(QStringLiteral("000001000"));
        // Starts from 000001000, just below the first note, with participant and series left
        // empty; the step must land on 000001001.
        w.proximo();
        QCOMPARE(w.txtNumeroNota->text(), kNota1001.numero);
        for (QLineEdit* e : {w.txtUnidade, w.txtCodParticipante, w.txtSerie}) e->setText(e->text().trimmed());
        QVERIFY(w.validaSerie());
        // Change enabled and include disabled is how the window shows that the key belongs to a
        // stored note.
        QVERIFY(w.cmdAlterar->isEnabled());
        QVERIFY(!w.cmdIncluir->isEnabled());
        QCOMPARE(w.grade(frmMovQZSNfp::Itens)->rows(), 2);
        QPointer<frmMovQZSNfpIt> linha(qobject_cast<frmMovQZSNfpIt*>(w.abreDetalhe(frmMovQZSNfp::Itens, 1)));
        QVERIFY(linha);
        QCOMPARE(linha->txtLinha->text(), QStringLiteral("002"));
        linha->close();
        QVERIFY(w.isEnabled());
        QVERIFY(w.cmdAlterar->isEnabled());
    }

    // Another station saved the freight after this window read the note: "&Alterar" writes
    // nothing, says so and shows the stored note.
    void changeDoesNotOverwriteAnotherStation() {
        frmMovQZSNfp w;
        // The note has to be on screen before the second connection writes, so that the window
        // holds the old freight.
        mostra(w, kNota1001);
        auto estacaoB = m_db.openSecond();
        estacaoB->execute(QStringLiteral("UPDATE QZSFisNFPrM SET VALORTOTALFRETE = 77 WHERE ") + notas::condicaoChave(),
                          kNota1001.params());
        w.txtValorTotalSeg->setText(QStringLiteral("5,00"));
        m_dialogs->clear();
        w.altera();
        QCOMPARE(m_dialogs->lastMessage(), kMsgRegistroAlterado);
        const auto lido = GoodsNoteGateway(gBancoDados()).le(kNota1001);
        QCOMPARE(Valor::fromVariant(lido->value("VALORTOTALFRETE")).toPlain(2), QStringLiteral("77.00"));
        // The insurance is still 0.00, so the change was refused as a whole and not merged with
        // the other station's freight.
        QCOMPARE(Valor::fromVariant(lido->value("VALORTOTALSEG")).toPlain(2), QStringLiteral("0.00"));
        QCOMPARE(w.txtValorTotalFrete->text(), QStringLiteral("77,00"));
        // Now that the window shows what is stored, its change goes through.
        w.txtValorTotalSeg->setText(QStringLiteral("5,00"));
        m_dialogs->clear();
        w.altera();
        QVERIFY(m_dialogs->messages().isEmpty());
        const auto depois = GoodsNoteGateway(gBancoDados()).le(kNota1001);
        QCOMPARE(Valor::fromVariant(depois->value("VALORTOTALSEG")).toPlain(2), QStringLiteral("5.00"));
        QCOMPARE(Valor::fromVariant(depois->value("VALORTOTALFRETE")).toPlain(2), QStringLiteral("77.00"));
    }

    // Opening a detail window disables the note window and passes the note's key to it; closing it
    // enables the note window again and refreshes the grid. While it is open, the key must be
    // validated before a record can be included or changed.
    void detailWindowProtocol() {
        frmMovQZSNfp w;
        mostra(w, kNota1001);
        QCOMPARE(w.grade(frmMovQZSNfp::Processos)->rows(), 1);
        auto* d = qobject_cast<frmMovQZSNfpPr*>(w.abreDetalhe(frmMovQZSNfp::Processos, 0));
        QVERIFY(d);
        QPointer<frmMovQZSNfpPr> guarda(d);
        QVERIFY(!w.isEnabled());
        QCOMPARE(d->txtNumeroNota->text(), kNota1001.numero);
        QCOMPARE(d->txtCodParticipante->text(), kNota1001.participante);
        QCOMPARE(d->txtNumeroProc->text(), QStringLiteral("5004321-12.2026"));
        QVERIFY(!d->cmdAlterar->isEnabled());  // copied cells wait for Enter in the key
        // A new process.
        d->txtNumeroProc->setText("PROC2");
        QVERIFY(d->validaChave());
        QVERIFY(d->cmdIncluir->isEnabled());
        // The list position is not what is stored: the entry at index 2 is saved as origin "9".
        d->txtOrigem->setCurrentIndex(2);
        d->inclui();
        QCOMPARE(gBancoDados().scalar("SELECT ORIGEM FROM QZSFisNFPrPr WHERE NUMEROPROC = 'PROC2          '").toString(),
                 QStringLiteral("9"));
        // A change whose key was edited after it was read is reported as a key not read, not
        // passed over.
        QVERIFY(d->validaChave());
        // The record read was PROC2, and now the key names another one. The change must stop with
        // a message, since it would otherwise apply to a key that was never read.
        d->txtNumeroProc->setText("NOPE");
        m_dialogs->clear();
        d->altera();
        QCOMPARE(m_dialogs->lastMessage(), kMsgChaveNaoLida);
        d->close();
        QVERIFY(w.isEnabled());
        // The demo's own process plus PROC2, so the grid was read again on closing.
        QCOMPARE(w.grade(frmMovQZSNfp::Processos)->rows(), 2);
        QVERIFY(w.txtPChave->text().isEmpty());
        // A key that names no stored note opens nothing.
        w.txtNumeroNota->setText("000009999");
        // Row -1 copies no grid row into the detail window. Since the key finds no note, the call
        // returns null, and the note window must not be left disabled.
        QVERIFY(!w.abreDetalhe(frmMovQZSNfp::Processos, -1));
        QVERIFY(w.isEnabled());
    }
};

// The class declares `Q_OBJECT` in a .cpp file, so the moc output included below is needed to
// supply its meta-object, through which Qt Test finds the private slots. That include stays
// outside the namespace.
VEXQZ_TEST_MAIN(TstGoodsNote)

}  // namespace in_tst_goodsnote
#include "tst_goodsnote.moc"
