/*
 * Asks for user, password and company and lets the dialog be accepted only after the session is
 * loaded. While the user types, mostraEmpresas and mostraNomeEmpresa show hints from the database
 * and stay silent on its faults. confirma does the binding work, in order: user and password, a
 * new password if one is due, the company, then the session. Each refusal shows its message and
 * returns false, leaving the user in the window to try again.
 */
#include "shell/MDIMainLog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/ChildSignals.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/OkCancelRow.h"
#include "shell/SignIn.h"
#include "shell/frmTrocaSenha.h"

namespace vexqz {

// The base class deletes the fields later, when this object is no longer whole; a signal they sent
// then must not reach its slots.
MDIMainLog::~MDIMainLog() { cutChildSignals(this); }

MDIMainLog::MDIMainLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MDIMainLog"));
    setWindowTitle(kTituloAplicacao);

    txtMatricula = new QLineEdit(this);
    txtMatricula->setObjectName(QStringLiteral("txtMatricula"));
    // The same limit that verificaPrimeiroUsuario sets on a new user.
    txtMatricula->setMaxLength(15);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtEmpresa = new QLineEdit(this);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtEmpresa->setMaxLength(2);
    lblNomeEmpresa = new QLabel(this);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblEmpresas = new QLabel(this);
    lblEmpresas->setObjectName(QStringLiteral("lblEmpresas"));
    lblEmpresas->setWordWrap(true);

    // Enter moves from field to field (and confirms on the last one), not straight to OK.
    QHBoxLayout* buttons = okCancelRow(this, cmdOK, cmdCancelar, [this] { return confirma(); }, false);

    auto* empresa = new QHBoxLayout;
    empresa->addWidget(txtEmpresa);
    empresa->addWidget(lblNomeEmpresa, 1);
    txtEmpresa->setFixedWidth(txtEmpresa->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Matrícula:"), txtMatricula);
    form->addRow(QStringLiteral("&Senha:"), txtSenha);
    // A label with a layout beside it has no buddy of its own: name the field here.
    auto* lblEmpresa = new QLabel(QStringLiteral("&Empresa:"));
    lblEmpresa->setBuddy(txtEmpresa);
    form->addRow(lblEmpresa, empresa);
    form->addRow(QString(), lblEmpresas);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // A default the owner may replace before the window runs. The dialog's acceptance is taken to
    // mean that the new password was stored.
    pedeNovaSenha = [this](const QString& user) {
        frmTrocaSenha dlg(user, this);
        return dlg.exec() == QDialog::Accepted;
    };

    // setFocus is overloaded; qOverload<> picks the form without arguments, the one that can serve
    // as a slot here.
    connect(txtMatricula, &QLineEdit::returnPressed, txtSenha, qOverload<>(&QWidget::setFocus));
    connect(txtSenha, &QLineEdit::returnPressed, txtEmpresa, qOverload<>(&QWidget::setFocus));
    connect(txtEmpresa, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
    // editingFinished comes on Enter or when the field loses the focus, so the companies are not
    // queried at each keystroke.
    connect(txtMatricula, &QLineEdit::editingFinished, this, &MDIMainLog::mostraEmpresas);
    // textChanged also fires when mostraEmpresas fills in the code, so the name appears then too.
    connect(txtEmpresa, &QLineEdit::textChanged, this, &MDIMainLog::mostraNomeEmpresa);
}

void MDIMainLog::mostraEmpresas() {
    try {
        QStringList itens;
        const auto empresas = SignIn::empresasDoUsuario(txtMatricula->text());
        for (const auto& e : empresas) itens << e.first + QStringLiteral(" - ") + e.second;
        lblEmpresas->setText(itens.isEmpty() ? QString() : QStringLiteral("Empresas: ") + itens.join(QStringLiteral("; ")));
        // With exactly one company there is nothing to choose, so its code is filled in; a code
        // already typed is never overwritten.
        if (empresas.size() == 1 && txtEmpresa->text().trimmed().isEmpty()) txtEmpresa->setText(empresas.first().first);
    } catch (const DatabaseError&) {
        lblEmpresas->clear();  // only a hint; the OK button reports database faults
    }
}

void MDIMainLog::mostraNomeEmpresa() {
    try {
        lblNomeEmpresa->setText(SignIn::nomeEmpresa(txtEmpresa->text()));
    } catch (const DatabaseError&) {
        lblNomeEmpresa->clear();
    }
}

// Returns true at the very end only, once carregaSessao has answered without a message.
bool MDIMainLog::confirma() {
    const QString user = txtMatricula->text().trimmed();
    if (user.isEmpty()) {
        avisa(QStringLiteral("Informe a matrícula."), this);
        txtMatricula->setFocus();
        return false;
    }
    try {
        // The user is trimmed, but the password goes as typed, since blanks may belong to it.
        const SignIn::Verificacao v = SignIn::verificaUsuario(user, txtSenha->text());
        // There are three outcomes: accepted, due for a new password, or refused. This branch is
        // the refusal; it clears the password and puts the focus where the mistake was.
        if (!v.aceito() && !v.deveTrocarSenha()) {
            avisa(v.mensagem, this);
            txtSenha->clear();
            (v.resultado == SignIn::Resultado::SenhaInvalida ? txtSenha : txtMatricula)->setFocus();
            return false;
        }
        if (v.deveTrocarSenha()) {
            avisa(v.mensagem, this);
            // An unset function counts as a cancelled change. After a successful one the flow goes
            // on to the company without asking for the password again.
            if (!pedeNovaSenha || !pedeNovaSenha(user)) {
                txtSenha->clear();
                txtSenha->setFocus();
                return false;
            }
        }
        QString erro;
        // An empty answer means refusal, with the reason in erro. From here on the returned code
        // is used, not the typed text.
        const QString empresa = SignIn::verificaEmpresa(user, txtEmpresa->text(), &erro);
        if (empresa.isEmpty()) {
            avisa(erro, this);
            txtEmpresa->setFocus();
            txtEmpresa->selectAll();
            return false;
        }
        // Comes last because it needs both the verified user and the verified company; a non-empty
        // answer is the reason it failed.
        erro = SignIn::carregaSessao(user, empresa);
        if (!erro.isEmpty()) {
            avisa(erro, this);
            return false;
        }
    } catch (const DatabaseError& e) {
        // Shown before the main window exists: the sign-in stays open to try again or cancel.
        reportDatabaseError(this, e, kErrorsGoOn);
        return false;
    }
    return true;
}

}  // namespace vexqz
