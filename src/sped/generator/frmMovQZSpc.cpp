/*
 * Shows the window that collects the parameters of an EFD-Contribuições file, checks them and runs
 * the writer. One class serves both layouts: the LayoutSped given to the constructor sets the
 * window's name and goes on to GeradorSped. Clicks in the option groups become codes held in
 * members, while dates, codes and revenues stay in their fields until parametros() gathers both
 * into a ParametrosSped. geraArquivo() runs ValidaParametros() first, since the checks also
 * rewrite fields into the form parametros() reads. Widgets and held codes have to be reset
 * together, as limpa() does.
 */
#include "sped/generator/frmMovQZSpc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/ErrorReport.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/ButtonBar.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// Both layouts' windows have the one caption.
const QString kTitulo = QStringLiteral("Gera Arquivo da Receita Sped - Pis/Cofins");
// Serves both as a caption and as the value opcaoClicada() compares with, so a change of wording
// reaches both at once.
const QString kNenhuma = QStringLiteral("Nenhuma das opções acima");
// The largest revenue the window accepts: the integer part of the largest amount a 64-bit
// integer holds at four decimals, so a typed revenue always fits the amounts' range.
constexpr qulonglong kMaiorReceita = 922337203685477ULL;
}  // namespace

frmMovQZSpc::frmMovQZSpc(QWidget* parent) : frmMovQZSpc(LayoutSped::ate202503(), parent) {}

// doubleClickAsEnter compares addresses, not contents: only the very object returned by
// ate202503() turns it on, and a copy of that layout would get the newer window's behaviour.
frmMovQZSpc::frmMovQZSpc(const LayoutSped& layout, QWidget* parent)
    : GenerationWindow({.name = layout.janela,
                        .title = kTitulo,
                        .fileFilter = QStringLiteral("Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"),
                        // The window of the older layout goes on to the receipt after a pick
                        // by double-click as well; the newer one stays where the pick puts it.
                        .doubleClickAsEnter = &layout == &LayoutSped::ate202503()},
                       parent),
      m_layout(layout) {
    // The widgets have to exist before cmdIncluir is touched. The codes set below match the
    // options montaTela() checks: the last special situation (9), the first nature ("00") and the
    // first activity (0). Zero in the other four means nothing is chosen yet.
    montaTela();
    cmdIncluir->setEnabled(false);
    m_indSitEsp = 9;
    m_indNatPJ = QStringLiteral("00");
    m_indAtiv = 0;
    m_codIncTrib = m_codTipoCont = m_indAproCred = m_tipoApuracao = 0;
}

frmMovQZSpc::~frmMovQZSpc() = default;

