/*
 * Edits one unit's consolidation for one month, with its adjustments listed in a grid below. The
 * user moves from the month to the revenue code and then through four amount boxes; each amount
 * check rewrites its own box and then refreshes or compares the total. The boxes are the working
 * state, read back through valorDe, while the checked revenue code sits in m_codReceita. A write
 * collects them into one cprb::Consolidacao, and initialising or deleting goes to the cprb
 * functions by unit and month. A double click in the grid opens the adjustment window, whose
 * destruction brings control back here.
 */
#include "sped/registers/cprb/frmMovQZSCPRegC.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/cprb/CprbGateway.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/cprb/frmMovQZSCPRegCD.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// Eight columns but six alignments: the last two cells of a row, the plain amount and the date as
// stored, have blank headings and no alignment of their own.
const cprb::Listing kConsolidationListing{.columns = 8, .headingAlign = {1, 6, 1, 1, 1, 4}, .cellAlign = {1, 7, 1, 1, 1, 4}, .stretch = 4};
// The first six characters of an item are the code validaCodReceita cuts out and compares, so an
// added item needs its code in that comparison too.
const QStringList kReceitas{
    QStringLiteral("298501 - Contribuição Previdenciária Sobre Receita Bruta - Serviços"),
    QStringLiteral("299101 - Contribuição Previdenciária Sobre Receita Bruta - Indústria"),
};
}  // namespace

