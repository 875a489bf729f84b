/*
 * Runs the window in which fixed-asset credit operations are typed, looked up and browsed, on top
 * of the shared behaviour of AssetOperationWindow. Each field has a validator that applies the
 * ativos rules, rewrites the field in its standard form and moves on; the list validators also
 * leave their codes in the m_cod members. chave() joins fields and codes into the operation's key,
 * and validaPercCOFINS looks the operation up once the last key part is in. A stored row comes
 * back through mostraOperacao, while operacao() collects the fields into a record. Amounts are
 * proposed only while m_modo is empty, so a validator run in another mode leaves them as they are.
 */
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
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/assets/RegrasAtivo.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/assets/frmMovQZSOutAtvExl.h"
#include "sped/registers/assets/frmMovQZSOutAtvIer.h"
#include "sped/registers/assets/frmMovQZSOutAtvP.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "platform/Keys.h"

namespace vexqz {

// checaIdentificacao reads the code from the first two characters and accepts 1 to 6 and 99, so a
// new item needs its code at the front and a matching change in that check. The list is built once
// and handed out by reference.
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
// The code is the first character alone, and checaUtilizacao accepts just these four digits.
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
// The "0" item has to stay first: validaValorOperDed and validaBCCredAq choose it by index 0 for a
// depreciation. The months behind the other items come from periodicidadeImplicita, not from these
// texts.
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

frmMovQZSOutAtv::frmMovQZSOutAtv(QWidget* parent)
    : AssetOperationWindow({.perguntaProcessos = QStringLiteral("Operação possui processos cadastrados.\n\rConfirma a exclusão? "),
                      .dicaIncluir = QStringLiteral("Incluir novas informações de operações"),
                      .dicaAlterar = QStringLiteral("Alterar as informações da operação"),
                      .dicaExcluir = QStringLiteral("Excluir as informações da operação"),
                      .mensagemNaoEncontrada = kMsgOperacaoNaoEncontrada},
                     parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtv"));
    setWindowTitle(CaptionJanela(titulo()));
    constroi();
    desabilitaManutencao();
}

// Creates the fields first, then lays them out, makes the buttons and ties each field to its
// validator. The order matters because the layout, registra and setTabOrder all take the widget
// pointers as they are at that moment.
void frmMovQZSOutAtv::constroi() {
    auto combo = [this](const QString& nome, const QStringList& itens) { return outras::novaLista(this, nome, itens); };
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = novoCampoColunas(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblCodBCCred = novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito"));
    txtCodBCCred = novoCampoColunas(QStringLiteral("txtCodBCCred"), 2, 3);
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
    txtDataOper = novaMascara(QStringLiteral("txtDataOper"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    txtValorOper = novoCampoColunas(QStringLiteral("txtValorOper"), 23, 16, true);
    txtValorOperDed = novoCampoColunas(QStringLiteral("txtValorOperDed"), 23, 16, true);
    txtMesAdquisicao = novaMascara(QStringLiteral("txtMesAdquisicao"), QStringLiteral("##/####"), QStringLiteral("00/00000"));
    lblIndParcAAprop = novoRotulo(
        QStringLiteral("lblIndParcAAprop"),
        QStringLiteral("Indicador do Nº de Parc. a serem apropriadas (Crédito sobre Valor de Aquisição):"));
    txtIndParcAAprop = combo(QStringLiteral("txtIndParcAAprop"), itensParcelas());
    lblPeriodicidade = novoRotulo(QStringLiteral("lblPeriodicidade"), QStringLiteral("Periodicidade (Mêses)"));
    txtPeriodicidade = novaMascara(QStringLiteral("txtPeriodicidade"), QStringLiteral("####"), QStringLiteral("00000"));
    txtBCCredAq = novoCampoColunas(QStringLiteral("txtBCCredAq"), 23, 16, true);
    lblSTribPIS = novoRotulo(QStringLiteral("lblSTribPIS"),
                             QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP"));
    txtSTribPIS = novoCampoColunas(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    lblPercPIS = novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliq. (%)"));
    txtPercPIS = novoCampoColunas(QStringLiteral("txtPercPIS"), 23, 9, true);
    txtBCPIS = novoCampoColunas(QStringLiteral("txtBCPIS"), 23, 16, true);
    txtValorPIS = novoCampoColunas(QStringLiteral("txtValorPIS"), 23, 16, true);
    lblSTribCOFINS = novoRotulo(QStringLiteral("lblSTribCOFINS"),
                                QStringLiteral("Código da Situação Tributária referente ao COFINS"));
    txtSTribCOFINS = novoCampoColunas(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    lblPercCOFINS = novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliq. (%)"));
    txtPercCOFINS = novoCampoColunas(QStringLiteral("txtPercCOFINS"), 23, 9, true);
    txtBCCOFINS = novoCampoColunas(QStringLiteral("txtBCCOFINS"), 23, 16, true);
    txtValorCOFINS = novoCampoColunas(QStringLiteral("txtValorCOFINS"), 23, 16, true);
    criaCamposConta();
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 20);
    txtPChave->hide();
    // The amounts start at "0" instead of blank, the same state limpaCampos brings back.
    for (QLineEdit* e : {txtValorOper, txtValorOperDed, txtBCCredAq, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS,
                         txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));

    // l is the running grid row. Each block fills one row of the six columns, so a new row is a
    // block with its own ++l and the ones below move down by themselves.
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
    poeCamposConta(g, l, QStringLiteral("lblDescricao"));
    g->setColumnStretch(5, 1);

    criaGrade(raiz, QStringLiteral("Label11"));
    // criaBotoes is given the members themselves and barraBotoes their current values, so the
    // buttons must be created before the bar is filled.
    criaBotoes({&JanelaOperacao::cmdIncluir, &JanelaOperacao::cmdAlterar, &JanelaOperacao::cmdExcluir,
                &JanelaOperacao::cmdExcluirLote, &JanelaOperacao::cmdLimpar, &JanelaOperacao::cmdFim,
                &JanelaOperacao::cmdProximo, &JanelaOperacao::cmdAnterior, &JanelaOperacao::cmdImportar});
    barraBotoes(raiz, {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdProximo, cmdAnterior, cmdExcluirLote,
                       cmdImportar, cmdFim});

    // registra takes the field, its hint, its validator and, where there is one, the function that
    // opens the lookup list.
    registra(txtUnidade, outras::kDicaUnidade, [this] { validaUnidade(); },
             [this] { outras::consultaUnidade(this, txtUnidade); });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaCodBCCred(); },
             [this] {
                 outras::consulta(this, txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    registra(txtIndentBem,
             QStringLiteral("Selecione a identificação dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBem(); });
    registra(txtIndUtil,
             QStringLiteral("Selecione o indicador da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtil(); });
    registra(txtOrigem, QStringLiteral("Selecione o Indicador da origem do crédito."), [this] { validaOrigem(); });
    // A choice in a list is validated at once, without waiting for the field to be left. Qt emits
    // activated for the user's choices only, so code that calls setCurrentIndex has to run the
    // validator itself.
    connect(txtIndentBem, &QComboBox::activated, this, [this] { validaIndentBem(); });
    connect(txtIndUtil, &QComboBox::activated, this, [this] { validaIndUtil(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    connect(txtIndParcAAprop, &QComboBox::activated, this, [this] { validaIndParcAAprop(); });
    registraDataOper(QStringLiteral("Informe a data da operação. F2 - Consulta o Calendário."));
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
    registraCodigo(Codigo::SituacaoPis, txtSTribPIS, [this] { validaSTribPIS(); });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaPercPIS(); });
    registra(txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS."), [this] { validaBCPIS(); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValorPIS(); });
    registraCodigo(Codigo::SituacaoCofins, txtSTribCOFINS, [this] { validaSTribCOFINS(); });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaPercCOFINS(); });
    registra(txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS."), [this] { validaBCCOFINS(); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValorCOFINS(); });
    registraCamposConta();
    registra(txtObservacao, QStringLiteral("Descrição da operação."), [this] { validaObservacao(); });

    m_focoAposInclusao = txtUnidade;

    // Tab skips the periodicity (Enter reaches it for indicator "9").
    const QList<QWidget*> ordem{txtObservacao, cmdExcluirLote, cmdIncluir,  cmdExcluir,    cmdAlterar,   cmdLimpar,
                                cmdFim,        cmdProximo,     cmdAnterior, cmdImportar, grdProcRefNFS, txtPeriodicidade};
    // setTabOrder links just two widgets at a time, so the chain is built pair by pair in the
    // order of the list.
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem.at(i - 1), ordem.at(i));
    concluiConstrucao(960, 720);
}

// ---- state ------------------------------------------------------------------------------

void frmMovQZSOutAtv::desligaRotulos(int aPartirDe, int ate) {
    // These twelve labels stand in the same order as the fields in focoRecebido, because one index
    // serves both lists. They cover the key apart from the company, which has no field. A change
    // to one list must be made in the other.
    QLabel* rotulos[] = {lblUnidade,       lblCodBCCred, lblIndentBem, lblIndUtil,     lblOrigem,    lblDataOper,
                         lblIndParcAAprop, lblPeriodicidade, lblSTribPIS, lblPercPIS, lblSTribCOFINS, lblPercCOFINS};
    // ate is exclusive, and the limit of 12 keeps a larger value inside the array.
    for (int i = aPartirDe; i < ate && i < 12; ++i) marcaRotulo(rotulos[i], false);
}

// Handles a field gaining the focus. indexOf gives the field's place among the key fields, or -1
// for a field outside the key, and entraCampoChave receives that number with the function that
// switches labels off.
void frmMovQZSOutAtv::focoRecebido(QWidget* campo) {
    const QList<QWidget*> chaves = {txtUnidade,       txtCodBCCred,     txtIndentBem, txtIndUtil,     txtOrigem,
                                    txtDataOper,      txtIndParcAAprop, txtPeriodicidade, txtSTribPIS, txtPercPIS,
                                    txtSTribCOFINS,   txtPercCOFINS};
    entraCampoChave(campo, int(chaves.indexOf(campo)), [this, campo](int i) {
        // Only the labels of the three lists, indexes 2 to 4, go off here. The date's label and
        // those after it keep their state, unlike with the other key fields.
        if (campo == txtIndentBem) desligaRotulos(2, 5);
        else desligaRotulos(i);
    });
}

// Read from the field on each call, so the answer follows the credit base as typed at that moment.
// The validators that branch on it need that field filled before them.
bool frmMovQZSOutAtv::aquisicao() const { return ativos::ehAquisicao(txtCodBCCred->text()); }

// Blank or unreadable text counts as zero, which lets the calculations run on unfinished fields.
// Refusing bad text is left to the validator of the field.
Valor frmMovQZSOutAtv::numero(QLineEdit* campo) const {
    return Valor::parse(campo->text().trimmed()).value_or(Valor());
}

void frmMovQZSOutAtv::mostraValor(QLineEdit* campo, Valor v, int decimais) { campo->setText(v.toDisplay(decimais)); }

// Turns the typed day, month and year into the stored order: "15032024" gives "20240315". A date
// that does not exist gives eight zeros instead of an empty text.
QString frmMovQZSOutAtv::dataYmd() const {
    const QDate d = nfp::dataDe(DataComSeculo(txtDataOper->typedText()));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

// Swaps month and year for storing: "032024" gives "202403". A text of any length other than six
// gives six zeros.
QString frmMovQZSOutAtv::mesYm() const {
    const QString t = txtMesAdquisicao->typedText();
    return t.size() == 6 ? t.mid(2, 4) + t.left(2) : QStringLiteral("000000");
}

// The four list codes come from the members and not from the lists, so the validators,
// mostraOperacao or preparaNavegacao must have set them first. Texts are padded to fixed widths
// and rates rounded to 4 decimals, the same precision operacaoImportada gives them, so that equal
// operations give equal keys.
AssetOperationKey frmMovQZSOutAtv::chave() const {
    AssetOperationKey k;
    k.empresa = gSessao().gCodigoEmp;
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
    // Settled before mesYm, which tests only the length and would pass six blanks through.
    op.mesAdquisicao = txtMesAdquisicao->typedText().trimmed().isEmpty() ? QStringLiteral("000000") : mesYm();
    op.baseCalcCredAq = numero(txtBCCredAq);
    // Comes last because it overwrites values set above, two of them inside the key: whatever the
    // fields still hold, a depreciation is collected with indicator "0", periodicity 0, no month
    // and no acquisition base.
    if (!ativos::ehAquisicao(op.key.bcCred)) ativos::forcaDepreciacao(op);
    return op;
}

// ---- field validation -------------------------------------------------------------------

bool frmMovQZSOutAtv::validaUnidade() {
    // The label is marked only after the check has passed, so a marked label stands for an
    // accepted key part.
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtCodBCCred)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

// Accepts a code in two steps: it must exist in QZSRFBCCred, and it must be one of the three bases
// that concern fixed assets.
bool frmMovQZSOutAtv::validaCodBCCred() {
    if (!validaCodigo(txtCodBCCred, lblDescCodBCCred, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"),
                      {},
                      QStringLiteral("Código da Base de Cálculo do Crédito deverá ser informado para situação tributaria "
                                     "representativa de crédito"),
                      QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija")))
        return false;
    marcaRotulo(lblCodBCCred, true);
    // toInt drops the leading zero, so "09" is 9, and gives 0 for text that is no number, which
    // the range then refuses.
    const int n = txtCodBCCred->text().trimmed().toInt();
    if (n < 9 || n > 11)
        return recusa(txtCodBCCred,
                      QStringLiteral("Código da Base de Cálculo do Crédito não representativo de Bens Incorporados, "
                                     "verifique e corrija."),
                      MsgIcon::Warning);
    avanca(txtIndentBem);
    return true;
}

// The check runs while the arguments are being built, so m_codIndentBem is already set, or empty
// after a refusal, when validaEscolha acts on the message. Item "02" depends on the credit base:
// it passes for a depreciation and is refused for an acquisition.
bool frmMovQZSOutAtv::validaIndentBem() {
    return validaEscolha(txtIndentBem,
                         ativos::checaIdentificacao(listTextToCheck(txtIndentBem), aquisicao(), &m_codIndentBem),
                         lblIndentBem, txtIndUtil);
}

bool frmMovQZSOutAtv::validaIndUtil() {
    return validaEscolha(txtIndUtil, ativos::checaUtilizacao(listTextToCheck(txtIndUtil), &m_codIndUtil), lblIndUtil,
                         txtOrigem);
}

bool frmMovQZSOutAtv::validaOrigem() {
    return validaEscolha(txtOrigem, ativos::checaOrigem(listTextToCheck(txtOrigem), &m_codOrigem), lblOrigem, txtDataOper);
}

bool frmMovQZSOutAtv::validaDataOper() {
    if (!validaData(txtDataOper, QStringLiteral("Informe a data da operação."))) return false;
    marcaRotulo(lblDataOper, true);
    avanca(txtValorOper);
    return true;
}

// PIS and COFINS start from the same base. Only the bases change here; the contributions follow
// when a rate or base is validated.
void frmMovQZSOutAtv::calculaBases(Valor base) {
    mostraValor(txtBCPIS, base);
    mostraValor(txtBCCOFINS, base);
}

bool frmMovQZSOutAtv::validaValorOper() {
    Valor v;
    const QString m = ativos::checaValorOperacao(txtValorOper->text(), &v);
    if (!m.isEmpty()) return recusa(txtValorOper, m, MsgIcon::None);
    mostraValor(txtValorOper, v);
    // The exclusion is not known yet, so the whole value is proposed as the base.
    // validaValorOperDed replaces it with the net value.
    if (m_modo.isEmpty()) {
        calculaBases(v);
        if (aquisicao()) mostraValor(txtBCCredAq, v);
    }
    avanca(txtValorOperDed);
    return true;
}

// Takes the excluded part off the operation value and sends the entry down one of two ways. A
// depreciation has its acquisition fields reset and goes straight to the PIS situation; an
// acquisition goes on to its month. With 10000.00 and 1500.00 excluded, both contribution bases
// become 8500.00. Outside the empty mode the field is only checked and reformatted, and the focus
// is not moved from here.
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
            // setCurrentIndex does not emit activated, so the validator is called by hand to bring
            // m_codIndParc to "0" and m_periodicidade to 0.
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

// A depreciation has no month, so the field is blanked and passed over. For an acquisition the
// limit is the date from DataServidor().
bool frmMovQZSOutAtv::validaMesAdquisicao() {
    if (!aquisicao()) {
        txtMesAdquisicao->setTypedText(QString());
        avanca(txtSTribPIS);
        return true;
    }
    QString t = txtMesAdquisicao->typedText();
    const QString m = ativos::checaMesAquisicao(t, DataServidor().date());
    if (!m.isEmpty()) {
        // The messages of checaMesAquisicao are told apart by their first word, so rewording one
        // there changes the icon or the display here.
        const bool semIcone = m.startsWith(QStringLiteral("Período"));
        // Only the future-date refusal comes after the check has completed the text, so only then
        // is the field rewritten with the full year.
        if (m.startsWith(QStringLiteral("Data"))) txtMesAdquisicao->setTypedText(t);
        return recusa(txtMesAdquisicao, m, semIcone ? MsgIcon::None : MsgIcon::Warning);
    }
    txtMesAdquisicao->setTypedText(t);
    avanca(txtIndParcAAprop);
    return true;
}

// Stores the indicator's code and months, then divides the acquisition base by those months. With
// a base of 12000.00, item "2" puts 1000.00 in both contribution bases. The periodicity field is
// visited only for "9"; every other item settles the months by itself.
bool frmMovQZSOutAtv::validaIndParcAAprop() {
    const QString m =
        ativos::checaIndicadorParcelas(listTextToCheck(txtIndParcAAprop), aquisicao(), &m_codIndParc, &m_periodicidade);
    if (!m.isEmpty()) return recusa(txtIndParcAAprop, m, MsgIcon::Warning);
    // "9" implies 0 months, and writing that would wipe the number the user typed.
    if (m_codIndParc != QLatin1String("9")) txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    marcaRotulo(lblIndParcAAprop, true);
    if (m_modo.isEmpty()) {
        // Zero months means a depreciation or item "9". The bases then stay as they are, and for
        // "9" validaPeriodicidade divides them later.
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

// Lets the months be chosen freely only for indicator "9". With indicator "2" a typed 24 goes back
// to 12 and the focus is not advanced, yet the answer is still true, because the field holds a
// valid number again.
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
        // With 0 months there is nothing to divide by, so the bases keep their current values.
        if (m_modo.isEmpty() && meses != 0) calculaBases(ativos::baseMensal(numero(txtBCCredAq), meses));
        avanca(txtBCCredAq);
    } else {
        // Another indicator fixes the months: its own come back.
        txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    }
    return true;
}

// Requires the acquisition base to equal the operation value less the excluded part, then spreads
// it over the months. For a depreciation it repeats the reset of validaValorOperDed, but in every
// mode, so the acquisition fields end up empty or zero even when no amounts are being proposed.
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
    // Taken from the field because m_periodicidade stays 0 when "9" is chosen and the months are
    // typed. For 10000.00 less 1600.00 over 48 months, each base becomes 175.00.
    const int meses = txtPeriodicidade->typedText().toInt();
    if (m_modo.isEmpty() && meses != 0) calculaBases(ativos::baseMensal(v, meses));
    avanca(txtSTribPIS);
    return true;
}

bool frmMovQZSOutAtv::validaSTribPIS() {
    if (!validaCodigo(Codigo::SituacaoPis, txtSTribPIS, lblDescSTribPIS)) return false;
    marcaRotulo(lblSTribPIS, true);
    avanca(txtPercPIS);
    return true;
}

// Shared by both rates. The rate is shown again with 4 decimals, the precision chave() uses, so
// what the user sees is what goes into the key.
bool frmMovQZSOutAtv::validaTaxa(QLineEdit* taxa, QLabel* rotulo, Valor* v) {
    if (const QString m = ativos::checaTaxa(taxa->text(), v); !m.isEmpty()) return recusa(taxa, m, MsgIcon::None);
    mostraValor(taxa, *v, 4);
    marcaRotulo(rotulo, true);
    return true;
}

bool frmMovQZSOutAtv::validaPercPIS() {
    Valor v;
    if (!validaTaxa(txtPercPIS, lblPercPIS, &v)) return false;
    // Uses the base proposed by the earlier fields: 175.00 at 1.65 gives 2.8875, shown as 2.89.
    if (m_modo.isEmpty()) mostraValor(txtValorPIS, ativos::valorContribuicao(numero(txtBCPIS), v));
    avanca(txtBCPIS);
    return true;
}

// Serves PIS and COFINS alike. The contribution is worked out again from the new base and the rate
// in its field, and is written before the focus moves to it.
bool frmMovQZSOutAtv::validaBase(QLineEdit* base, QLineEdit* taxa, QLineEdit* valor) {
    Valor v;
    if (const QString m = ativos::checaValor(base->text(), &v); !m.isEmpty()) return recusa(base, m, MsgIcon::None);
    mostraValor(base, v);
    if (m_modo.isEmpty()) mostraValor(valor, ativos::valorContribuicao(v, numero(taxa)));
    avanca(valor);
    return true;
}

bool frmMovQZSOutAtv::validaBCPIS() { return validaBase(txtBCPIS, txtPercPIS, txtValorPIS); }
// Leads from the PIS block to the COFINS block, as validaValorCOFINS leads on to the account.
bool frmMovQZSOutAtv::validaValorPIS() { return checkAmountAndMoveOn(txtValorPIS, txtSTribCOFINS); }
bool frmMovQZSOutAtv::validaBCCOFINS() { return validaBase(txtBCCOFINS, txtPercCOFINS, txtValorCOFINS); }
bool frmMovQZSOutAtv::validaValorCOFINS() { return checkAmountAndMoveOn(txtValorCOFINS, txtCodigoConta); }

bool frmMovQZSOutAtv::validaSTribCOFINS() {
    if (!validaCodigo(Codigo::SituacaoCofins, txtSTribCOFINS, lblDescSTribCOFINS)) return false;
    marcaRotulo(lblSTribCOFINS, true);
    avanca(txtPercCOFINS);
    return true;
}

// This rate is the last part of the key, so leaving the field also starts the lookup. A lookup
// that answers false makes the validation fail.
bool frmMovQZSOutAtv::validaPercCOFINS() {
    Valor v;
    if (!validaTaxa(txtPercCOFINS, lblPercCOFINS, &v)) return false;
    // The key is complete: look the operation up.
    if (!procuraOperacao()) return false;
    // Tested after the lookup and not before, so that the mode procuraOperacao leaves decides
    // whether amounts are proposed.
    if (m_modo.isEmpty()) {
        atualizaDescricoes();
        mostraValor(txtValorCOFINS, ativos::valorContribuicao(numero(txtBCCOFINS), numero(txtPercCOFINS)));
        txtBCCOFINS->setFocus();
    }
    return true;
}

// The text is cut to 150 characters, the width operacao() pads it to, after line breaks and
// apostrophes have been dealt with. The focus then goes to the first enabled button of the three.
bool frmMovQZSOutAtv::validaObservacao() {
    txtObservacao->setText(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())).left(150));
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSOutAtv::validaTudo() {
    // The steps follow the order of entry and depend on it. The credit base comes before the
    // fields that ask aquisicao(), the operation value before its exclusion, and the indicator
    // before the months and the acquisition base. The step for the COFINS rate also repeats the
    // lookup, so it has to come after the other key parts.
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
    // Stops at the first refusal, so the user gets one message at a time and the later steps never
    // run on a field already refused.
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    // An acquisition needs its month: a blank one cannot be written.
    if (aquisicao() && txtMesAdquisicao->typedText().trimmed().isEmpty())
        return recusa(txtMesAdquisicao, QStringLiteral("Período inválido, informe o mês e o ano"), MsgIcon::None);
    return true;
}

// Refills the description labels by running the validators of the coded fields. Their answers are
// ignored on purpose of the loop-free sequence: one refused code does not keep the others from
// being described.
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
    // t and v read a column by name as text and as an amount.
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    auto v = [&r](const char* c) { return Valor::fromVariant(r.value(QLatin1String(c))); };
    // The credit base must be in its field before the lists are validated below, because their
    // checks ask aquisicao().
    txtUnidade->setText(t("CODIGOUNIDADE"));
    txtCodBCCred->setText(t("BCCRED"));
    txtSTribPIS->setText(t("STRIBPIS"));
    txtSTribCOFINS->setText(t("STRIBCOFINS"));
    txtCodigoConta->setText(t("CODIGOCONTA"));
    txtCentroCusto->setText(t("CENTROCUSTO"));
    txtObservacao->setText(nfp::semBrancosFinais(t("DESCBEM")));
    // Run under mode "V" and not the empty mode, in which validaIndParcAAprop would recalculate
    // the bases and move the focus. A list is validated only when showCode answers true.
    comModo(QStringLiteral("V"), [&] {
        if (showCode(txtIndentBem, t("INDENTBEM"))) validaIndentBem();
        if (showCode(txtIndUtil, t("INDUTIL"))) validaIndUtil();
        if (showCode(txtOrigem, t("ORIGEM"))) validaOrigem();
        if (showCode(txtIndParcAAprop, t("INDPARCAAPROP"))) validaIndParcAAprop();
    });
    // The codes are set again from the row itself, so chave() names the stored operation even
    // where a list was not validated.
    m_codIndentBem = t("INDENTBEM");
    m_codIndUtil = t("INDUTIL");
    m_codOrigem = t("ORIGEM");
    m_codIndParc = t("INDPARCAAPROP");
    const QString d = t("DATAOPER");
    // Turns the stored order back into the typed one: "20240315" gives "15032024". A date that
    // does not exist, such as eight zeros, leaves the field blank.
    const QString ddmmyyyy = d.size() == 8 ? d.mid(6, 2) + d.mid(4, 2) + d.left(4) : QString();
    txtDataOper->setTypedText(nfp::dataDe(ddmmyyyy).isValid() ? ddmmyyyy : QString());
    const QString mes = t("MESADQUISICAO");
    const QString mmyyyy = mes.size() == 6 ? mes.mid(4, 2) + mes.left(4) : QString();
    // A month alone cannot be tested as a date, so day 01 is put before it. "202403" shows as
    // "032024", and the six zeros of a depreciation show as blank.
    txtMesAdquisicao->setTypedText(nfp::dataDe(QStringLiteral("01") + mmyyyy).isValid() ? mmyyyy : QString());
    // Must follow the validation of the lists, which sets the months implied by the indicator. For
    // "9" that is 0, and the stored number has to replace it.
    m_periodicidade = r.value(QStringLiteral("PERIODICIDADE")).toInt();
    txtPeriodicidade->setTypedText(QString::number(m_periodicidade));
    mostraValor(txtValorOper, v("VALOROPER"));
    mostraValor(txtValorOperDed, v("VALOROPERDED"));
    mostraValor(txtBCCredAq, v("BASECALCCREDAQ"));
    mostraValor(txtBCPIS, v("BASECALCPIS"));
    mostraValor(txtValorPIS, v("VALORPIS"));
    mostraValor(txtBCCOFINS, v("BASECALCCOFINS"));
    mostraValor(txtValorCOFINS, v("VALORCOFINS"));
    // Rates are key parts and are shown with 4 decimals, so reading them back through chave()
    // gives the stored key.
    mostraValor(txtPercPIS, v("ALIQPIS"), 4);
    mostraValor(txtPercCOFINS, v("ALIQCOFINS"), 4);
}

// ---- the table ----------------------------------------------------------------------------

QVector<std::pair<QString, QString>> frmMovQZSOutAtv::processos() const {
    // The processes of this operation alone: all 13 key columns.
    QVector<std::pair<QString, QString>> linhas;
    // Relies on chave(), so the fields and the list codes must already describe the operation
    // whose processes are wanted.
    for (const AssetProcess& p : AssetOperationGateway(gBancoDados()).processes(chave()))
        linhas.push_back({p.numeroProc, docs::textoOrigemProcesso(p.origemP)});
    return linhas;
}

void frmMovQZSOutAtv::limpaCampos() {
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
    // Amounts return to "0" and not to blank, as constroi leaves them.
    for (QLineEdit* e : {txtValorOper, txtValorOperDed, txtBCCredAq, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS,
                         txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));
}

// Makes the fields fit to serve as a starting point for browsing. The validators are not run, so a
// half-filled key is accepted: missing parts become blanks of the column's width instead of
// messages.
void frmMovQZSOutAtv::preparaNavegacao() {
    // The combo codes again from the lists.
    m_codIndentBem = padTexto(listCode(txtIndentBem), 2);
    m_codIndUtil = padTexto(listCode(txtIndUtil), 1);
    m_codOrigem = padTexto(listCode(txtOrigem), 1);
    m_codIndParc = listCode(txtIndParcAAprop);
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodBCCred->setText(padTexto(TiraApostrofo(txtCodBCCred->text()), 2));
    txtSTribPIS->setText(padTexto(TiraApostrofo(txtSTribPIS->text()), 2));
    txtSTribCOFINS->setText(padTexto(TiraApostrofo(txtSTribCOFINS->text()), 2));
}

// Steps from the key now in the window, in the direction given, so that key needs the codes and
// padding from preparaNavegacao. The optional is empty when there is no row to show.
std::optional<QSqlRecord> frmMovQZSOutAtv::vizinha(bool proximo) const {
    return AssetOperationGateway(gBancoDados()).browse(chave(), proximo);
}

void frmMovQZSOutAtv::semOperacao(bool proximo) {
    // No operation at all: the far end of the key stays in the fields.
    const QChar f = proximo ? QLatin1Char(' ') : QLatin1Char('Z');
    // In plain character order blanks come before digits and capitals and "Z" after them. Another
    // step in the same direction therefore starts from the beginning of that direction.
    txtUnidade->setText(QString(8, f));
    txtCodBCCred->setText(QString(2, f));
    txtSTribPIS->setText(QString(2, f));
    txtSTribCOFINS->setText(QString(2, f));
}

// The fields hold a new key by now, so the descriptions beside the codes have to be read again.
void frmMovQZSOutAtv::aposNavegacao() { atualizaDescricoes(); }

// ---- sub-windows ------------------------------------------------------------------------

outras::JanelaProcessoOperacao* frmMovQZSOutAtv::novaJanelaProcesso() {
    // Created without a parent, so its lifetime is up to the caller. The window gets the key and
    // the texts on display as they are now, and later changes to these fields do not reach it.
    auto* w = new frmMovQZSOutAtvP;
    w->defineOperacao(chave(), lblDescUnidade->text(), lblDescCodBCCred->text(), txtIndentBem->currentText(),
                      txtIndUtil->currentText(), txtOrigem->currentText(), txtIndParcAAprop->currentText(),
                      txtDataOper->typedText(), lblDescSTribPIS->text(), lblDescSTribCOFINS->text());
    return w;
}

// Like the process window, this one and the batch deletion below have no parent and pass to the
// caller.
QWidget* frmMovQZSOutAtv::novaImportacao() { return new frmMovQZSOutAtvIer; }

QWidget* frmMovQZSOutAtv::novaExclusaoLote() { return new frmMovQZSOutAtvExl; }

}  // namespace vexqz