// Works in order of dependency: fields, option groups and buttons first, then the layouts that
// place them, and last the hints, event filters, group wiring and tab chain, which take pointers
// to widgets that must already exist.
void frmMovQZSpc::montaTela() {

    criaCampos();
    txtCodigoEmpresaInicial = novoCampo(QStringLiteral("txtCódigoEmpresaInicial"), 14);
    lblNomeCadastro = novoNome(QStringLiteral("lblNomeCadastro"));
    txtRBTribMI = novoCampo(QStringLiteral("txtRBTribMI"), 23);
    txtRBNaoTribMI = novoCampo(QStringLiteral("txtRBNaoTribMI"), 23);
    txtRBTribExp = novoCampo(QStringLiteral("txtRBTribExp"), 23);
    txtRBCumulativa = novoCampo(QStringLiteral("txtRBCumulativa"), 23);
    txtRBTotal = novoCampo(QStringLiteral("txtRBTotal"), 23);
    // A revenue left untouched still has to pass validaReceita(), and "0" does, so the user fills
    // in only what applies.
    for (QLineEdit* r : {txtRBTribMI, txtRBNaoTribMI, txtRBTribExp, txtRBCumulativa, txtRBTotal}) {
        r->setAlignment(Qt::AlignRight);
        r->setText(QStringLiteral("0"));
    }

    // The captions are data as well as text: opcaoClicada() reads the code from their first
    // characters, so "3 - Incorporação" yields 3. Rewording a caption must leave its leading
    // digits in place.
    auto* boxSit = grupoOpcoes(QStringLiteral("OptTipoSit"), QStringLiteral("Indicador de Situação Especial"),
                         {QStringLiteral("0 - Abertura"), QStringLiteral("1 - Cisão"), QStringLiteral("2 - Fusão"),
                          QStringLiteral("3 - Incorporação"), QStringLiteral("4 - Encerramento"), kNenhuma},
                         OptTipoSit, m_grupoSit, 3);
    // This group's code is two characters long and stays a string, so "01 - Sociedade cooperativa"
    // gives "01" with its leading zero.
    auto* boxNat = grupoOpcoes(QStringLiteral("OptTipoNatPJ"), QStringLiteral("Indicador da natureza da pessoa jurídica"),
                         {QStringLiteral("00 - Sociedade empresária em geral"), QStringLiteral("01 - Sociedade cooperativa"),
                          QStringLiteral("02 - Entidade sujeita ao PIS/Pasep exclusivamente com base na Folha de Salários"),
                          kNenhuma},
                         OptTipoNatPJ, m_grupoNat, 1);
    auto* boxAtv = grupoOpcoes(QStringLiteral("OptTipoAtvPJ"), QStringLiteral("Indicador de tipo de atividade preponderante"),
                         {QStringLiteral("0 - Industrial ou equiparado a industrial"),
                          QStringLiteral("1 - Prestador de serviços"), QStringLiteral("2 - Atividade de comércio"),
                          QStringLiteral("3 - Atividade financeira"), QStringLiteral("4 - Atividade imobiliária"),
                          QStringLiteral("9 - Outros")},
                         OptTipoAtvPJ, m_grupoAtv, 2);
    auto* boxInc = grupoOpcoes(
        QStringLiteral("OptTipoIncTrib"), QStringLiteral("Código indicador da incidência tributária no período"),
        {QStringLiteral("1 - Escrituração de operações com incidência exclusivamente no regime não-cumulativo"),
         QStringLiteral("2 - Escrituração de operações com incidência exclusivamente no regime cumulativo"),
         QStringLiteral("3 - Escrituração de operações com incidência nos regimes não-cumulativo e cumulativo")},
        OptTipoIncTrib, m_grupoInc, 1);
    auto* boxCont = grupoOpcoes(
        QStringLiteral("OptTipoContrApur"), QStringLiteral("Código indicador do Tipo de Contribuição Apurada no Período"),
        {QStringLiteral("1 - Apuração da Contribuição Exclusivamente a Alíquota Básica"),
         QStringLiteral("2 - Apuração da Contribuição a Alíquotas Específicas (Diferenciadas e/ou por Unid. de Medida de "
                        "Prod.)")},
        OptTipoContrApur, m_grupoCont, 1);
    auto* boxApro = grupoOpcoes(QStringLiteral("OptTipoNaoAcum"),
                          QStringLiteral("Código indicador de método de apropriação de créditos comuns ( regime não "
                                         "acumulativo)"),
                          {QStringLiteral("1 -  Método de Apropriação Direta"),
                           QStringLiteral("2 - Método de Rateio Proporcional (Receita Bruta)")},
                          OptTipoNaoAcum, m_grupoApro, 1);
    // The codes jump from 2 to 9, so the code has to come from the caption and not from the
    // button's position: the third button stands for 9.
    auto* boxApur = grupoOpcoes(
        QStringLiteral("OptTipoApuracao"), QStringLiteral("Código indicador do critério de escrituração e apuração adotado"),
        {QStringLiteral("1- Regime de Caixa - Escrituração consolidada (Registros F500 e 1900)"),
         QStringLiteral("2 - Regime de Competência - Escrituração consolidada (Registros F550 e 1900)"),
         QStringLiteral("9 - Regime de Competência - Escrituração detalhada, com base nos registros dos Blocos A, C, D e F")},
        OptTipoApuracao, m_grupoApur, 1);
    // The regime groups get no default, so that ValidaParametros() can tell a missing answer from
    // a given one.
    OptTipoSit.last()->setChecked(true);
    OptTipoNatPJ.first()->setChecked(true);
    OptTipoAtvPJ.first()->setChecked(true);

    criaBotoes();
    barProgresso = new QProgressBar(this);
    barProgresso->setObjectName(QStringLiteral("barProgresso"));
    barProgresso->setTextVisible(false);
    barProgresso->setVisible(false);

    auto* topo = montaTopo(4, 2);

    auto* contador = new QGridLayout;
    auto* lblContador = novoRotulo(QStringLiteral("Dados complementares do Contabilista/Escritório de Contabilidade "
                                              "responsável no período  (Código do Participante)"));
    lblContador->setWordWrap(true);
    contador->addWidget(lblContador, 0, 0, 1, 2);
    contador->addWidget(txtCodigoEmpresaInicial, 1, 0);
    contador->addWidget(lblNomeCadastro, 1, 1);

    auto* regimes = new QGroupBox(QStringLiteral("Regimes de Apuração da Contribuição Social e de Apropriação de Crédito"),
                                  this);
    auto* layRegimes = new QVBoxLayout(regimes);
    layRegimes->addWidget(boxInc);
    layRegimes->addWidget(boxCont);
    layRegimes->addWidget(boxApro);
    layRegimes->addWidget(boxApur);

    auto* receitas = new QGroupBox(QStringLiteral("Escrituração de operações com incidência nos regimes não-cumulativo e "
                                                  "cumulativo - Método de Rateio Proporcional (Receita Bruta)"),
                                   this);
    auto* layReceitas = new QGridLayout(receitas);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Receita Bruta Não-Cumulativa")), 0, 0, 1, 3);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Trib. no Mercado Interno")), 1, 0);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Não Trib. no Mercado Interno")), 1, 1);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Exportação")), 1, 2);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Receita Bruta Cumulativa")), 1, 3);
    layReceitas->addWidget(novoRotulo(QStringLiteral("Receita Bruta Total")), 1, 4);
    layReceitas->addWidget(txtRBTribMI, 2, 0);
    layReceitas->addWidget(txtRBNaoTribMI, 2, 1);
    layReceitas->addWidget(txtRBTribExp, 2, 2);
    layReceitas->addWidget(txtRBCumulativa, 2, 3);
    layReceitas->addWidget(txtRBTotal, 2, 4);

    auto* botoes = linhaBotoes();

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(boxSit);
    esquerda->addWidget(boxNat);
    esquerda->addWidget(boxAtv);
    esquerda->addLayout(contador);
    esquerda->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda);
    meio->addWidget(regimes);
    // Kept for showEvent(), which may turn this row into a column once the available width is
    // known.
    m_colunas = meio;

    // The long captions of the option groups set the width; the short fields keep theirs.
    txtInicial->setFixedWidth(110);
    txtFinal->setFixedWidth(110);
    txtReciboRetifica->setMinimumWidth(330);
    txtCodigoEmpresaInicial->setFixedWidth(150);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(6, 6, 6, 6);
    tudo->addLayout(topo);
    tudo->addLayout(meio);
    tudo->addWidget(receitas);
    tudo->addLayout(botoes);
    tudo->addWidget(barProgresso);
    tudo->addWidget(lblComentario);

    m_dicas = {
        {txtInicial, QStringLiteral("Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.")},
        {txtFinal, QStringLiteral("Informe a data final dos lançamentos, F2 - Consulta o Calendário.")},
        {txtReciboRetifica, QStringLiteral("Informe o Número do Recibo da Escrituração anterior a ser retificada.")},
        {txtCodigoEmpresaInicial, QStringLiteral("Informe o Código que representa a Empresa. F2- Consulta Empresa.")},
        {txtRBTribMI, QStringLiteral("Informe o valor da Receita Bruta Não-Cumulativa - Tributada no Mercado Interno.")},
        {txtRBNaoTribMI,
         QStringLiteral("Informe o valor da Receita Bruta Não-Cumulativa – Não Tributada no Mercado Interno (Vendas com "
                        "suspensão, alíquota zero, isenção e sem incidência das contribuições).")},
        {txtRBTribExp, QStringLiteral("Informe o valor da Receita Bruta Não-Cumulativa – Exportação.")},
        {txtRBCumulativa, QStringLiteral("Informe o valor da Receita Bruta Cumulativa.")},
        {txtRBTotal, QStringLiteral("Informe o valor da Receita Bruta Total.")},
        {chkRetificadora, QStringLiteral("Selecione se a escrituração for retificadora")},
        {txtArqLog, QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a "
                                   "informação.")},
        {cmdIncluir, QStringLiteral("Gera Arquivo da Receita de Contribuições conforme parâmetros informados")},
        {cmdFim, QStringLiteral("Terminar a execução do programa")},
    };
    // An event filter lets the window see these widgets' events before they do. A new field that
    // relies on the window's handling has to join this list.
    for (QWidget* w : std::initializer_list<QWidget*>{txtInicial, txtFinal, txtArqLog, chkRetificadora,
                                                      txtReciboRetifica, txtCodigoEmpresaInicial, txtRBTribMI,
                                                      txtRBNaoTribMI, txtRBTribExp, txtRBCumulativa, txtRBTotal,
                                                      cmdIncluir, cmdFim})
        w->installEventFilter(this);
    for (const auto* g : {&OptTipoSit, &OptTipoNatPJ, &OptTipoAtvPJ, &OptTipoIncTrib, &OptTipoContrApur,
                          &OptTipoNaoAcum, &OptTipoApuracao})
        for (QRadioButton* b : *g) b->installEventFilter(this);
    ligaGrupos({m_grupoSit, m_grupoNat, m_grupoAtv, m_grupoInc, m_grupoCont, m_grupoApro, m_grupoApur});
    // Tab follows the record the parameters fill: after the receipt the company's indicators,
    // the accountant, the regimes, then the revenues of the proportional method. Each group is
    // one stop.
    encadeiaTab({txtInicial, txtFinal, txtArqLog, chkRetificadora, txtReciboRetifica, OptTipoSit.first(),
                 OptTipoNatPJ.first(), OptTipoAtvPJ.first(), txtCodigoEmpresaInicial, OptTipoIncTrib.first(),
                 OptTipoContrApur.first(), OptTipoNaoAcum.first(), OptTipoApuracao.first(), txtRBTribMI,
                 txtRBNaoTribMI, txtRBTribExp, txtRBCumulativa, txtRBTotal, cmdIncluir, cmdLimpar, cmdFim});
}

