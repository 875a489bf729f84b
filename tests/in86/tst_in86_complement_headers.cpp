// VEXQZ_BOTH_BACKENDS
// The withheld-tax complements of note headers: the field rules as a table (rates to two
// decimals, bases bounded by the note's total and refused while no total is confirmed,
// the largest amount); the four key shapes against their headers; a complement of an own
// entry note added, changed and deleted (proposals, the model kept as stored, a refused
// delete that keeps the fields); third parties' keys as written; browsing with wrap-around,
// each note's total shown; the note type's one option offered by the four complement registers
// of own notes, another type refused in a box without icon; a complement another station
// changed the model and series of (through its note's header) or deleted, changed and
// deleted by the key as read.
#include <QMenu>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "in86/frame/ComplementoRetidos.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRs.h"
#include "in86/goods_notes/frmMovQZFISNFTMRe.h"
#include "in86/service_notes/frmMovQZFISNFSMRs.h"
#include "in86/service_notes/frmMovQZFISNFSTMRe.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "common/ErrorReport.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_complement_headers {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Makes the window that goes with the short name in the data tables; the caller owns it. A name
// that matches none of the four gives the third parties' service window, so a misspelt name in a
// table would test that one.
std::unique_ptr<ComplementoRetidos> janela(const QString& nome) {
    if (nome == u"PMRs"_s) return std::make_unique<frmMovQZFISNFPMRs>();
    if (nome == u"PMRe"_s) return std::make_unique<frmMovQZFISNFPMRe>();
    if (nome == u"TMRe"_s) return std::make_unique<frmMovQZFISNFTMRe>();
    if (nome == u"SMRs"_s) return std::make_unique<frmMovQZFISNFSMRs>();
    return std::make_unique<frmMovQZFISNFSTMRe>();
}

// Types the links ("txtUnidade=0001;txtSerie=A") and the number, and confirms the number;
// a link refused stops there.
bool confirma(ComplementoRetidos& w, const QString& elos, const QString& numero) {
    // The number goes in before the links so that it is on show even if a link is refused: the
    // keys test expects "15" still in the field after a refused note type.
    w.campoChave()->setText(numero);
    // With no links the loop does nothing and the number is confirmed against the links the window
    // already shows; the delete test uses this to read the same note again.
    for (const QString& par : elos.split(u';', Qt::SkipEmptyParts)) {
        const QString nome = par.section(u'=', 0, 0);
        // A link such as "txtSerie=" sets an empty text, which stands for a blank series. Setting
        // a value checks nothing by itself; enter does what leaving the field with the Enter key
        // would.
        w.setValor(nome, par.section(u'=', 1));
        w.enter(nome);
        if (w.invalido(nome)) return false;
    }
    return w.validaChave();
}

// Model 01 and a blank series, while the header of note 000015 has model 55 and series 1. The note
// is found all the same, and the complement stores the model and series as typed.
const char* kEntrada = "txtUnidade=0001;txtTipoNota=E;txtTipoDocumento=01;txtSerie=";

}  // namespace