// Code list in row 2 of the body, the four amounts in rows 3 to 6. A field is registered with its
// hint and its check, and the tab order is chained by hand at the end.
frmMovQZSCPRegC::frmMovQZSCPRegC(QWidget* parent) : JanelaMensalCprb(parent) {
    auto* raiz =
        montaJanela(QStringLiteral("frmMovQZSCPRegC"), titulo(), QStringLiteral("Informe o mês e o ano da consolidação."));
    txtCodReceita = novaLista(QStringLiteral("txtCodReceita"), kReceitas);
    txtValorApuCPrev = novoCampo(QStringLiteral("txtValorApuCPrev"), 23, true);
    txtValorAjuReduc = novoCampo(QStringLiteral("txtValorAjuReduc"), 23, true);
    txtValorAjuAcres = novoCampo(QStringLiteral("txtValorAjuAcres"), 23, true);
    txtValorTotCPrev = novoCampo(QStringLiteral("txtValorTotCPrev"), 23, true);
    // Room for 24 digits in the box's own font plus 12 pixels: with a digit 8 pixels wide, 24 * 8
    // + 12 = 204. The four boxes share this one width.
    const int larguraValor = txtValorApuCPrev->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12;
    const QList<QLineEdit*> valores{txtValorApuCPrev, txtValorAjuReduc, txtValorAjuAcres, txtValorTotCPrev};
    for (QLineEdit* e : valores) {
        e->setFixedWidth(larguraValor);
        e->setText(QStringLiteral("0"));
    }
    corpo->addWidget(novoRotulo(QStringLiteral("lblCodReceita"),
                                QStringLiteral("Código de Receita referente à Contribuição")), 2, 0);
    corpo->addWidget(txtCodReceita, 2, 1, 1, 3);
    // Same order as valores, since the loop below pairs captions and boxes by index.
    const QStringList rotulos{QStringLiteral("Valor total apurado"), QStringLiteral("Valor total de Ajustes de redução"),
                              QStringLiteral("Valor total de Ajustes de acréscimo"),
                              QStringLiteral("Valor total da Cont. Prev. sobre a Receita Bruta a recolher")};
    for (int i = 0; i < 4; ++i) {
        // The caption's object name comes from the box's: "txtValorApuCPrev" loses its first three
        // letters and becomes "lblValorApuCPrev".
        corpo->addWidget(novoRotulo(QStringLiteral("lbl") + valores.at(i)->objectName().mid(3), rotulos.at(i)), 3 + i, 0);
        corpo->addWidget(valores.at(i), 3 + i, 1, 1, 2, Qt::AlignLeft);
    }

    registra(txtCodReceita, QStringLiteral("Selecione o Código de Receita referente à Contribuição."),
             [this] { validaCodReceita(); });
    // activated comes from a choice by the user, not from an index set in code, so mostraRegistro
    // has to run the check itself.
    connect(txtCodReceita, &QComboBox::activated, this, [this] { validaCodReceita(); });
    registra(txtValorApuCPrev,
             QStringLiteral("Informe o Valor total apurado da Contribuição Previdenciária sobre a Receita Bruta"),
             [this] { validaApurado(); });
    registra(txtValorAjuReduc, QStringLiteral("Informe o Valor total de Ajustes de redução."),
             [this] { validaReducoes(); });
    registra(txtValorAjuAcres, QStringLiteral("Informe o Valor total de Ajustes de acréscimo."),
             [this] { validaAcrescimos(); });
    registra(txtValorTotCPrev,
             QStringLiteral("Informe o Valor total da Contribuição Previdenciária sobre a Receita Bruta a recolher."),
             [this] { validaTotal(); });

    auto* label2 = novoRotulo(QStringLiteral("Label2"),
                              QStringLiteral("Complemento da Escrituração - Detalhamento da Apuração da Contribuição"));
    raiz->addWidget(label2);
    grdConsulta->setHeadings({QStringLiteral("Tipo De Ajuste"), QStringLiteral("Valor"), QString(),
                              QStringLiteral("Código do Ajuste"), QStringLiteral("Nº Doc."),
                              QStringLiteral("Data Referência"), QString(), QString()});
    cprb::fitListingHeadings(grdConsulta, kConsolidationListing);
    // The adjustments keep their order (indicator, code): the grid never sorts, and its headings
    // keep no room for a sort mark.
    grdConsulta->setSorts(false);
    connect(grdConsulta, &FlexGrid::rowDoubleClicked, this, [this](int l) { abreAjuste(l); });
    // A double click on a heading passes -1, which opens the adjustment window with nothing filled
    // in, even when the grid is empty.
    connect(grdConsulta->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreAjuste(-1); });
    cmdIniValores = novoBotao(QStringLiteral("cmdIniValores"), QStringLiteral("&Inicializa Valores"));
    montaRodape(raiz, QStringLiteral("Selecione o registro para detalhamento. F2 - Copia seleção"),
                {cmdIncluir, cmdExcluir, cmdAlterar, cmdIniValores, cmdLimpar, cmdFim, cmdProximo, cmdAnterior});
    registraBotao(cmdIncluir, QStringLiteral("Incluir Registro de Consolidação"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir o Registro de Consolidação"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar o Registro de Consolidação"));
    registraBotao(cmdIniValores, QStringLiteral("Inicializa os valores do Registro de Consolidação"));
    wireRecordButtons();
    connect(cmdIniValores, &QPushButton::clicked, this, [this] { inicializaValores(); });
    setTabOrder(txtUnidade, txtMesApuracao);
    setTabOrder(txtMesApuracao, txtCodReceita);
    setTabOrder(txtCodReceita, txtValorApuCPrev);
    // Links neighbouring boxes; stopping at i + 1 gives three links for four boxes.
    for (int i = 0; i + 1 < valores.size(); ++i) setTabOrder(valores.at(i), valores.at(i + 1));
    setMinimumWidth(900);
    resize(900, 600);
}

QString frmMovQZSCPRegC::mensagemMesInvalido() const { return cprb::kMesInvalidoConsolidacao; }
QWidget* frmMovQZSCPRegC::aposMes() const { return txtCodReceita; }
QList<QPushButton*> frmMovQZSCPRegC::manutencao() const { return {cmdIncluir, cmdAlterar, cmdExcluir, cmdIniValores}; }

// Text that leValor refuses counts as zero here. A check that must report bad text calls leValor
// itself and uses valorDe just for the other boxes.
Valor frmMovQZSCPRegC::valorDe(QLineEdit* campo) const {
    return cprb::leValor(campo->text(), false).value_or(Valor{});
}

