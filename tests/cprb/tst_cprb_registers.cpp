// The CPRB registers on the demo database: activity validity, the month's cascade delete
// (a row running into the next month included), "&Inicializa Valores", the browse by the
// rate as a number, the detail bound through the detail window, the contribution window's
// computed base and contribution and its change of a vanished row, the adjustment window's code
// and focus, browsing with no row, the unsorted adjustments and the headings at opening.
// VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <algorithm>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/cprb/CprbGateway.h"
#include "sped/registers/cprb/frmMovQZSCPDet.h"
#include "sped/registers/cprb/frmMovQZSCPDetD.h"
#include "sped/registers/cprb/frmMovQZSCPDetP.h"
#include "sped/registers/cprb/frmMovQZSCPRegApur.h"
#include "sped/registers/cprb/frmMovQZSCPRegC.h"
#include "sped/registers/cprb/frmMovQZSCPRegCD.h"
#include "platform/FlexGrid.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_cprb_registers {
using namespace vexqz;
using namespace vexqz::cprb;

namespace {
Valor v(const char* texto) { return *Valor::parse(QString::fromLatin1(texto)); }

ChaveContribuicao chave(const QString& unidade, const QString& ini, const QString& fim, const char* aliquota,
                        const QString& atividade = QStringLiteral("10010001")) {
    return {unidade, ini, fim, atividade, v(aliquota), QString()};
}

void contribuicao(const ChaveContribuicao& k, const char* atividade, const char* exclusoes, const char* valor) {
    Contribuicao c;
    c.chave = k;
    c.receitaTotal = v("100000");
    c.receitaAtividade = v(atividade);
    c.exclusoes = v(exclusoes);
    c.base = c.receitaAtividade - c.exclusoes;
    c.valor = v(valor);
    insereContribuicao(c);
}

void filhos(const ChaveContribuicao& k) {
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisDetCPrevD (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, "
                                         "CODATIVIDADE, ALIQUOTA, CODIGOCONTA, NUMCAMPO, CODDETALHE, VALORRECDET) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, '07', '00000002', 10)"),
                          k.params());
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, "
                                         "CODATIVIDADE, ALIQUOTA, CODIGOCONTA, NUMEROPROC, ORIGEMP) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 'P1', '9')"),
                          k.params());
}

void ajuste(const QString& unidade, const QString& mes, const char* ind, const char* codigo, const char* valor) {
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSRegCCPrevD (CODIGOEMP, CODIGOUNIDADE, MESAPURACAO, INDAJUSTE, "
                                         "CODAJUSTE, VALORAJUSTE, DATAAJUSTE) VALUES ('01', ?, ?, ?, ?, ?, '00000000')"),
                          {padTexto(unidade, 8), mes, QString::fromLatin1(ind), QString::fromLatin1(codigo),
                           QString::fromLatin1(valor)});
}

void consolidacao(const QString& unidade, const QString& mes) {
    insereConsolidacao({unidade, mes, QStringLiteral("298501"), v("1"), Valor{}, Valor{}, v("1")});
}

// Rows of a unit in a table, by its month (or the start of the period).
int linhas(const QString& tabela, const QString& unidade, const QString& mes) {
    const bool mensal = tabela.startsWith(QLatin1String("QZSReg"));
    return gBancoDados()
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND %2")
                    .arg(tabela, mensal ? QStringLiteral("MESAPURACAO = ?")
                                        : QStringLiteral("SUBSTR(DATAINICIAL, 1, 6) = ?")),
                {padTexto(unidade, 8), mes})
        .toInt();
}
const QStringList kTabelas{"QZSRegACPrev", "QZSFisDetCPrev", "QZSFisDetCPrevD",
                           "QZSFisDetCPrevP", "QZSRegCCPrev",   "QZSRegCCPrevD"};
}  // namespace

