/*
 * Builds the window that gathers the settings for one month's EFD-Reinf files, checks them and
 * runs the generation. The checks on single fields and the option handler copy what they accept
 * into members such as m_classTrib, m_ambiente, m_contato and m_softHouse, and padroes() sets
 * controls and members back together. geraArquivo() repeats the main checks, has parametros()
 * gather members and controls into one structure, and passes that to the generator, whose events
 * then go to the file writer. The partner data exist only after validaCodigoEmpresa() has found
 * the record, so parametros() is of use only after a full validation.
 */
#include "reinf/events/frmMovQZRen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "run/LongRun.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "files/ArquivoSaida.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "tools/frmBuscaCFT.h"
#include "tools/frmCalendar.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
const QString kTitulo = QStringLiteral("Gera Arquivo da Receita Sped - Reinf");

// The first two characters of each entry are the code that validaClassTrib() reads, so a new entry
// must open with two digits, as "06-" does. The rest of the text is for the user only.
const char* const kClassificacoes[] = {
    "01-Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída",
    "02-Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária não substituída",
    "03-Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída e não "
    "substituída",
    "04-MEI - Micro Empreendedor Individual",
    "06-Agroindústria",
    "07-Produtor Rural Pessoa Jurídica",
    "08-Consórcio Simplificado de Produtores Rurais",
    "09-Órgão Gestor de Mão de Obra",
    "10-Entidade Sindical a que se refere a Lei 12.023/2009",
    "11-Associação Desportiva que mantém Clube de Futebol Profissional",
    "13-Banco, caixa econômica, sociedade de crédito, financiamento e investimento e demais empresas relacionadas no "
    "parágrafo 1º do art. 22 da Lei 8.212./91",
    "14-Sindicatos em geral, exceto aquele classificado no código [10]",
    "21-Pessoa Física, exceto Segurado Especial",
    "22-Segurado Especial",
    "60-Missão Diplomática ou Repartição Consular de carreira estrangeira",
    "70-Empresa de que trata o Decreto 5.436/2005",
    "80-Entidade Beneficente de Assistência Social isenta de contribuições sociais",
    "85-Ente Federativo, Órgãos da União, Autarquias e Fundações Públicas",
    "99-Pessoas Jurídicas em Geral",
};

}  // namespace

// montaTela() has to run before padroes(), which sets the controls that montaTela() creates. The
// generate button starts disabled, as it does again after limpa().
frmMovQZRen::frmMovQZRen(QWidget* parent)
    : GenerationWindow({.name = QStringLiteral("frmMovQZRen"),
                        .title = kTitulo,
                        .fileFilter = QStringLiteral("Arquivos XML (*.xml);;Todos os Arquivos (*.*)"),
                        .todayOnCalendar = true},
                       parent) {
    montaTela();
    padroes();
    cmdIncluir->setEnabled(false);
}

frmMovQZRen::~frmMovQZRen() = default;

