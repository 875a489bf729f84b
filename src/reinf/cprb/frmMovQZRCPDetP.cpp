/*
 * Edits the processes linked to one contribution row, under a key made of the row itself
 * (detalhe()), the process type and the number. The look-up in validaNumero drives the window: it
 * checks the key, keeps the linked row found in m_consultada and sets the buttons from it. Rows
 * read by the look-up or by browsing reach the fields through MostraRegistro, which also records
 * them as read. A save validates number, suspension and amount in that order, because the later
 * checks use what the earlier ones left in the fields, and the inherited gravaLinha and
 * excluiLinha run the statements passed to them as callbacks.
 */
#include "reinf/cprb/frmMovQZRCPDetP.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "reinf/ReinfRegras.h"
#include "reinf/cprb/SuporteCprb.h"

namespace vexqz {

using reinf::alteraProcessoCprb;
using reinf::excluiProcessoCprb;
using reinf::existeProcesso;
using reinf::incluiProcessoCprb;
using reinf::JanelaFilhaCprb;
using reinf::leProcessoCprb;
using reinf::Processo;
using reinf::ProcessoCprb;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;
using reinf::vizinhoProcessoCprb;

frmMovQZRCPDetP::frmMovQZRCPDetP(QWidget* parent) : JanelaFilhaCprb(parent) {
    setObjectName(QStringLiteral("frmMovQZRCPDetP"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    QGridLayout* g = montaCabecalho(raiz);
    // The order of the captions matters: index 0 of OptEmissão is the administrative option and
    // index 1 the judicial one, and both defineTipo and the click handler below pick by that
    // index.
    QGroupBox* tipoBox = novasOpcoes(QStringLiteral("Tipo de Processo"), QStringLiteral("OptEmissão"),
                                     {QStringLiteral("Administrativo"), QStringLiteral("Judicial")}, OptEmissão);
    tipoBox->setObjectName(QStringLiteral("Frame2"));
    // This hidden field is what tipo() reads, so it holds the type used in keys and writes, "1"
    // administrative and "2" judicial. The radio buttons only mirror it.
    xTipoProc = novoCampo(QStringLiteral("xTipoProc"), 1);
    xTipoProc->hide();
    xTipoProc->setText(QStringLiteral("1"));
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 21);
    txtNumeroProc->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 23 + 12);
    txtCodSuspensao = novoCampo(QStringLiteral("txtCodSuspensao"), 14);
    txtCodSuspensao->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16 + 12);
    txtValorRetencao = novoCampo(QStringLiteral("txtValorRetencao"), 23, true);
    txtValorRetencao->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12);
    g->addWidget(tipoBox, 0, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(lblNumeroProc, 1, 0);
    g->addWidget(txtNumeroProc, 1, 1, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblCodSuspensao"), QStringLiteral("Código do Ind. da Suspensão")), 2, 0);
    g->addWidget(txtCodSuspensao, 2, 1, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblValorLançamento"), QStringLiteral("Valor da Contribuição Prev.")), 3, 0);
    g->addWidget(txtValorRetencao, 3, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    montaRodape(raiz, {QStringLiteral("Incluir informações do processo no cadastro"),
                       QStringLiteral("Alterar os dados do processo"),
                       QStringLiteral("Excluir Informação do processo no cadastro")});

    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = OptEmissão.at(i);
        registra(o, QStringLiteral("Selecione o tipo de processo"), [o] { o->click(); });
        // Qt emits clicked for a click but not for setChecked, so defineTipo has to write
        // xTipoProc itself.
        connect(o, &QRadioButton::clicked, this,
                [this, i] { xTipoProc->setText(i == 0 ? QStringLiteral("1") : QStringLiteral("2")); });
        // Unlike clicked, toggled also fires when code switches the option, so a type changed by
        // defineTipo counts as a change of key too.
        connect(o, &QRadioButton::toggled, this, [this] { chaveMudou(); });
    }
    // textEdited reports typing only. The setText calls that pad the number or show a stored row
    // do not pass through here.
    connect(txtNumeroProc, &QLineEdit::textEdited, this, [this] { chaveMudou(); });
    // The leading key values come from a lambda, so they are those of the moment of the call and
    // follow a type changed after construction.
    registerProcessFields(
        txtNumeroProc, txtCodSuspensao, [this] { return QVariantList{detalhe().empresa, detalhe().unidade, tipo()}; },
        [this] { validaNumero(); }, [this] { validaSuspensao(); });
    registra(txtValorRetencao,
             QStringLiteral("Informe o Valor da Contribuição Previdenciária com exigibilidade suspensa."),
             [this] { validaValor(); });
    connectButtons(this, false);
    resize(780, 400);
}

// Any value but "2" falls back to administrative. The text is set before the option, so the
// toggled handler already sees the new type in tipo().
void frmMovQZRCPDetP::defineTipo(const QString& tipo) {
    const bool judicial = tipo == QLatin1String("2");
    xTipoProc->setText(judicial ? QStringLiteral("2") : QStringLiteral("1"));
    OptEmissão.at(judicial ? 1 : 0)->setChecked(true);
}

void frmMovQZRCPDetP::preencheDaGrade(const QString& letraTipo, const QString& numero, const QString& codSusp,
                                      const QString& valor) {
    // The grid shows a letter where the key holds a digit: "A" becomes "1" and anything else "2".
    // This comes before the look-up below, which searches under tipo().
    defineTipo(letraTipo == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"));
    txtNumeroProc->setText(numero);
    txtCodSuspensao->setText(codSusp);
    txtValorRetencao->setText(valor);
    // The number's look-up finds the stored process and sets the buttons.
    emValidacao([this] { return validaNumero(); });
    // The stored row is what the window shows and keeps as read.
    if (m_consultada) MostraRegistro(*m_consultada);
}

// Coming back to the number turns the maintenance buttons off unless the key has already been
// checked; validaNumero sets them again.
void frmMovQZRCPDetP::focoRecebido(QWidget* campo) {
    if (campo != txtNumeroProc) return;
    if (!m_chaveConferida) desabilitaManutencao();
    marcaRotulo(lblNumeroProc, false);
}

// Two look-ups answer different questions: whether the process is in the register, which is
// required, and whether it is already linked to this contribution, which is not. A registered
// process without a link therefore returns true with an empty row, and defineBotoes receives
// false.
bool frmMovQZRCPDetP::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo."), MsgIcon::Warning);
    // The number is written back at the width of 21 that linhaGravada and navega also use, so that
    // look-ups, writes and browsing work on one form of the key.
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 21));
    bool existe = false;
    std::optional<QSqlRecord> r;
    try {
        existe = existeProcesso({detalhe().empresa, detalhe().unidade, tipo(), txtNumeroProc->text()});
        if (existe) r = leProcessoCprb(detalhe(), tipo(), txtNumeroProc->text());
    } catch (const DatabaseError& e) {
        // Leaving here keeps m_consultada and the buttons as they were before the failed look-up.
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        return false;
    }
    if (!existe)
        return recusa(txtNumeroProc, QStringLiteral("Identificação do processo deverá existir na tabela de processos."),
                      MsgIcon::Warning);
    m_consultada = r;
    // Only without a mode does the stored row replace the fields. With one set, the suspension and
    // amount on screen survive this check instead of being overwritten by the stored values.
    if (m_modo.isEmpty()) {
        if (r) MostraRegistro(*r);
        else lembraLeitura(r);
    }
    defineBotoes(r.has_value());
    marcaRotulo(lblNumeroProc, true);
    avanca(txtCodSuspensao);
    return true;
}

