/*
 * Common base of the windows that grant a user access to something, limited to that user's rows.
 * grantConfig prepares the Config that buildGrant takes, and buildGrant also creates the
 * description label that checkCode fills and limpaCampos clears.
 */
#include "admin/UserGrantWindow.h"

#include "admin/CompanySubWindow.h"
#include "common/Regras.h"
#include "platform/Database.h"

namespace vexqz {

// The user is read once, here, and padded to 15; a later change in the opener does not reach this
// window. The opener is not made its parent.
UserGrantWindow::UserGrantWindow(QWidget* opener)
    : RegisterWindow(nullptr), m_usuario(brancos(textoDoAbridor(opener, QStringLiteral("txtMatricula")), 15)) {}

RegisterWindow::Config UserGrantWindow::grantConfig(const QString& windowName, const QString& title,
                                                    const QString& table, const QString& userColumn) const {
    Config c = subWindow(windowName, title, table);
    c.scopeColumns = {userColumn};
    c.scopeValues = {m_usuario};
    c.hintIncluir = QStringLiteral("Incluir um novo registro na tabela Permissões");
    c.hintExcluir = QStringLiteral("Excluir um registro da tabela de Permissões");
    c.gridCaption = QStringLiteral("Permissão de Acesso ");
    c.stretchColumns = {1};
    c.deleteRefusedMessage = QStringLiteral("Permissão não pode ser excluída, há registros associados a ela");
    c.deleteLockedMessage = kMsgRegistroBloqueado;
    return c;
}

void UserGrantWindow::buildGrant(const Config& config) {
    // build comes first, because the button and the field layout used below are part of what it
    // sets up.
    build(config);
    botao(QStringLiteral("cmdExcluir"))->setProperty("dicaFica", true);
    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("lblDescrição"));
    m_descricao->setMinimumWidth(320);
    layoutCampos()->addWidget(m_descricao, 0, 2);
    layoutCampos()->setColumnStretch(2, 1);
    resize(620, 420);
}

QString UserGrantWindow::checkCode(QString& codigo, const QString& sql, const QString& mensagemAusente) {
    return validaComDescricao(m_descricao, sql, {codigo}, mensagemAusente);
}

void UserGrantWindow::chaveValidada(bool) {
    // The focus moves only while modo() is empty, whether or not the key was found.
    if (modo().isEmpty()) focaPrimeiroBotao();
}

void UserGrantWindow::limpaCampos() { m_descricao->clear(); }

}  // namespace vexqz
