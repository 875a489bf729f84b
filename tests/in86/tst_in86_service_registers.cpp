// VEXQZ_BOTH_BACKENDS
// The service-note registers on the demo notes of 11/2026: the note number as a table of
// cases; a header change carries its date into lines, PIS/Cofins complements and withheld
// taxes in one transaction (a detail that cannot be written leaves every table as it was);
// a header delete asks when details exist and takes them all, or asks nothing; a third
// party's participant must be registered; a line needs its header, takes its date, needs a
// service or a description and proposes the ISS; a line's delete takes its complement.
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/service_notes/JanelasServicos.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_service_registers {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

qlonglong conta(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toLongLong(); }

template <class W>
void chave(W& w, const QList<std::pair<const char*, QString>>& elos, const QString& ultima) {
    for (const auto& [c, t] : elos) {
        w.setValor(QString::fromUtf8(c), t);
        w.enter(QString::fromUtf8(c));
    }
    w.campoChave()->setText(ultima);
}

// The emission dates of a note in its header and details, "table=dates;..." (own notes by
// series A, third parties' by participant 5 or 6 and series 1).
QString datas(bool terceiros, const QString& numero) {
    const QStringList tabelas = terceiros ? QStringList{u"QZFisNFSrTM"_s, u"QZFisNFSrTMRe"_s, u"QZFisNFSrTI"_s,
                                                        u"QZFisNFSrTIPCe"_s}
                                          : QStringList{u"QZFisNFSrM"_s, u"QZFisNFSrMRs"_s, u"QZFisNFSrI"_s,
                                                        u"QZFisNFSrIPC"_s};
    QStringList out;
    for (const QString& t : tabelas) {
        QSqlQuery q = gBancoDados().select(
            u"SELECT DATAEMISSAO FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND NUMERO = ? "
            "ORDER BY 1"_s.arg(t),
            {numero});
        QStringList d;
        while (q.next()) d << q.value(0).toString();
        out << t + u"="_s + d.join(u","_s);
    }
    return out.join(u";"_s);
}

}  // namespace

