/*
 * Supplies what a detail window needs below its header: the separator, the field grid, the buttons
 * and the frame in which writes and deletes run. The button pointers are null until criaCorpo
 * runs, so a derived constructor must call it before anything that enables or disables them. grava
 * and apaga take callbacks: the derived window decides what is written, and this class keeps the
 * order of locking the buttons, running the operation and consulting recarregada() to choose the
 * final state.
 */
#include "sped/registers/notedetail/JanelaDetalhe.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"

namespace vexqz {

std::optional<QStringList> celulasDaLinha(FlexGrid* grade, int linha) {
    // The range is tested first, so textMatrix is never asked for a row outside the grid.
    if (linha < 0 || linha >= grade->rows() || grade->textMatrix(linha, 0).trimmed().isEmpty()) return std::nullopt;
    grade->setCurrentRow(linha);
    QStringList celulas;
    for (int c = 0; c < grade->cols(); ++c) celulas << grade->textMatrix(linha, c);
    return celulas;
}

JanelaDetalhe::JanelaDetalhe(QWidget* parent) : FormWindow(parent) {}

void JanelaDetalhe::criaCorpo(QVBoxLayout* raiz, bool excluirAntes) {
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    corpo = new QGridLayout;
    raiz->addLayout(corpo);
    raiz->addStretch(1);

    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    if (excluirAntes)
        barraBotoes(raiz, {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});
    else
        barraBotoes(raiz, {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    // A new window starts with no checked key, so the buttons that write start disabled.
    desabilitaManutencao();
}

void JanelaDetalhe::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void JanelaDetalhe::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

void JanelaDetalhe::fim() {
    verificaFim();
    close();
}

void JanelaDetalhe::grava(const std::function<void()>& gravacao) {
    botoesLimparFim(false);
    // A refused validation skips the write and only gives back the clear, close and browse
    // buttons; the maintenance buttons keep their state.
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        try {
            gravacao();
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kKeyErrorsGoOn);
        }
        focoAposGravar()->setFocus();
        // A row another station changed is shown again with its buttons, ready to be changed again.
        if (!recarregada()) desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void JanelaDetalhe::apaga(const DocumentTable& tabela, const std::function<std::optional<QVariantList>()>& chave) {
    botoesLimparFim(false);
    bool limpar = true;
    {
        // The inner block ends the hourglass before the window is cleared below.
        WaitCursor c;
        desabilitaManutencao();
        if (const auto k = chave()) {
            // A fatal result leaves at once, with the buttons still off and the fields not
            // cleared. Otherwise the clear is skipped only when the row was shown again, since it
            // would wipe what was just reloaded.
            if (excluiDocumento(tabela, *k) == Exclusao::Fatal) return;
            limpar = !recarregada();
        }
    }
    botoesLimparFim(true);
    if (limpar) limpa();
}

}  // namespace vexqz
