#pragma once
// Municipality verification: looks a municipality up in the IBGE list by its code or by its
// name and optional UF, shows the library's answer, and on request writes the code, names
// and UF of one municipality of the answer back into the municipality register that opened
// it (which stays disabled while this window is open).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vexqz {

class ACBrIBGE;
class MaskedEdit;
class RegisterWindow;

class frmVerMIBGE : public QWidget {
    Q_OBJECT
public:
    explicit frmVerMIBGE(RegisterWindow* municipio);
    ~frmVerMIBGE() override;

    // Start-up: configuration and log folder under the user's folders, the library object,
    // its settings. False when the library failed (the error was shown).
    bool inicia();

    void enterCodigo();    // Enter on txtCodMunicipio
    void enterCidade();    // Enter on txtCidade
    void enterUF();        // Enter on txtUF
    void consultar();      // cmdConsultarMuni
    void retornaDados();   // cmdAlterar "&Retorna Dados"
    void limpar();         // cmdLimpar
    void voltar();         // cmdFim "&Voltar"
    // Runs the code's and then the name's Enter handling in validation mode.
    bool validaTela();

    QString valor(const QString& name) const;
    void setValor(const QString& name, const QString& value);
    QString respostas() const { return m_respostas; }
    QPushButton* botao(const QString& name) const;

    // Where the library keeps its configuration file and its log folder.
    static QString arquivoConfiguracao();
    static QString pastaLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void mostraRespostas(const QString& texto);
    void erroBiblioteca(const std::exception& e);
    QWidget* foco(const QString& name) const;
    void focaSeNaoValidacao(const QString& name);

    QPointer<RegisterWindow> m_municipio;
    std::unique_ptr<ACBrIBGE> m_ibge;
    QString m_modo;
    bool m_codigoInvalido = false;
    bool m_nomeInvalido = false;
    QString m_respostas;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_cidade = nullptr;
    QLineEdit* m_uf = nullptr;
    QPlainTextEdit* m_caixa = nullptr;
    MaskedEdit* m_numero = nullptr;
    QLineEdit* m_textoAlt = nullptr;
    QLabel* m_comentario = nullptr;
};

}  // namespace vexqz
