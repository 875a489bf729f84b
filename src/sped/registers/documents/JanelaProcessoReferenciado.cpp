/*
 * Builds the entry window for a cited process from the Config it is given and checks what is typed
 * there. The number is the key, and the key methods turn its text into the stored form. The origin
 * is held apart in m_origem, which validaOrigem fills from the list and valores hands over for
 * writing. A change of the list therefore has to pass validaOrigem, directly or through
 * validaTudo, before valores reflects it.
 */
#include "frame/FieldControls.h"
#include "sped/registers/documents/JanelaProcessoReferenciado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "platform/Keys.h"

namespace vexqz::docs {

namespace {
// Serves both as the field's hint and as the message shown when the number is left blank.
const QString kDicaNumero = QStringLiteral("Informe a identificação do processo ou ato concessório.");
}

// The base is built first, so it reads cabecalho before config is moved into m_cfg; the body must
// use m_cfg from then on.
JanelaProcessoReferenciado::JanelaProcessoReferenciado(Config config, QWidget* parent)
    : DocumentDetailWindow(config.cabecalho, parent), m_cfg(std::move(config)) {
    setObjectName(m_cfg.nome);
    setWindowTitle(CaptionJanela(m_cfg.titulo));
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), m_cfg.largura);
    if (m_cfg.mostra > 0) txtNumeroProc->setFixedWidth(lineEditWidth(txtNumeroProc, m_cfg.mostra));
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems({textoOrigemProcesso(QStringLiteral("1")), textoOrigemProcesso(QStringLiteral("3")),
                         textoOrigemProcesso(QStringLiteral("9"))});
    // A combo box selects its first item when items are added to it while empty; -1 undoes this,
    // so no origin is preset.
    txtOrigem->setCurrentIndex(-1);
    corpo->addWidget(lblNumeroProc, 0, 0);
    corpo->addWidget(txtNumeroProc, 0, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Processo")), 1, 0);
    corpo->addWidget(txtOrigem, 1, 1, 1, 2);
    corpo->setColumnStretch(2, 1);
    registra(txtNumeroProc, kDicaNumero, [this] { validaChave(); });
    registra(txtOrigem, QStringLiteral("Selecione a Origem do Processo."), [this] { validaOrigem(); });
    // activated is emitted for a user's choice, not when code changes the index, so filling the
    // list from a record does not run this check.
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    montaBotoes(m_cfg.dicaIncluir, m_cfg.dicaAlterar, m_cfg.dicaExcluir);
    resize(m_cfg.janela);
}

QWidget* JanelaProcessoReferenciado::proximoAposChave() const { return txtOrigem; }

std::optional<QString> JanelaProcessoReferenciado::normalizaChave() {
    if (txtNumeroProc->text().trimmed().isEmpty()) {
        recusa(txtNumeroProc, kDicaNumero, MsgIcon::Warning);
        return std::nullopt;
    }
    const QString numero = padTexto(TiraApostrofo(txtNumeroProc->text()), m_cfg.tamanho);
    if (m_cfg.reescreveNumero) txtNumeroProc->setText(numero);
    return numero;
}

// Unlike normalizaChave, accepts a blank number, which gives a key of blanks, and never rewrites
// the field.
QString JanelaProcessoReferenciado::chaveDeNavegacao() {
    return padTexto(TiraApostrofo(txtNumeroProc->text()), m_cfg.tamanho);
}

bool JanelaProcessoReferenciado::validaOrigem() {
    // Cleared before the checks, so a refused origin leaves no earlier code for valores to return.
    m_origem.clear();
    const QString t = listTextToCheck(txtOrigem);
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    // The text is not empty here, so at(0) is in range. A text that starts with "3" leaves "3" in
    // m_origem; one that starts with "2" or a blank is refused.
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(txtOrigem, QStringLiteral("Origem do Processo inválido, verifique e corrija"), MsgIcon::Warning);
    m_origem = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool JanelaProcessoReferenciado::validaTudo() {
    // A refused number ends the check, so the origin is not examined until the number passes.
    return emValidacao([this] { return validaChave(); }) && emValidacao([this] { return validaOrigem(); });
}

void JanelaProcessoReferenciado::mostraRegistro(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    // A stored origin no item carries shows as stored, for the write to tell; a blank one leaves the
    // list as it was: "&Alterar" then stores the origin chosen on screen, or asks for one when none
    // was ever chosen.
    const QString origem = r.value(QStringLiteral("ORIGEM")).toString();
    if (!origem.trimmed().isEmpty() && showCode(txtOrigem, origem)) emValidacao([this] { return validaOrigem(); });
}

void JanelaProcessoReferenciado::preencheDaGrade(const QStringList& c) {
    txtNumeroProc->setText(c.value(0));
    showCell(txtOrigem, c.value(1));
}

QVariantList JanelaProcessoReferenciado::valores() const { return {m_origem}; }

// Only the number is cleared; the origin on screen and m_origem stay as they were.
void JanelaProcessoReferenciado::limpaCampos() { txtNumeroProc->clear(); }

}  // namespace vexqz::docs
