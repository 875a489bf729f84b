#pragma once
// The processes (or concession acts) an other operation refers to (record F111): the
// operation's key shown locked, the process number and its origin; include, change, delete
// and browse within the operation, and the return to the operation window however it ends.
#include "sped/registers/other/JanelaProcessoOperacao.h"
#include "sped/registers/other/OtherOperationGateway.h"

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutDccP : public outras::JanelaProcessoOperacao {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccP(QWidget* parent = nullptr);

    void defineOperacao(const OtherOperationKey& chave, const QString& descUnidade, const QString& textoIndOper,
                        const QString& descParticipante, const QString& descMercadoria, const QString& dataDdmmyyyy);
    OtherOperationKey chave() const { return m_chave; }

    QLineEdit *txtUnidade, *txtCodParticipante, *txtMercadoria;
    MaskedEdit* txtDataOper;
    QLabel *lblDescUnidade, *txtIndOper, *xIndOper, *lblDescricaoParticipante, *lblDescricaoMercadoria;
    QComboBox* txtOrigem;

protected:
    std::optional<QSqlRecord> leProcesso(const QString& numero) const override;
    const DocumentTable& tabelaProcessos() const override;
    QVariantList chaveProcesso(const QString& numero) const override;
    std::optional<QSqlRecord> vizinho(const QString& numero, bool proximo) const override;

private:
    OtherOperationKey m_chave;
};

}  // namespace vexqz
