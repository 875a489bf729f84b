#pragma once
// The batch delete of the other operations of one unit within a period, a participant range
// and the kinds of operation ticked, each operation with its processes.
#include "sped/registers/other/JanelaExclusaoOperacoes.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QCheckBox;

namespace vexqz {

class frmMovQZSOutDccExl : public outras::JanelaExclusaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Outras Receitas/Despesas"); }

    OtherBatchFilter filtro() const;

    QCheckBox *chkDespesas, *chkReceitaSP, *chkReceitaNSP;

protected:
    const DocumentTable& tabela() const override;
    QString condicao(QVariantList& params) const override { return filtro().condition(params); }
    bool validaAntesDaFaixa() override;
    void limpaProprios() override;
};

}  // namespace vexqz
