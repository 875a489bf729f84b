// VEXQZ_BOTH_BACKENDS
// What the IN86 register windows share beyond the frame: a delete clears the window (row
// gone, fields and key labels back to their colour, the maintenance buttons off), and so does
// a delete of an employee refused for its payroll rows;
// the checks before a write (an option left blank, a blank account before the dates); the
// refusals told in a plain box and those with the warning icon; "&Limpar" without a hint; the
// item search opening on the register's own box; browsing a register without rows leaves
// the key at its own wrap values; a file generator closed gives its lines window the front.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "../tools/BuscaItem.h"
#include "common/Session.h"
#include "in86/accounting/frmMovQZCTBLanc.h"
#include "in86/accounting/frmMovQZCTBSald.h"
#include "in86/assets/frmMovQZPATBens.h"
#include "in86/finance/frmMovQZFINTitu.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "in86/goods_notes/JanelasNotas.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRs.h"
#include "in86/goods_notes/frmMovQZFISNFTItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFTMRe.h"
#include "in86/service_notes/JanelasServicos.h"
#include "in86/service_notes/frmMovQZFISNFSItemPC.h"
#include "in86/service_notes/frmMovQZFISNFSTItemPCe.h"
#include "in86/payroll/frmMovQZFolFEmp.h"
#include "in86/payroll/frmMovQZFolFPag.h"
#include "in86/stock/JanelasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "tools/frmBuscaItemIn.h"

namespace in_tst_in86_register_windows {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {

using Fabrica = std::function<RegisterWindow*()>;

const QHash<QString, Fabrica>& janelas() {
    static const QHash<QString, Fabrica> j{
        {u"frmMovQZCTBLanc"_s, [] { return new frmMovQZCTBLanc; }},
        {u"frmMovQZCTBSald"_s, [] { return new frmMovQZCTBSald; }},
        {u"frmMovQZFINTitu CP"_s, [] { return new frmMovQZFINTitu(u"CP"_s); }},
        {u"frmMovQZFINTitu CR"_s, [] { return new frmMovQZFINTitu(u"CR"_s); }},
        {u"frmMovQZCEX exp"_s, [] { return new frmMovQZCEX(false); }},
        {u"frmMovQZCEX imp"_s, [] { return new frmMovQZCEX(true); }},
        {u"frmMovQZESTEst"_s, [] { return new frmMovQZESTEst; }},
        {u"frmMovQZESTInv"_s, [] { return new frmMovQZESTInv; }},
        {u"frmMovQZESTPro"_s, [] { return new frmMovQZESTPro; }},
        {u"frmMovQZPATBens"_s, [] { return new frmMovQZPATBens; }},
        {u"frmMovQZFolFEmp"_s, [] { return new frmMovQZFolFEmp; }},
        {u"frmMovQZFolFPag"_s, [] { return new frmMovQZFolFPag; }},
        {u"frmMovQZFISNFPMestre"_s, [] { return new frmMovQZFISNFPMestre; }},
        {u"frmMovQZFISNFPItem"_s, [] { return new frmMovQZFISNFPItem; }},
        {u"frmMovQZFISNFTItem"_s, [] { return new frmMovQZFISNFTItem; }},
        {u"frmMovQZFISNFPItemPC"_s, [] { return new frmMovQZFISNFPItemPC; }},
        {u"frmMovQZFISNFPItemPCe"_s, [] { return new frmMovQZFISNFPItemPCe; }},
        {u"frmMovQZFISNFTItemPCe"_s, [] { return new frmMovQZFISNFTItemPCe; }},
        {u"frmMovQZFISNFPMRs"_s, [] { return new frmMovQZFISNFPMRs; }},
        {u"frmMovQZFISNFPMRe"_s, [] { return new frmMovQZFISNFPMRe; }},
        {u"frmMovQZFISNFTMRe"_s, [] { return new frmMovQZFISNFTMRe; }},
        {u"frmMovQZFISNFSMestre"_s, [] { return new frmMovQZFISNFSMestre; }},
        {u"frmMovQZFISNFSItem"_s, [] { return new frmMovQZFISNFSItem; }},
        {u"frmMovQZFISNFSItemPC"_s, [] { return new frmMovQZFISNFSItemPC; }},
        {u"frmMovQZFISNFSTMestre"_s, [] { return new frmMovQZFISNFSTMestre; }},
        {u"frmMovQZFISNFSTItem"_s, [] { return new frmMovQZFISNFSTItem; }},
        {u"frmMovQZFISNFSTItemPCe"_s, [] { return new frmMovQZFISNFSTItemPCe; }},
    };
    return j;
}

int linhas(const QString& tabela) {
    return gBancoDados().scalar(u"SELECT count(*) FROM %1 WHERE CODIGOEMP = '01'"_s.arg(tabela)).toInt();
}

bool vermelho(const QLabel* l) { return l && l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

// The labels of the whole key: the chain's, then the last key field's.
QList<QLabel*> rotulosChave(RegisterWindow& w) {
    QList<QLabel*> out;
    for (const KeyField& k : w.config().keyChain) out << w.findChild<QLabel*>(u"lbl"_s + k.name.mid(3));
    out << w.rotuloChave();
    return out;
}

// The window shows its first row and has looked its key up.
void mostraPrimeira(RegisterWindow& w, ScriptedDialogService* dlg) {
    w.setValor(u"txtUnidade"_s, u"0001"_s);
    w.proximo();
    QVERIFY2(w.validaChave(), qPrintable(dlg->messages().join(u'|')));
    QVERIFY(w.botao(u"cmdExcluir"_s)->isEnabled());
}

}  // namespace

class tst_in86_register_windows : public QObject {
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

