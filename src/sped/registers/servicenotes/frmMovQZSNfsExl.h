#pragma once
// Batch delete of service notes: every note of one unit matching the date, type, number,
// participant and situation filters, each deleted with all its details in its own transaction,
// after a count and a confirmation.
#include "sped/registers/documents/JanelaExclusaoLote.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

namespace vexqz {

class frmMovQZSNfsExl : public docs::JanelaExclusaoLote {
    Q_OBJECT
public:
    explicit frmMovQZSNfsExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Notas Fiscais de Serviço"); }

    FiltroExclusaoNotasServico filtro() const;

    QCheckBox* const chkExecucao = chkSegundaData;  // execution date

protected:
    void preparaFaixas() override;
    bool verificaFaixas() override;
    void excluiSelecao() override;
};

}  // namespace vexqz