// The tests share one database and build on its rows. Qt Test runs them in the order they are
// declared, so the key checks come before the tests that store complements for the same notes.
class tst_in86_complement_headers : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Points to the service installed for the current test, so that the tests can read its
    // messages without a cast.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // Key parts are stored padded, the unit to 8 characters and the participant to 14, while
        // the tests type them without blanks; the windows have to add the padding themselves.
        const QString u = u"0001    "_s, p = u"F00001        "_s;
        executa(u"INSERT INTO UNIDADE (CODIGOEMP, CODIGO, Nome) VALUES ('01', ?, 'MATRIZ')"_s, {u});
        executa(u"INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL) VALUES ('01', ?, "
                "'CONSULTORIA ALFA LTDA')"_s, {p});
        // An entry note of 10,000 and, below it, an exit note of 500. The numbers differ so that
        // each can be looked for under the wrong type and must not be found there.
        executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
                "VALORTOTALMERC) VALUES ('01', ?, 'E', '000015', '55', '1    ', '20261112', 10000)"_s, {u});
        executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
                "VALORTOTALMERC) VALUES ('01', ?, 'S', '000016', '55', '1    ', '20261112', 500)"_s, {u});
        // Emission and entry fall on different days, so the date stored in the complement shows
        // which of the two was taken.
        executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                "DATAEMISSAO, DATAENTRADA, VALORTOTALMERC) VALUES ('01', ?, ?, '55', '1    ', '000777', '20261110', "
                "'20261111', 1000)"_s, {u, p});
        // Two notes of the same series, as browsing needs a second one to move to.
        for (const char* n : {"000012", "000013"})
            executa(u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO, VALORTOTALSERV) "
                    "VALUES ('01', ?, 'A    ', ?, '20261105', 1000)"_s, {u, QString::fromLatin1(n)});
        // Third parties' service notes have numbers of nine digits where the other notes here have
        // six.
        executa(u"INSERT INTO QZFisNFSrTM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, "
                "VALORTOTALSERV) VALUES ('01', ?, ?, '     ', '000004501', '20261106', 2000)"_s, {u, p});
    }
    void init() {
        // A fresh service for each test and each data row, so a message left by one can't be read
        // by the next. Tests that expect no message depend on this.
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void fieldRules_data() {
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("normalizada");
        QTest::addColumn<QString>("mensagem");
        const QString percentual = u"Percentual inválido, verifique e corrija"_s;
        const QString invalido = u"Valor inválido, verifique e corrija"_s;
        const QString excede = u"Valor excede ao total informado na Nota Fiscal, verifique e corrija"_s;
        const QString semTotal = u"Valor total da Nota Fiscal não informado. Confirme antes o número da Nota Fiscal."_s;
        QTest::newRow("rate 100") << "aliquota" << "100" << "" << "100,00" << "";
        // The third decimal is rounded, not cut: 1,555 gives 1,56.
        QTest::newRow("rate to two decimals") << "aliquota" << "1,555" << "" << "1,56" << "";
        // The refused rate keeps its decimals on show, with four places, instead of being rounded
        // to 100,01 or back to a valid 100.
        QTest::newRow("rate 100,01") << "aliquota" << "100,01" << "" << "100,0100" << percentual;
        QTest::newRow("rate negative") << "aliquota" << "-1" << "" << "-1" << percentual;
        // A blank rate is refused and not taken as zero.
        QTest::newRow("rate blank") << "aliquota" << "" << "" << "" << percentual;
        // The total itself is still allowed; the next row goes one cent above it and is refused,
        // with the value formatted all the same.
        QTest::newRow("base equal to the total") << "base" << "1000" << "1.000,00" << "1.000,00" << "";
        QTest::newRow("base a cent above") << "base" << "1000,01" << "1.000,00" << "1.000,01" << excede;
        // An empty total means that no note is confirmed, which is not the same as a total of
        // zero, and it has its own message.
        QTest::newRow("base without a note") << "base" << "10" << "" << "10,00" << semTotal;
        QTest::newRow("base negative") << "base" << "-0,01" << "1.000,00" << "-0,01" << invalido;
        // One above the largest whole amount, which the value row below accepts. It also exceeds
        // the total, but the message is the one for an invalid amount, so that check comes first.
        // The text is left as typed.
        QTest::newRow("base beyond the largest amount")
            << "base" << "922337203685478" << "1.000,00" << "922337203685478" << invalido;
        // Unlike a base, a withheld value is not weighed against the total: 5,000 passes on a note
        // of 1,000.
        QTest::newRow("value above the total") << "valor" << "5000" << "1.000,00" << "5.000,00" << "";
        QTest::newRow("value at the largest amount")
            << "valor" << "922337203685477" << "" << "922.337.203.685.477,00" << "";
        // Twenty digits are more than a 64-bit number scaled to decimals can hold. The text has to
        // be refused and left as typed, not wrapped round to some other amount.
        QTest::newRow("value beyond fixed point") << "valor" << "99999999999999999999" << "" << "99999999999999999999"
                                                  << invalido;
        QTest::newRow("value of letters") << "valor" << "1x" << "" << "1x" << invalido;
    }
    void fieldRules() {
        QFETCH(QString, regra);
        QFETCH(QString, entrada);
        QFETCH(QString, total);
        QFETCH(QString, normalizada);
        QFETCH(QString, mensagem);
        // The rules take the text by reference and rewrite it in its shown form, so the test hands
        // them a copy and checks both the message returned, empty when the value is accepted, and
        // the text left behind.
        QString v = entrada;
        const QString excede = u"Valor excede ao total informado na Nota Fiscal, verifique e corrija"_s;
        // Only the base rule receives the total, read back from the text the window shows,
        // together with the message to give when the base exceeds it.
        const QString m = regra == u"aliquota"_s ? RegraAliquotaRetida(v)
                          : regra == u"base"_s   ? RegraBaseRetida(v, TotalMostrado(total), excede)
                                                 : RegraValorRetido(v);
        QCOMPARE(m, mensagem);
        QCOMPARE(v, normalizada);
    }

    void keys_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("elos");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("total");
        const QString semNota = u"Número de Nota não cadastrado, verifique e corrija"_s;
        // A confirmed number is filled with zeros to the width of the key, "15" to "000015", and
        // the total of the note appears.
        QTest::newRow("own entry note") << "PMRe" << kEntrada << "15" << "" << "000015" << "10.000,00";
        // A refused number stays as typed, without the zeros, and no total is shown.
        QTest::newRow("own entry note missing") << "PMRe" << kEntrada << "123" << semNota << "123" << "";
        // The exit register never finds an entry note, nor the entry register an exit one.
        QTest::newRow("exit note type refused") << "PMRs" << "txtUnidade=0001;txtTipoNota=E" << "15"
                                                << "Tipo de Nota inválido, deverá ser uma das opções oferecidas."
                                                << "15" << "";
        // Note 16 exists, but as an exit note, so the entry register has to answer that it is not
        // registered.
        QTest::newRow("exit note under entry") << "PMRe" << kEntrada << "16" << semNota << "16" << "";
        // The goods window lets an unknown participant pass and finds the fault at the number. The
        // service window below refuses the participant itself, so the two can't share one check.
        QTest::newRow("third party unregistered passes to the number")
            << "TMRe" << "txtUnidade=0001;txtCodParticipante=X9;txtTipoDocumento=55;txtSerie=1" << "777" << semNota
            << "777" << "";
        QTest::newRow("third party goods note")
            << "TMRe" << "txtUnidade=0001;txtCodParticipante=F00001;txtTipoDocumento=55;txtSerie=1" << "777" << ""
            << "000777" << "1.000,00";
        QTest::newRow("own service note") << "SMRs" << "txtUnidade=0001;txtSerie=A" << "12" << "" << "000012"
                                          << "1.000,00";
        // The series is part of the key of a service note: number 12 exists under A but not under
        // B.
        QTest::newRow("own service note under another series") << "SMRs" << "txtUnidade=0001;txtSerie=B" << "12"
                                                               << semNota << "12" << "";
        QTest::newRow("service participant must exist")
            << "STMRe" << "txtUnidade=0001;txtCodParticipante=X9;txtSerie=" << "4501"
            << "Código do Participante não cadastrado. Verifique e corrija" << "4501" << "";
        // The number is filled to nine digits here. The empty series is a valid one and matches
        // the five blanks stored in the header.
        QTest::newRow("third party service note nine digits")
            << "STMRe" << "txtUnidade=0001;txtCodParticipante=F00001;txtSerie=" << "4501" << "" << "000004501"
            << "2.000,00";
        QTest::newRow("third party service note missing")
            << "STMRe" << "txtUnidade=0001;txtCodParticipante=F00001;txtSerie=" << "4502"
            << "Nota Fiscal não cadstrada, verifique e corrija" << "4502" << "";
    }
    void keys() {
        QFETCH(QString, tipo);
        QFETCH(QString, elos);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        QFETCH(QString, total);
        auto w = janela(tipo);
        // For a refused link the number is not confirmed at all, so the message expected is that
        // of the link.
        const bool ok = confirma(*w, elos, numero);
        QCOMPARE(m_dlg->lastMessage(), mensagem);
        QCOMPARE(ok, mensagem.isEmpty());
        QCOMPARE(w->valor(u"txtNumeroNota"_s), gravado);
        QCOMPARE(w->valor(u"txtValorTotalServ"_s), total);
        // Adding is allowed once the key is confirmed. None of these notes has a complement yet at
        // this point; later tests store some of them.
        QCOMPARE(w->botao(u"cmdIncluir"_s)->isEnabled(), mensagem.isEmpty());
    }

    void ownEntryComplementAddedChangedDeleted() {
        frmMovQZFISNFPMRe w;
        QVERIFY(confirma(w, QString::fromLatin1(kEntrada), u"15"_s));
        // A new complement: the rate proposes the note's total and the value.
        w.setValor(u"txtPercIRRF"_s, u"1,5"_s);
        // With a base still to be filled the rate proposes the whole total, 10,000, and 1.5% of it
        // gives 150.
        QVERIFY(w.validaCampo(u"txtPercIRRF"_s));
        QCOMPARE(w.valor(u"txtBCIRRF"_s), u"10.000,00"_s);
        QCOMPARE(w.valor(u"txtValorIRRF"_s), u"150,00"_s);
        // One cent above the total. The refusal comes from the window here, which passes its own
        // shown total to the rule tested above.
        w.setValor(u"txtBCPIS"_s, u"10000,01"_s);
        QVERIFY(!w.validaCampo(u"txtBCPIS"_s));
        QCOMPARE(m_dlg->lastMessage(), u"Valor excede ao total informado na Nota Fiscal, verifique e corrija"_s);
        // The rate is set without being validated, so it is validating the base that works out the
        // value: 0.65% of 2,000 is 13.
        w.setValor(u"txtPercPIS"_s, u"0,65"_s);
        w.setValor(u"txtBCPIS"_s, u"2000"_s);
        QVERIFY(w.validaCampo(u"txtBCPIS"_s));
        QCOMPARE(w.valor(u"txtValorPIS"_s), u"13,00"_s);
        // The social-security value is bounded by the total; the rural one is not.
        w.setValor(u"txtValorINSS"_s, u"10000,01"_s);
        QVERIFY(!w.validaCampo(u"txtValorINSS"_s));
        // Puts a valid value back, as the refused one would otherwise still be in the field when
        // the complement is added.
        w.setValor(u"txtValorINSS"_s, u"0"_s);
        // The rural rate proposes the total as its base, read back below as 10,000. The value it
        // proposes is then replaced by 20,000, twice the total, and accepted.
        w.setValor(u"txtPercINSSRUR"_s, u"1,5"_s);
        QVERIFY(w.validaCampo(u"txtPercINSSRUR"_s));
        w.setValor(u"txtValorINSSRUR"_s, u"20000"_s);
        QVERIFY(w.validaCampo(u"txtValorINSSRUR"_s));
        // Drops the refusals provoked above, so that any message found after this comes from the
        // adding.
        m_dlg->clear();
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
        // Reads the complement by unit, type and number without its model and series, so it finds
        // the row whichever of those were stored. It is used again after the change and after both
        // deletes.
        const QString sel = u"SELECT TIPODOCUMENTO, SERIE, DATAEMISSAO, ALIQIRRF, VALORIRRF, VALORPIS, BASECALCPREVR, "
                            "VALORPREVR FROM QZFisNFPJMRe WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND "
                            "TIPO = 'E' AND NUMERO = '000015'"_s;
        auto r = gBancoDados().first(sel);
        QVERIFY(r);
        // Model and series are the ones typed, but the date was typed nowhere: it is the emission
        // date of the note's header.
        QCOMPARE(r->value(0).toString(), u"01"_s);
        QCOMPARE(r->value(1).toString(), u"     "_s);
        QCOMPARE(r->value(2).toString(), u"20261112"_s);
        // Amounts are compared through Valor and its shown form, so the number type in which each
        // database returns them makes no difference.
        QCOMPARE(Valor::fromVariant(r->value(3)).toDisplay(2), u"1,50"_s);
        QCOMPARE(Valor::fromVariant(r->value(4)).toDisplay(2), u"150,00"_s);
        QCOMPARE(Valor::fromVariant(r->value(5)).toDisplay(2), u"13,00"_s);
        QCOMPARE(Valor::fromVariant(r->value(6)).toDisplay(2), u"10.000,00"_s);
        QCOMPARE(Valor::fromVariant(r->value(7)).toDisplay(2), u"20.000,00"_s);

        // Stored: the model typed now gives way to the stored one; a rate proposes nothing.
        QVERIFY(confirma(w, u"txtTipoDocumento=55"_s, u"15"_s));
        // Confirming the key of a stored complement loads it, and its model 01 replaces the 55
        // just typed.
        QCOMPARE(w.valor(u"txtTipoDocumento"_s), u"01"_s);
        QVERIFY(w.botao(u"cmdAlterar"_s)->isEnabled());
        // In a new complement this rate would propose the total as base. Here the base stays at
        // the stored zero, so opening and touching a stored complement doesn't alter its amounts.
        w.setValor(u"txtPercCSLL"_s, u"1"_s);
        QVERIFY(w.validaCampo(u"txtPercCSLL"_s));
        QCOMPARE(w.valor(u"txtBCCSLL"_s), u"0,00"_s);
        w.setValor(u"txtValorIRRF"_s, u"200"_s);
        w.alterar();
        // The changed value is stored, and the model is still 01: the 55 typed before the reading
        // has left no trace.
        r = gBancoDados().first(sel);
        QCOMPARE(Valor::fromVariant(r->value(4)).toDisplay(2), u"200,00"_s);
        QCOMPARE(r->value(0).toString(), u"01"_s);

        // A delete the database refuses is told and keeps what the window shows.
        if (m_db.isPostgres()) {
            // In PostgreSQL a row that refers to the complement through a foreign key makes the
            // delete fail.
            executa(u"CREATE TABLE TRAVA_RETIDOS (CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), TIPO VARCHAR(1), "
                    "NUMERO VARCHAR(6), FOREIGN KEY (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO) REFERENCES QZFisNFPJMRe "
                    "(CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO))"_s);
            executa(u"INSERT INTO TRAVA_RETIDOS VALUES ('01', '0001    ', 'E', '000015')"_s);
        } else {
            // In SQLite a trigger that aborts each delete on the table has the same effect.
            executa(u"CREATE TRIGGER TRAVA_RETIDOS BEFORE DELETE ON QZFisNFPJMRe BEGIN SELECT RAISE(ABORT, "
                    "'trava'); END"_s);
        }
        QVERIFY(confirma(w, {}, u"15"_s));
        m_dlg->clear();
        w.excluir();
        // Only the beginning of the message is compared, so whatever follows that sentence may
        // differ between the two databases.
        QVERIFY(m_dlg->lastMessage().startsWith(u"Complemento não foi excluído, verifique e corrija."_s));
        QVERIFY(gBancoDados().first(sel));
        QCOMPARE(w.valor(u"txtNumeroNota"_s), u"000015"_s);
        QCOMPARE(w.valor(u"txtValorIRRF"_s), u"200,00"_s);
        // The obstacle has to go before the second delete. Left in place, it would also stop the
        // later test that deletes rows from this same table.
        executa(m_db.isPostgres() ? u"DROP TABLE TRAVA_RETIDOS"_s : u"DROP TRIGGER TRAVA_RETIDOS"_s);
        QVERIFY(confirma(w, {}, u"15"_s));
        w.excluir();
        QVERIFY(!gBancoDados().first(sel));
        // A delete that succeeds empties the key and sets the amounts back to a plain 0, the
        // opposite of the refused one, which kept them.
        QCOMPARE(w.valor(u"txtNumeroNota"_s), QString());
        QCOMPARE(w.valor(u"txtValorIRRF"_s), u"0"_s);
    }

    void thirdPartiesKeysAsWritten_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("elos");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        // The key as stored, with its padding, then the value: 1.65% of the note's 1,000 is 16,50.
        // The date is the emission of the 10th and not the entry of the 11th.
        QTest::newRow("goods") << "TMRe" << "txtUnidade=0001;txtCodParticipante=F00001;txtTipoDocumento=55;txtSerie=1"
                               << "777" << "QZFisNFTrMRe"
                               << "0001    |F00001        |1    |000777|20261110|16,50";
        // The same rate on 2,000 gives 33,00; the blank series is stored as five blanks.
        QTest::newRow("services") << "STMRe" << "txtUnidade=0001;txtCodParticipante=F00001;txtSerie=" << "4501"
                                  << "QZFisNFSrTMRe" << "0001    |F00001        |     |000004501|20261106|33,00";
    }
    void thirdPartiesKeysAsWritten() {
        QFETCH(QString, tipo);
        QFETCH(QString, elos);
        QFETCH(QString, numero);
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        auto w = janela(tipo);
        QVERIFY(confirma(*w, elos, numero));
        // The rate alone is typed. Base and value come from the proposal, so the stored amount
        // also proves that the total of the right note was read.
        w->setValor(u"txtPercPIS"_s, u"1,65"_s);
        QVERIFY(w->validaCampo(u"txtPercPIS"_s));
        w->incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
        // Reads every complement the company has in the table, not just the one expected, so an
        // extra row or one written under another key would fail the comparison.
        QSqlQuery q = gBancoDados().select(
            u"SELECT CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, VALORPIS FROM %1 WHERE CODIGOEMP = "
            "'01'"_s.arg(tabela));
        QStringList linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString(),
                                  Valor::fromVariant(q.value(5)).toDisplay(2)}
                          .join(u'|');
        QCOMPARE(linhas, QStringList{chave});
    }

    void noteTypeOffersItsOption_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("opcao");
        QTest::newRow("withheld taxes of exit notes") << "PMRs" << "S";
        QTest::newRow("withheld taxes of entry notes") << "PMRe" << "E";
        QTest::newRow("PIS/Cofins of exit lines") << "PItemPC" << "S";
        QTest::newRow("PIS/Cofins of entry lines") << "PItemPCe" << "E";
    }
    void noteTypeOffersItsOption() {
        QFETCH(QString, tipo);
        QFETCH(QString, opcao);
        // The windows of the item lines are not among those janela makes, so the pointer is of the
        // common base class.
        std::unique_ptr<RegisterWindow> w;
        if (tipo == u"PItemPC"_s) w = std::make_unique<frmMovQZFISNFPItemPC>();
        else if (tipo == u"PItemPCe"_s) w = std::make_unique<frmMovQZFISNFPItemPCe>();
        else w = janela(tipo);
        QWidget* campo = w->controle(u"txtTipoNota"_s);
        // The menu is looked up by name among the field's children; its actions are the options
        // offered, and there has to be exactly one.
        auto* menu = campo->findChild<QMenu*>(u"mnuOpções"_s);
        QVERIFY(menu);
        QStringList opcoes;
        for (QAction* a : menu->actions()) opcoes << a->text();
        QCOMPARE(opcoes, QStringList{opcao});
        // Sends the key straight to the field and returns after it was handled, so the result can
        // be checked at once and the window need not be shown or have the focus.
        auto enter = [campo] {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(campo, &k);
        };
        // Types the type that belongs to the opposite register, a real one but not offered here.
        w->setValor(u"txtTipoNota"_s, opcao == u"S"_s ? u"E"_s : u"S"_s);
        enter();
        QCOMPARE(m_dlg->shown.size(), 1);
        QCOMPARE(m_dlg->shown.last().text, u"Tipo de Nota inválido, deverá ser uma das opções oferecidas."_s);
        QCOMPARE(m_dlg->shown.last().icon, MsgIcon::None);
        // The count stays at one, so the accepted type raises no further box.
        w->setValor(u"txtTipoNota"_s, opcao);
        enter();
        QCOMPARE(m_dlg->shown.size(), 1);
    }

    // Another station's change of the note's header rewrote the complement's model and series
    // (or deleted the complement) after this window read it.
    void otherStationMeanwhile_data() {
        // The action of the other station is either "modelo", which rewrites model and series
        // together, or "excluiu", which deletes the row.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("outro");   // what the other station did
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("valorIrrf");  // stored afterwards; empty: no row
        // An empty message means that the action has to pass in silence although the model and
        // series the window read are no longer the stored ones.
        QTest::newRow("exit: model changed, then changed here") << "PMRs" << "modelo" << "alterar" << "" << "300,00";
        QTest::newRow("exit: model changed, then deleted here") << "PMRs" << "modelo" << "excluir" << "" << "";
        QTest::newRow("entry: series changed, then changed here") << "PMRe" << "modelo" << "alterar" << "" << "300,00";
        QTest::newRow("entry: series changed, then deleted here") << "PMRe" << "modelo" << "excluir" << "" << "";
        // A row already gone is told as not found.
        QTest::newRow("entry: deleted, then deleted here") << "PMRe" << "excluiu" << "excluir" << kMsgChaveNaoEncontrada
                                                            << "";
    }
    void otherStationMeanwhile() {
        QFETCH(QString, tipo);
        QFETCH(QString, outro);
        QFETCH(QString, acao);
        QFETCH(QString, mensagem);
        QFETCH(QString, valorIrrf);
        const QString nota = tipo == u"PMRs"_s ? u"S"_s : u"E"_s;
        const QString tabela = tipo == u"PMRs"_s ? u"QZFisNFPJMRs"_s : u"QZFisNFPJMRe"_s;
        const QString chave = u" WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND TIPO = ? AND "
                              "NUMERO = '000031'"_s;
        // Each data row starts anew from the same note 000031. The complement is deleted before
        // its header, and both are then inserted again with model 55 and series 1.
        executa(u"DELETE FROM "_s + tabela + chave, {nota});
        executa(u"DELETE FROM QZFisNFPJM"_s + chave, {nota});
        executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
                "VALORTOTALMERC) VALUES ('01', '0001    ', ?, '000031', '55', '1    ', '20261112', 1000)"_s, {nota});
        executa(u"INSERT INTO %1 (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, ALIQIRRF, "
                "BASECALCIRRF, VALORIRRF) VALUES ('01', '0001    ', ?, '000031', '55', '1    ', '20261112', 1, 1000, "
                "10)"_s.arg(tabela), {nota});
        auto w = janela(tipo);
        // The window reads the complement as it is now; what it holds is outdated by the change
        // made next.
        QVERIFY(confirma(*w, u"txtUnidade=0001;txtTipoNota=%1;txtTipoDocumento=55;txtSerie=1"_s.arg(nota), u"31"_s));
        QVERIFY(w->botao(u"cmdAlterar"_s)->isEnabled());
        {
            // A second connection plays the other station. It is closed at the end of the block,
            // so its work is finished before the window acts.
            const std::unique_ptr<Database> b = m_db.openSecond();
            if (outro == u"modelo"_s)
                b->execute(u"UPDATE %1 SET TIPODOCUMENTO = '01', SERIE = '2    '"_s.arg(tabela) + chave, {nota});
            else
                b->execute(u"DELETE FROM "_s + tabela + chave, {nota});
        }
        m_dlg->clear();
        if (acao == u"alterar"_s) {
            // 300 differs from the 10 stored at first, so finding it afterwards proves that the
            // change reached the row even under its new model and series.
            w->setValor(u"txtValorIRRF"_s, u"300"_s);
            w->alterar();
        } else {
            w->excluir();
        }
        QCOMPARE(m_dlg->lastMessage(), mensagem);
        // Looks the row up without model or series. A missing row becomes an empty text, which is
        // what the data table expects after a delete.
        const auto r = gBancoDados().first(u"SELECT VALORIRRF, TIPODOCUMENTO FROM "_s + tabela + chave, {nota});
        QCOMPARE(r ? Valor::fromVariant(r->value(0)).toDisplay(2) : QString(), valorIrrf);
        // The model and series stay as the header made them.
        if (r) QCOMPARE(r->value(1).toString(), u"01"_s);
    }

    void browseWrapsAndShowsEachTotal() {
        // Gives the second note a total of its own. It is lower than the bases of 1,000 stored
        // below, so a total left over from the first note would be noticed.
        executa(u"UPDATE QZFisNFSrM SET VALORTOTALSERV = 400 WHERE CODIGOEMP = '01' AND NUMERO = '000013'"_s);
        for (const char* n : {"000012", "000013"})
            executa(u"INSERT INTO QZFisNFSrMRs (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO, ALIQPIS, "
                    "BASECALCPIS, VALORPIS, ALIQCOFINS, BASECALCCOFINS, VALORCOFINS, ALIQCSLL, BASECALCCSLL, VALORCSLL, "
                    "BASECALCPREV, VALORPREV) VALUES ('01', '0001    ', 'A    ', ?, '20261105', 0.65, 1000, 6.5, 3, "
                    "1000, 30, 1, 1000, 10, 0, 0)"_s,
                    {QString::fromLatin1(n)});
        frmMovQZFISNFSMRs w;
        QVERIFY(confirma(w, u"txtUnidade=0001;txtSerie=A"_s, u"12"_s));
        QCOMPARE(w.valor(u"txtValorTotalServ"_s), u"1.000,00"_s);
        // Moving on takes the complement's amounts from its own row, but changing stays disabled:
        // browsing to a note is not the same as confirming its key.
        w.proximo();
        QCOMPARE(w.valor(u"txtNumeroNota"_s), u"000013"_s);
        QCOMPARE(w.valor(u"txtValorCOFINS"_s), u"30,00"_s);
        QVERIFY(!w.botao(u"cmdAlterar"_s)->isEnabled());
        // The note browsed to shows its own total, and the bases are weighed against it.
        QCOMPARE(w.valor(u"txtValorTotalServ"_s), u"400,00"_s);
        // 500 would fit the first note's 1,000 but not this one's 400, so the refusal shows that
        // the limit moved along with the note. 400, equal to the total, passes.
        w.setValor(u"txtBCPIS"_s, u"500"_s);
        QVERIFY(!w.validaCampo(u"txtBCPIS"_s));
        w.setValor(u"txtBCPIS"_s, u"400"_s);
        QVERIFY(w.validaCampo(u"txtBCPIS"_s));
        // 000013 is the last complement, so the next one is the first again; going back from the
        // first leads to the last.
        w.proximo();
        QCOMPARE(w.valor(u"txtNumeroNota"_s), u"000012"_s);
        QCOMPARE(w.valor(u"txtValorTotalServ"_s), u"1.000,00"_s);
        w.anterior();
        QCOMPARE(w.valor(u"txtNumeroNota"_s), u"000013"_s);
        // Its file window comes with the service-note files; without it nothing opens.
        w.botao(u"cmdExportação"_s)->click();
        QVERIFY(w.isEnabled());
    }
};

VEXQZ_TEST_MAIN(tst_in86_complement_headers)

}  // namespace in_tst_in86_complement_headers
#include "tst_in86_complement_headers.moc"
