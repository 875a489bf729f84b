/*
 * Collects the parameters for importing other operations, either revenues or expenses, and runs
 * the import. Each field has a validator that moves the focus to the next field once it accepts,
 * so the chain of validators is also the typing order. validaTudo() runs the checks again as a
 * whole, parametros() copies the fields into a plain structure, and executa() hands that to
 * ImportacaoOutrasOperacoes. Validators leave state behind: validaIndOper() fills m_indOper for
 * parametros(), and the two tax situation checks set the credit flags that validaCodBCCred()
 * reads. They must therefore run before the code that depends on them.
 */
#include "sped/registers/other/frmMovQZSOutDccIer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "tools/frmBuscaItemIn.h"
#include "platform/Keys.h"

namespace vexqz {

// Creates the fields first, places them in the grid next and registers their actions last. The
// order of creation matters, because Qt takes the default Tab order from it; the order of the
// addWidget calls does not change it.
frmMovQZSOutDccIer::frmMovQZSOutDccIer(QWidget* parent)
    : JanelaImportacaoOperacoes(
          {.tituloPeriodo = QStringLiteral("Data de Emissão/Chegada"),
           .dicaImportar = QStringLiteral("Importa Outras Receitas/Despesas conforme parâmetros informados"),
           .importarAposPeriodo = true},
          parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccIer"));
    setWindowTitle(CaptionJanela(titulo()));
    QGridLayout* g = grade();
    optReceitas = new QRadioButton(QStringLiteral("Receitas"), this);
    optReceitas->setObjectName(QStringLiteral("optTipoNota0"));
    optReceitas->setChecked(true);
    optDespesas = new QRadioButton(QStringLiteral("Despesas"), this);
    optDespesas->setObjectName(QStringLiteral("optTipoNota1"));
    QGroupBox* faixas = criaFaixaEmpresas();  // after the kind, in the Tab order
    txtDocCRBInicial = novoCampoFixo(QStringLiteral("txtDocCRBInicial"), 10, 10);
    txtDocCRBFinal = novoCampoFixo(QStringLiteral("txtDocCRBFinal"), 10, 10);
    // Ten Z's fill the whole field. Digits, blanks and upper-case letters sort no higher in the
    // text comparison of validaTudo(), so an untouched range, empty to Z's, passes the order
    // check.
    txtDocCRBFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    chkExportacao = new QCheckBox(QStringLiteral("Importação de Bens ou Serviços"), this);
    chkExportacao->setObjectName(QStringLiteral("chkExportação"));
    // Stays disabled while Receitas is chosen, which is the starting state; the radio button
    // handler below enables it for Despesas.
    chkExportacao->setEnabled(false);
    txtPercBC = novoCampoFixo(QStringLiteral("txtPercBC"), 23, 10, true);
    txtIndOper = new QComboBox(this);
    txtIndOper->setObjectName(QStringLiteral("txtIndOper"));
    txtIndOper->addItems(outras::itensIndOper());
    txtIndOper->setCurrentIndex(-1);
    txtIndOper->setMinimumContentsLength(40);
    // Sizes the box by the 40 characters set above instead of by its longest item, so a long
    // operation text does not widen the whole grid.
    txtIndOper->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtMercadoria = novoCampoFixo(QStringLiteral("txtMercadoria"), 20, 20);
    lblDescricaoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    txtSTribPIS = novoCampoFixo(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = novoCampoFixo(QStringLiteral("txtPercPIS"), 23, 10, true);
    txtSTribCOFINS = novoCampoFixo(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = novoCampoFixo(QStringLiteral("txtPercCOFINS"), 23, 10, true);
    txtCodBCCred = novoCampoFixo(QStringLiteral("txtCodBCCred"), 2, 3);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));

    poeUnidadePeriodo(4, 3);
    // Running grid row, raised after each block. A new field needs its own ++l in its place, and
    // the rows after it move down by themselves.
    int l = 1;
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tl = new QHBoxLayout(tipo);
    tl->addWidget(optReceitas);
    tl->addWidget(optDespesas);
    g->addWidget(tipo, l, 3, 1, 3);
    ++l;
    // The cast is unchecked and relies on criaFaixaEmpresas() giving its box a QGridLayout. The
    // document types take column 3 there: heading in row 0, start in row 1, end in row 2.
    auto* fl = static_cast<QGridLayout*>(faixas->layout());
    fl->addWidget(novoRotulo(QStringLiteral("lblDocCRB"), QStringLiteral("Tipo de Documento")), 0, 3);
    fl->addWidget(txtDocCRBInicial, 1, 3);
    fl->addWidget(txtDocCRBFinal, 2, 3);
    g->addWidget(faixas, l, 0, 1, 6);
    ++l;
    g->addWidget(chkExportacao, l, 0, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblPercBC"), QStringLiteral("% Base de Calculo")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercBC, l, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndOper"), QStringLiteral("Indicador do Tipo da Operação")), l, 0);
    g->addWidget(txtIndOper, l, 1, 1, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código da Mercadoria/Serviço")), l, 0);
    g->addWidget(txtMercadoria, l, 1, 1, 2);
    g->addWidget(lblDescricaoMercadoria, l, 3, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribPIS"),
                            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                 l, 0);
    g->addWidget(txtSTribPIS, l, 1);
    g->addWidget(lblDescSTribPIS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliquota de PIS")), l, 0);
    g->addWidget(txtPercPIS, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribCOFINS"),
                            QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                 l, 0);
    g->addWidget(txtSTribCOFINS, l, 1);
    g->addWidget(lblDescSTribCOFINS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliquota de COFINS")), l, 0);
    g->addWidget(txtPercCOFINS, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), l, 0);
    g->addWidget(txtCodBCCred, l, 1);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblNota"), QStringLiteral("* Importa Empresas não cadastradas no aplicativo")),
                 l, 0, 1, 6);
    g->setColumnStretch(5, 1);

    const QString emp = gSessao().gCodigoEmp;
    // Returns a look-up bound to one field, so both ends of the range share the same query. The
    // field pointer and the company code are captured by value because the look-up runs long after
    // the constructor and its locals are gone.
    auto documento = [this, emp](QLineEdit* c) {
        return [this, c, emp] {
            outras::consulta(this, c, QStringLiteral("Selecione um Tipo de Documento"),
                             QStringLiteral("SELECT Codigo, Nome FROM DOCUMENTO WHERE CodigoEmp = ? AND SINAL = '1' "
                                            "ORDER BY NOME"),
                             {emp});
        };
    };
    // The two document type fields only pass the focus on here. Their padding and the check of
    // start against end wait for validaTudo(), when both values are known.
    registra(txtDocCRBInicial, QStringLiteral("Informe o Tipo de Documento inicial. F2 - Consulta Documentos."),
             [this] { avanca(txtDocCRBFinal); }, documento(txtDocCRBInicial));
    registra(txtDocCRBFinal, QStringLiteral("Informe o Tipo de Documento final. F2 - Consulta Documentos."),
             [this] { avanca(txtPercBC); }, documento(txtDocCRBFinal));
    registra(txtPercBC, QStringLiteral("Informe o percentual para base de calculo sobre valor do documento."),
             [this] { validaPercBC(); });
    registra(txtIndOper, QStringLiteral("Selecione o Tipo de operação."), [this] { validaIndOper(); });
    // activated is emitted only for a choice made by the user, not for setCurrentIndex(), so
    // picking from the list validates at once while changes made by code stay silent.
    connect(txtIndOper, &QComboBox::activated, this, [this] { validaIndOper(); });
    registra(txtMercadoria,
             QStringLiteral("Informe o Código de Serviço padrão para NFS emitidas pelo própio. F2 - Consulta Códigos de "
                            "Itens"),
             [this] { validaMercadoria(); },
             [this] {
                 frmBuscaItemIn::consulta(this, txtMercadoria, QStringLiteral("QZSCadastroItem"), QStringLiteral("chkEstq"));
                 txtMercadoria->setFocus();
             });
    registraCodigo(Codigo::SituacaoPis, txtSTribPIS, [this] { validaSTribPIS(); });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaPercPIS(); });
    registraCodigo(Codigo::SituacaoCofins, txtSTribCOFINS, [this] { validaSTribCOFINS(); });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaPercCOFINS(); });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaCodBCCred(); },
             [this] {
                 outras::consulta(this, txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    for (QRadioButton* o : {optReceitas, optDespesas})
        connect(o, &QRadioButton::clicked, this, [this] {
            // A click on either button clears the tick, even a click on the one already chosen.
            // Going from Despesas to Receitas therefore leaves the box both disabled and unticked.
            chkExportacao->setEnabled(optDespesas->isChecked());
            chkExportacao->setChecked(false);
        });
    // Focus targets for the steps the base class handles: the company range follows the period,
    // the document types follow that range, and the start date gets the focus after an import.
    m_aposPeriodo = txtTipoEmpresaInicial;
    m_aposFaixa = txtDocCRBInicial;
    m_focoAposImportar = txtInicial;
    conclui(860, 560);
}

// Shared by the three percentages. checaTaxa() returns a message when it refuses and an empty
// string when it accepts, filling v. The field is then rewritten from v, and parametros() later
// reads the field again, so the import works with the figure as displayed.
bool frmMovQZSOutDccIer::validaPercentual(QLineEdit* campo, QWidget* proximo) {
    Valor v;
    if (const QString m = outras::checaTaxa(campo->text(), &v); !m.isEmpty()) return recusa(campo, m, MsgIcon::None);
    campo->setText(v.toDisplay(2));
    avanca(proximo);
    return true;
}

bool frmMovQZSOutDccIer::validaPercBC() { return validaPercentual(txtPercBC, txtIndOper); }
bool frmMovQZSOutDccIer::validaPercPIS() { return validaPercentual(txtPercPIS, txtSTribCOFINS); }
bool frmMovQZSOutDccIer::validaPercCOFINS() { return validaPercentual(txtPercCOFINS, txtCodBCCred); }

// Takes the code out of the list text into m_indOper, which is what parametros() sends; the combo
// box itself is not read there.
bool frmMovQZSOutDccIer::validaIndOper() {
    if (const QString m = outras::checaIndOper(listTextToCheck(txtIndOper), &m_indOper); !m.isEmpty())
        return recusa(txtIndOper, m, MsgIcon::Warning);
    // The code 0 is the one that stands for expenses. Despesas with 1 chosen, or Receitas with 0,
    // shows the message and still moves on to the item. When m_modo is not empty the two choices
    // are not compared at all.
    if (m_modo.isEmpty()) {
        // Only a warning: the rows carry the kind chosen.
        if (optDespesas->isChecked() && m_indOper != QLatin1String("0"))
            DialogService::instance().message(this, QStringLiteral("Tipo de operação não representa despesas"),
                                              MsgIcon::Warning);
        else if (optReceitas->isChecked() && m_indOper == QLatin1String("0"))
            DialogService::instance().message(this, QStringLiteral("Tipo de operação não representa receitas"),
                                              MsgIcon::Warning);
    }
    avanca(txtMercadoria);
    return true;
}

// The item must exist for the session's company, as the same code may belong to another one. Of
// the two messages the first is for an empty field and the second for an unknown code.
bool frmMovQZSOutDccIer::validaMercadoria() {
    if (!validaCodigo(txtMercadoria, lblDescricaoMercadoria, 20,
                      QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CodigoItem = ?"),
                      {gSessao().gCodigoEmp}, QStringLiteral("Código de Item deverá ser informado"),
                      QStringLiteral("Código de Item não cadastrado, verifique e corrija")))
        return false;
    avanca(txtSTribPIS);
    return true;
}

// Besides checking the code and showing its description, this sets m_creditoPis, on which
// validaCodBCCred() later depends. The last argument is the field that gets the focus.
bool frmMovQZSOutDccIer::validaSTribPIS() {
    return validaSituacao(Codigo::SituacaoPis, txtSTribPIS, lblDescSTribPIS, &m_creditoPis, txtPercPIS);
}

bool frmMovQZSOutDccIer::validaSTribCOFINS() {
    return validaSituacao(Codigo::SituacaoCofins, txtSTribCOFINS, lblDescSTribCOFINS, &m_creditoCofins, txtPercCOFINS);
}

bool frmMovQZSOutDccIer::validaCodBCCred() {
    // Cleared before any check, so a blank or refused code does not keep the description of the
    // previous one.
    lblDescCodBCCred->clear();
    if (txtCodBCCred->text().trimmed().isEmpty()) {
        // A blank code is refused as soon as one of the two taxes gives credit: with m_creditoPis
        // true and m_creditoCofins false it is still required. With both false it passes without a
        // query, which is why the call below gives no message for an empty field.
        if (m_creditoPis || m_creditoCofins)
            return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                          MsgIcon::Warning);
    } else if (!validaCodigo(txtCodBCCred, lblDescCodBCCred, 2,
                             QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"), {}, {},
                             QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"))) {
        return false;
    }
    // Goes to cmdIncluir, or to cmdFim when the former is disabled.
    avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

// Stops at the first refusal, so the user sees one problem at a time. The ranges are normalized
// before they are compared, and the field validators come last.
bool frmMovQZSOutDccIer::validaTudo() {
    if (!validaFiltro()) return false;
    if (!optReceitas->isChecked() && !optDespesas->isChecked())
        return recusa(optReceitas,
                      QStringLiteral("Pelo menos um Tipo de operação deverá ser selecionado, verifique e corrija"),
                      MsgIcon::None);
    normalizaFaixaEmpresas();
    // Removes apostrophes and brings both ends to ten characters, so the comparison below works on
    // values of equal width. The cleaned text goes back into the fields, where parametros() picks
    // it up. Equal ends pass, as only a start greater than the end is refused.
    for (QLineEdit* d : {txtDocCRBInicial, txtDocCRBFinal}) d->setText(padTexto(TiraApostrofo(d->text()), 10));
    if (!checaFaixaEmpresas()) return false;
    if (txtDocCRBInicial->text() > txtDocCRBFinal->text())
        return recusa(txtDocCRBInicial, QStringLiteral("Tipo de documento inicial maior que a final, verifique e corrija"),
                      MsgIcon::Warning);
    // Both situation checks must stay ahead of validaCodBCCred(), which otherwise would judge a
    // blank code by credit flags from an earlier entry. The rates between them use no such state.
    // Each validator is called through emValidacao(), unlike the calls made while the user types.
    for (auto f : {&frmMovQZSOutDccIer::validaIndOper, &frmMovQZSOutDccIer::validaMercadoria,
                   &frmMovQZSOutDccIer::validaPercBC, &frmMovQZSOutDccIer::validaSTribPIS,
                   &frmMovQZSOutDccIer::validaPercPIS, &frmMovQZSOutDccIer::validaSTribCOFINS,
                   &frmMovQZSOutDccIer::validaPercCOFINS, &frmMovQZSOutDccIer::validaCodBCCred})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

// Reads the fields as they stand and checks nothing, so it counts on validaTudo() having
// normalized the ranges and refreshed m_indOper.
ParametrosOutrasOperacoes frmMovQZSOutDccIer::parametros() const {
    ParametrosOutrasOperacoes p;
    p.empresa = gSessao().gCodigoEmp;
    p.unidade = txtUnidade->text();
    p.inicial = nfp::dataDe(txtInicial->typedText());
    p.final_ = nfp::dataDe(txtFinal->typedText());
    p.despesas = optDespesas->isChecked();
    // Tied to the expense choice, so a ticked box counts for nothing with Receitas: ticked and
    // p.despesas false gives false.
    p.importacao = p.despesas && chkExportacao->isChecked();
    p.tipoInicial = txtTipoEmpresaInicial->text();
    p.tipoFinal = txtTipoEmpresaFinal->text();
    p.codigoInicial = txtCodigoEmpresaInicial->text();
    p.codigoFinal = txtCodigoEmpresaFinal->text();
    p.documentoInicial = txtDocCRBInicial->text();
    p.documentoFinal = txtDocCRBFinal->text();
    p.percBC = outras::typedAmount(txtPercBC);
    p.percPis = outras::typedAmount(txtPercPIS);
    p.percCofins = outras::typedAmount(txtPercCOFINS);
    p.indOper = m_indOper;
    p.mercadoria = txtMercadoria->text();
    p.stribPis = txtSTribPIS->text();
    p.stribCofins = txtSTribCOFINS->text();
    p.bcCred = txtCodBCCred->text();
    return p;
}

void frmMovQZSOutDccIer::executa() {
    // The import object is a temporary that lives until this condition has been evaluated, so each
    // run starts from newly read parameters. The message for an empty result follows the kind
    // chosen.
    if (nadaLido(ImportacaoOutrasOperacoes(parametros(), this).executa()))
        aviso(optDespesas->isChecked() ? QStringLiteral("Não existem Despesas a importar para os parâmetros informados")
                                       : QStringLiteral("Não existem Receitas a importar para os parâmetros informados"),
              MsgIcon::None);
}

void frmMovQZSOutDccIer::limpaProprios() {
    optReceitas->setChecked(true);
    // Done by hand because setChecked() on the radio button emits no clicked signal, so the
    // handler that normally resets this box does not run.
    chkExportacao->setChecked(false);
    chkExportacao->setEnabled(false);
    txtDocCRBInicial->clear();
    // Same open end as in the constructor; the two have to change together.
    txtDocCRBFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    txtMercadoria->clear();
    lblDescricaoMercadoria->clear();
    // The percentages return to 0 while the codes below become empty. The credit flags are left as
    // they are, and the situation checks in validaTudo() set them again before they are used.
    for (QLineEdit* e : {txtPercBC, txtPercPIS, txtPercCOFINS}) e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtSTribPIS, txtSTribCOFINS, txtCodBCCred}) e->clear();
    for (QLabel* d : {lblDescSTribPIS, lblDescSTribCOFINS, lblDescCodBCCred}) d->clear();
}

}  // namespace vexqz