    // "&Excluir" removes the row shown and then clears the window as "&Limpar" does; so does a
    // delete of an employee the payroll rows refuse.
    void deleteThenClear_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("antes");    // a statement run first
        QTest::addColumn<QString>("recusa");   // the guard's message; empty: deleted
        QTest::newRow("employee with payroll rows") << "frmMovQZFolFEmp" << "QZFolEmpre" << ""
                                                    << "Empregado não pode ser excluido, há registros associados a ele.";
        QTest::newRow("accounting entries") << "frmMovQZCTBLanc" << "QZCtbLanc" << "" << "";
        QTest::newRow("monthly balances") << "frmMovQZCTBSald" << "QZCtbSaldo" << "" << "";
        QTest::newRow("payables") << "frmMovQZFINTitu CP" << "QZFinTitulo" << "" << "";
        QTest::newRow("export dispatches") << "frmMovQZCEX exp" << "QZCexExp" << "" << "";
        QTest::newRow("import declarations") << "frmMovQZCEX imp" << "QZCexImp" << "" << "";
        QTest::newRow("stock movements") << "frmMovQZESTEst" << "QZEstEstoque" << "" << "";
        QTest::newRow("inventory") << "frmMovQZESTInv" << "QZEstInv" << "" << "";
        QTest::newRow("inputs per product") << "frmMovQZESTPro" << "QZEstProduto" << "" << "";
        QTest::newRow("fixed assets") << "frmMovQZPATBens" << "QZAtvBens" << "" << "";
        QTest::newRow("payroll") << "frmMovQZFolFPag" << "QZFolPagam" << "" << "";
        QTest::newRow("employee") << "frmMovQZFolFEmp" << "QZFolEmpre" << "DELETE FROM QZFolPagam" << "";
    }
    void deleteThenClear() {
        QFETCH(QString, janela);
        QFETCH(QString, tabela);
        QFETCH(QString, antes);
        QFETCH(QString, recusa);
        if (!antes.isEmpty()) gBancoDados().execute(antes);
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        mostraPrimeira(*w, m_dlg);
        for (QLabel* l : rotulosChave(*w)) QVERIFY2(vermelho(l), qPrintable(l ? l->objectName() : u"?"_s));
        const int antesDe = linhas(tabela);
        m_dlg->clear();
        w->excluir();
        QVERIFY(!w->botao(u"cmdExcluir"_s)->isEnabled());
        QVERIFY(!w->botao(u"cmdAlterar"_s)->isEnabled());
        QVERIFY(w->botao(u"cmdLimpar"_s)->isEnabled());
        if (!recusa.isEmpty()) {
            QCOMPARE(m_dlg->messages(), QStringList{recusa});
            QCOMPARE(linhas(tabela), antesDe);
            // The register's own rule: the refusal clears the window as a delete does.
            QVERIFY(w->chave().trimmed().isEmpty());
            for (QLabel* l : rotulosChave(*w)) QVERIFY2(!vermelho(l), qPrintable(l->objectName()));
            return;
        }
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(linhas(tabela), antesDe - 1);
        QVERIFY(w->chave().trimmed().isEmpty());
        for (QLabel* l : rotulosChave(*w)) QVERIFY2(!vermelho(l), qPrintable(l->objectName()));
        // Enter on the cleared key offers no insert of the row just deleted.
        QVERIFY(!w->botao(u"cmdIncluir"_s)->isEnabled());
    }

