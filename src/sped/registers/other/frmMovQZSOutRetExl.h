#pragma once
// The batch delete of the withholdings of one unit within a period, a participant range
// (through the participants' CNPJ or CPF), a range of natures and of declarant conditions.
#include "sped/registers/other/JanelaExclusaoOperacoes.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;

namespace vexqz {

class frmMovQZSOutRetExl : public outras::JanelaExclusaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutRetExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Contribuição Retida na Fonte"); }

    bool validaNaturezaIni();
    bool validaNaturezaFim();
    bool validaCondicaoIni();
    bool validaCondicaoFim();
    WithholdingBatchFilter filtro() const;

    QComboBox *txtIndNatRetencaoIni, *txtIndNatRetencaoFim, *txtIndCondDeclIni, *txtIndCondDeclFim;

protected:
    const DocumentTable& tabela() const override;
    QString condicao(QVariantList& params) const override { return filtro().condition(params); }
    bool validaAposFaixa() override;

private:
    QString m_natIni = QStringLiteral("01"), m_natFim = QStringLiteral("99");
    QString m_condIni = QStringLiteral("0"), m_condFim = QStringLiteral("1");
};

}  // namespace vexqz