// The code is cleared first, so an empty list leaves none behind. Otherwise the first six
// characters are kept: "299101 - Contribuição..." gives "299101". The member is set before the
// comparison, so a refused code stays in it until the next check.
bool frmMovQZSCPRegC::validaCodReceita() {
    m_codReceita.clear();
    const QString t = listTextToCheck(txtCodReceita);
    if (t.trimmed().isEmpty())
        return recusa(txtCodReceita, QStringLiteral("Código de Receita referente à Contribuição deverá ser informado"),
                      MsgIcon::Warning);
    m_codReceita = t.left(6);
    if (m_codReceita != QLatin1String("298501") && m_codReceita != QLatin1String("299101"))
        return recusa(txtCodReceita,
                      QStringLiteral("Código de Receita referente à Contribuição inválido, verifique e corrija"),
                      MsgIcon::Warning);
    avanca(txtValorApuCPrev);
    return true;
}

// Puts the total back to the computed amount, leaving out reductions and additions. The next two
// checks bring them in again, so they have to follow this one.
bool frmMovQZSCPRegC::validaApurado() {
    const auto v = cprb::leValor(txtValorApuCPrev->text(), true);
    if (!v) return recusa(txtValorApuCPrev, QStringLiteral("Valor Total inválido, verifique e corrija"), MsgIcon::None);
    txtValorApuCPrev->setText(cprb::mostraValor(*v));
    txtValorTotCPrev->setText(cprb::mostraValor(*v));
    avanca(txtValorAjuReduc);
    return true;
}

