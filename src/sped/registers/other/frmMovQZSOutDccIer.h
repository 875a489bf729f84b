#pragma once
// The import of other revenues (receivables) or expenses (payables) of one unit and period
// into the other operations: the partner and document-type ranges, the percentages, kind of
// operation, item, tax situations and credit base typed once for every row.
#include "sped/registers/other/JanelaImportacaoOperacoes.h"
#include "sped/registers/other/OtherImports.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class frmMovQZSOutDccIer : public outras::JanelaImportacaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Outras Receitas/Despesas"); }

    bool validaPercBC();
    bool validaIndOper();
    bool validaMercadoria();
    bool validaSTribPIS();
    bool validaPercPIS();
    bool validaSTribCOFINS();
    bool validaPercCOFINS();
    bool validaCodBCCred();
    bool validaTudo() override;
    // The parameters as the fields hold them (after validaTudo).
    ParametrosOutrasOperacoes parametros() const;

    QLineEdit *txtDocCRBInicial, *txtDocCRBFinal, *txtPercBC, *txtMercadoria, *txtSTribPIS, *txtPercPIS,
        *txtSTribCOFINS, *txtPercCOFINS, *txtCodBCCred;
    QRadioButton *optReceitas, *optDespesas;
    QCheckBox* chkExportacao;
    QComboBox* txtIndOper;
    QLabel *lblDescricaoMercadoria, *lblDescSTribPIS, *lblDescSTribCOFINS, *lblDescCodBCCred;

protected:
    void executa() override;
    void limpaProprios() override;

private:
    bool validaPercentual(QLineEdit* campo, QWidget* proximo);

    QString m_indOper;
    bool m_creditoPis = false, m_creditoCofins = false;
};

}  // namespace vexqz