// Creates the controls first, then places them in layouts, and last attaches hints, event filters
// and group handling. Those last steps take pointers to the controls, so a new control must be
// created above them.
void frmMovQZRen::montaTela() {
    auto combo = [this](const QString& nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->setEditable(true);
        // Without NoInsert, pressing Enter on a typed text would add it to the list as a new item.
        c->setInsertPolicy(QComboBox::NoInsert);
        // The partner search writes the type into a text field of this name.
        c->lineEdit()->setObjectName(nome);
        return c;
    };
    criaCampos();
    txtClassTrib = combo(QStringLiteral("txtClassTrib"));
    // The array holds narrow strings with accented letters, so they are decoded as UTF-8
    // explicitly.
    for (const char* c : kClassificacoes) txtClassTrib->addItem(QString::fromUtf8(c));
    txtClassTrib->setMinimumContentsLength(40);
    // The closed box takes its width from the 40 characters set above and not from its longest
    // item, which would otherwise stretch the whole window.
    txtClassTrib->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list opens as wide as its longest classification, so none is cut.
    {
        QAbstractItemView* lista = txtClassTrib->view();
        int largura = 0;
        for (int i = 0; i < txtClassTrib->count(); ++i)
            largura = qMax(largura, lista->fontMetrics().horizontalAdvance(txtClassTrib->itemText(i)));
        // Around the widest text there must be room for the frame on both sides, a vertical scroll
        // bar and the item margins. The last 16 pixels are spare.
        lista->setMinimumWidth(largura + 2 * lista->frameWidth() + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                               4 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16);
    }

    auto* boxAmb = grupoOpcoes(QStringLiteral("OptAmbiente"), QStringLiteral("Ambiente"),
                         {QStringLiteral("1 - Produção"), QStringLiteral("2 - Produção restrita")}, OptAmbiente,
                         m_grupoAmbiente, 2);
    // Index 1 is the first shown: "obligated" comes first on the window, and first in the
    // group's order, so it is created first.
    auto* boxEcd = new QGroupBox(QStringLiteral("Escrituração"), this);
    {
        auto* grade = new QVBoxLayout(boxEcd);
        m_grupoECD = new QButtonGroup(this);
        const QStringList legendas{QStringLiteral("0 - Empresa não obrigada à ECD"),
                                   QStringLiteral("1 - Empresa obrigada à ECD")};
        // The list gets its full size first because button 1 is stored before button 0. Appending
        // instead would swap them, and OptECD.at(1) would no longer be the "1" option.
        OptECD.resize(2);
        for (const int i : {1, 0}) {
            auto* b = new QRadioButton(legendas.at(i), boxEcd);
            b->setObjectName(QStringLiteral("OptECD"));
            b->setProperty("Index", i);
            // The group id equals the index in OptECD and not the order of creation, so
            // opcaoClicada() gets the right button back from g->button(indice).
            m_grupoECD->addButton(b, i);
            OptECD[i] = b;
            grade->addWidget(b);
        }
    }
    auto* boxDes = grupoOpcoes(QStringLiteral("OptDesoneracao"), QStringLiteral("Desoneração da folha de pagamento"),
                         {QStringLiteral("0 - Não Aplicável"),
                          QStringLiteral("1 - Empresa enquadrada nos artigos 7° a 9° da Lei 12.546/2011")},
                         OptDesoneracao, m_grupoDesoneracao, 1);
    auto* boxAco = grupoOpcoes(QStringLiteral("OptAcordo"), QStringLiteral("Acordo internacional para isenção de multa"),
                         {QStringLiteral("0 - Sem Acordo"), QStringLiteral("1 - Com Acordo")}, OptAcordo,
                         m_grupoAcordo, 2);
    auto* boxSit = grupoOpcoes(QStringLiteral("OptTipoSit"), QStringLiteral("Situação da Pessoa Jurídica"),
                         {QStringLiteral("0 - Situação Normal"), QStringLiteral("1 - Extinção"),
                          QStringLiteral("2 - Fusão"), QStringLiteral("3 - Cisão"), QStringLiteral("4 - Incorporação")},
                         OptTipoSit, m_grupoSit, 5);

    // validaTipoEmpresa() keeps its own list of these five letters, so a change to one list must
    // be made in the other.
    const QStringList tipos{QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("R"),
                            QStringLiteral("O")};
    txtTipoEmpresaInicial = combo(QStringLiteral("txtTipoEmpresaInicial"));
    txtTipoEmpresaInicial->addItems(tipos);
    // The object name carries an accent that the member name lacks. A search by object name must
    // use the accented form, here and for the second code field.
    txtCodigoEmpresaInicial = novoCampo(QStringLiteral("txtCódigoEmpresaInicial"), 5);
    lblNomeCadastro = novoNome(QStringLiteral("lblNomeCadastro"));
    txtTipoEmpresaSInicial = combo(QStringLiteral("txtTipoEmpresaSInicial"));
    txtTipoEmpresaSInicial->addItems(tipos);
    txtCodigoEmpresaSInicial = novoCampo(QStringLiteral("txtCódigoEmpresaSInicial"), 5);
    lblNomeCadastroS = novoNome(QStringLiteral("lblNomeCadastroS"));
    for (QComboBox* c : {txtTipoEmpresaInicial, txtTipoEmpresaSInicial}) c->setMaximumWidth(60);
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaSInicial}) c->setMaximumWidth(80);

    auto caixa = [this](const QString& nome, const QString& legenda) {
        auto* c = new QCheckBox(legenda, this);
        c->setObjectName(nome);
        return c;
    };
    // The box numbers are not consecutive. parametros() ties each box to its closing flag of
    // R-2099: Chk01 to servicosTomados, Chk02 to servicosPrestados, Chk06 to cprb, Chk07 to
    // pagamentos and Chk08 to semMovimento.
    Chk01 = caixa(QStringLiteral("Chk01"),
                  QStringLiteral("Contratou serviços sujeitos à retenção de contribuição previdenciária"));
    Chk02 = caixa(QStringLiteral("Chk02"),
                  QStringLiteral("Prestou serviços sujeitos à retenção de contribuição previdenciária"));
    Chk06 = caixa(QStringLiteral("Chk06"), QStringLiteral("Possui informações sobre a apuração da Contribuição "
                                                          "Previdenciária sobre a  Receita Bruta"));
    Chk07 = caixa(QStringLiteral("Chk07"),
                  QStringLiteral("Possui informações de pagamentos diversos no período de apuração"));
    Chk08 = caixa(QStringLiteral("Chk08"),
                  QStringLiteral("Informar a primeira competência a partir da qual não houve movimento, cuja situação "
                                 "perdura até a competência atual."));

    criaBotoes();
    lblComentarioProc->setWordWrap(true);

    // Period, file and rectification.
    auto* topo = montaTopo(3, 1);
    topo->addWidget(novoRotulo(QStringLiteral("Classificação Tributária")), 3, 0);
    topo->addWidget(txtClassTrib, 3, 1, 1, 3);
    topo->setColumnStretch(2, 1);

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(boxAmb, 0, 0);
    opcoes->addWidget(boxAco, 0, 1);
    opcoes->addWidget(boxEcd, 1, 0);
    opcoes->addWidget(boxDes, 1, 1);
    opcoes->addWidget(boxSit, 2, 0, 1, 2);

    // Adding a control to the layout of the box also makes it a child of that box. The name label
    // has the only stretch, so it takes the width that type and code leave.
    auto parceiro = [this](const QString& titulo, QComboBox* tipo, QLineEdit* codigo, QLabel* nome) {
        auto* box = new QGroupBox(titulo, this);
        auto* linha = new QHBoxLayout(box);
        linha->addWidget(tipo);
        linha->addWidget(codigo);
        linha->addWidget(nome, 1);
        return box;
    };
    auto* boxContato = parceiro(QStringLiteral("Informações de contato"), txtTipoEmpresaInicial,
                                txtCodigoEmpresaInicial, lblNomeCadastro);
    auto* boxSoft = parceiro(QStringLiteral("Informações da empresa desenvolvedora da aplicação que gera os arquivos"),
                             txtTipoEmpresaSInicial, txtCodigoEmpresaSInicial, lblNomeCadastroS);

    auto* boxFech = new QGroupBox(QStringLiteral("Fechamento dos Eventos Periódicos (R-2099)"), this);
    auto* layFech = new QVBoxLayout(boxFech);
    for (QCheckBox* c : {Chk01, Chk02, Chk06, Chk07, Chk08}) layFech->addWidget(c);
    layFech->setSpacing(2);

    auto* botoes = linhaBotoes();

    // The two partners side by side, so the window fits a 1366x768 screen.
    auto* parceiros = new QHBoxLayout;
    parceiros->addWidget(boxContato, 1);
    parceiros->addWidget(boxSoft, 1);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addLayout(opcoes);
    tudo->addLayout(parceiros);
    tudo->addWidget(boxFech);
    tudo->addLayout(botoes);
    tudo->addWidget(lblComentario);

    m_dicas = {
        {txtInicial, QStringLiteral("Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.")},
        {txtFinal, QStringLiteral("Informe a data final dos lançamentos, F2 - Consulta o Calendário.")},
        {txtArqLog, QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a "
                                   "informação.")},
        {chkRetificadora, QStringLiteral("Selecione se a escrituração for retificadora")},
        {txtReciboRetifica, QStringLiteral("Informe o Número do Recibo da Escrituração anterior a ser retificada.")},
        {txtClassTrib, QStringLiteral("Selecione o Indicativo de Prestação de Serviços em Obra de Construção Civil.")},
        {txtTipoEmpresaInicial, QStringLiteral("Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, "
                                               "R-Representante ou O-Outros que representa a Empresa")},
        {txtTipoEmpresaSInicial, QStringLiteral("Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, "
                                                "R-Representante ou O-Outros que representa a Empresa")},
        {txtCodigoEmpresaInicial, QStringLiteral("Informe o Código do contato na Empresa. F2- Consulta Empresa.")},
        {txtCodigoEmpresaSInicial, QStringLiteral("Informe o Código da empresa desenvolvedora da aplicação que gera "
                                                  "os arquivos. F2- Consulta Empresa.")},
        {cmdIncluir, QStringLiteral("Gera Arquivo da Receita conforme parâmetros informados")},
        {cmdFim, QStringLiteral("Terminar a execução do programa")},
    };

    // The line edit inside an editable combo is a widget of its own and receives its own mouse
    // events. A filter on the combo alone would miss them, so both are listed.
    QList<QWidget*> filtrados{txtInicial, txtFinal, txtArqLog, chkRetificadora, txtReciboRetifica,
                              txtClassTrib, txtClassTrib->lineEdit(), txtTipoEmpresaInicial,
                              txtTipoEmpresaInicial->lineEdit(), txtCodigoEmpresaInicial, txtTipoEmpresaSInicial,
                              txtTipoEmpresaSInicial->lineEdit(), txtCodigoEmpresaSInicial, cmdIncluir, cmdFim};
    for (const auto* g : {&OptAmbiente, &OptECD, &OptDesoneracao, &OptAcordo, &OptTipoSit})
        for (QRadioButton* b : *g) filtrados << b;
    for (QWidget* w : filtrados) w->installEventFilter(this);

    ligaGrupos({m_grupoAmbiente, m_grupoECD, m_grupoDesoneracao, m_grupoAcordo, m_grupoSit});
    // Picking an item from the list runs the same check as pressing Enter in the field, so
    // m_classTrib is filled either way.
    onPickFromList(txtClassTrib, this, [this] { validaClassTrib(); });
}

