/*
 * Keeps the adjustments of one contribution row, each found under that row's key (detalhe()) by a
 * type and a code. Choosing the type and then the code leaves the checked key in m_tipo and
 * m_codigo and reads the stored adjustment, whose presence sets the buttons. An insert or change
 * repeats the field checks in that same order before the values are gathered for the database; a
 * delete goes by the two key members. Rows coming from the grid, from browsing or from the code's
 * own lookup all reach the screen through MostraRegistro, which also remembers the row as read.
 */
#include "reinf/cprb/frmMovQZRCPDetA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfRegras.h"
#include "reinf/cprb/RegrasCprbReinf.h"
#include "reinf/cprb/SuporteCprb.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

using reinf::AjusteCprb;
using reinf::alteraAjusteCprb;
using reinf::codigoAjuste;
using reinf::excluiAjusteCprb;
using reinf::incluiAjusteCprb;
using reinf::JanelaFilhaCprb;
using reinf::leAjusteCprb;
using reinf::mesParaBanco;
using reinf::Recusa;
using reinf::textosCodigoAjuste;
using reinf::textosTipoAjuste;
using reinf::validaMes;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;
using reinf::vizinhoAjusteCprb;

frmMovQZRCPDetA::frmMovQZRCPDetA(QWidget* parent) : JanelaFilhaCprb(parent) {
    setObjectName(QStringLiteral("frmMovQZRCPDetA"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    QGridLayout* g = montaCabecalho(raiz);
    lblIndTipoAj = novoRotulo(QStringLiteral("lblIndTipoAj"), QStringLiteral("Tipo de Ajuste"));
    txtIndTipoAj = novaLista(QStringLiteral("txtIndTipoAj"), textosTipoAjuste());
    lblCodAjuste = novoRotulo(QStringLiteral("lblCodAjuste"), QStringLiteral("Código do Ajuste"));
    txtCodAjuste = novaLista(QStringLiteral("txtCodAjuste"), textosCodigoAjuste());
    // The longest codes would make the window as wide as their text.
    txtCodAjuste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtCodAjuste->setMinimumContentsLength(60);
    txtValorAjuste = novoCampo(QStringLiteral("txtValorAjuste"), 23, true);
    // Room for 24 digits and a small margin, one digit more than the 23 given to the field.
    txtValorAjuste->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12);
    txtDataRefAj = novoMes(QStringLiteral("txtDataRefAj"));
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 20);
    // Measured on W, a wide letter, so that 20 wide characters still fit; the 20 is the same width
    // limpaDescricao pads to.
    txtObservacao->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20 + 12);
    g->addWidget(lblIndTipoAj, 0, 0);
    g->addWidget(txtIndTipoAj, 0, 1, Qt::AlignLeft);
    g->addWidget(lblCodAjuste, 1, 0);
    g->addWidget(txtCodAjuste, 1, 1);
    g->addWidget(novoRotulo(QStringLiteral("Label16"), QStringLiteral("Valor do Ajuste")), 2, 0);
    g->addWidget(txtValorAjuste, 2, 1, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("Label2"), QStringLiteral("Período do Ajuste")), 3, 0);
    g->addWidget(txtDataRefAj, 3, 1, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição resumida do ajuste")), 4, 0);
    g->addWidget(txtObservacao, 4, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    montaRodape(raiz, {QStringLiteral("Incluir Ajuste da Contribuição no cadastro"),
                       QStringLiteral("Alterar Ajuste da Contribuição"),
                       QStringLiteral("Excluir Ajuste da Contribuição no cadastro")});

    registra(txtIndTipoAj, QStringLiteral("Selecione o tipo de ajuste"), [this] { validaTipo(); });
    // The activated signal comes from the user's choice only, while currentIndexChanged also fires
    // when code moves the list. So a row being shown marks the key as changed without starting
    // this check by itself.
    connect(txtIndTipoAj, &QComboBox::activated, this, [this] { validaTipo(); });
    for (QComboBox* lista : {txtIndTipoAj, txtCodAjuste})
        connect(lista, &QComboBox::currentIndexChanged, this, [this] { chaveMudou(); });
    registra(txtCodAjuste, QStringLiteral("Selecione o Código de Ajuste."), [this] { validaCodigo(); });
    connect(txtCodAjuste, &QComboBox::activated, this, [this] { validaCodigo(); });
    // The two lists name the adjustment: a change of either is its check, as Enter (the code's
    // reads the adjustment and sets the buttons).
    for (QComboBox* lista : {txtIndTipoAj, txtCodAjuste}) pickOnStep(lista);
    registra(txtValorAjuste, QStringLiteral("Informe o Valor detalhado referente ao campo/detalhamento informado."),
             [this] { validaValor(); });
    registra(txtDataRefAj, QStringLiteral("Informe o mês e o ano do ajuste."), [this] { validaPeriodo(); });
    // The description has no refusal: it is tidied and the focus goes on to the first of the three
    // buttons that is enabled, which depends on what the code's lookup found.
    registra(txtObservacao, QStringLiteral("Informação complementar do registro."), [this] {
        limpaDescricao();
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    });
    connectButtons(this, false);
    txtValorAjuste->setText(QStringLiteral("0"));
    resize(820, 420);
}

// Fills the window from the cells of a grid row, then looks the adjustment up by its key. The
// cells stay on show when the lookup finds nothing; a stored row found replaces them.
void frmMovQZRCPDetA::preencheDaGrade(const QString& tipo, const QString& codigo, const QString& mes,
                                      const QString& valor, const QString& descricao) {
    const bool entradas = mostraTipoCodigo(tipo, codigo);
    txtDataRefAj->setTypedText(cprb::mesMostrado(mes));
    txtValorAjuste->setText(valor);
    txtObservacao->setText(descricao);
    // Choosing the two entries finds the stored adjustment and sets the buttons; a type or code no
    // entry carries shows as stored, without a word, for Enter and the write to tell.
    if (entradas && emValidacao([this] { return validaTipo(); })) emValidacao([this] { return validaCodigo(); });
    // The stored row is what the window shows and keeps as read.
    if (m_consultada) MostraRegistro(*m_consultada);
}

void frmMovQZRCPDetA::focoRecebido(QWidget* campo) {
    // Only the two key lists matter here. Going back to the type unmarks the code as well, since a
    // code is looked up under its type; going back to the code leaves the type marked.
    if (campo != txtIndTipoAj && campo != txtCodAjuste) return;
    if (!m_chaveConferida) desabilitaManutencao();
    if (campo == txtIndTipoAj) marcaRotulo(lblIndTipoAj, false);
    marcaRotulo(lblCodAjuste, false);
}

bool frmMovQZRCPDetA::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtIndTipoAj && ev->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(ev)->text();
        // Typing a character, space included, would let the list jump to an entry by itself, so
        // the key is refused and consumed. Arrows and Enter carry no printable text and pass on to
        // the base class.
        if (!t.isEmpty() && t.at(0).isPrint()) {
            m_tipo.clear();
            recusa(txtIndTipoAj, QStringLiteral("Tipo de ajuste deverá ser informado"), MsgIcon::Warning);
            return true;
        }
    }
    return JanelaFilhaCprb::eventFilter(obj, ev);
}

