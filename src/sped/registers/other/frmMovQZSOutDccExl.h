#pragma once
// The batch delete of the other operations of one unit within a period, a participant range
// and the kinds of operation ticked, each operation with its processes.
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QCheckBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutDccExl : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Outras Receitas/Despesas"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaTudo();
    OtherBatchFilter filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoTerInicial, *txtCodigoTerFinal;
    QLabel* lblDescUnidade;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkDespesas, *chkReceitaSP, *chkReceitaNSP;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;
};

}  // namespace vexqz
