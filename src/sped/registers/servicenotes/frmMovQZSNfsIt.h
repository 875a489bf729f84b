#pragma once
// The lines of a service note (record A170): the service, its value and discount held against
// the note's totals, the credit origin, the PIS/Pasep and Cofins situations with base, rate and
// value, the credit base, the account and the cost centre.
#include "sped/registers/servicenotes/ServiceNoteDetail.h"

class QComboBox;

namespace vexqz {

class frmMovQZSNfsIt : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit frmMovQZSNfsIt(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de Itens de Notas Fiscais de Serviço"); }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtLinha; }
    bool validaServico();
    bool validaValor(QLineEdit* campo);
    bool validaOrigem();
    bool validaSituacao(QLineEdit* campo);
    bool validaBaseCredito();
    bool validaConta();
    bool validaCentroCusto();
    bool validaTudo() override;
    QString codigoOrigem() const { return m_origem; }

    QLineEdit *txtLinha, *txtMercadoria, *txtObservacao, *txtValorTotalServ, *txtValorTotalDesc, *txtSTribPIS,
        *txtPercPIS, *txtBCPIS, *txtValorPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtBCCOFINS, *txtValorCOFINS,
        *txtCodBCCred, *txtCodigoConta, *txtCentroCusto;
    QComboBox* txtOrigem;
    QLabel *lblLinha, *lblDescMercadoria, *lblDescSTribPIS, *lblDescSTribCOFINS, *lblDescCodBCCred, *txtDescricaoConta,
        *txtDescricaoCC;

protected:
    const DocumentTable& tabelaDetalhe() const override { return nfs::linhas(); }
    QLabel* rotuloChave() const override { return lblLinha; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QStringLiteral("999"); }
    QString wrapProximo() const override { return QStringLiteral("000"); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;

private:
    struct Valores {
        QString chaveSoma;   // empty: a rate
        bool acimaDeZero;
        QWidget* proximo;
    };
    QHash<QLineEdit*, Valores> m_valores;
    QString m_origem;
    bool m_creditoPis = false, m_creditoCofins = false;
};

}  // namespace vexqz
