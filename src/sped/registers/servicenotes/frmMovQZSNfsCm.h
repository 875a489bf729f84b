#pragma once
// The complementary texts of a service note (record A110): a code of the company's table of
// complementary information and a free text of up to 500 characters.
#include "sped/registers/servicenotes/ServiceNoteDetail.h"

class QPlainTextEdit;

namespace vexqz {

class frmMovQZSNfsCm : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit frmMovQZSNfsCm(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Complemento do Documento - Informação Complementar da Nota Fiscal de Serviço");
    }

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtCodigo; }
    bool validaTudo() override;
    // The text as stored: line breaks and apostrophes made blanks, cut or padded to 500.
    QString textoLimpo() const;

    QLineEdit* txtCodigo;
    QPlainTextEdit *txtDescricao, *txtTxtComplemto;
    QLabel* lblCodigo;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    const DocumentTable& tabelaDetalhe() const override { return nfs::complementos(); }
    QLabel* rotuloChave() const override { return lblCodigo; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QStringLiteral("ZZZZZZ"); }
    QString wrapProximo() const override { return QString(6, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    bool verificaChave(const QString& chave) override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;
};

}  // namespace vexqz
