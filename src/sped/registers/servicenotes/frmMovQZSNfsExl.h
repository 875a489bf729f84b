#pragma once
// Batch delete of service notes: every note of one unit matching the date, type, number,
// participant and situation filters, each deleted with all its details in its own transaction,
// after a count and a confirmation.
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

class QCheckBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSNfsExl : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSNfsExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Notas Fiscais de Serviço"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaTipoData();
    bool validaTudo();
    FiltroExclusaoNotasServico filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoInicial, *txtCodigoFinal, *txtCodigoTerInicial, *txtCodigoTerFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkEmissao, *chkExecucao, *chkNFEntrada, *chkNFSaida, *chkCancelado;
    QLabel *lblDescUnidade, *lblData;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;
};

}  // namespace vexqz
