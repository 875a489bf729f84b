#pragma once
// The batch delete of fixed-asset credit operations of one unit within a range of dates,
// credit bases, asset identifications and use indicators, each with its processes.
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/other/JanelaExclusaoOperacoes.h"

class QComboBox;

namespace vexqz {

class frmMovQZSOutAtvExl : public outras::JanelaExclusaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Bens Incorporados ao Ativo Imobilizado"); }

    bool validaIndentBemIni();
    bool validaIndentBemFim();
    bool validaIndUtilIni();
    bool validaIndUtilFim();
    // The selection as the fields hold it (after validaTudo).
    AssetBatchFilter filtro() const;

    QComboBox *txtIndentBemIni, *txtIndentBemFim, *txtIndUtilIni, *txtIndUtilFim;

protected:
    const DocumentTable& tabela() const override;
    QString condicao(QVariantList& params) const override { return filtro().condition(params); }
    bool validaAposFaixa() override;

private:
    QString m_identIni = QStringLiteral("00"), m_identFim = QStringLiteral("99");
    QString m_utilIni = QStringLiteral("0"), m_utilFim = QStringLiteral("9");
};

}  // namespace vexqz
