/*
 * Edits the lines of one service note in a detail window built on DocumentDetailWindow, keyed by a
 * three-digit line number. Each field has a check that normalises its text, looks up its code or
 * compares its amount with the note, and then moves the focus on. Some checks also leave state
 * behind: validaOrigem sets m_origem, and validaSituacao sets the two credit flags that
 * validaBaseCredito reads. The rates and bases feed the tax values while a line is typed.
 * validaTudo repeats the checks in order before a write, and valores() then hands the fields over
 * by position.
 */
#include "frame/FieldControls.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/ServiceNoteImport.h"
#include "tools/frmBuscaItemIn.h"
#include "tools/Consulta.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// The first character is the stored code, and in the third item that character is a blank.
// mostraRegistro selects this item by its index, 2, so the order of the list must be kept.
const QStringList kServiceOrigins = {QStringLiteral("0 - Operação no Mercado Interno"),
                              QStringLiteral("1 - Operação de Importação"), QStringLiteral("   - Sem informação")};
const QString kExcede =
    QStringLiteral("Valor excede ao total informado na Nota Fiscal de Serviço, verifique e corrija");
}  // namespace

// Built in stages that depend on one another: the widgets, the grid, the m_valores table that
// points to them, then the checks and lookups of each field.
frmMovQZSNfsIt::frmMovQZSNfsIt(QWidget* parent) : DocumentDetailWindow(nfs::cabecalhoDetalhe(), parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsIt"));
    setWindowTitle(CaptionJanela(titulo()));
    // largura is how many characters the field takes and mostra how many it has room to show, with
    // two more as the upper width. txtCodigoConta takes 28 and shows about 20. Numeric fields
    // start at "0", as limpaCampos leaves them.
    auto campo = [this](const QString& nome, int largura, int mostra, bool numerico = false) {
        QLineEdit* e = novoCampo(nome, largura, numerico);
        e->setMinimumWidth(lineEditWidth(e, mostra));
        e->setMaximumWidth(lineEditWidth(e, mostra + 2));
        if (numerico) e->setText(QStringLiteral("0"));
        return e;
    };
    lblLinha = novoRotulo(QStringLiteral("lblLinha"), QStringLiteral("Linha"));
    // Wider than the three digits stored: "1234" is typed whole and keeps its last three.
    txtLinha = campo(QStringLiteral("txtLinha"), 9, 4);
    txtMercadoria = campo(QStringLiteral("txtMercadoria"), 20, 20);
    lblDescMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    // Made without the width limits of campo, because it stretches over four grid columns. Its 100
    // characters match the length the text is padded to.
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 100);
    txtValorTotalServ = campo(QStringLiteral("txtValorTotalServ"), 23, 15, true);
    txtValorTotalDesc = campo(QStringLiteral("txtValorTotalDesc"), 23, 15, true);
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems(kServiceOrigins);
    // Set after addItems, which would otherwise leave the first item selected and an origin
    // assumed that nobody chose.
    txtOrigem->setCurrentIndex(-1);
    txtSTribPIS = campo(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = campo(QStringLiteral("txtPercPIS"), 8, 8, true);
    txtBCPIS = campo(QStringLiteral("txtBCPIS"), 23, 15, true);
    txtValorPIS = campo(QStringLiteral("txtValorPIS"), 23, 15, true);
    txtSTribCOFINS = campo(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = campo(QStringLiteral("txtPercCOFINS"), 8, 8, true);
    txtBCCOFINS = campo(QStringLiteral("txtBCCOFINS"), 23, 15, true);
    txtValorCOFINS = campo(QStringLiteral("txtValorCOFINS"), 23, 15, true);
    txtCodBCCred = campo(QStringLiteral("txtCodBCCred"), 2, 3);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    txtCodigoConta = campo(QStringLiteral("txtCódigoConta"), 28, 20);
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));
    txtCentroCusto = campo(QStringLiteral("txtCentroCusto"), 28, 20);
    txtDescricaoCC = novaDescricao(QStringLiteral("txtDescriçãoCC"));

    // Shared by reference with the two helpers below, each of which advances it, so the order of
    // the calls is the order of the rows.
    int l = 0;
    // The label's name comes from the field's, with the first three letters replaced:
    // txtMercadoria gives lblMercadoria. A field passed here therefore needs a three-letter prefix
    // in its object name.
    auto linha = [&](const QString& rotulo, QWidget* w, QWidget* desc = nullptr) {
        corpo->addWidget(novoRotulo(QStringLiteral("lbl") + w->objectName().mid(3), rotulo), l, 0);
        corpo->addWidget(w, l, 1, Qt::AlignLeft);
        if (desc) corpo->addWidget(desc, l, 2, 1, 3);
        ++l;
    };
    corpo->addWidget(lblLinha, l, 0);
    corpo->addWidget(txtLinha, l++, 1, Qt::AlignLeft);
    linha(QStringLiteral("Código do Serviço"), txtMercadoria, lblDescMercadoria);
    corpo->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Descrição Complementar")), l, 0);
    corpo->addWidget(txtObservacao, l++, 1, 1, 4);
    // Amounts two by two.
    auto par = [&](const QString& r1, QWidget* w1, const QString& r2, QWidget* w2) {
        corpo->addWidget(novoRotulo(QStringLiteral("lbl") + w1->objectName().mid(3), r1), l, 0);
        corpo->addWidget(w1, l, 1, Qt::AlignLeft);
        corpo->addWidget(novoRotulo(QStringLiteral("lbl") + w2->objectName().mid(3), r2), l, 2, Qt::AlignRight);
        corpo->addWidget(w2, l, 3, Qt::AlignLeft);
        ++l;
    };
    par(QStringLiteral("Valor Total do Serviço"), txtValorTotalServ, QStringLiteral("Valor do Desconto"), txtValorTotalDesc);
    linha(QStringLiteral("Origem do Crédito"), txtOrigem);
    linha(QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP"), txtSTribPIS, lblDescSTribPIS);
    par(QStringLiteral("Aliquota de PIS"), txtPercPIS, QStringLiteral("Base de Calculo do PIS"), txtBCPIS);
    linha(QStringLiteral("Valor do PIS"), txtValorPIS);
    linha(QStringLiteral("Código da Situação Tributária referente ao COFINS"), txtSTribCOFINS, lblDescSTribCOFINS);
    par(QStringLiteral("Aliquota de COFINS"), txtPercCOFINS, QStringLiteral("Base de Calculo do COFINS"), txtBCCOFINS);
    linha(QStringLiteral("Valor do COFINS"), txtValorCOFINS);
    linha(QStringLiteral("Código da Base de Cálculo do Crédito"), txtCodBCCred, lblDescCodBCCred);
    linha(QStringLiteral("Código da Conta Contábil"), txtCodigoConta, txtDescricaoConta);
    linha(QStringLiteral("Código do Centro de Custos"), txtCentroCusto, txtDescricaoCC);
    corpo->setColumnStretch(4, 1);

    // Each amount has its sum key, whether it must be above zero, and the widget that follows. An
    // empty key marks a rate, which validaValor checks as a percentage and does not compare with
    // the note's totals. Only the service total must be above zero.
    m_valores = {{txtValorTotalServ, {QStringLiteral("LIN1"), true, txtValorTotalDesc}},
                 {txtValorTotalDesc, {QStringLiteral("LIN6"), false, txtOrigem}},
                 {txtPercPIS, {QString(), false, txtBCPIS}},
                 {txtBCPIS, {QStringLiteral("LIN2"), false, txtValorPIS}},
                 {txtValorPIS, {QStringLiteral("LIN3"), false, txtSTribCOFINS}},
                 {txtPercCOFINS, {QString(), false, txtBCCOFINS}},
                 {txtBCCOFINS, {QStringLiteral("LIN4"), false, txtValorCOFINS}},
                 {txtValorCOFINS, {QStringLiteral("LIN5"), false, txtCodBCCred}}};

    // The lookups below capture this helper by value, since they run long after the constructor
    // and its locals are gone.
    auto consulta = [this](QLineEdit* alvo, const QString& titulo, const QString& sql, const QVariantList& p = {}) {
        consultaCodigo(this, alvo, titulo, sql, p);
    };
    registra(txtLinha, QStringLiteral("Informe a linha da Nota Fiscal de Serviço."), [this] { validaChave(); });
    registra(txtMercadoria, QStringLiteral("Informe o Código de Serviço. F2 - Consulta Códigos de Itens"),
             [this] { validaServico(); },
             [this] {
                 gSessao().gTituloConsulta = QStringLiteral("Selecione um Código de Serviço");
                 frmBuscaItemIn::consulta(this, txtMercadoria, QStringLiteral("QZSCadastroItem"));
                 // The focus goes back to the code, so the item picked still passes through
                 // validaServico, which fills the description.
                 txtMercadoria->setFocus();
             });
    registra(txtObservacao, QStringLiteral("Descrição complementar do item como adotado no documento fiscal."), [this] {
        // The same clean-up as in validaTudo. The description may be blank, so there is nothing to
        // refuse and the focus simply moves on.
        txtObservacao->setText(padTexto(TiraApostrofo(txtObservacao->text()), 100));
        avanca(txtValorTotalServ);
    });
    registra(txtValorTotalServ, QStringLiteral("Informe o valor total do serviço."), [this] { validaValor(txtValorTotalServ); });
    registra(txtValorTotalDesc,
             QStringLiteral("Informe o valor do desconto comercial ou dos valores a excluir da base de cálculo da "
                            "contribuição ou do crédito, conforme o caso."),
             [this] { validaValor(txtValorTotalDesc); });
    registra(txtOrigem, QStringLiteral("Selecione o Indicador da origem do crédito."), [this] { validaOrigem(); });
    // Fires only for a choice by the user; mostraRegistro and preencheDaGrade can set the list
    // without running the check through it.
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    registra(
        txtSTribPIS, QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"),
        [this] { validaSituacao(txtSTribPIS); },
        [this, consulta] {
            // The lookup queries in this window name their columns Codigo and Nome, whatever the
            // table calls them; a new one should do the same.
            consulta(txtSTribPIS, QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                     QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"));
        });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaValor(txtPercPIS); });
    registra(txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS."), [this] { validaValor(txtBCPIS); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValor(txtValorPIS); });
    registra(
        txtSTribCOFINS,
        QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos"),
        [this] { validaSituacao(txtSTribCOFINS); },
        [this, consulta] {
            consulta(txtSTribCOFINS, QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                     QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo"));
        });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaValor(txtPercCOFINS); });
    registra(txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS."),
             [this] { validaValor(txtBCCOFINS); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValor(txtValorCOFINS); });
    registra(
        txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
        [this] { validaBaseCredito(); },
        [this, consulta] {
            consulta(txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                     QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
        });
    registra(
        txtCodigoConta,
        QStringLiteral("Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil"),
        [this] { validaConta(); },
        [this, consulta] {
            // Same company and same TIPOCONTA filter as validaConta, so the list offers only
            // accounts that the check accepts. Change the two together.
            consulta(txtCodigoConta, QStringLiteral("Selecione uma Conta Contábil"),
                     QStringLiteral("SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE "
                                    "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"),
                     {gSessao().gCodigoEmp});
        });
    registra(
        txtCentroCusto, QStringLiteral("Informe o Código do Centro de Custo. F2- Consulta Centros de Custo."),
        [this] { validaCentroCusto(); },
        [this, consulta] {
            // Limited to the session's company, as validaCentroCusto is.
            consulta(txtCentroCusto, QStringLiteral("Selecione um Centro de Custo"),
                     QStringLiteral("SELECT CentroCusto as Codigo, Descricao AS Nome FROM QZCentroCusto WHERE "
                                    "CODIGOEMP = ? ORDER BY CentroCusto"),
                     {gSessao().gCodigoEmp});
        });
    montaBotoes(QStringLiteral("Incluir um novo item da Nota Fiscal de Serviço no cadastro"),
                QStringLiteral("Alterar os dados do item da Nota Fiscal de Serviço"),
                QStringLiteral("Excluir Item da Nota Fiscal de Serviço no cadastro"));
    resize(900, 640);
}

