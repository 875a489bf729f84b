#pragma once
// The batch delete of fixed-asset credit operations of one unit within a range of dates,
// credit bases, asset identifications and use indicators, each with its processes.
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QComboBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutAtvExl : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvExl(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Exclusão em Lote de Bens Incorporados ao Ativo Imobilizado"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaIndentBemIni();
    bool validaIndentBemFim();
    bool validaIndUtilIni();
    bool validaIndUtilFim();
    bool validaTudo();
    // The selection as the fields hold it (after validaTudo).
    AssetBatchFilter filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoTerInicial, *txtCodigoTerFinal;
    QLabel* lblDescUnidade;
    MaskedEdit *txtInicial, *txtFinal;
    QComboBox *txtIndentBemIni, *txtIndentBemFim, *txtIndUtilIni, *txtIndUtilFim;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    QString m_identIni = QStringLiteral("00"), m_identFim = QStringLiteral("99");
    QString m_utilIni = QStringLiteral("0"), m_utilFim = QStringLiteral("9");
};

}  // namespace vexqz
