// Two stations on one database. Station A reads a row in a window; station B changes that
// row (a direct write, as another copy of the program would leave it); A then presses
// "&Alterar" or "&Excluir". B's change must survive, A must be told, and nothing may pass
// for a success. Also: a key typed over the one read that names another stored row, a
// change or delete that finds no row, and a key another station inserted meanwhile.
// VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "codes/frmtabPai.h"
#include "in86/stock/JanelasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "reinf/ProcessoNaoRetencao.h"
#include "reinf/ReinfGateway.h"
#include "reinf/cprb/frmMovQZRCPDet.h"
#include "reinf/cprb/frmMovQZRCPDetA.h"
#include "reinf/cprb/frmMovQZRCPDetP.h"
#include "reinf/cprb/frmMovQZRCPRegApur.h"
#include "reinf/frmMovQZRNfs.h"
#include "reinf/frmMovQZRNfsIt.h"
#include "reinf/frmMovQZRPr.h"
#include "reinf/frmMovQZRPrS.h"
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/assets/frmMovQZSOutAtvP.h"
#include "sped/registers/other/OtherOperationGateway.h"
#include "sped/registers/other/frmMovQZSOutDccP.h"
#include "support/TestDb.h"

using namespace vexqz;
using namespace vexqz::reinf;

namespace {

const QString kUnidade = QStringLiteral("0001    ");
const QString kJudicial = QStringLiteral("50012345620254036100 ");

// A window of station A, its row read, and the buttons it is driven by.
struct Janela {
    std::unique_ptr<QWidget> dona;       // the window (and the parent window it was opened from)
    std::unique_ptr<QWidget> segunda;
    std::function<void()> altera, exclui;
};

// One window under test: how A opens it on its row, the row (table and condition) and the
// column B changes, and the value B writes there.
struct Caso {
    const char* nome;
    std::function<Janela()> abre;
    QString tabela, condicao;
    QVariantList chave;
    QString coluna;
    QVariant deB;
};

template <class W>
void conecta(Janela& j, W* w) {
    j.altera = [w] { w->altera(); };
    j.exclui = [w] { w->exclui(); };
}

Janela contribuicao() {
    auto* w = new frmMovQZRCPDet;
    Janela j{std::unique_ptr<QWidget>(w), {}, {}, {}};
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->validaUnidade();
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    w->validaFinal();
    w->txtCodAtividade->setText(QStringLiteral("10010001"));
    w->validaAtividade();
    conecta(j, w);
    return j;
}

Janela notaTomada() {
    auto* w = new frmMovQZRNfs;
    Janela j{std::unique_ptr<QWidget>(w), {}, {}, {}};
    w->OptEmissão[1]->click();
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->validaUnidade();
    w->txtCnpjPrestador->setTypedText(QStringLiteral("90218765000195"));
    w->validaPrestador();
    w->txtNumeroNota->setText(QStringLiteral("587"));
    w->txtSerie->setText(QStringLiteral("A"));
    w->validaSerie();
    conecta(j, w);
    return j;
}

const QList<Caso>& casos() {
    static const QList<Caso> lista{
        {"suspension code",
         [] {
             auto* w = new frmMovQZRPrS;
             Janela j{std::unique_ptr<QWidget>(w), {}, {}, {}};
             w->defineProcesso({"01", kUnidade, "2", kJudicial}, QStringLiteral("MATRIZ"));
             w->txtCodSuspensao->setText(QStringLiteral("1"));
             w->validaCodigo();
             conecta(j, w);
             return j;
         },
         "QZSRfContPrSu", "CODIGOUNIDADE = ? AND TipoProcesso = '2' AND NumeroProc = ? AND CodSusp = ?",
         {kUnidade, kJudicial, QStringLiteral("1").leftJustified(14)}, "DtDecisao", QDate(2025, 1, 2)},
        {"process",
         [] {
             auto* w = new frmMovQZRPr;
             Janela j{std::unique_ptr<QWidget>(w), {}, {}, {}};
             w->txtUnidade->setText(QStringLiteral("0001"));
             w->validaUnidade();
             w->OptEmissão[1]->click();
             w->txtNumeroProc->setText(kJudicial);
             w->validaNumero();
             conecta(j, w);
             return j;
         },
         "QZSRfContPr", "CODIGOUNIDADE = ? AND TipoProcesso = '2' AND NumeroProc = ?", {kUnidade, kJudicial},
         "DtFimVal", QDate(2026, 12, 31)},
        {"CPRB contribution", contribuicao, "QZSRfDetCPrev",
         "CODIGOUNIDADE = ? AND DataInicial = '20261101' AND CodAtividade = '10010001'", {kUnidade}, "Observacao",
         QStringLiteral("De B")},
        {"CPRB adjustment",
         [] {
             Janela j = contribuicao();
             auto* a = qobject_cast<frmMovQZRCPDetA*>(static_cast<frmMovQZRCPDet*>(j.dona.get())->abreAjuste(0));
             j.segunda.reset(a);
             conecta(j, a);
             return j;
         },
         "QZSRfDetCPrevA", "CODIGOUNIDADE = ? AND DataInicial = '20261101' AND CodAjuste = '06'", {kUnidade},
         "Descricao", QStringLiteral("De B")},
        {"CPRB suspension process",
         [] {
             Janela j = contribuicao();
             auto* p = qobject_cast<frmMovQZRCPDetP*>(static_cast<frmMovQZRCPDet*>(j.dona.get())->abreProcesso(0));
             j.segunda.reset(p);
             conecta(j, p);
             return j;
         },
         "QZSRfDetCPrevP", "CODIGOUNIDADE = ? AND DataInicial = '20261101' AND TipoProcesso = '2'", {kUnidade},
         "ValorCPRBSusp", 777},
        {"CPRB regime of the month",
         [] {
             auto* w = new frmMovQZRCPRegApur;
             Janela j{std::unique_ptr<QWidget>(w), {}, {}, {}};
             w->txtUnidade->setText(QStringLiteral("0001"));
             w->validaUnidade();
             w->txtMesApuracao->setTypedText(QStringLiteral("112026"));
             w->validaMes();
             conecta(j, w);
             return j;
         },
         "QZSRfRegACPrev", "CODIGOUNIDADE = ? AND MesApuracao = '202611'", {kUnidade}, "Observacao",
         QStringLiteral("De B")},
        {"service note", notaTomada, "QZSRfNFSrM", "CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NUMERO = ?",
         {kUnidade, QStringLiteral("587").leftJustified(15)}, "Observacao", QStringLiteral("De B")},
        {"service note line",
         [] {
             Janela j = notaTomada();
             auto* it = qobject_cast<frmMovQZRNfsIt*>(static_cast<frmMovQZRNfs*>(j.dona.get())->abreItens(1));
             it->validaServico();
             j.segunda.reset(it);
             conecta(j, it);
             return j;
         },
         "QZSRfNFSrIt", "CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NUMERO = ? AND Servico = '100000005'",
         {kUnidade, QStringLiteral("587").leftJustified(15)}, "ValorRetencao", 99},
        {"non-retention process",
         [] {
             Janela j = notaTomada();
             auto* pr =
                 qobject_cast<ProcessoNaoRetencao*>(static_cast<frmMovQZRNfs*>(j.dona.get())->abreProcessos(false, 0));
             pr->validaNumero();
             j.segunda.reset(pr);
             conecta(j, pr);
             return j;
         },
         "QZSRfNFSrPr", "CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NumeroProc = ?", {kUnidade, kJudicial},
         "ValorRetPrinc", 88},
    };
    return lista;
}

}  // namespace