    // The checks before a write, in the order of the register: an option left blank asks for
    // one in a plain box; a blank account of an asset is refused before its dates.
    void writeChecks_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("outro");   // a later field made wrong too; empty: none
        QTest::addColumn<QString>("acerto");  // field=value making the row shown valid; empty: none
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        const QString opcao = u"Uma das opções deverá ser selecionada, verifique e corrija"_s;
        QTest::newRow("stock: nature blank") << "frmMovQZESTEst" << "txtNaturezaDoc" << "txtTipoMovimento" << "" << opcao
                                             << int(MsgIcon::None);
        QTest::newRow("stock: movement type blank") << "frmMovQZESTEst" << "txtTipoMovimento" << "" << "" << opcao
                                                    << int(MsgIcon::None);
        QTest::newRow("inventory: situation blank") << "frmMovQZESTInv" << "txtNaturezaDoc" << "" << "" << opcao
                                                    << int(MsgIcon::None);
        QTest::newRow("asset: account blank, date wrong")
            << "frmMovQZPATBens" << "txtCódigoConta" << "txtDataAquisicao" << "txtNaturezaBem=1"
            << "Conta Contábil inválida, não pode estar em branco" << int(MsgIcon::Warning);
        QTest::newRow("asset: depreciation account blank")
            << "frmMovQZPATBens" << "txtCódigoContaC" << "txtDataAquisicao" << "txtNaturezaBem=1"
            << "Conta Contábil inválida, não pode estar em branco" << int(MsgIcon::Warning);
    }
    void writeChecks() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, outro);
        QFETCH(QString, acerto);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        mostraPrimeira(*w, m_dlg);
        if (!acerto.isEmpty()) w->setValor(acerto.section(u'=', 0, 0), acerto.section(u'=', 1));
        m_dlg->clear();
        QVERIFY2(w->validacaoPreGravacao(), qPrintable(m_dlg->messages().join(u'|')));
        w->setValor(campo, QString());
        if (!outro.isEmpty()) w->setValor(outro, QString());
        m_dlg->clear();
        QVERIFY(!w->validacaoPreGravacao());
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        QCOMPARE(int(m_dlg->shown.last().icon), icone);
        QVERIFY(w->invalido(campo));
    }

    // Enter in a key field: the refusals of a choice off the list are plain boxes, the others
    // keep the warning icon.
    void keyRefusalIcons_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("passos");   // field=value, Enter on each in turn
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        QTest::newRow("payables: letter off the list")
            << "frmMovQZFINTitu CP"
            << QStringList{u"txtCodParticipante=00000000000002"_s, u"txtDataOperação=10112026"_s, u"txtCódigo=X"_s}
            << "Informe o Tipo da Operação conforme opções." << int(MsgIcon::None);
        QTest::newRow("receivables: a payment")
            << "frmMovQZFINTitu CR"
            << QStringList{u"txtCodParticipante=00000000000002"_s, u"txtDataOperação=10112026"_s, u"txtCódigo=P"_s}
            << "Opção inválida para o Contas a Receber" << int(MsgIcon::None);
        QTest::newRow("payables: blank type") << "frmMovQZFINTitu CP" << QStringList{u"txtCódigo="_s}
                                              << "Informe o Tipo da Operação conforme opções." << int(MsgIcon::Warning);
        QTest::newRow("payables: blank participant") << "frmMovQZFINTitu CP" << QStringList{u"txtCodParticipante="_s}
                                                     << "Código inválido, não pode ser brancos" << int(MsgIcon::Warning);
        QTest::newRow("inventory: situation off the list")
            << "frmMovQZESTInv" << QStringList{u"txtNaturezaDoc=4"_s}
            << "Situação de Estoque inválida, deverá ser uma das opções oferecidas." << int(MsgIcon::None);
        QTest::newRow("inventory: situation blank")
            << "frmMovQZESTInv" << QStringList{u"txtNaturezaDoc="_s}
            << "Situação de Estoque inválida, deverá ser uma das opções oferecidas." << int(MsgIcon::None);
        QTest::newRow("inventory: date blank") << "frmMovQZESTInv" << QStringList{u"txtDataMovimento="_s}
                                               << "Informe a data do Registro de Inventario." << int(MsgIcon::Warning);
        QTest::newRow("payroll: type off the list") << "frmMovQZFolFPag" << QStringList{u"txtTipoFolha=9"_s}
                                                    << "Tipo de Folha inválido, deverá ser uma das opções oferecidas."
                                                    << int(MsgIcon::None);
        QTest::newRow("payroll: type blank") << "frmMovQZFolFPag" << QStringList{u"txtTipoFolha="_s}
                                             << "Tipo de Folha inválido, deverá ser uma das opções oferecidas."
                                             << int(MsgIcon::None);
    }
    void keyRefusalIcons() {
        QFETCH(QString, janela);
        QFETCH(QStringList, passos);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        for (const QString& p : std::as_const(passos)) {
            const QString nome = p.section(u'=', 0, 0);
            w->setValor(nome, p.section(u'=', 1));
            w->enter(nome);
        }
        QCOMPARE(m_dlg->lastMessage(), mensagem);
        QCOMPARE(int(m_dlg->shown.last().icon), icone);
    }

    // "&Limpar" of an IN86 register has no hint: its focus leaves the hint line as it was.
    void clearButtonWithoutHint() {
        frmMovQZESTInv w;
        w.comentario()->setText(u"Informe o Código Mercadoria."_s);
        for (QEvent::Type t : {QEvent::FocusIn, QEvent::FocusOut}) {
            QFocusEvent foco(t);
            QApplication::sendEvent(w.botao(u"cmdLimpar"_s), &foco);
            QCOMPARE(w.comentario()->text(), u"Informe o Código Mercadoria."_s);
        }
        QFocusEvent foco(QEvent::FocusIn);
        QApplication::sendEvent(w.botao(u"cmdFim"_s), &foco);
        QCOMPARE(w.comentario()->text(), u"Terminar a execução do programa"_s);
    }

    // The nature of a stock movement: its label turns red once the value is accepted and back
    // when the unit or the item takes the focus.
    void natureLabel_data() {
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("volta");
        QTest::newRow("fiscal, back on the unit") << "F" << true << "txtUnidade";
        QTest::newRow("internal, back on the item") << "I" << true << "txtMercadoria";
        QTest::newRow("refused") << "X" << false << "txtMercadoria";
    }
    void natureLabel() {
        QFETCH(QString, natureza);
        QFETCH(bool, aceita);
        QFETCH(QString, volta);
        frmMovQZESTEst w;
        auto* rotulo = w.findChild<QLabel*>(u"lblNaturezaDoc"_s);
        QVERIFY(rotulo);
        w.setValor(u"txtNaturezaDoc"_s, natureza);
        QCOMPARE(w.validaCampo(u"txtNaturezaDoc"_s), aceita);
        QCOMPARE(vermelho(rotulo), aceita);
        QFocusEvent foco(QEvent::FocusIn);
        QApplication::sendEvent(w.controle(volta), &foco);
        QVERIFY(!vermelho(rotulo));
    }

    // F2 on the item of a stock register opens the item search on the register's own box.
    void itemSearchBox_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("stock movements") << "frmMovQZESTEst" << "txtMercadoria" << "chkEstq";
        QTest::newRow("inventory") << "frmMovQZESTInv" << "txtMercadoria" << "chkInv";
        QTest::newRow("inputs: product") << "frmMovQZESTPro" << "txtProduto" << "chkEst";
        QTest::newRow("inputs: input") << "frmMovQZESTPro" << "txtInsumo" << "chkEst";
    }
    void itemSearchBox() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, caixa);
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        w->show();
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("this platform does not activate windows");
        w->controle(campo)->setFocus();
        QCOMPARE(caixasDaBusca([&w] { w->teclaF2(); }), QStringList{caixa + u"(0)"_s});
    }

    // A key date typed as six digits and left with Tab takes its century, as a data field's
    // does: a stored row retyped so is the row, not a new one.
    void keyDateTakesItsCentury_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::newRow("inventory") << u"frmMovQZESTInv"_s << u"txtDataMovimento"_s;
        QTest::newRow("inputs") << u"frmMovQZESTPro"_s << u"txtDataInicio"_s;
        QTest::newRow("payroll") << u"frmMovQZFolFPag"_s << u"txtDataCompetencia"_s;
    }
    void keyDateTakesItsCentury() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        w->setValor(campo, u"311026"_s);
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->controle(campo), &saida);
        QCOMPARE(w->valor(campo), u"31102026"_s);
    }
    void inventoryRowRetypedWithSixDigits() {
        // A row of its own: the other tests delete the demo's first rows.
        gBancoDados().execute(u"DELETE FROM QZEstInv WHERE CODIGOEMP = '01' AND DATAINV = '20260930'"_s);
        gBancoDados().execute(u"INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA, "
                              "UNIDADE, QUANTIDADE, VALORTOTAL) VALUES ('01', '0001    ', '20260930', '1', "
                              "'PROD0001            ', 'UN ', 10, 200)"_s);
        frmMovQZESTInv w;
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        for (const auto& [c, t] : {std::pair{"txtUnidade", "0001"}, std::pair{"txtDataMovimento", "300926"},
                                   std::pair{"txtNaturezaDoc", "1"}}) {
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(t));
            QApplication::sendEvent(w.controle(QString::fromUtf8(c)), &saida);
            // The date is left with Tab alone, never confirmed by Enter.
            if (qstrcmp(c, "txtDataMovimento") != 0) w.enter(QString::fromUtf8(c));
        }
        w.campoChave()->setText(u"PROD0001"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdAlterar"_s)->isEnabled());
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
    }

    // "&Anterior" and "&Próximo" on a register with no row of the company: the key stays at the
    // register's own wrap values, the nines and zeros of a number, the year or the date, the
    // note type of the complement's notes; a payroll competence stays as typed.
    void browseWithNoRowLeavesTheWrapValues_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("titles: operation date") << "frmMovQZFINTitu CP" << "txtDataOperação" << "99999999" << "00000000";
        QTest::newRow("export dispatches: number") << "frmMovQZCEX exp" << "txtNumeroNota" << "999999" << "000000";
        QTest::newRow("assets: year") << "frmMovQZPATBens" << "txtAno" << "9999" << "0000";
        QTest::newRow("payroll: type") << "frmMovQZFolFPag" << "txtTipoFolha" << "Z" << " ";
        QTest::newRow("payroll: competence as typed") << "frmMovQZFolFPag" << "txtDataCompetencia" << "30112026"
                                                      << "30112026";
        QTest::newRow("monthly balances: account") << "frmMovQZCTBSald" << "txtCódigoConta" << QString(28, u'Z')
                                                   << QString(28, u' ');
        QTest::newRow("inventory: date as typed") << "frmMovQZESTInv" << "txtDataMovimento" << "30112026" << "30112026";
        QTest::newRow("inventory: situation") << "frmMovQZESTInv" << "txtNaturezaDoc" << "Z" << " ";
        QTest::newRow("inputs: date as typed") << "frmMovQZESTPro" << "txtDataInicio" << "30112026" << "30112026";
        QTest::newRow("inputs: product") << "frmMovQZESTPro" << "txtProduto" << QString(20, u'Z') << QString(20, u' ');
        QTest::newRow("own goods lines: number") << "frmMovQZFISNFPItem" << "txtNumeroNota" << "999999" << "000000";
        QTest::newRow("own goods lines: type") << "frmMovQZFISNFPItem" << "txtTipoNota" << "Z" << " ";
        QTest::newRow("third parties' goods lines: number") << "frmMovQZFISNFTItem" << "txtNumeroNota" << "999999"
                                                            << "000000";
        QTest::newRow("exit lines' complement: number") << "frmMovQZFISNFPItemPC" << "txtNumeroNota" << "999999"
                                                        << "000000";
        QTest::newRow("exit lines' complement: type") << "frmMovQZFISNFPItemPC" << "txtTipoNota" << "S" << " ";
        QTest::newRow("own entry lines' complement: number") << "frmMovQZFISNFPItemPCe" << "txtNumeroNota" << "999999"
                                                             << "000000";
        QTest::newRow("own entry lines' complement: type") << "frmMovQZFISNFPItemPCe" << "txtTipoNota" << "E" << " ";
        QTest::newRow("third parties' lines' complement: number") << "frmMovQZFISNFTItemPCe" << "txtNumeroNota"
                                                                  << "999999" << "000000";
        QTest::newRow("own exit notes' withheld taxes: number") << "frmMovQZFISNFPMRs" << "txtNumeroNota" << "999999"
                                                               << "000000";
        QTest::newRow("own exit notes' withheld taxes: type") << "frmMovQZFISNFPMRs" << "txtTipoNota" << "Z" << " ";
        QTest::newRow("own entry notes' withheld taxes: number") << "frmMovQZFISNFPMRe" << "txtNumeroNota" << "999999"
                                                                << "000000";
        QTest::newRow("own entry notes' withheld taxes: type") << "frmMovQZFISNFPMRe" << "txtTipoNota" << "Z" << " ";
        QTest::newRow("third parties' withheld taxes: number") << "frmMovQZFISNFTMRe" << "txtNumeroNota" << "999999"
                                                              << "000000";
        QTest::newRow("third parties' withheld taxes: participant")
            << "frmMovQZFISNFTMRe" << "txtCodParticipante" << "ZZZZZZZZZZZZZZ" << QString(14, u' ');
        QTest::newRow("third parties' withheld taxes: model") << "frmMovQZFISNFTMRe" << "txtTipoDocumento" << "ZZ"
                                                             << "  ";
        QTest::newRow("third parties' withheld taxes: series") << "frmMovQZFISNFTMRe" << "txtSerie" << "ZZZZZ"
                                                              << "     ";
        QTest::newRow("own service lines: number") << "frmMovQZFISNFSItem" << "txtNumeroNota" << "999999" << "000000";
        QTest::newRow("own service lines' complement: number") << "frmMovQZFISNFSItemPC" << "txtNumeroNota" << "999999"
                                                               << "000000";
        QTest::newRow("third parties' service lines: number") << "frmMovQZFISNFSTItem" << "txtNumeroNota"
                                                              << "999999999" << "000000000";
        QTest::newRow("third parties' service complement: number") << "frmMovQZFISNFSTItemPCe" << "txtNumeroNota"
                                                                   << "999999999" << "000000000";
    }
    void browseWithNoRowLeavesTheWrapValues() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, anterior);
        QFETCH(QString, proximo);
        // A company without a row of any of these registers.
        struct Empresa {
            Empresa() { gSessao().gCodigoEmp = u"98"_s; }
            ~Empresa() { gSessao().gCodigoEmp = u"01"_s; }
        } semLinhas;
        std::unique_ptr<RegisterWindow> w(janelas().value(janela)());
        QVERIFY(w->controle(campo));
        w->setValor(campo, u"30112026"_s);
        w->anterior();
        QCOMPARE(w->valor(campo), anterior);
        w->proximo();
        QCOMPARE(w->valor(campo), proximo);
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
    }

    // The monthly balances remember the wrap month as well when no row is found: the next
    // browse starts from it.
    void balancesBrowseWithNoRowRemembersTheWrapMonth() {
        struct Empresa {
            Empresa() { gSessao().gCodigoEmp = u"98"_s; }
            ~Empresa() { gSessao().gCodigoEmp = u"01"_s; }
        } semLinhas;
        frmMovQZCTBSald w;
        w.anterior();
        QCOMPARE(w.mesLembrado(), u"99999999"_s);
        w.proximo();
        QCOMPARE(w.mesLembrado(), u"00000000"_s);
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(u'|')));
    }

    // "&Gera Arquivo" of a lines window, then "&Fim" of the generator: the lines window, not
    // the note header opened before it, is in front again with the focus, so that its own
    // "&Fim" closes it.
    void generatorClosedGivesItsOpenerTheFront_data() {
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QString>("linhas");
        QTest::newRow("1.3.1.3.1.2 goods-note lines") << "frmMovQZFISNFPMestre" << "frmMovQZFISNFPItem";
        QTest::newRow("1.3.1.3.3.2 service-note lines") << "frmMovQZFISNFSMestre" << "frmMovQZFISNFSItem";
        QTest::newRow("1.3.1.3.4.2 third parties' service lines") << "frmMovQZFISNFSTMestre" << "frmMovQZFISNFSTItem";
    }
    void generatorClosedGivesItsOpenerTheFront() {
        QFETCH(QString, cabecalho);
        QFETCH(QString, linhas);
        mdiMain main;
        main.resize(1400, 900);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QMdiArea* area = main.mdiArea();
        WindowHost::showChild(janelas().value(cabecalho)());
        QWidget* janela = WindowHost::showChild(janelas().value(linhas)());
        auto* quadro = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        QTRY_COMPARE(area->activeSubWindow(), quadro);
        for (int vez = 1; vez <= 3; ++vez) {
            janela->findChild<QPushButton*>(u"cmdExportação"_s)->click();
            QTRY_VERIFY(area->activeSubWindow() && area->activeSubWindow() != quadro);
            QPointer<QWidget> gerador = area->activeSubWindow()->widget();
            QVERIFY(!janela->isEnabled());
            gerador->findChild<QPushButton*>(u"cmdFim"_s)->click();
            QTRY_VERIFY(!gerador);
            QTRY_COMPARE(area->activeSubWindow(), quadro);
            QTest::qWait(50);
            QCOMPARE(area->activeSubWindow(), quadro);
            QVERIFY(janela->isEnabled());
            QVERIFY(quadro->isAncestorOf(QApplication::focusWidget()));
        }
        area->closeAllSubWindows();
    }
};

VEXQZ_TEST_MAIN(tst_in86_register_windows)

}  // namespace in_tst_in86_register_windows
#include "tst_in86_register_windows.moc"
