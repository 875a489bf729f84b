#pragma once
// The credit of a period for one credit type (records M100 and M500): the key (reference
// date and credit type), the value fields with their computations and checks, include,
// change, delete with its base details and adjustments, browse with wrap-around, and the two
// grids whose double-click opens the base-detail and adjustment windows. One class for both
// contributions, configured by a CreditTax.
#include <QHash>
#include <QSqlRecord>

#include "frame/FormWindow.h"
#include "sped/registers/credits/CreditGateway.h"
#include "sped/registers/credits/CreditRules.h"

class QComboBox;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class CreditWindow : public FormWindow {
    Q_OBJECT
public:
    // The frame of the main window takes this size: room for every field and a readable grid.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(1000, 720)); }
    explicit CreditWindow(const CreditTax& tax, QWidget* parent = nullptr);
    const CreditTax& tax() const { return m_tax; }

    // Enter rules (mode "V" while the validation pass or a display runs them).
    bool validaReferencia();
    bool validaCodTrib();
    bool validaCampo(creditos::Campo campo);
    // The validation pass before a write, in the order of the rules.
    bool validaCampos();

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void preencheGrades();
    // The double-click protocol of the grids; linha -1 (or a blank row) passes only the key.
    QWidget* abreBases(int linha);
    QWidget* abreAjustes(int linha);
    void retornoDetalhe();

    CreditKey chave() const;
    creditos::Valores valores() const;
    QLineEdit* campo(creditos::Campo c) const { return m_numeros.value(c); }
    QString codigoOrigem() const { return m_origem; }
    QString codigoIndicador() const { return m_indicador; }

    MaskedEdit* txtReferencia;
    QLineEdit *txtCodTrib, *txtPChave;
    QComboBox *txtOrigem, *txtTipoPagamento;
    QLabel *lblReferencia, *lblCodTrib, *lblDescCodTrib;
    FlexGrid *grdItensNFS, *grdProcRefNFS;
    QPushButton *cmdAnterior, *cmdProximo, *cmdIncluir, *cmdExcluir, *cmdAlterar, *cmdLimpar, *cmdFim;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return txtOrigem; }
    LinhaGravada linhaGravada() const override { return linhaDe(m_gateway.credits(), chave().params()); }

private:
    void constroi();
    void preencheCampos(const QSqlRecord& r);
    void navega(bool proximo);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    // Before an include or change: Limpar and Fim off while the validation pass runs; false (the
    // buttons back on) when a field is refused.
    bool startWrite();
    void verificaRetorno();
    QVariantList valoresGravacao() const;
    QWidget* abreDetalhe(bool bases, int linha);
    void mostraGrade(FlexGrid* grade, int colunaLivre);

    const CreditTax& m_tax;
    CreditGateway m_gateway;
    QHash<creditos::Campo, QLineEdit*> m_numeros;
    QString m_origem, m_indicador;
};

// "YYYYMMDD" of the digits of a date box (DDMMYY gets its century); empty when blank.
QString referenciaSql(const QString& digitos);

}  // namespace vexqz
