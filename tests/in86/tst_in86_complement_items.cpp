// VEXQZ_BOTH_BACKENDS
// The PIS/Cofins complement registers of note lines on a small fixture beside the demo
// notes: the key chain of each kind of note as a table (own goods notes by type, third
// parties' goods notes with unregistered participant and model, own service notes by
// series, third parties' service notes with a registered participant and nine digits);
// the field kinds inside a window (credit parts bounded by the line's total, CSTs checked in
// their own table, the appropriation date while no note is shown); a write of each kind that
// differs; F2 lists narrowed by the key typed so far; a delete that fails keeps the fields;
// the file window of the service notes opened by its form name; the line's total while
// browsing.
#include <QtTest>

#include "common/Session.h"
#include "common/Valor.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFTItemPCe.h"
#include "in86/service_notes/frmMovQZFISNFSItemPC.h"
#include "in86/service_notes/frmMovQZFISNFSTItemPCe.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"

namespace in_tst_in86_complement_items {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Runs one statement on the shared connection, with the values in p bound to its question marks in
// order. The result is dropped, so rows are read with first or select instead.
void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Padded with blanks as the column stores it. The SQL below compares whole padded values, while
// the windows are given the bare 0001 and pad it themselves.
const QString kU1 = u"0001    "_s;
const QString kParticipante = u"00000000000002"_s;

// Builds a fresh window for a row's kind. Anything other than PCe, TPCe or SPC falls through to
// the third parties' service window, so a misspelt kind in a data table gives that window and not
// an error.
std::unique_ptr<ComplementoItem> janela(const QString& kind) {
    if (kind == u"PCe"_s) return std::make_unique<frmMovQZFISNFPItemPCe>();
    if (kind == u"TPCe"_s) return std::make_unique<frmMovQZFISNFTItemPCe>();
    if (kind == u"SPC"_s) return std::make_unique<frmMovQZFISNFSItemPC>();
    return std::make_unique<frmMovQZFISNFSTItemPCe>();
}

// The key fields of each kind before the line, in the order they are typed. The valores list of
// every data row is matched to these by position, and the last return serves the same fallback
// kind as janela.
QStringList elos(const QString& kind) {
    if (kind == u"PCe"_s) return {u"txtUnidade"_s, u"txtTipoNota"_s, u"txtNumeroNota"_s};
    if (kind == u"TPCe"_s)
        return {u"txtUnidade"_s, u"txtCodParticipante"_s, u"txtTipoDocumento"_s, u"txtSerie"_s, u"txtNumeroNota"_s};
    if (kind == u"SPC"_s) return {u"txtUnidade"_s, u"txtSerie"_s, u"txtNumeroNota"_s};
    return {u"txtUnidade"_s, u"txtCodParticipante"_s, u"txtSerie"_s, u"txtNumeroNota"_s};
}

}  // namespace

