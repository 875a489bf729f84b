#pragma once
// Postal codes (CEP): typed one by one, or the whole table replaced from the fixed-width
// text file CEP.TXT. Opened from the menu, or by a participant register whose postal code
// is missing: the register is disabled meanwhile and, when this window goes, it is enabled
// again and takes this window's code.
#include <QPointer>

#include "frame/RegisterWindow.h"

class QLineEdit;

namespace vexqz {

// What a participant register may offer to take the code back itself; a register that does
// not implement it gets the code written into its own field txtCEP.
class RetornoCEP {
public:
    virtual ~RetornoCEP() = default;
    virtual void recebeCEP(const QString& cep) = 0;
};

class frmTabQZCep : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabQZCep(QWidget* parent = nullptr);
    ~frmTabQZCep() override;

    // xChamada of the IN86 and of the SPED participant register.
    static inline const QString kCadastroCliente = QStringLiteral("CadastroCliente");
    static inline const QString kCadastroClienteS = QStringLiteral("CadastroClienteS");

    // Opens the window for a participant register: the caller is disabled, xChamada holds
    // its name and the window starts empty.
    static frmTabQZCep* abreParaCadastro(QWidget* chamador, const QString& xChamada);

    // "&Importar CEP": replaces the table from CEP.TXT in the folder gLocalAnexo (or a file
    // the user picks when the folder is not set). True when the table was replaced.
    bool importar();
    // Reads a CEP.TXT and replaces the table with its lines, all in one transaction (on a server
    // sent ahead in groups). On a line that cannot be stored nothing changes; erro then names
    // the line and the reason.
    static bool importaArquivo(const QString& caminho, QString* erro);

    QString xChamada() const;
    void preencheGrade() override;
    void carregaLinhaGrade(int row) override;

protected:
    void chaveValidada(bool existe) override;
    QList<Guard> guardas() override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString validaEstado(QString& v);
    void devolveCEP();

    QLineEdit* m_xChamada = nullptr;
    QPointer<QWidget> m_chamador;
    bool m_devolvido = false;
};

}  // namespace vexqz