QWidget* frmMovQZSNfsIt::proximoAposChave() const { return txtMercadoria; }

// Gives the line number in its stored form, or nothing after telling the user why. Blank text is
// caught first, to get its own path before the digits are examined.
std::optional<QString> frmMovQZSNfsIt::normalizaChave() {
    const QString t = TiraApostrofo(txtLinha->text()).trimmed();
    if (t.isEmpty()) {
        recusa(txtLinha, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
        return std::nullopt;
    }
    // Plain digits only: a sign or a separator would give no line number.
    const auto linha = nfs::linhaArmazenada(t);
    // linhaArmazenada does not say why it refused, so the reason is worked out here: text made of
    // digits can only have failed for being zero, anything else was not a number.
    if (!linha) {
        const bool digitos = allDigits(t);
        recusa(txtLinha,
               digitos ? QStringLiteral("Número da linha deverá ser maior que zero(0)")
                       : QStringLiteral("Número inválido, não pode ser brancos"),
               MsgIcon::Warning);
        return std::nullopt;
    }
    // The stored form replaces what was typed, so the user sees the key that will really be used.
    txtLinha->setText(*linha);
    return *linha;
}

// Pads without checking, so navigation can start from anything typed: "7" gives "007", "1234"
// gives "234" and a blank field "000". With three digits throughout, text order is also line
// order.
QString frmMovQZSNfsIt::chaveDeNavegacao() {
    const QString t = txtLinha->text().trimmed();
    return (QStringLiteral("000") + t).right(3);
}

// The description is cleared first, so a refused code never stands beside the name of the previous
// one.
bool frmMovQZSNfsIt::validaServico() {
    lblDescMercadoria->clear();
    if (txtMercadoria->text().trimmed().isEmpty())
        return recusa(txtMercadoria, QStringLiteral("Código de Item deverá ser informado"), MsgIcon::Warning);
    // The padded code is put back in the field before the query because the query, and later
    // valores(), take the field's text as it stands.
    txtMercadoria->setText(padTexto(TiraApostrofo(txtMercadoria->text()), 20));
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CODIGOITEM = ?"),
        {gSessao().gCodigoEmp, txtMercadoria->text()});
    // No row means the code does not exist for this company, even if another company has it.
    if (!r) return recusa(txtMercadoria, QStringLiteral("Código de Item não cadastrado, verifique e corrija"), MsgIcon::Warning);
    lblDescMercadoria->setText(r->value(0).toString().trimmed());
    avanca(txtObservacao);
    return true;
}

