// VEXQZ_BOTH_BACKENDS
// The goods-note registers on the demo notes: the field checks as a table (note number,
// CFOP and IPI situation by the emission date, amounts, rates, lists); a header change
// carried into its lines; a header delete with its question; a line needs its header and
// takes its copies, and an item or a description checked right after the item; a stored
// date that is no date is shown as stored and refused; an
// insert whose key another station stored meanwhile is told, not fatal; every demo header
// saves as stored.
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "in86/goods_notes/JanelasNotas.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"
#include "frame/Fields.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_registers {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

QString copias(const QString& tabela, const QString& numero) {
    QSqlQuery q = gBancoDados().select(u"SELECT TIPODOCUMENTO, SERIE, DATAEMISSAO FROM %1 WHERE CODIGOEMP = '01' AND "
                                       "CODIGOUNIDADE = '0001    ' AND TIPO = 'S' AND NUMERO = ?"_s.arg(tabela),
                                       {numero});
    QStringList out;
    while (q.next()) out << q.value(0).toString() + u"/"_s + q.value(1).toString() + u"/"_s + q.value(2).toString();
    return out.join(u";"_s);
}

qlonglong conta(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toLongLong(); }

template <class W>
void chave(W& w, const QList<std::pair<const char*, QString>>& elos, const QString& ultima) {
    for (const auto& [c, t] : elos) {
        w.setValor(QString::fromUtf8(c), t);
        w.enter(QString::fromUtf8(c));
    }
    w.campoChave()->setText(ultima);
}

}  // namespace

