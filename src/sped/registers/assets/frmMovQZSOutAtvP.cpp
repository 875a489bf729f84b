#include "sped/registers/assets/frmMovQZSOutAtvP.h"

#include <QApplication>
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

namespace vexqz {

namespace {
class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

frmMovQZSOutAtvP::frmMovQZSOutAtvP(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvP"));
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
    auto mascara = [this](const QString& nome, const QString& m, const QString& amostra) {
        auto* e = new MaskedEdit(m, this);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(amostra) + 14);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    auto oculto = [this](const QString& nome) {
        QLabel* l = novoRotulo(nome, QString());
        l->hide();
        return l;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtCodBCCred = travado(QStringLiteral("txtCodBCCred"), 2);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    txtIndentBem = novaDescricao(QStringLiteral("txtIndentBem"));
    txtIndUtil = novaDescricao(QStringLiteral("txtIndUtil"));
    txtOrigem = novaDescricao(QStringLiteral("txtOrigem"));
    txtIndParcAAprop = novaDescricao(QStringLiteral("txtIndParcAAprop"));
    xIndentBem = oculto(QStringLiteral("xIndentBem"));
    xIndUtil = oculto(QStringLiteral("xIndUtil"));
    xOrigem = oculto(QStringLiteral("xOrigem"));
    xIndParcAAprop = oculto(QStringLiteral("xIndParcAAprop"));
    txtDataOper = mascara(QStringLiteral("txtDataOper"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    txtPeriodicidade = mascara(QStringLiteral("txtPeriodicidade"), QStringLiteral("####"), QStringLiteral("00000"));
    txtSTribPIS = travado(QStringLiteral("txtSTribPIS"), 2);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = travado(QStringLiteral("txtPercPIS"), 9);
    txtPercPIS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSTribCOFINS = travado(QStringLiteral("txtSTribCOFINS"), 2);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = travado(QStringLiteral("txtPercCOFINS"), 9);
    txtPercCOFINS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 15);
    txtNumeroProc->setMinimumWidth(txtNumeroProc->fontMetrics().averageCharWidth() * 17 + 8);
    txtOrigemP = new QComboBox(this);
    txtOrigemP->setObjectName(QStringLiteral("txtOrigemP"));
    txtOrigemP->addItems({ativos::textoOrigemProcesso(QStringLiteral("1")), ativos::textoOrigemProcesso(QStringLiteral("3")),
                          ativos::textoOrigemProcesso(QStringLiteral("9"))});
    txtOrigemP->setCurrentIndex(-1);

    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), l, 0);
    g->addWidget(txtCodBCCred, l, 1);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndentBem"),
                            QStringLiteral("Identificação dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado:")),
                 l, 0, 1, 2);
    g->addWidget(txtIndentBem, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndUtil"),
                            QStringLiteral("Indicador da Utilização dos Bens Incorporados ao Ativo Imobilizado:")),
                 l, 0, 1, 2);
    g->addWidget(txtIndUtil, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Crédito")), l, 0);
    g->addWidget(txtOrigem, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação")), l, 0);
    g->addWidget(txtDataOper, l, 1);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndParcAAprop"),
                            QStringLiteral("Indicador do Nº de Parc. a serem apropriadas (Crédito sobre Valor de "
                                           "Aquisição):")),
                 l, 0, 1, 2);
    g->addWidget(txtIndParcAAprop, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPeriodicidade"), QStringLiteral("Periodicidade (Mêses)")), l, 0);
    g->addWidget(txtPeriodicidade, l, 1);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribPIS"),
                            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                 l, 0);
    g->addWidget(txtSTribPIS, l, 1);
    g->addWidget(lblDescSTribPIS, l, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliq. (%)")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercPIS, l, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribCOFINS"),
                            QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                 l, 0);
    g->addWidget(txtSTribCOFINS, l, 1);
    g->addWidget(lblDescSTribCOFINS, l, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliq. (%)")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercCOFINS, l, 4);
    ++l;
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    g->addWidget(linha, l, 0, 1, 5);
    ++l;
    g->addWidget(lblNumeroProc, l, 0);
    g->addWidget(txtNumeroProc, l, 1, 1, 2, Qt::AlignLeft);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigemP"), QStringLiteral("Origem do Processo")), l, 0);
    g->addWidget(txtOrigemP, l, 1, 1, 2, Qt::AlignLeft);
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
    setTabOrder(txtNumeroProc, txtOrigemP);
    setTabOrder(txtOrigemP, cmdIncluir);
    setTabOrder(cmdIncluir, cmdExcluir);
    setTabOrder(cmdExcluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdLimpar);
    setTabOrder(cmdLimpar, cmdFim);
    setTabOrder(cmdFim, cmdAnterior);
    setTabOrder(cmdAnterior, cmdProximo);

    registra(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
             [this] { validaNumero(); }, [] {});
    registra(txtOrigemP, QStringLiteral("Selecione a Origem do Processo."), [this] { validaOrigem(); }, [] {});
    connect(txtOrigemP, &QComboBox::activated, this, [this] { validaOrigem(); });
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
    resize(820, 480);
}

