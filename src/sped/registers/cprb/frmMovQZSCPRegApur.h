#pragma once
// Regime of apuração of the contribution on gross revenue, one row per unit and month
// (record 0145): incidence code, the three revenues, a description. Deleting a month takes
// every CPRB row of the unit and month with it.
#include "sped/registers/cprb/JanelaMensalCprb.h"

namespace vexqz {

class frmMovQZSCPRegApur : public JanelaMensalCprb {
    Q_OBJECT
public:
    explicit frmMovQZSCPRegApur(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Registro para Regime de Apuração da Contribuição Previdenciária sobre a Receita Bruta");
    }

    bool validaCodTrib();
    bool validaValorRecTot();
    bool validaParcial(QLineEdit* campo);
    void limpaObservacao();
    bool validaTudo() override;
    void inclui() override;
    void altera() override;
    void exclui() override;
    void preencheGrade() override;
    void ordena(int coluna);
    void carregaLinha(int linha);
    QString codigoTributacao() const { return m_codTrib; }

    QComboBox* txtCodTrib;
    QLineEdit *txtValorRecTot, *txtValorRecAtv, *txtValorRecAtvOut, *txtObservacao;

protected:
    QString tabela() const override { return QStringLiteral("QZSRegACPrev"); }
    QString mensagemMesInvalido() const override;
    void mostraRegistro(const QSqlRecord& r) override;
    QWidget* aposMes() const override;
    void limpaCampos() override;

private:
    void grava(bool inclusao);
    QString m_codTrib;
    bool m_ordemInvertida = false;
};

}  // namespace vexqz