bool frmMovQZSCPRegC::validaReducoes() {
    const auto v = cprb::leValor(txtValorAjuReduc->text(), false);
    if (!v) return recusa(txtValorAjuReduc, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    const Valor apurado = valorDe(txtValorApuCPrev);
    if (*v > apurado)
        return recusa(txtValorAjuReduc, QStringLiteral("Valor maior que o total, verifique e corrija"), MsgIcon::None);
    txtValorAjuReduc->setText(cprb::mostraValor(*v));
    txtValorTotCPrev->setText(cprb::mostraValor(apurado - *v));
    avanca(txtValorAjuAcres);
    return true;
}

bool frmMovQZSCPRegC::validaAcrescimos() {
    const auto v = cprb::leValor(txtValorAjuAcres->text(), false);
    if (!v) return recusa(txtValorAjuAcres, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    txtValorAjuAcres->setText(cprb::mostraValor(*v));
    // The same totalConsolidacao that validaTotal compares against, so a total left as set here
    // passes that check.
    txtValorTotCPrev->setText(
        cprb::mostraValor(cprb::totalConsolidacao(valorDe(txtValorApuCPrev), valorDe(txtValorAjuReduc), *v)));
    avanca(txtValorTotCPrev);
    return true;
}

// Accepts the total when it agrees with the other three boxes at two decimals; a difference that
// rounds away, such as 100.004 against 100.00, passes. It does not correct a differing total, it
// refuses it.
bool frmMovQZSCPRegC::validaTotal() {
    const auto v = cprb::leValor(txtValorTotCPrev->text(), false);
    if (!v) return recusa(txtValorTotCPrev, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    const Valor esperado =
        cprb::totalConsolidacao(valorDe(txtValorApuCPrev), valorDe(txtValorAjuReduc), valorDe(txtValorAjuAcres));
    // The same words for a total above or below the formula, as the window always said.
    if (v->arredondado(2) != esperado.arredondado(2))
        return recusa(txtValorTotCPrev, QStringLiteral("Valor maior a receita total, verifique e corrija"),
                      MsgIcon::None);
    txtValorTotCPrev->setText(cprb::mostraValor(*v));
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Stops at the first check that fails. The order matters, as the amount checks rewrite the total
// on the way: with 1000.00 computed and 300.00 of reductions it goes to 1000.00, then 700.00, then
// to the full formula, and validaTotal compares what that left in the box.
bool frmMovQZSCPRegC::validaTudo() {
    return emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaMes(); }) &&
           emValidacao([this] { return validaCodReceita(); }) && emValidacao([this] { return validaApurado(); }) &&
           emValidacao([this] { return validaReducoes(); }) && emValidacao([this] { return validaAcrescimos(); }) &&
           emValidacao([this] { return validaTotal(); });
}

void frmMovQZSCPRegC::grava(bool inclusao) {
    // A lambda, so the boxes are read when one of the two writes below runs and not when grava is
    // entered; values the checks reformatted in between are the ones written.
    auto consolidacao = [this] {
        cprb::Consolidacao k;
        k.unidade = txtUnidade->text();
        k.mes = mes();
        // Left pads with zeros to six digits: "298501" stays as it is, and an empty code would
        // become "000000".
        k.codReceita = (QStringLiteral("000000") + m_codReceita).right(6);
        k.apurado = valorDe(txtValorApuCPrev);
        k.reducoes = valorDe(txtValorAjuReduc);
        k.acrescimos = valorDe(txtValorAjuAcres);
        k.total = valorDe(txtValorTotCPrev);
        return k;
    };
    // The insert hands nothing back, while the change returns the result of alteraConsolidacao to
    // saveChecked.
    saveChecked(
        inclusao, [&] { cprb::insereConsolidacao(consolidacao()); },
        [&] { return cprb::alteraConsolidacao(consolidacao()); });
}

void frmMovQZSCPRegC::inclui() { grava(true); }
void frmMovQZSCPRegC::altera() { grava(false); }

// Has the amounts recomputed in the database, then reads them back. A database error is reported,
// and the answer of relataGravacao decides whether the window is refreshed afterwards.
void frmMovQZSCPRegC::inicializaValores() {
    const bool seguiu = writeChecked([this] {
        try {
            int linhas = 0;
            cprb::inicializaValores(txtUnidade->text(), mes(), &linhas);
            // No row touched means there is no consolidation for this unit and month. It is a
            // warning and not a failure: the grid is still reloaded and the steps after the write
            // still run.
            if (linhas == 0) {
                // Lives to the end of the block, so it covers the message; the pause in the catch
                // below does the same for the error report.
                WaitCursor::Pause p;
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            }
            carregaGrade();
        } catch (const DatabaseError& e) {
            WaitCursor::Pause p;
            return relataGravacao(e);
        }
        return true;
    });
    // Leaves buttons and amounts as they are when the write did not go through.
    if (!seguiu) return;
    botoesLimparFim(true);
    // Shows the stored amounts and sets the buttons again.
    validaMes();
}

void frmMovQZSCPRegC::exclui() {
    // The key is read once, before any question is asked, so the count and the delete refer to the
    // same unit and month. The unit is padded to 8, the form the grid's query uses as well.
    const QString unidade = padTexto(txtUnidade->text(), 8);
    const QString m = mes();
    deleteAsking(QStringLiteral("Registro de Consolidação possui ajustes cadastrados.\n\rConfirma a exclusão? "),
                 [&] { return cprb::contaAjustes(unidade, m); }, [&] { cprb::excluiConsolidacao(unidade, m); });
}

void frmMovQZSCPRegC::mostraRegistro(const QSqlRecord& r) {
    txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    txtMesApuracao->setTypedText(cprb::mesMostrado(r.value(QStringLiteral("MESAPURACAO")).toString()));
    const QString cod = r.value(QStringLiteral("CODRECEITA")).toString();
    // A code no item carries shows as stored, for the write to tell, never the item of the row
    // shown before.
    if (showCode(txtCodReceita, cod)) emValidacao([this] { return validaCodReceita(); });
    // Set after the check, which clears the member and refills it from the list. The stored code
    // wins, also when it has no item.
    m_codReceita = cod;
    txtValorApuCPrev->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORAPUCPREV")), 2));
    txtValorAjuReduc->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORAJUREDUC")), 2));
    txtValorAjuAcres->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORAJUACRES")), 2));
    // The stored total is shown as it is, not recomputed from the three amounts above it.
    txtValorTotCPrev->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORTOTCPREV")), 2));
}

// m_codReceita is left alone too, so it keeps agreeing with the list.
void frmMovQZSCPRegC::limpaCampos() {
    // The revenue list keeps its choice.
    for (QLineEdit* e : {txtValorApuCPrev, txtValorAjuReduc, txtValorAjuAcres, txtValorTotCPrev})
        e->setText(QStringLiteral("0"));
}

// Fills the grid with the month's adjustments. The order of the cells is a contract with
// frmMovQZSCPRegCD::preencheDaGrade, which picks the first six by index.
void frmMovQZSCPRegC::preencheGrade() {
    WaitCursor c;
    cprb::fillListing(
        grdConsulta, kConsolidationListing,
        [this](const cprb::AddRow& add) {
            // The join needs the code in QZSRFAjCred: an adjustment whose code has no row there is
            // not listed. The columns are read by position below, so the SELECT list and the
            // indexes must change together.
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT D.INDAJUSTE, D.CODAJUSTE, D.VALORAJUSTE, D.NUMERODOC, D.DATAAJUSTE, "
                               "A.DESCRICAO AS DescAjuste FROM QZSRegCCPrevD D, QZSRFAjCred A WHERE D.CODIGOEMP = ? "
                               "AND D.CODIGOUNIDADE = ? AND D.MESAPURACAO = ? AND D.CODAJUSTE = A.CODIGO "
                               "ORDER BY D.INDAJUSTE, D.CODAJUSTE"),
                {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8), mes()});
            while (q.next()) {
                const Valor v = Valor::fromVariant(q.value(2));
                const QString data = q.value(4).toString();
                // Stored as yyyyMMdd: "20240315" shows as 15/03/2024. Eight zeros or text that is
                // no date shows as ten blanks.
                const QDate d = QDate::fromString(data, QStringLiteral("yyyyMMdd"));
                // An indicator no item carries shows as stored, for the adjustment's window to show.
                const QString indicador = q.value(0).toString().trimmed();
                // A blank indicator is shown as an addition, like "1".
                add({indicador == QLatin1String("0")   ? QStringLiteral("0 - Ajuste de redução")
                     : indicador == QLatin1String("1") || indicador.isEmpty() ? QStringLiteral("1 - Ajuste de acrescimo")
                                                                              : indicador,
                     cprb::mostraValor(v), q.value(1).toString(), nfp::semBrancosFinais(q.value(5).toString()),
                     nfp::semBrancosFinais(q.value(3).toString()),
                     data == QLatin1String("00000000") || !d.isValid() ? QString(10, QLatin1Char(' '))
                                                                        : d.toString(QStringLiteral("dd/MM/yyyy")),
                     v.toPlain(2), data});
            }
        },
        [this](const DatabaseError& e) { relataGravacao(e); });
}

