#include "sped/registers/other/frmMovQZSOutDccP.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"

namespace vexqz {

using outras::Ampulheta;

frmMovQZSOutDccP::frmMovQZSOutDccP(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccP"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto travado = [this](const QString& nome, int largura) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (largura + 2) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtIndOper = novaDescricao(QStringLiteral("txtIndOper"));
    txtIndOper->setWordWrap(true);
    xIndOper = novoRotulo(QStringLiteral("xIndOper"), QString());
    xIndOper->hide();
    txtCodParticipante = travado(QStringLiteral("txtCodParticipante"), 14);
    lblDescricaoParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    txtMercadoria = travado(QStringLiteral("txtMercadoria"), 20);
    lblDescricaoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    txtDataOper = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataOper->setObjectName(QStringLiteral("txtDataOper"));
    txtDataOper->setReadOnly(true);
    txtDataOper->setFocusPolicy(Qt::NoFocus);
    txtDataOper->setMinimumWidth(txtDataOper->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtDataOper->setMaximumWidth(txtDataOper->minimumWidth());
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 15);
    txtNumeroProc->setMinimumWidth(txtNumeroProc->fontMetrics().averageCharWidth() * 17 + 8);
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems(outras::itensOrigemProcesso());
    txtOrigem->setCurrentIndex(-1);

    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndOper"), QStringLiteral("Tipo de Operação")), l, 0);
    g->addWidget(txtIndOper, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), l, 0);
    g->addWidget(txtCodParticipante, l, 1);
    g->addWidget(lblDescricaoParticipante, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código da Mercadoria/Serviço")), l, 0);
    g->addWidget(txtMercadoria, l, 1);
    g->addWidget(lblDescricaoMercadoria, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação")), l, 0);
    g->addWidget(txtDataOper, l, 1);
    ++l;
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    g->addWidget(linha, l, 0, 1, 3);
    ++l;
    g->addWidget(lblNumeroProc, l, 0);
    g->addWidget(txtNumeroProc, l, 1, Qt::AlignLeft);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Processo")), l, 0);
    g->addWidget(txtOrigem, l, 1, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    raiz->addStretch(1);

    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});
    setTabOrder(txtNumeroProc, txtOrigem);
    setTabOrder(txtOrigem, cmdIncluir);

    registra(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
             [this] { validaNumero(); }, [] {});
    registra(txtOrigem, QStringLiteral("Selecione a Origem do Processo."), [this] { validaOrigem(); }, [] {});
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    registraBotao(cmdIncluir, QStringLiteral("Incluir informações do processo ou ato concessório no cadastro"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar os dados do processo ou ato concessório"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir Informação do processo ou ato concessório no cadastro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdLimpar, QString());
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    desabilitaManutencao();
    resize(760, 340);
}

void frmMovQZSOutDccP::defineOperacao(const OtherOperationKey& chave, const QString& descUnidade,
                                      const QString& textoIndOper, const QString& descParticipante,
                                      const QString& descMercadoria, const QString& dataDdmmyyyy) {
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    xIndOper->setText(chave.indOper);
    txtIndOper->setText(textoIndOper);
    txtCodParticipante->setText(chave.participante);
    lblDescricaoParticipante->setText(descParticipante);
    txtMercadoria->setText(chave.mercadoria);
    lblDescricaoMercadoria->setText(descMercadoria);
    txtDataOper->setTypedText(dataDdmmyyyy);
}

void frmMovQZSOutDccP::preencheDaGrade(const QString& numero, const QString& origem) {
    txtNumeroProc->setText(numero);
    const int i = txtOrigem->findText(origem);
    if (i >= 0) txtOrigem->setCurrentIndex(i);
}

void frmMovQZSOutDccP::focoRecebido(QWidget* campo) {
    if (campo == txtNumeroProc) {
        desabilitaManutencao();
        nfp::marcaRotulo(lblNumeroProc, false);
    }
}

void frmMovQZSOutDccP::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void frmMovQZSOutDccP::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

bool frmMovQZSOutDccP::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
                      MsgIcon::Warning);
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    std::optional<QSqlRecord> r;
    try {
        r = OtherOperationGateway(gBancoDados()).readProcess(m_chave, txtNumeroProc->text());
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (r && m_modo.isEmpty()) mostra(*r);
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    nfp::marcaRotulo(lblNumeroProc, true);
    avanca(txtOrigem);
    return true;
}

bool frmMovQZSOutDccP::validaOrigem() {
    const QString t = txtOrigem->currentText();
    if (txtOrigem->currentIndex() < 0 || t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(txtOrigem, QStringLiteral("Origem do Processo inválido, verifique e corrija"), MsgIcon::Warning);
    m_origem = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSOutDccP::validaTudo() {
    return emValidacao([this] { return validaNumero(); }) && emValidacao([this] { return validaOrigem(); });
}

void frmMovQZSOutDccP::mostra(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    if (outras::selecionaCodigo(txtOrigem, r.value(QStringLiteral("ORIGEM")).toString()))
        emValidacao([this] { return validaOrigem(); });
}

void frmMovQZSOutDccP::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Ampulheta a;
        desabilitaManutencao();
        try {
            OtherOperationGateway(gBancoDados()).insertProcess(m_chave, {txtNumeroProc->text(), m_origem});
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtNumeroProc->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutDccP::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Ampulheta a;
        desabilitaManutencao();
        try {
            if (OtherOperationGateway(gBancoDados()).changeProcess(m_chave, {txtNumeroProc->text(), m_origem}) == 0)
                DialogService::instance().message(this, kMsgOutraNaoEncontrada, MsgIcon::Warning);
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtNumeroProc->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutDccP::exclui() {
    botoesLimparFim(false);
    {
        Ampulheta a;
        desabilitaManutencao();
        try {
            if (OtherOperationGateway(gBancoDados()).removeProcess(m_chave, txtNumeroProc->text()) == 0)
                DialogService::instance().message(this, kMsgOutraNaoEncontrada, MsgIcon::Warning);
        } catch (const DatabaseError& e) {
            // A failed delete is reported, never passed over.
            nfp::relataErroGravacao(e);
        }
    }
    botoesLimparFim(true);
    limpa();
}

void frmMovQZSOutDccP::limpa() {
    nfp::marcaRotulo(lblNumeroProc, false);
    txtNumeroProc->clear();
    desabilitaManutencao();
    txtNumeroProc->setFocus();
}

void frmMovQZSOutDccP::navega(bool proximo) {
    Ampulheta a;
    desabilitaManutencao();
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    try {
        const auto r = OtherOperationGateway(gBancoDados()).browseProcess(m_chave, txtNumeroProc->text(), proximo);
        if (r) mostra(*r);
        else txtNumeroProc->setText(QString(15, proximo ? QLatin1Char(' ') : QLatin1Char('Z')));
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
    txtNumeroProc->setFocus();
    desabilitaManutencao();
}

}  // namespace vexqz
