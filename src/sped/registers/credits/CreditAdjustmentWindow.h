#pragma once
// The adjustments of a credit (records M110 and M510): adjustment code and type (reduction
// or increase), its value within the credit's total of that type, the process or document
// it rests on, its date and a short description.
#include "sped/registers/credits/CreditDetailWindow.h"

class QComboBox;

namespace vexqz {

class CreditAdjustmentWindow : public CreditDetailWindow {
    Q_OBJECT
public:
    // The frame of the main window takes this size: room for every field and a readable grid.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(820, 330)); }
    explicit CreditAdjustmentWindow(const CreditTax& tax, QWidget* parent = nullptr);

    bool validaCodigo();
    bool validaTipo();
    bool validaValor();
    bool validaNumeroDoc();
    bool validaData();
    bool validaObservacao();
    bool validaTudo() override;
    void preencheDaGrade(const QStringList& celulas) override;
    QWidget* primeiroCampo() const override { return txtCodAjCred; }
    QString codigoTipo() const { return m_tipo; }

    QLineEdit *txtCodAjCred, *txtValorAjuste, *txtNumeroDoc, *txtObservacao;
    QComboBox* txtIndTipoAj;
    MaskedEdit* txtDataRefCred;
    QLabel *lblCodAjCred, *lblDescCodAjCred, *lblIndTipoAj;

protected:
    const DocumentTable& tabela() const override { return m_gateway.adjustments(); }
    QStringList chaveDetalhe() const override { return {txtCodAjCred->text(), m_tipo}; }
    void normalizaParaNavegar() override;
    void defineExtremo(bool proximo) override;
    QWidget* focoAposNavegar() const override;
    void preencheCampos(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;
    void focoRecebido(QWidget* campo) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QString m_tipo;  // "0" reduction, "1" increase: INDTIPOAJ of every read and write
};

}  // namespace vexqz
