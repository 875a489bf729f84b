#pragma once
// The import of other revenues (receivables) or expenses (payables) of one unit and period
// into the other operations: the partner and document-type ranges, the percentages, kind of
// operation, item, tax situations and credit base typed once for every row.
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherImports.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutDccIer : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Outras Receitas/Despesas"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaPercBC();
    bool validaIndOper();
    bool validaMercadoria();
    bool validaSTribPIS();
    bool validaPercPIS();
    bool validaSTribCOFINS();
    bool validaPercCOFINS();
    bool validaCodBCCred();
    bool validaTudo();
    // The parameters as the fields hold them (after validaTudo).
    ParametrosOutrasOperacoes parametros() const;
    void importa();
    void limpa();

    QLineEdit *txtUnidade, *txtTipoEmpresaInicial, *txtTipoEmpresaFinal, *txtCodigoEmpresaInicial,
        *txtCodigoEmpresaFinal, *txtDocCRBInicial, *txtDocCRBFinal, *txtPercBC, *txtMercadoria, *txtSTribPIS,
        *txtPercPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtCodBCCred;
    MaskedEdit *txtInicial, *txtFinal;
    QRadioButton *optReceitas, *optDespesas;
    QCheckBox* chkExportacao;
    QComboBox* txtIndOper;
    QLabel *lblDescUnidade, *lblDescricaoMercadoria, *lblDescSTribPIS, *lblDescSTribCOFINS, *lblDescCodBCCred;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    bool validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql, const QVariantList& params,
                      const QString& branco, const QString& ausente, QString* extra = nullptr);
    bool validaPercentual(QLineEdit* campo, QWidget* proximo);

    QString m_indOper;
    bool m_creditoPis = false, m_creditoCofins = false;
};

}  // namespace vexqz