// The state and the controls as at load and after "&Limpar".
void frmMovQZRen::padroes() {
    // Each default is set twice, on the button and in its member, because parametros() reads only
    // the members for these options. A changed default must be changed in both places, as
    // OptECD.at(1) goes with "1".
    OptAmbiente.at(0)->setChecked(true);
    m_ambiente = QStringLiteral("1");
    m_classTrib.clear();
    // An editable combo has a text besides its list index, and the text may match no item, so both
    // are reset.
    txtClassTrib->setCurrentIndex(-1);
    txtClassTrib->setEditText({});
    OptECD.at(1)->setChecked(true);
    m_indEscrituracao = QStringLiteral("1");
    OptDesoneracao.at(0)->setChecked(true);
    m_indDesoneracao = QStringLiteral("0");
    OptAcordo.at(0)->setChecked(true);
    m_indAcordo = QStringLiteral("0");
    OptTipoSit.at(0)->setChecked(true);
    m_indSitPJ = 0;
    txtTipoEmpresaInicial->setCurrentIndex(-1);
    txtTipoEmpresaInicial->setEditText({});
    txtTipoEmpresaSInicial->setCurrentIndex(-1);
    txtTipoEmpresaSInicial->setEditText({});
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaSInicial->setText(QStringLiteral("00000"));
    lblNomeCadastro->clear();
    lblNomeCadastroS->clear();
    // Goes with the cleared names and codes above: no data of a partner chosen earlier may reach
    // the next run.
    m_contato = {};
    m_softHouse = {};
    for (QCheckBox* c : {chkRetificadora, Chk01, Chk02, Chk06, Chk07, Chk08}) c->setChecked(false);
}

