#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"

namespace vexqz {

frmMovQZSNfsPr::frmMovQZSNfsPr(QWidget* parent) : DocumentDetailWindow(nfs::cabecalhoDetalhe(), parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsPr"));
    setWindowTitle(CaptionJanela(titulo()));
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 16);
    txtNumeroProc->setMaximumWidth(txtNumeroProc->fontMetrics().averageCharWidth() * 20 + 8);
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems({QStringLiteral("1 - Justiça Federal"), QStringLiteral("3 - Secretaria da Receita Federal do Brasil"),
                         QStringLiteral("9 - Outros")});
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
    montaBotoes(
        QStringLiteral("Incluir informações do processo ou ato concessório da Nota Fiscal de Serviço no cadastro"),
        QStringLiteral("Alterar os dados do processo ou ato concessório da Nota Fiscal de Serviço"),
        QStringLiteral("Excluir Informação do processo ou ato concessório da Nota Fiscal de Serviço no cadastro"));
    resize(760, 280);
}

QWidget* frmMovQZSNfsPr::proximoAposChave() const { return txtOrigem; }

std::optional<QString> frmMovQZSNfsPr::normalizaChave() {
    if (txtNumeroProc->text().trimmed().isEmpty()) {
        recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."), MsgIcon::Warning);
        return std::nullopt;
    }
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    return txtNumeroProc->text();
}

QString frmMovQZSNfsPr::chaveDeNavegacao() { return padTexto(TiraApostrofo(txtNumeroProc->text()), 15); }

bool frmMovQZSNfsPr::validaOrigem() {
    const QString t = txtOrigem->currentText();
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(txtOrigem, QStringLiteral("Origem do Processo inválido, verifique e corrija"), MsgIcon::Warning);
    m_origem = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSNfsPr::validaTudo() {
    return emValidacao([this] { return validaChave(); }) && emValidacao([this] { return validaOrigem(); });
}

void frmMovQZSNfsPr::mostraRegistro(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    const QString o = r.value(QStringLiteral("ORIGEM")).toString();
    const int i = o == QLatin1String("1") ? 0 : o == QLatin1String("3") ? 1 : o == QLatin1String("9") ? 2 : -1;
    txtOrigem->setCurrentIndex(i);
    if (i >= 0) emValidacao([this] { return validaOrigem(); });
}

void frmMovQZSNfsPr::preencheDaGrade(const QStringList& c) {
    txtNumeroProc->setText(c.value(0));
    const int i = txtOrigem->findText(c.value(1));
    if (i >= 0) txtOrigem->setCurrentIndex(i);
}

QVariantList frmMovQZSNfsPr::valores() const { return {m_origem}; }

void frmMovQZSNfsPr::limpaCampos() { txtNumeroProc->clear(); }

}  // namespace vexqz
