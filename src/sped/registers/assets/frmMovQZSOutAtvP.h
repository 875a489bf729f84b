#pragma once
// The processes (or concession acts) an asset operation refers to (records F129 and F139):
// the operation's key shown read-only, the process number and its origin, include, change,
// delete and browse within the operation, and the return to the operation window however
// the window ends.
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/other/JanelaProcessoOperacao.h"

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutAtvP : public outras::JanelaProcessoOperacao {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvP(QWidget* parent = nullptr);

    // The operation, as the register window shows it (codes in the hidden labels, item texts
    // in the visible ones, date as DDMMYYYY).
    void defineOperacao(const AssetOperationKey& chave, const QString& descUnidade, const QString& descBCCred,
                        const QString& textoIndentBem, const QString& textoIndUtil, const QString& textoOrigem,
                        const QString& textoIndParc, const QString& dataDdmmyyyy, const QString& descSTribPIS,
                        const QString& descSTribCOFINS);
    AssetOperationKey chave() const { return m_chave; }

    QLineEdit *txtUnidade, *txtCodBCCred, *txtSTribPIS, *txtPercPIS, *txtSTribCOFINS, *txtPercCOFINS;
    MaskedEdit *txtDataOper, *txtPeriodicidade;
    QLabel *lblDescUnidade, *lblDescCodBCCred, *txtIndentBem, *txtIndUtil, *txtOrigem, *txtIndParcAAprop,
        *lblDescSTribPIS, *lblDescSTribCOFINS;
    QLabel *xIndentBem, *xIndUtil, *xOrigem, *xIndParcAAprop;
    QComboBox* txtOrigemP;

protected:
    std::optional<QSqlRecord> leProcesso(const QString& numero) const override;
    const DocumentTable& tabelaProcessos() const override;
    QVariantList chaveProcesso(const QString& numero) const override;
    std::optional<QSqlRecord> vizinho(const QString& numero, bool proximo) const override;

private:
    AssetOperationKey m_chave;
};

}  // namespace vexqz
