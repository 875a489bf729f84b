/*
 * Handles one base detail of a credit, keyed by two codes and carrying six values kept in a single
 * list. Accepting the second code reads the stored row, fills the form and sets the buttons; each
 * value is then checked with the others in view before the focus moves on. One index, CampoBase,
 * picks the field, label, hint, decimals and column of a value, so all those lists have to keep
 * the same order.
 */
#include "frame/FieldControls.h"
#include "sped/registers/credits/CreditBaseWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/Consulta.h"

namespace vexqz {

using creditos::CampoBase;

namespace {
QString observacao(const QString& texto) { return padTexto(TiraQuebrasLinha(TiraApostrofo(texto)), 60); }
}  // namespace

CreditBaseWindow::CreditBaseWindow(const CreditTax& tax, QWidget* parent) : CreditDetailWindow(tax, parent) {
    setObjectName(tax.baseWindow);
    setWindowTitle(CaptionJanela(tax.baseTitle));
    lblBCCred = novoRotulo(QStringLiteral("lblBCCred"),
                           QStringLiteral("Código da Base de Cálculo do Crédito apurado no período"));
    txtBCCred = novoCampo(QStringLiteral("txtBCCred"), 2);
    lblDescBCCred = novaDescricao(QStringLiteral("lblDescBCCred"));
    // Name, label, hint, look-up and messages of this code come from tax, which lets one window
    // serve different taxes.
    lblSTrib = novoRotulo(tax.cstLabelName, tax.cstLabel);
    txtSTrib = novoCampo(tax.cstField, 2);
    lblDescSTrib = novaDescricao(tax.cstDescriptionName);
    for (QLineEdit* e : {txtBCCred, txtSTrib}) e->setFixedWidth(lineEditWidth(e, 5));
    corpo->addWidget(lblBCCred, 0, 0);
    corpo->addWidget(txtBCCred, 0, 1);
    corpo->addWidget(lblDescBCCred, 0, 2, 1, 3);
    corpo->addWidget(lblSTrib, 1, 0);
    corpo->addWidget(txtSTrib, 1, 1);
    corpo->addWidget(lblDescSTrib, 1, 2, 1, 3);
    const QStringList dicas = {
        QStringLiteral("Informe o valor total da Base de Cálculo escriturada nos documentos e operações."),
        QStringLiteral("Informe Parcela do Valor Total da Base de Cálculo, vinculada a receitas com incidência cumulativa."),
        QStringLiteral("Informe valor total da Base de Cálculo do Crédito, vinculada a receitas com incidência não-cumulativa"),
        QStringLiteral("Informe valor da Base de Cálculo do Crédito, vinculada ao tipo de Crédito escriturado."),
        QStringLiteral("Informe a quantidade Total da Base de Cálculo do Crédito apurado em Unidade de Medida de "
                       "Produto, escriturada nos documentos e operações."),
        QStringLiteral("Informe a parcela da Base de Cálculo do crédito em quantidade vinculada ao tipo de crédito "
                       "escriturado."),
    };
    // The values get a grid of their own with four equal columns, so their widths do not depend on
    // the columns used by the codes above.
    auto* valoresG = new QGridLayout;
    for (int c = 0; c < 4; ++c) valoresG->setColumnStretch(c, 1);
    corpo->addLayout(valoresG, 2, 0, 1, 5);
    for (int i = 0; i < 6; ++i) {
        QLineEdit* e = novoCampo(tax.baseValueFields.at(i), 23, true);
        e->setText(QStringLiteral("0"));
        e->setMinimumWidth(lineEditWidth(e, 20));
        m_valores << e;
        // The label is named after its field with the three-letter prefix exchanged: a field
        // called txtAbc would get lblAbc.
        auto* r = novoRotulo(QStringLiteral("lbl") + tax.baseValueFields.at(i).mid(3), tax.baseValueLabels.at(i));
        // Amounts on one row, quantities on the next, labels above.
        const int linha = i < 4 ? 0 : 2, coluna = i < 4 ? i : i - 4;
        // For i = 4 this is row 2, column 0, with the field below it on row 3; i = 3 is still row
        // 0, column 3.
        valoresG->addWidget(r, linha, coluna);
        valoresG->addWidget(e, linha + 1, coluna);
        // The check captures this copy by value, because the loop variable is gone by the time the
        // handler runs.
        const auto c = CampoBase(i);
        registra(e, dicas.at(i), [this, c] { validaValor(c); });
    }
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 60);
    corpo->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Descrição Complementar do Crédito")),
                     3, 0, 1, 2);
    corpo->addWidget(txtObservacao, 4, 0, 1, 5);
    corpo->setColumnStretch(4, 1);

    registra(
        txtBCCred,
        QStringLiteral("Código da Base de Cálculo do Crédito apurado no período. F2 - Consulta Código da Base de "
                       "Cálculo do Crédito"),
        [this] { validaBCCred(); },
        [this] {
            consultaCodigo(this, txtBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                           QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
        });
    registra(
        txtSTrib, tax.cstHint, [this] { validaCst(); },
        [this] { consultaCodigo(this, txtSTrib, m_tax.cstLookupTitle, m_tax.cstLookupSql); });
    registra(txtObservacao, QStringLiteral("Descrição complementar do crédito."), [this] { validaObservacao(); });
    montaBotoes(tax.baseIncludeHint, tax.baseDeleteHint, tax.baseChangeHint);

    QList<QWidget*> ordem = {txtBCCred, txtSTrib};
    for (QLineEdit* e : m_valores) ordem << e;
    ordem << txtObservacao << cmdIncluir << cmdExcluir << cmdAlterar << cmdLimpar << cmdFim << cmdAnterior
          << cmdProximo << txtCodTrib << txtReferencia;
    for (int i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    resize(900, 330);
}

// Entering a key field disables the buttons, which were set for the previous key, until validaCst
// reads the row again. The first code also unmarks the second, as the pair has to be confirmed
// anew; entering the second leaves the first marked.
void CreditBaseWindow::focoRecebido(QWidget* campo) {
    if (campo == txtBCCred) {
        desabilitaManutencao();
        marcaRotulo(lblBCCred, false);
        marcaRotulo(lblSTrib, false);
    } else if (campo == txtSTrib) {
        desabilitaManutencao();
        marcaRotulo(lblSTrib, false);
    }
}

// Blank input is refused before the padding, and the padding comes before the query, so that the
// table and later the detail key both get the two-character code. A database error is reported and
// counts as a failed check.
bool CreditBaseWindow::validaBCCred() {
    lblDescBCCred->clear();
    if (txtBCCred->text().trimmed().isEmpty())
        return recusa(txtBCCred, QStringLiteral("Código da Base de Cálculo do Crédito deverá ser informado."),
                      MsgIcon::Warning);
    txtBCCred->setText(padTexto(TiraApostrofo(txtBCCred->text()), 2));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT Descricao FROM QZSRFBCCred WHERE Codigo = ? ORDER BY Codigo"),
                                {txtBCCred->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r)
        return recusa(txtBCCred, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescBCCred->setText(nfp::semBrancosFinais(r->value(0).toString()));
    marcaRotulo(lblBCCred, true);
    avanca(txtSTrib);
    return true;
}

// Completes the key, so validaBCCred must have accepted and padded the first code before. The
// second code is padded here ahead of leDetalhe, which takes both from the fields, and the stored
// row is read only if the code exists in its table.
bool CreditBaseWindow::validaCst() {
    lblDescSTrib->clear();
    if (txtSTrib->text().trimmed().isEmpty()) return recusa(txtSTrib, m_tax.cstBlankMessage, MsgIcon::Warning);
    txtSTrib->setText(padTexto(TiraApostrofo(txtSTrib->text()), 2));
    std::optional<QSqlRecord> cst, detalhe;
    try {
        // A table name cannot be bound as a parameter, so it is put into the text from m_tax; the
        // typed code goes in as a bound value.
        cst = gBancoDados().first(QStringLiteral("SELECT Descricao FROM %1 WHERE CODIGO = ?").arg(m_tax.cstTable),
                                  {txtSTrib->text()});
        if (cst) detalhe = leDetalhe();
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!cst) return recusa(txtSTrib, m_tax.cstMissingMessage, MsgIcon::Warning);
    lblDescSTrib->setText(nfp::semBrancosFinais(cst->value(0).toString()));
    // Filling is left out in validation mode, where it would replace the values about to be saved
    // by the stored ones. It also ends the recursion, as preencheCampos runs this check again in
    // that mode.
    if (detalhe && m_modo.isEmpty()) preencheCampos(*detalhe);
    defineBotoes(bool(detalhe));
    marcaRotulo(lblSTrib, true);
    avanca(valor(CampoBase::Total));
    return true;
}

// All six texts go to verificaBase, so the rule for one value can take the others into account.
// The field is reformatted with its own number of decimals before the sum check, and plano then
// turns it back into plain number text for parsing.
bool CreditBaseWindow::validaValor(CampoBase c) {
    QStringList textos;
    for (QLineEdit* e : m_valores) textos << e->text();
    QLineEdit* e = valor(c);
    const QString msg = creditos::verificaBase(c, textos);
    // Refused values are told in a plain box.
    if (!msg.isEmpty()) return recusa(e, msg, MsgIcon::None);
    e->setText(creditos::formata(e->text(), creditos::decimais(c)).value_or(e->text()));
    // Just the credit base and its quantity are compared with the master record, under separate
    // check codes; the other four values end with verificaBase.
    if (c == CampoBase::Base || c == CampoBase::Quantidade) {
        const bool base = c == CampoBase::Base;
        const Valor v = Valor::parse(creditos::plano(e->text(), creditos::decimais(c))).value_or(Valor{});
        if (m_tax.sumCheck(base ? QStringLiteral("IMP1") : QStringLiteral("IMP2"), gSessao().gCodigoEmp,
                           txtReferencia->typedText(), txtCodTrib->text(), txtBCCred->text(), txtSTrib->text(), v))
            return recusa(e,
                          base ? QStringLiteral("Valor total da Base de Cálculo excede ao total informado no registro "
                                                "mestre, verifique e corrija")
                               : QStringLiteral("Quantidade total da Base de Cálculo excede ao total informado no "
                                                "registro mestre, verifique e corrija"),
                          MsgIcon::None);
    }
    // While the user is typing, the non-cumulative part is worked out from the total and the
    // cumulative part. In validation mode it is left alone, so a figure the user has since
    // corrected is what gets checked and saved.
    if (c == CampoBase::Cumulativa && m_modo.isEmpty())
        valor(CampoBase::NaoCumulativa)
            ->setText(creditos::naoCumulativa(valor(CampoBase::Total)->text(), e->text()));
    const int i = int(c);
    // Focus follows the list order; after the last value, i = 5, the test 6 < 6 fails and the
    // description is next.
    avanca(i + 1 < m_valores.size() ? static_cast<QWidget*>(m_valores.at(i + 1)) : txtObservacao);
    return true;
}

bool CreditBaseWindow::validaObservacao() {
    txtObservacao->setText(observacao(txtObservacao->text()));
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// The codes come first because the sum checks in validaValor are made for the key on screen. The
// first failure ends the run and leaves the remaining values unchecked.
bool CreditBaseWindow::validaTudo() {
    txtObservacao->setText(observacao(txtObservacao->text()));
    if (!emValidacao([this] { return validaBCCred(); })) return false;
    if (!emValidacao([this] { return validaCst(); })) return false;
    for (int i = 0; i < 6; ++i)
        if (!emValidacao([this, i] { return validaValor(CampoBase(i)); })) return false;
    return true;
}

void CreditBaseWindow::preencheDaGrade(const QStringList& celulas) {
    txtBCCred->setText(celulas.value(0));
    lblDescBCCred->setText(celulas.value(1));
    txtSTrib->setText(celulas.value(2));
    lblDescSTrib->setText(celulas.value(3));
    // The two codes and their descriptions take cells 0 to 3, so value i sits in cell 4 + i: the
    // last one, i = 5, in cell 9, and the description in cell 10.
    for (int i = 0; i < 6; ++i) m_valores[i]->setText(celulas.value(4 + i));
    txtObservacao->setText(celulas.value(10));
}

void CreditBaseWindow::preencheCampos(const QSqlRecord& r) {
    txtBCCred->setText(r.value(QStringLiteral("BCCRED")).toString());
    txtSTrib->setText(r.value(m_tax.cstColumn).toString());
    for (int i = 0; i < 6; ++i)
        m_valores[i]->setText(
            creditos::shownNumber(r.value(m_tax.baseValueColumns.at(i)), creditos::decimais(CampoBase(i))));
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("DESCCRED")).toString()));
    // Run after all fields are filled: the first check brings the description of its code, the
    // second does the same and sets the buttons for the row. Neither fills the form again in
    // validation mode.
    emValidacao([this] { return validaBCCred(); });
    emValidacao([this] { return validaCst(); });
}

