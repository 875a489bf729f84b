#include "sped/registers/notedetail/JanelaDetalhe.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"

namespace vexqz {

void alteraSobreLido(QWidget* janela, std::optional<QSqlRecord>& lido, QVariantList& lidoChave,
                     const QVariantList& chave, bool leAgora, const std::function<std::optional<QSqlRecord>()>& le,
                     const std::function<DocumentTable::Change(const QSqlRecord&)>& altera,
                     const std::function<void(const QSqlRecord&)>& mostra) {
    // The row read stays the row compared, key included: a key typed over it names a row this
    // window never read, which is never written over. Nothing read: only a missing row is
    // told as such.
    (void)leAgora;
    const auto r = lido ? altera(*lido) : le() ? DocumentTable::Change::Stale : DocumentTable::Change::Missing;
    if (r == DocumentTable::Change::Missing) {
        // Another station deleted the row, or the key on screen no longer names a stored one.
        DialogService::instance().message(janela, kMsgChaveNaoEncontrada, MsgIcon::Warning);
    } else if (r == DocumentTable::Change::Stale) {
        // Another station saved the row after it was read: show what is stored now.
        DialogService::instance().message(janela, kMsgRegistroAlterado, MsgIcon::Warning);
        if (const auto atual = le()) {
            lido = atual;
            lidoChave = chave;
            mostra(*atual);
        }
    } else {
        lido = le();
    }
}

std::optional<QStringList> celulasDaLinha(FlexGrid* grade, int linha) {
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
    if (validaTudo()) {
        WaitCursor c;
        desabilitaManutencao();
        try {
            gravacao();
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kKeyErrorsGoOn);
        }
        focoAposGravar()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void JanelaDetalhe::alteraLido(const DocumentTable& tabela, const QVariantList& chave, const QVariantList& valores,
                               bool leAgora, const std::function<void(const QSqlRecord&)>& mostra) {
    alteraSobreLido(
        this, m_lido, m_lidoChave, chave, leAgora, [&] { return tabela.read(gBancoDados(), chave); },
        [&](const QSqlRecord& lido) { return tabela.changeIfUnchanged(gBancoDados(), chave, valores, lido); }, mostra);
}

void JanelaDetalhe::apaga(const Table& tabela, const std::function<std::optional<Table::Key>()>& chave) {
    botoesLimparFim(false);
    {
        WaitCursor c;
        desabilitaManutencao();
        if (const auto k = chave()) {
            try {
                // Only the row read, as read: another station's change is never deleted unseen.
                // A row named on screen without a reading must at least be there.
                const auto lido = m_lido ? m_lido : tabela.read(gBancoDados(), *k);
                const Table::Change r =
                    lido ? tabela.removeIfUnchanged(gBancoDados(), *k, {}, *lido) : Table::Change::Missing;
                // Nothing under the key: said, not passed over as if deleted.
                if (r == Table::Change::Missing)
                    DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
                else if (r == Table::Change::Stale)
                    DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
            } catch (const DatabaseError& e) {
                // A delete that failed is said so, never passed over as if it had been done.
                reportDatabaseError(this, e, kKeyErrorsGoOn);
            }
        }
    }
    botoesLimparFim(true);
    limpa();
}

}  // namespace vexqz
