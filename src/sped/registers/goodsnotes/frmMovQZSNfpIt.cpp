/*
 * Edits one item line of a goods note: its goods, quantity and amounts, and the ICMS, IPI, PIS and
 * COFINS figures. Two tables built in the constructor drive it: m_codigos describes the code
 * fields that are looked up in the database, and m_numericos the number fields, with their range,
 * decimals and what follows a good value. Enter on a field goes through validaCampo, which finds
 * the field's row and runs validaCodigo or validaNumerico. validaTudo repeats the checks in a
 * fixed order before a write, and colunas then hands the values over by position. While the user
 * types, with m_modo empty, a rate, base or quantity also recomputes the tax value.
 */
#include "frame/FieldControls.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIt.h"

#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/goodsnotes/RegrasNotaMercadoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "tools/frmBuscaItemIn.h"
#include "tools/Consulta.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
const QString kQuantidadeInvalida = QStringLiteral("Quantidade inválida, verifique e corrija");
const QString kPercentualInvalido = QStringLiteral("Percentual inválido, verifique e corrija");
}  // namespace

// The order inside matters. The fields come first, because the layout, the two tables and the
// hints all hold pointers to them. The tables come before the Enter actions, which look the fields
// up in them, and the signal of the IPI list is connected near the end, so that filling the list
// does not start a check.
frmMovQZSNfpIt::frmMovQZSNfpIt(QWidget* parent) : NfpDetalhe(parent, excluirAntesDeAlterar(notas::cabecalhoDetalhe())) {
    setObjectName(QStringLiteral("frmMovQZSNfpIt"));
    setWindowTitle(CaptionJanela(titulo()));
    // Sets how many characters are visible, which is separate from how many the field takes: the
    // goods code has a width of 20 but shows 14.
    auto largura = [](QLineEdit* e, int colunas) {
        e->setMinimumWidth(lineEditWidth(e, colunas));
    };
    auto codigo = [&](const char* nome, int w, int colunas) {
        QLineEdit* e = novoCampo(QString::fromUtf8(nome), w);
        largura(e, colunas);
        return e;
    };
    // Amounts, bases, rates and quantities share this form and start at "0". The object name is
    // more than a label: validaNumerico passes it to the line check and finds the refused field
    // again by name, so renaming a field must keep to the names that check uses.
    auto valor = [&](const char* nome) {
        QLineEdit* e = novoCampo(QString::fromUtf8(nome), 23, true);
        largura(e, 9);
        e->setText(QStringLiteral("0"));
        return e;
    };
    txtLinha = codigo("txtLinha", 3, 3);
    txtMercadoria = codigo("txtMercadoria", 20, 14);
    txtObservacao = codigo("txtObservacao", 100, 40);
    txtQuantidade = valor("txtQuantidade");
    txtUnidMedida = codigo("txtUnidMedida", 6, 6);
    txtValorTotalMerc = valor("txtValorTotalMerc");
    txtValorTotalDesc = valor("txtValorTotalDesc");
    chkMovFisica = new QCheckBox(QStringLiteral("Mov. Física da Mercadoria"), this);
    chkMovFisica->setObjectName(QStringLiteral("chkMovFisica"));
    txtCFOP = codigo("txtCFOP", 4, 4);
    txtNatOper = codigo("txtNatOper", 6, 6);
    txtSTribICMS = codigo("txtSTribICMS", 3, 3);
    txtPercICMS = valor("txtPercICMS");
    txtBCICMS = valor("txtBCICMS");
    txtValorICMS = valor("txtValorICMS");
    txtPercICMSST = valor("txtPercICMSST");
    txtBCICMSST = valor("txtBCICMSST");
    txtValorICMSST = valor("txtValorICMSST");
    txtApurIPI = new QComboBox(this);
    txtApurIPI->setObjectName(QStringLiteral("txtApurIPI"));
    txtApurIPI->addItems({QStringLiteral("0 - Mensal"), QStringLiteral("1 - Decendial")});
    // No item is chosen at the start, so the period of the IPI has to be picked by the user;
    // validaPeriodoIpi refuses an empty one.
    txtApurIPI->setCurrentIndex(-1);
    txtSTribIPI = codigo("txtSTribIPI", 2, 3);
    txtEnqIPI = codigo("txtEnqIPI", 3, 3);
    txtPercIPI = valor("txtPercIPI");
    txtBCIPI = valor("txtBCIPI");
    txtValorIPI = valor("txtValorIPI");
    txtSTribPIS = codigo("txtSTribPIS", 2, 3);
    txtPercPIS = valor("txtPercPIS");
    txtBCPIS = valor("txtBCPIS");
    txtBCPISQtd = valor("txtBCPISQtd");
    txtPercPISQtd = valor("txtPercPISQtd");
    txtValorPIS = valor("txtValorPIS");
    txtSTribCOFINS = codigo("txtSTribCOFINS", 2, 3);
    txtPercCOFINS = valor("txtPercCOFINS");
    txtBCCOFINS = valor("txtBCCOFINS");
    txtBCCOFINSQtd = valor("txtBCCOFINSQtd");
    txtPercCOFINSQtd = valor("txtPercCOFINSQtd");
    txtValorCOFINS = valor("txtValorCOFINS");
    txtCodigoConta = codigo("txtCódigoConta", 28, 18);

    lblLinha = novoRotulo(QStringLiteral("lblLinha"), QStringLiteral("Linha"));
    auto* descMerc = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    auto* descUnid = novaDescricao(QStringLiteral("lblDescUnidMedida"));
    auto* descCfop = novaDescricao(QStringLiteral("lblDescCFOP"));
    auto* descNat = novaDescricao(QStringLiteral("lblDescNatOper"));
    auto* descIcms = novaDescricao(QStringLiteral("lblDescSTribICMS"));
    auto* descIpi = novaDescricao(QStringLiteral("lblDescSTribIPI"));
    auto* descEnq = novaDescricao(QStringLiteral("lblDescEnqIPI"));
    auto* descPis = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    auto* descCof = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));
    // A small minimum lets these labels shrink, so that a long description does not force the
    // window wider. The CFOP and IPI ones get larger minimums just below, so this loop has to run
    // before those lines.
    for (QLabel* l : {descMerc, descUnid, descCfop, descNat, descIcms, descIpi, descEnq, descPis, descCof, txtDescricaoConta})
        l->setMinimumWidth(60);
    // A CFOP's description is long (167 characters the longest official one): a row of its own
    // under the field, as wide as the window.
    descCfop->setMinimumWidth(640);
    // The IPI's descriptions take the width its frame has beyond its four amounts.
    for (QLabel* l : {descIpi, descEnq}) l->setMinimumWidth(360);

    // Label above field; each row a grid line pair.
    int linha = 0;
    // Places a label on grid line l and its field on line l + 1, so each row uses two lines. The
    // label's name comes from the field's, without the first three letters: "txtQuantidade" gives
    // "lblQuantidade". This works for names with a three-letter prefix.
    auto par = [&](QGridLayout* g, int l, int c, const QString& rotulo, QWidget* w, int span = 1) {
        auto* r = novoRotulo(QStringLiteral("lbl") + w->objectName().mid(3), rotulo);
        g->addWidget(r, l, c, 1, span);
        g->addWidget(w, l + 1, c, 1, span);
        return r;
    };
    // The label of the key is a member created earlier, so it is placed by hand; par would create
    // a second one.
    corpo->addWidget(lblLinha, linha, 0);
    corpo->addWidget(txtLinha, linha + 1, 0);
    par(corpo, linha, 1, QStringLiteral("Código da Mercadoria/Serviço"), txtMercadoria);
    corpo->addWidget(descMerc, linha + 1, 2, 1, 3);
    linha += 2;
    par(corpo, linha, 0, QStringLiteral("Descrição Complementar"), txtObservacao, 5);
    linha += 2;
    par(corpo, linha, 0, QStringLiteral("Quantidade"), txtQuantidade);
    par(corpo, linha, 1, QStringLiteral("Unid.Med."), txtUnidMedida);
    corpo->addWidget(descUnid, linha + 1, 2);
    par(corpo, linha, 3, QStringLiteral("Valor da Mercadoria/Serviço"), txtValorTotalMerc);
    par(corpo, linha, 4, QStringLiteral("Valor do Desconto"), txtValorTotalDesc);
    linha += 2;
    // The box carries its own caption, so it goes on the field line of the pair and the line above
    // it stays empty.
    corpo->addWidget(chkMovFisica, linha + 1, 0);
    par(corpo, linha, 1, QStringLiteral("CFOP"), txtCFOP);
    par(corpo, linha, 3, QStringLiteral("Nat. Operação"), txtNatOper);
    corpo->addWidget(descNat, linha + 1, 4);
    corpo->addWidget(descCfop, linha + 2, 1, 1, 4);
    // This row takes three grid lines and not two, because the CFOP description sits on a line of
    // its own below the fields.
    linha += 3;

    // Each tax in a frame: its tax situation on one line (label, code, description), the amounts below.
    auto grupo = [&] {
        // Each call takes the next line of the outer grid, through linha captured by reference, so
        // the frames appear in the order of the calls: ICMS, IPI, PIS, COFINS.
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::StyledPanel);
        auto* l = new QGridLayout(f);
        l->setContentsMargins(6, 3, 6, 3);
        l->setVerticalSpacing(2);
        corpo->addWidget(f, linha++, 0, 1, 5);
        return l;
    };
    // The description takes the frame's last columns: the IPI frame has four of them, the
    // contributions' five, the ICMS's six; past them it would stand outside the window.
    auto situacao = [&](QGridLayout* g, int l, const QString& rotulo, QLineEdit* codigo, QLabel* desc, int colunas) {
        // The column of the code field. With 6 columns it is 3 and the description spans 2; with 5
        // it is 3 and the description spans 1; with 4 it drops to 2, so that the description still
        // has the last column.
        const int c = qMin(3, colunas - 2);
        auto* r = novoRotulo(QStringLiteral("lbl") + codigo->objectName().mid(3), rotulo);
        g->addWidget(r, l, 0, 1, c);
        g->addWidget(codigo, l, c);
        g->addWidget(desc, l, c + 1, 1, colunas - c - 1);
    };
    QGridLayout* icms = grupo();
    situacao(icms, 0, QStringLiteral("Código da Situação Tributária referente ao ICMS"), txtSTribICMS, descIcms, 6);
    par(icms, 1, 0, QStringLiteral("Aliq. ICMS (%)"), txtPercICMS);
    par(icms, 1, 1, QStringLiteral("Base Calc. ICMS"), txtBCICMS);
    par(icms, 1, 2, QStringLiteral("Valor ICMS"), txtValorICMS);
    par(icms, 1, 3, QStringLiteral("Aliq. ICMS por ST (%)"), txtPercICMSST);
    par(icms, 1, 4, QStringLiteral("Base de Calc. ICMS por ST"), txtBCICMSST);
    par(icms, 1, 5, QStringLiteral("Valor ICMS por ST"), txtValorICMSST);
    QGridLayout* ipi = grupo();
    situacao(ipi, 0, QStringLiteral("Código da Situação Tributária referente ao IPI"), txtSTribIPI, descIpi, 4);
    situacao(ipi, 1, QStringLiteral("Código de Enquadramento Legal do IPI"), txtEnqIPI, descEnq, 4);
    par(ipi, 2, 0, QStringLiteral("Apuração do IPI"), txtApurIPI);
    par(ipi, 2, 1, QStringLiteral("Aliq. de IPI (%)"), txtPercIPI);
    par(ipi, 2, 2, QStringLiteral("Base de Calculo do IPI"), txtBCIPI);
    par(ipi, 2, 3, QStringLiteral("Valor do IPI"), txtValorIPI);
    ipi->setColumnStretch(3, 1);
    // PIS and COFINS have the same frame. The arguments are mostly of the same two types, so the
    // compiler does not notice two fields swapped in a call; keep to the order rate, base,
    // quantity, rate in reais, value.
    auto contribuicao = [&](const QString& rotuloCst, QLineEdit* cst, QLabel* desc, QLineEdit* perc,
                            const QString& rotuloBase, QLineEdit* base, const QString& rotuloQtd, QLineEdit* qtd,
                            const QString& rotuloAliqQtd, QLineEdit* aliqQtd, const QString& rotuloValor,
                            QLineEdit* val) {
        QGridLayout* g = grupo();
        situacao(g, 0, rotuloCst, cst, desc, 5);
        par(g, 1, 0, QStringLiteral("Aliq. (%)"), perc);
        par(g, 1, 1, rotuloBase, base);
        par(g, 1, 2, rotuloQtd, qtd);
        par(g, 1, 3, rotuloAliqQtd, aliqQtd);
        par(g, 1, 4, rotuloValor, val);
    };
    contribuicao(QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP"), txtSTribPIS, descPis,
                 txtPercPIS, QStringLiteral("Base de Calculo do PIS"), txtBCPIS,
                 QStringLiteral("Qtd. - Base de Calc. PIS"), txtBCPISQtd, QStringLiteral("Aliq. do PIS (R$)"),
                 txtPercPISQtd, QStringLiteral("Valor do PIS"), txtValorPIS);
    contribuicao(QStringLiteral("Código da Situação Tributária referente ao COFINS"), txtSTribCOFINS, descCof,
                 txtPercCOFINS, QStringLiteral("Base de Calculo da COFINS"), txtBCCOFINS,
                 QStringLiteral("Qtd. - Base de Calc. COFINS"), txtBCCOFINSQtd, QStringLiteral("Aliq. da COFINS (R$)"),
                 txtPercCOFINSQtd, QStringLiteral("Valor da COFINS"), txtValorCOFINS);
    auto* contaL = new QHBoxLayout;
    contaL->setSpacing(8);
    contaL->addWidget(novoRotulo(QStringLiteral("lblCódigoConta"), QStringLiteral("Código da Conta Contábil")));
    contaL->addWidget(txtCodigoConta);
    contaL->addWidget(txtDescricaoConta, 1);
    // linha is 13 here: the rows above used 9 grid lines and the four frames one each.
    corpo->addLayout(contaL, linha, 0, 1, 5);
    corpo->setVerticalSpacing(2);
    corpo->setColumnStretch(2, 1);
    corpo->setColumnStretch(4, 1);
    // With the maximum equal to the minimum, the code fields keep their size and the extra width
    // of the window goes to the descriptions beside them.
    for (QLineEdit* e : {txtLinha, txtMercadoria, txtUnidMedida, txtCFOP, txtNatOper, txtSTribICMS, txtSTribIPI,
                         txtEnqIPI, txtSTribPIS, txtSTribCOFINS, txtCodigoConta})
        e->setMaximumWidth(e->minimumWidth());

    // Code fields.
    const QString empresa = QStringLiteral("CODIGOEMP = ? AND ");
    // One row per code field: field, stored width, query for the description, whether the query
    // takes the company, message for a blank code, message for an unknown one, next field,
    // description label, and whether the PIS/COFINS notice applies. An empty blank-code message
    // makes the field optional, as for the nature of operation, the ICMS situation, the IPI
    // framing and the account. The account has no next field, so the focus goes on to the buttons.
    m_codigos = {
        {txtMercadoria, 20, QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE ") + empresa + QStringLiteral("CODIGOITEM = ?"),
         true, QStringLiteral("Código de Item deverá ser informado"),
         QStringLiteral("Código de Item não cadastrado, verifique e corrija"), txtObservacao, descMerc, false},
        {txtUnidMedida, 6, QStringLiteral("SELECT DESCRICAO FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"), false,
         QStringLiteral("A Unidade de Medida deverá ser informada"),
         QStringLiteral("Unidade de Medida não cadastrada, verifique e corrija"), txtValorTotalMerc, descUnid, false},
        {txtCFOP, 4, QStringLiteral("SELECT DESCRICAO FROM QZSCFOP WHERE CODIGO = ?"), false,
         QStringLiteral("Código Fiscal de Operação e Prestação deverá ser informado."),
         QStringLiteral("Código Fiscal de Operação e Prestação não cadastrado, verifique e corrija"), txtNatOper,
         descCfop, false},
        {txtNatOper, 6, QStringLiteral("SELECT DESCRICAO FROM QZNatOperacao WHERE ") + empresa + QStringLiteral("CODIGONTOP = ?"),
         true, QString(), QStringLiteral("Código da Natureza de Operação não cadastrado, verifique e corrija"),
         txtSTribICMS, descNat, false},
        {txtSTribICMS, 3, QStringLiteral("SELECT DESCRICAO FROM QZSRFSTIcms WHERE CODIGO = ?"), false, QString(),
         QStringLiteral("Código da Situação Tributária referente ao ICMS não cadastrado. Verifique e corrija"),
         txtPercICMS, descIcms, false},
        {txtSTribIPI, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFSTIPI WHERE CODIGO = ?"), false,
         QStringLiteral("Código da Situação Tributária referente ao IPI/PASEP inválido. Não pode estar em branco"),
         QStringLiteral("Código da Situação Tributária referente ao IPI não cadastrado. Verifique e corrija"), txtEnqIPI,
         descIpi, false},
        {txtEnqIPI, 3, QStringLiteral("SELECT DESCRICAO FROM QZSRFEnqIPI WHERE CODIGO = ?"), false, QString(),
         QStringLiteral("código de enquadramento legal do IPI não cadastrado. Verifique e corrija"), txtPercIPI, descEnq,
         false},
        {txtSTribPIS, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFSTPis WHERE CODIGO = ?"), false,
         QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em branco"),
         QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija"),
         txtPercPIS, descPis, true},
        {txtSTribCOFINS, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFSTCofins WHERE CODIGO = ?"), false,
         QStringLiteral("Código da Situação Tributária referente a COFINS inválido. Não pode estar em branco"),
         QStringLiteral("Código da Situação Tributária referente a COFINS não cadastrado. Verifique e corrija"),
         txtPercCOFINS, descCof, true},
        {txtCodigoConta, 28,
         QStringLiteral("SELECT DESCRICAO FROM QZPlanoContas WHERE ") + empresa +
             QStringLiteral("CODIGOCONTA = ? AND TIPOCONTA = 'A'"),
         true, QString(), QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija"), nullptr,
         txtDescricaoConta, false},
    };

    // Number fields; the recomputations run in interactive mode only.
    using N = Numerico;
    // For fields that recompute nothing: the value is ignored and the focus goes to the given
    // widget. Like the functions below, it copies its pointers, because the table calls it after
    // the constructor has ended.
    auto fixo = [](QWidget* w) { return [w](const nfp::Numero&) { return w; }; };
    auto taxaPercentual = [this](QLineEdit* base, QLineEdit* val, QWidget* proximo) {
        return [this, base, val, proximo](const nfp::Numero& taxa) -> QWidget* {
            propoeTaxa(taxa, base, val);
            return proximo;
        };
    };
    // Recomputes the tax from a base typed by hand: base 1000 at 18% gives 180.00. A rate that
    // cannot be read counts as zero. Outside interactive mode nothing is written, so checking a
    // stored line does not alter its value.
    auto baseSimples = [this](QLineEdit* perc, QLineEdit* val, QWidget* proximo) {
        return [this, perc, val, proximo](const nfp::Numero& base) -> QWidget* {
            if (m_modo.isEmpty()) {
                const auto taxa = numero(perc);
                val->setText(nfp::Numero::de(base.valor() * (taxa ? taxa->valor() : Valor{}) / Valor::fromInt(100)).mostra(2));
            }
            return proximo;
        };
    };
    // A rate of zero sends the focus to the base in quantity, since the contribution is then
    // worked out per unit; another rate goes on to the base in money.
    auto taxaContribuicao = [this](QLineEdit* base, QLineEdit* val, QLineEdit* baseQtd) {
        return [this, base, val, baseQtd](const nfp::Numero& taxa) -> QWidget* {
            propoeTaxa(taxa, base, val);
            return taxa.zero() ? baseQtd : base;
        };
    };
    // A base of zero goes straight to the quantity fields and leaves the value as it stands.
    // Another base computes the value, 1000 at 1.65% giving 16.50, and sets the quantity and its
    // rate to zero, so that the line does not carry both ways of working out the contribution.
    auto baseContribuicao = [this](QLineEdit* perc, QLineEdit* val, QLineEdit* baseQtd, QLineEdit* aliqQtd) {
        return [this, perc, val, baseQtd, aliqQtd](const nfp::Numero& base) -> QWidget* {
            if (base.zero()) return baseQtd;
            if (m_modo.isEmpty()) {
                const auto taxa = numero(perc);
                val->setText(nfp::Numero::de(base.valor() * (taxa ? taxa->valor() : Valor{}) / Valor::fromInt(100)).mostra(2));
                baseQtd->setText(QStringLiteral("0"));
                aliqQtd->setText(QStringLiteral("0"));
            }
            return val;
        };
    };
    // The rate is in reais per unit, so there is no division by 100: 200 units at 0.50 give
    // 100.00. It serves the quantity and the rate alike, with outro as the other factor. A zero
    // leaves the value alone, so passing through these fields does not wipe a value worked out by
    // percentage.
    auto quantidade = [this](QLineEdit* outro, QLineEdit* val, QWidget* proximo) {
        return [this, outro, val, proximo](const nfp::Numero& n) -> QWidget* {
            if (m_modo.isEmpty() && !n.zero()) {
                const auto o = numero(outro);
                val->setText(nfp::Numero::de(n.valor() * (o ? o->valor() : Valor{})).mostra(2));
            }
            return proximo;
        };
    };
    // One row per number field: field, range, message, decimals shown, key for the comparison with
    // the note's totals, and what follows a good value. The key is empty for rates and quantities.
    // limpaCampos walks this table as well, so a number field left out of it would be neither
    // checked nor set back to zero.
    m_numericos = {
        {txtQuantidade, N::ZeroOuMais, kQuantidadeInvalida, 5, {}, fixo(txtUnidMedida)},
        {txtValorTotalMerc, N::AcimaDeZero, kMsgValorInvalido, 2, QStringLiteral("LIN1"), fixo(txtValorTotalDesc)},
        {txtValorTotalDesc, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN6"), fixo(txtCFOP)},
        {txtPercICMS, N::Percentual, kPercentualInvalido, 2, {}, taxaPercentual(txtBCICMS, txtValorICMS, txtBCICMS)},
        {txtBCICMS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN7"),
         baseSimples(txtPercICMS, txtValorICMS, txtValorICMS)},
        {txtValorICMS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN8"), fixo(txtPercICMSST)},
        {txtPercICMSST,
         N::Percentual,
         kPercentualInvalido,
         2,
         {},
         taxaPercentual(txtBCICMSST, txtValorICMSST, txtBCICMSST)},
        {txtBCICMSST, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN9"),
         baseSimples(txtPercICMSST, txtValorICMSST, txtValorICMSST)},
        {txtValorICMSST, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN10"), fixo(txtApurIPI)},
        {txtPercIPI, N::Percentual, kPercentualInvalido, 2, {}, taxaPercentual(txtBCIPI, txtValorIPI, txtBCIPI)},
        {txtBCIPI, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN11"),
         baseSimples(txtPercIPI, txtValorIPI, txtValorIPI)},
        {txtValorIPI, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN12"), fixo(txtSTribPIS)},
        {txtPercPIS, N::Percentual, kPercentualInvalido, 4, {}, taxaContribuicao(txtBCPIS, txtValorPIS, txtBCPISQtd)},
        {txtBCPIS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN2"),
         baseContribuicao(txtPercPIS, txtValorPIS, txtBCPISQtd, txtPercPISQtd)},
        {txtBCPISQtd, N::ZeroOuMais, kQuantidadeInvalida, 3, {}, quantidade(txtPercPISQtd, txtValorPIS, txtPercPISQtd)},
        {txtPercPISQtd, N::ZeroOuMais, kMsgValorInvalido, 4, {}, quantidade(txtBCPISQtd, txtValorPIS, txtValorPIS)},
        {txtValorPIS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN3"), fixo(txtSTribCOFINS)},
        {txtPercCOFINS,
         N::Percentual,
         kPercentualInvalido,
         4,
         {},
         taxaContribuicao(txtBCCOFINS, txtValorCOFINS, txtBCCOFINSQtd)},
        {txtBCCOFINS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN4"),
         baseContribuicao(txtPercCOFINS, txtValorCOFINS, txtBCCOFINSQtd, txtPercCOFINSQtd)},
        {txtBCCOFINSQtd,
         N::ZeroOuMais,
         kQuantidadeInvalida,
         3,
         {},
         quantidade(txtPercCOFINSQtd, txtValorCOFINS, txtPercCOFINSQtd)},
        {txtPercCOFINSQtd,
         N::ZeroOuMais,
         kMsgValorInvalido,
         4,
         {},
         quantidade(txtBCCOFINSQtd, txtValorCOFINS, txtValorCOFINS)},
        {txtValorCOFINS, N::ZeroOuMais, kMsgValorInvalido, 2, QStringLiteral("LIN5"), fixo(txtCodigoConta)},
    };

    // Hints, Enter and F2.
    const QList<QPair<QWidget*, QString>> dicas = {
        {txtLinha, QStringLiteral("Informe a linha da Nota Fiscal.")},
        {txtMercadoria, QStringLiteral("Informe o Código de Mercadoria/Serviço. F2 - Consulta Códigos de Itens")},
        {txtObservacao, QStringLiteral("Descrição complementar do item como adotado no documento fiscal.")},
        {txtQuantidade, QStringLiteral("Informe a quantidade.")},
        {txtUnidMedida, QStringLiteral("Informe a Unidade de Medida na qual esta expressa a quantidade informada. F2 - Consulta Unid. de Medida")},
        {txtValorTotalMerc, QStringLiteral("Informe o valor total da Mercadoria/Serviço.")},
        {txtValorTotalDesc, QStringLiteral("Informe o valor do desconto comercial ou dos valores a excluir da base de cálculo da contribuição ou do crédito, conforme o caso.")},
        {txtCFOP, QStringLiteral("Código Fiscal de Operação e Prestação. F2 - Consulta Código Fiscal de Operação e Prestação")},
        {txtNatOper, QStringLiteral("Código da Natureza de Operação. F2 - Consulta Naturezas da Operação")},
        {txtSTribICMS, QStringLiteral("Informe o Código da Situação Tributária referente ao ICMS. F2- Consulta Códigos")},
        {txtPercICMS, QStringLiteral("Informe a aliquota de ICMS.")},
        {txtBCICMS, QStringLiteral("Informe o valor da Base de Calculo para o ICMS.")},
        {txtValorICMS, QStringLiteral("Informe o valor total de ICMS.")},
        {txtPercICMSST, QStringLiteral("Informe a aliquota de ICMS referente à substituição tributária.")},
        {txtBCICMSST, QStringLiteral("Informe o valor da Base de Calculo para o ICMS referente à substituição tributária.")},
        {txtValorICMSST, QStringLiteral("Informe o valor total de ICMS referente à substituição tributária.")},
        {txtApurIPI, QStringLiteral("Selecione o Indicador de período de apuração do IPI.")},
        {txtSTribIPI, QStringLiteral("Informe o Código da Situação Tributária referente ao IPI. F2- Consulta Códigos")},
        {txtEnqIPI, QStringLiteral("Informe o código de enquadramento legal do IPI. F2- Consulta Códigos")},
        {txtPercIPI, QStringLiteral("Informe a aliquota de IPI.")},
        {txtBCIPI, QStringLiteral("Informe o valor da Base de Calculo para o IPI.")},
        {txtValorIPI, QStringLiteral("Informe o valor total de IPI.")},
        {txtSTribPIS, QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos")},
        {txtPercPIS, QStringLiteral("Informe a aliquota de PIS.")},
        {txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS.")},
        {txtBCPISQtd, QStringLiteral("Informe a quantidade – Base de cálculo do PIS, caso tenha optado por apurar com base na quantidade de produto vendida.")},
        {txtPercPISQtd, QStringLiteral("Informe o valor da alíquota de PIS expressa em reais, para apuração sobre a base de cálculo expressa em quantidade.")},
        {txtValorPIS, QStringLiteral("Informe o valor total de PIS.")},
        {txtSTribCOFINS, QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos")},
        {txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS.")},
        {txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS.")},
        {txtBCCOFINSQtd, QStringLiteral("Informe a quantidade – Base de cálculo da COFINS, caso tenha optado por apurar com base na quantidade de produto vendida.")},
        {txtPercCOFINSQtd, QStringLiteral("Informe o valor da alíquota da COFINS expressa em reais, para apuração sobre a base de cálculo expressa em quantidade.")},
        {txtValorCOFINS, QStringLiteral("Informe o valor total da COFINS.")},
        {txtCodigoConta, QStringLiteral("Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil")},
    };
    // Wraps the common look-up for F2. The title, SQL and values are copied, because the action
    // runs long after this constructor has ended.
    auto consulta = [this](QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& p) {
        return [this, campo, titulo, sql, p] { consultaCodigo(this, campo, titulo, sql, p); };
    };
    // The company is read once, when the window is built, and goes into the look-ups whose SQL has
    // a placeholder for it: accounts and natures of operation.
    const QVariantList emp = {gSessao().gCodigoEmp};
    QHash<QWidget*, std::function<void()>> f2 = {
        {txtUnidMedida, consulta(txtUnidMedida, QStringLiteral("Selecione uma Unidade de Medida"),
                                 QStringLiteral("SELECT UnidMedida as Codigo, DESCRICAO as Nome FROM QZSUNIDMEDIDA ORDER BY 1 "), {})},
        {txtCodigoConta, consulta(txtCodigoConta, QStringLiteral("Selecione uma Conta Contábil"),
                                  QStringLiteral("SELECT CodigoConta as Codigo, Descricao as Nome FROM QZPlanoContas WHERE "
                                                 "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"), emp)},
        {txtCFOP, consulta(txtCFOP, QStringLiteral("Selecione um Código Fiscal de Operação e Prestação"),
                           QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSCFOP ORDER BY Codigo"), {})},
        {txtNatOper, consulta(txtNatOper, QStringLiteral("Selecione um Código de Natureza de Operação"),
                              QStringLiteral("SELECT CodigoNTOP as Codigo, Descricao as Nome FROM QZNatOperacao WHERE "
                                             "CODIGOEMP = ? ORDER BY CodigoNTOP"), emp)},
        {txtSTribICMS, consulta(txtSTribICMS, QStringLiteral("Selecione um Código da Situação Tributária referente ao ICMS"),
                                QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTICMS ORDER BY Codigo"), {})},
        {txtSTribIPI, consulta(txtSTribIPI, QStringLiteral("Selecione um Código da Situação Tributária referente ao IPI"),
                               QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTIPI ORDER BY Codigo"), {})},
        {txtEnqIPI, consulta(txtEnqIPI, QStringLiteral("Selecione um Código de enquadramento legal do IPI"),
                             QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFENQIPI ORDER BY Codigo"), {})},
        {txtSTribPIS, consulta(txtSTribPIS, QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                               QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"), {})},
        {txtSTribCOFINS, consulta(txtSTribCOFINS, QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo"), {})},
        {txtMercadoria, [this] {
             // The goods search takes its title from the session, so the title is set before the
             // search window is created.
             gSessao().gTituloConsulta = QStringLiteral("Selecione um Código de Mercadoria/Serviço");
             frmBuscaItemIn busca(this, txtMercadoria);
             busca.xModulo()->setText(QStringLiteral("QZSCadastroItem"));
             // The note's kind decides which filter box starts ticked: "S" ticks chkNFs, and
             // another value ticks chkNFe.
             const bool saida = xTipoNota->text() == QLatin1String("S");
             if (QCheckBox* c = busca.caixa(saida ? QStringLiteral("chkNFs") : QStringLiteral("chkNFe"), 0)) c->setChecked(true);
             busca.exec();
             // The focus returns to the field after the search has closed, whether or not an item
             // was chosen, so that Enter can then check the code.
             txtMercadoria->setFocus();
         }},
    };
    for (const auto& [w, dica] : dicas) {
        // The line number is the key and goes to validaChave; the other fields go through
        // validaCampo. The w = w copy is there because a name from a structured binding could not
        // be captured directly before C++20.
        std::function<void()> enter;
        if (w == txtLinha) enter = [this] { validaChave(); };
        else enter = [this, w = w] { validaCampo(w); };
        // f2.value(w) answers an empty function for a field without a look-up, so the fields
        // missing from the map simply have no F2 action.
        registra(w, dica, enter, f2.value(w));
    }
    registra(chkMovFisica, QString());
    // Unlike activated, currentIndexChanged also fires when code changes the item. The two methods
    // that fill the window therefore take care of it: mostraRegistro blocks the signal, and
    // preencheDaGrade lets it run inside emValidacao.
    connect(txtApurIPI, &QComboBox::currentIndexChanged, this, [this] { validaPeriodoIpi(); });
    montaBotoes(QStringLiteral("Incluir um novo item da Nota Fiscal no cadastro"),
                QStringLiteral("Alterar os dados do item da Nota Fiscal"),
                QStringLiteral("Excluir Item da Nota Fiscal no cadastro"));
    resize(960, 690);
}

QWidget* frmMovQZSNfpIt::proximoAposChave() const { return txtMercadoria; }

// Reads a field as a number. Text that is no number gives an empty optional, which the callers
// turn into zero.
std::optional<nfp::Numero> frmMovQZSNfpIt::numero(QLineEdit* campo) { return nfp::Numero::le(campo->text()); }

// Gives the three-digit key: "7" becomes "007". Blanks, signs and decimal marks are refused, and
// so is zero in its forms "0", "00" and "000". A refusal shows its message and answers nullopt.
std::optional<QString> frmMovQZSNfpIt::normalizaChave() {
    const QString t = txtLinha->text().trimmed();
    // A line is digits only: a sign or a decimal mark would not give three digits.
    const bool digitos = !t.isEmpty() && allDigits(t);
    if (!digitos) {
        recusa(txtLinha, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
        return std::nullopt;
    }
    const QString linha = nfp::zerosEsquerda(t, 3);
    if (linha == QLatin1String("000")) {
        recusa(txtLinha, QStringLiteral("Número da linha deverá ser maior que zero(0)"), MsgIcon::Warning);
        return std::nullopt;
    }
    return linha;
}

// The same three-digit form, but without messages, so moving between lines does not require a
// valid number in the field.
QString frmMovQZSNfpIt::chaveDeNavegacao() { return nfp::zerosEsquerda(TiraApostrofo(txtLinha->text()), 3); }

// Finds the field in the two tables, then among the two fields with a check of their own. A widget
// found nowhere passes as good. That includes txtLinha, so callers have to send the key to
// validaChave themselves.
bool frmMovQZSNfpIt::validaCampo(QWidget* campo) {
    for (const Codigo& c : m_codigos)
        if (c.campo == campo) return validaCodigo(c);
    for (const Numerico& n : m_numericos)
        if (n.campo == campo) return validaNumerico(n);
    if (campo == txtApurIPI) return validaPeriodoIpi();
    if (campo == txtObservacao) return validaObservacao();
    return true;
}

bool frmMovQZSNfpIt::validaCodigo(const Codigo& c) {
    // Cleared before the checks, so a refused code does not keep the description of the one before
    // it.
    c.descricao->clear();
    if (c.campo->text().trimmed().isEmpty()) {
        // A blank code is refused just when the row has a message for it. Otherwise the field is
        // filled with blanks to its stored width, six for the nature of operation, and the check
        // passes without a query.
        if (!c.vazio.isEmpty()) return recusa(c.campo, c.vazio, MsgIcon::Warning);
        c.campo->setText(QString(c.largura, QLatin1Char(' ')));
        if (c.proximo) avanca(c.proximo);
        else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    }
    // The padded text is both what the query compares and what colunas later writes, so it is put
    // back into the field before the look-up.
    c.campo->setText(padTexto(TiraApostrofo(c.campo->text()), c.largura));
    // setText leaves the cursor at the end; back at position 0 the field shows the start of the
    // code and not the padding.
    c.campo->setCursorPosition(0);
    QVariantList p;
    if (c.porEmpresa) p << gSessao().gCodigoEmp;
    p << c.campo->text();
    std::optional<QSqlRecord> r;
    // A database failure is reported here and counts as a failed check, so validaTudo stops and
    // the exception does not travel out through the event loop.
    try {
        r = gBancoDados().first(c.sql, p);
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r) return recusa(c.campo, c.ausente, MsgIcon::Warning);
    // The queries of the table select a single column, the description, so it is read by position.
    c.descricao->setText(nfp::semBrancosFinais(r->value(0).toString()));
    if (c.avisoCst && m_modo.isEmpty()) {
        bool ok = false;
        // The notice informs and does not refuse: 60 and 98 pass in silence, while 67 or 01 bring
        // the message and the check still succeeds. For text that is no number toInt sets ok to
        // false, and the test below looks at that first.
        const int cst = c.campo->text().trimmed().toInt(&ok);
        // A code that is no number gets the notice too: the file validator takes numbers only.
        if (!ok || !((cst >= 50 && cst <= 66) || (cst >= 70 && cst <= 75) || cst == 98 || cst == 99))
            DialogService::instance().message(
                this,
                QStringLiteral("Código da Situação Tributária será validado pela receita com os valores de 50 a 66, 70 a 75, 98 ou 99."),
                MsgIcon::None);
    }
    if (c.proximo) avanca(c.proximo);
    else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSNfpIt::validaNumerico(const Numerico& n) {
    // Translates the table's range into the one the line check takes. A range that is neither
    // AcimaDeZero nor Percentual falls to ZeroOuMais.
    const FaixaValor faixa = n.faixa == Numerico::AcimaDeZero ? FaixaValor::AcimaDeZero
                             : n.faixa == Numerico::Percentual ? FaixaValor::Percentual
                                                               : FaixaValor::ZeroOuMais;
    // The rule itself is in verificaValorLinha, which works on plain values and not on widgets:
    // the field's name, its text, the note's situation and key, and the line number.
    const VerificacaoLinha r = verificaValorLinha(n.campo->objectName(), n.campo->text(), faixa, n.mensagem,
                                                  n.chaveSoma, xSitDocumento->text(), chaveNota(), txtLinha->text());
    // The answer names the field to point at, which is turned back into a widget by its object
    // name.
    if (!r.ok()) return recusa(findChild<QWidget*>(r.campo), r.mensagem, MsgIcon::None);
    const auto v = r.valor;
    // After ok() the value is taken as present. The text is rewritten with the row's decimals
    // before aposValidar runs, because that step may fill other fields and chooses where the focus
    // goes.
    n.campo->setText(v->mostra(n.decimais));
    QWidget* proximo = n.aposValidar(*v);
    avanca(proximo);
    return true;
}

// Proposes the base and value of a tax when its rate is entered: goods worth 500.00 at 12% give a
// base of 500.00 and a value of 60.00. The base is the full goods amount, without taking off the
// discount. It overwrites what the two fields held, so entering the rate again brings the proposal
// back.
void frmMovQZSNfpIt::propoeTaxa(const nfp::Numero& taxa, QLineEdit* base, QLineEdit* valor) {
    // Only for a new line: a line being changed keeps its base and value.
    if (!m_modo.isEmpty() || !cmdIncluir->isEnabled() || taxa.zero()) return;
    const auto merc = numero(txtValorTotalMerc);
    // A goods amount that cannot be read counts as zero, and the proposed value is then zero as
    // well.
    const Valor item = merc ? merc->valor() : Valor{};
    base->setText(txtValorTotalMerc->text());
    valor->setText(nfp::Numero::de(item * taxa.valor() / Valor::fromInt(100)).mostra(2));
}

bool frmMovQZSNfpIt::validaPeriodoIpi() {
    // Cleared first, so a refused choice leaves no old period behind for colunas to write.
    m_periodoIpi.clear();
    const QString t = listTextToCheck(txtApurIPI);
    if (t.trimmed().isEmpty())
        return recusa(txtApurIPI, QStringLiteral("Indicador de período de apuração do IPI deverá ser informado"),
                      MsgIcon::Warning);
    // Blank text has been refused above, so there is a first character to read. It alone is tested
    // and kept: "1 - Decendial" gives "1".
    if (t.at(0) != QLatin1Char('0') && t.at(0) != QLatin1Char('1'))
        return recusa(txtApurIPI, QStringLiteral("Indicador de período de apuração do IPI inválido, verifique e corrija"),
                      MsgIcon::Warning);
    m_periodoIpi = t.left(1);
    avanca(txtSTribIPI);
    return true;
}

bool frmMovQZSNfpIt::validaObservacao() {
    // Line breaks and apostrophes are taken out before the padding, so that the 100 places are
    // counted on the final text.
    txtObservacao->setText(padTexto(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())), 100));
    avanca(txtQuantidade);
    return true;
}

bool frmMovQZSNfpIt::validaTudo() {
    // The complementary description cannot fail a check, so it is not in the list below. It is
    // normalised here instead, in case the user never pressed Enter on it.
    txtObservacao->setText(padTexto(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())), 100));
    // The order decides which message comes first when several fields are wrong. It largely
    // follows the screen, with the key first, and includes fields the user has not visited, such
    // as the IPI period, whose check fills m_periodoIpi.
    const QList<QWidget*> ordem = {
        txtLinha,     txtMercadoria, txtQuantidade,  txtUnidMedida, txtValorTotalMerc, txtValorTotalDesc, txtCFOP,
        txtNatOper,   txtSTribICMS,  txtPercICMS,    txtBCICMS,     txtValorICMS,      txtPercICMSST,     txtBCICMSST,
        txtValorICMSST, txtApurIPI,  txtSTribIPI,    txtEnqIPI,     txtPercIPI,        txtBCIPI,          txtValorIPI,
        txtSTribPIS,  txtPercPIS,    txtBCPIS,       txtPercPISQtd, txtBCPISQtd,       txtValorPIS,       txtSTribCOFINS,
        txtPercCOFINS, txtBCCOFINS,  txtPercCOFINSQtd, txtBCCOFINSQtd, txtValorCOFINS, txtCodigoConta};
    for (QWidget* w : ordem) {
        // The key has its own check, since validaCampo would let it pass untested. The first
        // failure ends the loop, leaving the later fields unchecked.
        const bool ok = emValidacao([this, w] { return w == txtLinha ? validaChave() : validaCampo(w); });
        if (!ok) return false;
    }
    return true;
}

void frmMovQZSNfpIt::mostraRegistro(const QSqlRecord& r) {
    // Short readers for a column as text and as a number with d decimals. They hold the record by
    // reference, which is fine because they are used within this method alone.
    auto s = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    auto n = [&r](const char* c, int d) { return nfp::mostraBanco(r.value(QLatin1String(c)), d); };
    txtLinha->setText(s("LINHA"));
    txtMercadoria->setText(s("MERCADORIA"));
    txtObservacao->setText(s("DESCRICAO"));
    txtQuantidade->setText(n("QUANTIDADE", 5));
    txtUnidMedida->setText(s("UNIDMEDIDA"));
    // The columns shown with two decimals. The rates of PIS and COFINS, the rates in reais and the
    // quantities follow separately, because they carry more: four, four and three places, and five
    // for the item's quantity. These match the decimals used in m_numericos and colunas.
    const QList<QPair<QLineEdit*, const char*>> dois = {
        {txtValorTotalMerc, "VALORTOTALMERC"}, {txtValorTotalDesc, "VALORTOTALDESC"}, {txtBCICMS, "BASECALCICMS"},
        {txtPercICMS, "ALIQICMS"},             {txtValorICMS, "VALORICMS"},           {txtBCICMSST, "BASECALCICMSST"},
        {txtPercICMSST, "ALIQICMSST"},         {txtValorICMSST, "VALORICMSST"},       {txtBCIPI, "BASECALCIPI"},
        {txtPercIPI, "ALIQIPI"},               {txtValorIPI, "VALORIPI"},             {txtBCPIS, "BASECALCPIS"},
        {txtValorPIS, "VALORPIS"},             {txtBCCOFINS, "BASECALCCOFINS"},       {txtValorCOFINS, "VALORCOFINS"}};
    for (const auto& [campo, coluna] : dois) campo->setText(n(coluna, 2));
    txtPercPIS->setText(n("ALIQPIS", 4));
    txtPercPISQtd->setText(n("QTDALIQPIS", 4));
    txtPercCOFINS->setText(n("ALIQCOFINS", 4));
    txtPercCOFINSQtd->setText(n("QTDALIQCOFINS", 4));
    txtBCPISQtd->setText(n("QTDBASECALCPIS", 3));
    txtBCCOFINSQtd->setText(n("QTDBASECALCCOFINS", 3));
    txtCFOP->setText(s("CFOP"));
    txtNatOper->setText(s("NATUREZAOPER"));
    // "S" ticks the box; another value, a blank one included, unticks it. colunas writes back "S"
    // or "N".
    chkMovFisica->setChecked(s("MOVFISICOMERC") == QLatin1String("S"));
    txtSTribICMS->setText(s("STRIBICMS"));
    txtSTribIPI->setText(s("STRIBIPI"));
    txtEnqIPI->setText(s("ENQUADRAIPI"));
    txtSTribPIS->setText(s("STRIBPIS"));
    txtSTribCOFINS->setText(s("STRIBCOFINS"));
    txtCodigoConta->setText(s("CODIGOCONTA"));
    // A period no item carries shows as stored, for the write to tell (the check that follows the
    // list's change of item waits for it); a blank one leaves the list as it was.
    const QString periodo = s("PERIODOAPUR");
    if (!periodo.trimmed().isEmpty()) {
        bool item = false;
        {
            // Without the blocker the change of item would run validaPeriodoIpi at once, outside
            // emValidacao. The inner braces end the blocking before the check below.
            const QSignalBlocker quieto(txtApurIPI);
            item = showCode(txtApurIPI, periodo);
        }
        // The check runs when an item was found, and it is what fills m_periodoIpi from the
        // record.
        if (item) emValidacao([this] { return validaPeriodoIpi(); });
    }
    // The descriptions; a code no longer registered shows its message and the line stays shown.
    for (QLineEdit* c : {txtMercadoria, txtUnidMedida, txtCFOP, txtNatOper, txtSTribICMS, txtSTribIPI, txtEnqIPI,
                         txtSTribPIS, txtSTribCOFINS, txtCodigoConta})
        emValidacao([this, c] { return validaCampo(c); });
}

// Fills the window from the cells of a grid row, without going back to the database. The
// descriptions of the codes are not among the cells and are not filled here.
void frmMovQZSNfpIt::preencheDaGrade(const QStringList& c) {
    // The numbers are grid columns, whose order differs from that of colunas: the rate stands
    // before the base here, and the complementary description is last, at 35. Columns 6 and 16 are
    // missing because they belong to the check box and the list, filled below. A column the row
    // lacks gives an empty text.
    const QList<QPair<int, QLineEdit*>> mapa = {
        {0, txtLinha},        {1, txtMercadoria},   {35, txtObservacao},  {2, txtQuantidade},   {3, txtUnidMedida},
        {4, txtValorTotalMerc}, {5, txtValorTotalDesc}, {7, txtCFOP},     {8, txtNatOper},      {9, txtSTribICMS},
        {10, txtPercICMS},    {11, txtBCICMS},      {12, txtValorICMS},   {13, txtPercICMSST},  {14, txtBCICMSST},
        {15, txtValorICMSST}, {17, txtSTribIPI},    {18, txtEnqIPI},      {19, txtPercIPI},     {20, txtBCIPI},
        {21, txtValorIPI},    {22, txtSTribPIS},    {23, txtPercPIS},     {24, txtBCPIS},       {25, txtBCPISQtd},
        {26, txtPercPISQtd},  {27, txtValorPIS},    {28, txtSTribCOFINS}, {29, txtPercCOFINS},  {30, txtBCCOFINS},
        {31, txtBCCOFINSQtd}, {32, txtPercCOFINSQtd}, {33, txtValorCOFINS}, {34, txtCodigoConta}};
    for (const auto& [col, campo] : mapa) campo->setText(c.value(col));
    chkMovFisica->setChecked(c.value(6) == QLatin1String("S"));
    // Showing the cell can change the list's item and so start validaPeriodoIpi through its
    // signal. Inside emValidacao that check runs as part of a validation and not as if the user
    // had made the choice. The function has to answer a bool, hence the plain true.
    emValidacao([&] {
        showCell(txtApurIPI, c.value(16));
        return true;
    });
}

// The form of a number for the write, with fixed decimals. Text that is no number is written as
// zero with the same decimals.
QString frmMovQZSNfpIt::plano(QLineEdit* campo, int decimais) const {
    const auto n = numero(campo);
    return n ? n->plano(decimais) : nfp::Numero::de(Valor{}).plano(decimais);
}

// The 35 values of the line, matched by position, so a value moved or added here must be moved or
// added wherever the columns are listed. The line number is the key and is not among them. Each
// tax gives its base before its rate, the reverse of the screen. The period comes from
// m_periodoIpi and not from the list, so validaPeriodoIpi must have passed first.
QVariantList frmMovQZSNfpIt::colunas() const {
    return {txtMercadoria->text(),
            txtObservacao->text(),
            plano(txtQuantidade, 5),
            txtUnidMedida->text(),
            plano(txtValorTotalMerc, 2),
            plano(txtValorTotalDesc, 2),
            chkMovFisica->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
            txtSTribICMS->text(),
            txtCFOP->text(),
            txtNatOper->text(),
            plano(txtBCICMS, 2),
            plano(txtPercICMS, 2),
            plano(txtValorICMS, 2),
            plano(txtBCICMSST, 2),
            plano(txtPercICMSST, 2),
            plano(txtValorICMSST, 2),
            m_periodoIpi,
            txtSTribIPI->text(),
            txtEnqIPI->text(),
            plano(txtBCIPI, 2),
            plano(txtPercIPI, 2),
            plano(txtValorIPI, 2),
            txtSTribPIS->text(),
            plano(txtBCPIS, 2),
            plano(txtPercPIS, 4),
            plano(txtBCPISQtd, 3),
            plano(txtPercPISQtd, 4),
            plano(txtValorPIS, 2),
            txtSTribCOFINS->text(),
            plano(txtBCCOFINS, 2),
            plano(txtPercCOFINS, 4),
            plano(txtBCCOFINSQtd, 3),
            plano(txtPercCOFINSQtd, 4),
            plano(txtValorCOFINS, 2),
            txtCodigoConta->text()};
}


QVariantList frmMovQZSNfpIt::valores() const { return colunas(); }

// Empties the code fields and the complementary description, and uses the two tables for the
// description labels and the zeros of the number fields. The IPI list and m_periodoIpi are not
// touched, so the period stays for the next line.
void frmMovQZSNfpIt::limpaCampos() {
    for (QLineEdit* e : {txtLinha, txtMercadoria, txtObservacao, txtUnidMedida, txtCFOP, txtNatOper, txtSTribICMS,
                         txtSTribIPI, txtEnqIPI, txtSTribPIS, txtSTribCOFINS, txtCodigoConta})
        e->clear();
    for (const Codigo& c : m_codigos) c.descricao->clear();
    for (const Numerico& n : m_numericos) n.campo->setText(QStringLiteral("0"));
    chkMovFisica->setChecked(false);
}

// Compares the lines of the note as a whole with its totals, hence the empty line number and the
// zero amount. It shows a notice and refuses nothing.
void frmMovQZSNfpIt::verificaFim() {
    if (GoodsNoteGateway::divergeTotais(xSitDocumento->text(), QStringLiteral("LINT"), chaveNota(), QString(), Valor{}))
        DialogService::instance().message(
            this, QStringLiteral("Existem valores inferiores aos totais informados na Nota Fiscal."), MsgIcon::None);
}

}  // namespace vexqz
