#pragma once
// What the base-detail and adjustment windows of a credit share: the credit's key on top
// (as the credit window passed it), a two-column detail key that decides between a new and
// a stored row, validate-all before a write, include, change, delete, browse within the
// credit with wrap-around, clear, and the return to the credit window on every way out.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/credits/CreditGateway.h"
#include "sped/registers/notedetail/JanelaDetalhe.h"

class QGridLayout;

namespace vexqz {

class MaskedEdit;

class CreditDetailWindow : public JanelaDetalhe {
    Q_OBJECT
public:
    CreditDetailWindow(const CreditTax& tax, QWidget* parent = nullptr);

    // The credit's reference (the digits of its date box), credit type and its description.
    void defineCredito(const QString& referencia, const QString& codTrib, const QString& descricao);
    // The cells of the double-clicked grid row, as the grid shows them.
    virtual void preencheDaGrade(const QStringList& celulas) = 0;
    virtual QWidget* primeiroCampo() const = 0;

    CreditKey chaveCredito() const;
    void inclui() override;
    void altera() override;
    void exclui() override;
    void limpa() override;

    MaskedEdit* txtReferencia;
    QLineEdit* txtCodTrib;
    QLabel* lblDescCodTrib;

protected:
    virtual const DocumentTable& tabela() const = 0;
    // The two key values of the detail as the fields hold them.
    virtual QStringList chaveDetalhe() const = 0;
    // Normalises the key fields for a browse; sets them to the far end for the wrap.
    virtual void normalizaParaNavegar() = 0;
    virtual void defineExtremo(bool proximo) = 0;
    virtual QWidget* focoAposNavegar() const = 0;
    // Shows a stored row (and re-runs the key rules in validation mode).
    virtual void preencheCampos(const QSqlRecord& r) = 0;
    // The other columns, in the order of the table's configuration.
    virtual QVariantList valores() const = 0;
    virtual void limpaCampos() = 0;
    QWidget* focoAposGravar() const override { return primeiroCampo(); }
    void navega(bool proximo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return primeiroCampo(); }

    void montaBotoes(const QString& incluir, const QString& excluir, const QString& alterar);
    // After the detail's last key rule: a stored row enables change and delete, a new one include.
    void defineBotoes(bool existe);
    // The stored row of the detail key on screen (read by the key rule).
    std::optional<QSqlRecord> leDetalhe();
    QVariantList chaveCompleta() const;

    const CreditTax& m_tax;
    CreditGateway m_gateway;
};

}  // namespace vexqz
