#pragma once
// The lines of a goods note (record C170): every field validated against the code
// tables, the proposed tax values, and each amount held against the note's totals.
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;
class QComboBox;

namespace vexqz {

class frmMovQZSNfpIt : public NfpDetalhe {
    Q_OBJECT
public:
    explicit frmMovQZSNfpIt(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de Itens de Notas Fiscais"); }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtLinha; }
    // Enter on a field (validations of the code, description, list and number fields).
    bool validaCampo(QWidget* campo);
    bool validaTudo() override;
    QString periodoIpi() const { return m_periodoIpi; }

    QLineEdit *txtLinha, *txtMercadoria, *txtObservacao, *txtQuantidade, *txtUnidMedida, *txtValorTotalMerc,
        *txtValorTotalDesc, *txtCFOP, *txtNatOper, *txtSTribICMS, *txtPercICMS, *txtBCICMS, *txtValorICMS,
        *txtPercICMSST, *txtBCICMSST, *txtValorICMSST, *txtSTribIPI, *txtEnqIPI, *txtPercIPI, *txtBCIPI, *txtValorIPI,
        *txtSTribPIS, *txtPercPIS, *txtBCPIS, *txtBCPISQtd, *txtPercPISQtd, *txtValorPIS, *txtSTribCOFINS,
        *txtPercCOFINS, *txtBCCOFINS, *txtBCCOFINSQtd, *txtPercCOFINSQtd, *txtValorCOFINS, *txtCodigoConta;
    QCheckBox* chkMovFisica;
    QComboBox* txtApurIPI;
    QLabel *lblLinha, *txtDescricaoConta;

protected:
    const DocumentTable& tabelaDetalhe() const override { return notas::linhas(); }
    QLabel* rotuloChave() const override { return lblLinha; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QStringLiteral("999"); }
    QString wrapProximo() const override { return QStringLiteral("000"); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;

private:
    struct Codigo {
        QLineEdit* campo;
        int largura;
        QString sql;         // one "?" for the code, preceded by one for the company when porEmpresa
        bool porEmpresa;
        QString vazio;       // refusal of a blank code; empty: a blank code is accepted as blanks
        QString ausente;
        QWidget* proximo;    // nullptr: the first enabled of Incluir, Alterar, Fim
        QLabel* descricao;
        bool avisoCst;
    };
    struct Numerico {
        QLineEdit* campo;
        enum Faixa { ZeroOuMais, AcimaDeZero, Percentual } faixa;
        QString mensagem;
        int decimais;
        QString chaveSoma;
        std::function<QWidget*(const nfp::Numero&)> aposValidar;  // recomputation; answers the next field
    };
    bool validaCodigo(const Codigo& c);
    bool validaNumerico(const Numerico& n);
    bool validaPeriodoIpi();
    bool validaObservacao();
    void propoeTaxa(const nfp::Numero& taxa, QLineEdit* base, QLineEdit* valor);
    static std::optional<nfp::Numero> numero(QLineEdit* campo);
    QString plano(QLineEdit* campo, int decimais) const;
    QVariantList colunas() const;

    QList<Codigo> m_codigos;
    QList<Numerico> m_numericos;
    QString m_periodoIpi;
};

}  // namespace vexqz