// Turns the chosen option into the code its group stands for, one member per group. An id without
// a button, or a button that is not checked, changes nothing. "2 - Atividade de comércio" sets
// m_indAtiv to 2; kNenhuma, which has no digits to read, gives 9 for the situation and "09" for
// the nature.
void frmMovQZSpc::opcaoClicada(QButtonGroup* g, int indice) {
    QAbstractButton* b = g->button(indice);
    if (!b || !b->isChecked()) return;
    const QString legenda = b->text();
    if (g == m_grupoSit) m_indSitEsp = legenda == kNenhuma ? 9 : legenda.left(1).toInt();
    else if (g == m_grupoNat) m_indNatPJ = legenda == kNenhuma ? QStringLiteral("09") : legenda.left(2);
    else if (g == m_grupoAtv) m_indAtiv = legenda.left(1).toInt();
    else if (g == m_grupoInc) m_codIncTrib = legenda.left(1).toInt();
    else if (g == m_grupoCont) m_codTipoCont = legenda.left(1).toInt();
    else if (g == m_grupoApro) {
        // Index 1 is the proportional method, the one that works with the revenues, hence the jump
        // to the first of their fields.
        m_indAproCred = legenda.left(1).toInt();
        // A click moves on; an arrow's step, which clicks too, leaves the focus in the group.
        if (indice == 1 && !optionStepping()) txtRBTribMI->setFocus();
    } else if (g == m_grupoApur) m_tipoApuracao = legenda.left(1).toInt();
}

