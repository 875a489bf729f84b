#pragma once
// The service-note register (record A100 and its details): the header fields with their Enter
// validation, include, change, delete with every detail, browse by note type with wrap-around,
// the four detail grids whose double click opens the detail windows, the batch delete and the
// host import.
#include <QSqlRecord>

#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class frmMovQZSNfs : public nfp::JanelaNfp {
    Q_OBJECT
public:
    enum Grade { Itens, Importacao, Processos, Complementos };

    explicit frmMovQZSNfs(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de Notas Fiscais de Serviço"); }

    bool validaUnidade();
    bool validaParticipante();
    bool validaNumero();
    bool validaSerie();
    bool validaDataEmissao();
    bool validaDataExec();
    bool validaPagamento();
    bool validaValor(QLineEdit* campo);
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
    void retornoDetalhe();

    ChaveNotaServico chave() const;
    QString tipoNota() const { return m_tipoNota; }
    QString codigoPagamento() const { return m_codPagamento; }
    FlexGrid* grade(Grade g) const { return m_grades[g]; }

    QRadioButton *optPropria, *optTerceiros;
    QLineEdit *txtUnidade, *txtCodParticipante, *txtNumeroNota, *txtSerie, *txtSubSerie, *txtChaveNFSE, *txtPChave;
    MaskedEdit *txtDataEmissao, *txtDataExec;
    QCheckBox* chkCancelado;
    QComboBox* txtTipoPagamento;
    QLineEdit *txtValorTotalServ, *txtValorTotalDesc, *txtValorISS, *txtBCPIS, *txtValorPIS, *txtValorRetPIS,
        *txtBCCOFINS, *txtValorCOFINS, *txtValorRetCOFINS;
    QLabel *lblUnidade, *lblCodParticipante, *lblNumeroNota, *lblSerie, *lblDescUnidade, *lblDescParticipante;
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
    void mostraInicio();
    void consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params = {});
    void calendario(MaskedEdit* campo);
    void preencheGrade(Grade g);
    void verificaRetorno();
    void desligaRotulos(int aPartirDe);
    CabecalhoNotaServico cabecalho() const;
    QWidget* abreJanela(QWidget* janela);

    QString m_tipoNota = QStringLiteral("S");
    QString m_codPagamento;
    FlexGrid* m_grades[4] = {};
    QList<QLineEdit*> m_valores;
    QHash<QLineEdit*, QString> m_msgValor;
    QHash<QLineEdit*, QWidget*> m_proximoValor;
    std::optional<QSqlRecord> m_lido;
    QVariantList m_lidoChave;
};

}  // namespace vexqz
