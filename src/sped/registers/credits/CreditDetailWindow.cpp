#include "sped/registers/credits/CreditDetailWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/credits/CreditWindow.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

namespace {
class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

CreditDetailWindow::CreditDetailWindow(const CreditTax& tax, QWidget* parent)
    : JanelaNfp(parent), m_tax(tax), m_gateway(tax) {
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    txtReferencia = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtReferencia->setObjectName(QStringLiteral("txtReferencia"));
    txtReferencia->setFixedWidth(txtReferencia->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtCodTrib = novoCampo(QStringLiteral("txtCodTrib"), 3);
    txtCodTrib->setFixedWidth(txtCodTrib->fontMetrics().averageCharWidth() * 6 + 10);
    lblDescCodTrib = novaDescricao(QStringLiteral("lblDescCodTrib"));
    topo->addWidget(novoRotulo(QStringLiteral("lblReferencia"), QStringLiteral("Referência")));
    topo->addWidget(txtReferencia);
    topo->addSpacing(12);
    topo->addWidget(novoRotulo(QStringLiteral("lblCodTrib"), QStringLiteral("Tipo de crédito")));
    topo->addWidget(txtCodTrib);
    topo->addWidget(lblDescCodTrib, 1);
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
    barraBotoes(raiz, {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    desabilitaManutencao();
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

QVariantList CreditDetailWindow::chaveCompleta() const {
    QVariantList k = chaveCredito().params();
    for (const QString& s : chaveDetalhe()) k << s;
    return k;
}

void CreditDetailWindow::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void CreditDetailWindow::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

void CreditDetailWindow::defineBotoes(bool existe) {
    cmdIncluir->setEnabled(!existe);
    cmdAlterar->setEnabled(existe);
    cmdExcluir->setEnabled(existe);
}

std::optional<QSqlRecord> CreditDetailWindow::leDetalhe() {
    const auto r = tabela().read(gBancoDados(), chaveCompleta());
    if (r && (m_modo.isEmpty() || m_lidoChave != chaveCompleta())) {
        m_lido = r;
        m_lidoChave = chaveCompleta();
    }
    return r;
}

void CreditDetailWindow::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            gBancoDados().transaction([&] { tabela().insert(gBancoDados(), chaveCompleta(), valores()); });
            m_lido = tabela().read(gBancoDados(), chaveCompleta());
            m_lidoChave = chaveCompleta();
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        primeiroCampo()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void CreditDetailWindow::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            const QVariantList chave = chaveCompleta();
            if (!m_lido || m_lidoChave != chave) m_lido = tabela().read(gBancoDados(), chave);
            m_lidoChave = chave;
            const auto r = m_lido ? tabela().changeIfUnchanged(gBancoDados(), chave, valores(), *m_lido)
                                  : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                if (const auto atual = tabela().read(gBancoDados(), chave)) {
                    m_lido = atual;
                    preencheCampos(*atual);
                }
            } else {
                m_lido = tabela().read(gBancoDados(), chave);
            }
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        primeiroCampo()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void CreditDetailWindow::exclui() {
    botoesLimparFim(false);
    {
        Cursor c;
        desabilitaManutencao();
        const DocumentTable& t = tabela();
        try {
            int apagadas = 0;
            gBancoDados().transaction([&] {
                apagadas = gBancoDados().execute(
                    QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.config().table, t.keyCondition()),
                    t.keyParams(chaveCompleta()));
            });
            if (apagadas == 0) DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
        } catch (const DatabaseError& e) {
            // A delete that failed is said so, never passed over as if it had been done.
            nfp::relataErroGravacao(e);
        }
    }
    botoesLimparFim(true);
    limpa();
}

void CreditDetailWindow::limpa() {
    limpaCampos();
    m_lido.reset();
    desabilitaManutencao();
    primeiroCampo()->setFocus();
}

void CreditDetailWindow::navega(bool proximo) {
    Cursor c;
    desabilitaManutencao();
    normalizaParaNavegar();
    try {
        auto r = m_gateway.neighbourDetail(tabela(), chaveCredito(), chaveDetalhe().join(QString()), proximo);
        if (!r) {
            defineExtremo(proximo);
            r = m_gateway.neighbourDetail(tabela(), chaveCredito(), chaveDetalhe().join(QString()), proximo);
        }
        if (r) {
            m_lido = r;
            preencheCampos(*r);
            m_lidoChave = chaveCompleta();
        }
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
    focoAposNavegar()->setFocus();
    desabilitaManutencao();
}

void CreditDetailWindow::fim() {
    verificaFim();
    close();
}

}  // namespace vexqz