// Returns the opened window, or nullptr when the month holds nothing to adjust. The month is
// checked first because the test below relies on the button state that check leaves.
QWidget* frmMovQZSCPRegC::abreAjuste(int linha) {
    emValidacao([this] { return validaMes(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    auto* w = new frmMovQZSCPRegCD(txtUnidade->text(), lblDescUnidade->text(), txtMesApuracao->typedText());
    // The heading's -1, a row out of range or a row with an empty first cell skips the filling,
    // and the window opens for a new adjustment.
    if (linha >= 0 && linha < grdConsulta->rows() && !grdConsulta->textMatrix(linha, 0).trimmed().isEmpty()) {
        grdConsulta->setCurrentRow(linha);
        QStringList cel;
        for (int c = 0; c < grdConsulta->cols(); ++c) cel << grdConsulta->textMatrix(linha, c);
        w->preencheDaGrade(cel);
    }
    abreSubJanela(this, w);
    // After the return of the sub-window protocol, which enables this window: the focus the
    // return puts on "&Limpar" reaches a window that can take it.
    QPointer<frmMovQZSCPRegC> eu(this);
    // Qt calls slots in the order they were connected, so this has to stay below abreSubJanela.
    // The signal comes from the QObject destructor, when w is no longer a usable window, so the
    // slot touches just this one, and through a QPointer in case it went first.
    connect(w, &QObject::destroyed, this, [eu] {
        if (eu) eu->retornoAjuste();
    });
    w->focaIndicador();
    return w;
}

void frmMovQZSCPRegC::retornoAjuste() { backFromChild(); }

}  // namespace vexqz
