// Two stations on one database. Station A reads a row in a window; station B changes that
// row (a direct write, as another copy of the program would leave it); A then presses
// "&Alterar" or "&Excluir". B's change must survive, A must be told, and nothing may pass
// for a success. Also: a key typed over the one read that names another stored row, a
// change or delete that finds no row, and a key another station inserted meanwhile. And the
// row as read on one station: a row just added, a row changed twice, a window cleared or a
// key that finds no row before an add are never refused as another station's change.
// VEXQZ_BOTH_BACKENDS
#include <QApplication>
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
#include "sped/registers/credits/CreditGateway.h"
#include "sped/registers/credits/CreditWindow.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"
#include "sped/registers/goodsnotes/frmMovQZSNfp.h"
#include "sped/registers/other/OtherOperationGateway.h"
#include "sped/registers/other/frmMovQZSOutDcc.h"
#include "sped/registers/other/frmMovQZSOutDccP.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"
#include "sped/registers/servicenotes/frmMovQZSNfs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_two_stations {
using namespace vexqz;
using namespace vexqz::reinf;

namespace {

const QString kUnidade = QStringLiteral("0001    ");
const QString kJudicial = QStringLiteral("50012345620254036100 ");

// A window of station A, its row read, and the buttons it is driven by.
struct Janela {
    std::unique_ptr<QWidget> dona;       // the window (and the parent window it was opened from)
    std::unique_ptr<QWidget> segunda;
    std::function<void()> altera, exclui, inclui, limpa;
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

Janela janela(QWidget* w) {
    Janela j;
    j.dona.reset(w);
    return j;
}

template <class W>
void conecta(Janela& j, W* w) {
    j.altera = [w] { w->altera(); };
    j.exclui = [w] { w->exclui(); };
    j.inclui = [w] { w->inclui(); };
    j.limpa = [w] { w->limpa(); };
}

// The window under test on screen and active: where the focus goes after a refusal decides
// which buttons are on.
bool ativa(Janela& j) {
    QWidget* tela = j.segunda ? j.segunda.get() : j.dona.get();
    tela->show();
    tela->activateWindow();
    return QTest::qWaitForWindowActive(tela);
}

// Whether its "&Alterar" (where it has one) is on: the row shown again after another station's
// change is ready to be corrected and changed, with no key to go through first.
bool alteraLigado(const Janela& j) {
    const QWidget* tela = j.segunda ? j.segunda.get() : j.dona.get();
    const auto* alterar = tela->findChild<QPushButton*>(QStringLiteral("cmdAlterar"));
    return !alterar || alterar->isEnabled();
}

Janela contribuicao() {
    auto* w = new frmMovQZRCPDet;
    Janela j = janela(w);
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

// The note taken from DELTA (stored) or a new number of the same provider, as Enter in the
// series enters it.
void chaveNotaTomada(frmMovQZRNfs* w, bool nova) {
    w->OptEmissão[1]->click();
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->validaUnidade();
    w->txtCnpjPrestador->setTypedText(QStringLiteral("90218765000195"));
    w->validaPrestador();
    w->txtNumeroNota->setText(nova ? QStringLiteral("9587") : QStringLiteral("587"));
    w->txtSerie->setText(QStringLiteral("A"));
    w->validaSerie();
}

template <class W>
std::function<Janela()> abreCom(void (*chave)(W*, bool)) {
    return [chave] {
        auto* w = new W;
        Janela j = janela(w);
        chave(w, false);
        conecta(j, w);
        return j;
    };
}

Janela notaTomada() { return abreCom(chaveNotaTomada)(); }

// The suspension code 1 of the judicial process.
Janela suspensao() {
    auto* w = new frmMovQZRPrS;
    Janela j = janela(w);
    w->defineProcesso({"01", kUnidade, "2", kJudicial}, QStringLiteral("MATRIZ"));
    w->txtCodSuspensao->setText(QStringLiteral("1"));
    w->validaCodigo();
    conecta(j, w);
    return j;
}

// The note's line of service 100000005, opened from its grid.
Janela linhaNota() {
    Janela j = notaTomada();
    auto* it = qobject_cast<frmMovQZRNfsIt*>(static_cast<frmMovQZRNfs*>(j.dona.get())->abreItens(1));
    it->validaServico();
    j.segunda.reset(it);
    conecta(j, it);
    return j;
}

// The note's process of the principal retention, opened from its grid.
Janela processoNaoRetencao() {
    Janela j = notaTomada();
    auto* pr = qobject_cast<ProcessoNaoRetencao*>(static_cast<frmMovQZRNfs*>(j.dona.get())->abreProcessos(false, 0));
    pr->validaNumero();
    j.segunda.reset(pr);
    conecta(j, pr);
    return j;
}

const QList<Caso>& casos() {
    static const QList<Caso> lista{
        {"suspension code", suspensao,
         "QZSRfContPrSu", "CODIGOUNIDADE = ? AND TipoProcesso = '2' AND NumeroProc = ? AND CodSusp = ?",
         {kUnidade, kJudicial, QStringLiteral("1").leftJustified(14)}, "DtDecisao", QDate(2025, 1, 2)},
        {"process",
         [] {
             auto* w = new frmMovQZRPr;
             Janela j = janela(w);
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
             Janela j = janela(w);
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
        {"service note line", linhaNota,
         "QZSRfNFSrIt", "CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NUMERO = ? AND Servico = '100000005'",
         {kUnidade, QStringLiteral("587").leftJustified(15)}, "ValorRetencao", 99},
        {"non-retention process", processoNaoRetencao,
         "QZSRfNFSrPr", "CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NumeroProc = ?", {kUnidade, kJudicial},
         "ValorRetPrinc", 88},
    };
    return lista;
}

// The window a case drives: the sub-window when it has one.
template <class W>
W* de(Janela& j) {
    return static_cast<W*>((j.segunda ? j.segunda : j.dona).get());
}

// A stored value and one as a field shows or takes it: amounts by value ("1.234,50" as
// typed or shown, 1234.5 as stored), anything else as text without trailing blanks.
double numero(const QVariant& v, bool& ok) {
    if (v.typeId() != QMetaType::QString) return v.toDouble(&ok);
    QString t = v.toString().trimmed();
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(&ok);
}
bool mesmo(const QVariant& a, const QVariant& b) {
    bool okA = false, okB = false;
    const double x = numero(a, okA), y = numero(b, okB);
    if (okA && okB) return qAbs(x - y) < 0.005;
    return a.toString().trimmed() == b.toString().trimmed();
}

// A form window on one station: it opens on a stored row (abre); chave enters that row's key
// again or a new key over it (Enter on the key: a new one finds no row, the other fields
// stay as a model); poe sets one field of the row, mostra answers it as shown; linha names
// the stored row or the new one (company included). B writes deB into the field's column.
struct Ciclo {
    const char* nome;
    std::function<Janela()> abre;
    std::function<void(Janela&, bool nova)> chave;
    std::function<void(Janela&, const QString&)> poe;
    std::function<QString(Janela&)> mostra;
    std::function<RowAsRead::Where(bool nova)> linha;
    QString coluna;
    QStringList valores;  // two values of the field, as typed
    QVariant deB;
    std::function<QWidget*(Janela&)> aposChave;  // the first field after the key
};

template <class W, class C>
std::function<QWidget*(Janela&)> campo(C* W::*membro) {
    return [membro](Janela& j) -> QWidget* { return de<W>(j)->*membro; };
}

template <class W>
std::function<void(Janela&, const QString&)> poeTexto(QLineEdit* W::*campo) {
    return [campo](Janela& j, const QString& v) { (de<W>(j)->*campo)->setText(v); };
}
template <class W>
std::function<QString(Janela&)> mostraTexto(QLineEdit* W::*campo) {
    return [campo](Janela& j) { return (de<W>(j)->*campo)->text(); };
}

void chaveNotaMercadoria(frmMovQZSNfp* w, bool nova) {
    w->optSaida->click();
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->txtCodParticipante->setText(QStringLiteral("C00001"));
    w->txtTipoDocumento->setText(QStringLiteral("55"));
    w->txtNumeroNota->setText(nova ? QStringLiteral("000009991") : QStringLiteral("000001001"));
    w->txtSerie->setText(QStringLiteral("1"));
    w->validaSerie();
}
void chaveNotaServico(frmMovQZSNfs* w, bool nova) {
    w->optPropria->click();
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->txtCodParticipante->setText(QStringLiteral("C00001"));
    w->txtNumeroNota->setText(nova ? QStringLiteral("9991") : QStringLiteral("1001"));
    w->txtSerie->setText(QString());
    w->validaSerie();
}
void chaveCredito(CreditWindow* w, bool nova) {
    w->txtReferencia->setTypedText(QStringLiteral("30112026"));
    w->validaReferencia();
    w->txtCodTrib->setText(nova ? QStringLiteral("102") : QStringLiteral("101"));
    w->validaCodTrib();
}
void chaveOperacao(frmMovQZSOutDcc* w, bool nova) {
    w->txtUnidade->setText(QStringLiteral("0001"));
    w->txtIndOper->setCurrentIndex(0);
    w->txtCodParticipante->setText(QStringLiteral("00000000000003"));
    w->txtDataOper->setTypedText(nova ? QStringLiteral("09112026") : QStringLiteral("10112026"));
    for (auto f : {&frmMovQZSOutDcc::validaUnidade, &frmMovQZSOutDcc::validaIndOper, &frmMovQZSOutDcc::validaParticipante,
                   &frmMovQZSOutDcc::validaMercadoria, &frmMovQZSOutDcc::validaDataOper})
        (w->*f)();
}
const QList<Ciclo>& ciclos() {
    const QString numero587 = QStringLiteral("587").leftJustified(15);
    static const QList<Ciclo> lista{
        {"Reinf service note", notaTomada, [](Janela& j, bool nova) { chaveNotaTomada(de<frmMovQZRNfs>(j), nova); },
         poeTexto(&frmMovQZRNfs::txtObservacao), mostraTexto(&frmMovQZRNfs::txtObservacao),
         [](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSRfNFSrM"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NUMERO = ?"),
                                     {kUnidade, QString(nova ? QStringLiteral("9587") : QStringLiteral("587")).leftJustified(15)}};
         },
         "Observacao", {QStringLiteral("Primeira"), QStringLiteral("Segunda")}, QStringLiteral("De B"),
         campo(&frmMovQZRNfs::txtDataEmissão)},
        {"Reinf service line", linhaNota,
         [](Janela& j, bool nova) {
             auto* it = de<frmMovQZRNfsIt>(j);
             it->txtMercadoria->setText(nova ? QStringLiteral("100000006") : QStringLiteral("100000005"));
             it->validaServico();
         },
         [](Janela& j, const QString& v) { de<frmMovQZRNfsIt>(j)->valores[1]->setText(v); },
         [](Janela& j) { return de<frmMovQZRNfsIt>(j)->valores[1]->text(); },
         [numero587](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSRfNFSrIt"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND NUMERO = ? "
                                                    "AND Servico = ?"),
                                     {kUnidade, numero587, nova ? QStringLiteral("100000006") : QStringLiteral("100000005")}};
         },
         "ValorRetencao", {QStringLiteral("12,34"), QStringLiteral("56,78")}, 99,
         [](Janela& j) -> QWidget* { return de<frmMovQZRNfsIt>(j)->valores.first(); }},
        {"non-retention process", processoNaoRetencao,
         [](Janela& j, bool nova) {
             auto* pr = de<ProcessoNaoRetencao>(j);
             pr->txtMesApuracao->setTypedText(nova ? QStringLiteral("102026") : QStringLiteral("112026"));
             pr->validaMes();
             pr->defineTipo(QStringLiteral("2"));
             pr->txtNumeroProc->setText(kJudicial);
             pr->validaNumero();
         },
         poeTexto(&ProcessoNaoRetencao::txtValorRetencao), mostraTexto(&ProcessoNaoRetencao::txtValorRetencao),
         [](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSRfNFSrPr"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPONOTA = 'E' AND "
                                                    "TipoProcesso = '2' AND NumeroProc = ? AND MesApuracao = ?"),
                                     {kUnidade, kJudicial, nova ? QStringLiteral("202610") : QStringLiteral("202611")}};
         },
         "ValorRetPrinc", {QStringLiteral("12,34"), QStringLiteral("56,78")}, 88,
         campo(&ProcessoNaoRetencao::txtCodSuspensao)},
        {"process suspension", suspensao,
         [](Janela& j, bool nova) {
             auto* w = de<frmMovQZRPrS>(j);
             w->txtCodSuspensao->setText(nova ? QStringLiteral("77") : QStringLiteral("1"));
             w->validaCodigo();
         },
         [](Janela& j, const QString& v) { de<frmMovQZRPrS>(j)->chkDeposito->setChecked(v == QLatin1String("S")); },
         [](Janela& j) { return de<frmMovQZRPrS>(j)->chkDeposito->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
         [](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSRfContPrSu"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TipoProcesso = '2' AND "
                                                    "NumeroProc = ? AND CodSusp = ?"),
                                     {kUnidade, kJudicial, QString(nova ? QStringLiteral("77") : QStringLiteral("1")).leftJustified(14)}};
         },
         "IndDeposito", {QStringLiteral("N"), QStringLiteral("S")}, QStringLiteral("S"),
         campo(&frmMovQZRPrS::txtIndSuspensao)},
        {"CPRB contribution", contribuicao,
         [](Janela& j, bool nova) {
             auto* w = de<frmMovQZRCPDet>(j);
             w->txtUnidade->setText(QStringLiteral("0001"));
             w->validaUnidade();
             w->txtInicial->setTypedText(nova ? QStringLiteral("02112026") : QStringLiteral("01112026"));
             w->txtFinal->setTypedText(QStringLiteral("30112026"));
             w->validaFinal();
             w->txtCodAtividade->setText(QStringLiteral("10010001"));
             w->validaAtividade();
         },
         poeTexto(&frmMovQZRCPDet::txtObservacao), mostraTexto(&frmMovQZRCPDet::txtObservacao),
         [](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSRfDetCPrev"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND DataInicial = ? AND "
                                                    "CodAtividade = '10010001'"),
                                     {kUnidade, nova ? QStringLiteral("20261102") : QStringLiteral("20261101")}};
         },
         "Observacao", {QStringLiteral("Primeira"), QStringLiteral("Segunda")}, QStringLiteral("De B"),
         campo(&frmMovQZRCPDet::txtValorRecAtv)},
        {"goods note", abreCom(chaveNotaMercadoria),
         [](Janela& j, bool nova) { chaveNotaMercadoria(de<frmMovQZSNfp>(j), nova); },
         poeTexto(&frmMovQZSNfp::txtChaveNFSE), mostraTexto(&frmMovQZSNfp::txtChaveNFSE),
         [](bool nova) {
             const ChaveNota k{"01", "0001", "S", "55", "C00001", nova ? "000009991" : "000001001", "1"};
             return RowAsRead::Where{QStringLiteral("QZSFisNFPrM"), notas::condicaoChave(), k.params()};
         },
         "CODNFSE", {QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA")}, QStringLiteral("DE B"),
         campo(&frmMovQZSNfp::txtSitDocumento)},
        {"service note", abreCom(chaveNotaServico),
         [](Janela& j, bool nova) { chaveNotaServico(de<frmMovQZSNfs>(j), nova); },
         poeTexto(&frmMovQZSNfs::txtChaveNFSE), mostraTexto(&frmMovQZSNfs::txtChaveNFSE),
         [](bool nova) {
             const ChaveNotaServico k{"01", "0001", "S", "C00001", nova ? "9991" : "1001", ""};
             return RowAsRead::Where{QStringLiteral("QZSFisNFSrM"), nfs::condicaoChave(), k.params()};
         },
         "CODNFSE", {QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA")}, QStringLiteral("DE B"),
         campo(&frmMovQZSNfs::txtSubSerie)},
        {"PIS credit",
         [] {
             auto* w = new CreditWindow(CreditTax::pis());
             Janela j = janela(w);
             chaveCredito(w, false);
             conecta(j, w);
             return j;
         },
         [](Janela& j, bool nova) { chaveCredito(de<CreditWindow>(j), nova); },
         [](Janela& j, const QString& v) {
             auto* w = de<CreditWindow>(j);
             w->txtOrigem->setCurrentIndex(v.toInt());
             w->validaCampo(creditos::Campo::Origem);
         },
         [](Janela& j) { return QString::number(de<CreditWindow>(j)->txtOrigem->currentIndex()); },
         [](bool nova) {
             return RowAsRead::Where{CreditTax::pis().table,
                                     QStringLiteral("CODIGOEMP = '01' AND REFERENCIA = '20261130' AND CODTRIB = ?"),
                                     {nova ? QStringLiteral("102") : QStringLiteral("101")}};
         },
         "ORIGEM", {QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("1"), campo(&CreditWindow::txtOrigem)},
        {"other operation", abreCom(chaveOperacao),
         [](Janela& j, bool nova) { chaveOperacao(de<frmMovQZSOutDcc>(j), nova); },
         poeTexto(&frmMovQZSOutDcc::txtObservacao), mostraTexto(&frmMovQZSOutDcc::txtObservacao),
         [](bool nova) {
             return RowAsRead::Where{QStringLiteral("QZSFisOuDcc"),
                                     QStringLiteral("CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND "
                                                    "CODPARTICIPANTE = '00000000000003' AND DATAOPER = ?"),
                                     {nova ? QStringLiteral("20261109") : QStringLiteral("20261110")}};
         },
         "DESCOPER", {QStringLiteral("Primeira"), QStringLiteral("Segunda")}, QStringLiteral("De B"),
         campo(&frmMovQZSOutDcc::txtValorOper)},
    };
    return lista;
}

// The dialogs as scripted, with a look at the window as each box comes up: what a box says was
// reloaded must be on screen behind it.
struct Testemunha : ScriptedDialogService {
    std::function<void()> aoMostrar;
    MsgAnswer message(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer,
                      const QString& title) override {
        if (aoMostrar) aoMostrar();
        return ScriptedDialogService::message(parent, text, icon, buttons, defaultAnswer, title);
    }
};

// What one station's sequence of buttons does on a case.
enum class Passos {
    NovaIncluiAltera,       // a key finding no row typed over the row shown, add, change
    NovaIncluiExclui,       // the same, add, delete
    AlteraDuasVezes,        // the row shown changed twice
    LimpaNovaIncluiAltera   // "&Limpar", the row shown again, a new key, add, change
};

}  // namespace