bool frmMovQZRCPDetA::validaTipo() {
    // Cleared before the check, so a refusal never leaves the previous type behind as part of the
    // key.
    m_tipo.clear();
    const QString t = listTextToCheck(txtIndTipoAj);
    // The first character decides and becomes the type: an entry starting with "1" gives m_tipo
    // "1". A leading blank is refused too, as the text is not trimmed for this test.
    if (t.trimmed().isEmpty() || (t.at(0) != QLatin1Char('0') && t.at(0) != QLatin1Char('1')))
        return recusa(txtIndTipoAj, QStringLiteral("Tipo de ajuste inválido, verifique e corrija"), MsgIcon::Warning);
    m_tipo = t.left(1);
    marcaRotulo(lblIndTipoAj, true);
    avanca(txtCodAjuste);
    return true;
}

// Needs m_tipo already set by validaTipo, because the adjustment is read by both parts of the key.
bool frmMovQZRCPDetA::validaCodigo() {
    m_codigo.clear();
    const QString t = listTextToCheck(txtCodAjuste);
    if (t.trimmed().isEmpty())
        return recusa(txtCodAjuste, QStringLiteral("Código deverá ser informado"), MsgIcon::Warning);
    const std::optional<QString> c = codigoAjuste(t);
    if (!c) return recusa(txtCodAjuste, QStringLiteral("Código inválido, verifique e corrija"), MsgIcon::Warning);
    m_codigo = *c;
    std::optional<QSqlRecord> r;
    // A failed read counts as a failed check, which stops ValidaCampos before any write; the last
    // row read and the buttons stay as they were.
    try {
        r = leAjusteCprb(detalhe(), m_tipo, m_codigo);
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        return false;
    }
    m_consultada = r;
    // The row found is shown only when no mode is on. During a write it must not be: with 100
    // stored and 150 typed, showing it would put 100 back just before the change is saved. In
    // MostraRegistro the mode also stops the two methods from calling each other without end.
    if (m_modo.isEmpty()) {
        if (r) MostraRegistro(*r);
        else lembraLeitura(r);
    }
    defineBotoes(r.has_value());
    marcaRotulo(lblCodAjuste, true);
    avanca(txtValorAjuste);
    return true;
}

