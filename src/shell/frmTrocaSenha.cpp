/*
 * Lets a user type a new password twice and hands it to SignIn to be stored. The OK button runs
 * confirma, which refuses a blank or mismatched entry before any database work and returns true
 * only after SignIn::trocaSenha has answered with an empty text.
 */
#include "shell/frmTrocaSenha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/OkCancelRow.h"
#include "shell/SignIn.h"

namespace vexqz {

// The user code is trimmed for the title only; m_user keeps it as given, and that is what SignIn
// receives.
frmTrocaSenha::frmTrocaSenha(const QString& user, QWidget* parent) : QDialog(parent), m_user(user) {
    setObjectName(QStringLiteral("frmTrocaSenha"));
    setWindowTitle(QStringLiteral("Troca de Senha - %1").arg(user.trimmed()));
    txtNovaSenha = new QLineEdit(this);
    txtNovaSenha->setObjectName(QStringLiteral("txtNovaSenha"));
    txtNovaSenha->setEchoMode(QLineEdit::Password);
    txtConfirmaSenha = new QLineEdit(this);
    txtConfirmaSenha->setObjectName(QStringLiteral("txtConfirmaSenha"));
    txtConfirmaSenha->setEchoMode(QLineEdit::Password);
    QHBoxLayout* buttons = okCancelRow(this, cmdOK, cmdCancelar, [this] { return confirma(); }, true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nova senha:"), txtNovaSenha);
    form->addRow(QStringLiteral("Confirme a nova senha:"), txtConfirmaSenha);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool frmTrocaSenha::confirma() {
    const QString nova = txtNovaSenha->text();
    // Trimming serves the blank test alone. A password of spaces is refused, but one with spaces
    // around other characters is compared and passed on exactly as typed.
    if (nova.trimmed().isEmpty()) {
        avisa(QStringLiteral("A nova senha não pode ficar em branco."), this);
        txtNovaSenha->setFocus();
        return false;
    }
    if (nova != txtConfirmaSenha->text()) {
        avisa(QStringLiteral("A confirmação não confere com a nova senha. Verifique e corrija."), this);
        txtConfirmaSenha->clear();
        txtConfirmaSenha->setFocus();
        return false;
    }
    try {
        const QString erro = SignIn::trocaSenha(m_user, nova);
        // A text from trocaSenha is its reason for refusing. Both fields keep their content,
        // unlike after a mismatch, where the confirmation is emptied.
        if (!erro.isEmpty()) {
            avisa(erro, this);
            return false;
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
        return false;
    }
    informa(QStringLiteral("Senha alterada."), this);
    return true;
}

}  // namespace vexqz
