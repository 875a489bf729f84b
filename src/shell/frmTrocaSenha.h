#pragma once
// Password change: the new password typed twice; stored hashed with today's renewal date.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vexqz {

class frmTrocaSenha : public QDialog {
    Q_OBJECT
public:
    explicit frmTrocaSenha(const QString& user, QWidget* parent = nullptr);

    QLineEdit* txtNovaSenha = nullptr;
    QLineEdit* txtConfirmaSenha = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // The OK button's work: checks both fields and stores the password; true when stored.
    bool confirma();

private:
    QString m_user;
};

}  // namespace vexqz
