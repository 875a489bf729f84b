#pragma once
// The register of the other operations that give rise to contribution or credit (record
// F100): the key (unit, kind of operation, participant, item, date) looked up on the date,
// the PIS/Pasep and Cofins parts with the proposed base and value, account, cost centre and
// description; include, change, delete with the processes, browse in key order; the process
// grid (record F111) whose double-click opens the process window; the import and the batch
// delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/other/OperationTableWindow.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;
class QGridLayout;

namespace vexqz {

using OtherOperationWindow = outras::OperationTableWindow<OtherOperationGateway, OtherOperationKey, OtherOperation>;

class frmMovQZSOutDcc : public OtherOperationWindow {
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
    bool validaDataOper() override;  // with the look-up of the key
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
    bool validaObservacao();
    bool validaTudo() override;

    OtherOperationKey chave() const override;
    void mostraOperacao(const QSqlRecord& r) override;

    QLineEdit *txtCodParticipante, *txtMercadoria, *txtValorOper, *txtSTribPIS, *txtPercPIS, *txtBCPIS,
        *txtValorPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtBCCOFINS, *txtValorCOFINS, *txtCodBCCred;
    QComboBox *txtIndOper, *txtOrigem;
    QLabel *lblUnidade, *lblIndOper, *lblCodParticipante, *lblMercadoria, *lblDataOper;
    QLabel *lblDescUnidade, *lblDescricaoParticipante, *lblDescricaoMercadoria, *lblDescSTribPIS, *lblDescSTribCOFINS,
        *lblDescCodBCCred;

protected:
    void showEvent(QShowEvent* event) override;
    void focoRecebido(QWidget* campo) override;
    QWidget* fieldAfterKey() const override { return txtValorOper; }
    std::optional<QSqlRecord> vizinha(bool proximo) const override;
    QVector<std::pair<QString, QString>> processos() const override;
    void limpaCampos() override;
    void preparaNavegacao() override;
    void semOperacao(bool proximo) override;
    outras::JanelaProcessoOperacao* novaJanelaProcesso() override;
    QWidget* novaImportacao() override;
    QWidget* novaExclusaoLote() override;

private:
    void constroi();
    void desligaRotulos(int aPartirDe);
    void atualizaDescricoes();
    bool validaTaxa(QLineEdit* taxa, QLineEdit* base, QLineEdit* valor);
    bool validaBase(QLineEdit* base, QLineEdit* taxa, QLineEdit* valor, QWidget* proximo);
    OtherOperation operacao() const override;

    QString m_indOper = QStringLiteral("0"), m_origem;
    bool m_creditoPis = false, m_creditoCofins = false;
    QGridLayout* m_campos = nullptr;
    bool m_legendasAjustadas = false;  // fitted to the work area once
};

}  // namespace vexqz
