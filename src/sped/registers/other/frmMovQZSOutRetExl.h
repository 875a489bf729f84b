#pragma once
// The batch delete of the withholdings of one unit within a period, a participant range
// (through the participants' CNPJ or CPF), a range of natures and of declarant conditions.
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutRetExl : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutRetExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Contribuição Retida na Fonte"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaNaturezaIni();
    bool validaNaturezaFim();
    bool validaCondicaoIni();
    bool validaCondicaoFim();
    bool validaTudo();
    WithholdingBatchFilter filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoTerInicial, *txtCodigoTerFinal;
    QLabel* lblDescUnidade;
    MaskedEdit *txtInicial, *txtFinal;
    QComboBox *txtIndNatRetencaoIni, *txtIndNatRetencaoFim, *txtIndCondDeclIni, *txtIndCondDeclFim;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    QString m_natIni = QStringLiteral("01"), m_natFim = QStringLiteral("99");
    QString m_condIni = QStringLiteral("0"), m_condFim = QStringLiteral("1");
};

}  // namespace vexqz