bool frmMovQZRCPDetA::validaValor() {
    QString t = txtValorAjuste->text();
    // Qualified because this class's own validaValor hides the function of the same name. The text
    // goes back into the field only once accepted, so a refused one stays as typed.
    const Recusa r = reinf::validaValor(t, true);
    if (!r.ok()) return recusa(txtValorAjuste, r.mensagem, r.icone);
    txtValorAjuste->setText(t);
    avanca(txtDataRefAj);
    return true;
}

bool frmMovQZRCPDetA::validaPeriodo() {
    // Any month, past or future.
    QString m = txtDataRefAj->typedText();
    const Recusa r = validaMes(m);
    if (!r.ok()) return recusa(txtDataRefAj, r.mensagem, r.icone);
    txtDataRefAj->setTypedText(m);
    avanca(txtObservacao);
    return true;
}

void frmMovQZRCPDetA::limpaDescricao() {
    // Padding comes last, so the 20 places are counted on the text left after line breaks and
    // apostrophes are handled.
    txtObservacao->setText(padTexto(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())), 20));
}

bool frmMovQZRCPDetA::ValidaCampos() {
    limpaDescricao();
    // The order matters: the type must be set before the code reads by it. The first refusal ends
    // the chain, and the key is taken afresh from the lists.
    return emValidacao([this] { return validaTipo(); }) && emValidacao([this] { return validaCodigo(); }) &&
           emValidacao([this] { return validaValor(); }) && emValidacao([this] { return validaPeriodo(); });
}

void frmMovQZRCPDetA::grava(bool inclusao) {
    // Built when a write calls it, not beforehand, so that it carries the key and the texts as
    // ValidaCampos leaves them.
    const auto ajuste = [this] {
        return AjusteCprb{detalhe(),
                          m_tipo,
                          m_codigo,
                          valorDigitado(txtValorAjuste->text()),
                          txtObservacao->text(),
                          mesParaBanco(txtDataRefAj->typedText())};
    };
    gravaLinha(
        inclusao, [this] { return ValidaCampos(); }, [&] { incluiAjusteCprb(ajuste()); },
        [&] { return alteraAjusteCprb(ajuste()); },
        inclusao ? static_cast<QWidget*>(txtIndTipoAj) : txtCodAjuste);
}

