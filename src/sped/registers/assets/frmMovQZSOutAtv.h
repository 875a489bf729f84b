#pragma once
// The register of credit operations on fixed assets (records F120 and F130): the 23 fields
// with their Enter validation and computed bases, the 13-column key looked up on the Cofins
// rate, include, change, delete with the processes, browse in key order, the process grid
// whose double-click opens the process window, the import and the batch delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/other/OperationTableWindow.h"

class QComboBox;

namespace vexqz {

using AssetOperationWindow = outras::OperationTableWindow<AssetOperationGateway, AssetOperationKey, AssetOperation>;

class frmMovQZSOutAtv : public AssetOperationWindow {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtv(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral(
            "Operações Geradoras de Créditos com Base no Valor de Aquisição ou nos Encargos de Depreciação/Amortização");
    }
    static const QStringList& itensIdentificacao();
    static const QStringList& itensUtilizacao();
    static const QStringList& itensOrigem();
    static const QStringList& itensParcelas();

    // Enter validation of each field (validation mode "V" while a write re-runs them).
    bool validaUnidade();
    bool validaCodBCCred();
    bool validaIndentBem();
    bool validaIndUtil();
    bool validaOrigem();
    bool validaDataOper() override;
    bool validaValorOper();
    bool validaValorOperDed();
    bool validaMesAdquisicao();
    bool validaIndParcAAprop();
    bool validaPeriodicidade();
    bool validaBCCredAq();
    bool validaSTribPIS();
    bool validaPercPIS();
    bool validaBCPIS();
    bool validaValorPIS();
    bool validaSTribCOFINS();
    bool validaPercCOFINS();  // with the look-up of the key
    bool validaBCCOFINS();
    bool validaValorCOFINS();
    bool validaObservacao();
    bool validaTudo() override;

    // The key as the fields hold it.
    AssetOperationKey chave() const override;
    bool aquisicao() const;
    void mostraOperacao(const QSqlRecord& r) override;

    QLineEdit *txtCodBCCred, *txtValorOper, *txtValorOperDed, *txtBCCredAq, *txtSTribPIS, *txtPercPIS,
        *txtBCPIS, *txtValorPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtBCCOFINS, *txtValorCOFINS;
    MaskedEdit *txtMesAdquisicao, *txtPeriodicidade;
    QComboBox *txtIndentBem, *txtIndUtil, *txtOrigem, *txtIndParcAAprop;
    QLabel *lblUnidade, *lblCodBCCred, *lblIndentBem, *lblIndUtil, *lblOrigem, *lblDataOper, *lblIndParcAAprop,
        *lblPeriodicidade, *lblSTribPIS, *lblPercPIS, *lblSTribCOFINS, *lblPercCOFINS;
    QLabel *lblDescUnidade, *lblDescCodBCCred, *lblDescSTribPIS, *lblDescSTribCOFINS;

protected:
    void focoRecebido(QWidget* campo) override;
    QWidget* fieldAfterKey() const override { return txtValorOper; }
    std::optional<QSqlRecord> vizinha(bool proximo) const override;
    QVector<std::pair<QString, QString>> processos() const override;
    void limpaCampos() override;
    void preparaNavegacao() override;
    void semOperacao(bool proximo) override;
    void aposNavegacao() override;
    outras::JanelaProcessoOperacao* novaJanelaProcesso() override;
    QWidget* novaImportacao() override;
    QWidget* novaExclusaoLote() override;

private:
    void constroi();
    void desligaRotulos(int aPartirDe, int ate = 12);
    void atualizaDescricoes();
    Valor numero(QLineEdit* campo) const;
    void mostraValor(QLineEdit* campo, Valor v, int decimais = 2);
    bool validaTaxa(QLineEdit* taxa, QLabel* rotulo, Valor* v);
    bool validaBase(QLineEdit* base, QLineEdit* taxa, QLineEdit* valor);
    void calculaBases(Valor base);
    AssetOperation operacao() const override;
    QString dataYmd() const;
    QString mesYm() const;

    QString m_codIndentBem, m_codIndUtil, m_codOrigem, m_codIndParc;
    int m_periodicidade = 0;
};

}  // namespace vexqz
