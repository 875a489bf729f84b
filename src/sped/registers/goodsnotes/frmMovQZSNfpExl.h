#pragma once
// Batch delete of goods notes: every note of one unit matching the date, type, number,
// model, participant and situation filters, each deleted with all its details in its own
// transaction, after a count and a confirmation.
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;

namespace vexqz {

class MaskedEdit;

// The filters, normalised (dates YYYYMMDD).
struct FiltroExclusaoLote {
    QString unidade;
    bool porEmissao = true, porEntradaSaida = true;
    QString dataInicial, dataFinal;
    bool entradas = true, saidas = true;
    QString numeroInicial, numeroFinal, modeloInicial, modeloFinal, participanteInicial, participanteFinal;
    bool cancelados = false;
};

class frmMovQZSNfpExl : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSNfpExl(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral(
            "Exclusão em Lote de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de Produtor (Cod. 04) e NF-e (Cod. 55)");
    }
    // The WHERE text over QZSFisNFPrM (login company) and its parameters.
    static QString condicao(const FiltroExclusaoLote& f, QVariantList* params);

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaTipoData();
    bool validaTudo();
    FiltroExclusaoLote filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoInicial, *txtCodigoFinal, *txtCodigoSecInicial, *txtCodigoSecFinal,
        *txtCodigoTerInicial, *txtCodigoTerFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkEmissao, *chkEntSai, *chkNFEntrada, *chkNFSaida, *chkCancelado;
    QLabel *lblDescUnidade, *lblData;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;
};

}  // namespace vexqz