// Serves the accountant's code alone and ignores other widgets. The list is limited to the
// participants of the session's company, the same limit validaContador() applies to a typed code.
void frmMovQZSpc::consultaProprio(QWidget* campo) {
    if (campo != txtCodigoEmpresaInicial) return;
    consultaCodigo(
        this, txtCodigoEmpresaInicial, QStringLiteral("Selecione um Código de Participante"),
        QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF WHERE CODIGOEMP = ? "
                       "ORDER BY CodParticipante"),
        {gSessao().gCodigoEmp});
}

QWidget* frmMovQZSpc::aposArquivo() const { return txtCodigoEmpresaInicial; }
// The group is represented by its last option, the one checked at load and after limpa().
QWidget* frmMovQZSpc::aposRecibo() const { return OptTipoSit.last(); }

// True means the field was dealt with here, not that its value passed; the checks report their own
// failures. The accountant's field is tested first because it is a QLineEdit too and would
// otherwise be read as a revenue.
bool frmMovQZSpc::enterProprio(QWidget* campo) {
    if (campo == txtCodigoEmpresaInicial) validaContador();
    else if (auto* r = qobject_cast<QLineEdit*>(campo)) validaReceita(r);
    else return false;
    return true;
}

// ---- Field checks ----------------------------------------------------------------------

