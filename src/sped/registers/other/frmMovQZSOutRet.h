#pragma once
// The register of PIS/Pasep and Cofins withheld at source (record F600): unit, nature of the
// retention, the source's CNPJ or CPF, revenue code and date make the key; the declarant's
// condition, the nature of the revenue, base, total and the PIS and Cofins parts follow.
// Include, change, delete, browse in key order, the import and the batch delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/other/JanelaOperacao.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutRet : public outras::JanelaOperacao {
    Q_OBJECT
public:
    explicit frmMovQZSOutRet(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Contribuição Retida na Fonte"); }

    bool validaUnidade();
    bool validaNatureza();
    void escolheTipo(bool fisica);
    bool validaCnpj();
    bool validaCpf();
    bool validaCodRetencao();
    bool validaDataRetencao();  // with the look-up of the key
    bool validaDataOper() override { return validaDataRetencao(); }
    bool validaCondDecl();
    bool validaNatReceita();
    bool validaBase();
    bool validaTotal();
    bool validaPis();
    bool validaCofins();
    bool validaTudo() override;

    WithholdingKey chave() const;
    void mostraOperacao(const QSqlRecord& r) override;

    QLineEdit *txtCodRetencao, *txtBCRetencao, *txtValorRetencao, *txtValorPISRet, *txtValorCOFINSRet;
    MaskedEdit *txtCGC, *txtCPF, *txtDataRetencao;
    QComboBox *txtIndNatRetencao, *txtIndCondDecl, *txtOrigem;
    QRadioButton *optJuridica, *optFisica;
    QLabel *lblUnidade, *lblIndNatRetencao, *lblCodParticipante, *lblCodRetencao, *lblDataRetencao;
    QLabel *lblDescUnidade, *lblDescricaoParticipante, *lblDescCodRetencao;

protected:
    void focoRecebido(QWidget* campo) override;
    QWidget* fieldAfterKey() const override { return txtIndCondDecl; }
    bool eventFilter(QObject* obj, QEvent* ev) override;
    QVariantList chaveNaTela() const override;
    QVariantList chaveDe(const QSqlRecord& r) const override;
    std::optional<QSqlRecord> leOperacao() const override;
    const DocumentTable& tabelaOperacao() const override;
    QVariantList valoresOperacao() const override;
    std::optional<QSqlRecord> vizinha(bool proximo) const override;
    void limpaCampos() override;
    void preparaNavegacao() override;
    void semOperacao(bool proximo) override;
    QWidget* novaImportacao() override;
    QWidget* novaExclusaoLote() override;

private:
    void desligaRotulos(int aPartirDe);
    bool leParticipante(MaskedEdit* campo, const QString& cnpjcpf, const QString& ausente);
    QString participanteChave() const;
    Withholding retencao() const;
    void consultaCodigos(bool doParticipante);

    QString m_natureza, m_condDecl, m_natReceita;
    QString m_pais, m_codParticipante;
};

}  // namespace vexqz