// Takes the option's code from the first character of its caption, not from its index: OptAmbiente
// index 1 reads "2 - Produção restrita" and gives "2". Captions must therefore start with a code
// of one character. The groups are told apart by pointer, and each names the control that gets the
// focus next.
void frmMovQZRen::opcaoClicada(QButtonGroup* g, int indice) {
    QAbstractButton* b = g->button(indice);
    // Leaves the members alone when the group has no button with this id or when the button is not
    // the checked one.
    if (!b || !b->isChecked()) return;
    const QString primeiro = b->text().left(1);
    QWidget* proximo = nullptr;
    if (g == m_grupoAmbiente) {
        m_ambiente = primeiro;
        proximo = txtClassTrib;
    } else if (g == m_grupoECD) {
        m_indEscrituracao = primeiro;
        proximo = OptDesoneracao.at(0);
    } else if (g == m_grupoDesoneracao) {
        m_indDesoneracao = primeiro;
        proximo = OptAcordo.at(0);
    } else if (g == m_grupoAcordo) {
        m_indAcordo = primeiro;
        proximo = OptTipoSit.at(0);
    } else if (g == m_grupoSit) {
        m_indSitPJ = primeiro.toInt();
        proximo = txtTipoEmpresaInicial;
    }
    // A click moves on; an arrow's step, which clicks too, leaves the focus in the group.
    if (proximo && !optionStepping()) proximo->setFocus();
}

