#pragma once
// The import of fixed-asset credits for one unit and one month: the refresh of the IN86
// fixed-asset table (depreciation credits) and the acquisition-credit operations of the
// host's view, each job on its own box.
#include "sped/registers/other/JanelaImportacaoOperacoes.h"

class QCheckBox;

namespace vexqz {

class frmMovQZSOutAtvIer : public outras::JanelaImportacaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Bens Incorporados ao Ativo Imobilizado"); }

    bool validaTudo() override;

    QCheckBox *chkTipoNota0, *chkTipoNota1;  // F120 and F130 boxes

protected:
    void executa() override;
    void limpaProprios() override;
};

}  // namespace vexqz
