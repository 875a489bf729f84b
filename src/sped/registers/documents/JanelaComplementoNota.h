#pragma once
// The complementary texts of a note: a code of the company's table of complementary
// information (its description shown) and a free text of up to 500 characters, one detail
// window for every kind of note. A kind gives its header, table and hints as a Config.
#include <QSize>
#include <functional>

#include "sped/registers/notedetail/DocumentDetailWindow.h"

class QPlainTextEdit;

namespace vexqz::docs {

class JanelaComplementoNota : public DocumentDetailWindow {
    Q_OBJECT
public:
    struct Config {
        DetailHeaderLayout cabecalho;
        std::function<const DocumentTable&()> tabela;
        QString nome, titulo;
        bool reescreveCodigo = false;  // an accepted code goes back into the field padded
        // A row reached by "&Anterior" or "&Próximo" is changed or deleted only after Enter on its
        // code (else at once).
        bool confirmaNavegado = false;
        QString dicaIncluir, dicaAlterar, dicaExcluir;
        QSize janela{760, 420};
    };

    explicit JanelaComplementoNota(Config config, QWidget* parent = nullptr);

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtCodigo; }
    bool validaTudo() override;
    // The text as stored: line breaks and apostrophes made blanks, cut or padded to 500.
    QString textoLimpo() const;

    QLineEdit* txtCodigo;
    QPlainTextEdit *txtDescricao, *txtTxtComplemto;
    QLabel* lblCodigo;

protected:
    const DocumentTable& tabelaDetalhe() const override { return m_cfg.tabela(); }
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

private:
    Config m_cfg;
};

}  // namespace vexqz::docs