// Either field of a partner opens the search on that partner's code field, so the user can start
// from the type or from the code. For any other control nothing happens.
void frmMovQZRen::consultaProprio(QWidget* campo) {
    if (campo == txtTipoEmpresaInicial || campo == txtCodigoEmpresaInicial)
        frmBuscaCFT::consulta(this, txtCodigoEmpresaInicial);
    else if (campo == txtTipoEmpresaSInicial || campo == txtCodigoEmpresaSInicial)
        frmBuscaCFT::consulta(this, txtCodigoEmpresaSInicial);
}

QWidget* frmMovQZRen::aposArquivo() const { return OptAmbiente.at(0); }
QWidget* frmMovQZRen::aposRecibo() const { return OptTipoSit.at(0); }

// The answer says whether the field belongs to this window, not whether its value passed. A
// refused value still gives true, since the check has dealt with the failure through falhaCampo().
bool frmMovQZRen::enterProprio(QWidget* campo) {
    if (campo == txtClassTrib) validaClassTrib();
    else if (campo == txtTipoEmpresaInicial) validaTipoEmpresa(false);
    else if (campo == txtTipoEmpresaSInicial) validaTipoEmpresa(true);
    else if (campo == txtCodigoEmpresaInicial) validaCodigoEmpresa(false);
    else if (campo == txtCodigoEmpresaSInicial) validaCodigoEmpresa(true);
    else return false;
    return true;
}

