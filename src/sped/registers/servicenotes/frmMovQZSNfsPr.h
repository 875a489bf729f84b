#pragma once
// Processes and concession acts referenced by a service note (record A111).
#include "sped/registers/servicenotes/ServiceNoteDetail.h"

class QComboBox;

namespace vexqz {

class frmMovQZSNfsPr : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit frmMovQZSNfsPr(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Informação Complementar - Processo Referenciado a Nota Fiscal de Serviço");
    }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtNumeroProc; }
    bool validaOrigem();
    bool validaTudo() override;

    QLineEdit* txtNumeroProc;
    QComboBox* txtOrigem;
    QLabel* lblNumeroProc;

protected:
    const DocumentTable& tabelaDetalhe() const override { return nfs::processos(); }
    QLabel* rotuloChave() const override { return lblNumeroProc; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QString(15, QLatin1Char('Z')); }
    QString wrapProximo() const override { return QString(15, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;

private:
    QString m_origem;
};

}  // namespace vexqz
