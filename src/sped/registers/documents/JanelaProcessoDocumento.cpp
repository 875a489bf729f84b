#include "sped/registers/documents/JanelaProcessoDocumento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/documents/JanelaImpostoDocumento.h"

namespace vexqz::docs {

JanelaProcessoDocumento::JanelaProcessoDocumento(const Modulo& modulo, QWidget* parent)
    : DocumentDetailWindow(cabecalhoDocumento(), parent), m_modulo(modulo) {
    setObjectName(modulo.janelaProcesso);
    setWindowTitle(CaptionJanela(modulo.tituloProcesso));
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 20);
    txtNumeroProc->setMaximumWidth(txtNumeroProc->fontMetrics().averageCharWidth() * 24 + 8);
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems({textoOrigemProcesso(QStringLiteral("1")), textoOrigemProcesso(QStringLiteral("3")),
                         textoOrigemProcesso(QStringLiteral("9"))});
    txtOrigem->setCurrentIndex(-1);
    corpo->addWidget(lblNumeroProc, 0, 0);
    corpo->addWidget(txtNumeroProc, 0, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Processo")), 1, 0);
    corpo->addWidget(txtOrigem, 1, 1, 1, 2);
    corpo->setColumnStretch(2, 1);
    registra(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
             [this] { validaChave(); });
    registra(txtOrigem, QStringLiteral("Selecione a Origem do Processo."), [this] { validaOrigem(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    montaBotoes(modulo.dicaProcIncluir, modulo.dicaProcAlterar, modulo.dicaProcExcluir);
    resize(760, 280);
}

QWidget* JanelaProcessoDocumento::proximoAposChave() const { return txtOrigem; }

std::optional<QString> JanelaProcessoDocumento::normalizaChave() {
    if (txtNumeroProc->text().trimmed().isEmpty()) {
        recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."), MsgIcon::Warning);
        return std::nullopt;
    }
    return padTexto(TiraApostrofo(txtNumeroProc->text()), 20);
}

QString JanelaProcessoDocumento::chaveDeNavegacao() { return padTexto(TiraApostrofo(txtNumeroProc->text()), 20); }

bool JanelaProcessoDocumento::validaOrigem() {
    m_origem.clear();
    const QString t = txtOrigem->currentText();
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(txtOrigem, QStringLiteral("Origem do Processo inválido, verifique e corrija"), MsgIcon::Warning);
    m_origem = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool JanelaProcessoDocumento::validaTudo() {
    return emValidacao([this] { return validaChave(); }) && emValidacao([this] { return validaOrigem(); });
}

void JanelaProcessoDocumento::mostraRegistro(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    const int i = txtOrigem->findText(textoOrigemProcesso(r.value(QStringLiteral("ORIGEM")).toString()));
    if (i >= 0) {
        txtOrigem->setCurrentIndex(i);
        emValidacao([this] { return validaOrigem(); });
    }
}

void JanelaProcessoDocumento::preencheDaGrade(const QStringList& c) {
    txtNumeroProc->setText(c.value(0));
    const int i = txtOrigem->findText(c.value(1));
    txtOrigem->setCurrentIndex(i);
}

QVariantList JanelaProcessoDocumento::valores() const { return {m_origem}; }

void JanelaProcessoDocumento::limpaCampos() { txtNumeroProc->clear(); }

}  // namespace vexqz::docs