void frmMovQZSOutAtvP::defineOperacao(const AssetOperationKey& chave, const QString& descUnidade,
                                      const QString& descBCCred, const QString& textoIndentBem,
                                      const QString& textoIndUtil, const QString& textoOrigem,
                                      const QString& textoIndParc, const QString& dataDdmmyyyy,
                                      const QString& descSTribPIS, const QString& descSTribCOFINS) {
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    txtCodBCCred->setText(chave.bcCred);
    lblDescCodBCCred->setText(descBCCred);
    xIndentBem->setText(chave.indentBem);
    txtIndentBem->setText(textoIndentBem);
    xIndUtil->setText(chave.indUtil);
    txtIndUtil->setText(textoIndUtil);
    xOrigem->setText(chave.origem);
    txtOrigem->setText(textoOrigem);
    xIndParcAAprop->setText(chave.indParcAAprop);
    txtIndParcAAprop->setText(textoIndParc);
    txtDataOper->setTypedText(dataDdmmyyyy);
    txtPeriodicidade->setTypedText(QString::number(chave.periodicidade));
    txtSTribPIS->setText(chave.stribPis);
    lblDescSTribPIS->setText(descSTribPIS);
    txtPercPIS->setText(chave.aliqPis.toDisplay(4));
    txtSTribCOFINS->setText(chave.stribCofins);
    lblDescSTribCOFINS->setText(descSTribCOFINS);
    txtPercCOFINS->setText(chave.aliqCofins.toDisplay(4));
}

void frmMovQZSOutAtvP::preencheDaGrade(const QString& numero, const QString& origem) {
    txtNumeroProc->setText(numero);
    const int i = txtOrigemP->findText(origem);
    if (i >= 0) txtOrigemP->setCurrentIndex(i);
}

void frmMovQZSOutAtvP::focoRecebido(QWidget* campo) {
    if (campo == txtNumeroProc) {
        desabilitaManutencao();
        nfp::marcaRotulo(lblNumeroProc, false);
    }
}

void frmMovQZSOutAtvP::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void frmMovQZSOutAtvP::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

bool frmMovQZSOutAtvP::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo ou ato concessório."),
                      MsgIcon::Warning);
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    std::optional<QSqlRecord> r;
    try {
        r = AssetOperationGateway(gBancoDados()).readProcess(m_chave, txtNumeroProc->text());
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (r) {
        if (m_modo.isEmpty()) mostra(*r);
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    } else {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
    }
    nfp::marcaRotulo(lblNumeroProc, true);
    avanca(txtOrigemP);
    return true;
}

bool frmMovQZSOutAtvP::validaOrigem() {
    const QString t = txtOrigemP->currentText();
    if (txtOrigemP->currentIndex() < 0 || t.trimmed().isEmpty())
        return recusa(txtOrigemP, QStringLiteral("Origem do Processo deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("139").contains(t.at(0)))
        return recusa(txtOrigemP, QStringLiteral("Origem do Processo inválido, verifique e corrija"), MsgIcon::Warning);
    m_origem = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSOutAtvP::validaTudo() {
    return emValidacao([this] { return validaNumero(); }) && emValidacao([this] { return validaOrigem(); });
}

void frmMovQZSOutAtvP::mostra(const QSqlRecord& r) {
    txtNumeroProc->setText(r.value(QStringLiteral("NUMEROPROC")).toString());
    const int i = txtOrigemP->findText(ativos::textoOrigemProcesso(r.value(QStringLiteral("ORIGEMP")).toString()));
    if (i >= 0) {
        txtOrigemP->setCurrentIndex(i);
        emValidacao([this] { return validaOrigem(); });
    }
}

void frmMovQZSOutAtvP::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            AssetOperationGateway(gBancoDados()).insertProcess(m_chave, {txtNumeroProc->text(), m_origem});
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtNumeroProc->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutAtvP::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            if (AssetOperationGateway(gBancoDados()).changeProcess(m_chave, {txtNumeroProc->text(), m_origem}) == 0)
                DialogService::instance().message(this, kMsgOperacaoNaoEncontrada, MsgIcon::Warning);
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtNumeroProc->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutAtvP::exclui() {
    botoesLimparFim(false);
    {
        Cursor c;
        desabilitaManutencao();
        try {
            if (AssetOperationGateway(gBancoDados()).removeProcess(m_chave, txtNumeroProc->text()) == 0)
                DialogService::instance().message(this, kMsgOperacaoNaoEncontrada, MsgIcon::Warning);
        } catch (const DatabaseError& e) {
            // A failed delete is reported, never passed over.
            nfp::relataErroGravacao(e);
        }
    }
    botoesLimparFim(true);
    limpa();
}

void frmMovQZSOutAtvP::limpa() {
    nfp::marcaRotulo(lblNumeroProc, false);
    txtNumeroProc->clear();
    desabilitaManutencao();
    txtNumeroProc->setFocus();
}

void frmMovQZSOutAtvP::navega(bool proximo) {
    Cursor c;
    desabilitaManutencao();
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 15));
    try {
        const auto r = AssetOperationGateway(gBancoDados()).browseProcess(m_chave, txtNumeroProc->text(), proximo);
        if (r) mostra(*r);
        else txtNumeroProc->setText(proximo ? QString(15, QLatin1Char(' ')) : QString(15, QLatin1Char('Z')));
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
    txtNumeroProc->setFocus();
    desabilitaManutencao();
}

}  // namespace vexqz
