#pragma once
// First start on a database without any user: asks for the first user (code, name,
// password twice) and the first company (code, name, CNPJ) and creates them, with the
// user's access to the company and every right, before the sign-in is shown.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vexqz {

class frmPrimeiroAcesso : public QDialog {
    Q_OBJECT
public:
    explicit frmPrimeiroAcesso(QWidget* parent = nullptr);

    QLineEdit* txtMatricula = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtSenha = nullptr;
    QLineEdit* txtConfirmaSenha = nullptr;
    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtNomeEmpresa = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // The OK button's work: checks the fields and creates user and company; true when created.
    bool confirma();
};

}  // namespace vexqz
