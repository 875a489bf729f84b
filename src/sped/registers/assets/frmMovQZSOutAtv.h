#pragma once
// The register of credit operations on fixed assets (records F120 and F130): the 23 fields
// with their Enter validation and computed bases, the 13-column key looked up on the Cofins
// rate, include, change, delete with the processes, browse in key order, the process grid
// whose double-click opens the process window, the import and the batch delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QComboBox;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class frmMovQZSOutAtv : public nfp::JanelaNfp {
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
    bool validaDataOper();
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
    bool validaCodigoConta();
    bool validaCentroCusto();
    bool validaObservacao();
    bool validaTudo();

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void carregaGrade();
    // The grid's double-click; linha -1 (or an empty row) opens the window for a new process.
    QWidget* abreProcesso(int linha);
    QWidget* abreImportacao();
    QWidget* abreExclusaoLote();
    // A sub-window's return: "Voltei" into txtPChave and the focus on cmdLimpar, which reloads the grid.
    void retorno();

    // The key as the fields hold it.
    AssetOperationKey chave() const;
    bool aquisicao() const;
    void mostraOperacao(const QSqlRecord& r);

    QLineEdit *txtUnidade, *txtCodBCCred, *txtValorOper, *txtValorOperDed, *txtBCCredAq, *txtSTribPIS, *txtPercPIS,
        *txtBCPIS, *txtValorPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtBCCOFINS, *txtValorCOFINS, *txtCodigoConta,
        *txtCentroCusto, *txtObservacao, *txtPChave;
    MaskedEdit *txtDataOper, *txtMesAdquisicao, *txtPeriodicidade;
    QComboBox *txtIndentBem, *txtIndUtil, *txtOrigem, *txtIndParcAAprop;
    QLabel *lblUnidade, *lblCodBCCred, *lblIndentBem, *lblIndUtil, *lblOrigem, *lblDataOper, *lblIndParcAAprop,
        *lblPeriodicidade, *lblSTribPIS, *lblPercPIS, *lblSTribCOFINS, *lblPercCOFINS;
    QLabel *lblDescUnidade, *lblDescCodBCCred, *lblDescSTribPIS, *lblDescSTribCOFINS, *txtDescricaoConta, *txtDescricaoCC;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdExcluirLote, *cmdLimpar, *cmdFim, *cmdProximo, *cmdAnterior,
        *cmdImportar;
    FlexGrid* grdProcRefNFS;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;

private:
    void constroi();
    void navega(bool proximo);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    void desligaRotulos(int aPartirDe, int ate = 12);
    void atualizaDescricoes();
    bool validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql, const QVariantList& params,
                      const QString& branco, const QString& ausente, bool brancoAceito);
    Valor numero(QLineEdit* campo) const;
    void mostraValor(QLineEdit* campo, Valor v, int decimais = 2);
    void calculaBases(Valor base);
    AssetOperation operacao() const;
    QString dataYmd() const;
    QString mesYm() const;
    void consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params = {});

    QString m_codIndentBem, m_codIndUtil, m_codOrigem, m_codIndParc;
    int m_periodicidade = 0;
    std::optional<QSqlRecord> m_lido;
    AssetOperationKey m_lidoChave;
};

}  // namespace vexqz
