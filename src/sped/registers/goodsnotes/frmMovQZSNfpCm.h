#pragma once
// Complementary information of a goods note (record C110): a text of up to 500
// characters per complementary code of the company.
#include "sped/registers/goodsnotes/NfpDetalhe.h"

class QPlainTextEdit;

namespace vexqz {

class frmMovQZSNfpCm : public NfpDetalhe {
    Q_OBJECT
public:
    explicit frmMovQZSNfpCm(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Complemento do Documento - Informação Complementar da Nota Fiscal"); }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtCodigo; }
    bool validaTudo() override;
    // Line breaks and apostrophes out, blank-filled or cut to 500.
    QString textoLimpo() const;

    QLineEdit* txtCodigo;
    QPlainTextEdit *txtDescricao, *txtTxtComplemto;
    QLabel* lblCodigo;

protected:
    const DocumentTable& tabelaDetalhe() const override { return notas::complementos(); }
    QLabel* rotuloChave() const override { return lblCodigo; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QStringLiteral("ZZZZZZ"); }
    QString wrapProximo() const override { return QString(6, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    bool verificaChave(const QString& chave) override;
    void mostraRegistro(const QSqlRecord& r) override;
    void mostraNavegado(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

}  // namespace vexqz