// Two checks in one: rates follow the first branch and leave early, amounts go on to the
// comparison with the note. Both also fill in dependent tax amounts, but only while m_modo is
// empty, so a check made under a mode does not overwrite what was corrected by hand.
bool frmMovQZSNfsIt::validaValor(QLineEdit* campo) {
    const Valores v = m_valores.value(campo);
    const bool taxa = v.chaveSoma.isEmpty();
    const auto n = nfp::Numero::le(campo->text());
    if (taxa) {
        // From 0 to 100, both ends accepted.
        if (!n || n->negativo() || n->acimaDe(100))
            return recusa(campo, QStringLiteral("Percentual inválido, verifique e corrija"), MsgIcon::None);
        campo->setText(n->mostra(2));
        // A new line takes the service value as base and the value it gives.
        if (m_modo.isEmpty() && cmdIncluir->isEnabled() && !n->zero()) {
            // The field tells the tax, so one piece of code serves PIS and Cofins. A zero rate
            // does not come here and leaves base and value as they are.
            QLineEdit* base = campo == txtPercPIS ? txtBCPIS : txtBCCOFINS;
            QLineEdit* valor = campo == txtPercPIS ? txtValorPIS : txtValorCOFINS;
            // With a service of 1000,00 and a PIS rate of 1,65, the base becomes 1000,00 and the
            // value 16,50. The discount takes no part in this; a base reduced by it has to be
            // typed, and the value then follows from the branch for bases below.
            base->setText(txtValorTotalServ->text());
            const auto b = nfp::Numero::le(base->text());
            // If the service value cannot be read as a number, the base still shows it but the tax
            // value stays unchanged.
            if (b) valor->setText(nfp::Numero::de(valorContribuicao(b->valor(), n->valor())).mostra(2));
        }
        avanca(v.proximo);
        return true;
    }
    // The above-zero flag comes from m_valores, so a discount, a base or a tax value may be zero
    // while the service total may not.
    if (!n || n->negativo() || n->acimaDoLimite() || (v.acimaDeZero && n->zero()))
        return recusa(campo, kMsgValorInvalido, MsgIcon::None);
    // The line's own key goes with the amount, so m_chaveValidada must belong to the line on
    // screen. validaTudo makes sure of it by checking the key first.
    if (nfs::excedeTotais(chaveDaNota(), v.chaveSoma, m_chaveValidada, n->valor()))
        return recusa(campo, kExcede, MsgIcon::None);
    campo->setText(n->mostra(2));
    // A changed base recalculates its tax value. Unlike the branch for rates, this does not ask
    // whether the line is new, so it also applies when a stored line is altered by hand.
    if (m_modo.isEmpty() && (campo == txtBCPIS || campo == txtBCCOFINS)) {
        const auto taxa = nfp::Numero::le((campo == txtBCPIS ? txtPercPIS : txtPercCOFINS)->text());
        QLineEdit* valor = campo == txtBCPIS ? txtValorPIS : txtValorCOFINS;
        // A base lowered to 800,00 at 1,65 gives 13,20. A rate of zero is not skipped here and
        // turns the value into zero. A value typed afterwards stands, as nothing recalculates from
        // the value field itself.
        if (taxa) valor->setText(nfp::Numero::de(valorContribuicao(n->valor(), taxa->valor())).mostra(2));
    }
    avanca(v.proximo);
    return true;
}