QVariantList CreditBaseWindow::valores() const {
    QVariantList v;
    // The six values go out in CampoBase order, each with the decimals of its kind, and the
    // description follows as the seventh entry. A change of this order has to be matched by the
    // columns of the table description.
    for (int i = 0; i < 6; ++i) v << creditos::plano(m_valores[i]->text(), creditos::decimais(CampoBase(i)));
    v << txtObservacao->text();
    return v;
}

void CreditBaseWindow::limpaCampos() {
    marcaRotulo(lblBCCred, false);
    marcaRotulo(lblSTrib, false);
    for (QLineEdit* e : {txtBCCred, txtSTrib, txtObservacao}) e->clear();
    lblDescBCCred->clear();
    lblDescSTrib->clear();
    for (QLineEdit* e : m_valores) e->setText(QStringLiteral("0"));
}

// Both codes are brought to two characters because the search joins them into one text of four; a
// shorter first code would shift the second into its place.
void CreditBaseWindow::normalizaParaNavegar() {
    txtBCCred->setText(padTexto(TiraApostrofo(txtBCCred->text()), 2));
    txtSTrib->setText(padTexto(TiraApostrofo(txtSTrib->text()), 2));
}

// Both codes move together, giving four blanks or ZZZZ as the joined key, so the repeated search
// starts beyond one end of the details and wraps to the other.
void CreditBaseWindow::defineExtremo(bool proximo) {
    const QString v = proximo ? QStringLiteral("  ") : QStringLiteral("ZZ");
    txtBCCred->setText(v);
    txtSTrib->setText(v);
}

void CreditBaseWindow::verificaFim() {
    // The details against the credit's bases (value and quantity) as a whole.
    if (m_tax.sumCheck(QStringLiteral("IMPT"), gSessao().gCodigoEmp, txtReferencia->typedText(), txtCodTrib->text(),
                       QString(), QString(), Valor{}))
        DialogService::instance().message(
            this, QStringLiteral("Existem valores inferiores aos totais informados no registro mestre."), MsgIcon::None);
}

}  // namespace vexqz
