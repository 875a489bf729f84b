#pragma once
// The register of PIS/Pasep and Cofins withheld at source (record F600): unit, nature of the
// retention, the source's CNPJ or CPF, revenue code and date make the key; the declarant's
// condition, the nature of the revenue, base, total and the PIS and Cofins parts follow.
// Include, change, delete, browse in key order, the import and the batch delete.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutRet : public nfp::JanelaNfp {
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
    bool validaCondDecl();
    bool validaNatReceita();
    bool validaBase();
    bool validaTotal();
    bool validaPis();
    bool validaCofins();
    bool validaTudo();

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    QWidget* abreImportacao();
    QWidget* abreExclusaoLote();

    WithholdingKey chave() const;
    void mostraRetencao(const QSqlRecord& r);

    QLineEdit *txtUnidade, *txtCodRetencao, *txtBCRetencao, *txtValorRetencao, *txtValorPISRet, *txtValorCOFINSRet;
    MaskedEdit *txtCGC, *txtCPF, *txtDataRetencao;
    QComboBox *txtIndNatRetencao, *txtIndCondDecl, *txtOrigem;
    QRadioButton *optJuridica, *optFisica;
    QLabel *lblUnidade, *lblIndNatRetencao, *lblCodParticipante, *lblCodRetencao, *lblDataRetencao;
    QLabel *lblDescUnidade, *lblDescricaoParticipante, *lblDescCodRetencao;
    QPushButton *cmdExcluirLote, *cmdIncluir, *cmdExcluir, *cmdAlterar, *cmdLimpar, *cmdFim, *cmdProximo, *cmdAnterior,
        *cmdImportar;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void navega(bool proximo);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    void desligaRotulos(int aPartirDe);
    bool leParticipante(MaskedEdit* campo, const QString& cnpjcpf, const QString& ausente);
    bool validaValor(QLineEdit* campo, QWidget* proximo, int decimais);
    QString participanteChave() const;
    Withholding retencao() const;
    void consultaCodigos(bool doParticipante);

    QString m_natureza, m_condDecl, m_natReceita;
    QString m_pais, m_codParticipante;
    std::optional<QSqlRecord> m_lido;
    WithholdingKey m_lidoChave;
};

}  // namespace vexqz
