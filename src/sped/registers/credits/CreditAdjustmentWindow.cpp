/*
 * Takes one adjustment of a credit through a chain of field checks, each of which refuses its
 * field or moves the focus on. The code and the type kept in m_tipo form the detail key, so the
 * stored row is read only once the type is accepted; that read fills the form and sets the
 * buttons. validaTudo repeats the checks in key-first order and valores gives the stored form of
 * the fields, while preencheCampos is the way back from a row to the screen.
 */
#include "frame/FieldControls.h"
#include "sped/registers/credits/CreditAdjustmentWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Regras.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/credits/CreditRules.h"
#include "sped/registers/credits/CreditWindow.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"

namespace vexqz {


namespace {
// The padding comes last, so that characters taken out before it cannot leave the text short of
// largura.
QString livre(const QString& texto, int largura) { return padTexto(TiraQuebrasLinha(TiraApostrofo(texto)), largura); }
}  // namespace

// The base constructor has already set up the header row and the body, so this one only adds its
// fields to corpo and ties each to a hint, a check and, for the code and the date, a look-up.
CreditAdjustmentWindow::CreditAdjustmentWindow(const CreditTax& tax, QWidget* parent) : CreditDetailWindow(tax, parent) {
    setObjectName(tax.adjustmentWindow);
    setWindowTitle(CaptionJanela(tax.adjustmentTitle));
    lblCodAjCred = novoRotulo(QStringLiteral("lblCodAjCred"), QStringLiteral("Código de Ajuste de Contribuição ou Créditos"));
    txtCodAjCred = novoCampo(QStringLiteral("txtCodAjCred"), 2);
    txtCodAjCred->setFixedWidth(lineEditWidth(txtCodAjCred, 5));
    lblDescCodAjCred = novaDescricao(QStringLiteral("lblDescCodAjCred"));
    lblIndTipoAj = novoRotulo(QStringLiteral("lblIndTipoAj"), QStringLiteral("Tipo de Ajuste"));
    txtIndTipoAj = new QComboBox(this);
    txtIndTipoAj->setObjectName(QStringLiteral("txtIndTipoAj"));
    txtIndTipoAj->addItems({QStringLiteral("0 - Ajuste de redução"), QStringLiteral("1 - Ajuste de acréscimo")});
    txtIndTipoAj->setCurrentIndex(-1);
    txtValorAjuste = novoCampo(QStringLiteral("txtValorAjuste"), 23, true);
    txtValorAjuste->setText(QStringLiteral("0"));
    txtValorAjuste->setMinimumWidth(lineEditWidth(txtValorAjuste, 20));
    txtNumeroDoc = novoCampo(QStringLiteral("txtNumeroDoc"), 30);
    txtDataRefCred = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataRefCred->setObjectName(QStringLiteral("txtDataRefCred"));
    txtDataRefCred->setFixedWidth(txtDataRefCred->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 60);

    corpo->addWidget(lblCodAjCred, 0, 0);
    corpo->addWidget(txtCodAjCred, 0, 1);
    corpo->addWidget(lblDescCodAjCred, 0, 2, 1, 3);
    corpo->addWidget(lblIndTipoAj, 1, 0);
    corpo->addWidget(txtIndTipoAj, 1, 1, 1, 2);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorAjuste"), QStringLiteral("Valor do Ajuste")), 2, 0);
    corpo->addWidget(txtValorAjuste, 2, 1, 1, 2);
    corpo->addWidget(novoRotulo(QStringLiteral("lblNumeroDoc"), QStringLiteral("Nº do processo, documento ou ato concessório")),
                     3, 0);
    corpo->addWidget(txtNumeroDoc, 3, 1, 1, 3);
    corpo->addWidget(novoRotulo(QStringLiteral("lblDataRefCred"), QStringLiteral("Data do Ajuste")), 4, 0);
    corpo->addWidget(txtDataRefCred, 4, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Descrição resumida do ajuste")), 5, 0);
    corpo->addWidget(txtObservacao, 5, 1, 1, 4);
    corpo->setColumnStretch(4, 1);

    registra(
        txtCodAjCred,
        QStringLiteral("Código de Ajuste do Crédito apurado no período. F2 - Consulta Código de Ajuste do Crédito"),
        [this] { validaCodigo(); },
        [this] {
            consultaCodigo(this, txtCodAjCred, QStringLiteral("Selecione um Código de Ajuste do Crédito"),
                           QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFAjCred ORDER BY Codigo"));
        });
    registra(txtIndTipoAj, QStringLiteral("Selecione o tipo de ajuste"), [this] { validaTipo(); });
    // Qt emits activated only for a choice made by the user, so a change of the index from code
    // does not start the check and its database read.
    connect(txtIndTipoAj, &QComboBox::activated, this, [this] { validaTipo(); });
    // A change of the type is handled as Enter: a step reads the adjustment of that type.
    pickOnStep(txtIndTipoAj);
    registra(txtValorAjuste, QStringLiteral("Informe o valor do ajuste."), [this] { validaValor(); });
    registra(txtNumeroDoc,
             QStringLiteral("Número do processo, documento ou ato concessório ao qual o ajuste está vinculado, se houver"),
             [this] { validaNumeroDoc(); });
    registra(txtDataRefCred, QStringLiteral("Informe a data de referência do ajuste. F2 - Consulta o Calendário."),
             [this] { validaData(); }, [this] {
                 abreCalendarioDoCampo(txtDataRefCred, false);
                 txtDataRefCred->setFocus();
             });
    registra(txtObservacao, QStringLiteral("Descrição resumida do ajuste."), [this] { validaObservacao(); });
    // A date typed with a two-digit year, such as 15/03/24, leaves six characters, 150324, and is
    // completed with its century when editing ends. Other lengths stay as typed.
    connect(txtDataRefCred, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtDataRefCred->typedText();
        if (t.size() == 6) txtDataRefCred->setTypedText(DataComSeculo(t));
    });
    montaBotoes(tax.adjustmentIncludeHint, tax.adjustmentDeleteHint, tax.adjustmentChangeHint);

    const QList<QWidget*> ordem = {txtCodAjCred, txtIndTipoAj, txtValorAjuste, txtNumeroDoc, txtDataRefCred,
                                   txtObservacao, cmdIncluir,   cmdExcluir,     cmdAlterar,   cmdLimpar,
                                   cmdFim,       cmdAnterior,  cmdProximo,     txtCodTrib,   txtReferencia};
    for (int i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    resize(820, 330);
}

// Back in a key field, the buttons set for the previous key no longer hold, so they stay disabled
// until validaTipo looks the key up again. The code comes first in the key, so returning to it
// unmarks the type as well.
void CreditAdjustmentWindow::focoRecebido(QWidget* campo) {
    if (campo == txtCodAjCred) {
        desabilitaManutencao();
        marcaRotulo(lblCodAjCred, false);
        marcaRotulo(lblIndTipoAj, false);
    } else if (campo == txtIndTipoAj) {
        desabilitaManutencao();
        marcaRotulo(lblIndTipoAj, false);
    }
}

bool CreditAdjustmentWindow::eventFilter(QObject* obj, QEvent* ev) {
    // A character typed into the type list is no choice: say so, and let the list have it.
    if (obj == txtIndTipoAj && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool controle = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
                              k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape;
        // Arrow keys carry no text, so moving through the list brings no message.
        if (!controle && !k->text().isEmpty() && k->text().at(0).isPrint())
            recusa(txtIndTipoAj, QStringLiteral("Tipo de ajuste deverá ser informado"), MsgIcon::Warning);
    }
    return CreditDetailWindow::eventFilter(obj, ev);
}

// The description is cleared before anything is checked, so a refused code cannot stand beside the
// text of an earlier one. The padding must precede the query, because the table is searched with
// the two-character code.
bool CreditAdjustmentWindow::validaCodigo() {
    lblDescCodAjCred->clear();
    if (txtCodAjCred->text().trimmed().isEmpty())
        return recusa(txtCodAjCred, QStringLiteral("Código de Ajuste do Crédito deverá ser informado."), MsgIcon::Warning);
    txtCodAjCred->setText(padTexto(TiraApostrofo(txtCodAjCred->text()), 2));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT Descricao FROM QZSRFAjCred WHERE Codigo = ? ORDER BY Codigo"),
                                {txtCodAjCred->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r)
        return recusa(txtCodAjCred, QStringLiteral("Código de Ajuste do Crédito não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodAjCred->setText(nfp::semBrancosFinais(r->value(0).toString()));
    avanca(txtIndTipoAj);
    return true;
}

// The first character of the list text is the type: "1 - Ajuste de acréscimo" gives "1". m_tipo is
// emptied first, so a refused text leaves no earlier type in the key, and it must be set before
// leDetalhe, which builds the key from it and from the code that validaCodigo padded.
bool CreditAdjustmentWindow::validaTipo() {
    m_tipo.clear();
    const QString t = listTextToCheck(txtIndTipoAj);
    const QString invalido = QStringLiteral("Tipo de ajuste inválido, verifique e corrija");
    if (t.isEmpty()) return recusa(txtIndTipoAj, invalido, MsgIcon::Warning);
    if (!allDigits(t.left(1))) return recusa(txtIndTipoAj, invalido, MsgIcon::Warning);
    m_tipo = t.left(1);
    if (m_tipo != QLatin1String("0") && m_tipo != QLatin1String("1")) return true;
    std::optional<QSqlRecord> r;
    try {
        r = leDetalhe();
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    // Only a user stepping through the key gets the stored row shown. In validation mode it would
    // overwrite the values typed for a change, and since preencheCampos runs validaTipo again in
    // that mode, this test also keeps the two from calling each other without end.
    if (r && m_modo.isEmpty()) preencheCampos(*r);
    defineBotoes(bool(r));
    marcaRotulo(lblIndTipoAj, true);
    avanca(txtValorAjuste);
    return true;
}

// The sum check is made for the code and type on screen, so validaTipo has to run before this. The
// amount must pass its own rule first and is reformatted only after both checks accept it; if
// formata gives nothing, the typed text stays.
bool CreditAdjustmentWindow::validaValor() {
    const QString msg = creditos::verificaAjuste(txtValorAjuste->text());
    // Value refusals are told in a plain box.
    if (!msg.isEmpty()) return recusa(txtValorAjuste, msg, MsgIcon::None);
    const Valor v = Valor::parse(creditos::plano(txtValorAjuste->text(), 2)).value_or(Valor{});
    if (m_tax.sumCheck(QStringLiteral("LIN2"), gSessao().gCodigoEmp, txtReferencia->typedText(), txtCodTrib->text(),
                       txtCodAjCred->text(), m_tipo, v))
        return recusa(txtValorAjuste,
                      QStringLiteral("Valor do ajuste excede ao total informado no registro mestre, verifique e corrija"),
                      MsgIcon::None);
    txtValorAjuste->setText(creditos::formata(txtValorAjuste->text(), 2).value_or(txtValorAjuste->text()));
    avanca(txtNumeroDoc);
    return true;
}

bool CreditAdjustmentWindow::validaNumeroDoc() {
    txtNumeroDoc->setText(livre(txtNumeroDoc->text(), 30));
    avanca(txtDataRefCred);
    return true;
}

// The date is optional: a blank one passes and is stored by valores as eight zeros. The call below
// needs the FormWindow qualifier because this method hides the inherited name.
bool CreditAdjustmentWindow::validaData() {
    if (txtDataRefCred->typedText().trimmed().isEmpty()) {
        avanca(txtObservacao);
        return true;
    }
    if (!FormWindow::validaData(txtDataRefCred, QString())) return false;
    avanca(txtObservacao);
    return true;
}

bool CreditAdjustmentWindow::validaObservacao() {
    txtObservacao->setText(livre(txtObservacao->text(), 60));
    // The candidates are in order of preference: include for a new key, change for an existing
    // one, and the end button when neither is enabled.
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Stops at the first check that fails. validaTipo must come before validaValor, which uses m_tipo
// in the sum check. The document number and the description have no check that can refuse them, so
// they are just cleaned here, in case the user never stepped through those fields.
bool CreditAdjustmentWindow::validaTudo() {
    txtObservacao->setText(livre(txtObservacao->text(), 60));
    txtNumeroDoc->setText(livre(txtNumeroDoc->text(), 30));
    for (const auto& passo : QList<std::function<bool()>>{[this] { return validaCodigo(); },
                                                          [this] { return validaTipo(); },
                                                          [this] { return validaValor(); },
                                                          [this] { return validaData(); }})
        if (!emValidacao(passo)) return false;
    return true;
}

// Cells are taken by position, and value() gives an empty string for one that is absent instead of
// failing. m_tipo is not set here; it follows the list when validaTipo runs.
void CreditAdjustmentWindow::preencheDaGrade(const QStringList& celulas) {
    txtCodAjCred->setText(celulas.value(0));
    lblDescCodAjCred->setText(celulas.value(1));
    showCell(txtIndTipoAj, celulas.value(2));
    txtValorAjuste->setText(celulas.value(3));
    txtNumeroDoc->setText(celulas.value(4));
    txtDataRefCred->setTypedText(QString(celulas.value(5)).remove(QLatin1Char('/')));
    txtObservacao->setText(celulas.value(6));
}

void CreditAdjustmentWindow::preencheCampos(const QSqlRecord& r) {
    txtCodAjCred->setText(r.value(QStringLiteral("CODAJCRED")).toString());
    m_tipo = r.value(QStringLiteral("INDTIPOAJ")).toString();
    showCode(txtIndTipoAj, m_tipo);
    const QVariant v = r.value(QStringLiteral("VALORAJUSTE"));
    txtValorAjuste->setText(creditos::formata(v.isNull() ? QStringLiteral("0") : v.toString(), 2).value_or(QStringLiteral("0")));
    txtNumeroDoc->setText(nfp::semBrancosFinais(r.value(QStringLiteral("NUMERODOC")).toString()));
    const QString d = r.value(QStringLiteral("DATAREFCRED")).toString();
    // Stored dates are year first: 20240315 is cut into 15, 03 and 2024 and shown as 15032024.
    // Eight zeros mean no date, and a text of another length is shown as blank too.
    txtDataRefCred->setTypedText(d.size() == 8 && d != QLatin1String("00000000") ? d.mid(6, 2) + d.mid(4, 2) + d.left(4)
                                                                                 : QString());
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("DESCRICAOCRED")).toString()));
    // The key checks are repeated for what depends on the codes: the first brings the description,
    // the second sets m_tipo and the buttons. Validation mode keeps them from filling the form
    // again.
    emValidacao([this] { return validaCodigo(); });
    emValidacao([this] { return validaTipo(); });
}

// The list is positional: amount, document, date, description. The key is not part of it, since
// chaveCompleta supplies that separately.
QVariantList CreditAdjustmentWindow::valores() const {
    const QString d = txtDataRefCred->typedText().trimmed();
    return {creditos::plano(txtValorAjuste->text(), 2), txtNumeroDoc->text(),
            d.isEmpty() ? QStringLiteral("00000000") : referenciaSql(d), txtObservacao->text()};
}

void CreditAdjustmentWindow::limpaCampos() {
    marcaRotulo(lblCodAjCred, false);
    marcaRotulo(lblIndTipoAj, false);
    txtCodAjCred->clear();
    lblDescCodAjCred->clear();
    txtNumeroDoc->clear();
    txtDataRefCred->setTypedText(QString());
    txtObservacao->clear();
    txtValorAjuste->setText(QStringLiteral("0"));
}

// The search joins code and type without a separator, so the code has to fill its two characters:
// "5" with type "1" would otherwise join to "51" and read as a different key.
void CreditAdjustmentWindow::normalizaParaNavegar() {
    txtCodAjCred->setText(padTexto(TiraApostrofo(txtCodAjCred->text()), 2));
}

// Used when the search finds no neighbour. Two blanks sort before ordinary codes and ZZ after
// them, so the repeated search wraps round: next from the last adjustment leads to the first, and
// previous from the first to the last.
void CreditAdjustmentWindow::defineExtremo(bool proximo) {
    txtCodAjCred->setText(proximo ? QStringLiteral("  ") : QStringLiteral("ZZ"));
}

// The type is the field whose check reads the row, so stepping on from it enables the buttons for
// the adjustment just shown.
QWidget* CreditAdjustmentWindow::focoAposNavegar() const { return txtIndTipoAj; }

// Blank code and type with a default value ask about the credit as a whole and not one adjustment.
// The result is only told to the user; nothing is returned that could hold the caller back.
void CreditAdjustmentWindow::verificaFim() {
    if (m_tax.sumCheck(QStringLiteral("LINT"), gSessao().gCodigoEmp, txtReferencia->typedText(), txtCodTrib->text(),
                       QString(), QString(), Valor{}))
        DialogService::instance().message(
            this, QStringLiteral("Total em valores de ajuste inferiores aos totais informados no registro mestre."),
            MsgIcon::None);
}

}  // namespace vexqz
