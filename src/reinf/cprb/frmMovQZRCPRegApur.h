#pragma once
// The regime of the contribution on gross revenue of a unit's month for event R-2060: the
// establishment's total gross revenue, the contribution computed and the part of it whose
// enforceability is suspended. The grid lists every month of the company. Deleting a month
// takes, after one question, every contribution row of the unit within it.
#include "sped/registers/cprb/JanelaMensalCprb.h"

namespace vexqz {

class frmMovQZRCPRegApur : public JanelaMensalCprb {
    Q_OBJECT
public:
    explicit frmMovQZRCPRegApur(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Registro para Regime de Apuração da Contribuição Previdenciária sobre a Receita Bruta");
    }

    bool validaValorRecTot();
    // The computed or the suspended contribution: at most the total revenue.
    bool validaParcela(QLineEdit* campo);
    void limpaObservacao();
    bool validaTudo() override;
    void inclui();
    void altera();
    void exclui();
    void preencheGrade() override;
    void ordena(int coluna);
    void carregaLinha(int linha);

    QLineEdit *txtValorRecTot, *txtValorRecAtv, *txtValorRecAtvOut, *txtObservacao;

protected:
    QString tabela() const override { return QStringLiteral("QZSRfRegACPrev"); }
    QString mensagemMesInvalido() const override;
    void mostraRegistro(const QSqlRecord& r) override;
    QWidget* aposMes() const override;
    void limpaCampos() override;

private:
    void grava(bool inclusao);
    bool m_ordemInvertida = false;
};

}  // namespace vexqz