// The periodic events take one month: its documents, totals and references.
QString frmMovQZRen::conferePeriodo(const QDate& inicial, const QDate& final) const {
    // The year is compared too, because January of two different years would pass a test on the
    // month alone.
    if (inicial.year() != final.year() || inicial.month() != final.month())
        return QStringLiteral("Período deve estar contido em um único mês. Verifique e corrija.");
    // An empty text means the period is accepted; any other text is the message to show.
    return {};
}

// ---- Field checks ----------------------------------------------------------------------

bool frmMovQZRen::validaClassTrib() {
    // A text that is none of the list's items is refused, not read by its first two characters.
    const QString texto = listTextToCheck(txtClassTrib);
    if (texto.trimmed().isEmpty()) return falhaCampo(txtClassTrib, QStringLiteral("Indicativo deverá ser informado"));
    bool ok = false;
    // "06-Agroindústria" gives "06", then 6, and is stored as "06" again by the padding below.
    // Going through the number refuses texts that do not start with digits.
    const int codigo = texto.left(2).trimmed().toInt(&ok);
    // Two characters can still parse as a negative number, such as "-5", hence the lower bound.
    // m_classTrib is written only after this test, so a refused text leaves its earlier value.
    if (!ok || codigo < 0 || codigo > 99)
        return falhaCampo(txtClassTrib, QStringLiteral("Indicativo inválido, verifique e corrija"));
    // Two digits, as the event writes them.
    m_classTrib = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
    // The focus goes to index 1 because that button is the first one shown in its group.
    if (interativo()) OptECD.at(1)->setFocus();
    return true;
}

// Serves both partners: softHouse picks the software house's controls, and false picks those of
// the contact.
bool frmMovQZRen::validaTipoEmpresa(bool softHouse) {
    QComboBox* tipo = softHouse ? txtTipoEmpresaSInicial : txtTipoEmpresaInicial;
    const QString t = tipo->currentText();
    if (t.trimmed().isEmpty())
        return falhaCampo(tipo, QStringLiteral("Tipo da Empresa inválido, não pode estar em branco"));
    static const QStringList validos{QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"),
                                     QStringLiteral("R"), QStringLiteral("O")};
    // The comparison is exact, so a small "c" or a "C" followed by a blank is refused.
    if (!validos.contains(t))
        return falhaCampo(tipo, QStringLiteral("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, "
                                               "T-Transportadora, R-Representante ou O-Outros "));
    if (interativo()) (softHouse ? txtCodigoEmpresaSInicial : txtCodigoEmpresaInicial)->setFocus();
    return true;
}

