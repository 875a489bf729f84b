#pragma once
// The service-note register (record A100 and its details): the header fields with their Enter
// validation, include, change, delete with every detail, browse by note type with wrap-around,
// the four detail grids whose double click opens the detail windows, the batch delete and the
// host import.
#include <QSqlRecord>

#include "sped/registers/documents/JanelaNotaMestre.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSNfs : public docs::JanelaNotaMestre {
    Q_OBJECT
public:
    enum Grade { Itens, Importacao, Processos, Complementos };

    explicit frmMovQZSNfs(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de Notas Fiscais de Serviço"); }

    bool validaNumero();
    bool validaSerie() override;
    bool validaDataEmissao() override;
    bool validaDataExec();
    bool validaPagamento();
    bool validaTudo() override;

    void limpa() override;
    void inclui() override;
    void altera() override;
    void exclui() override;
    void mostraNota(const QSqlRecord& r) override;
    QWidget* abreExclusaoLote() override;
    QWidget* abreImportacao() override;

    ChaveNotaServico chave() const;
    QString tipoNota() const { return m_tipoNota; }

    QRadioButton *optPropria, *optTerceiros;
    QLineEdit *txtSubSerie, *txtChaveNFSE;
    QCheckBox* chkCancelado;
    QLineEdit *txtValorTotalServ, *txtValorTotalDesc, *txtValorISS, *txtBCPIS, *txtValorPIS, *txtValorRetPIS,
        *txtBCCOFINS, *txtValorCOFINS, *txtValorRetCOFINS;

protected:
    QVariantList chaveNota() const override { return chave().params(); }
    void normalizaChave() override;
    QVector<CampoNavegacao> camposNavegacao() const override;
    const DocumentTable& cabecalhos() const override { return nfs::cabecalhos(); }
    QWidget* aposParticipante() override;
    QWidget* fieldAfterKey() const override { return txtSubSerie; }
    void preencheGrade(int g) override;
    DocumentDetailWindow* criaDetalhe(int g) override;
    DetailNote notaDoDetalhe() const override;

private:
    void constroi();
    void mostraInicio();
    CabecalhoNotaServico cabecalho() const;
};

}  // namespace vexqz
