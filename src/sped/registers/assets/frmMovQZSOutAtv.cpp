#include "sped/registers/assets/frmMovQZSOutAtv.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/assets/RegrasAtivo.h"
#include "sped/registers/assets/frmMovQZSOutAtvExl.h"
#include "sped/registers/assets/frmMovQZSOutAtvIer.h"
#include "sped/registers/assets/frmMovQZSOutAtvP.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

using nfp::marcaRotulo;

namespace {

QString empresa() { return gSessao().gCodigoEmp; }

class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};

QDate dataDe(const QString& ddmmyyyy) { return nfp::dataDe(ddmmyyyy); }

// Selects the item whose code (the text's leading part) is codigo; nothing when none.
bool selecionaCodigo(QComboBox* combo, const QString& codigo, int largura) {
    for (int i = 0; i < combo->count(); ++i)
        if (!codigo.isEmpty() && combo->itemText(i).left(largura) == codigo) {
            combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

}  // namespace

const QStringList& frmMovQZSOutAtv::itensIdentificacao() {
    static const QStringList l = {QStringLiteral("01 - Edificações e Benfeitorias"),
                                  QStringLiteral("02 - Edificações e Benfeitorias em Imóveis de Terceiros"),
                                  QStringLiteral("03 - Instalações"),
                                  QStringLiteral("04 - Máquinas"),
                                  QStringLiteral("05 - Equipamentos"),
                                  QStringLiteral("06 - Veículos"),
                                  QStringLiteral("99 - Outros")};
    return l;
}
const QStringList& frmMovQZSOutAtv::itensUtilizacao() {
    static const QStringList l = {QStringLiteral("1 - Produção de Bens Destinados a Venda"),
                                  QStringLiteral("2 - Prestação de Serviços"), QStringLiteral("3 - Locação a Terceiros"),
                                  QStringLiteral("9 - Outros")};
    return l;
}
const QStringList& frmMovQZSOutAtv::itensOrigem() {
    static const QStringList l = {QStringLiteral("0 - Operação no Mercado Interno"),
                                  QStringLiteral("1 - Operação de Importação")};
    return l;
}
const QStringList& frmMovQZSOutAtv::itensParcelas() {
    static const QStringList l = {QStringLiteral("0 - Operação relativa a Depreciação/Amortização"),
                                  QStringLiteral("1 - Integral (Mês de Aquisição)"),
                                  QStringLiteral("2 - 12 Meses"),
                                  QStringLiteral("3 - 24 Meses"),
                                  QStringLiteral("4 - 48 Meses"),
                                  QStringLiteral("5 - 6 Meses (Embalagens de bebidas frias)"),
                                  QStringLiteral("9 - Outra periodicidade definida em Lei")};
    return l;
}

frmMovQZSOutAtv::frmMovQZSOutAtv(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtv"));
    setWindowTitle(CaptionJanela(titulo()));
    constroi();
    desabilitaManutencao();
}

void frmMovQZSOutAtv::constroi() {
    auto campo = [this](const QString& nome, int largura, int colunas, bool numerico = false) {
        QLineEdit* e = novoCampo(nome, largura, numerico);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (colunas + 2) + 8);
        return e;
    };
    auto combo = [this](const QString& nome, const QStringList& itens) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        return c;
    };
    auto mascara = [this](const QString& nome, const QString& m, const QString& amostra) {
        auto* e = new MaskedEdit(m, this);
        e->setObjectName(nome);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(amostra) + 14);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblCodBCCred = novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito"));
    txtCodBCCred = campo(QStringLiteral("txtCodBCCred"), 2, 3);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    lblIndentBem = novoRotulo(QStringLiteral("lblIndentBem"),
                              QStringLiteral("Identificação dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado:"));
    txtIndentBem = combo(QStringLiteral("txtIndentBem"), itensIdentificacao());
    lblIndUtil = novoRotulo(QStringLiteral("lblIndUtil"),
                            QStringLiteral("Indicador da Utilização dos Bens Incorporados ao Ativo Imobilizado:"));
    txtIndUtil = combo(QStringLiteral("txtIndUtil"), itensUtilizacao());
    lblOrigem = novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Crédito"));
    txtOrigem = combo(QStringLiteral("txtOrigem"), itensOrigem());
    lblDataOper = novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação"));
    txtDataOper = mascara(QStringLiteral("txtDataOper"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    txtValorOper = campo(QStringLiteral("txtValorOper"), 23, 16, true);
    txtValorOperDed = campo(QStringLiteral("txtValorOperDed"), 23, 16, true);
    txtMesAdquisicao = mascara(QStringLiteral("txtMesAdquisicao"), QStringLiteral("##/####"), QStringLiteral("00/00000"));
    lblIndParcAAprop = novoRotulo(
        QStringLiteral("lblIndParcAAprop"),
        QStringLiteral("Indicador do Nº de Parc. a serem apropriadas (Crédito sobre Valor de Aquisição):"));
    txtIndParcAAprop = combo(QStringLiteral("txtIndParcAAprop"), itensParcelas());
    lblPeriodicidade = novoRotulo(QStringLiteral("lblPeriodicidade"), QStringLiteral("Periodicidade (Mêses)"));
    txtPeriodicidade = mascara(QStringLiteral("txtPeriodicidade"), QStringLiteral("####"), QStringLiteral("00000"));
    txtBCCredAq = campo(QStringLiteral("txtBCCredAq"), 23, 16, true);
    lblSTribPIS = novoRotulo(QStringLiteral("lblSTribPIS"),
                             QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP"));
    txtSTribPIS = campo(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    lblPercPIS = novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliq. (%)"));
    txtPercPIS = campo(QStringLiteral("txtPercPIS"), 23, 9, true);
    txtBCPIS = campo(QStringLiteral("txtBCPIS"), 23, 16, true);
    txtValorPIS = campo(QStringLiteral("txtValorPIS"), 23, 16, true);
    lblSTribCOFINS = novoRotulo(QStringLiteral("lblSTribCOFINS"),
                                QStringLiteral("Código da Situação Tributária referente ao COFINS"));
    txtSTribCOFINS = campo(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    lblPercCOFINS = novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliq. (%)"));
    txtPercCOFINS = campo(QStringLiteral("txtPercCOFINS"), 23, 9, true);
    txtBCCOFINS = campo(QStringLiteral("txtBCCOFINS"), 23, 16, true);
    txtValorCOFINS = campo(QStringLiteral("txtValorCOFINS"), 23, 16, true);
    txtCodigoConta = campo(QStringLiteral("txtCódigoConta"), 28, 28);
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));
    txtCentroCusto = campo(QStringLiteral("txtCentroCusto"), 28, 28);
    txtDescricaoCC = novaDescricao(QStringLiteral("txtDescriçãoCC"));
    txtObservacao = campo(QStringLiteral("txtObservacao"), 100, 60);
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 20);
    txtPChave->hide();
    for (QLineEdit* e : {txtValorOper, txtValorOperDed, txtBCCredAq, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS,
                         txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));

    int l = 0;
    g->addWidget(lblUnidade, l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 4);
    ++l;
    g->addWidget(lblCodBCCred, l, 0);
    g->addWidget(txtCodBCCred, l, 1);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 4);
    ++l;
    g->addWidget(lblIndentBem, l, 0, 1, 3);
    g->addWidget(txtIndentBem, l, 3, 1, 3);
    ++l;
    g->addWidget(lblIndUtil, l, 0, 1, 3);
    g->addWidget(txtIndUtil, l, 3, 1, 3);
    ++l;
    g->addWidget(lblOrigem, l, 0);
    g->addWidget(txtOrigem, l, 1, 1, 2);
    g->addWidget(lblDataOper, l, 3, Qt::AlignRight);
    g->addWidget(txtDataOper, l, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblValorOper"), QStringLiteral("Valor Total da Operação")), l, 0);
    g->addWidget(txtValorOper, l, 1, 1, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblValorOperDed"), QStringLiteral("Parcela Excluída da Base de Crédito")), l, 3,
                 Qt::AlignRight);
    g->addWidget(txtValorOperDed, l, 4, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("Label4"), QStringLiteral("Mês de Aquisição")), l, 0);
    g->addWidget(txtMesAdquisicao, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("Label10"), QStringLiteral("Base de Crédito de Aquisição")), l, 3,
                 Qt::AlignRight);
    g->addWidget(txtBCCredAq, l, 4, 1, 2);
    ++l;
    g->addWidget(lblIndParcAAprop, l, 0, 1, 3);
    g->addWidget(txtIndParcAAprop, l, 3, 1, 3);
    ++l;
    g->addWidget(lblPeriodicidade, l, 0);
    g->addWidget(txtPeriodicidade, l, 1);
    ++l;
    g->addWidget(lblSTribPIS, l, 0, 1, 2);
    g->addWidget(txtSTribPIS, l, 2);
    g->addWidget(lblDescSTribPIS, l, 3, 1, 3);
    ++l;
    g->addWidget(lblPercPIS, l, 0);
    g->addWidget(txtPercPIS, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("Label5"), QStringLiteral("Base de Calculo do PIS")), l, 2, Qt::AlignRight);
    g->addWidget(txtBCPIS, l, 3);
    g->addWidget(novoRotulo(QStringLiteral("Label8"), QStringLiteral("Valor do PIS")), l, 4, Qt::AlignRight);
    g->addWidget(txtValorPIS, l, 5);
    ++l;
    g->addWidget(lblSTribCOFINS, l, 0, 1, 2);
    g->addWidget(txtSTribCOFINS, l, 2);
    g->addWidget(lblDescSTribCOFINS, l, 3, 1, 3);
    ++l;
    g->addWidget(lblPercCOFINS, l, 0);
    g->addWidget(txtPercCOFINS, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("Label2"), QStringLiteral("Base de Calculo da COFINS")), l, 2, Qt::AlignRight);
    g->addWidget(txtBCCOFINS, l, 3);
    g->addWidget(novoRotulo(QStringLiteral("Label3"), QStringLiteral("Valor da COFINS")), l, 4, Qt::AlignRight);
    g->addWidget(txtValorCOFINS, l, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lbCódigoConta"), QStringLiteral("Código da Conta Contábil")), l, 0);
    g->addWidget(txtCodigoConta, l, 1, 1, 2);
    g->addWidget(txtDescricaoConta, l, 3, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCentroCusto"), QStringLiteral("Código do Centro de Custos")), l, 0);
    g->addWidget(txtCentroCusto, l, 1, 1, 2);
    g->addWidget(txtDescricaoCC, l, 3, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição Complementar")), l, 0);
    g->addWidget(txtObservacao, l, 1, 1, 5);
    g->setColumnStretch(5, 1);

    raiz->addWidget(novoRotulo(QStringLiteral("Label11"), QStringLiteral("Processo Referênciado")));
    grdProcRefNFS = new FlexGrid(this);
    grdProcRefNFS->setObjectName(QStringLiteral("grdProcRefNFS"));
    grdProcRefNFS->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProcRefNFS->setMinimumHeight(90);
    raiz->addWidget(grdProcRefNFS, 1);
    connect(grdProcRefNFS, &FlexGrid::rowDoubleClicked, this, [this](int linha) { abreProcesso(linha); });
    connect(grdProcRefNFS->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreProcesso(-1); });
    registra(grdProcRefNFS, QStringLiteral("Selecione o registro para detalhamento. F2 - Copia seleção"), {},
             [this] { grdProcRefNFS->copySelectionToClipboard(); });

    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdExcluirLote = novoBotao(QStringLiteral("cmdExcluirLote"), QStringLiteral("E&xcluir Lote"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    cmdImportar = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    barraBotoes(raiz, {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdAnterior, cmdProximo, cmdExcluirLote,
                       cmdImportar, cmdFim});

    const QString emp = empresa();
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 consultaF2(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                            QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"), {emp});
             });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaCodBCCred(); },
             [this] {
                 consultaF2(txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    registra(txtIndentBem,
             QStringLiteral("Selecione a identificação dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBem(); });
    registra(txtIndUtil,
             QStringLiteral("Selecione o indicador da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtil(); });
    registra(txtOrigem, QStringLiteral("Selecione o Indicador da origem do crédito."), [this] { validaOrigem(); });
    connect(txtIndentBem, &QComboBox::activated, this, [this] { validaIndentBem(); });
    connect(txtIndUtil, &QComboBox::activated, this, [this] { validaIndUtil(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    connect(txtIndParcAAprop, &QComboBox::activated, this, [this] { validaIndParcAAprop(); });
    registra(txtDataOper, QStringLiteral("Informe a data da operação. F2 - Consulta o Calendário."),
             [this] { validaDataOper(); },
             [this] {
                 abreCalendarioDoCampo(txtDataOper, false);
                 txtDataOper->setFocus();
             });
    registra(txtValorOper, QStringLiteral("Informe o Valor de Aquisição ou do Encargo de Depreciação/Amortização"),
             [this] { validaValorOper(); });
    registra(txtValorOperDed,
             QStringLiteral("Informe a parcela do Valor de Aquisição ou do Encargo de Depreciação/Amortização a excluir "
                            "da base de cálculo de crédito."),
             [this] { validaValorOperDed(); });
    registra(txtMesAdquisicao, QStringLiteral("Informe o mês e o ano da aquisição do bem."),
             [this] { validaMesAdquisicao(); });
    registra(txtIndParcAAprop, QStringLiteral("Selecione o indicador do Número de Parcelas a serem apropriadas."),
             [this] { validaIndParcAAprop(); });
    registra(txtPeriodicidade, QStringLiteral("Informe a periodicidade em meses."), [this] { validaPeriodicidade(); });
    registra(txtBCCredAq,
             QStringLiteral("Informe o Valor da Base de Cálculo do Crédito sobre Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaBCCredAq(); });
    registra(txtSTribPIS,
             QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"),
             [this] { validaSTribPIS(); },
             [this] {
                 consultaF2(txtSTribPIS, QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"));
             });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaPercPIS(); });
    registra(txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS."), [this] { validaBCPIS(); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValorPIS(); });
    registra(txtSTribCOFINS,
             QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos"),
             [this] { validaSTribCOFINS(); },
             [this] {
                 consultaF2(txtSTribCOFINS,
                            QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo"));
             });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaPercCOFINS(); });
    registra(txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS."), [this] { validaBCCOFINS(); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValorCOFINS(); });
    registra(txtCodigoConta,
             QStringLiteral("Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil"),
             [this] { validaCodigoConta(); },
             [this, emp] {
                 consultaF2(txtCodigoConta, QStringLiteral("Selecione uma Conta Contábil"),
                            QStringLiteral("SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE "
                                           "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"),
                            {emp});
             });
    registra(txtCentroCusto, QStringLiteral("Informe o Código do Centro de Custo. F2- Consulta Centros de Custo."),
             [this] { validaCentroCusto(); },
             [this, emp] {
                 consultaF2(txtCentroCusto, QStringLiteral("Selecione um Centro de Custo"),
                            QStringLiteral("SELECT CentroCusto as Codigo, Descricao AS Nome FROM QZCentroCusto WHERE "
                                           "CODIGOEMP = ? ORDER BY CentroCusto"),
                            {emp});
             });
    registra(txtObservacao, QStringLiteral("Descrição da operação."), [this] { validaObservacao(); });

    registraBotao(cmdIncluir, QStringLiteral("Incluir novas informações de operações"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar as informações da operação"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir as informações da operação"));
    registraBotao(cmdExcluirLote, QString());
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdImportar, QString());
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdExcluirLote, &QPushButton::clicked, this, [this] { abreExclusaoLote(); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { abreImportacao(); });
    connect(txtDataOper, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtDataOper->typedText();
        if (t.size() == 6) txtDataOper->setTypedText(DataComSeculo(t));
    });

    // Tab skips the periodicity (Enter reaches it for indicator "9").
    setTabOrder(txtObservacao, cmdExcluirLote);
    setTabOrder(cmdAnterior, cmdImportar);
    setTabOrder(cmdImportar, grdProcRefNFS);
    setTabOrder(grdProcRefNFS, txtPeriodicidade);
    carregaGrade();
    resize(960, 720);
}

void frmMovQZSOutAtv::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

void frmMovQZSOutAtv::consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql,
                                 const QVariantList& params) {
    gSessao().gTituloConsulta = titulo;
    gSessao().gSQLConsulta = sql;
    frmGridAll::consulta(this, campo, params);
}

// ---- state ------------------------------------------------------------------------------

void frmMovQZSOutAtv::desligaRotulos(int aPartirDe, int ate) {
    QLabel* rotulos[] = {lblUnidade,       lblCodBCCred, lblIndentBem, lblIndUtil,     lblOrigem,    lblDataOper,
                         lblIndParcAAprop, lblPeriodicidade, lblSTribPIS, lblPercPIS, lblSTribCOFINS, lblPercCOFINS};
    for (int i = aPartirDe; i < ate && i < 12; ++i) marcaRotulo(rotulos[i], false);
}

void frmMovQZSOutAtv::focoRecebido(QWidget* campo) {
    const QList<QWidget*> chaves = {txtUnidade,       txtCodBCCred,     txtIndentBem, txtIndUtil,     txtOrigem,
                                    txtDataOper,      txtIndParcAAprop, txtPeriodicidade, txtSTribPIS, txtPercPIS,
                                    txtSTribCOFINS,   txtPercCOFINS};
    const int i = int(chaves.indexOf(campo));
    if (i >= 0) {
        if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
        if (campo == txtIndentBem) desligaRotulos(2, 5);
        else desligaRotulos(i);
        desabilitaManutencao();
    } else if (campo == cmdLimpar && !txtPChave->text().trimmed().isEmpty()) {
        carregaGrade();
        txtPChave->clear();
    }
}

void frmMovQZSOutAtv::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
}

void frmMovQZSOutAtv::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

bool frmMovQZSOutAtv::aquisicao() const { return ativos::ehAquisicao(txtCodBCCred->text()); }

Valor frmMovQZSOutAtv::numero(QLineEdit* campo) const {
    return Valor::parse(campo->text().trimmed()).value_or(Valor());
}

void frmMovQZSOutAtv::mostraValor(QLineEdit* campo, Valor v, int decimais) { campo->setText(v.toDisplay(decimais)); }

QString frmMovQZSOutAtv::dataYmd() const {
    const QDate d = dataDe(DataComSeculo(txtDataOper->typedText()));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString frmMovQZSOutAtv::mesYm() const {
    const QString t = txtMesAdquisicao->typedText();
    return t.size() == 6 ? t.mid(2, 4) + t.left(2) : QStringLiteral("000000");
}

AssetOperationKey frmMovQZSOutAtv::chave() const {
    AssetOperationKey k;
    k.empresa = empresa();
    k.unidade = padTexto(TiraApostrofo(txtUnidade->text()), 8);
    k.bcCred = padTexto(TiraApostrofo(txtCodBCCred->text()), 2);
    k.indentBem = m_codIndentBem;
    k.indUtil = m_codIndUtil;
    k.origem = m_codOrigem;
    k.dataOper = dataYmd();
    k.indParcAAprop = m_codIndParc;
    k.periodicidade = txtPeriodicidade->typedText().toInt();
    k.stribPis = padTexto(TiraApostrofo(txtSTribPIS->text()), 2);
    k.aliqPis = numero(txtPercPIS).arredondado(4);
    k.stribCofins = padTexto(TiraApostrofo(txtSTribCOFINS->text()), 2);
    k.aliqCofins = numero(txtPercCOFINS).arredondado(4);
    return k;
}

AssetOperation frmMovQZSOutAtv::operacao() const {
    AssetOperation op;
    op.key = chave();
    op.valorOper = numero(txtValorOper);
    op.valorOperDed = numero(txtValorOperDed);
    op.baseCalcPis = numero(txtBCPIS);
    op.valorPis = numero(txtValorPIS);
    op.baseCalcCofins = numero(txtBCCOFINS);
    op.valorCofins = numero(txtValorCOFINS);
    op.codigoConta = padTexto(txtCodigoConta->text(), 28);
    op.centroCusto = padTexto(txtCentroCusto->text(), 28);
    op.descBem = padTexto(txtObservacao->text(), 150);
    op.mesAdquisicao = txtMesAdquisicao->typedText().trimmed().isEmpty() ? QStringLiteral("000000") : mesYm();
    op.baseCalcCredAq = numero(txtBCCredAq);
    if (!ativos::ehAquisicao(op.key.bcCred)) ativos::forcaDepreciacao(op);
    return op;
}

// ---- field validation -------------------------------------------------------------------

bool frmMovQZSOutAtv::validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql,
                                   const QVariantList& params, const QString& branco, const QString& ausente,
                                   bool brancoAceito) {
    descricao->clear();
    if (campo->text().trimmed().isEmpty()) {
        if (brancoAceito) {
            campo->setText(QString(largura, QLatin1Char(' ')));
            return true;
        }
        return recusa(campo, branco, MsgIcon::Warning);
    }
    campo->setText(padTexto(TiraApostrofo(campo->text()), largura));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(sql, params + QVariantList{campo->text()});
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (!r) return recusa(campo, ausente, MsgIcon::Warning);
    descricao->setText(r->value(0).toString().trimmed());
    return true;
}

bool frmMovQZSOutAtv::validaUnidade() {
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtCodBCCred)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

bool frmMovQZSOutAtv::validaCodBCCred() {
    if (!validaCodigo(txtCodBCCred, lblDescCodBCCred, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"),
                      {},
                      QStringLiteral("Código da Base de Cálculo do Crédito deverá ser informado para situação tributaria "
                                     "representativa de crédito"),
                      QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"), false))
        return false;
    marcaRotulo(lblCodBCCred, true);
    const int n = txtCodBCCred->text().trimmed().toInt();
    if (n < 9 || n > 11)
        return recusa(txtCodBCCred,
                      QStringLiteral("Código da Base de Cálculo do Crédito não representativo de Bens Incorporados, "
                                     "verifique e corrija."),
                      MsgIcon::Warning);
    avanca(txtIndentBem);
    return true;
}

bool frmMovQZSOutAtv::validaIndentBem() {
    const QString m = ativos::checaIdentificacao(txtIndentBem->currentText(), aquisicao(), &m_codIndentBem);
    if (!m.isEmpty()) return recusa(txtIndentBem, m, MsgIcon::Warning);
    marcaRotulo(lblIndentBem, true);
    avanca(txtIndUtil);
    return true;
}

bool frmMovQZSOutAtv::validaIndUtil() {
    const QString m = ativos::checaUtilizacao(txtIndUtil->currentText(), &m_codIndUtil);
    if (!m.isEmpty()) return recusa(txtIndUtil, m, MsgIcon::Warning);
    marcaRotulo(lblIndUtil, true);
    avanca(txtOrigem);
    return true;
}

bool frmMovQZSOutAtv::validaOrigem() {
    const QString m = ativos::checaOrigem(txtOrigem->currentText(), &m_codOrigem);
    if (!m.isEmpty()) return recusa(txtOrigem, m, MsgIcon::Warning);
    marcaRotulo(lblOrigem, true);
    avanca(txtDataOper);
    return true;
}

bool frmMovQZSOutAtv::validaDataOper() {
    if (!validaData(txtDataOper, QStringLiteral("Informe a data da operação."))) return false;
    marcaRotulo(lblDataOper, true);
    avanca(txtValorOper);
    return true;
}

void frmMovQZSOutAtv::calculaBases(Valor base) {
    mostraValor(txtBCPIS, base);
    mostraValor(txtBCCOFINS, base);
}

bool frmMovQZSOutAtv::validaValorOper() {
    Valor v;
    const QString m = ativos::checaValorOperacao(txtValorOper->text(), &v);
    if (!m.isEmpty()) return recusa(txtValorOper, m, MsgIcon::None);
    mostraValor(txtValorOper, v);
    if (m_modo.isEmpty()) {
        calculaBases(v);
        if (aquisicao()) mostraValor(txtBCCredAq, v);
    }
    avanca(txtValorOperDed);
    return true;
}

bool frmMovQZSOutAtv::validaValorOperDed() {
    Valor v;
    const QString m = ativos::checaValorExcluido(txtValorOperDed->text(), numero(txtValorOper), &v);
    if (!m.isEmpty()) return recusa(txtValorOperDed, m, MsgIcon::None);
    mostraValor(txtValorOperDed, v);
    if (m_modo.isEmpty()) {
        const Valor base = numero(txtValorOper) - v;
        if (!aquisicao()) {
            txtMesAdquisicao->setTypedText(QString());
            txtIndParcAAprop->setCurrentIndex(0);
            emValidacao([this] { return validaIndParcAAprop(); });
            txtPeriodicidade->setTypedText(QStringLiteral("0"));
            txtBCCredAq->setText(QStringLiteral("0"));
            calculaBases(base);
            avanca(txtSTribPIS);
        } else {
            mostraValor(txtBCCredAq, base);
            calculaBases(base);
            avanca(txtMesAdquisicao);
        }
    }
    return true;
}

bool frmMovQZSOutAtv::validaMesAdquisicao() {
    if (!aquisicao()) {
        txtMesAdquisicao->setTypedText(QString());
        avanca(txtSTribPIS);
        return true;
    }
    QString t = txtMesAdquisicao->typedText();
    const QString m = ativos::checaMesAquisicao(t, DataServidor().date());
    if (!m.isEmpty()) {
        const bool semIcone = m.startsWith(QStringLiteral("Período"));
        if (m.startsWith(QStringLiteral("Data"))) txtMesAdquisicao->setTypedText(t);
        return recusa(txtMesAdquisicao, m, semIcone ? MsgIcon::None : MsgIcon::Warning);
    }
    txtMesAdquisicao->setTypedText(t);
    avanca(txtIndParcAAprop);
    return true;
}

bool frmMovQZSOutAtv::validaIndParcAAprop() {
    const QString m =
        ativos::checaIndicadorParcelas(txtIndParcAAprop->currentText(), aquisicao(), &m_codIndParc, &m_periodicidade);
    if (!m.isEmpty()) return recusa(txtIndParcAAprop, m, MsgIcon::Warning);
    if (m_codIndParc != QLatin1String("9")) txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    marcaRotulo(lblIndParcAAprop, true);
    if (m_modo.isEmpty()) {
        if (m_periodicidade != 0) calculaBases(ativos::baseMensal(numero(txtBCCredAq), m_periodicidade));
        if (m_codIndParc == QLatin1String("9")) {
            txtPeriodicidade->setFocus();
        } else {
            marcaRotulo(lblPeriodicidade, true);
            (m_codIndParc == QLatin1String("0") ? static_cast<QWidget*>(txtSTribPIS) : txtBCCredAq)->setFocus();
        }
    }
    return true;
}

bool frmMovQZSOutAtv::validaPeriodicidade() {
    if (!aquisicao()) {
        txtPeriodicidade->setTypedText(QStringLiteral("0"));
        avanca(txtSTribPIS);
        return true;
    }
    int meses = 0;
    const QString m = ativos::checaPeriodicidade(txtPeriodicidade->typedText(), &meses);
    if (!m.isEmpty()) return recusa(txtPeriodicidade, m, MsgIcon::None);
    txtPeriodicidade->setTypedText(QString::number(meses));
    if (meses == m_periodicidade || m_codIndParc == QLatin1String("9")) {
        marcaRotulo(lblPeriodicidade, true);
        if (m_modo.isEmpty() && meses != 0) calculaBases(ativos::baseMensal(numero(txtBCCredAq), meses));
        avanca(txtBCCredAq);
    } else {
        // Another indicator fixes the months: its own come back.
        txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    }
    return true;
}

bool frmMovQZSOutAtv::validaBCCredAq() {
    Valor v;
    if (const QString m = ativos::checaValor(txtBCCredAq->text(), &v); !m.isEmpty())
        return recusa(txtBCCredAq, m, MsgIcon::None);
    const Valor liquido = numero(txtValorOper) - numero(txtValorOperDed);
    if (!aquisicao()) {
        txtMesAdquisicao->setTypedText(QString());
        txtIndParcAAprop->setCurrentIndex(0);
        emValidacao([this] { return validaIndParcAAprop(); });
        txtPeriodicidade->setTypedText(QStringLiteral("0"));
        txtBCCredAq->setText(QStringLiteral("0"));
        if (m_modo.isEmpty()) calculaBases(liquido);
        avanca(txtSTribPIS);
        return true;
    }
    if (const QString m = ativos::checaBaseAquisicao(v, numero(txtValorOper), numero(txtValorOperDed)); !m.isEmpty())
        return recusa(txtBCCredAq, m, MsgIcon::None);
    mostraValor(txtBCCredAq, v);
    const int meses = txtPeriodicidade->typedText().toInt();
    if (m_modo.isEmpty() && meses != 0) calculaBases(ativos::baseMensal(v, meses));
    avanca(txtSTribPIS);
    return true;
}

bool frmMovQZSOutAtv::validaSTribPIS() {
    if (!validaCodigo(txtSTribPIS, lblDescSTribPIS, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFSTPis WHERE CODIGO = ?"),
                      {},
                      QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em branco"),
                      QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija"),
                      false))
        return false;
    marcaRotulo(lblSTribPIS, true);
    avanca(txtPercPIS);
    return true;
}

bool frmMovQZSOutAtv::validaPercPIS() {
    Valor v;
    if (const QString m = ativos::checaTaxa(txtPercPIS->text(), &v); !m.isEmpty())
        return recusa(txtPercPIS, m, MsgIcon::None);
    mostraValor(txtPercPIS, v, 4);
    marcaRotulo(lblPercPIS, true);
    if (m_modo.isEmpty()) mostraValor(txtValorPIS, ativos::valorContribuicao(numero(txtBCPIS), v));
    avanca(txtBCPIS);
    return true;
}

bool frmMovQZSOutAtv::validaBCPIS() {
    Valor v;
    if (const QString m = ativos::checaValor(txtBCPIS->text(), &v); !m.isEmpty()) return recusa(txtBCPIS, m, MsgIcon::None);
    mostraValor(txtBCPIS, v);
    if (m_modo.isEmpty()) mostraValor(txtValorPIS, ativos::valorContribuicao(v, numero(txtPercPIS)));
    avanca(txtValorPIS);
    return true;
}

bool frmMovQZSOutAtv::validaValorPIS() {
    Valor v;
    if (const QString m = ativos::checaValor(txtValorPIS->text(), &v); !m.isEmpty())
        return recusa(txtValorPIS, m, MsgIcon::None);
    mostraValor(txtValorPIS, v);
    avanca(txtSTribCOFINS);
    return true;
}

bool frmMovQZSOutAtv::validaSTribCOFINS() {
    if (!validaCodigo(txtSTribCOFINS, lblDescSTribCOFINS, 2,
                      QStringLiteral("SELECT DESCRICAO FROM QZSRFSTCOFINS WHERE CODIGO = ?"), {},
                      QStringLiteral("Código da Situação Tributária referente a COFINS inválido. Não pode estar em branco"),
                      QStringLiteral("Código da Situação Tributária referente a COFINS não cadastrado. Verifique e corrija"),
                      false))
        return false;
    marcaRotulo(lblSTribCOFINS, true);
    avanca(txtPercCOFINS);
    return true;
}

bool frmMovQZSOutAtv::validaPercCOFINS() {
    Valor v;
    if (const QString m = ativos::checaTaxa(txtPercCOFINS->text(), &v); !m.isEmpty())
        return recusa(txtPercCOFINS, m, MsgIcon::None);
    mostraValor(txtPercCOFINS, v, 4);
    marcaRotulo(lblPercCOFINS, true);
    // The key is complete: look the operation up.
    const AssetOperationKey k = chave();
    std::optional<QSqlRecord> r;
    try {
        r = AssetOperationGateway(gBancoDados()).read(k);
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (r) {
        if (m_modo.isEmpty() || !(m_lidoChave == k)) {
            m_lido = r;
            m_lidoChave = k;
        }
        if (m_modo.isEmpty()) {
            mostraOperacao(*r);
            carregaGrade();
        }
        cmdIncluir->setEnabled(false);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(true);
    } else {
        cmdIncluir->setEnabled(true);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
        if (m_modo.isEmpty()) carregaGrade();
    }
    if (m_modo.isEmpty()) {
        atualizaDescricoes();
        mostraValor(txtValorCOFINS, ativos::valorContribuicao(numero(txtBCCOFINS), numero(txtPercCOFINS)));
        txtBCCOFINS->setFocus();
    }
    return true;
}

bool frmMovQZSOutAtv::validaBCCOFINS() {
    Valor v;
    if (const QString m = ativos::checaValor(txtBCCOFINS->text(), &v); !m.isEmpty())
        return recusa(txtBCCOFINS, m, MsgIcon::None);
    mostraValor(txtBCCOFINS, v);
    if (m_modo.isEmpty()) mostraValor(txtValorCOFINS, ativos::valorContribuicao(v, numero(txtPercCOFINS)));
    avanca(txtValorCOFINS);
    return true;
}

bool frmMovQZSOutAtv::validaValorCOFINS() {
    Valor v;
    if (const QString m = ativos::checaValor(txtValorCOFINS->text(), &v); !m.isEmpty())
        return recusa(txtValorCOFINS, m, MsgIcon::None);
    mostraValor(txtValorCOFINS, v);
    avanca(txtCodigoConta);
    return true;
}

bool frmMovQZSOutAtv::validaCodigoConta() {
    if (!validaCodigo(txtCodigoConta, txtDescricaoConta, 28,
                      QStringLiteral("SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'A' AND "
                                     "CODIGOCONTA = ?"),
                      {empresa()}, {}, QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija"),
                      true))
        return false;
    avanca(txtCentroCusto);
    return true;
}

bool frmMovQZSOutAtv::validaCentroCusto() {
    if (!validaCodigo(txtCentroCusto, txtDescricaoCC, 28,
                      QStringLiteral("SELECT DESCRICAO FROM QZCentroCusto WHERE CODIGOEMP = ? AND CENTROCUSTO = ?"),
                      {empresa()}, {}, QStringLiteral("Código do Centro de Custo não cadastrado, verifique e corrija"),
                      true))
        return false;
    avanca(txtObservacao);
    return true;
}

bool frmMovQZSOutAtv::validaObservacao() {
    txtObservacao->setText(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())).left(150));
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSOutAtv::validaTudo() {
    const QList<std::function<bool()>> passos = {
        [this] { return validaUnidade(); },       [this] { return validaCodBCCred(); },
        [this] { return validaIndentBem(); },     [this] { return validaIndUtil(); },
        [this] { return validaOrigem(); },        [this] { return validaDataOper(); },
        [this] { return validaValorOper(); },     [this] { return validaValorOperDed(); },
        [this] { return validaMesAdquisicao(); }, [this] { return validaIndParcAAprop(); },
        [this] { return validaPeriodicidade(); }, [this] { return validaBCCredAq(); },
        [this] { return validaSTribPIS(); },      [this] { return validaPercPIS(); },
        [this] { return validaBCPIS(); },         [this] { return validaValorPIS(); },
        [this] { return validaSTribCOFINS(); },   [this] { return validaPercCOFINS(); },
        [this] { return validaBCCOFINS(); },      [this] { return validaValorCOFINS(); },
        [this] { return validaCodigoConta(); },   [this] { return validaCentroCusto(); },
        [this] { return validaObservacao(); }};
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    // An acquisition needs its month: a blank one cannot be written.
    if (aquisicao() && txtMesAdquisicao->typedText().trimmed().isEmpty())
        return recusa(txtMesAdquisicao, QStringLiteral("Período inválido, informe o mês e o ano"), MsgIcon::None);
    return true;
}

void frmMovQZSOutAtv::atualizaDescricoes() {
    emValidacao([this] { return validaUnidade(); });
    emValidacao([this] { return validaCodBCCred(); });
    emValidacao([this] { return validaSTribPIS(); });
    emValidacao([this] { return validaSTribCOFINS(); });
    emValidacao([this] { return validaCodigoConta(); });
    emValidacao([this] { return validaCentroCusto(); });
}

// ---- rows -------------------------------------------------------------------------------

void frmMovQZSOutAtv::mostraOperacao(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    auto v = [&r](const char* c) { return Valor::fromVariant(r.value(QLatin1String(c))); };
    txtUnidade->setText(t("CODIGOUNIDADE"));
    txtCodBCCred->setText(t("BCCRED"));
    txtSTribPIS->setText(t("STRIBPIS"));
    txtSTribCOFINS->setText(t("STRIBCOFINS"));
    txtCodigoConta->setText(t("CODIGOCONTA"));
    txtCentroCusto->setText(t("CENTROCUSTO"));
    txtObservacao->setText(nfp::semBrancosFinais(t("DESCBEM")));
    m_modo = QStringLiteral("V");
    if (selecionaCodigo(txtIndentBem, t("INDENTBEM"), 2)) validaIndentBem();
    if (selecionaCodigo(txtIndUtil, t("INDUTIL"), 1)) validaIndUtil();
    if (selecionaCodigo(txtOrigem, t("ORIGEM"), 1)) validaOrigem();
    if (selecionaCodigo(txtIndParcAAprop, t("INDPARCAAPROP"), 1)) validaIndParcAAprop();
    m_modo.clear();
    m_codIndentBem = t("INDENTBEM");
    m_codIndUtil = t("INDUTIL");
    m_codOrigem = t("ORIGEM");
    m_codIndParc = t("INDPARCAAPROP");
    const QString d = t("DATAOPER");
    const QString ddmmyyyy = d.size() == 8 ? d.mid(6, 2) + d.mid(4, 2) + d.left(4) : QString();
    txtDataOper->setTypedText(dataDe(ddmmyyyy).isValid() ? ddmmyyyy : QString());
    const QString mes = t("MESADQUISICAO");
    const QString mmyyyy = mes.size() == 6 ? mes.mid(4, 2) + mes.left(4) : QString();
    txtMesAdquisicao->setTypedText(dataDe(QStringLiteral("01") + mmyyyy).isValid() ? mmyyyy : QString());
    m_periodicidade = r.value(QStringLiteral("PERIODICIDADE")).toInt();
    txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    mostraValor(txtValorOper, v("VALOROPER"));
    mostraValor(txtValorOperDed, v("VALOROPERDED"));
    mostraValor(txtBCCredAq, v("BASECALCCREDAQ"));
    mostraValor(txtBCPIS, v("BASECALCPIS"));
    mostraValor(txtValorPIS, v("VALORPIS"));
    mostraValor(txtBCCOFINS, v("BASECALCCOFINS"));
    mostraValor(txtValorCOFINS, v("VALORCOFINS"));
    mostraValor(txtPercPIS, v("ALIQPIS"), 4);
    mostraValor(txtPercCOFINS, v("ALIQCOFINS"), 4);
}

void frmMovQZSOutAtv::carregaGrade() {
    Cursor c;
    FlexGrid* grid = grdProcRefNFS;
    grid->setVisible(false);
    grid->clearRows();
    grid->setHeadings({QStringLiteral("Nº do Processo"), QStringLiteral("Origem")});
    try {
        // The processes of this operation alone: all 13 key columns.
        for (const AssetProcess& p : AssetOperationGateway(gBancoDados()).processes(chave()))
            grid->addRow({p.numeroProc, ativos::textoOrigemProcesso(p.origemP)});
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
    }
    if (grid->rows() == 0) grid->addRow();
    grid->ajustaColuna(0);
    grid->ajustaColuna(1);
    grid->ajustaCelula(-1, 1, 1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil"));
    const int livre = grid->viewport()->width() - grid->colWidth(0) - 4;
    if (livre > grid->colWidth(1)) grid->setColWidth(1, livre);
    grid->setCurrentRow(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

// ---- maintenance ------------------------------------------------------------------------

void frmMovQZSOutAtv::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            AssetOperationGateway(gBancoDados()).insert(operacao());
            carregaGrade();
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtUnidade->setFocus();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutAtv::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        AssetOperationGateway gateway(gBancoDados());
        try {
            const AssetOperation op = operacao();
            if (!m_lido || !(m_lidoChave == op.key)) {
                m_lido = gateway.read(op.key);
                m_lidoChave = op.key;
            }
            const auto r = m_lido ? gateway.change(op, *m_lido) : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                DialogService::instance().message(this, kMsgOperacaoNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                if (const auto atual = gateway.read(op.key)) {
                    m_lido = atual;
                    mostraOperacao(*atual);
                }
            } else {
                m_lido = gateway.read(op.key);
                carregaGrade();
            }
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        txtUnidade->setFocus();
    }
    botoesLimparFim(true);
}

void frmMovQZSOutAtv::exclui() {
    botoesLimparFim(false);
    desabilitaManutencao();
    const AssetOperationKey k = chave();
    AssetOperationGateway gateway(gBancoDados());
    try {
        bool apaga = true;
        if (gateway.countProcesses(k) > 0)
            apaga = DialogService::instance().message(
                        this, QStringLiteral("Operação possui processos cadastrados.\n\rConfirma a exclusão? "),
                        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) ==
                    MsgAnswer::Yes;
        if (apaga) {
            Cursor c;
            // The processes and the operation in one transaction.
            if (gateway.remove(k) == 0)
                DialogService::instance().message(this, kMsgOperacaoNaoEncontrada, MsgIcon::Warning);
        }
    } catch (const DatabaseError& e) {
        // A failed delete is reported, never passed over.
        nfp::relataErroGravacao(e);
    }
    botoesLimparFim(true);
    limpa();
}

void frmMovQZSOutAtv::limpa() {
    desligaRotulos(0);
    for (QLineEdit* e : {txtUnidade, txtCodBCCred, txtSTribPIS, txtSTribCOFINS, txtCodigoConta, txtCentroCusto,
                         txtObservacao})
        e->clear();
    txtDataOper->setTypedText(QString());
    txtMesAdquisicao->setTypedText(QString());
    txtPeriodicidade->setTypedText(QString());
    for (QLabel* l : {lblDescUnidade, lblDescCodBCCred, lblDescSTribPIS, lblDescSTribCOFINS, txtDescricaoConta,
                      txtDescricaoCC})
        l->clear();
    for (QLineEdit* e : {txtValorOper, txtValorOperDed, txtBCCredAq, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS,
                         txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));
    m_lido.reset();
    carregaGrade();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

void frmMovQZSOutAtv::navega(bool proximo) {
    {
        Cursor c;
        desabilitaManutencao();
        // The combo codes again from the lists.
        m_codIndentBem = padTexto(txtIndentBem->currentText().left(2), 2);
        m_codIndUtil = padTexto(txtIndUtil->currentText().left(1), 1);
        m_codOrigem = padTexto(txtOrigem->currentText().left(1), 1);
        m_codIndParc = txtIndParcAAprop->currentText().left(1);
        txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
        txtCodBCCred->setText(padTexto(TiraApostrofo(txtCodBCCred->text()), 2));
        txtSTribPIS->setText(padTexto(TiraApostrofo(txtSTribPIS->text()), 2));
        txtSTribCOFINS->setText(padTexto(TiraApostrofo(txtSTribCOFINS->text()), 2));
        try {
            const auto r = AssetOperationGateway(gBancoDados()).browse(chave(), proximo);
            if (r) {
                mostraOperacao(*r);
                m_lido = r;
                m_lidoChave = AssetOperationKey::from(*r);
            } else {
                // No operation at all: the far end of the key stays in the fields.
                const QChar f = proximo ? QLatin1Char(' ') : QLatin1Char('Z');
                txtUnidade->setText(QString(8, f));
                txtCodBCCred->setText(QString(2, f));
                txtSTribPIS->setText(QString(2, f));
                txtSTribCOFINS->setText(QString(2, f));
            }
        } catch (const DatabaseError& e) {
            MostraErroBanco(e);
            nfp::encerraPrograma();
        }
        atualizaDescricoes();
        carregaGrade();
    }
    txtUnidade->setFocus();
    desabilitaManutencao();
}

// ---- sub-windows ------------------------------------------------------------------------

QWidget* frmMovQZSOutAtv::abreProcesso(int linha) {
    emValidacao([this] { return validaDataOper(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    auto* w = new frmMovQZSOutAtvP;
    w->defineOperacao(chave(), lblDescUnidade->text(), lblDescCodBCCred->text(), txtIndentBem->currentText(),
                      txtIndUtil->currentText(), txtOrigem->currentText(), txtIndParcAAprop->currentText(),
                      txtDataOper->typedText(), lblDescSTribPIS->text(), lblDescSTribCOFINS->text());
    if (linha >= 0 && linha < grdProcRefNFS->rows() && !grdProcRefNFS->textMatrix(linha, 0).trimmed().isEmpty()) {
        grdProcRefNFS->setCurrentRow(linha);
        w->preencheDaGrade(grdProcRefNFS->textMatrix(linha, 0), grdProcRefNFS->textMatrix(linha, 1));
    }
    QPointer<frmMovQZSOutAtv> eu(this);
    abreDetalheDocumento(this, w, [eu] {
        if (eu) eu->retorno();
    });
    w->txtNumeroProc->setFocus();
    return w;
}

namespace {
// Opens a window that passes nothing back: this window and its menu entry wait for its end.
QWidget* abreSemRetorno(QWidget* abridor, QWidget* w) {
    WindowHost::setEntryEnabled(abridor, false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> quem(abridor);
    QObject::connect(w, &QObject::destroyed, abridor, [quem] {
        if (quem) WindowHost::setEntryEnabled(quem, true);
    });
    WindowHost::showChild(w);
    return w;
}
}  // namespace

QWidget* frmMovQZSOutAtv::abreImportacao() { return abreSemRetorno(this, new frmMovQZSOutAtvIer); }

QWidget* frmMovQZSOutAtv::abreExclusaoLote() { return abreSemRetorno(this, new frmMovQZSOutAtvExl); }

void frmMovQZSOutAtv::retorno() {
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // Without a visible window the focus never arrives: reload here too.
    if (!txtPChave->text().trimmed().isEmpty()) {
        carregaGrade();
        txtPChave->clear();
    }
}

}  // namespace vexqz
