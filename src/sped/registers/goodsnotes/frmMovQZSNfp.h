#pragma once
// The goods-note register (record C100 and its details): the header fields with their
// Enter validation, include, change, delete with all details, browse with wrap-around,
// the four detail grids whose double-click opens the detail windows, the batch delete
// and the import chooser.
#include <QPointer>
#include <QSqlRecord>

#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class frmMovQZSNfp : public nfp::JanelaNfp {
    Q_OBJECT
public:
    enum Grade { Itens, Importacao, Processos, Complementos };

    explicit frmMovQZSNfp(QWidget* parent = nullptr);
    static QString titulo();

    // Validations of the header fields (mode "V" while a write or a display re-runs them).
    bool validaUnidade();
    bool validaEmissor();
    bool validaParticipante();
    bool validaModelo();
    bool validaNumero();
    bool validaSerie();
    bool validaSituacao();
    bool validaDataEmissao();
    bool validaDataEntSai();
    bool validaChaveNfe();
    bool validaValor(QLineEdit* campo);
    bool validaFrete();
    bool validaPagamento();
    bool validaTudo();

    void limpa();
    void inclui();
    void altera();
    void exclui();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void mostraNota(const QSqlRecord& r);
    void preencheGrades();
    // The double-click protocol of a grid; linha -1 opens the window empty for a new row.
    QWidget* abreDetalhe(Grade grade, int linha);
    QWidget* abreExclusaoLote();
    QWidget* abreImportacao();
    // A detail window's return: the key checked again, "Voltei" into txtPChave and the focus on
    // cmdLimpar, which refills the grids.
    void retornoDetalhe();

    ChaveNota chave() const;
    QString tipoNota() const { return m_tipoNota; }
    QString emissor() const { return m_emissor; }
    QString codigoFrete() const { return m_codFrete; }
    QString codigoPagamento() const { return m_codPagamento; }
    FlexGrid* grade(Grade g) const { return m_grades[g]; }

    QLineEdit *txtUnidade, *txtCodParticipante, *txtTipoDocumento, *txtNumeroNota, *txtSerie, *txtSitDocumento;
    MaskedEdit *txtDataEmissao, *txtDataExec;
    QLineEdit *txtChaveNFSE, *txtPChave;
    QLineEdit *txtValorTotal, *txtValorTotalDesc, *txtValorAbatNtrib, *txtValorTotalMerc, *txtValorTotalFrete,
        *txtValorTotalSeg, *txtValorTotalDesp, *txtValorIPI, *txtBCICMS, *txtValorICMS, *txtBCICMSST,
        *txtValorICMSST, *txtValorPIS, *txtValorRetPIS, *txtValorCOFINS, *txtValorRetCOFINS;
    QComboBox *txtTipoFrete, *txtTipoPagamento;
    QRadioButton *optSaida, *optEntrada;
    QCheckBox* chkEmissor;
    QLabel *lblUnidade, *lblCodParticipante, *lblTipoDocumento, *lblNumeroNota, *lblSerie;
    QLabel *lblDescUnidade, *lblDescParticipante, *lblDescTipoDocumento, *lblDescSitDocumento;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdAnterior, *cmdProximo, *cmdFim,
        *cmdExcluirLote, *cmdImportar;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;

private:
    void constroi();
    void navega(bool proximo);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    void normalizaChave();
    void consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params = {});
    void calendario(MaskedEdit* campo);
    void preencheGrade(Grade g);
    void verificaRetorno();
    void desligaRotulos(int aPartirDe);
    QString dataDigitada(MaskedEdit* campo) const;

    QString m_tipoNota = QStringLiteral("S");
    QString m_emissor = QStringLiteral("P");
    QString m_codFrete, m_codPagamento;
    FlexGrid* m_grades[4] = {};
    QList<QLineEdit*> m_valores;
    QHash<QLineEdit*, QStringList> m_msgValor;   // message (and second message for too large), next field
    QHash<QLineEdit*, QWidget*> m_proximoValor;
    // The note as the window last read it, and its key: a change writes only over that row.
    std::optional<QSqlRecord> m_lido;
    QVariantList m_lidoChave;
};

}  // namespace vexqz