auto frmMovQZRCPDetA::linhaGravada() const -> LinhaGravada {
    // The values follow the order of the key: the parent row's first, then type and code.
    return {QStringLiteral("QZSRfDetCPrevA"), reinf::condicaoAjusteCprb(), detalhe().params() << m_tipo << m_codigo};
}

void frmMovQZRCPDetA::inclui() { grava(true); }
void frmMovQZRCPDetA::altera() { grava(false); }

void frmMovQZRCPDetA::exclui() {
    bool fatal = false;
    // A fatal failure leaves the fields as they are; otherwise the window is emptied unless the
    // row was read again.
    excluiLinha([this] { return excluiAjusteCprb(detalhe(), m_tipo, m_codigo); }, fatal);
    // A row another station changed stays on show as it now stands.
    if (!fatal && !recarregada()) limpa();
}

void frmMovQZRCPDetA::limpa() {
    // The two lists keep their choice.
    marcaRotulo(lblIndTipoAj, false);
    marcaRotulo(lblCodAjuste, false);
    txtValorAjuste->setText(QStringLiteral("0"));
    txtObservacao->clear();
    txtDataRefAj->setTypedText(QString());
    // Since the lists keep their choice, no change signal fires, and the key has to be marked as
    // changed by hand.
    chaveMudou();
    lembraLeitura(std::nullopt);
    txtIndTipoAj->setFocus();
}

void frmMovQZRCPDetA::MostraRegistro(const QSqlRecord& r) {
    comModo(QStringLiteral("V"), [&] {
        const QString tipo = r.value(QStringLiteral("TpAjuste")).toString();
        const QString codigo = r.value(QStringLiteral("CodAjuste")).toString();
        const bool entradas = mostraTipoCodigo(tipo, codigo);
        // Set after the lists have moved, as their change signals run chaveMudou. Taken from the
        // row and not from the lists, the key holds even when no entry carries it, and browsing
        // can go on from there.
        m_tipo = tipo;
        m_codigo = r.value(QStringLiteral("CodAjuste")).toString();
        txtValorAjuste->setText(valorGrade(r.value(QStringLiteral("ValorAjuste"))));
        const QString mes = r.value(QStringLiteral("DataRefAj")).toString();
        // A stored period of "000000" means none and shows as an empty field.
        txtDataRefAj->setTypedText(mes == QLatin1String("000000") ? QString() : cprb::mesMostrado(mes));
        txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("Descricao")).toString()));
        // The two checks set the buttons of the stored adjustment; a type or code no entry carries
        // is told by Enter and the write, not when the row shows.
        if (entradas && validaTipo()) validaCodigo();
    });
    lembraLeitura(r);
}

bool frmMovQZRCPDetA::mostraTipoCodigo(const QString& tipo, const QString& codigo) {
    // Both lists are set whatever the outcome: the type's result is kept aside and the code's call
    // stands first in the &&. The other way round, an unknown type would leave the previous code
    // on show.
    const bool tipoMostrado = showCode(txtIndTipoAj, tipo);
    return showCell(txtCodAjuste, codigo) && tipoMostrado;
}

void frmMovQZRCPDetA::navega(bool proximo) {
    const bool segue = browseTo(
        [&] {
            // Past the last adjustment the search restarts from an empty key, which sorts before
            // the others, and so finds the first. Going back past the first it restarts from "9"
            // and "99", above the types "0" and "1" that validaTipo accepts, and finds the last.
            auto r = vizinhoAjusteCprb(detalhe(), m_tipo, m_codigo, proximo);
            // Past either end: from the other end of the row's adjustments.
            if (!r)
                r = vizinhoAjusteCprb(detalhe(), proximo ? QString() : QStringLiteral("9"),
                                      proximo ? QString() : QStringLiteral("99"), proximo);
            return r;
        },
        [this](const QSqlRecord& r) { MostraRegistro(r); });
    if (!segue) return;
    txtIndTipoAj->setFocus();
}

}  // namespace vexqz
