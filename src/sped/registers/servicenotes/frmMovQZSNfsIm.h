#pragma once
// The import operations of a service note (record A120): per payment date, the imported
// service's value and the PIS/Pasep and Cofins paid, held against the note's import lines.
#include "sped/registers/servicenotes/ServiceNoteDetail.h"

class QCheckBox;
class QComboBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSNfsIm : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit frmMovQZSNfsIm(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Informação Complementar - Operações de Importação de Notas Fiscais de Serviço");
    }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override;
    bool validaValor(QLineEdit* campo);
    bool validaLocal();
    bool validaTudo() override;

    MaskedEdit* txtReferencia;
    QLineEdit *txtValorTotalServ, *txtBCPIS, *txtValorPIS, *txtBCCOFINS, *txtValorCOFINS;
    QCheckBox *chkPIS, *chkCOFINS;
    QComboBox* txtOrigem;
    QLabel* lblReferencia;

protected:
    const DocumentTable& tabelaDetalhe() const override { return nfs::importacoes(); }
    QLabel* rotuloChave() const override { return lblReferencia; }
    QWidget* proximoAposChave() const override { return txtValorTotalServ; }
    QString wrapAnterior() const override { return QStringLiteral("99999999"); }
    QString wrapProximo() const override { return QStringLiteral("00000000"); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraChave(const QString& armazenada) override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;

private:
    QHash<QLineEdit*, QPair<QString, QWidget*>> m_valores;  // sum key, next field
    QString m_local;
};

}  // namespace vexqz
