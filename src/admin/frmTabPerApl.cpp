/*
 * Builds the window that gives one user single applications or takes them away, mostly by
 * describing it: the constructor fills a Config with table, columns, texts, queries and the key
 * check, and buildGrant() works from that. What remains in code here is keyboard and focus.
 * Function keys arrive in eventFilter(), which sends F2 and F3 on the key field to the two
 * lookups, while chaveValidada() moves the focus on once a key has been checked.
 */
#include "admin/frmTabPerApl.h"

#include <QKeyEvent>
#include <QPushButton>

#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/frmGridAplicacao.h"

namespace vexqz {

frmTabPerApl::frmTabPerApl(QWidget* opener) : UserGrantWindow(opener) {
    Config c = grantConfig(QStringLiteral("frmTabPerApl"), QStringLiteral("Permissão de Acesso por Aplicação"),
                           QStringLiteral("GRLAMRAP"), QStringLiteral("AMRAP_MATRICULA"));
    c.keyColumn = QStringLiteral("AMRAP_APLICACAO");
    c.keyWidth = 15;
    c.keyLabel = QStringLiteral("Aplicação");
    c.keyControlName = QStringLiteral("txtAplicação");
    c.keyLabelName = QStringLiteral("lblCódigoAplicação");
    c.keyHint = QStringLiteral(
        "Informe o código da Aplicação. F2 - Consulta Aplicação. F3 - Consulta Aplicação com permissão previamente "
        "cadastrada");
    c.blankKeyMessage = QStringLiteral("Código de Aplicação inválido. Corrija e tente novamente.");
    c.keyValidator = [this](QString& k) {
        return checkCode(k, QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ?"),
                         QStringLiteral("Aplicação não cadastrada, verifique e corrija"));
    };
    c.columns = colunasTexto({QStringLiteral("Aplicação"), QStringLiteral("Descrição")});
    // The join drops a grant whose application is no longer in GRLAAPLC, so such a row can exist
    // in the table without showing in the grid. The two result columns follow the order of
    // c.columns, and the placeholder takes its value from c.gridParams.
    c.gridSql = QStringLiteral(
        "SELECT GRLAMRAP.AMRAP_APLICACAO AS Aplicacao, GRLAAPLC.AAPLC_DESCRICAO as Nome FROM GRLAAPLC, GRLAMRAP "
        "WHERE GRLAMRAP.AMRAP_MATRICULA = ? AND GRLAMRAP.AMRAP_APLICACAO = GRLAAPLC.AAPLC_CODIGO ORDER BY 1 ");
    c.gridParams = {usuario()};
    c.fieldsCaption = QStringLiteral("Aplicação ");
    buildGrant(c);
    // A user either has an application or not: nothing to change.
    botao(QStringLiteral("cmdAlterar"))->hide();
}

void frmTabPerApl::carregaLinhaGrade(int row) {
    // A row without a code is ignored, and the description keeps what it held.
    if (grade()->textMatrix(row, 0).isEmpty()) return;
    descricao()->setText(grade()->textMatrix(row, 1));
    RegisterWindow::carregaLinhaGrade(row);
}

// Acts only while modo() is empty. The argument is not needed because the buttons' enabled state
// decides: with cmdIncluir disabled and cmdExcluir enabled, the focus goes to cmdExcluir.
void frmTabPerApl::chaveValidada(bool) {
    if (!modo().isEmpty()) return;
    for (const char* n : {"cmdIncluir", "cmdExcluir", "cmdFim"})
        if (QPushButton* b = botao(QString::fromLatin1(n)); b && b->isEnabled()) {
            b->setFocus();
            return;
        }
}

void frmTabPerApl::teclaF2Chave() { frmGridAplicacao::consulta(this, campoChave()); }

void frmTabPerApl::teclaF3Chave() {
    consultaCodigo(this, campoChave(), QStringLiteral("Selecione uma Aplicação previamente cadastrada"),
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
            // Consumed for every watched widget, even where nothing was done: F2 on the grid goes
            // no further.
            return true;
        }
    }
    // Names RegisterWindow directly, so an eventFilter() in UserGrantWindow would be bypassed.
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
