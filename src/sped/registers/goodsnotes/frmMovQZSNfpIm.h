#pragma once
// Import operations of a goods note (record C120): the import document, the PIS/Pasep
// and Cofins paid on it, its kind and the drawback act; PIS and Cofins held against the
// note's totals.
#include "sped/registers/goodsnotes/NfpDetalhe.h"

class QComboBox;

namespace vexqz {

class frmMovQZSNfpIm : public NfpDetalhe {
    Q_OBJECT
public:
    explicit frmMovQZSNfpIm(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informação Complementar - Operações de Importação de Notas Fiscais"); }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtNumeroImp; }
    bool validaTipo();
    bool validaValor(QLineEdit* campo);
    bool validaTudo() override;
    QString codigoTipo() const { return m_tipo; }

    QLineEdit *txtNumeroImp, *txtValorPIS, *txtValorCOFINS, *txtNumAtoDB;
    QComboBox* txtOrigem;
    QLabel* lblNumeroImp;

protected:
    const DocumentTable& tabelaDetalhe() const override { return notas::importacoes(); }
    QLabel* rotuloChave() const override { return lblNumeroImp; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QString(15, QLatin1Char('Z')); }
    QString wrapProximo() const override { return QString(15, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;

private:
    QString m_tipo;
};

}  // namespace vexqz
