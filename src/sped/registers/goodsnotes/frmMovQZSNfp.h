#pragma once
// The goods-note register (record C100 and its details): the header fields with their
// Enter validation, include, change, delete with all details, browse with wrap-around,
// the four detail grids whose double-click opens the detail windows, the batch delete
// and the import chooser.
#include <QPointer>
#include <QSqlRecord>

#include "sped/registers/documents/JanelaNotaMestre.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSNfp : public docs::JanelaNotaMestre {
    Q_OBJECT
public:
    enum Grade { Itens, Importacao, Processos, Complementos };

    explicit frmMovQZSNfp(QWidget* parent = nullptr);
    static QString titulo();

    // Validations of the header fields (mode "V" while a write or a display re-runs them).
    bool validaEmissor();
    bool validaModelo();
    bool validaNumero();
    bool validaSerie() override;
    bool validaSituacao();
    bool validaDataEmissao() override;
    bool validaDataEntSai();
    bool validaChaveNfe();
    bool validaFrete();
    bool validaPagamento();
    bool validaTudo() override;

    void limpa() override;
    void inclui() override;
    void altera() override;
    void exclui() override;
    void mostraNota(const QSqlRecord& r) override;
    QWidget* abreExclusaoLote() override;
    QWidget* abreImportacao() override;

    ChaveNota chave() const;
    QString tipoNota() const { return m_tipoNota; }
    QString emissor() const { return m_emissor; }
    QString codigoFrete() const { return m_codFrete; }

    QLineEdit *txtTipoDocumento, *txtSitDocumento;
    QLineEdit* txtChaveNFSE;
    QLineEdit *txtValorTotal, *txtValorTotalDesc, *txtValorAbatNtrib, *txtValorTotalMerc, *txtValorTotalFrete,
        *txtValorTotalSeg, *txtValorTotalDesp, *txtValorIPI, *txtBCICMS, *txtValorICMS, *txtBCICMSST,
        *txtValorICMSST, *txtValorPIS, *txtValorRetPIS, *txtValorCOFINS, *txtValorRetCOFINS;
    QComboBox* txtTipoFrete;
    QRadioButton *optSaida, *optEntrada;
    QCheckBox* chkEmissor;
    QLabel* lblTipoDocumento;
    QLabel *lblDescTipoDocumento, *lblDescSitDocumento;

protected:
    QVariantList chaveNota() const override { return chave().params(); }
    void normalizaChave() override;
    QVector<CampoNavegacao> camposNavegacao() const override;
    const DocumentTable& cabecalhos() const override { return notas::cabecalhos(); }
    QWidget* aposParticipante() override;
    QWidget* fieldAfterKey() const override { return txtSitDocumento; }
    void preencheGrade(int g) override;
    DocumentDetailWindow* criaDetalhe(int g) override;
    DetailNote notaDoDetalhe() const override;

private:
    void constroi();
    QString dataDigitada(MaskedEdit* campo) const;
    QVariantList valoresCabecalho() const;

    QString m_emissor = QStringLiteral("P");
    QString m_codFrete;
};

}  // namespace vexqz