class TstCprbRegisters : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // The demo validity rows: 10010001 at 2 % to 30/11/2015 and 4,5 % from 01/12/2015 (open);
    // 20010003 at 1 % to 30/11/2015 and 1,5 % from 01/12/2015 to 31/08/2018.
    void vigencia_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("aliquota");  // empty: no validity covers the period
        QTest::newRow("open validity") << "10010001" << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "4.5";
        QTest::newRow("first period") << "10010001" << QDate(2015, 11, 1) << QDate(2015, 11, 30) << "2";
        QTest::newRow("period over the change") << "10010001" << QDate(2015, 11, 20) << QDate(2015, 12, 5) << "";
        QTest::newRow("before any validity") << "10010001" << QDate(2012, 3, 1) << QDate(2012, 3, 31) << "";
        QTest::newRow("last day of a closed one") << "20010003" << QDate(2018, 8, 1) << QDate(2018, 8, 31) << "1.5";
        QTest::newRow("after it closed") << "20010003" << QDate(2018, 9, 1) << QDate(2018, 9, 30) << "";
        QTest::newRow("no dates typed yet") << "20010003" << QDate() << QDate() << "1";
        QTest::newRow("unknown code") << "99999999" << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "";
    }
    void vigencia() {
        QFETCH(QString, codigo);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QString, aliquota);
        const auto a = atividadeVigente(codigo, inicio, fim);
        QCOMPARE(a.has_value(), !aliquota.isEmpty());
        if (a) QCOMPARE(a->aliquota, *Valor::parse(aliquota));
    }

    // Deleting a month asks when it has rows, and then takes every CPRB row of the unit and
    // month, a contribution that runs into the next month included; other months and units stay.
    void exclusaoDoMes() {
        const ChaveContribuicao noMes = chave("0001", "20261001", "20261015", "4.5");
        const ChaveContribuicao atravessa = chave("0001", "20261020", "20261105", "2");
        const ChaveContribuicao outroMes = chave("0001", "20260901", "20260930", "4.5");
        const ChaveContribuicao outraUnidade = chave("0002", "20261001", "20261031", "4.5");
        insereRegime({"0001", "202610", "1", v("1000"), v("500"), Valor{}, QString()});
        insereRegime({"0001", "202609", "1", v("1000"), v("500"), Valor{}, QString()});
        insereRegime({"0002", "202610", "1", v("1000"), v("500"), Valor{}, QString()});
        for (const auto& k : {noMes, atravessa, outroMes, outraUnidade}) {
            contribuicao(k, "100", "10", "4.05");
            filhos(k);
        }
        for (const auto& [u, m] : {std::pair{"0001", "202610"}, {"0001", "202609"}, {"0002", "202610"}}) {
            consolidacao(u, m);
            ajuste(u, m, "0", "01", "1");
        }

        frmMovQZSCPRegApur w;
        w.txtUnidade->setText("0001");
        w.txtMesApuracao->setTypedText("102026");
        QVERIFY(w.validaMes());  // Enter on the month shows the row that "&Excluir" takes
        m_dialogs->answers << MsgAnswer::No;
        w.exclui();
        QCOMPARE(m_dialogs->messages(),
                 QStringList{"Registro de Apuração possui lançamentos cadastrados.\n\rConfirma a exclusão? "});
        QCOMPARE(linhas("QZSRegACPrev", "0001", "202610"), 1);
        QCOMPARE(w.txtUnidade->text(), QString());  // cleared all the same

        m_dialogs->clear();
        w.txtUnidade->setText("0001");
        w.txtMesApuracao->setTypedText("102026");
        QVERIFY(w.validaMes());  // Enter on the month shows the row that "&Excluir" takes
        m_dialogs->answers << MsgAnswer::Yes;
        w.exclui();
        for (const QString& t : kTabelas) {
            QCOMPARE(linhas(t, "0001", "202610"), 0);
            QCOMPARE(linhas(t, "0001", "202609"), 1);
            QCOMPARE(linhas(t, "0002", "202610"), 1);
        }
        QVERIFY(!leContribuicao(atravessa));

        // A month with nothing under it goes without a question.
        m_dialogs->clear();
        insereRegime({"0001", "202608", "1", v("1000"), v("500"), Valor{}, QString()});
        w.txtUnidade->setText("0001");
        w.txtMesApuracao->setTypedText("082026");
        QVERIFY(w.validaMes());
        w.exclui();
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(linhas("QZSRegACPrev", "0001", "202608"), 0);
    }

    // "&Inicializa Valores": contributions within the month, reductions and additions of its
    // adjustments; the total never below zero.
    void inicializaValores_data() {
        QTest::addColumn<QString>("reducao");
        QTest::addColumn<QString>("apurado");
        QTest::addColumn<QString>("total");
        QTest::newRow("reduction below the computed value") << "100.10" << "1234.56" << "1159.46";
        QTest::newRow("reduction above the rest") << "5000" << "1234.56" << "0";
    }
    void inicializaValores() {
        QFETCH(QString, reducao);
        QFETCH(QString, apurado);
        QFETCH(QString, total);
        contribuicao(chave("0002", "20261001", "20261015", "4.5"), "20000", "0", "900.00");
        contribuicao(chave("0002", "20261016", "20261031", "1.5"), "22304", "0", "334.56");
        contribuicao(chave("0002", "20260901", "20260930", "4.5"), "1000", "0", "45");  // another month
        contribuicao(chave("0001", "20261001", "20261031", "4.5"), "1000", "0", "45");  // another unit
        consolidacao("0002", "202610");
        ajuste("0002", "202610", "0", "01", qPrintable(reducao));
        ajuste("0002", "202610", "1", "01", "25");
        ajuste("0002", "202609", "1", "02", "999");  // another month
        int n = 0;
        const Consolidacao c = cprb::inicializaValores("0002", "202610", &n);
        QCOMPARE(n, 1);
        QCOMPARE(c.apurado, v(qPrintable(apurado)));
        QCOMPARE(c.reducoes, v(qPrintable(reducao)));
        QCOMPARE(c.acrescimos, v("25"));
        QCOMPARE(c.total, v(qPrintable(total)));
        const auto r = leConsolidacao("0002", "202610");
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("VALORAPUCPREV")), c.apurado);
        QCOMPARE(Valor::fromVariant(r->value("VALORAJUREDUC")), c.reducoes);
        QCOMPARE(Valor::fromVariant(r->value("VALORTOTCPREV")), c.total);
        QCOMPARE(r->value("CODRECEITA").toString(), QStringLiteral("298501"));
    }

    // The rate is part of the key: browsing compares it by value, so 10 % comes after 4,5 %.
    void navegacaoPelaAliquota() {
        const ChaveContribuicao baixa = chave("0002", "20261001", "20261031", "4.5");
        const ChaveContribuicao alta = chave("0002", "20261001", "20261031", "10");
        contribuicao(baixa, "100", "0", "4.5");
        contribuicao(alta, "100", "0", "10");
        auto r = vizinhaContribuicao(baixa, true);
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("ALIQUOTA")), v("10"));
        r = vizinhaContribuicao(alta, false);
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("ALIQUOTA")), v("4.5"));
    }

    // The detail window holds the details of one field within that field's amount: a new
    // detail counts every stored one, a change leaves its own stored amount out, and a field
    // whose amount is zero takes none.
    void limiteDosDetalhes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("new detail up to the field") << "06" << "00000003" << "100" << true;
        QTest::newRow("new detail a cent over") << "06" << "00000003" << "100,01" << false;
        QTest::newRow("changed detail without its own amount") << "06" << "00000001" << "700" << true;
        QTest::newRow("changed detail over") << "06" << "00000001" << "700,01" << false;
        QTest::newRow("zero field refuses everything") << "07" << "00000003" << "0,01" << false;
    }
    void limiteDosDetalhes() {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        gBancoDados().execute("INSERT INTO QZSDetContPrev (CODIGO, DESCRICAO) VALUES ('00000003', 'Outras exclusões')");
        const ChaveContribuicao k = chave("0002", "20261001", "20261031", "1.5");
        contribuicao(k, "1000", "0", "15");
        for (const auto& [cod, val] : {std::pair{"00000001", "600"}, {"00000002", "300"}})
            gBancoDados().execute(
                QStringLiteral("INSERT INTO QZSFisDetCPrevD (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, "
                               "CODATIVIDADE, ALIQUOTA, CODIGOCONTA, NUMCAMPO, CODDETALHE, VALORRECDET) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, '06', ?, ?)"),
                k.params() << QString::fromLatin1(cod) << QString::fromLatin1(val));
        frmMovQZSCPDetD w({k, "", "01102026", "31102026", "", "1,5000", ""});
        w.setValor("txtNumCampo", campo);
        w.enter("txtNumCampo");
        w.setValor("txtCódigo", codigo);
        QVERIFY(w.validaChave());
        w.setValor("txtValorRecDet", valor);
        QCOMPARE(w.validaCampo("txtValorRecDet"), aceito);
        QCOMPARE(m_dialogs->messages(),
                 aceito ? QStringList{}
                        : QStringList{"Valor total excede o informado para o campo na atividade, verifique e corrija"});
        if (!aceito) return;
        m_dialogs->clear();
        const bool novo = w.botao("cmdIncluir")->isEnabled();
        novo ? w.incluir() : w.alterar();
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(gBancoDados()
                     .scalar("SELECT SUM(VALORRECDET) FROM QZSFisDetCPrevD WHERE CODIGOUNIDADE = '0002    ' "
                             "AND NUMCAMPO = '06'")
                     .toDouble(),
                 1000.0);
    }

    // The window computes the base and the contribution from what was typed and writes them.
    void contribuicaoPelaJanela() {
        frmMovQZSCPDet w;
        w.txtUnidade->setText("0001");
        w.txtInicial->setTypedText("01102026");
        w.txtFinal->setTypedText("31102026");
        QVERIFY(w.validaFinal());
        // No regime for 10/2026: a warning, and the total is typed.
        QCOMPARE(m_dialogs->messages(), QStringList{"O registro de apuração do período não foi cadastrado."});
        w.txtValorRecTot->setText("5000");
        w.txtCodAtividade->setText("10010001");
        QVERIFY(w.validaAtividade());
        QCOMPARE(w.txtAliquota->text(), QStringLiteral("4,5000"));
        w.txtAliquota->setText("1,5");
        w.txtCodigoConta->setText("3.1.01.010");
        QVERIFY(w.validaConta());
        QVERIFY(w.cmdIncluir->isEnabled());
        w.txtValorRecAtv->setText("1000");
        QVERIFY(w.validaValorRecAtv());
        w.txtValorRecExc->setText("200");
        QVERIFY(w.validaExclusoes());
        QCOMPARE(w.txtBaseCalcRec->text(), QStringLiteral("800,00"));
        QCOMPARE(w.txtValorContPrev->text(), QStringLiteral("12,00"));
        // A contribution typed by hand is refused; the write recomputes it anyway.
        w.txtValorContPrev->setText("13");
        QVERIFY(!w.validaContribuicao());
        m_dialogs->clear();
        w.inclui();
        QCOMPARE(m_dialogs->messages(), QStringList{"O registro de apuração do período não foi cadastrado."});
        ChaveContribuicao k = chave("0001", "20261001", "20261031", "1.5");
        k.conta = QStringLiteral("3.1.01.010");
        const auto r = leContribuicao(k);
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("BASECALCREC")), v("800"));
        QCOMPARE(Valor::fromVariant(r->value("VALORCONTPREV")), v("12"));

        // A change of a row another station deleted says so.
        gBancoDados().execute("DELETE FROM QZSFisDetCPrev WHERE CODIGOUNIDADE = '0001    ' AND DATAINICIAL = '20261001'");
        m_dialogs->clear();
        w.altera();
        QVERIFY(m_dialogs->messages().contains(kMsgChaveNaoEncontrada));
    }

    // Two stations on one month's regime: what the other station saved meanwhile is not
    // overwritten; the window says so and shows the row as it now stands, and a change
    // made after that goes through.
    void regimeAlteradoPorOutraEstacao() {
        insereRegime({"0001", "202610", "1", v("1000"), v("500"), Valor{}, QString()});
        frmMovQZSCPRegApur w;
        w.txtUnidade->setText("0001");
        QVERIFY(w.validaUnidade());
        w.txtMesApuracao->setTypedText("102026");
        QVERIFY(w.validaMes());
        QVERIFY(w.cmdAlterar->isEnabled());
        m_db.openSecond()->execute(
            "UPDATE QZSRegACPrev SET VALORRECTOT = 2000 WHERE CODIGOUNIDADE = '0001    ' AND MESAPURACAO = '202610'");
        w.txtValorRecTot->setText("1500");
        m_dialogs->clear();
        w.altera();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroAlterado});
        QCOMPARE(receitaTotalRegime("0001", "202610"), v("2000"));
        QCOMPARE(w.txtValorRecTot->text(), QStringLiteral("2.000,00"));
        QVERIFY(w.cmdAlterar->isEnabled());

        w.txtValorRecTot->setText("1500");
        w.altera();
        QCOMPARE(receitaTotalRegime("0001", "202610"), v("1500"));
        QCOMPARE(m_dialogs->messages().size(), 1);
    }

    // With a regime for the month, the end date brings its total revenue.
    void receitaDoRegime() {
        frmMovQZSCPDet w;
        w.txtUnidade->setText("0001");
        w.txtInicial->setTypedText("011126");
        w.txtFinal->setTypedText("30112026");
        QVERIFY(w.validaFinal());
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(w.txtInicial->typedText(), QStringLiteral("01112026"));
        QCOMPARE(w.txtValorRecTot->text(), QStringLiteral("150.000,00"));
        w.txtFinal->setTypedText("01122026");
        QVERIFY(!w.validaFinal());
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Data fora do período de apuração. Verifique e corrija."));
    }

    // The consolidation's adjustment window: a code typed with up to 8 characters keeps its
    // last 2, and "&Limpar" and a write both return the focus to the indicator.
    void ajusteDaConsolidacao_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("clear") << "limpar";
        QTest::newRow("include") << "incluir";
        QTest::newRow("change") << "alterar";
    }
    void ajusteDaConsolidacao() {
        QFETCH(QString, acao);
        consolidacao("0002", "202610");
        if (acao == QLatin1String("alterar")) ajuste("0002", "202610", "1", "03", "10");
        frmMovQZSCPRegCD w("0002", "UNIDADE 2", "102026");
        w.txtIndAjuste->setCurrentIndex(1);
        QVERIFY(w.validaIndicador());
        auto* codigo = qobject_cast<QLineEdit*>(w.controle("txtCodAjuste"));
        codigo->setText("00000103");
        QCOMPARE(codigo->text(), QStringLiteral("00000103"));
        QVERIFY(w.validaChave());
        QCOMPARE(codigo->text(), QStringLiteral("03"));
        QCOMPARE(w.botao("cmdAlterar")->isEnabled(), acao == QLatin1String("alterar"));
        w.controle("txtValorAjuste")->setFocus();
        if (acao == QLatin1String("limpar")) {
            w.limpar();
            QCOMPARE(codigo->text(), QString());
        } else {
            w.setValor("txtValorAjuste", "5");
            if (acao == QLatin1String("incluir")) w.incluir();
            else w.alterar();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(Valor::fromVariant(gBancoDados().scalar(
                         "SELECT VALORAJUSTE FROM QZSRegCCPrevD WHERE CODIGOUNIDADE = '0002    ' AND MESAPURACAO = "
                         "'202610' AND INDAJUSTE = '1' AND CODAJUSTE = '03'")),
                     v("5"));
        }
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.txtIndAjuste));
    }

    // Browsing a table with no row of the company: the unit keeps the key of the end the
    // search wrapped to, and its check tells it is no unit.
    void navegacaoSemRegistros_data() {
        QTest::addColumn<bool>("consolidacao");
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("mensagem");
        for (bool c : {false, true}) {
            const char* janela = c ? "consolidation" : "regime";
            QTest::addRow("%s, previous", janela) << c << false << "ZZZZZZZZ" << "Unidade não cadastrada. Verifique e corrija";
            QTest::addRow("%s, next", janela) << c << true << "        " << "Unidade inválida. Não pode estar em branco";
        }
    }
    void navegacaoSemRegistros() {
        QFETCH(bool, consolidacao);
        QFETCH(bool, proximo);
        QFETCH(QString, unidade);
        QFETCH(QString, mensagem);
        for (const char* t : {"QZSRegCCPrevD", "QZSRegCCPrev", "QZSRegACPrev"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE CODIGOEMP = '01'").arg(QLatin1String(t)));
        std::unique_ptr<JanelaMensalCprb> w;
        if (consolidacao) w = std::make_unique<frmMovQZSCPRegC>();
        else w = std::make_unique<frmMovQZSCPRegApur>();
        w->txtUnidade->setText("0001");
        if (proximo) w->proximo();
        else w->anterior();
        QCOMPARE(w->txtUnidade->text(), unidade);
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
    }

    // A contribution row without details: browsing leaves the far end in both key boxes, the
    // field number's nines or zeros as well as the code's.
    void detalhesSemLinhas_data() {
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("previous") << false << "99" << "99999999";
        QTest::newRow("next") << true << "00" << "00000000";
    }
    void detalhesSemLinhas() {
        QFETCH(bool, proximo);
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        const ChaveContribuicao k = chave("0002", "20261001", "20261031", "1.5");
        contribuicao(k, "1000", "0", "15");
        frmMovQZSCPDetD w({k, "", "01102026", "31102026", "", "1,5000", ""});
        if (proximo) w.proximo();
        else w.anterior();
        QCOMPARE(w.valor("txtNumCampo"), campo);
        QCOMPARE(w.valor("txtCodDetalhe"), codigo);
    }

    // The process window's origin list: a stored origin selects its entry, one outside 1, 3 and 9
    // shows as stored (the write tells it), and "&Limpar" and "&Excluir" empty the number only.
    void origemDoProcesso_data() {
        QTest::addColumn<QString>("gravada");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("numero");
        const QString federal = QStringLiteral("1 - Justiça Federal");
        const QString receita = QStringLiteral("3 - Secretaria da Receita Federal do Brasil");
        const QString outros = QStringLiteral("9 - Outros");
        const QString p1 = QStringLiteral("P1") + QString(13, QLatin1Char(' '));
        QTest::newRow("9 selects its entry") << "9" << "" << outros << p1;
        QTest::newRow("2 shows as stored") << "2" << "" << "2" << p1;
        QTest::newRow("Limpar keeps the choice") << "9" << "limpar" << outros << "";
        QTest::newRow("Excluir keeps the choice") << "1" << "excluir" << federal << "";
    }
    void origemDoProcesso() {
        QFETCH(QString, gravada);
        QFETCH(QString, acao);
        QFETCH(QString, origem);
        QFETCH(QString, numero);
        const ChaveContribuicao k = chave("0002", "20261001", "20261031", "1.5");
        contribuicao(k, "1000", "0", "15");
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, "
                                             "DATAFINAL, CODATIVIDADE, ALIQUOTA, CODIGOCONTA, NUMEROPROC, ORIGEMP) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              k.params() << QStringLiteral("P1").leftJustified(15) << gravada);
        frmMovQZSCPDetP w({k, "", "01102026", "31102026", "", "1,5000", ""});
        w.setValor("txtOrigemP", QStringLiteral("3 - Secretaria da Receita Federal do Brasil"));
        w.setValor("txtNumeroProc", "P1");
        QVERIFY(w.validaChave());
        m_dialogs->answers << MsgAnswer::Yes;
        if (acao == QLatin1String("limpar")) w.limpar();
        else if (acao == QLatin1String("excluir")) w.excluir();
        QCOMPARE(w.valor("txtOrigemP"), origem);
        QCOMPARE(w.valor("txtNumeroProc"), numero);
        if (acao == QLatin1String("excluir"))
            QCOMPARE(linhas("QZSFisDetCPrevP", "0002", "202610"), 0);
    }

    // The process window's buttons: browsing first in the row and last in the tab order.
    void botoesDoProcesso() {
        const ChaveContribuicao k = chave("0002", "20261001", "20261031", "1.5");
        frmMovQZSCPDetP w({k, "", "01102026", "31102026", "", "1,5000", ""});
        w.show();
        QCoreApplication::processEvents();
        QList<QPushButton*> botoes = w.findChildren<QPushButton*>();
        std::sort(botoes.begin(), botoes.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList fila;
        for (QPushButton* b : std::as_const(botoes)) fila << b->objectName();
        QCOMPARE(fila, (QStringList{"cmdAnterior", "cmdPróximo", "cmdIncluir", "cmdExcluir", "cmdAlterar", "cmdLimpar",
                                    "cmdFim"}));
        QStringList tab;
        QWidget* x = w.controle("txtOrigemP");
        while (tab.size() < 7)
            if (((x = x->nextInFocusChain())->focusPolicy() & Qt::TabFocus) && x->isVisibleTo(&w))
                tab << x->objectName();
        QCOMPARE(tab, (QStringList{"cmdIncluir", "cmdExcluir", "cmdAlterar", "cmdLimpar", "cmdFim", "cmdAnterior",
                                   "cmdPróximo"}));
    }

    // The consolidation's adjustments keep their order (indicator, code) on a heading click, and no
    // sort mark shows over them.
    void ajustesNaoOrdenam() {
        consolidacao("0002", "202610");
        ajuste("0002", "202610", "0", "02", "1");
        ajuste("0002", "202610", "1", "01", "2");
        frmMovQZSCPRegC w;
        w.txtUnidade->setText("0002");
        w.txtMesApuracao->setTypedText("102026");
        QVERIFY(w.validaMes());
        QCOMPARE(w.grdConsulta->textMatrix(0, 2), QStringLiteral("02"));
        for (int c = 0; c < 6; ++c) emit w.grdConsulta->horizontalHeader()->sectionClicked(c);
        QCOMPARE(w.grdConsulta->textMatrix(0, 2), QStringLiteral("02"));
        QCOMPARE(w.grdConsulta->textMatrix(1, 2), QStringLiteral("01"));
        QCOMPARE(w.grdConsulta->sortColumn(), -1);
        QVERIFY(!w.grdConsulta->horizontalHeader()->isSortIndicatorShown());
    }

    // The contribution window opens with both grids' headings whole, before any read.
    void gradesDaContribuicaoAbremComTitulos() {
        frmMovQZSCPDet w;
        const QList<QPair<FlexGrid*, QStringList>> grades{
            {w.grdCompDetCP, {"Nº do Campo", "", "Tipo de detalhamento", "Valor"}},
            {w.grdProcDetCP, {"Nº do Processo", "Origem"}}};
        for (const auto& [g, titulos] : grades)
            for (int c = 0; c < titulos.size(); ++c) {
                QCOMPARE(g->heading(c), titulos.at(c));
                if (!titulos.at(c).isEmpty())
                    QVERIFY2(g->colWidth(c) >= g->fontMetrics().horizontalAdvance(titulos.at(c)), qPrintable(titulos.at(c)));
            }
    }
};

VEXQZ_TEST_MAIN(TstCprbRegisters)

}  // namespace in_tst_cprb_registers
#include "tst_cprb_registers.moc"