// The qualified call reaches the inherited check, which this method's name hides. The number is
// part of the key passed, so it must have been through validaNumero first.
bool frmMovQZRCPDetP::validaSuspensao() {
    return ReinfWindow::validaSuspensao(
        txtCodSuspensao, {detalhe().empresa, detalhe().unidade, tipo(), txtNumeroProc->text()}, txtValorRetencao);
}

bool frmMovQZRCPDetP::validaValor() {
    QString t = txtValorRetencao->text();
    // The namespace is spelled out because the member of the same name hides the using
    // declaration. The text goes back to the field only when accepted, so a refused amount stays
    // as typed.
    const Recusa r = reinf::validaValor(t, true);
    if (!r.ok()) return recusa(txtValorRetencao, r.mensagem, r.icone);
    txtValorRetencao->setText(t);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// The chain stops at the first refusal, so one save attempt does not go on to complain about later
// fields.
bool frmMovQZRCPDetP::ValidaCampos() {
    return emValidacao([this] { return validaNumero(); }) && emValidacao([this] { return validaSuspensao(); }) &&
           emValidacao([this] { return validaValor(); });
}

void frmMovQZRCPDetP::grava(bool inclusao) {
    // A lambda, not a value: the fields are read when the insert or update runs, and so include
    // what the validators rewrote.
    const auto processo = [this] {
        return ProcessoCprb{detalhe(), tipo(), txtNumeroProc->text(), txtCodSuspensao->text(),
                            valorDigitado(txtValorRetencao->text())};
    };
    gravaLinha(
        inclusao, [this] { return ValidaCampos(); }, [&] { incluiProcessoCprb(processo()); },
        [&] { return alteraProcessoCprb(processo()); }, txtNumeroProc);
}

auto frmMovQZRCPDetP::linhaGravada() const -> LinhaGravada {
    // The values follow the order the condition expects: those of the contribution row, then type,
    // then number. The number is padded again here since the field may have been edited since its
    // last check.
    return {QStringLiteral("QZSRfDetCPrevP"), reinf::condicaoProcessoCprb(),
            detalhe().params() << tipo() << padTexto(txtNumeroProc->text(), 21)};
}

void frmMovQZRCPDetP::inclui() { grava(true); }
void frmMovQZRCPDetP::altera() { grava(false); }

void frmMovQZRCPDetP::exclui() {
    bool fatal = false;
    excluiLinha([this] { return excluiProcessoCprb(detalhe(), tipo(), txtNumeroProc->text()); }, fatal);
    // A row another station changed stays on show as it now stands.
    if (!fatal && !recarregada()) limpa();
}

// chaveMudou is called outright because clear() does not emit textEdited, and defineTipo fires
// toggled only if the type really changes.
void frmMovQZRCPDetP::limpa() {
    chaveMudou();
    lembraLeitura(std::nullopt);
    marcaRotulo(lblNumeroProc, false);
    defineTipo(QStringLiteral("1"));
    for (QLineEdit* e : {txtNumeroProc, txtCodSuspensao, txtValorRetencao}) e->clear();
    txtNumeroProc->setFocus();
}

// The row is recorded as read last, after defineTipo, whose toggled signal may have announced a
// change of key.
void frmMovQZRCPDetP::MostraRegistro(const QSqlRecord& r) {
    defineTipo(r.value(QStringLiteral("TipoProcesso")).toString());
    txtNumeroProc->setText(r.value(QStringLiteral("NumeroProc")).toString());
    txtCodSuspensao->setText(r.value(QStringLiteral("CodSusp")).toString());
    txtValorRetencao->setText(valorGrade(r.value(QStringLiteral("ValorCPRBSusp"))));
    lembraLeitura(r);
}

void frmMovQZRCPDetP::navega(bool proximo) {
    const bool segue = browseTo(
        [&] {
            // Browsing starts from whatever number is on screen, even one that is not stored, and
            // stays within the current type: an administrative process never leads to a judicial
            // one.
            txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 21));
            auto r = vizinhoProcessoCprb(detalhe(), tipo(), txtNumeroProc->text(), proximo);
            if (!r) {
                // Past either end: from the other end of the type on screen.
                txtNumeroProc->setText(proximo ? QString(21, QLatin1Char(' ')) : QString(21, QLatin1Char('Z')));
                // The second search starts from 21 blanks going forward or 21 letters Z going
                // back, so "next" on the last row shows the first. If this finds nothing either,
                // the empty result goes to browseTo.
                r = vizinhoProcessoCprb(detalhe(), tipo(), txtNumeroProc->text(), proximo);
            }
            return r;
        },
        [this](const QSqlRecord& r) { MostraRegistro(r); });
    if (!segue) return;
    txtNumeroProc->setFocus();
}

}  // namespace vexqz