class TstTwoStations : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

    // The value of the column B wrote, as stored now.
    QVariant guardado(const Caso& c) {
        return gBancoDados().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND %3")
                                        .arg(c.coluna, c.tabela, c.condicao),
                                    c.chave);
    }
    int linhas(const Caso& c) {
        return gBancoDados()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGOEMP = '01' AND %2").arg(c.tabela, c.condicao),
                    c.chave)
            .toInt();
    }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // A reads, B changes the row, A changes or deletes it: B's change survives and A is told.
    void changedMeanwhile_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("exclusao");
        for (int i = 0; i < casos().size(); ++i) {
            QTest::newRow(QByteArray(casos()[i].nome) + ", change") << i << false;
            QTest::newRow(QByteArray(casos()[i].nome) + ", delete") << i << true;
        }
    }
    void changedMeanwhile() {
        QFETCH(int, caso);
        QFETCH(bool, exclusao);
        const Caso& c = casos()[caso];
        QCOMPARE(linhas(c), 1);
        Janela j = c.abre();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        m_db.openSecond()->execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE CODIGOEMP = '01' AND %3").arg(c.tabela, c.coluna, c.condicao),
            QVariantList{c.deB} + c.chave);
        const QVariant deB = guardado(c);
        m_dialogs->clear();
        // A delete asks first where the row has dependants: the user confirms.
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        (exclusao ? j.exclui : j.altera)();
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY(!gBancoDados().inTransaction());
        QCOMPARE(linhas(c), 1);
        QCOMPARE(guardado(c), deB);
    }

    // A reads, B deletes the row, A changes or deletes it: told, nothing written.
    void deletedMeanwhile_data() { changedMeanwhile_data(); }
    void deletedMeanwhile() {
        QFETCH(int, caso);
        QFETCH(bool, exclusao);
        const Caso& c = casos()[caso];
        Janela j = c.abre();
        m_db.openSecond()->execute(
            QStringLiteral("DELETE FROM %1 WHERE CODIGOEMP = '01' AND %2").arg(c.tabela, c.condicao), c.chave);
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        (exclusao ? j.exclui : j.altera)();
        const QStringList ditas = m_dialogs->messages();
        QVERIFY2(ditas.contains(kMsgRegistroAlterado) || ditas.contains(kMsgChaveNaoEncontrada) ||
                     ditas.contains(QStringLiteral("Processo não encontrado para a chave informada")),
                 qPrintable(ditas.join('|')));
        QCOMPARE(linhas(c), 0);
    }

    // The note kind or the process type changed on screen after the read, naming another
    // stored row: that row was never read, so it is not written over.
    void keyChangedOnScreen_data() {
        QTest::addColumn<bool>("processo");
        QTest::newRow("service note, kind switched") << false;
        QTest::newRow("non-retention process, type switched") << true;
    }
    void keyChangedOnScreen() {
        QFETCH(bool, processo);
        Database& db = gBancoDados();
        // The same document as a note provided ("S"), and the judicial process as an administrative one.
        if (!processo) {
            db.execute(QStringLiteral("INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, "
                                      "SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, "
                                      "Observacao) SELECT CODIGOEMP, CODIGOUNIDADE, 'S', CnpjPrestador, NUMERO, "
                                      "SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, "
                                      "'Outra nota' FROM QZSRfNFSrM WHERE TIPONOTA = 'E' AND NUMERO = ?"),
                       {QStringLiteral("587").leftJustified(15)});
        }
        Janela j = notaTomada();
        auto* nota = static_cast<frmMovQZRNfs*>(j.dona.get());
        QString tabela = QStringLiteral("QZSRfNFSrM"), coluna = QStringLiteral("Observacao");
        if (processo) {
            db.execute(QStringLiteral("INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc) "
                                      "VALUES ('01', ?, '1', ?)"),
                       {kUnidade, kJudicial});
            db.execute(QStringLiteral("INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, "
                                      "CodSusp) SELECT CODIGOEMP, CODIGOUNIDADE, '1', NumeroProc, CodSusp FROM "
                                      "QZSRfContPrSu WHERE TipoProcesso = '2' AND NumeroProc = ?"),
                       {kJudicial});
            db.execute(QStringLiteral("INSERT INTO QZSRfNFSrPr (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, "
                                      "TInscEstabTom, InscEstabTom, MesApuracao, TipoProcesso, NumeroProc, CodSusp, "
                                      "ValorRetPrinc) SELECT CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, "
                                      "TInscEstabTom, InscEstabTom, MesApuracao, '1', NumeroProc, CodSusp, "
                                      "12345 FROM QZSRfNFSrPr WHERE TipoProcesso = '2' AND NumeroProc = ?"),
                       {kJudicial});
            auto* pr = qobject_cast<ProcessoNaoRetencao*>(nota->abreProcessos(false, 0));
            QVERIFY(pr);
            j.segunda.reset(pr);
            QVERIFY(pr->validaNumero());
            QVERIFY(pr->cmdAlterar->isEnabled());
            pr->OptEmissão[0]->click();
            j.altera = [pr] { pr->altera(); };
            tabela = QStringLiteral("QZSRfNFSrPr");
            coluna = QStringLiteral("ValorRetPrinc");
        } else {
            QVERIFY(nota->cmdAlterar->isEnabled());
            nota->OptEmissão[0]->click();
        }
        const auto outra = [&] {
            return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, tabela,
                                                                             processo ? QStringLiteral("TipoProcesso = '1'")
                                                                                      : QStringLiteral("TIPONOTA = 'S'")))
                .toString()
                .trimmed();
        };
        const QString antes = outra();
        m_dialogs->clear();
        j.altera();
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(outra(), antes);
    }

    // The processes of other operations and of asset operations: the same two stations.
    void operationProcesses_data() {
        QTest::addColumn<bool>("ativo");
        QTest::addColumn<bool>("exclusao");
        QTest::newRow("other operation, change") << false << false;
        QTest::newRow("other operation, delete") << false << true;
        QTest::newRow("asset operation, change") << true << false;
        QTest::newRow("asset operation, delete") << true << true;
    }
    void operationProcesses() {
        QFETCH(bool, ativo);
        QFETCH(bool, exclusao);
        const QString tabela = ativo ? QStringLiteral("QZSFisOuAtdP") : QStringLiteral("QZSFisOuDccP");
        const QString origem = ativo ? QStringLiteral("ORIGEMP") : QStringLiteral("ORIGEM");
        Database& db = gBancoDados();
        const auto processo = db.first(QStringLiteral("SELECT * FROM %1").arg(tabela));
        if (!processo) QSKIP("the demo has no process of this kind");
        std::unique_ptr<outras::JanelaProcessoOperacao> w;
        if (ativo) {
            auto* a = new frmMovQZSOutAtvP(nullptr);
            const AssetOperationKey k = AssetOperationKey::from(*processo);
            a->defineOperacao(k, {}, {}, {}, {}, {}, {}, {}, {}, {});
            w.reset(a);
        } else {
            auto* o = new frmMovQZSOutDccP(nullptr);
            const OtherOperationKey k = OtherOperationKey::from(*processo);
            o->defineOperacao(k, {}, {}, {}, {}, {});
            w.reset(o);
        }
        const QString numero = processo->value(QStringLiteral("NUMEROPROC")).toString();
        w->txtNumeroProc->setText(numero);
        QVERIFY(w->validaNumero());
        QVERIFY(w->cmdAlterar->isEnabled());
        const QString deB = processo->value(origem).toString() == QLatin1String("1") ? QStringLiteral("3")
                                                                                     : QStringLiteral("1");
        m_db.openSecond()->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE NUMEROPROC = ?").arg(tabela, origem),
                                   {deB, numero});
        m_dialogs->clear();
        if (exclusao) w->exclui();
        else w->altera();
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NUMEROPROC = ?").arg(origem, tabela), {numero})
                     .toString(),
                 deB);
    }

    // The register frame: a change or a delete after B changed or deleted the row is told
    // and writes nothing; the window's success signal is not sent.
    void registerFrame_data() {
        QTest::addColumn<bool>("apagadaPorB");
        QTest::addColumn<bool>("exclusao");
        QTest::newRow("changed by B, change") << false << false;
        QTest::newRow("changed by B, delete") << false << true;
        QTest::newRow("deleted by B, change") << true << false;
        QTest::newRow("deleted by B, delete") << true << true;
    }
    void registerFrame() {
        QFETCH(bool, apagadaPorB);
        QFETCH(bool, exclusao);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS, COD_PAIS_IBGE) VALUES ('ZZ', 'Teste', '99998')"));
        frmtabPai w;
        QSignalSpy gravado(&w, &RegisterWindow::gravado);
        w.campoChave()->setText(QStringLiteral("ZZ"));
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        auto b = m_db.openSecond();
        if (apagadaPorB) b->execute(QStringLiteral("DELETE FROM GRLAPAIS WHERE PAIS = 'ZZ'"));
        else b->execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = 'De B' WHERE PAIS = 'ZZ'"));
        m_dialogs->clear();
        if (exclusao) w.excluir();
        else w.alterar();
        // A row gone is told as not found.
        QVERIFY2(m_dialogs->messages().contains(apagadaPorB ? kMsgChaveNaoEncontrada : kMsgRegistroAlterado),
                 qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(gravado.count(), 0);
        const auto r = db.first(QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = 'ZZ'"));
        QCOMPARE(r.has_value(), !apagadaPorB);
        if (r) QCOMPARE(r->value(0).toString().trimmed(), QStringLiteral("De B"));
    }

    // A key another station inserted after this window found it free: told, the window and
    // the program stay, the other station's row is kept.
    void duplicateKeyOnInsert_data() {
        QTest::addColumn<int>("janela");
        QTest::newRow("countries (codes)") << 0;
        QTest::newRow("inventory (IN86 stock)") << 1;
    }
    void duplicateKeyOnInsert() {
        QFETCH(int, janela);
        auto programa = std::make_unique<QWidget>();
        programa->show();
        setProgramWindow(programa.get());
        const auto volta = qScopeGuard([] { setProgramWindow(nullptr); });
        std::unique_ptr<RegisterWindow> w;
        QString insercaoB, conta;
        if (janela == 0) {
            w = std::make_unique<frmtabPai>();
            w->campoChave()->setText(QStringLiteral("YY"));
            insercaoB = QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES ('YY', 'De B')");
            conta = QStringLiteral("SELECT count(*) FROM GRLAPAIS WHERE PAIS = 'YY'");
            QVERIFY(w->validaChave());
            w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("De A"));
            w->setValor(QStringLiteral("txtCodIBGE"), QStringLiteral("99997"));
        } else {
            auto* inv = new frmMovQZESTInv;
            w.reset(inv);
            // The stored item of situation 1 shown, then the same item under situation 3, new.
            for (const auto& [c, t] : {std::pair{"txtUnidade", "0001"}, std::pair{"txtDataMovimento", "30112026"},
                                       std::pair{"txtNaturezaDoc", "1"}})
                w->setValor(QString::fromUtf8(c), QString::fromUtf8(t)), w->enter(QString::fromUtf8(c));
            w->campoChave()->setText(QStringLiteral("PROD0001"));
            QVERIFY(w->validaChave());
            QVERIFY(w->botao(QStringLiteral("cmdAlterar"))->isEnabled());
            w->setValor(QStringLiteral("txtNaturezaDoc"), QStringLiteral("3"));
            w->enter(QStringLiteral("txtNaturezaDoc"));
            QVERIFY(w->validaChave());
            insercaoB = QStringLiteral("INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA) "
                                       "SELECT CODIGOEMP, CODIGOUNIDADE, DATAINV, '3', MERCADORIA FROM QZEstInv "
                                       "WHERE SITUACAOEST = '1' AND DATAINV = '20261130' AND RTRIM(MERCADORIA) = 'PROD0001'");
            conta = QStringLiteral("SELECT count(*) FROM QZEstInv WHERE SITUACAOEST = '3' AND DATAINV = '20261130' AND "
                                   "RTRIM(MERCADORIA) = 'PROD0001'");
        }
        QVERIFY(w->botao(QStringLiteral("cmdIncluir"))->isEnabled());
        m_db.openSecond()->execute(insercaoB);
        m_dialogs->clear();
        w->incluir();
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY2(m_dialogs->messages().first().contains(QStringLiteral("já cadastrad")),
                 qPrintable(m_dialogs->messages().first()));
        QVERIFY(programa->isVisible());
        QCOMPARE(gBancoDados().scalar(conta).toInt(), 1);
    }
};

QTEST_MAIN(TstTwoStations)
#include "tst_two_stations.moc"