bool frmMovQZSpc::validaContador() {
    // The old name goes first, so that no failed check leaves another participant's name beside
    // the code.
    lblNomeCadastro->clear();
    if (txtCodigoEmpresaInicial->text().isEmpty())
        return falhaCampo(txtCodigoEmpresaInicial, QStringLiteral("Código de Empresa inválido, verifique e corrija"));
    // The query and parametros() both take the code through padTexto() at width 14, so the code
    // checked and the code given to the writer have the same form. Writing it back shows the user
    // what was looked up.
    const QString codigo = padTexto(TiraApostrofo(txtCodigoEmpresaInicial->text()), 14);
    txtCodigoEmpresaInicial->setText(codigo);
    std::optional<QSqlRecord> linha;
    try {
        // An empty result means this company has no such participant, which is told at the field
        // further down. A failed query throws instead; the two stay apart so that a database error
        // is not shown as a missing registration.
        linha = gBancoDados().first(
            QStringLiteral("SELECT RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
            {gSessao().gCodigoEmp, codigo});
    } catch (const DatabaseError& e) {
        // Told as the run tells it: the file is not written.
        reportDatabaseError(this, e, kFileRunErrorsGoOn);
        return false;
    }
    if (!linha)
        return falhaCampo(txtCodigoEmpresaInicial, QStringLiteral("Empresa não cadastrada. Verifique e corrija"));
    lblNomeCadastro->setText(linha->value(0).toString());
    // interativo() guards the move of the focus, so the check can also be run for its result
    // alone.
    if (interativo()) OptTipoIncTrib.first()->setFocus();
    return true;
}

// Reads the typed revenue, checks its range and writes it back in one display form, which
// parametros() depends on. "1.234,56" and "1234,5" are accepted; "12.34" is refused, because a dot
// must be followed by exactly three digits.
bool frmMovQZSpc::validaReceita(QLineEdit* campo) {
    // A number as the window shows it: pt-BR grouping and a decimal comma.
    static const QRegularExpression numero(QStringLiteral("^\\s*(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?\\s*$"));
    const auto m = numero.match(campo->text());
    if (!m.hasMatch()) {
        // Text that is no number is an error only under the proportional method; otherwise it
        // becomes "0". This covers unreadable text alone: a negative or too large number fails
        // further down under either method.
        if (!OptTipoNaoAcum.at(1)->isChecked()) {
            campo->setText(QStringLiteral("0"));
            return true;
        }
        return falhaCampo(campo, QStringLiteral("Valor inválido, verifique e corrija"), true);
    }
    // Grouping dots and leading zeros go before the digits are counted, so they do not use up the
    // length limit: "000.001" becomes "1". One digit is kept, so "000" becomes "0".
    QString inteiro = m.captured(2);
    inteiro.remove(QLatin1Char('.'));
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
    bool ok = false;
    // A number of up to 18 digits is certain to fit 64 bits. Longer input is not converted, so ok
    // stays false and the test below refuses it.
    const qulonglong parteInteira = inteiro.size() <= 18 ? inteiro.toULongLong(&ok) : 0;
    const QString decimais = m.captured(3);
    // A minus sign counts only before an amount other than zero. "-0,00" passes, as both of its
    // decimals are zeros, while "-0,50" has one zero in two digits and is refused.
    const bool negativo = !m.captured(1).isEmpty() && (parteInteira > 0 || decimais.count(QLatin1Char('0')) != decimais.size());
    if (negativo || !ok || parteInteira > kMaiorReceita)
        return falhaCampo(campo, QStringLiteral("Valor inválido, verifique e corrija"), true);
    // Built from integers, so no floating point rounding enters. The decimals are filled or cut to
    // four digits: "1.234,56" gives 1234 and "5600", and a fifth decimal is dropped without
    // rounding.
    const Valor v = Valor::fromRaw(qint64(parteInteira) * Valor::kEscala +
                                   decimais.left(4).leftJustified(4, QLatin1Char('0')).toLongLong());
    campo->setText(v.toDisplay(2));
    // Walks the revenues in tab order. After the total the focus goes to cmdIncluir, or back to
    // the first date while that button is disabled, since a disabled widget cannot take the focus.
    if (interativo()) {
        if (campo == txtRBTribMI) txtRBNaoTribMI->setFocus();
        else if (campo == txtRBNaoTribMI) txtRBTribExp->setFocus();
        else if (campo == txtRBTribExp) txtRBCumulativa->setFocus();
        else if (campo == txtRBCumulativa) txtRBTotal->setFocus();
        else if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        else txtInicial->setFocus();
    }
    return true;
}

// Asks the buttons and not the held codes, because a code such as 9 or 0 is also a default and
// cannot show whether a choice was made.
bool frmMovQZSpc::algumMarcado(const QVector<QRadioButton*>& grupo) const {
    for (QRadioButton* b : grupo)
        if (b->isChecked()) return true;
    return false;
}

// Stops at the first failure, so the user has one message and one field to deal with at a time.
// Where a group has no choice, its code is reset too, so that it does not keep an earlier answer.
bool frmMovQZSpc::ValidaParametros() {
    if (!validaInicio()) return false;
    if (!algumMarcado(OptTipoSit)) {
        m_indSitEsp = 9;
        return falhaCampo(OptTipoSit.last(),
                          QStringLiteral("Uma das opções de Indicador de Situação Especial deverá ser escolhida"));
    }
    if (!algumMarcado(OptTipoNatPJ)) {
        m_indNatPJ = QStringLiteral("00");
        return falhaCampo(OptTipoNatPJ.first(),
                          QStringLiteral("Uma das opções de Indicador da natureza da pessoa jurídica deverá ser escolhida"));
    }
    if (!algumMarcado(OptTipoAtvPJ)) {
        m_indAtiv = 0;
        return falhaCampo(OptTipoAtvPJ.first(),
                          QStringLiteral("Um dos tipos de Indicador de tipo de atividade preponderante deverá ser escolhido"));
    }
    // Checked again even if the field was already confirmed with Enter, since its text may have
    // changed since then or the field may not have been visited at all.
    if (!emValidacao([this] { return validaContador(); })) return false;
    if (!algumMarcado(OptTipoIncTrib)) {
        m_codIncTrib = 0;
        return falhaCampo(OptTipoIncTrib.first(), QStringLiteral("Uma das opções de Código indicador da incidência "
                                                                 "tributária no período deverá ser escolhida"));
    }
    // Only the purely cumulative regime (2) demands a criterion. Under 1 or 3 the held code goes
    // to the writer as it is, which is 0 when no option was chosen.
    if (m_codIncTrib == 2 && !algumMarcado(OptTipoApuracao)) {
        m_tipoApuracao = 0;
        return falhaCampo(OptTipoApuracao.first(), QStringLiteral("Um dos tipos de Código indicador do critério de "
                                                                  "escrituração e apuração adotado deverá ser escolhido"));
    }
    // A period with non-cumulative operations needs the appropriation method (IND_APRO_CRED).
    if ((m_codIncTrib == 1 || m_codIncTrib == 3) && !algumMarcado(OptTipoNaoAcum)) {
        m_indAproCred = 0;
        return falhaCampo(OptTipoNaoAcum.first(),
                          QStringLiteral("Método de apropriação de créditos não informado. Verifique e corrija."));
    }
    // The revenues are checked under the direct method as well, because validaReceita() also
    // rewrites the text. With all five in display form, parametros() can convert them without
    // checks of its own.
    for (QLineEdit* r : {txtRBTribMI, txtRBNaoTribMI, txtRBTribExp, txtRBCumulativa, txtRBTotal})
        if (!emValidacao([this, r] { return validaReceita(r); })) return false;
    return validacaoConcluida();
}

// Expects ValidaParametros() to have succeeded: it converts and pads, but refuses nothing.
ParametrosSped frmMovQZSpc::parametros() const {
    ParametrosSped p;
    p.empresa = gSessao().gCodigoEmp;
    p.dataInicial = DataComSeculo(txtInicial->typedText());
    p.dataFinal = DataComSeculo(txtFinal->typedText());
    p.retificadora = chkRetificadora->isChecked();
    // Filled in whether or not the file is a correction; p.retificadora tells the two cases apart.
    p.recibo = padTexto(txtReciboRetifica->text(), 41);
    p.contador = padTexto(txtCodigoEmpresaInicial->text(), 14);
    p.indSitEsp = m_indSitEsp;
    p.indNatPJ = m_indNatPJ;
    p.indAtiv = m_indAtiv;
    p.codIncTrib = m_codIncTrib;
    p.codTipoCont = m_codTipoCont;
    p.indAproCred = m_indAproCred;
    p.tipoApuracao = m_tipoApuracao;
    // The window shows revenues in pt-BR ("1.234,56"); the writer reads plain numbers.
    auto simples = [](const QLineEdit* c) {
        // The order counts. "1.234,56" first loses its dot, giving "1234,56", and then becomes
        // "1234.56". The other way round, the new decimal point would be removed along with the
        // grouping dots.
        QString t = c->text().trimmed();
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    };
    p.rbTribMI = simples(txtRBTribMI);
    p.rbNaoTribMI = simples(txtRBNaoTribMI);
    p.rbTribExp = simples(txtRBTribExp);
    p.rbCumulativa = simples(txtRBCumulativa);
    p.rbTotal = simples(txtRBTotal);
    p.dialeto = gSessao().gDialetoSQL;
    return p;
}

void frmMovQZSpc::progresso(const Progresso& p) {
    // Painted by the run's pulse that follows each step (LongRun), status line and bar together.
    lblComentarioProc->setText(p.texto);
    // A maximum of 0 would turn QProgressBar into a busy indicator, so at least 1 is set. It comes
    // before the value, which is capped by it: setValue() ignores a number beyond the range, so
    // step 12 of 10 is shown as 10.
    barProgresso->setMaximum(std::max(p.etapas, 1));
    barProgresso->setValue(std::min(p.etapa, barProgresso->maximum()));
}

// Returns true only when the writer finished without an error. The test for a run in progress
// comes first, so a second request neither validates nor starts another writer.
bool frmMovQZSpc::geraArquivo() {
    if (executando() || !ValidaParametros()) return false;
    GeradorSped gerador(parametros(), m_layout);
    gerador.aoProgredir = [this](const Progresso& p) { progresso(p); };
    // The lambda answers in two ways: its result tells success, and falha carries the text of a
    // failure. It refers to the local gerador, so the work has to end before this method returns.
    const bool ok = executa(
        [&](QString& falha) {
            // Handlers are tried from the top, so the general std::exception stands last and takes
            // what the two specific ones leave.
            try {
                gerador.gera(txtArqLog->text());
                return true;
            } catch (const ErroGeracaoSped& e) {
                // The writer's own error is told in its own text, without the block name or
                // closing sentence added for the other kinds.
                falha = e.texto();
            } catch (const DatabaseError& e) {
                // A write's lock or a lost connection is told in its own words, wherever it was
                // met; anything else, a lock met reading too, is a failed read of the block.
                const QString palavras = falhaDoBanco(e);
                // A failed read during block C gives "Erro ao ler os dados do Bloco C: ", the
                // database's words and the closing sentence. A write lock or a lost connection is
                // not a matter of one block, so its words stand alone.
                falha = isWriteLock(e) || e.kind() == DbErrorKind::Lost
                            ? palavras
                            : appendSentence(QStringLiteral("Erro ao ler os dados do Bloco %1: ").arg(gerador.blocoAtual()) +
                                                 palavras,
                                             QStringLiteral("Arquivo não gerado."));
            } catch (const std::exception& e) {
                falha = appendSentence(QStringLiteral("Erro no Bloco %1: ").arg(gerador.blocoAtual()) +
                                           QString::fromLocal8Bit(e.what()),
                                       QStringLiteral("Arquivo não gerado."));
            }
            return false;
        },
        QStringLiteral("Arquivo não gerado."));
    if (!ok) return false;
    // Told after a successful run only: the file stands, but this many characters in it differ
    // from the source text. A substitution does not count as a failure.
    if (gerador.caracteresSubstituidos() > 0)
        informa(QStringLiteral("%1 caractere(s) sem representação no arquivo (ISO-8859-1) foram substituídos.")
                    .arg(gerador.caracteresSubstituidos()),
                this);
    return true;
}

// An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is lifted
// for the loop and restored after it. The list must not be empty and its buttons must belong to a
// group, as the first one is used to find it.
void frmMovQZSpc::limpaGrupo(const QVector<QRadioButton*>& grupo) {
    QButtonGroup* g = grupo.first()->group();
    g->setExclusive(false);
    for (QRadioButton* b : grupo) b->setChecked(false);
    g->setExclusive(true);
}

// Brings fields, options and codes back to their state at load. The codes are assigned here
// explicitly, next to their groups, so they do not depend on a button's signal reaching
// opcaoClicada().
void frmMovQZSpc::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText({});
    txtFinal->setTypedText({});
    txtArqLog->clear();
    txtReciboRetifica->clear();
    chkRetificadora->setChecked(false);
    OptTipoSit.last()->setChecked(true);
    m_indSitEsp = 9;
    OptTipoAtvPJ.first()->setChecked(true);
    m_indAtiv = 0;
    txtCodigoEmpresaInicial->clear();
    lblNomeCadastro->clear();
    // The shown selections and the held codes agree again, as at load.
    OptTipoNatPJ.first()->setChecked(true);
    m_indNatPJ = QStringLiteral("00");
    // These groups have no default option, so they end with nothing checked and code 0, and
    // ValidaParametros() asks again where an answer is required.
    for (const auto* g : {&OptTipoIncTrib, &OptTipoContrApur, &OptTipoNaoAcum, &OptTipoApuracao}) limpaGrupo(*g);
    m_codIncTrib = m_codTipoCont = m_indAproCred = m_tipoApuracao = 0;
    for (QLineEdit* r : {txtRBTribMI, txtRBNaoTribMI, txtRBTribExp, txtRBCumulativa, txtRBTotal})
        r->setText(QStringLiteral("0"));
    lblComentario->clear();
    lblComentarioProc->clear();
    txtInicial->setFocus();
}

// Decides the arrangement of the columns at the first show and keeps it: m_colunasAjustadas stops
// later shows from deciding again.
void frmMovQZSpc::showEvent(QShowEvent* evento) {
    GenerationWindow::showEvent(evento);
    if (m_colunasAjustadas) return;
    m_colunasAjustadas = true;
    // Side by side, the long captions of the option groups need more than a small screen's
    // work area: the window would be cut at its right edge. There they stand one under the
    // other, in their tab order, and the work area scrolls down instead.
    const QSize espaco = WindowHost::roomInWorkArea(this);
    // The minimum width is compared, not the current one, as it is the least the captions need. A
    // need of 1300 in a room of 1200 stacks the columns; equal widths, or a room that is not
    // valid, leave them side by side.
    if (espaco.isValid() && minimumSizeHint().width() > espaco.width()) m_colunas->setDirection(QBoxLayout::TopToBottom);
}

}  // namespace vexqz
