#pragma once
// The sign-in window: user, password and company. Accepted only when the login state
// has been loaded into gSessao().
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz {

class MDIMainLog : public QDialog {
    Q_OBJECT
public:
    explicit MDIMainLog(QWidget* parent = nullptr);
    ~MDIMainLog() override;

    QLineEdit* txtMatricula = nullptr;
    QLineEdit* txtSenha = nullptr;
    QLineEdit* txtEmpresa = nullptr;
    QLabel* lblNomeEmpresa = nullptr;   // name of the typed company
    QLabel* lblEmpresas = nullptr;      // companies the user may enter
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Asks for a new password; true when one was stored. Shows frmTrocaSenha unless replaced.
    std::function<bool(const QString& user)> pedeNovaSenha;

    // The OK button's work: checks user, password and company and loads the session.
    bool confirma();

private:
    void mostraEmpresas();
    void mostraNomeEmpresa();
};

}  // namespace vexqz