class tst_in86_goods_registers : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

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

    void fieldChecks_data() {
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QDate>("emissao");
        QTest::addColumn<QString>("normalizada");
        QTest::addColumn<QString>("mensagem");
        const QDate d2002(2002, 12, 31), d2003(2003, 1, 1), d2007(2007, 12, 31), d2008(2008, 1, 1);
        const QString valor = u"Valor inválido, verifique e corrija"_s;
        const QString semSt = u"Código da Situação Tributária referente ao IPI inválido. Não pode estar em branco"_s;
        const QString stAusente = u"Código da Situação Tributária referente ao IPI não cadastrado. Verifique e corrija"_s;
        QTest::newRow("number zero-filled") << "numero" << " 123 " << QDate() << "000123" << "";
        QTest::newRow("number keeps its last six") << "numero" << "1234567" << QDate() << "234567" << "";
        QTest::newRow("number of letters") << "numero" << "AB" << QDate() << "0000AB" << "";
        QTest::newRow("cfop before 2003") << "cfop" << "5102" << d2002 << "510 " << "";
        QTest::newRow("cfop from 2003") << "cfop" << "5102" << d2003 << "5102" << "";
        QTest::newRow("ipi situation blank 2007") << "st" << "" << d2007 << "  " << "";
        QTest::newRow("ipi situation blank 2008") << "st" << "" << d2008 << "  " << semSt;
        QTest::newRow("ipi situation unregistered 2007") << "st" << "9" << d2007 << "9 " << "";
        QTest::newRow("ipi situation unregistered 2008") << "st" << "99" << d2008 << "99" << stAusente;
        QTest::newRow("ipi situation registered 2008") << "st" << "50" << d2008 << "50" << "";
        QTest::newRow("goods total 0") << "positivo" << "0" << QDate() << "0,00" << valor;
        QTest::newRow("discount 0") << "zero" << "0" << QDate() << "0,00" << "";
        QTest::newRow("negative amount") << "zero" << "-1" << QDate() << "-1,00" << valor;
        QTest::newRow("amount at the maximum") << "zero" << "922337203685477" << QDate() << "922.337.203.685.477,00" << "";
        QTest::newRow("unit value 4 decimals") << "unitario" << "1,5" << QDate() << "1,5000" << "";
        QTest::newRow("rate 100") << "taxa" << "100" << QDate() << "100,00" << "";
        QTest::newRow("rate 100,01") << "taxa" << "100,01" << QDate() << "100,01"
                                     << "Percentual inválido, verifique e corrija";
        QTest::newRow("line quantity 0") << "quantidade" << "0" << QDate() << "0,000" << "";
        QTest::newRow("no volumes") << "volumes" << "0" << QDate() << "0" << "Quantidade inválida, verifique e corrija";
        QTest::newRow("volumes beyond the column")
            << "volumes" << "3000000000" << QDate() << "3000000000" << "Quantidade inválida, verifique e corrija";
        QTest::newRow("volumes whole part") << "volumes" << "1500,7" << QDate() << "1.500" << "";
        QTest::newRow("weight negative") << "peso" << "-0,5" << QDate() << "-0,500" << "Peso inválido, verifique e corrija";
        QTest::newRow("invoicing 2x") << "fatura" << "2x" << QDate() << "2" << "";
        QTest::newRow("invoicing blank first")
            << "fatura" << " 2" << QDate() << " " << "Tipo de Fatura inválida, deverá ser uma das opções oferecidas.";
        QTest::newRow("freight blank") << "frete" << "   " << QDate() << "   "
                                       << "Modalidade de Frete inválida, deverá ser uma das opções oferecidas.";
        QTest::newRow("freight FOB") << "frete" << "FOB" << QDate() << "FOB" << "";
    }
    void fieldChecks() {
        QFETCH(QString, regra);
        QFETCH(QString, entrada);
        QFETCH(QDate, emissao);
        QFETCH(QString, normalizada);
        QFETCH(QString, mensagem);
        QString v = entrada;
        QString m;
        if (regra == u"numero"_s) v = NumeroNotaDigitado(v);
        else if (regra == u"cfop"_s) v = CfopGravado(v.left(LarguraCfop(emissao)), emissao);
        else if (regra == u"st"_s) m = RegraSituacaoIPI(v, emissao, v == u"50"_s);
        else if (regra == u"positivo"_s) m = RegraValorNota(v, true);
        else if (regra == u"zero"_s) m = RegraValorNota(v, false);
        else if (regra == u"unitario"_s) m = RegraValorNota(v, true, 4);
        else if (regra == u"taxa"_s) m = RegraPercentual(v);
        else if (regra == u"quantidade"_s) m = RegraQuantidadeLinha(v);
        else if (regra == u"volumes"_s) m = RegraQuantidadeVolumes(v);
        else if (regra == u"peso"_s) m = RegraPeso(v);
        else if (regra == u"fatura"_s) m = RegraTipoFatura(v);
        else if (regra == u"frete"_s) m = RegraModalidadeFrete(v);
        QCOMPARE(m, mensagem);
        QCOMPARE(v, normalizada);
    }

    void proposalsOfANewLine() {
        frmMovQZFISNFPItem w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtTipoNota", u"S"_s}, {"txtNumeroNota", u"1001"_s}}, u"9"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        w.setValor(u"txtQuantidade"_s, u"2,5"_s);
        w.setValor(u"txtValorUnitario"_s, u"1,2345"_s);
        QVERIFY(w.validaCampo(u"txtValorUnitario"_s));
        QCOMPARE(w.valor(u"txtValorTotalMerc"_s), u"3,09"_s);
        w.setValor(u"txtPercIPI"_s, u"10"_s);
        QVERIFY(w.validaCampo(u"txtPercIPI"_s));
        QCOMPARE(w.valor(u"txtBCIPI"_s), u"3,09"_s);
        QCOMPARE(w.valor(u"txtValorIPI"_s), u"0,31"_s);
        // Ctrl+K checks the unit value alone: nothing proposed.
        w.setValor(u"txtValorUnitario"_s, u"2"_s);
        w.controleK(u"txtValorUnitario"_s);
        QCOMPARE(w.valor(u"txtValorTotalMerc"_s), u"3,09"_s);
    }

    void lineNeedsItsHeaderAndTakesItsCopies() {
        frmMovQZFISNFPItem w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtTipoNota", u"S"_s}, {"txtNumeroNota", u"777"_s}}, u"1"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Nota Fiscal não cadastrada, verifique e corrija"_s);
        m_dlg->clear();
        chave(w, {{"txtNumeroNota", u"1003"_s}}, u"2"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(w.valor(u"txtTipoDocumento"_s), u"55"_s);
        QCOMPARE(w.valor(u"txtDataEmissão"_s), u"18112026"_s);
        for (const auto& [c, t] : {std::pair{"txtCFOP", "5405"}, std::pair{"txtNatOperacao", "510201"},
                                   std::pair{"txtQuantidade", "1"}, std::pair{"txtValorUnitario", "10"},
                                   std::pair{"txtValorTotalMerc", "10"}, std::pair{"txtTribIPI", "3"},
                                   std::pair{"txtTribICMS", "1"}, std::pair{"txtSTribIPI", "53"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(t));
        // Neither an item nor a description: refused.
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), u"O Código da Mercadoria ou a Descrição Complementar deverão ser informadas"_s);
        w.setValor(u"txtObservacao"_s, u"BRINDE"_s);
        w.incluir();
        const auto r = gBancoDados().first(u"SELECT TIPODOCUMENTO, SERIE, DATAEMISSAO, CFOP, VALORTOTALMERC FROM QZFisNFPJI "
                                           "WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND TIPO = 'S' AND "
                                           "NUMERO = '001003' AND LINHA = '002'"_s);
        QVERIFY2(r, qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(r->value(2).toString(), u"20261118"_s);
        QCOMPARE(r->value(3).toString(), u"5405"_s);
        QCOMPARE(Valor::fromVariant(r->value(4)).toDisplay(2), u"10,00"_s);
    }

    // The check before a write tells a line with neither item nor description right after the
    // item's check, ahead of a later field's own refusal (a blank nature), in a plain box.
    void itemOrDescriptionRightAfterTheItem_data() {
        QTest::addColumn<bool>("propria");
        QTest::newRow("own notes' lines") << true;
        QTest::newRow("third parties' lines") << false;
    }
    void itemOrDescriptionRightAfterTheItem() {
        QFETCH(bool, propria);
        std::unique_ptr<RegisterWindow> w(propria ? static_cast<RegisterWindow*>(new frmMovQZFISNFPItem)
                                                  : new frmMovQZFISNFTItem);
        w->setValor(u"txtUnidade"_s, u"0001"_s);
        w->proximo();
        QVERIFY2(w->validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w->botao(u"cmdAlterar"_s)->isEnabled());
        for (const char* c : {"txtMercadoria", "txtObservacao", "txtNatOperacao"}) w->setValor(QString::fromUtf8(c), {});
        m_dlg->clear();
        QVERIFY(!w->validacaoPreGravacao());
        QCOMPARE(m_dlg->messages(),
                 QStringList{u"O Código da Mercadoria ou a Descrição Complementar deverão ser informadas"_s});
        QCOMPARE(int(m_dlg->shown.last().icon), int(MsgIcon::None));
        // With a description the line goes on to the nature.
        w->setValor(u"txtObservacao"_s, u"BRINDE"_s);
        m_dlg->clear();
        QVERIFY(!w->validacaoPreGravacao());
        QCOMPARE(m_dlg->messages(), QStringList{u"Código inválido, não pode ser brancos"_s});
    }

    // Every demo header passes its window's checks as stored: "&Alterar" saves it unchanged.
    void demoHeadersSaveAsStored_data() {
        QTest::addColumn<bool>("propria");
        QTest::addColumn<QString>("elos");  // key fields before the number, "field=value;..."
        QTest::addColumn<QString>("numero");
        const QString u1 = u"txtUnidade=0001;txtTipoNota="_s;
        QTest::newRow("exit 1001") << true << u1 + u"S"_s << "1001";
        QTest::newRow("cancelled exit 1002") << true << u1 + u"S"_s << "1002";
        QTest::newRow("exit 1003") << true << u1 + u"S"_s << "1003";
        QTest::newRow("return 15") << true << u1 + u"E"_s << "15";
        QTest::newRow("purchase 16") << true << u1 + u"E"_s << "16";
        QTest::newRow("exit 501 of unit 0002") << true << u"txtUnidade=0002;txtTipoNota=S"_s << "501";
        QTest::newRow("carrier's CT-e 321")
            << false << u"txtUnidade=0001;txtCodParticipante=00000000000003;txtTipoDocumento=57;txtSerie=1"_s << "321";
    }
    void demoHeadersSaveAsStored() {
        QFETCH(bool, propria);
        QFETCH(QString, elos);
        QFETCH(QString, numero);
        std::unique_ptr<JanelaNotaIN86> w;
        if (propria) w = std::make_unique<frmMovQZFISNFPMestre>();
        else w = std::make_unique<frmMovQZFISNFTMestre>();
        for (const QString& par : elos.split(u';')) {
            w->setValor(par.section(u'=', 0, 0), par.section(u'=', 1));
            w->enter(par.section(u'=', 0, 0));
        }
        w->campoChave()->setText(numero);
        QVERIFY2(w->validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w->botao(u"cmdAlterar"_s)->isEnabled());
        w->alterar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
    }

    void headerChangeReachesItsLines() {
        frmMovQZFISNFPMestre w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtTipoNota", u"S"_s}}, u"1001"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdAlterar"_s)->isEnabled());
        QCOMPARE(w.valor(u"txtValorTMercadoria"_s), u"3.400,00"_s);
        QCOMPARE(w.valor(u"txtModFrete"_s), u"CIF"_s);
        w.setValor(u"txtSerie"_s, u"2"_s);
        w.setValor(u"txtDataEmissão"_s, u"04112026"_s);
        w.alterar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(copias(u"QZFisNFPJM"_s, u"001001"_s), u"55/2    /20261104"_s);
        QCOMPARE(copias(u"QZFisNFPJI"_s, u"001001"_s), u"55/2    /20261104;55/2    /20261104"_s);
    }

    void headerDeleteAsksAndTakesItsLines_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("sim");
        QTest::newRow("yes") << "S" << "001002" << true;
        QTest::newRow("no") << "E" << "000015" << false;
    }
    void headerDeleteAsksAndTakesItsLines() {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(bool, sim);
        frmMovQZFISNFPMestre w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtTipoNota", tipo}}, numero);
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(u"cmdExcluir"_s)->isEnabled());
        m_dlg->answers = {sim ? MsgAnswer::Yes : MsgAnswer::No};
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), u"Nota Fiscal possui complemento/itens cadastrados.\n\rConfirma a exclusão? "_s);
        const QString cond = u" WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND TIPO = ? AND NUMERO = ?"_s;
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFPJM"_s + cond, {tipo, numero}), sim ? 0 : 1);
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFPJI"_s + cond, {tipo, numero}), sim ? 0 : 1);
        QCOMPARE(w.chave(), QString());  // cleared either way
    }

    void storedDateThatIsNoDate() {
        gBancoDados().execute(u"UPDATE QZFisNFTrM SET DATAEMISSAO = '20261399' WHERE CODIGOEMP = '01' AND NUMERO = '000888'"_s);
        frmMovQZFISNFTMestre w;
        chave(w, {{"txtUnidade", u"0002"_s}, {"txtCodParticipante", u"00000000000002"_s}, {"txtTipoDocumento", u"55"_s},
                  {"txtSerie", u"1"_s}},
              u"888"_s);
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(u"txtDataEmissão"_s), u"99132026"_s);
        w.alterar();
        QCOMPARE(m_dlg->lastMessage(), u"Data inválida. Verifique e corrija."_s);
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFTrM WHERE DATAEMISSAO = '20261399'"_s), 1);
    }

    // Browsing shows the stored number in the key field (it showed the blank key zero-filled).
    void browseShowsTheStoredNumber() {
        frmMovQZFISNFPMestre w;
        w.proximo();
        const QString numero = w.campoChave()->text();
        QVERIFY(!numero.isEmpty() && numero != u"000000"_s);
        QCOMPARE(conta(u"SELECT count(*) FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPO = ? "
                       "AND NUMERO = ?"_s,
                       {fields::padded(w.valor(u"txtUnidade"_s), 8, Pad::Blank), w.valor(u"txtTipoNota"_s), numero}),
                 1);
    }

    void keyStoredMeanwhileIsTold() {
        frmMovQZFISNFTMestre w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtCodParticipante", u"00000000000002"_s}, {"txtTipoDocumento", u"55"_s},
                  {"txtSerie", u"1"_s}},
              u"4242"_s);
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        for (const auto& [c, t] : {std::pair{"txtDataEmissão", "10112026"}, std::pair{"txtDataEntrada", "11112026"},
                                   std::pair{"txtValorTMercadoria", "10"}, std::pair{"txtTipoFatura", "1"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(t));
        gBancoDados().execute(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, "
                              "NUMERO) VALUES ('01', '0001    ', '00000000000002', '55', '1    ', '004242')"_s);
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), u"Nota Fiscal já cadastrada por outro usuário. Verifique e corrija."_s);
    }

    void exitLineComplement() {
        frmMovQZFISNFPItemPC w;
        chave(w, {{"txtUnidade", u"0001"_s}, {"txtTipoNota", u"S"_s}, {"txtNumeroNota", u"1003"_s}}, u"1"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        QCOMPARE(w.valor(u"txtValorTotalMerc"_s), u"1.000,00"_s);
        // The appropriation date may not precede the emission of 18/11/2026.
        w.setValor(u"txtDataAprop"_s, u"17112026"_s);
        QVERIFY(!w.validaCampo(u"txtDataAprop"_s));
        w.setValor(u"txtDataAprop"_s, u"18112026"_s);
        QVERIFY(w.validaCampo(u"txtDataAprop"_s));
        for (const char* t : {"PIS", "COFINS"}) {
            const QString s = QString::fromLatin1(t);
            w.setValor(u"txtSTrib"_s + s, u"01"_s);
            QVERIFY2(w.validaCampo(u"txtSTrib"_s + s), qPrintable(m_dlg->messages().join(u'|')));
            w.setValor(u"txtPerc"_s + s, s == u"PIS"_s ? u"1,65"_s : u"7,6"_s);
            QVERIFY(w.validaCampo(u"txtPerc"_s + s));
        }
        QCOMPARE(w.valor(u"txtBCPIS"_s), u"1.000,00"_s);
        QCOMPARE(w.valor(u"txtValorPIS"_s), u"16,50"_s);
        QCOMPARE(w.valor(u"txtValorCOFINS"_s), u"76,00"_s);
        // A base above the line's total is refused.
        w.setValor(u"txtBCPIS"_s, u"1000,01"_s);
        QVERIFY(!w.validaCampo(u"txtBCPIS"_s));
        QCOMPARE(m_dlg->lastMessage(), u"Valor excede ao total informado na linha da Nota Fiscal, verifique e corrija"_s);
        w.setValor(u"txtBCPIS"_s, u"1000"_s);
        w.incluir();
        const auto r = gBancoDados().first(u"SELECT TIPODOCUMENTO, DATAEMISSAO, VALORPIS, DATAAPROP FROM QZFisNFPJIPC WHERE "
                                           "CODIGOEMP = '01' AND NUMERO = '001003' AND LINHA = '001'"_s);
        QVERIFY2(r, qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(r->value(1).toString(), u"20261118"_s);
        QCOMPARE(Valor::fromVariant(r->value(2)).toDisplay(2), u"16,50"_s);
        QCOMPARE(r->value(3).toString(), u"20261118"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_registers)

}  // namespace in_tst_in86_goods_registers
#include "tst_in86_goods_registers.moc"
