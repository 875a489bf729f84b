#include "admin/frmTabPerApl.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/Consulta.h"
#include "frame/Regras.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/frmGridAplicacao.h"

namespace vexqz {

frmTabPerApl::frmTabPerApl(QWidget* opener) : RegisterWindow(nullptr) {
    m_usuario = adm::brancos(textoDoAbridor(opener, QStringLiteral("txtMatricula")), 15);
    Config c;
    c.windowName = QStringLiteral("frmTabPerApl");
    c.title = QStringLiteral("Permissão de Acesso por Aplicação");
    c.fixedCaption = true;
    c.noHelp = true;
    c.prevNext = false;
    c.table = QStringLiteral("GRLAMRAP");
    c.keyColumn = QStringLiteral("AMRAP_APLICACAO");
    c.keyWidth = 15;
    c.keyLabel = QStringLiteral("Aplicação");
    c.keyHint = QStringLiteral(
        "Informe o código da Aplicação. F2 - Consulta Aplicação. F3 - Consulta Aplicação com permissão previamente "
        "cadastrada");
    c.blankKeyMessage = QStringLiteral("Código de Aplicação inválido. Corrija e tente novamente.");
    c.keyValidator = [this](QString& k) { return validaAplicacao(k); };
    c.scopeColumns = {QStringLiteral("AMRAP_MATRICULA")};
    c.scopeValues = {m_usuario};
    c.hintIncluir = QStringLiteral("Incluir um novo registro na tabela Permissões");
    c.hintExcluir = QStringLiteral("Excluir um registro da tabela de Permissões");
    c.columns = colunasTexto({QStringLiteral("Aplicação"), QStringLiteral("Descrição")});
    c.gridSql = QStringLiteral(
        "SELECT GRLAMRAP.AMRAP_APLICACAO AS Aplicacao, GRLAAPLC.AAPLC_DESCRICAO as Nome FROM GRLAAPLC, GRLAMRAP "
        "WHERE GRLAMRAP.AMRAP_MATRICULA = ? AND GRLAMRAP.AMRAP_APLICACAO = GRLAAPLC.AAPLC_CODIGO ORDER BY 1 ");
    c.gridParams = {m_usuario};
    c.gridCaption = QStringLiteral("Permissão de Acesso ");
    c.fieldsCaption = QStringLiteral("Aplicação ");
    c.stretchColumns = {1};
    c.deleteRefusedMessage = QStringLiteral("Permissão não pode ser excluída, há registros associados a ela");
    c.deleteLockedMessage = kMsgRegistroBloqueado;
    build(c);

    campoChave()->setObjectName(QStringLiteral("txtAplicação"));
    campoChave()->setProperty("campo", QStringLiteral("txtCódigo"));
    rotuloChave()->setObjectName(QStringLiteral("lblCódigoAplicação"));
    // A user either has an application or not: nothing to change.
    botao(QStringLiteral("cmdAlterar"))->hide();
    botao(QStringLiteral("cmdExcluir"))->setProperty("dicaFica", true);
    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("lblDescrição"));
    m_descricao->setMinimumWidth(320);
    layoutCampos()->addWidget(m_descricao, 0, 2);
    layoutCampos()->setColumnStretch(2, 1);
    resize(620, 420);
}

QString frmTabPerApl::validaAplicacao(QString& codigo) {
    return validaComDescricao(m_descricao, QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ?"), {codigo},
                              QStringLiteral("Aplicação não cadastrada, verifique e corrija"));
}

void frmTabPerApl::chaveValidada(bool) {
    if (modo().isEmpty()) focaPrimeiroBotao();
}

void frmTabPerApl::limpaCampos() { m_descricao->clear(); }

void frmTabPerApl::carregaLinhaGrade(int row) {
    if (grade()->textMatrix(row, 0).isEmpty()) return;
    m_descricao->setText(grade()->textMatrix(row, 1));
    RegisterWindow::carregaLinhaGrade(row);
}

void frmTabPerApl::teclaF2Chave() { frmGridAplicacao::consulta(this, campoChave()); }

void frmTabPerApl::teclaF3Chave() {
    adm::consultaCodigo(this, campoChave(), QStringLiteral("Selecione uma Aplicação previamente cadastrada"),
                        QStringLiteral("SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE "
                                       "EXISTS (SELECT * FROM GRLAMRAP WHERE GRLAMRAP.AMRAP_APLICACAO = "
                                       "GRLAAPLC.AAPLC_CODIGO ) ORDER BY 1 "));
}

bool frmTabPerApl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F1) return true;
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            // F2 searches the applications; F3 lists those granted to anyone, and copies in the grid.
            if (watched == campoChave()) {
                if (k == Qt::Key_F2) teclaF2Chave();
                else teclaF3Chave();
            } else if (watched == grade() && k == Qt::Key_F3) {
                grade()->copySelectionToClipboard();
            }
            return true;
        }
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