// All tests share one database, filled once in initTestCase, so each has to leave the rows as it
// found them: write deletes the complement it inserts, and the refused insert and the refused
// delete change nothing. Windows are built anew in each test, and digitaChave brings them to the
// state where a line is shown.
class tst_in86_complement_items : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced before every test function and every data row, so messages() starts empty and
    // value(0) is the first message of that row alone.
    ScriptedDialogService* m_dlg = nullptr;

    // Types the key values in order (Enter on each) and the line; true when every link and
    // the line passed.
    bool digitaChave(ComplementoItem& w, const QString& kind, const QStringList& valores, const QString& linha) {
        // The caller's kind must be the one the window was built with, because the names come from
        // it and not from the window.
        const QStringList nomes = elos(kind);
        for (int i = 0; i < nomes.size(); ++i) {
            // value(i) gives an empty string past the end of the list, so a row may stop at the
            // link it expects to be refused, as the blank participant row does with two values for
            // five fields.
            w.setValor(nomes.at(i), valores.value(i));
            w.enter(nomes.at(i));
            // Stops at the first refused link: later fields stay untyped and the line is never
            // checked, so a row's message belongs to the link under test.
            if (w.invalido(nomes.at(i))) return false;
        }
        w.campoChave()->setText(linha);
        return w.validaChave();
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // Has to match the CODIGOEMP '01' of the inserted rows, since the company goes into the
        // windows' queries, as the parameters expected in narrowedLists show.
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // A third party's goods note whose participant and model are not registered.
        executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                "DATAEMISSAO, DATAENTRADA) VALUES ('01', ?, 'F99           ', '99', '1    ', '000321', '20261108', "
                "'20261109')"_s,
                {kU1});
        // The line's total of 300 is what keyChain expects as 300,00, and the base that write
        // expects to be proposed for this note.
        executa(u"INSERT INTO QZFisNFTrI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA, "
                "DATAEMISSAO, VALORTOTALMERC) VALUES ('01', ?, 'F99           ', '99', '1    ', '000321', '001', "
                "'20261108', 300)"_s,
                {kU1});
        // Own service note 777 of series A, and of series B without lines.
        for (const QString& serie : {u"A    "_s, u"B    "_s})
            executa(u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO) VALUES ('01', ?, ?, "
                    "'000777', '20261110')"_s,
                    {kU1, serie});
        executa(u"INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA, DATAEMISSAO, VALORTOTALSERV) "
                "VALUES ('01', ?, 'A    ', '000777', '001', '20261110', 1000)"_s,
                {kU1});
        // Third parties' service notes: a registered participant, and one that is not.
        for (const auto& [part, num] : {std::pair{kParticipante, u"000007777"_s}, std::pair{u"XYZ           "_s,
                                                                                           u"000007778"_s}}) {
            // Both participants get a header and a line, so when XYZ is refused the cause can only
            // be the missing registration and not a missing note.
            executa(u"INSERT INTO QZFisNFSrTM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO) "
                    "VALUES ('01', ?, ?, '     ', ?, '20261112')"_s,
                    {kU1, part, num});
            executa(u"INSERT INTO QZFisNFSrTI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, LINHA, "
                    "DATAEMISSAO, VALORTOTALSERV) VALUES ('01', ?, ?, '     ', ?, '001', '20261112', 2000)"_s,
                    {kU1, part, num});
        }
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    // Runs after each data row. The list hook set by narrowedLists holds references to that
    // function's locals, so it must be removed before another test can open a list.
    void cleanup() {
        DialogService::install(nullptr);
        instalaConsultaCodigo({});
    }

    void keyChain_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");  // the first message shown; empty: none
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("total");
        const QString semNota = u"Nota Fiscal não cadastrada, verifique e corrija"_s;
        // The blank at the end belongs to the expected text: messages are compared whole, and
        // without it the rows for a missing line would fail.
        const QString semLinha = u"Linha não cadastrada, verifique e corrija "_s;
        QTest::newRow("own entry: the stored CST 53 complement")
            << "PCe" << QStringList{u"0001"_s, u"E"_s, u"16"_s} << "1" << "" << true << "500,00";
        // The type is the second link, so the chain ends there and the number 16 is never typed.
        QTest::newRow("own entry: an exit type refused")
            << "PCe" << QStringList{u"0001"_s, u"S"_s, u"16"_s} << "1"
            << "Tipo de Nota inválido, deverá ser uma das opções oferecidas." << false << "0,00";
        // The type E passes here and the number is what is refused. The message covers a missing
        // note and a note without items alike, unlike the separate messages of the other kinds.
        QTest::newRow("own entry: an exit number is no entry")
            << "PCe" << QStringList{u"0001"_s, u"E"_s, u"1001"_s} << "1"
            << "Nota Fiscal não cadastrada ou não possui itens, verifique e corrija" << false << "0,00";
        QTest::newRow("own entry: a line the note lacks")
            << "PCe" << QStringList{u"0001"_s, u"E"_s, u"16"_s} << "3" << semLinha << false << "0,00";
        QTest::newRow("own entry: a line with a letter")
            << "PCe" << QStringList{u"0001"_s, u"E"_s, u"16"_s} << "1A" << "Número inválido, não pode ser brancos"
            << false << "0,00";
        // An unregistered participant and model pass as long as the note itself exists. The third
        // parties' service window is stricter, as the XYZ row at the end of this table shows.
        QTest::newRow("third party: participant and model unregistered")
            << "TPCe" << QStringList{u"0001"_s, u"F99"_s, u"99"_s, u"1"_s, u"321"_s} << "1" << "" << false << "300,00";
        QTest::newRow("third party: blank participant")
            << "TPCe" << QStringList{u"0001"_s, u""_s} << "1" << "Código inválido, não pode ser brancos" << false
            << "0,00";
        // Only the series differs from the row that passes, 2 instead of 1, which shows that the
        // series takes part in finding the header.
        QTest::newRow("third party: another series is another note")
            << "TPCe" << QStringList{u"0001"_s, u"F99"_s, u"99"_s, u"2"_s, u"321"_s} << "1" << semNota << false
            << "0,00";
        QTest::newRow("own service: number zero-filled to six")
            << "SPC" << QStringList{u"0001"_s, u"A"_s, u"777"_s} << "1" << "" << false << "1.000,00";
        QTest::newRow("own service: a header without lines")
            << "SPC" << QStringList{u"0001"_s, u"B"_s, u"777"_s} << "1" << semLinha << false << "0,00";
        // The blank series is not refused as a field. The message is about the note, because no
        // header 000777 exists with a blank series.
        QTest::newRow("own service: no such header")
            << "SPC" << QStringList{u"0001"_s, u""_s, u"777"_s} << "1" << semNota << false << "0,00";
        // 7777 becomes 000007777, nine digits where the own service notes use six, and the empty
        // series matches the five blanks stored.
        QTest::newRow("third party's service: nine digits, blank series")
            << "STPCe" << QStringList{u"0001"_s, u"00000000000002"_s, u""_s, u"7777"_s} << "1" << "" << false
            << "2.000,00";
        QTest::newRow("third party's service: unregistered participant with a header")
            << "STPCe" << QStringList{u"0001"_s, u"XYZ"_s, u""_s, u"7778"_s} << "1"
            << "Código do Participante não cadastrado. Verifique e corrija" << false << "0,00";
    }
    void keyChain() {
        QFETCH(QString, kind);
        QFETCH(QStringList, valores);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        QFETCH(bool, existe);
        QFETCH(QString, total);
        auto w = janela(kind);
        const bool ok = digitaChave(*w, kind, valores, linha);
        // value(0) is an empty string when nothing was shown, so the same comparison serves rows
        // that pass and rows that fail.
        QCOMPARE(m_dlg->messages().value(0), mensagem);
        QCOMPARE(ok, mensagem.isEmpty());
        // Checked before the early return on purpose: a refused key must leave the total at 0,00
        // and not show an amount.
        QCOMPARE(w->valor(u"txtValorTotalMerc"_s), total);
        if (!ok) return;
        // Insert and change exclude each other: with a complement stored only change is offered,
        // and without one only insert.
        QCOMPARE(w->botao(u"cmdIncluir"_s)->isEnabled(), !existe);
        QCOMPARE(w->botao(u"cmdAlterar"_s)->isEnabled(), existe);
        QVERIFY(!w->valor(u"txtDataEmissão"_s).trimmed().isEmpty());
        if (existe) {
            QCOMPARE(w->valor(u"txtSTribPIS"_s), u"53"_s);
            QCOMPARE(w->valor(u"txtValorTIPIS"_s), u"4,95"_s);
            QCOMPARE(w->valor(u"txtValorNTICOFINS"_s), u"15,20"_s);
        }
    }

    // Browsing shows each line's total beside its complement, as a key confirmed does.
    void browseShowsTheLineTotal() {
        auto w = janela(u"PCe"_s);
        QVERIFY(digitaChave(*w, u"PCe"_s, {u"0001"_s, u"E"_s, u"16"_s}, u"1"_s));
        QCOMPARE(w->valor(u"txtValorTotalMerc"_s), u"500,00"_s);
        w->proximo();
        QCOMPARE(w->valor(u"txtLinha"_s), u"002"_s);
        QCOMPARE(w->valor(u"txtValorTotalMerc"_s), u"180,00"_s);
        w->anterior();
        QCOMPARE(w->valor(u"txtLinha"_s), u"001"_s);
        QCOMPARE(w->valor(u"txtValorTotalMerc"_s), u"500,00"_s);
    }

    // Field kinds inside a window on the line of 2.000,00 of a third party's service note.
    void fields_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("mensagem");
        const QString excede = u"Valor excede ao total informado na linha da Nota Fiscal, verifique e corrija"_s;
        // The bound is inclusive: 2000 against a line of 2.000,00 passes, and the next row shows
        // 2000,01 refused.
        QTest::newRow("credit part equal to the total") << "txtValorTEPIS" << "2000" << "2.000,00" << "";
        // A refused amount is still formatted and left in the field, so the user sees 2.000,01
        // beside the message.
        QTest::newRow("credit part a cent above") << "txtValorNTICOFINS" << "2000,01" << "2.000,01" << excede;
        QTest::newRow("credit part empty") << "txtValorTICOFINS" << "" << ""
                                           << "Valor inválido, verifique e corrija";
        // No contribution value has been entered at this point, yet 1500 passes, because the part
        // is held only against the line's total of 2.000,00.
        QTest::newRow("credit part above the value, within the total") << "txtValorTIPIS" << "1500" << "1.500,00"
                                                                        << "";
        QTest::newRow("PIS CST of its table") << "txtSTribPIS" << "56" << "56" << "";
        QTest::newRow("PIS CST not in its table")
            << "txtSTribPIS" << "00" << "00"
            << "Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija";
        // A blank code has its own message, different from the one for a code missing from the
        // table.
        QTest::newRow("Cofins CST blank")
            << "txtSTribCOFINS" << "" << ""
            << "Código da Situação Tributária referente a COFINS inválido. Não pode estar em branco";
        // 100 is accepted as a rate, and rates are shown with four decimals where amounts have
        // two.
        QTest::newRow("rate 100") << "txtPercCOFINS" << "100" << "100,0000" << "";
        // 11/11/2026 is one day before the note's emission on 12/11/2026. The field keeps its
        // eight digits without separators when refused.
        QTest::newRow("appropriation before the emission")
            << "txtDataAprop" << "11112026" << "11112026"
            << "Data não pode ser menor a data de emissão. Verifique e corrija.";
    }
    void fields() {
        QFETCH(QString, campo);
        QFETCH(QString, entrada);
        QFETCH(QString, mostrada);
        QFETCH(QString, mensagem);
        frmMovQZFISNFSTItemPCe w;
        // The key has to pass first, because the total that bounds the credit parts and the
        // emission date that bounds the appropriation both come from the note line.
        QVERIFY(digitaChave(w, u"STPCe"_s, {u"0001"_s, kParticipante, u""_s, u"7777"_s}, u"1"_s));
        w.setValor(campo, entrada);
        // A field passes exactly when its row expects no message, so a silent refusal or a message
        // beside a pass would fail here.
        QCOMPARE(w.validaCampo(campo), mensagem.isEmpty());
        QCOMPARE(m_dlg->messages().value(0), mensagem);
        QCOMPARE(w.valor(campo), mostrada);
    }

    // The date of appropriation is refused while no note is shown to hold it against.
    void appropriationWithoutNote() {
        frmMovQZFISNFSItemPC w;
        // A valid date by itself, so the refusal can only come from the absent emission date.
        w.setValor(u"txtDataAprop"_s, u"10112026"_s);
        QVERIFY(!w.validaCampo(u"txtDataAprop"_s));
        QCOMPARE(m_dlg->lastMessage(), u"Data de emissão da Nota Fiscal inválida. Informe a Nota Fiscal e a linha."_s);
    }

    // Insert, change and delete of each kind of key; the copies are taken at insert only.
    void write_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("condicao");
        // Tells whether the kind has the credit parts by type of income. It is false for the own
        // service notes, and the test then neither fills those fields nor selects their columns.
        QTest::addColumn<bool>("partes");
        QTest::newRow("third party's goods line")
            << "TPCe" << QStringList{u"0001"_s, u"F99"_s, u"99"_s, u"1"_s, u"321"_s} << "QZFisNFTrIPCe"
            << "CODPARTICIPANTE = 'F99           ' AND TIPODOCUMENTO = '99' AND SERIE = '1    ' AND NUMERO = '000321'"
            << true;
        QTest::newRow("own service line") << "SPC" << QStringList{u"0001"_s, u"A"_s, u"777"_s} << "QZFisNFSrIPC"
                                          << "SERIE = 'A    ' AND NUMERO = '000777'" << false;
        QTest::newRow("third party's service line")
            << "STPCe" << QStringList{u"0001"_s, kParticipante, u""_s, u"7777"_s} << "QZFisNFSrTIPCe"
            << "CODPARTICIPANTE = '00000000000002' AND SERIE = '     ' AND NUMERO = '000007777'" << true;
    }
    void write() {
        QFETCH(QString, kind);
        QFETCH(QStringList, valores);
        QFETCH(QString, tabela);
        QFETCH(QString, condicao);
        QFETCH(bool, partes);
        // Addresses the one complement row by its full key. The condition holds padded and
        // zero-filled values, so finding the row also proves the window stored its key in that
        // form.
        const QString onde = u" WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND %1 AND LINHA = '001'"_s.arg(condicao);
        auto w = janela(kind);
        QVERIFY(digitaChave(*w, kind, valores, u"1"_s));
        QVERIFY(w->botao(u"cmdIncluir"_s)->isEnabled());
        const QString emissao = w->valor(u"txtDataEmissão"_s);
        // The emission date itself is the earliest appropriation date accepted, and it lets the
        // two stored columns be compared as equal further down.
        w->setValor(u"txtDataAprop"_s, emissao);
        for (const QString& t : {u"PIS"_s, u"COFINS"_s}) {
            w->setValor(u"txtSTrib"_s + t, u"56"_s);
            QVERIFY(w->validaCampo(u"txtSTrib"_s + t));
            w->setValor(u"txtPerc"_s + t, t == u"PIS"_s ? u"1,65"_s : u"7,6"_s);
            QVERIFY(w->validaCampo(u"txtPerc"_s + t));  // proposes the base and the value
            // Typed without validaCampo, so this amount is first checked by the insert itself. It
            // fits within the smallest total used with parts, 300,00.
            if (partes) w->setValor(u"txtValorTI"_s + t, u"1,23"_s);
        }
        w->incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
        // The two optional columns come last, so indexes 0 to 3 mean the same for every kind, and
        // 4 and 5 exist only when partes is true.
        auto r = gBancoDados().first(u"SELECT DATAEMISSAO, DATAAPROP, BASECALCPIS, VALORCOFINS%1 FROM %2"_s.arg(
                                         partes ? u", VALORTIPIS, VALORTICOFINS"_s : QString(), tabela) +
                                         onde);
        QVERIFY(r);
        QCOMPARE(r->value(0).toString(), r->value(1).toString());
        // No base was typed, so equality with the line's total shows that the base proposed on
        // entering the rate is what was written.
        QVERIFY(Valor::fromVariant(r->value(2)) == numeroDe(w->valor(u"txtValorTotalMerc"_s)));
        QVERIFY(Valor::fromVariant(r->value(3)).raw() > 0);
        if (partes) {
            QCOMPARE(Valor::fromVariant(r->value(4)).toDisplay(2), u"1,23"_s);
            QCOMPARE(Valor::fromVariant(r->value(5)).toDisplay(2), u"1,23"_s);
        }
        // A change keeps the copy of the emission date, which the header register owns.
        executa(u"UPDATE %1 SET DATAEMISSAO = '20261101'"_s.arg(tabela) + onde);
        // Only the line is typed again, since the note's key fields are expected to survive the
        // insert. Confirming it finds the new row and turns the window from insert to change.
        w->campoChave()->setText(u"1"_s);
        QVERIFY(w->validaChave());
        QVERIFY(w->botao(u"cmdAlterar"_s)->isEnabled());
        w->setValor(u"txtValorPIS"_s, u"5"_s);
        w->alterar();
        r = gBancoDados().first(u"SELECT DATAEMISSAO, VALORPIS FROM %1"_s.arg(tabela) + onde);
        QVERIFY(r);
        // 20261101 was put in by SQL and is the emission date of none of these notes, so a change
        // that copied the header's date again would show up here.
        QCOMPARE(r->value(0).toString(), u"20261101"_s);
        QCOMPARE(Valor::fromVariant(r->value(1)).toDisplay(2), u"5,00"_s);
        // The delete clears the window.
        w->campoChave()->setText(u"1"_s);
        QVERIFY(w->validaChave());
        w->excluir();
        QVERIFY(!gBancoDados().first(u"SELECT 1 FROM %1"_s.arg(tabela) + onde));
        QCOMPARE(w->valor(u"txtSTribPIS"_s), QString());
    }

    // Before a write the rate per unit is checked before the base in quantity, while Enter and
    // Tab go through the base in quantity first.
    void quantityPairOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("imposto");
        QTest::newRow("own service line, PIS") << "SPC" << QStringList{u"0001"_s, u"A"_s, u"777"_s} << "PIS";
        QTest::newRow("third party's service line, Cofins")
            << "STPCe" << QStringList{u"0001"_s, kParticipante, u""_s, u"7777"_s} << "COFINS";
    }
    // Both quantity fields are given text that is no number, so the one marked invalid tells which
    // was checked first.
    void quantityPairOrder() {
        QFETCH(QString, kind);
        QFETCH(QStringList, valores);
        QFETCH(QString, imposto);
        auto w = janela(kind);
        QVERIFY(digitaChave(*w, kind, valores, u"1"_s));
        // The date and both CSTs are filled validly, so that the insert gets as far as the
        // quantity pair before it finds something to refuse.
        w->setValor(u"txtDataAprop"_s, w->valor(u"txtDataEmissão"_s));
        for (const QString& t : {u"PIS"_s, u"COFINS"_s}) {
            w->setValor(u"txtSTrib"_s + t, u"56"_s);
            QVERIFY(w->validaCampo(u"txtSTrib"_s + t));
        }
        const QString qtd = u"txtBC"_s + imposto + u"Qtd"_s, unid = u"txtPerc"_s + imposto + u"Qtd"_s;
        w->setValor(qtd, u"x"_s);
        w->setValor(unid, u"y"_s);
        w->incluir();
        // Just one message: the insert stops at the first refused field, which is why the base in
        // quantity is left unmarked.
        QCOMPARE(m_dlg->messages().size(), 1);
        QVERIFY(w->invalido(unid));
        QVERIFY(!w->invalido(qtd));
        QStringList tab;
        // Walks Qt's focus chain from the base field and keeps the next three widgets that accept
        // Tab, skipping others. For PIS that must give txtBCPISQtd, txtPercPISQtd and txtValorPIS.
        QWidget* x = w->controle(u"txtBC"_s + imposto);
        while (tab.size() < 3)
            if ((x = x->nextInFocusChain())->focusPolicy() & Qt::TabFocus) tab << x->objectName();
        QCOMPARE(tab, (QStringList{qtd, unid, u"txtValor"_s + imposto}));
    }

    // A delete the database refuses (the row held by another station) says so and keeps
    // what the window shows.
    void failedDeleteKeepsFields() {
        frmMovQZFISNFPItemPCe w;
        QVERIFY(digitaChave(w, u"PCe"_s, {u"0001"_s, u"E"_s, u"16"_s}, u"2"_s));
        QVERIFY(w.botao(u"cmdExcluir"_s)->isEnabled());
        // A second connection plays the other station. Its transaction must stay open during the
        // delete, since ending it would release the row.
        auto outra = m_db.openSecond();
        outra->begin();
        // Setting the column to itself changes no data but still makes the database lock the row.
        outra->execute(u"UPDATE QZFisNFPJIPCe SET VALORPIS = VALORPIS WHERE CODIGOEMP = '01' AND NUMERO = '000016' AND "
                       "LINHA = '002'"_s);
        w.excluir();
        // Frees the row before the checks, so the last query can read it and the other connection
        // leaves nothing behind.
        outra->rollback();
        QCOMPARE(m_dlg->lastMessage(), u"Impossível gravar dados, Registro está bloqueado por outro usuário."_s);
        QCOMPARE(w.valor(u"txtSTribPIS"_s), u"56"_s);
        QCOMPARE(w.valor(u"txtValorTECOFINS"_s), u"2,74"_s);
        QVERIFY(gBancoDados().first(
            u"SELECT 1 FROM QZFisNFPJIPCe WHERE CODIGOEMP = '01' AND NUMERO = '000016' AND LINHA = '002'"_s));
    }

    // F2 in a key field lists what the key typed so far allows.
    void narrowedLists_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("campo");
        // The values expected to be bound to the list's query: the company first, then the key
        // fields typed so far in their padded form.
        QTest::addColumn<QVariantList>("parametros");
        QTest::addColumn<QString>("listado");  // a code the list offers
        QTest::newRow("own entry numbers by unit and type")
            << "PCe" << QStringList{u"0001"_s, u"E"_s} << "txtNumeroNota" << QVariantList{u"01"_s, kU1, u"E"_s}
            << "000016";
        QTest::newRow("third party's models by participant")
            << "TPCe" << QStringList{u"0001"_s, kParticipante} << "txtTipoDocumento"
            << QVariantList{u"01"_s, kU1, kParticipante} << "01";
        // The series comes before the number in this key but is left untyped here, and the list is
        // then narrowed by the participant and model alone.
        QTest::newRow("third party's numbers by participant and model")
            << "TPCe" << QStringList{u"0001"_s, u"F99"_s, u"99"_s} << "txtNumeroNota"
            << QVariantList{u"01"_s, kU1, u"F99           "_s, u"99"_s} << "000321";
        QTest::newRow("service numbers by unit") << "SPC" << QStringList{u"0001"_s} << "txtNumeroNota"
                                                 << QVariantList{u"01"_s, kU1} << "000777";
        QTest::newRow("third party's service numbers by participant")
            << "STPCe" << QStringList{u"0001"_s, kParticipante} << "txtNumeroNota"
            << QVariantList{u"01"_s, kU1, kParticipante} << "000007777";
    }
    void narrowedLists() {
        QFETCH(QString, kind);
        QFETCH(QStringList, valores);
        QFETCH(QString, campo);
        QFETCH(QVariantList, parametros);
        QFETCH(QString, listado);
        QVariantList vistos;
        QString sql;
        // Takes the place of the list window: it records the query and its parameters and returns
        // no value, as when the user picks nothing.
        instalaConsultaCodigo([&](const QString&, const QString& s, const QVariantList& p) {
            sql = s;
            vistos = p;
            return std::optional<QString>();
        });
        auto w = janela(kind);
        const QStringList nomes = elos(kind);
        // Sets the fields without Enter, so no link has been validated. The padding seen in the
        // parameters, such as F99 filled to fourteen characters, is therefore done when the list
        // is asked for.
        for (int i = 0; i < valores.size(); ++i) w->setValor(nomes.at(i), valores.at(i));
        QVERIFY(w->consultaChave(campo));
        QCOMPARE(vistos, parametros);
        QStringList codigos;
        // Runs the captured query for real, which proves that its placeholders agree with the
        // parameters and that the code sits in the first column.
        QSqlQuery q = gBancoDados().select(sql, vistos);
        while (q.next()) codigos << q.value(0).toString().trimmed();
        QVERIFY2(codigos.contains(listado), qPrintable(codigos.join(u',')));
    }

    // "&Gera Arquivo" of a service register opens the file window registered under its form
    // name, and nothing while none is.
    void serviceFileWindowByName() {
        frmMovQZFISNFSItemPC w;
        // This click has to come before the add below, because it covers the case where no window
        // is registered under the name.
        w.botao(u"cmdExportação"_s)->click();
        QVERIFY(w.isEnabled());
        // Static so that the lambda can use it without a capture. QPointer turns null when the
        // widget is destroyed, so it is set only while the window exists.
        static QPointer<QWidget> aberta;
        WindowRegistry::instance().add(u"frmMovQZFISNFSIExpPC"_s, [] {
            aberta = new QWidget;
            return aberta.data();
        });
        w.botao(u"cmdExportação"_s)->click();
        QVERIFY(aberta);
        delete aberta.data();
    }

private:
    // Reads an amount as the window shows it, such as 1.000,00, and gives zero for text that
    // cannot be parsed.
    static Valor numeroDe(const QString& texto) { return Valor::parse(texto).value_or(Valor{}); }
};

VEXQZ_TEST_MAIN(tst_in86_complement_items)

}  // namespace in_tst_in86_complement_items
#include "tst_in86_complement_items.moc"
