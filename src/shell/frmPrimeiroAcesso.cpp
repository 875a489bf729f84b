/*
 * Asks for the first user and the first company in one dialog and has Instalacao create them. The
 * constructor builds the fields, the two groups and the Enter chain; the OK button runs confirma,
 * which gathers the fields, checks them, creates the records and answers whether it worked. A
 * fault comes back as a text plus the key of the field at fault, and confirma turns that key into
 * the field that gets the focus.
 */
#include "shell/frmPrimeiroAcesso.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/Instalacao.h"
#include "shell/OkCancelRow.h"

namespace vexqz {

namespace {
// Builds a line edit whose typing limit is enforced by the widget itself, so a text longer than
// maximo cannot reach confirma from the keyboard.
QLineEdit* campo(QWidget* parent, const char* nome, int maximo) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(maximo);
    return e;
}
}  // namespace

frmPrimeiroAcesso::frmPrimeiroAcesso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrimeiroAcesso"));
    setWindowTitle(QStringLiteral("Primeiro Acesso - ") + kTituloAplicacao);

    txtMatricula = campo(this, "txtMatricula", 15);
    txtNome = campo(this, "txtNome", 80);
    txtSenha = campo(this, "txtSenha", 128);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtConfirmaSenha = campo(this, "txtConfirmaSenha", 128);
    txtConfirmaSenha->setEchoMode(QLineEdit::Password);
    txtEmpresa = campo(this, "txtEmpresa", 2);
    // Wide enough for four digits plus 12 pixels for the frame, although the field takes two
    // characters.
    txtEmpresa->setFixedWidth(txtEmpresa->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    txtNomeEmpresa = campo(this, "txtNomeEmpresa", 60);
    // The limit of 18 leaves room for the punctuation: 99.999.999/9999-99 is 14 digits and 4
    // signs.
    txtCNPJ = campo(this, "txtCNPJ", 18);
    txtCNPJ->setPlaceholderText(QStringLiteral("99.999.999/9999-99"));

    auto* aviso = new QLabel(QStringLiteral("O banco de dados ainda não tem usuários. Cadastre o primeiro usuário, que terá "
                                            "acesso a todas as funções, e a primeira empresa."),
                             this);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setWordWrap(true);

    // The form layout makes each label the buddy of its field, so the letter after & is the Alt
    // shortcut to it. The seven letters (M, N, S, C, D, O, P) differ; keep them so when a row is
    // added.
    auto* usuario = new QGroupBox(QStringLiteral("Usuário"), this);
    auto* fu = new QFormLayout(usuario);
    fu->addRow(QStringLiteral("&Matrícula:"), txtMatricula);
    fu->addRow(QStringLiteral("&Nome:"), txtNome);
    fu->addRow(QStringLiteral("&Senha:"), txtSenha);
    fu->addRow(QStringLiteral("&Confirme a senha:"), txtConfirmaSenha);
    auto* empresa = new QGroupBox(QStringLiteral("Empresa"), this);
    auto* fe = new QFormLayout(empresa);
    fe->addRow(QStringLiteral("Có&digo:"), txtEmpresa);
    fe->addRow(QStringLiteral("N&ome:"), txtNomeEmpresa);
    fe->addRow(QStringLiteral("CN&PJ:"), txtCNPJ);

    // Enter moves from field to field (and confirms on the last one), as in the sign-in.
    QHBoxLayout* botoes = okCancelRow(this, cmdOK, cmdCancelar, [this] { return confirma(); }, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aviso);
    layout->addWidget(usuario);
    layout->addWidget(empresa);
    layout->addLayout(botoes);
    setMinimumWidth(460);

    // The list order is the Enter order. The loop stops one short of the end, so seven fields give
    // six links, and the last field clicks cmdOK instead. The button row has to be built before
    // this, since cmdOK is a target here.
    const QList<QLineEdit*> ordem{txtMatricula, txtNome, txtSenha, txtConfirmaSenha, txtEmpresa, txtNomeEmpresa, txtCNPJ};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        connect(ordem.at(i), &QLineEdit::returnPressed, ordem.at(i + 1), qOverload<>(&QWidget::setFocus));
    connect(txtCNPJ, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
}

// Each step runs only while erro is empty: the field checks, then the comparison of the two
// passwords, then the creation. The user therefore sees one fault at a time, the first found, and
// nothing is written before the checks have passed.
bool frmPrimeiroAcesso::confirma() {
    Instalacao::PrimeiroUsuario p;
    p.matricula = txtMatricula->text();
    p.nome = txtNome->text();
    p.senha = txtSenha->text();
    p.empresa = txtEmpresa->text();
    p.nomeEmpresa = txtNomeEmpresa->text();
    p.cnpj = txtCNPJ->text();
    QString qual;
    QString erro = Instalacao::verificaPrimeiroUsuario(p, &qual);
    if (erro.isEmpty() && txtSenha->text() != txtConfirmaSenha->text()) {
        erro = QStringLiteral("A confirmação não confere com a senha. Verifique e corrija.");
        qual = QStringLiteral("confirma");
    }
    try {
        // The creation can refuse too, with a text and a field key of its own, so its answer goes
        // through the same display below as the checks.
        if (erro.isEmpty()) erro = Instalacao::criaPrimeiroUsuario(gBancoDados(), p, QDate::currentDate(), &qual);
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
        return false;
    }
    if (!erro.isEmpty()) {
        avisa(erro, this);
        const QHash<QString, QLineEdit*> campos{{QStringLiteral("matricula"), txtMatricula},
                                                {QStringLiteral("nome"), txtNome},
                                                {QStringLiteral("senha"), txtSenha},
                                                {QStringLiteral("confirma"), txtConfirmaSenha},
                                                {QStringLiteral("empresa"), txtEmpresa},
                                                {QStringLiteral("nomeEmpresa"), txtNomeEmpresa},
                                                {QStringLiteral("cnpj"), txtCNPJ}};
        // An unknown or empty key gives a null pointer and the focus stays where it was. The keys
        // above must match the ones Instalacao writes to qual, plus the local "confirma". A wrong
        // confirmation is cleared; another field keeps its text, selected, so that typing replaces
        // it.
        if (QLineEdit* e = campos.value(qual)) {
            if (e == txtConfirmaSenha) e->clear();
            e->setFocus();
            e->selectAll();
        }
        return false;
    }
    // The password typed here leaves the window with it.
    txtSenha->clear();
    txtConfirmaSenha->clear();
    informa(QStringLiteral("Usuário e empresa cadastrados. Entre com a matrícula e a senha."), this);
    return true;
}

}  // namespace vexqz
