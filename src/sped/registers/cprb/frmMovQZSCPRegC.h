#pragma once
// Monthly consolidation of the contribution on gross revenue (record P200): revenue code,
// computed contribution, reductions, additions and the contribution to pay; its
// adjustments (record P210) in the grid, kept by frmMovQZSCPRegCD. "&Inicializa Valores"
// recomputes the four amounts from the month's contributions and adjustments.
#include "common/Valor.h"
#include "sped/registers/cprb/JanelaMensalCprb.h"

namespace vexqz {

class frmMovQZSCPRegC : public JanelaMensalCprb {
    Q_OBJECT
public:
    explicit frmMovQZSCPRegC(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Consolidação da Contribuição Previdenciária sobre a Receita Bruta"); }

    bool validaCodReceita();
    bool validaApurado();
    bool validaReducoes();
    bool validaAcrescimos();
    bool validaTotal();
    bool validaTudo() override;
    void inclui() override;
    void altera() override;
    void exclui() override;
    void inicializaValores();
    void preencheGrade() override;
    // The adjustment window for a grid row (-1 or an empty row: a new adjustment).
    QWidget* abreAjuste(int linha);
    void retornoAjuste();
    QString codigoReceita() const { return m_codReceita; }

    QComboBox* txtCodReceita;
    QLineEdit *txtValorApuCPrev, *txtValorAjuReduc, *txtValorAjuAcres, *txtValorTotCPrev;
    QPushButton* cmdIniValores;

protected:
    QString tabela() const override { return QStringLiteral("QZSRegCCPrev"); }
    QString mensagemMesInvalido() const override;
    void mostraRegistro(const QSqlRecord& r) override;
    QWidget* aposMes() const override;
    void limpaCampos() override;
    QList<QPushButton*> manutencao() const override;

private:
    void grava(bool inclusao);
    Valor valorDe(QLineEdit* campo) const;
    QString m_codReceita;
};

}  // namespace vexqz