// Looks the partner up by type and code, shows its name and fills m_contato or m_softHouse for the
// run. It changes the fields as well: the type is cut to one letter and the code is padded to five
// digits.
bool frmMovQZRen::validaCodigoEmpresa(bool softHouse) {
    QComboBox* tipo = softHouse ? txtTipoEmpresaSInicial : txtTipoEmpresaInicial;
    QLineEdit* codigo = softHouse ? txtCodigoEmpresaSInicial : txtCodigoEmpresaInicial;
    QLabel* nome = softHouse ? lblNomeCadastroS : lblNomeCadastro;
    // The name and the partner's data are emptied before any test, so every refusal below leaves
    // them empty and never holding the previous partner.
    nome->clear();
    if (softHouse) m_softHouse = {};
    else m_contato = {};
    const QString digitado = codigo->text().trimmed();
    // Digits 0 to 9 only: a code of other scripts' digits names no partner the host keeps.
    if (digitado.isEmpty() || !allDigits(digitado))
        return falhaCampo(codigo, QStringLiteral("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."));
    const QString letra = TiraApostrofo(tipo->currentText()).left(1);
    // A missing type is turned into one blank, both here and in the query below, so that the field
    // shows the key that was searched.
    tipo->setEditText(letra.isEmpty() ? QStringLiteral(" ") : letra);
    // Pads with zeros on the left: "42" becomes "0000042", whose last five characters are "00042".
    // The query compares this padded form, so the padding must come before it.
    const QString cod = (QStringLiteral("00000") + TiraApostrofo(codigo->text())).right(5);
    codigo->setText(cod);
    // The two partners need different columns. For both, the e-mail is taken from
    // AEMPR_OBSERVACOES, and for the contact AEMPR_FAX_CONT1 supplies the mobile number.
    const QString colunas = softHouse
                                ? QStringLiteral("AEMPR_RAZAO_SOCIAL, AEMPR_NOME_CONT1, AEMPR_CGC, AEMPR_FONE_CONT1, "
                                                 "AEMPR_OBSERVACOES")
                                : QStringLiteral("AEMPR_RAZAO_SOCIAL, AEMPR_CPF, AEMPR_FONE_CONT1, AEMPR_FAX_CONT1, "
                                                 "AEMPR_OBSERVACOES");
    std::optional<QSqlRecord> linha;
    try {
        // Only the fixed column list is put into the statement's text. Type and code are bound to
        // the two placeholders, in that order.
        linha = gBancoDados().first(
            QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, %1 FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?")
                .arg(colunas),
            {letra.isEmpty() ? QStringLiteral(" ") : letra, cod});
    } catch (const DatabaseError& e) {
        // A database error refuses the field just as an unknown partner does, so the caller sees
        // false and the partner's data stay empty.
        return falhaCampo(codigo, fileRunFailure(e));
    }
    if (!linha) return falhaCampo(codigo, QStringLiteral("Empresa não cadastrada. Verifique e corrija"));
    auto valor = [&](const char* c) {
        return reinf::withoutTrailingWhitespace(linha->value(QLatin1String(c)).toString());
    };
    nome->setText(valor("AEMPR_RAZAO_SOCIAL"));
    if (softHouse) {
        // Skips the first character of the column and takes the next 14, the length of a CNPJ. A
        // value of 15 characters thus loses only its leading one.
        m_softHouse.cnpj = linha->value(QStringLiteral("AEMPR_CGC")).toString().mid(1, 14);
        m_softHouse.razaoSocial = valor("AEMPR_RAZAO_SOCIAL");
        m_softHouse.contato = valor("AEMPR_NOME_CONT1");
        m_softHouse.telefone = valor("AEMPR_FONE_CONT1");
        m_softHouse.email = valor("AEMPR_OBSERVACOES");
    } else {
        m_contato.nome = valor("AEMPR_RAZAO_SOCIAL");
        m_contato.cpf = linha->value(QStringLiteral("AEMPR_CPF")).toString();
        m_contato.foneFixo = valor("AEMPR_FONE_CONT1");
        m_contato.foneCelular = valor("AEMPR_FAX_CONT1");
        m_contato.email = valor("AEMPR_OBSERVACOES");
    }
    // The contact leads on to the software house, and that one to the generate button. A disabled
    // button cannot take the focus, so the start date gets it instead.
    if (interativo()) {
        if (!softHouse) txtTipoEmpresaSInicial->setFocus();
        else if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        else txtInicial->setFocus();
    }
    return true;
}

// Runs the checks in turn and stops at the first failure, so only one problem is reported at a
// time. Both partners are read from the database again here, which means the run uses their
// records as they stand now and not as they were when typed.
bool frmMovQZRen::ValidaParametrosReinf() {
    if (!validaInicio()) return false;
    if (!emValidacao([this] { return validaClassTrib(); })) return false;
    bool marcado = false;
    // At least one button must be checked, since m_indSitPJ alone cannot show that nothing was
    // chosen: its 0 is also the code of the normal situation.
    for (QRadioButton* b : OptTipoSit) marcado = marcado || b->isChecked();
    if (!marcado) {
        m_indSitPJ = 0;
        return falhaCampo(OptTipoSit.at(0), QStringLiteral("Uma das opções de Situação da Pessoa Jurídica"));
    }
    if (!emValidacao([this] { return validaCodigoEmpresa(false); })) return false;
    if (!emValidacao([this] { return validaCodigoEmpresa(true); })) return false;
    return validacaoConcluida();
}

