#pragma once
// Batch delete of goods notes: every note of one unit matching the date, type, number,
// model, participant and situation filters, each deleted with all its details in its own
// transaction, after a count and a confirmation.
#include "sped/registers/documents/JanelaExclusaoLote.h"

namespace vexqz {

// The filters, normalised (dates YYYYMMDD).
struct FiltroExclusaoLote {
    QString unidade;
    bool porEmissao = true, porEntradaSaida = true;
    QString dataInicial, dataFinal;
    bool entradas = true, saidas = true;
    QString numeroInicial, numeroFinal, modeloInicial, modeloFinal, participanteInicial, participanteFinal;
    bool cancelados = false;
};

class frmMovQZSNfpExl : public docs::JanelaExclusaoLote {
    Q_OBJECT
public:
    explicit frmMovQZSNfpExl(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral(
            "Exclusão em Lote de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de Produtor (Cod. 04) e NF-e (Cod. 55)");
    }
    // The WHERE text over QZSFisNFPrM (login company) and its parameters.
    static QString condicao(const FiltroExclusaoLote& f, QVariantList* params);

    FiltroExclusaoLote filtro() const;

    QCheckBox* const chkEntSai = chkSegundaData;  // entry/exit date

protected:
    void preparaFaixas() override;
    bool verificaFaixas() override;
    void excluiSelecao() override;
};

}  // namespace vexqz
