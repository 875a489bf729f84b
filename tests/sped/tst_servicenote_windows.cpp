// Service-note windows on the demo database: header and line checks, the own-note key look-up,
// the delete with and without lines, the sum checks of lines and import operations, and the
// detail windows' changes and deletes of a row another station removed. VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIer.h"
#include "sped/registers/servicenotes/frmMovQZSNfs.h"
#include "sped/registers/servicenotes/frmMovQZSNfsCm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIt.h"
#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_servicenote_windows {
using namespace vexqz;

namespace {
// The fields are company, unit, note type, participant, number and series. Type S is an own note
// and E a third party's. These keys name notes of the demo data, and the amounts and counts the
// tests expect depend on what is stored under them.
const ChaveNotaServico kPropria{"01", "0001", "S", "C00001", "1001", ""};
const ChaveNotaServico kGama{"01", "0001", "E", "00000000000003", "55", "1"};
const ChaveNotaServico kExterior{"01", "0001", "E", "F00009", "9001", ""};

// Counts the rows of one table under a note's key. The condition and k.params() belong together:
// the values must come in the order of the placeholders. The table name is put into the text
// because it cannot be bound.
int conta(const QString& tabela, const ChaveNotaServico& k) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + nfs::condicaoChave(), k.params())
        .toInt();
}
// Adds up the note's header and its four detail tables, so zero means that no row of the note is
// left in these five tables.
int todas(const ChaveNotaServico& k) {
    int n = 0;
    for (const char* t : {"QZSFisNFSrM", "QZSFisNFSrIt", "QZSFisNFSrIm", "QZSFisNFSrPr", "QZSFisNFSrCm"})
        n += conta(QLatin1String(t), k);
    return n;
}
// Puts a stored note on screen as Enter in its series would.
void mostra(frmMovQZSNfs& w, const ChaveNotaServico& k) {
    (k.tipoNota == "E" ? w.optTerceiros : w.optPropria)->click();
    w.txtUnidade->setText(k.unidade);
    w.txtCodParticipante->setText(k.participante);
    w.txtNumeroNota->setText(k.numero);
    w.txtSerie->setText(k.serie);
    // This step looks the note up and sets the buttons, so it must come after the type and the
    // other key fields are filled.
    w.validaSerie();
}
}  // namespace