// Checks the origin and keeps its code in m_origem, which valores() stores in place of the list's
// text.
bool frmMovQZSNfsIt::validaOrigem() {
    const QString t = listTextToCheck(txtOrigem);
    // The whole text is trimmed for this test. The third item starts with blanks but has words
    // after them, so it passes, while a list with nothing chosen is refused.
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Tipo origem do crédito deverá ser informado"), MsgIcon::Warning);
    // For "1 - Operação de Importação" this is '1'; for "Sem informação" it is a blank, which is a
    // valid code here. The test above guarantees there is a character to read.
    const QChar c = t.at(0);
    if (c != QLatin1Char(' ') && c != QLatin1Char('0') && c != QLatin1Char('1'))
        return recusa(txtOrigem, QStringLiteral("Tipo de origem do crédito inválido, verifique e corrija"),
                      MsgIcon::Warning);
    m_origem = QString(c);
    avanca(txtSTribPIS);
    return true;
}

// Serves both taxes; the field passed decides the labels, the table, the flag and the next field.
// The credit flag is lowered and the description cleared before any test, so a refused code leaves
// no credit behind from the previous one.
bool frmMovQZSNfsIt::validaSituacao(QLineEdit* campo) {
    const bool pis = campo == txtSTribPIS;
    QLabel* desc = pis ? lblDescSTribPIS : lblDescSTribCOFINS;
    (pis ? m_creditoPis : m_creditoCofins) = false;
    desc->clear();
    const QString de = pis ? QStringLiteral("referente ao PIS/PASEP") : QStringLiteral("referente a COFINS");
    if (campo->text().trimmed().isEmpty())
        return recusa(campo, QStringLiteral("Código da Situação Tributária %1 inválido. Não pode estar em branco").arg(de),
                      MsgIcon::Warning);
    campo->setText(padTexto(TiraApostrofo(campo->text()), 2));
    // A table name cannot be a bound parameter, so it is put in from two fixed names. The typed
    // code goes bound.
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT DESCRICAO, REPRCREDITO FROM %1 WHERE CODIGO = ?")
            .arg(pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins")),
        {campo->text()});
    if (!r)
        return recusa(campo, QStringLiteral("Código da Situação Tributária %1 não cadastrado. Verifique e corrija").arg(de),
                      MsgIcon::Warning);
    // REPRCREDITO equal to "S" raises this tax's flag just below. While either flag is up,
    // validaBaseCredito no longer accepts a blank code.
    desc->setText(r->value(0).toString().trimmed());
    (pis ? m_creditoPis : m_creditoCofins) = r->value(1).toString() == QLatin1String("S");
    avanca(pis ? txtPercPIS : txtPercCOFINS);
    return true;
}

