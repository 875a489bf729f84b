#pragma once
// Processes and concession acts referenced by a goods note (record C111).
#include "sped/registers/goodsnotes/NfpDetalhe.h"

class QComboBox;

namespace vexqz {

class frmMovQZSNfpPr : public NfpDetalhe {
    Q_OBJECT
public:
    explicit frmMovQZSNfpPr(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informação Complementar - Processo Referenciado a Nota Fiscal"); }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtNumeroProc; }
    bool validaOrigem();
    bool validaTudo() override;
    QString codigoOrigem() const { return m_origem; }

    QLineEdit* txtNumeroProc;
    QComboBox* txtOrigem;
    QLabel* lblNumeroProc;

protected:
    const DocumentTable& tabelaDetalhe() const override { return notas::processos(); }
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