class TstTwoStations : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    Testemunha* m_dialogs = nullptr;

    // The value of the column B wrote, as stored now.
    QVariant guardado(const Caso& c) {
        return gBancoDados().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND %3")
                                        .arg(c.coluna, c.tabela, c.condicao),
                                    c.chave);
    }
    int contaLinha(const RowAsRead::Where& onde) {
        return gBancoDados()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(onde.table, onde.condition), onde.params)
            .toInt();
    }
    QVariant valorDa(const Ciclo& c, bool nova) {
        const RowAsRead::Where onde = c.linha(nova);
        return gBancoDados().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.coluna, onde.table, onde.condition),
                                    onde.params);
    }
    // A copy of the row onde names with one column of its key changed.
    void copiaCom(const RowAsRead::Where& onde, const QString& coluna, const QVariant& valor) {
        const auto r = gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(onde.table, onde.condition),
                                           onde.params);
        QVERIFY(r);
        QStringList colunas, marcas;
        QVariantList valores;
        for (int i = 0; i < r->count(); ++i) {
            colunas << r->fieldName(i);
            marcas << QStringLiteral("?");
            valores << (r->fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0 ? valor : r->value(i));
        }
        gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(onde.table, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                              valores);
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
        m_dialogs = new Testemunha;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // One station: a row just added, a row changed twice, a window cleared and a key finding no
    // row before an add are the row as read; nothing is refused and each write lands.
    void lifeCycle_data() {
        QTest::addColumn<int>("ciclo");
        QTest::addColumn<int>("passos");
        const std::pair<Passos, const char*> passos[] = {
            {Passos::NovaIncluiAltera, "look-up finding nothing, add, change"},
            {Passos::NovaIncluiExclui, "look-up finding nothing, add, delete"},
            {Passos::AlteraDuasVezes, "read, change twice"},
            {Passos::LimpaNovaIncluiAltera, "Limpar, add, change"}};
        for (int i = 0; i < ciclos().size(); ++i)
            for (const auto& [p, nome] : passos)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(ciclos()[i].nome), QLatin1String(nome))))
                    << i << int(p);
    }
    void lifeCycle() {
        QFETCH(int, ciclo);
        QFETCH(int, passos);
        const Ciclo& c = ciclos()[ciclo];
        QCOMPARE(contaLinha(c.linha(false)), 1);
        QCOMPARE(contaLinha(c.linha(true)), 0);
        Janela j = c.abre();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        const auto passo = Passos(passos);
        const bool nova = passo != Passos::AlteraDuasVezes;
        if (passo == Passos::LimpaNovaIncluiAltera) {
            j.limpa();
            c.chave(j, false);
        }
        if (nova) {
            c.chave(j, true);
            c.poe(j, c.valores[0]);
            j.inclui();
            QCOMPARE(contaLinha(c.linha(true)), 1);
        } else {
            c.poe(j, c.valores[0]);
            j.altera();
            QVERIFY2(mesmo(valorDa(c, false), c.valores[0]), qPrintable(valorDa(c, false).toString()));
        }
        if (passo == Passos::NovaIncluiExclui) {
            j.exclui();
            QCOMPARE(contaLinha(c.linha(true)), 0);
        } else {
            c.poe(j, c.valores[1]);
            j.altera();
            QVERIFY2(mesmo(valorDa(c, nova), c.valores[1]), qPrintable(valorDa(c, nova).toString()));
        }
        const QStringList ditas = m_dialogs->messages();
        for (const QString& recusa : {kMsgRegistroAlterado, kMsgChaveNaoLida, kMsgChaveNaoEncontrada})
            QVERIFY2(!ditas.contains(recusa), qPrintable(ditas.join('|')));
        QVERIFY(!gBancoDados().inTransaction());
    }

    // Two stations: B saves the row A shows; A's first "&Alterar" is told and shows B's row,
    // on screen before the box says so, with the focus on the first field after the key (never
    // on a button Enter would press); its second writes what it now shows: B's change survives both.
    void changedThenChangedAgain_data() {
        QTest::addColumn<int>("ciclo");
        for (int i = 0; i < ciclos().size(); ++i) QTest::newRow(ciclos()[i].nome) << i;
    }
    void changedThenChangedAgain() {
        QFETCH(int, ciclo);
        const Ciclo& c = ciclos()[ciclo];
        Janela j = c.abre();
        const RowAsRead::Where onde = c.linha(false);
        m_db.second().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(onde.table, c.coluna, onde.condition),
                                   QVariantList{c.deB} + onde.params);
        QVERIFY(ativa(j));
        m_dialogs->clear();
        c.poe(j, c.valores[0]);
        QString naCaixa;
        QPointer<QWidget> focoNaCaixa;
        m_dialogs->aoMostrar = [&] {
            naCaixa = c.mostra(j);
            focoNaCaixa = QApplication::focusWidget();
        };
        j.altera();
        m_dialogs->aoMostrar = {};
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY2(mesmo(naCaixa, c.deB), qPrintable(naCaixa));
        QCOMPARE(focoNaCaixa.data(), c.aposChave(j));
        QVERIFY2(mesmo(valorDa(c, false), c.deB), qPrintable(valorDa(c, false).toString()));
        QVERIFY2(mesmo(c.mostra(j), c.deB), qPrintable(c.mostra(j)));
        QCOMPARE(QApplication::focusWidget(), c.aposChave(j));
        QVERIFY(alteraLigado(j));
        m_dialogs->clear();
        j.altera();
        QVERIFY2(!m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY2(mesmo(valorDa(c, false), c.deB), qPrintable(valorDa(c, false).toString()));
        QVERIFY(!gBancoDados().inTransaction());
    }

    // A credit type typed over the one read, naming another stored credit: that credit was
    // never read, so nothing is written and the key is told as not read (no other station acted).
    void creditTypeTypedOver() {
        const Ciclo& c = ciclos()[7];
        QCOMPARE(QLatin1String(c.nome), QLatin1String("PIS credit"));
        copiaCom(c.linha(false), QStringLiteral("CODTRIB"), QStringLiteral("102"));
        Janela j = c.abre();
        const QVariant antes = valorDa(c, true);
        de<CreditWindow>(j)->txtCodTrib->setText(QStringLiteral("102"));
        c.poe(j, mesmo(antes, 1) ? QStringLiteral("0") : QStringLiteral("1"));
        m_dialogs->clear();
        j.altera();
        QVERIFY2(m_dialogs->messages().contains(kMsgChaveNaoLida), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY(!m_dialogs->messages().contains(kMsgRegistroAlterado));
        QCOMPARE(valorDa(c, true), antes);
    }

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
        m_db.second().execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE CODIGOEMP = '01' AND %3").arg(c.tabela, c.coluna, c.condicao),
            QVariantList{c.deB} + c.chave);
        const QVariant deB = guardado(c);
        QVERIFY(ativa(j));
        m_dialogs->clear();
        // A delete asks first where the row has dependants: the user confirms.
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        (exclusao ? j.exclui : j.altera)();
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY(!gBancoDados().inTransaction());
        QCOMPARE(linhas(c), 1);
        QCOMPARE(guardado(c), deB);
        if (!exclusao) QVERIFY(alteraLigado(j));
    }

    // A reads, B deletes the row, A changes or deletes it: told, nothing written.
    void deletedMeanwhile_data() { changedMeanwhile_data(); }
    void deletedMeanwhile() {
        QFETCH(int, caso);
        QFETCH(bool, exclusao);
        const Caso& c = casos()[caso];
        Janela j = c.abre();
        m_db.second().execute(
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
    // stored row: that row was never read, so it is not written over, and it is told as a key
    // not read.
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
        // Told as a key not read: no other station acted.
        QVERIFY2(m_dialogs->messages().contains(kMsgChaveNaoLida), qPrintable(m_dialogs->messages().join('|')));
        QVERIFY(!m_dialogs->messages().contains(kMsgRegistroAlterado));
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
        m_db.second().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE NUMEROPROC = ?").arg(tabela, origem),
                                   {deB, numero});
        m_dialogs->clear();
        if (exclusao) w->exclui();
        else w->altera();
        QVERIFY2(m_dialogs->messages().contains(kMsgRegistroAlterado), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NUMEROPROC = ?").arg(origem, tabela), {numero})
                     .toString(),
                 deB);
    }

    // A look-up before a write is no reading: the key confirmed up to its last field, that field
    // typed without Enter, a detail opened by a double-click and closed (the look-up finds the
    // stored row, nothing shown), then amounts typed over the blanks and "&Alterar" or
    // "&Excluir": nothing is written, the stored row stays as it is.
    void lookUpIsNoReading_data() {
        QTest::addColumn<bool>("operacao");
        QTest::addColumn<bool>("exclusao");
        QTest::newRow("service note, change") << false << false;
        QTest::newRow("service note, delete") << false << true;
        QTest::newRow("other operation, change") << true << false;
        QTest::newRow("other operation, delete") << true << true;
    }
    void lookUpIsNoReading() {
        QFETCH(bool, operacao);
        QFETCH(bool, exclusao);
        Database& db = gBancoDados();
        QString conta;
        std::unique_ptr<QWidget> janela;
        std::function<void()> grava;
        if (operacao) {
            auto* w = new frmMovQZSOutDcc(nullptr);
            janela.reset(w);
            w->txtUnidade->setText(QStringLiteral("0001"));
            w->txtIndOper->setCurrentIndex(0);
            w->txtCodParticipante->setText(QStringLiteral("00000000000003"));
            for (auto f : {&frmMovQZSOutDcc::validaUnidade, &frmMovQZSOutDcc::validaIndOper,
                           &frmMovQZSOutDcc::validaParticipante, &frmMovQZSOutDcc::validaMercadoria})
                QVERIFY((w->*f)());
            w->txtDataOper->setTypedText(QStringLiteral("10112026"));
            QPointer<QWidget> d(w->abreProcesso(0));
            QVERIFY(d);
            d->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w->txtValorOper->setText(QStringLiteral("1,00"));
            conta = QStringLiteral("SELECT COUNT(*) FROM QZSFisOuDcc WHERE INDOPER = '0' AND DATAOPER = '20261110' "
                                   "AND VALOROPER = 3000");
            grava = [w, exclusao] { exclusao ? w->exclui() : w->altera(); };
        } else {
            auto* w = new frmMovQZSNfs(nullptr);
            janela.reset(w);
            w->optTerceiros->click();
            w->txtUnidade->setText(QStringLiteral("0001"));
            QVERIFY(w->validaUnidade());
            w->txtCodParticipante->setText(QStringLiteral("00000000000003"));
            QVERIFY(w->validaParticipante());
            w->txtNumeroNota->setText(QStringLiteral("55"));
            QVERIFY(w->validaNumero());
            w->txtSerie->setText(QStringLiteral("1"));
            // The stored note was never shown: its lines are not opened under another header,
            // and the user is told why.
            m_dialogs->clear();
            QVERIFY(!w->abreDetalhe(frmMovQZSNfs::Itens, 0));
            QCOMPARE(m_dialogs->messages(), QStringList{docs::kMsgNotaNaoLida});
            w->txtDataEmissao->setTypedText(QStringLiteral("03112026"));
            w->txtTipoPagamento->setCurrentIndex(1);
            w->txtValorTotalServ->setText(QStringLiteral("1,00"));
            conta = QStringLiteral("SELECT COUNT(*) FROM QZSFisNFSrM WHERE TIPONOTA = 'E' AND CODPARTICIPANTE = "
                                   "'00000000000003' AND VALORTOTALSERV = 2000");
            grava = [w, exclusao] { exclusao ? w->exclui() : w->altera(); };
        }
        QCOMPARE(db.scalar(conta).toInt(), 1);
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        grava();
        QCOMPARE(db.scalar(conta).toInt(), 1);
        QVERIFY(!m_dialogs->messages().isEmpty());
        QVERIFY(!db.inTransaction());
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
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_dialogs->clear();
        // B's row is on screen while the box says it was reloaded, the focus on the first field
        // after the key.
        QString naCaixa;
        QPointer<QWidget> focoNaCaixa;
        m_dialogs->aoMostrar = [&] {
            naCaixa = w.valor(QStringLiteral("txtDescrição")).trimmed();
            focoNaCaixa = QApplication::focusWidget();
        };
        if (exclusao) w.excluir();
        else w.alterar();
        m_dialogs->aoMostrar = {};
        if (!apagadaPorB) {
            QCOMPARE(naCaixa, QStringLiteral("De B"));
            QCOMPARE(focoNaCaixa.data(), w.controle(QStringLiteral("txtDescrição")));
        }
        // A row gone is told as not found.
        QVERIFY2(m_dialogs->messages().contains(apagadaPorB ? kMsgChaveNaoEncontrada : kMsgRegistroAlterado),
                 qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(gravado.count(), 0);
        const auto r = db.first(QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = 'ZZ'"));
        QCOMPARE(r.has_value(), !apagadaPorB);
        if (r) QCOMPARE(r->value(0).toString().trimmed(), QStringLiteral("De B"));
    }

    // A window closed while one of its fields has the focus and a typed change: the field's
    // focus-out signal comes from ~QWidget, after the window's own part is gone, and no handler
    // of the window may run then (a handler on it stands for the window's own).
    void noHandlerOnWindowGoing_data() {
        QTest::addColumn<int>("janela");
        QTest::newRow("PIS credit (form frame)") << 0;
        QTest::newRow("service note (note master)") << 1;
        QTest::newRow("Reinf service document (Reinf frame)") << 2;
        QTest::newRow("countries (register frame)") << 3;
    }
    void noHandlerOnWindowGoing() {
        QFETCH(int, janela);
        QWidget* w = nullptr;
        QLineEdit* campo = nullptr;
        if (janela == 0) {
            auto* c = new CreditWindow(CreditTax::pis());
            campo = c->txtReferencia;
            w = c;
        } else if (janela == 1) {
            auto* n = new frmMovQZSNfs(nullptr);
            campo = n->txtNumeroNota;
            w = n;
        } else if (janela == 2) {
            auto* r = new frmMovQZRNfs;
            campo = r->txtObservacao;
            w = r;
        } else {
            auto* p = new frmtabPai;
            campo = qobject_cast<QLineEdit*>(p->controle(QStringLiteral("txtDescrição")));
            w = p;
        }
        QVERIFY(campo);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        campo->setFocus();
        QCOMPARE(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, QStringLiteral("1"));
        int rodou = 0;
        QObject::connect(campo, &QLineEdit::editingFinished, w, [&rodou] { ++rodou; });
        delete w;
        QCOMPARE(rodou, 0);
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
        m_db.second().execute(insercaoB);
        m_dialogs->clear();
        w->incluir();
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY2(m_dialogs->messages().first().contains(QStringLiteral("já cadastrad")),
                 qPrintable(m_dialogs->messages().first()));
        QVERIFY(programa->isVisible());
        QCOMPARE(gBancoDados().scalar(conta).toInt(), 1);
    }
};

VEXQZ_TEST_MAIN(TstTwoStations)

}  // namespace in_tst_two_stations
#include "tst_two_stations.moc"