// The credit base is optional unless one of the two tax situations gives a credit. The answer
// depends on flags set by validaSituacao, so both situations must have been checked before.
bool frmMovQZSNfsIt::validaBaseCredito() {
    lblDescCodBCCred->clear();
    if (txtCodBCCred->text().trimmed().isEmpty()) {
        if (m_creditoPis || m_creditoCofins)
            return recusa(txtCodBCCred,
                          QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                          MsgIcon::Warning);
        // Drops leftover blanks, so the field is really empty and not merely blank.
        txtCodBCCred->clear();
        avanca(txtCodigoConta);
        return true;
    }
    // A code that is given must exist, even when neither situation asks for one.
    txtCodBCCred->setText(padTexto(TiraApostrofo(txtCodBCCred->text()), 2));
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"),
                                       {txtCodBCCred->text()});
    if (!r)
        return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodBCCred->setText(r->value(0).toString().trimmed());
    avanca(txtCodigoConta);
    return true;
}

// The account is optional, but one that is given must belong to the company and have TIPOCONTA
// 'A', as in the lookup.
bool frmMovQZSNfsIt::validaConta() {
    txtDescricaoConta->clear();
    if (txtCodigoConta->text().trimmed().isEmpty()) {
        // No account is kept as 28 blanks, the full width of the code, whereas an absent credit
        // base goes out as an empty text. valores() sends the field as it is.
        txtCodigoConta->setText(QString(28, QLatin1Char(' ')));
        avanca(txtCentroCusto);
        return true;
    }
    txtCodigoConta->setText(padTexto(TiraApostrofo(txtCodigoConta->text()), 28));
    const auto r = gBancoDados().first(
        QStringLiteral(
            "SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND TIPOCONTA = 'A'"),
        {gSessao().gCodigoEmp, txtCodigoConta->text()});
    if (!r)
        return recusa(txtCodigoConta, QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija"),
                      MsgIcon::Warning);
    txtDescricaoConta->setText(r->value(0).toString().trimmed());
    avanca(txtCentroCusto);
    return true;
}

