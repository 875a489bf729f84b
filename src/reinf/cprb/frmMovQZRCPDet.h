#pragma once
// The contribution on gross revenue of a unit for a period within one month and an activity
// (event R-2060): the activity's revenue, exclusions and additions under the month's total
// revenue from the regime register, the base and the contribution derived at the activity's
// rate (shown, never stored). Three grids: the unit's rows, and the adjustments and the
// suspension processes of the row on screen, whose double-click opens their windows.
#include <QSqlRecord>

#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"
#include "reinf/cprb/RegrasCprbReinf.h"

namespace vexqz {

class frmMovQZRCPDet : public reinf::ReinfWindow {
    Q_OBJECT
public:
    explicit frmMovQZRCPDet(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Contribuição Previdenciária sobre a Receita Bruta"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaAtividade();
    bool validaValor(reinf::CampoCprb campo);
    void limpaObservacao();
    bool ValidaCampos();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraRegistro(const QSqlRecord& r);
    void CarregaGridAtividades();
    void CarregaGridsAjustesProcessos();
    // Double-click on the rows grid: that row is looked up.
    void escolheDetalhe(int linha);
    // Double-clicks on the lower grids (linha -1: the heading or a blank row); the window
    // opened, or none when the row on screen is not stored.
    QWidget* abreAjuste(int linha);
    QWidget* abreProcesso(int linha);
    // A sub-window closed: its grids are read again.
    void retornoSubjanela();

    reinf::ChaveDetalheCprb chave() const;
    // The row on screen, which a change or a delete writes.
    LinhaGravada linhaGravada() const override;
    Valor receitaTotal() const { return m_receitaTotal; }

    QLineEdit *txtUnidade, *txtCodAtividade, *txtAliquota, *txtValorRecBrt, *txtValorRecAtv, *txtValorRecExc,
        *txtValorRecAdc, *txtBaseCalcRec, *txtValorContPrev, *txtObservacao, *txtPChave;
    MaskedEdit *txtInicial, *txtFinal;
    QLabel *lblUnidade, *lblInicial, *lblFinal, *lblCodAtividade, *lblDescUnidade, *lblDescCodAtividade;
    FlexGrid *grdAtivDetCP, *grdCompDetCP, *grdProcDetCP;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void recarregaLinha() override { validaAtividade(); }
    QWidget* fieldAfterKey() const override { return txtValorRecAtv; }

private:
    void navega(bool proximo);
    void grava(bool inclusao);
    void revalidaUnidadeAtividade();
    void mostraReceitaTotal(const std::optional<Valor>& total);
    QWidget* abreSubjanela(bool ajustes, int linha);

    Valor m_aliquota, m_receitaTotal;
};

}  // namespace vexqz
