/*
 * Gives the sub-windows of a contribution row their common frame and their common way of writing.
 * A window builds itself with montaCabecalho and montaRodape, then receives its row through
 * defineDetalhe, which fills the fields the first of them created. gravaLinha and excluiLinha wrap
 * the window's own checks and statements, holding the clear and end buttons off while they run.
 * chaveMudou and defineBotoes keep m_chaveConferida in step with the maintenance buttons.
 */
#include "reinf/cprb/JanelaFilhaCprb.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/WaitCursor.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"

namespace vexqz::reinf {

JanelaFilhaCprb::JanelaFilhaCprb(QWidget* parent) : ReinfWindow(parent) {}

QGridLayout* JanelaFilhaCprb::montaCabecalho(QVBoxLayout* raiz) {
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = novaData(QStringLiteral("txtInicial"));
    txtFinal = novaData(QStringLiteral("txtFinal"));
    txtCodAtividade = novoCampo(QStringLiteral("txtCodAtividade"), 8);
    lblDescCodAtividade = novaDescricao(QStringLiteral("lblDescCodAtividade"));
    lblDescCodAtividade->setWordWrap(true);
    txtAliquota = novoCampo(QStringLiteral("txtAliquota"), 23, true);
    const int largura = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12 + 12;
    for (QLineEdit* e : {txtUnidade, txtCodAtividade, txtAliquota}) e->setFixedWidth(largura);
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Data Inicial")), 1, 0);
    g->addWidget(txtInicial, 1, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Data Final")), 1, 2, Qt::AlignRight);
    g->addWidget(txtFinal, 1, 3, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblCodAtividade"), QStringLiteral("Código da Atividade")), 2, 0);
    g->addWidget(txtCodAtividade, 2, 1);
    g->addWidget(lblDescCodAtividade, 2, 2, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblAliquota"), QStringLiteral("Aliquota")), 3, 0);
    g->addWidget(txtAliquota, 3, 1);
    g->setColumnStretch(4, 1);
    // The row's key as handed over: shown, never typed into.
    for (QWidget* w : std::initializer_list<QWidget*>{txtUnidade, txtInicial, txtFinal, txtCodAtividade, txtAliquota})
        w->setEnabled(false);
    // A separate grid, so the columns of the window's own fields do not follow the widths of the
    // block above.
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    return campos;
}

void JanelaFilhaCprb::montaRodape(QVBoxLayout* raiz, const QStringList& dicas) {
    raiz->addStretch(1);
    montaBotoes(raiz, {.dicas = dicas});
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // No key has been looked up yet, so the window starts with nothing to include, change or
    // delete.
    desabilitaManutencao();
}

// Fills widgets that montaCabecalho creates, so it must come after it; the whole of d is kept, as
// detalhe() later answers its key.
void JanelaFilhaCprb::defineDetalhe(const DetalheAberto& d) {
    m_detalhe = d;
    txtUnidade->setText(d.chave.unidade);
    lblDescUnidade->setText(d.nomeUnidade);
    txtInicial->setTypedText(d.inicial);
    txtFinal->setTypedText(d.final_);
    txtCodAtividade->setText(d.chave.atividade);
    lblDescCodAtividade->setText(d.nomeAtividade);
    txtAliquota->setText(d.aliquota);
}

void JanelaFilhaCprb::chaveMudou() {
    m_chaveConferida = false;
    desabilitaManutencao();
}

void JanelaFilhaCprb::defineBotoes(bool existe) {
    m_chaveConferida = true;
    ReinfWindow::defineBotoes(existe);
}

void JanelaFilhaCprb::gravaLinha(bool inclusao, const std::function<bool()>& valida,
                                 const std::function<void()>& insere, const std::function<int()>& altera,
                                 QWidget* foco) {
    botoesLimparFim(false);
    if (valida()) {
        WaitCursor c;
        desabilitaManutencao();
        // On false the method leaves with the clear and end buttons still off; a refused check
        // instead falls through to the line that turns them on.
        if (!gravaPorChave(linhaGravada(), inclusao, insere, altera)) return;
        // A row reloaded after another station's change stays on show.
        if (!recarregada()) foco->setFocus();
    }
    botoesLimparFim(true);
}

bool JanelaFilhaCprb::excluiLinha(const std::function<int()>& exclui, bool& fatal) {
    botoesLimparFim(false);
    Exclusao fim = Exclusao::Feita;
    {
        // The inner block ends the hourglass before the buttons come back.
        WaitCursor c;
        desabilitaManutencao();
        fim = excluiRegistro(linhaGravada(), exclui);
    }
    fatal = fim == Exclusao::Fatal;
    if (fatal) return false;
    botoesLimparFim(true);
    // A delete that did not happen but is not fatal also answers false, with fatal false and the
    // buttons back, so the caller must look at both.
    return fim == Exclusao::Feita;
}

}  // namespace vexqz::reinf