// The last field of the line. It follows the same rules as the account: blank becomes 28 blanks,
// anything else has to exist for the company.
bool frmMovQZSNfsIt::validaCentroCusto() {
    txtDescricaoCC->clear();
    if (txtCentroCusto->text().trimmed().isEmpty()) {
        txtCentroCusto->setText(QString(28, QLatin1Char(' ')));
        // With no field left, the focus goes to the first enabled button of the three: include for
        // a new line, alter for a stored one, otherwise the one that ends.
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    }
    txtCentroCusto->setText(padTexto(TiraApostrofo(txtCentroCusto->text()), 28));
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT DESCRICAO FROM QZCentroCusto WHERE CODIGOEMP = ? AND CENTROCUSTO = ?"),
        {gSessao().gCodigoEmp, txtCentroCusto->text()});
    if (!r)
        return recusa(txtCentroCusto, QStringLiteral("Código do Centro de Custo não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    txtDescricaoCC->setText(r->value(0).toString().trimmed());
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Runs the checks for more than their answer: they also pad the codes and set m_origem and the
// credit flags that the write relies on.
bool frmMovQZSNfsIt::validaTudo() {
    // The description has no check of its own in the list below, so it is cleaned and padded here
    // in case its field was never left with Enter.
    txtObservacao->setText(padTexto(TiraApostrofo(txtObservacao->text()), 100));
    // The order is binding in two places. The key comes first because the amounts are compared
    // under it, and both tax situations come before the credit base because they set its flags.
    // Elsewhere it follows the screen, so the first refusal is also the topmost one.
    const QList<std::function<bool()>> passos = {
        [this] { return validaChave(); },
        [this] { return validaServico(); },
        [this] { return validaValor(txtValorTotalServ); },
        [this] { return validaValor(txtValorTotalDesc); },
        [this] { return validaOrigem(); },
        [this] { return validaSituacao(txtSTribPIS); },
        [this] { return validaValor(txtPercPIS); },
        [this] { return validaValor(txtBCPIS); },
        [this] { return validaValor(txtValorPIS); },
        [this] { return validaSituacao(txtSTribCOFINS); },
        [this] { return validaValor(txtPercCOFINS); },
        [this] { return validaValor(txtBCCOFINS); },
        [this] { return validaValor(txtValorCOFINS); },
        [this] { return validaBaseCredito(); },
        [this] { return validaConta(); },
        [this] { return validaCentroCusto(); }};
    // Stops at the first refusal, which leaves the user one message and one field to correct.
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    return true;
}

// Shows a stored line. Texts and amounts are copied first, and then the checks of the coded fields
// run, as the record holds the codes without their descriptions.
void frmMovQZSNfsIt::mostraRegistro(const QSqlRecord& r) {
    auto s = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    txtLinha->setText(s("LINHA"));
    txtMercadoria->setText(s("SERVICO"));
    // The description is stored padded to 100 characters; without the trailing blanks there is
    // room to type in the field again.
    setControlValue(txtObservacao, nfp::semBrancosFinais(s("DESCRICAO")));
    const QList<QPair<QLineEdit*, const char*>> valores = {
        {txtValorTotalServ, "VALORTOTALSERV"}, {txtValorTotalDesc, "VALORTOTALDESC"}, {txtPercPIS, "ALIQPIS"},
        {txtBCPIS, "BASECALCPIS"},             {txtValorPIS, "VALORPIS"},             {txtPercCOFINS, "ALIQCOFINS"},
        {txtBCCOFINS, "BASECALCCOFINS"},       {txtValorCOFINS, "VALORCOFINS"}};
    // Rates are shown with two decimals like the amounts. None of these goes through validaValor
    // here, so stored figures appear as they are and nothing is recalculated.
    for (const auto& [campo, coluna] : valores) campo->setText(nfp::mostraBanco(r.value(QLatin1String(coluna)), 2));
    txtSTribPIS->setText(s("STRIBPIS"));
    txtSTribCOFINS->setText(s("STRIBCOFINS"));
    txtCodBCCred->setText(s("CODBCCRED"));
    txtCodigoConta->setText(s("CODIGOCONTA"));
    txtCentroCusto->setText(s("CENTROCUSTO"));
    // A blank origin (the import of own notes writes it) is the third item, "Sem informação"; another
    // code no item carries shows as stored, for the write to tell.
    const QString o = s("ORIGEM");
    // Selected by position, as a blank code is handled here apart from the codes given to
    // showCode. The check that follows then sets m_origem to a blank.
    if (o.trimmed().isEmpty()) txtOrigem->setCurrentIndex(2);
    // The descriptions and the credit flags of the codes stored (a code gone shows its message).
    if (o.trimmed().isEmpty() || showCode(txtOrigem, o)) emValidacao([this] { return validaOrigem(); });
    // The answers of these checks are ignored on purpose: a code that fails does not stop the
    // others from filling in their descriptions.
    emValidacao([this] { return validaServico(); });
    emValidacao([this] { return validaSituacao(txtSTribPIS); });
    emValidacao([this] { return validaSituacao(txtSTribCOFINS); });
    // Has to follow both situations. Run earlier, it would judge a blank credit base by the flags
    // of the line shown before.
    emValidacao([this] { return validaBaseCredito(); });
    emValidacao([this] { return validaConta(); });
    emValidacao([this] { return validaCentroCusto(); });
}

// Copies a grid row into the fields by position, without running the checks. The cells follow the
// order of valores() with the key in front, except for the description, which sits last in cell
// 16. An absent cell gives an empty text.
void frmMovQZSNfsIt::preencheDaGrade(const QStringList& c) {
    txtLinha->setText(c.value(0));
    txtMercadoria->setText(c.value(1));
    setControlValue(txtObservacao, c.value(16));
    showCell(txtOrigem, c.value(2));
    txtValorTotalServ->setText(c.value(3));
    txtValorTotalDesc->setText(c.value(4));
    txtCodBCCred->setText(c.value(5));
    txtSTribPIS->setText(c.value(6));
    // In the grid, as in valores(), the base comes before the rate, the reverse of the order on
    // screen. The same holds for Cofins in cells 11 and 12.
    txtBCPIS->setText(c.value(7));
    txtPercPIS->setText(c.value(8));
    txtValorPIS->setText(c.value(9));
    txtSTribCOFINS->setText(c.value(10));
    txtBCCOFINS->setText(c.value(11));
    txtPercCOFINS->setText(c.value(12));
    txtValorCOFINS->setText(c.value(13));
    txtCodigoConta->setText(c.value(14));
    txtCentroCusto->setText(c.value(15));
}

// The values are matched to the table's columns by position, so a change in the order here needs
// the same change in the table definition. The line number is the key and is not among them.
QVariantList frmMovQZSNfsIt::valores() const {
    // Gives plain text with two decimals for the database, not the form shown on screen. Text that
    // is no number becomes "0.00".
    auto n = [](QLineEdit* e) {
        const auto v = nfp::Numero::le(e->text());
        return v ? v->plano(2) : QStringLiteral("0.00");
    };
    // The codes go out with the padding their checks gave them. Only the credit base is turned
    // into an empty text when blank; a blank account or cost centre keeps its 28 blanks.
    return {txtMercadoria->text(),
            txtObservacao->text(),
            m_origem,
            n(txtValorTotalServ),
            n(txtValorTotalDesc),
            txtCodBCCred->text().trimmed().isEmpty() ? QString() : txtCodBCCred->text(),
            txtSTribPIS->text(),
            n(txtBCPIS),
            n(txtPercPIS),
            n(txtValorPIS),
            txtSTribCOFINS->text(),
            n(txtBCCOFINS),
            n(txtPercCOFINS),
            n(txtValorCOFINS),
            txtCodigoConta->text(),
            txtCentroCusto->text()};
}

void frmMovQZSNfsIt::limpaCampos() {
    for (QLineEdit* e : {txtLinha, txtMercadoria, txtObservacao, txtSTribPIS, txtSTribCOFINS, txtCodBCCred,
                         txtCodigoConta, txtCentroCusto})
        e->clear();
    for (QLabel* l : {lblDescMercadoria, lblDescSTribPIS, lblDescSTribCOFINS, lblDescCodBCCred, txtDescricaoConta,
                      txtDescricaoCC})
        l->clear();
    // Amounts return to "0" and not to blank, matching their state when the window is built, so an
    // untouched discount or tax still reads as a number.
    for (QLineEdit* e : {txtValorTotalServ, txtValorTotalDesc, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS,
                         txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));
}

// Compares the note as a whole through the LINT key, with a blank line number and an empty amount
// instead of one line's data. A shortfall only brings a message: the lines may be completed later,
// and nothing is returned that would keep the window open.
void frmMovQZSNfsIt::verificaFim() {
    if (nfs::excedeTotais(chaveDaNota(), QStringLiteral("LINT"), QStringLiteral(" "), Valor()))
        DialogService::instance().message(
            this, QStringLiteral("Existem valores inferiores aos totais informados na Nota Fiscal de serviço."),
            MsgIcon::None);
}

}  // namespace vexqz