// Each test works on a freshly opened demo database and calls the windows' methods directly. The
// scripted dialogs record the messages and give the prepared answers, so no dialog waits for a
// user.
class TstServiceNoteWindows : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        // The demo data is needed here because the tests use stored notes; a change made by one
        // test is gone for the next.
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // An empty mensagem means that no message may appear. The column resultado is compared only
    // for accepted input, so the rejected rows leave it empty.
    void headerValidation_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("resultado");
        // An accepted number is padded to 60 characters and otherwise kept: "0123" keeps its
        // leading zero.
        QTest::newRow("number SN") << "txtNumeroNota" << "SN" << true << "" << QString("SN").leftJustified(60);
        QTest::newRow("number kept as typed") << "txtNumeroNota" << "0123" << true << "" << QString("0123").leftJustified(60);
        QTest::newRow("number with a mark") << "txtNumeroNota" << "12.5" << false << "Número inválido, verifique e corrija" << "";
        // Qt's general digit test also accepts digits of other scripts, so this row and the next
        // hold the check to 0 to 9.
        QTest::newRow("number in Arabic-Indic digits") << "txtNumeroNota" << QStringLiteral("\u0661\u0662") << false
                                                       << "Número inválido, verifique e corrija" << "";
        QTest::newRow("number with a full-width digit") << "txtNumeroNota" << QStringLiteral("12\uFF13") << false
                                                        << "Número inválido, verifique e corrija" << "";
        QTest::newRow("number blank") << "txtNumeroNota" << " " << false << "Número inválido, não pode ser brancos" << "";
        QTest::newRow("total zero") << "txtValorTotalServ" << "0" << false << "Valor total de serviços inválido, verifique e corrija" << "";
        QTest::newRow("ISS negative") << "txtValorISS" << "-1" << false << "Valor do ISS inválido, verifique e corrija" << "";
        // Withheld amounts may be zero, while the service total must be above it. Accepted amounts
        // are rewritten with two decimals, so "0" becomes "0,00".
        QTest::newRow("withheld Cofins zero") << "txtValorRetCOFINS" << "0" << true << "" << "0,00";
        QTest::newRow("execution blank") << "txtDataExec" << "" << true << "" << "";
        // 9 November is one day before the emission date of 10 November that the test sets.
        QTest::newRow("execution before emission") << "txtDataExec" << "09112026" << false
            << "Data Execução/Conclusão do Serviço não pode ser menor que a emissão do documento. Verifique e corrija." << "";
        QTest::newRow("execution not a date") << "txtDataExec" << "31022026" << false
            << "Data Execução/Conclusão do Serviço inválida. Verifique e corrija." << "";
        // 1 December lies in the month after the emission. This is a warning only: the message is
        // shown and the date is still accepted.
        QTest::newRow("execution in a later month warns") << "txtDataExec" << "01122026" << true
            << "ATENÇÃO! Data Execução/Conclusão do Serviço não pode ser maior que o período de escrituração." << "01122026";
    }
    void headerValidation() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        QFETCH(QString, resultado);
        // The latest date in the rows is 1 December 2026, so from 2 December on all of them are
        // past. The skip applies to each row, also to those without a date.
        if (QDate::currentDate() < QDate(2026, 12, 2)) QSKIP("the dates of the cases must lie in the past");
        frmMovQZSNfs w;
        w.txtDataEmissao->setTypedText(QStringLiteral("10112026"));
        // The data rows name the field by its object name, so renaming a widget in the window
        // makes this lookup return null.
        QLineEdit* e = w.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        // A masked field takes the bare digits through setTypedText, which leaves the mask to the
        // widget; a plain field takes the text as it is.
        if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setTypedText(texto);
        else e->setText(texto);
        // The number and the execution date have checks of their own. The other fields share
        // validaValor, which gets the field itself to tell which rule applies.
        const bool ok = campo == "txtNumeroNota" ? w.validaNumero()
                        : campo == "txtDataExec" ? w.validaDataExec()
                                                 : w.validaValor(e);
        QCOMPARE(ok, aceito);
        QCOMPARE(m_dialogs->messages().isEmpty() ? QString() : m_dialogs->lastMessage(), mensagem);
        // A rejected text is not compared, so these rows fix nothing about what the field shows
        // after a refusal.
        if (aceito) {
            auto* m = qobject_cast<MaskedEdit*>(e);
            QCOMPARE(m ? m->typedText() : e->text(), resultado);
        }
    }

    void paymentType_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("cash") << 0 << "0";
        QTest::newRow("term") << 1 << "1";
        // The stored code is not the list index: the third entry, index 2, gives "9".
        QTest::newRow("no payment") << 2 << "9";
        QTest::newRow("none chosen") << -1 << "";
    }
    void paymentType() {
        QFETCH(int, indice);
        QFETCH(QString, codigo);
        frmMovQZSNfs w;
        // Index -1 leaves the list without a choice, which must give an empty code and be refused.
        w.txtTipoPagamento->setCurrentIndex(indice);
        QCOMPARE(w.validaPagamento(), !codigo.isEmpty());
        QCOMPARE(w.codigoPagamento(), codigo);
        if (codigo.isEmpty()) QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Tipo de pagamento deverá ser informado"));
    }

    void keyLookUpByNoteType_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("participante");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<bool>("encontra");
        // An own note is named by unit, number and series: another participant still finds it.
        QTest::newRow("own note, its participant") << "S" << "C00001" << "1001" << "" << true;
        QTest::newRow("own note, another participant") << "S" << "C00002" << "1001" << "" << true;
        QTest::newRow("third party, its participant") << "E" << "00000000000003" << "55" << "1" << true;
        QTest::newRow("third party, another participant") << "E" << "C00001" << "55" << "1" << false;
        // The note type is part of the key: number 55 exists as a third party's note, but asked
        // for as an own note it is not found and may be included.
        QTest::newRow("third-party number as own") << "S" << "00000000000003" << "55" << "1" << false;
    }
    void keyLookUpByNoteType() {
        QFETCH(QString, tipo);
        QFETCH(QString, participante);
        QFETCH(QString, numero);
        QFETCH(QString, serie);
        QFETCH(bool, encontra);
        frmMovQZSNfs w;
        mostra(w, {"01", "0001", tipo, participante, numero, serie});
        // Change and delete are open only for a stored note, include only for a new one, so the
        // buttons tell whether the look-up found the note.
        QCOMPARE(w.cmdAlterar->isEnabled(), encontra);
        QCOMPARE(w.cmdIncluir->isEnabled(), !encontra);
        QCOMPARE(w.cmdExcluirLote->isEnabled(), encontra);
        // Even when C00002 was typed, the window must show the participant stored with the own
        // note, or a later change would carry the wrong one.
        if (encontra && tipo == "S") QCOMPARE(w.txtCodParticipante->text().trimmed(), QStringLiteral("C00001"));
    }

    // The note may carry the PIS as contribution or as withheld credit, not both. With 1,00
    // withheld beside the stored contribution it is refused; with the contribution set to 0 the
    // same 1,00 passes.
    void contributionOrCredit() {
        frmMovQZSNfs w;
        mostra(w, kPropria);
        w.txtValorRetPIS->setText(QStringLiteral("1,00"));
        // Drops messages left from loading the note, so that the last one comes from validaTudo.
        m_dialogs->clear();
        QVERIFY(!w.validaTudo());
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Valor deverá ser de contribuição ou crédito, verifique e corrija"));
        w.txtValorPIS->setText(QStringLiteral("0"));
        QVERIFY(w.validaTudo());
    }

    void deleteTakesEveryDetail_data() {
        QTest::addColumn<bool>("comLinhas");
        QTest::addColumn<int>("perguntas");
        QTest::newRow("with lines: asked") << true << 1;
        QTest::newRow("without lines: not asked") << false << 0;
    }
    void deleteTakesEveryDetail() {
        QFETCH(bool, comLinhas);
        QFETCH(int, perguntas);
        // The lines are removed before the window loads the note, so it sees a note that still has
        // its header and other details but no lines.
        if (!comLinhas)
            gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisNFSrIt WHERE ") + nfs::condicaoChave(), kGama.params());
        frmMovQZSNfs w;
        mostra(w, kGama);
        m_dialogs->clear();
        // The answer is prepared in both cases; without lines no question is asked and it stays
        // unused.
        m_dialogs->answers = {MsgAnswer::Yes};
        w.exclui();
        // Counts the dialogs shown since the clear: one question with lines, none without.
        QCOMPARE(int(m_dialogs->shown.size()), perguntas);
        // The process and the complement go with the note: none is left for a later note of that key.
        QCOMPARE(todas(kGama), 0);
        // The key fields are emptied after the delete, so the window no longer points to the
        // removed note.
        QVERIFY(w.txtUnidade->text().isEmpty());
    }

    // Answering No must leave both the header and the details, so the question has to come before
    // the first delete.
    void deleteAnsweredNoKeepsTheNote() {
        frmMovQZSNfs w;
        mostra(w, kGama);
        m_dialogs->answers = {MsgAnswer::No};
        w.exclui();
        QCOMPARE(conta("QZSFisNFSrM", kGama), 1);
        QCOMPARE(conta("QZSFisNFSrPr", kGama), 1);
    }

    void lineNumber_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("7") << "7" << "007" << "";
        // Only the last three digits are kept: "1234" becomes "234", as "7" becomes "007".
        QTest::newRow("1234") << "1234" << "234" << "";
        QTest::newRow("zero") << "000" << "" << "Número da linha deverá ser maior que zero(0)";
        QTest::newRow("blank") << "" << "" << "Número inválido, não pode ser brancos";
        // A sign is refused with the message for a blank number, not with the one for zero.
        QTest::newRow("sign") << "-1" << "" << "Número inválido, não pode ser brancos";
    }
    void lineNumber() {
        QFETCH(QString, texto);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        frmMovQZSNfsIt d;
        // The note must be set before the key is checked, since a line number means something only
        // within its note.
        d.defineNota(nfs::notaDoDetalhe(kGama, {}, {}));
        d.txtLinha->setText(texto);
        QCOMPARE(d.validaChave(), mensagem.isEmpty());
        if (mensagem.isEmpty()) QCOMPARE(d.txtLinha->text(), linha);
        else QCOMPARE(m_dialogs->lastMessage(), mensagem);
    }

    void lineSumsAgainstTheNote_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        // The note: 2,000.00 of services, PIS/Pasep 33.00 with nothing withheld; line 001 holds it all.
        QTest::newRow("a second line over the total") << "002" << "txtValorTotalServ" << "0,01" << false;
        QTest::newRow("the line itself may keep the total") << "001" << "txtValorTotalServ" << "2000" << true;
        QTest::newRow("its PIS/Pasep up to the header's") << "001" << "txtValorPIS" << "33" << true;
        // With no other line, the limit is the header's 33.00; one cent above is refused.
        QTest::newRow("its PIS/Pasep above") << "001" << "txtValorPIS" << "33,01" << false;
        QTest::newRow("a discount of zero") << "002" << "txtValorTotalDesc" << "0" << true;
    }
    void lineSumsAgainstTheNote() {
        QFETCH(QString, linha);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        frmMovQZSNfsIt d;
        d.defineNota(nfs::notaDoDetalhe(kGama, {}, {}));
        d.txtLinha->setText(linha);
        // The key check comes before the amount so that the window knows which stored line is
        // being changed and must not be counted twice.
        QVERIFY(d.validaChave());
        QLineEdit* e = d.findChild<QLineEdit*>(campo);
        e->setText(valor);
        m_dialogs->clear();
        QCOMPARE(d.validaValor(e), aceito);
        if (!aceito)
            QCOMPARE(m_dialogs->lastMessage(),
                     QStringLiteral("Valor excede ao total informado na Nota Fiscal de Serviço, verifique e corrija"));
    }

    // For a new line, checking the rate fills in the base and the amount: base 1.000,00 from the
    // service total, and 1.000,00 x 1,65 / 100 = 16,50.
    void newLineProposesTheContribution() {
        frmMovQZSNfsIt d;
        d.defineNota(nfs::notaDoDetalhe(kGama, {}, {}));
        d.txtLinha->setText(QStringLiteral("2"));
        QVERIFY(d.validaChave());
        QVERIFY(d.cmdIncluir->isEnabled());
        d.txtValorTotalServ->setText(QStringLiteral("1.000,00"));
        d.txtPercPIS->setText(QStringLiteral("1,65"));
        QVERIFY(d.validaValor(d.txtPercPIS));
        QCOMPARE(d.txtBCPIS->text(), QStringLiteral("1.000,00"));
        QCOMPARE(d.txtValorPIS->text(), QStringLiteral("16,50"));
    }

    void importOperationsAgainstImportLines_data() {
        QTest::addColumn<bool>("exterior");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        // The note's import line holds 3,000.00, all of it in the operation of 20/11/2026.
        QTest::newRow("that operation within the line") << true << "3000" << true;
        QTest::newRow("that operation above it") << true << "3000,01" << false;
        // Without import lines the limit is zero, so even one cent is refused.
        QTest::newRow("a note without import lines") << false << "0,01" << false;
    }
    void importOperationsAgainstImportLines() {
        QFETCH(bool, exterior);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        frmMovQZSNfsIm d;
        d.defineNota(nfs::notaDoDetalhe(exterior ? kExterior : kGama, {}, {}));
        // The date is the operation's key within the note; 20/11/2026 picks the stored operation
        // for kExterior.
        d.txtReferencia->setTypedText(QStringLiteral("20112026"));
        QVERIFY(d.validaChave());
        d.txtValorTotalServ->setText(valor);
        QCOMPARE(d.validaValor(d.txtValorTotalServ), aceito);
    }

    void importOperationNeedsATax() {
        // The stored operation uses up the whole import line, so it is removed to leave room for
        // the 10 below. It also makes the later counts start at zero.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisNFSrIm WHERE ") + nfs::condicaoChave(), kExterior.params());
        frmMovQZSNfsIm d;
        d.defineNota(nfs::notaDoDetalhe(kExterior, {}, {}));
        d.txtReferencia->setTypedText(QStringLiteral("21112026"));
        d.txtValorTotalServ->setText(QStringLiteral("10"));
        // The date, amount and origin are filled in, so what the window still objects to is the
        // missing tax.
        d.txtOrigem->setCurrentIndex(1);
        d.inclui();
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Pelo menos um dos impostos deverá ser selecionado"));
        // The refusal must come before anything is written.
        QCOMPARE(conta("QZSFisNFSrIm", kExterior), 0);
        // With the PIS/Pasep box alone the Cofins amounts and payment date are stored empty.
        d.chkPIS->setChecked(true);
        d.txtBCPIS->setText(QStringLiteral("10"));
        d.txtValorPIS->setText(QStringLiteral("0,17"));
        // Typed although the Cofins box is off, to prove that the box decides what is stored: the
        // base is read back as 0.00.
        d.txtBCCOFINS->setText(QStringLiteral("10"));
        d.inclui();
        QCOMPARE(conta("QZSFisNFSrIm", kExterior), 1);
        // The stored key holds the date as year, month and day, so the typed 21112026 is looked up
        // as 20261121.
        const auto r = nfs::importacoes().read(gBancoDados(), nfs::chaveDetalhe(kExterior, QStringLiteral("20261121")));
        QVERIFY(r);
        // No payment date was typed here; for the ticked tax it is stored as the operation's own
        // date.
        QCOMPARE(r->value("DATAPAGPIS").toString(), QStringLiteral("20261121"));
        // An empty date is stored as eight zeros, not as an empty string.
        QCOMPARE(r->value("DATAPAGCOFINS").toString(), QStringLiteral("00000000"));
        QCOMPARE(Valor::fromVariant(r->value("BASECALCCOFINS")).toPlain(2), QStringLiteral("0.00"));
    }

    void detailRowGoneMeanwhile_data() {
        QTest::addColumn<bool>("altera");
        QTest::newRow("change") << true;
        QTest::newRow("delete") << false;
    }
    void detailRowGoneMeanwhile() {
        QFETCH(bool, altera);
        frmMovQZSNfsPr d;
        d.defineNota(nfs::notaDoDetalhe(kGama, {}, {}));
        d.txtNumeroProc->setText(QStringLiteral("0012345202640"));
        QVERIFY(d.validaChave());
        QVERIFY(d.cmdAlterar->isEnabled());
        // A second connection plays the other station. It deletes the process after the window has
        // found it, so the window still offers change and delete for a row that is gone.
        auto estacaoB = m_db.openSecond();
        estacaoB->execute(QStringLiteral("DELETE FROM QZSFisNFSrPr WHERE ") + nfs::condicaoChave(), kGama.params());
        m_dialogs->clear();
        if (altera) d.altera();
        else d.exclui();
        // Both actions must notice at the moment of writing that the row no longer exists and tell
        // the user, whatever the buttons promised.
        QCOMPARE(m_dialogs->lastMessage(), kMsgChaveNaoEncontrada);
        // The change must not bring the deleted row back.
        QCOMPARE(conta("QZSFisNFSrPr", kGama), 0);
    }

    void complementBrowseShowsTheCodesDescription_data() {
        QTest::addColumn<bool>("proximo");
        QTest::newRow("next") << true;
        QTest::newRow("previous, wrapping") << false;
    }
    void complementBrowseShowsTheCodesDescription() {
        QFETCH(bool, proximo);
        // The demo note has to hold code 000001. With 000002 added, going forward from 000001
        // reaches 000002, and going back from the first wraps round to that same row, so both
        // cases expect the same result.
        QVERIFY(nfs::complementos().exists(gBancoDados(), nfs::chaveDetalhe(kGama, QStringLiteral("000001"))));
        nfs::complementos().insert(gBancoDados(), nfs::chaveDetalhe(kGama, QStringLiteral("000002")),
                                   {QStringLiteral("Outro texto")});
        frmMovQZSNfsCm d;
        d.defineNota(nfs::notaDoDetalhe(kGama, {}, {}));
        d.txtCodigo->setText(QStringLiteral("000001"));
        QVERIFY(d.validaChave());
        QCOMPARE(d.txtDescricao->toPlainText(), QStringLiteral("Informações complementares de interesse do contribuinte"));
        // Browsing starts from the code confirmed by validaChave, so that step must come first.
        if (proximo) d.proximo();
        else d.anterior();
        // The row reached shows its own code's description, not the one shown before.
        QCOMPARE(d.txtCodigo->text(), QStringLiteral("000002"));
        QCOMPARE(d.txtDescricao->toPlainText(),
                 QStringLiteral("Documento emitido por ME ou EPP optante pelo Simples Nacional"));
        // The row reached is changed or deleted once Enter on its code confirms it.
        QVERIFY(!d.cmdAlterar->isEnabled() && !d.cmdExcluir->isEnabled() && !d.cmdIncluir->isEnabled());
        QVERIFY(d.validaChave());
        QVERIFY(d.cmdAlterar->isEnabled() && d.cmdExcluir->isEnabled() && !d.cmdIncluir->isEnabled());
    }

    void detailWindowReturnsToTheNote() {
        frmMovQZSNfs w;
        mostra(w, kGama);
        QCOMPARE(w.grade(frmMovQZSNfs::Processos)->rows(), 1);
        // Opens the process in row 0 of the grid. The note window is disabled while the detail is
        // open, so its key cannot change underneath.
        auto* d = qobject_cast<frmMovQZSNfsPr*>(w.abreDetalhe(frmMovQZSNfs::Processos, 0));
        QVERIFY(d);
        QVERIFY(!w.isEnabled());
        QCOMPARE(d->txtNumeroProc->text().trimmed(), QStringLiteral("0012345202640"));
        // A new number turns the window from the stored process to a new one, so inclui adds a
        // second row and leaves the first as it was.
        d->txtNumeroProc->setText(QStringLiteral("PROC2"));
        QVERIFY(d->validaChave());
        d->txtOrigem->setCurrentIndex(2);
        d->inclui();
        // Closing hands control back: the note window is enabled again and its grid shows the
        // added process, two rows instead of one. Do not use d after this.
        d->close();
        QVERIFY(w.isEnabled());
        QCOMPARE(w.grade(frmMovQZSNfs::Processos)->rows(), 2);
        // A key that names no stored note opens nothing.
        w.txtNumeroNota->setText(QStringLiteral("999"));
        // Row -1 stands for no grid row. The result is null because note 999 is not stored, so
        // there is nothing to attach a process to.
        QVERIFY(!w.abreDetalhe(frmMovQZSNfs::Processos, -1));
    }

    // The period of the goods, service and document imports: each window its own messages, the
    // same checks, and "&Importar" only after an accepted period.
    void importWindowsPeriod_data() {
        // 0 is the goods window, 1 the services window and 2 the documents window.
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("mensagem");
        const QString invertido = QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija.");
        QTest::newRow("goods blank") << 0 << "" << "30112026" << "Informe a data inicial de emissão/entrada a importar.";
        QTest::newRow("goods no final") << 0 << "01112026" << "" << "Informe a data final de emissão/entrada a importar.";
        QTest::newRow("services blank") << 1 << "" << "30112026" << "Informe a data inicial a importar.";
        QTest::newRow("services inverted") << 1 << "30112026" << "01112026" << invertido;
        QTest::newRow("documents no final") << 2 << "01112026" << "" << "Informe a data final de entrada a importar.";
        QTest::newRow("documents inverted") << 2 << "30112026" << "01112026" << invertido;
        // Six digits are accepted as a date: 011126 is completed to eight digits, which the size
        // check in the test confirms.
        QTest::newRow("goods accepted") << 0 << "011126" << "30112026" << "";
        QTest::newRow("services accepted") << 1 << "01112026" << "30112026" << "";
        QTest::newRow("documents accepted") << 2 << "01112026" << "30112026" << "";
    }
    void importWindowsPeriod() {
        QFETCH(int, janela);
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, mensagem);
        // The three windows share this base class, so the same steps run on each and only the
        // messages differ. The documents window is built from a configuration whose import
        // function returns an empty result, because only the period is tested.
        std::unique_ptr<docs::JanelaImportacaoPeriodo> w;
        if (janela == 0) w = std::make_unique<frmMovQZSNfpIer>();
        else if (janela == 1) w = std::make_unique<frmMovQZSNfsIer>();
        else
            w = std::make_unique<docs::JanelaImportacaoDocumentos>(docs::ConfigImportacao{
                .nome = QStringLiteral("frmMovQZSNfEnIer"),
                .titulo = QStringLiteral("Importação"),
                .dicaImportar = {},
                .mensagemVazia = {},
                .mensagemNaturezas = {},
                .modelo55 = false,
                .baseCredito = false,
                .tiposNota = false,
                .importa = [](const docs::ParametrosImportacao&, QWidget*) { return docs::ResultadoImportacao{}; }});
        w->txtUnidade->setText(QStringLiteral("0001"));
        // The unit has to be accepted first, so that a refusal further down can only come from the
        // period.
        QVERIFY(w->validaUnidade());
        w->txtInicial->setTypedText(inicial);
        w->txtFinal->setTypedText(final_);
        // Messages shown up to here are not counted; an accepted period must add none.
        const int antes = m_dialogs->messages().size();
        // This is the one period check called here, so it must also report a blank initial date,
        // not just a wrong final one.
        QCOMPARE(w->validaFinal(), mensagem.isEmpty());
        QCOMPARE(w->cmdIncluir->isEnabled(), mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            QCOMPARE(m_dialogs->messages().size(), antes);
            QCOMPARE(w->txtInicial->typedText().size(), 8);
        } else {
            QCOMPARE(m_dialogs->lastMessage(), mensagem);
        }
    }
};

// This variant, not the guiless one, because the tests create widgets, and Qt widgets need a
// QApplication.
VEXQZ_TEST_MAIN(TstServiceNoteWindows)

}  // namespace in_tst_servicenote_windows
#include "tst_servicenote_windows.moc"
