/*
 * Holds what the detail windows of a credit share: the header naming the credit, the full key, and
 * reading, saving, deleting and browsing rows. A derived window supplies the table, its part of
 * the key, the values and the filling of its fields, and the methods here call those in a fixed
 * order. defineCredito has to fill the header first, since chaveCredito takes the reference and
 * the credit type from the fields on screen.
 */
#include "frame/FieldControls.h"
#include "sped/registers/credits/CreditDetailWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/credits/CreditWindow.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

CreditDetailWindow::CreditDetailWindow(const CreditTax& tax, QWidget* parent)
    : JanelaDetalhe(parent), m_tax(tax), m_gateway(tax) {
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    txtReferencia = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtReferencia->setObjectName(QStringLiteral("txtReferencia"));
    txtReferencia->setFixedWidth(txtReferencia->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtCodTrib = novoCampo(QStringLiteral("txtCodTrib"), 3);
    txtCodTrib->setFixedWidth(lineEditWidth(txtCodTrib, 6));
    lblDescCodTrib = novaDescricao(QStringLiteral("lblDescCodTrib"));
    topo->addWidget(novoRotulo(QStringLiteral("lblReferencia"), QStringLiteral("Referência")));
    topo->addWidget(txtReferencia);
    topo->addSpacing(12);
    topo->addWidget(novoRotulo(QStringLiteral("lblCodTrib"), QStringLiteral("Tipo de crédito")));
    topo->addWidget(txtCodTrib);
    topo->addWidget(lblDescCodTrib, 1);
    criaCorpo(raiz, true);
}

void CreditDetailWindow::montaBotoes(const QString& incluir, const QString& excluir, const QString& alterar) {
    registraBotao(cmdIncluir, incluir);
    registraBotao(cmdExcluir, excluir);
    registraBotao(cmdAlterar, alterar);
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
}

void CreditDetailWindow::defineCredito(const QString& referencia, const QString& codTrib, const QString& descricao) {
    txtReferencia->setTypedText(referencia);
    txtCodTrib->setText(codTrib);
    lblDescCodTrib->setText(descricao);
}

CreditKey CreditDetailWindow::chaveCredito() const {
    return {gSessao().gCodigoEmp, referenciaSql(txtReferencia->typedText()), txtCodTrib->text()};
}

// The parts are positional: those of the credit come first, then those of the detail in the order
// chaveDetalhe gives them.
QVariantList CreditDetailWindow::chaveCompleta() const {
    QVariantList k = chaveCredito().params();
    for (const QString& s : chaveDetalhe()) k << s;
    return k;
}

void CreditDetailWindow::defineBotoes(bool existe) {
    botoesDaChave(existe, linhaDe(tabela(), chaveCompleta()), cmdIncluir, {cmdAlterar, cmdExcluir});
}

// A DatabaseError is not caught here, so each caller needs its own try block.
std::optional<QSqlRecord> CreditDetailWindow::leDetalhe() {
    const auto r = tabela().read(gBancoDados(), chaveCompleta());
    // The key rule shows the row it finds (none: no row read). A row is read only when it is
    // shown: a look-up in validation mode leaves the row as read as it was.
    if (m_modo.isEmpty()) lembraLeitura(r);
    return r;
}

void CreditDetailWindow::recarregaLinha() {
    defineBotoes(mostraDocumento(tabela(), chaveCompleta(), [this](const QSqlRecord& r) { preencheCampos(r); }));
}

// The key and values are read when grava runs the lambda, not when it is built, so changes made to
// the fields before that are included. The flag true inserts, and false in altera updates.
void CreditDetailWindow::inclui() { grava([&] { gravaDocumento(tabela(), true, chaveCompleta(), valores()); }); }

void CreditDetailWindow::altera() { grava([&] { gravaDocumento(tabela(), false, chaveCompleta(), valores()); }); }

void CreditDetailWindow::exclui() {
    apaga(tabela(), [&]() -> std::optional<QVariantList> { return chaveCompleta(); });
}

void CreditDetailWindow::limpa() {
    limpaCampos();
    // The remembered row belongs to the fields just cleared and must not be taken for the state of
    // the next entry.
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    primeiroCampo()->setFocus();
}

// Searches from the key on screen, which therefore has to be normalised first. If there is no
// neighbour, defineExtremo moves the key beyond the opposite end and one more search wraps round
// to it.
void CreditDetailWindow::navega(bool proximo) {
    WaitCursor c;
    desabilitaManutencao();
    normalizaParaNavegar();
    try {
        auto r = m_gateway.neighbourDetail(tabela(), chaveCredito(), chaveDetalhe().join(QString()), proximo);
        if (!r) {
            defineExtremo(proximo);
            r = m_gateway.neighbourDetail(tabela(), chaveCredito(), chaveDetalhe().join(QString()), proximo);
        }
        if (r) {
            preencheCampos(*r);
            // Has to be done explicitly: the read that preencheCampos sets off runs in validation
            // mode, where leDetalhe remembers nothing.
            lembraLeitura(r);
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
    }
    focoAposNavegar()->setFocus();
    // Needed a second time, because the checks run by preencheCampos have enabled buttons again.
    // They come back once the user steps through the key field that now has the focus.
    desabilitaManutencao();
}

}  // namespace vexqz