// Copies the settings into a structure of their own, so the generator needs no access to the
// window. Options, classification and partners come from the members that the checks filled;
// dates, receipt and check boxes are read straight from the controls.
reinf::ParametrosReinf frmMovQZRen::parametros() const {
    reinf::ParametrosReinf p;
    // The company comes from the session and not from a field of this window.
    p.empresa = gSessao().gCodigoEmp;
    p.inicial = dataDoCampo(txtInicial->typedText());
    p.final = dataDoCampo(txtFinal->typedText());
    p.ambiente = m_ambiente;
    p.classTrib = m_classTrib;
    p.indEscrituracao = m_indEscrituracao;
    p.indDesoneracao = m_indDesoneracao;
    p.indAcordoIsenMulta = m_indAcordo;
    p.indSitPJ = m_indSitPJ;
    p.retificadora = chkRetificadora->isChecked();
    p.recibo = txtReciboRetifica->text();
    p.contato = m_contato;
    p.softHouse = m_softHouse;
    p.servicosTomados = Chk01->isChecked();
    p.servicosPrestados = Chk02->isChecked();
    p.cprb = Chk06->isChecked();
    p.pagamentos = Chk07->isChecked();
    p.semMovimento = Chk08->isChecked();
    return p;
}

bool frmMovQZRen::geraArquivo() {
    // The test for a run in progress comes first, so a second request during a run does not even
    // start the checks, which would clear and reload the partner data.
    if (executando() || !ValidaParametrosReinf()) return false;
    // The list is emptied only once the checks have passed, so a refused attempt keeps the files
    // of the last run listed.
    m_arquivos.clear();
    return executa(
        [this](QString& falha) {
            try {
                // Settings and time stamp are taken inside the try, so a failure there ends as a
                // message like any later one. The stamp goes into the ids of all events of the
                // run.
                reinf::GeradorEventosReinf gerador(parametros(), reinf::carimboExecucao(DataServidor()));
                gerador.aoIniciarEvento = [this](const QString& texto) {
                    lblComentarioProc->setText(texto);
                    // Each event is a step of the run: the desk repaints.
                    LongRun::pulse();
                };
                const QVector<reinf::EventoReinf> eventos = gerador.monta();
                // This is reached only when monta() has returned every event. If either call
                // throws, the assignment does not happen and m_arquivos stays empty.
                m_arquivos = reinf::gravaEventosReinf(txtArqLog->text(), eventos);
            } catch (const reinf::ErroEventoReinf& e) {
                // ErroEventoReinf derives from std::runtime_error, so its handler must stand
                // before the one for std::exception. It uses texto(), which keeps the accents,
                // while the general handler decodes what() in the local encoding.
                falha = e.texto();
            } catch (const DatabaseError& e) {
                // A lost connection (a server restarting too) is told as the EFD writer tells it.
                falha = falhaDoBanco(e);
            } catch (const ErroArquivo& e) {
                falha = e.texto();
            } catch (const std::exception& e) {
                falha = QString::fromLocal8Bit(e.what());
            }
            // Success is judged only by falha being empty, so a new handler must put a text into
            // it or the run would count as done.
            return falha.isEmpty();
        },
        QStringLiteral("Processamento interrompido. Nenhum arquivo foi gerado."));
}

void frmMovQZRen::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText({});
    txtFinal->setTypedText({});
    txtArqLog->clear();
    txtReciboRetifica->clear();
    padroes();
    // padroes() has just set both codes to "00000", as at load. They are emptied after it, so the
    // order matters: the other way round the zeros would stay.
    txtCodigoEmpresaInicial->clear();
    txtCodigoEmpresaSInicial->clear();
    lblComentario->clear();
    lblComentarioProc->clear();
    txtInicial->setFocus();
}

}  // namespace vexqz
