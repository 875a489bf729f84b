#pragma once
// The import of fixed-asset credits for one unit and one month: the refresh of the IN86
// fixed-asset table (depreciation credits) and the acquisition-credit operations of the
// host's view, each job on its own box.
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutAtvIer : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Bens Incorporados ao Ativo Imobilizado"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    void importa();
    void limpa();

    QLineEdit* txtUnidade;
    QLabel* lblDescUnidade;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkTipoNota0, *chkTipoNota1;  // F120 and F130 boxes
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;
};

}  // namespace vexqz
