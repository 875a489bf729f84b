#pragma once
// The references of retentions not withheld because of a process, per provider, taker and
// month: frmMovQZRNfsPr for the principal retention (QZSRfNFSrPr) and frmMovQZRNfsPa for the
// additional one (QZSRfNFSrPa), twins but for the table, the amount column and one hint.
// Opened only from the documents window, which hands over the provider and the taker. A
// reference names a stored process and one of its suspensions.
#include <QList>
#include <QSqlRecord>
#include <optional>

#include "reinf/ReinfWindow.h"

class QRadioButton;

namespace vexqz {

class ProcessoNaoRetencao : public reinf::ReinfWindow {
    Q_OBJECT
public:
    ProcessoNaoRetencao(bool adicional, const QString& nome, QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Processos relacionados a não retenção de contribuição previdenciária");
    }

    // The document's key (company, unit, kind, provider, ...) and names.
    void defineDocumento(const QVariantList& chaveNota, const QString& nomeUnidade, const QString& nomePrestador);
    // The taker ("CNPJ" or "CNO", its inscription and name) and the month MMYYYY (may be blank).
    void defineTomador(const QString& tipo, const QString& inscricao, const QString& nome, const QString& mes);
    // The cells of a row of the documents window's process grid.
    void preencheDaGrade(const QStringList& celulas);
    void focoInicial();

    bool validaMes();
    bool validaNumero();
    bool validaSuspensao();
    bool validaValor();
    bool ValidaCampos();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraRegistro(const QSqlRecord& r);
    void defineTipo(const QString& tipo);
    QVariantList chave() const;
    bool adicional() const { return m_adicional; }

    QLineEdit *txtUnidade, *xTipoNota, *txtCnpjPrestador, *txtTInscTomador, *txtCGCCPFCNO, *xTipoProc, *txtNumeroProc,
        *txtCodSuspensao, *txtValorRetencao;
    MaskedEdit* txtMesApuracao;
    QList<QRadioButton*> OptEmissão;
    QLabel *lblDescUnidade, *lblNomeCnpjPrestador, *lblNomeCGCCPFCNO, *lblMesApuracao, *lblNumeroProc;

protected:
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return txtCodSuspensao; }

private:
    void navega(bool proximo);
    void grava(bool inclusao);
    QVariantList chaveProcesso() const;

    bool m_adicional;
    QVariantList m_nota;
};

class frmMovQZRNfsPr : public ProcessoNaoRetencao {
    Q_OBJECT
public:
    explicit frmMovQZRNfsPr(QWidget* parent = nullptr)
        : ProcessoNaoRetencao(false, QStringLiteral("frmMovQZRNfsPr"), parent) {}
};

class frmMovQZRNfsPa : public ProcessoNaoRetencao {
    Q_OBJECT
public:
    explicit frmMovQZRNfsPa(QWidget* parent = nullptr)
        : ProcessoNaoRetencao(true, QStringLiteral("frmMovQZRNfsPa"), parent) {}
};

}  // namespace vexqz
