#pragma once
// The register of the other operations that give rise to contribution or credit (record
// F100): the key (unit, kind of operation, participant, item, date) looked up on the date,
// the PIS/Pasep and Cofins parts with the proposed base and value, account, cost centre and
// description; include, change, delete with the processes, browse in key order; the process
// grid (record F111) whose double-click opens the process window; the import and the batch
// delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class frmMovQZSOutDcc : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutDcc(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Cadastro de demais Documentos e Operações Geradoras de Contribuição e Créditos");
    }

    bool validaUnidade();
    bool validaIndOper();
    bool validaParticipante();
    bool validaMercadoria();
    bool validaDataOper();  // with the look-up of the key
    bool validaValorOper();
    bool validaOrigem();
    bool validaSTribPIS();
    bool validaPercPIS();
    bool validaBCPIS();
    bool validaValorPIS();
    bool validaSTribCOFINS();
    bool validaPercCOFINS();
    bool validaBCCOFINS();
    bool validaValorCOFINS();
    bool validaCodBCCred();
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
    void retorno();

    OtherOperationKey chave() const;
    void mostraOperacao(const QSqlRecord& r);

    QLineEdit *txtUnidade, *txtCodParticipante, *txtMercadoria, *txtValorOper, *txtSTribPIS, *txtPercPIS, *txtBCPIS,
        *txtValorPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtBCCOFINS, *txtValorCOFINS, *txtCodBCCred, *txtCodigoConta,
        *txtCentroCusto, *txtObservacao, *txtPChave;
    MaskedEdit* txtDataOper;
    QComboBox *txtIndOper, *txtOrigem;
    QLabel *lblUnidade, *lblIndOper, *lblCodParticipante, *lblMercadoria, *lblDataOper;
    QLabel *lblDescUnidade, *lblDescricaoParticipante, *lblDescricaoMercadoria, *lblDescSTribPIS, *lblDescSTribCOFINS,
        *lblDescCodBCCred, *txtDescricaoConta, *txtDescricaoCC;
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
    void desligaRotulos(int aPartirDe);
    void atualizaDescricoes();
    bool validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql, const QVariantList& params,
                      const QString& branco, const QString& ausente, QString* extra = nullptr);
    bool validaTaxa(QLineEdit* taxa, QLineEdit* base, QLineEdit* valor);
    bool validaBase(QLineEdit* base, QLineEdit* taxa, QLineEdit* valor, QWidget* proximo);
    bool validaValor(QLineEdit* campo, QWidget* proximo);
    OtherOperation operacao() const;

    QString m_indOper = QStringLiteral("0"), m_origem;
    bool m_creditoPis = false, m_creditoCofins = false;
    std::optional<QSqlRecord> m_lido;
    OtherOperationKey m_lidoChave;
};

}  // namespace vexqz