class tst_in86_service_registers : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

    // Makes every update and delete of tabela fail from now on (empty: none).
    void trava(const QString& tabela) {
        if (tabela.isEmpty()) return;
        if (m_db.isPostgres()) {
            gBancoDados().execute(u"CREATE OR REPLACE FUNCTION trava_teste() RETURNS trigger AS $$ BEGIN "
                                  "RAISE EXCEPTION 'travado'; END $$ LANGUAGE plpgsql"_s);
            gBancoDados().execute(u"CREATE TRIGGER trava_teste BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW "
                                  "EXECUTE FUNCTION trava_teste()"_s.arg(tabela));
        } else {
            for (const char* op : {"UPDATE", "DELETE"})
                gBancoDados().execute(u"CREATE TRIGGER trava_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'travado'); END"_s
                                          .arg(QLatin1String(op), tabela));
        }
    }
    void destrava(const QString& tabela) {
        if (tabela.isEmpty()) return;
        if (m_db.isPostgres()) {
            gBancoDados().execute(u"DROP TRIGGER trava_teste ON %1"_s.arg(tabela));
        } else {
            gBancoDados().execute(u"DROP TRIGGER trava_UPDATE"_s);
            gBancoDados().execute(u"DROP TRIGGER trava_DELETE"_s);
        }
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void noteNumber_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("own, zero-filled") << " 45 " << 6 << "000045";
        QTest::newRow("third parties, zero-filled") << "123" << 9 << "000000123";
        QTest::newRow("letters are kept") << "AB" << 6 << "0000AB";
        QTest::newRow("an apostrophe becomes a blank") << "1'2" << 6 << "0001 2";
    }
    void noteNumber() {
        QFETCH(QString, entrada);
        QFETCH(int, largura);
        QFETCH(QString, gravado);
        QCOMPARE(NumeroServicoDigitado(entrada, largura), gravado);
    }

    void headerChangeCarriesTheDate_data() {
        QTest::addColumn<bool>("terceiros");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("falha");   // a detail table that cannot be written
        // The failures first: the same notes then change.
        QTest::newRow("own note, the complements fail") << false << "000201" << u"QZFisNFSrIPC"_s;
        QTest::newRow("own note, every detail") << false << "000201" << QString();
        QTest::newRow("third party's note, the lines fail") << true << "000004502" << u"QZFisNFSrTI"_s;
        QTest::newRow("third party's note, every detail") << true << "000004502" << QString();
    }
    void headerChangeCarriesTheDate() {
        QFETCH(bool, terceiros);
        QFETCH(QString, numero);
        QFETCH(QString, falha);
        const QString antes = datas(terceiros, numero);
        std::unique_ptr<RegisterWindow> w;
        if (terceiros) {
            auto* t = new frmMovQZFISNFSTMestre;
            chave(*t, {{"txtUnidade", u"0001"_s}, {"txtCodParticipante", u"00000000000005"_s}, {"txtSerie", u"1"_s}},
                  numero);
            w.reset(t);
        } else {
            auto* p = new frmMovQZFISNFSMestre;
            chave(*p, {{"txtUnidade", u"0001"_s}, {"txtSerie", u"A"_s}}, numero);
            w.reset(p);
        }
        QVERIFY2(w->validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w->botao(u"cmdAlterar"_s)->isEnabled());
        w->setValor(u"txtDataEmissão"_s, u"01112026"_s);
        trava(falha);
        w->alterar();
        destrava(falha);
        QString depois = antes;
        depois.replace(QRegularExpression(u"2026110\\d"_s), u"20261101"_s);
        QCOMPARE(datas(terceiros, numero), falha.isEmpty() ? depois : antes);
    }

    void headerDelete_data() {
        QTest::addColumn<bool>("terceiros");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("sim");
        QTest::newRow("own note with details, yes") << false << "000202" << true << true;
        QTest::newRow("cancelled note without details, not asked") << false << "000205" << false << true;
        QTest::newRow("third party's note, no") << true << "000004507" << true << false;
    }
    void headerDelete() {
        QFETCH(bool, terceiros);
        QFETCH(QString, numero);
        QFETCH(bool, pergunta);
        QFETCH(bool, sim);
        std::unique_ptr<RegisterWindow> w;
        if (terceiros) {
            auto* t = new frmMovQZFISNFSTMestre;
            chave(*t, {{"txtUnidade", u"0001"_s}, {"txtCodParticipante", u"00000000000006"_s}, {"txtSerie", u"1"_s}},
                  numero);
            w.reset(t);
        } else {
            auto* p = new frmMovQZFISNFSMestre;
            chave(*p, {{"txtUnidade", u"0001"_s}, {"txtSerie", u"A"_s}}, numero);
            w.reset(p);
        }
        QVERIFY(w->validaChave());
        QVERIFY(w->botao(u"cmdExcluir"_s)->isEnabled());
        m_dlg->answers = {sim ? MsgAnswer::Yes : MsgAnswer::No};
        w->excluir();
        QCOMPARE(m_dlg->messages().contains(u"Nota Fiscal possui complemento/itens cadastrados.\n\rConfirma a exclusão? "_s),
                 pergunta);
        const QString resto = datas(terceiros, numero);
        if (sim) QVERIFY2(!resto.contains(u"2026"_s), qPrintable(resto));
        else QCOMPARE(resto.count(u"2026"_s), 6);  // header, withheld taxes, two lines, two complements
        QCOMPARE(w->chave(), QString());          // cleared either way
    }

    void participantMustBeRegistered() {
        frmMovQZFISNFSTMestre m;
        m.setValor(u"txtUnidade"_s, u"0001"_s);
        m.enter(u"txtUnidade"_s);
        m.setValor(u"txtCodParticipante"_s, u"99"_s);
        m.enter(u"txtCodParticipante"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Código do Participante não cadastrado. Verifique e corrija"_s);
        m_dlg->clear();
        frmMovQZFISNFSTItem i;
        i.setValor(u"txtUnidade"_s, u"0001"_s);
        i.enter(u"txtUnidade"_s);
        i.setValor(u"txtCodParticipante"_s, u""_s);
        i.enter(u"txtCodParticipante"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Código inválido, não pode ser brancos"_s);
    }

    void lineNeedsItsHeaderAndTakesItsDate() {
        frmMovQZFISNFSItem w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtSerie", u"A"_s}, {"txtNumeroNota", u"777"_s}}, u"1"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Nota Fiscal não cadastrada, verifique e corrija"_s);
        m_dlg->clear();
        chave(w, {{"txtNumeroNota", u"203"_s}}, u"2"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(w.valor(u"txtDataEmissão"_s), u"06112026"_s);
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        w.setValor(u"txtValorTotalServ"_s, u"1.000,00"_s);
        w.setValor(u"txtPercISS"_s, u"5"_s);
        QVERIFY(w.validaCampo(u"txtPercISS"_s));
        QCOMPARE(w.valor(u"txtBCISS"_s), u"1.000,00"_s);
        QCOMPARE(w.valor(u"txtValorISS"_s), u"50,00"_s);
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), u"O Código do Serviço ou a Descrição Complementar deverão ser informadas"_s);
        w.setValor(u"txtObservacao"_s, u"DESLOCAMENTO"_s);
        w.incluir();
        const auto r = gBancoDados().first(u"SELECT DATAEMISSAO, SERVICO, DESCRICAO, VALORISS FROM QZFisNFSrI WHERE "
                                           "CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND SERIE = 'A    ' AND "
                                           "NUMERO = '000203' AND LINHA = '002'"_s);
        QVERIFY2(r, qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(r->value(0).toString(), u"20261106"_s);
        QCOMPARE(r->value(1).toString().trimmed(), QString());
        QCOMPARE(r->value(2).toString(), u"DESLOCAMENTO"_s.leftJustified(45));
        QCOMPARE(Valor::fromVariant(r->value(3)).toDisplay(2), u"50,00"_s);
    }

    // Before a write a line with neither service nor description is refused (plain box) after
    // the service code and before the amounts, whatever the amounts hold.
    void serviceOrDescriptionBeforeAmounts_data() {
        QTest::addColumn<bool>("terceiros");
        QTest::addColumn<QString>("linha");
        QTest::newRow("own line") << false << "3";
        QTest::newRow("third party's line") << true << "9";
    }
    void serviceOrDescriptionBeforeAmounts() {
        QFETCH(bool, terceiros);
        QFETCH(QString, linha);
        std::unique_ptr<JanelaItemServicoIN86> w;
        if (terceiros) {
            auto* t = new frmMovQZFISNFSTItem;
            w.reset(t);
            chave(*t, {{"txtUnidade", u"0001"_s}, {"txtCodParticipante", u"00000000000006"_s}, {"txtSerie", u"1"_s},
                       {"txtNumeroNota", u"4508"_s}},
                  linha);
        } else {
            auto* p = new frmMovQZFISNFSItem;
            w.reset(p);
            chave(*p, {{"txtUnidade", u"0001"_s}, {"txtSerie", u"A"_s}, {"txtNumeroNota", u"203"_s}}, linha);
        }
        QVERIFY2(w->validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w->botao(u"cmdIncluir"_s)->isEnabled());
        m_dlg->clear();
        w->setValor(u"txtValorTotalServ"_s, u"x"_s);
        w->incluir();
        QCOMPARE(m_dlg->messages(), QStringList{u"O Código do Serviço ou a Descrição Complementar deverão ser informadas"_s});
        QCOMPARE(int(m_dlg->shown.last().icon), int(MsgIcon::None));
        QVERIFY(!w->invalido(u"txtValorTotalServ"_s));
    }

    void lineDeleteTakesItsComplement() {
        frmMovQZFISNFSTItem w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtCodParticipante", u"00000000000006"_s}, {"txtSerie", u"1"_s},
                  {"txtNumeroNota", u"4508"_s}},
              u"1"_s);
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(u"txtMercadoria"_s).trimmed(), u"SERV0001"_s);
        m_dlg->answers = {MsgAnswer::Yes};
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), u"Item da Nota Fiscal possui complemento cadastrado.\n\rConfirma a exclusão? "_s);
        const QString cond = u" WHERE CODIGOEMP = '01' AND NUMERO = '000004508'"_s;
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFSrTI"_s + cond), 0);
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFSrTIPCe"_s + cond), 0);
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFSrTM"_s + cond), 1);
    }
};

VEXQZ_TEST_MAIN(tst_in86_service_registers)

}  // namespace in_tst_in86_service_registers
#include "tst_in86_service_registers.moc"
