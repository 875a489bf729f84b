#pragma once
// The base details of a credit (records M105 and M505): credit-base code and tax situation,
// the total base and its cumulative and non-cumulative parts, the credit base and the
// quantities, each base held within the credit's through the apuração sum check.
#include "sped/registers/credits/CreditDetailWindow.h"
#include "sped/registers/credits/CreditRules.h"

namespace vexqz {

class CreditBaseWindow : public CreditDetailWindow {
    Q_OBJECT
public:
    // The frame of the main window takes this size: room for every field and a readable grid.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(900, 340)); }
    explicit CreditBaseWindow(const CreditTax& tax, QWidget* parent = nullptr);

    bool validaBCCred();
    bool validaCst();
    bool validaValor(creditos::CampoBase campo);
    bool validaObservacao();
    bool validaTudo() override;
    void preencheDaGrade(const QStringList& celulas) override;
    QWidget* primeiroCampo() const override { return txtBCCred; }
    QLineEdit* valor(creditos::CampoBase c) const { return m_valores.at(int(c)); }

    QLineEdit *txtBCCred, *txtSTrib, *txtObservacao;
    QLabel *lblBCCred, *lblDescBCCred, *lblSTrib, *lblDescSTrib;

protected:
    const DocumentTable& tabela() const override { return m_gateway.bases(); }
    QStringList chaveDetalhe() const override { return {txtBCCred->text(), txtSTrib->text()}; }
    void normalizaParaNavegar() override;
    void defineExtremo(bool proximo) override;
    QWidget* focoAposNavegar() const override { return txtSTrib; }
    void preencheCampos(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;
    void focoRecebido(QWidget* campo) override;

private:
    QList<QLineEdit*> m_valores;
};

}  // namespace vexqz
