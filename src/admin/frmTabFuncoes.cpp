/*
 * Sets up the register window for system function codes and adds what the base class cannot do by
 * configuration alone. The constructor fills a Config and hands it to build; after that
 * RegisterWindow drives the window and comes back through the overrides. Deletion takes two steps
 * that share m_comAutorizacoes: excluir counts the rights held on the function and asks the user,
 * then the base delete reaches executaExclusao, which acts on the answer. The grid override lets
 * the base fill the rows and then reworks the caption column.
 */
#include "admin/frmTabFuncoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

#include "admin/AuthorizationGateway.h"
#include "admin/BlankTextField.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "shell/MenuFunctionGateway.h"

namespace vexqz {

frmTabFuncoes::frmTabFuncoes(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabFuncoes");
    c.title = QStringLiteral("Códigos de Funções do Sistema");
    c.table = QStringLiteral("VEXQZMENUSEL");
    c.keyColumn = QStringLiteral("Funcao");
    c.keyWidth = 8;
    c.keyLabel = QStringLiteral("Código da Função");
    c.keyHint = QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções");
    c.blankKeyMessage = QStringLiteral("Código de Função do Sistema inválido, verifique e corrija ");
    c.keyLookupTitle = QStringLiteral("Selecione um Código");
    c.keyLookupSql = QStringLiteral("SELECT Funcao as Codigo, Descricao as Nome FROM VexQZMenuSel ORDER BY Funcao ");
    c.hintIncluir = QStringLiteral("Incluir um Código de Função do Sistema");
    c.hintAlterar = QStringLiteral("Alterar os dados da Função do Sistema");
    c.hintExcluir = QStringLiteral("Excluir um Código de Função do Sistema");
    c.hintLimpar = RegisterWindow::kCancelHint;
    // The order has to match the SELECT list of gridSql below. Index 1, the description, is also
    // the column in stretchColumns and the one preencheGrade rewrites, so moving a column means
    // changing all of these.
    c.columns = colunasTexto({QStringLiteral("Função"), QStringLiteral("Descrição"), QStringLiteral("Nome"),
                      QStringLiteral("Módulo")});
    c.gridSql = QStringLiteral("SELECT Funcao, Descricao, Nome, Modulo  FROM VexQZMenuSel  ORDER BY 1 ");
    c.stretchColumns = {1};
    c.wrapHigh = QStringLiteral("ZZZZZZZZ");
    c.deleteRefusedMessage = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    // The three fields differ only in names, hint and row; the width of 80 and the freeText flag
    // are common to them.
    auto texto = [](const char* name, const char* label, const char* column, const char* hint, int row) {
        Field f = blankTextField(name, label, column, 80, hint, row, 0, 3);
        f.freeText = true;
        return f;
    };
    QVector<Field> fs;
    fs << texto("txtDescrição", "Descrição", "Descricao", "Descrição do menu", 1);
    fs << texto("txtNome", "Nome interno da Função", "Nome", "Nome interno da função", 2);
    fs << texto("txtModulo", "Módulo", "Modulo", "Módulo da função", 3);
    // Applies to the field appended last, so a new field added after txtModulo must come before
    // this statement.
    fs.last().next = QStringLiteral("@botao");
    c.fields = fs;
    build(c);
    // The label is searched for only after build has received the fields. findChild returns null
    // when no label has that name, and the rename is then skipped.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblNome"))) l->setObjectName(QStringLiteral("lblDescAbrev"));

    auto* nota = new QLabel(
        QStringLiteral("A tabela pode ser preenchida automaticamente pela opção \"Incluir/Atualizar Funções\" do menu "
                       "\"? - Sobre\". Deverá ser executado módulo a módulo."),
        this);
    nota->setObjectName(QStringLiteral("lblExplicacao"));
    nota->setWordWrap(true);
    // Row 4 lies just below the fields, which take rows 1 to 3; a fourth field would need this
    // note moved down.
    layoutCampos()->addWidget(nota, 4, 0, 1, 7);
    resize(900, 520);
}

// The text is trimmed before the test, so a description made only of spaces is refused like an
// empty one. Name and module are not checked here and may stay blank.
bool frmTabFuncoes::validacaoExtra() {
    if (valor(QStringLiteral("txtDescrição")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"));
        vaiParaChave();
        return false;
    }
    return true;
}

// The flag is cleared on entry so that a Yes given for one function cannot carry over to the next
// one deleted. It becomes true only when rights exist and the user accepts losing them.
void frmTabFuncoes::excluir() {
    // The rights of the function are counted first; removing them is asked, with No first.
    m_comAutorizacoes = false;
    QVariant n;
    try {
        n = gBancoDados().scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM AutorizaMatrQZ WHERE Funcao = ? "),
                                 {chave()});
    } catch (const DatabaseError& e) {
        // Without a count it is unknown whether users hold the function, so the delete stops here
        // and nothing is removed.
        erroFatal(e);
        return;
    }
    if (n.toLongLong() != 0) {
        desabilitaManutencao();
        const MsgAnswer r = DialogService::instance().message(
            this, QStringLiteral("Existem autorizações associadas a função.\n\rDeseja prosseguir com a exclusão?"),
            MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No, QStringLiteral("ATENÇÃO"));
        // Anything but an explicit Yes counts as a refusal, and the base delete is never reached.
        if (r != MsgAnswer::Yes) {
            vaiParaChave();
            return;
        }
        m_comAutorizacoes = true;
    }
    RegisterWindow::excluir();
}

// Relies on the flag left by excluir. With three rights found and Yes answered, the rights go
// first and then the function; with a count of 0 only the function is removed.
void frmTabFuncoes::executaExclusao() {
    // Both in the one transaction of the delete: never rights without their function,
    // never a function half removed.
    if (m_comAutorizacoes) AuthorizationGateway::revokeFunction(gBancoDados(), chave());
    MenuFunctionGateway::remove(gBancoDados(), chave());
}

// The base call must come first, because the loop works on the rows it has just filled.
void frmTabFuncoes::preencheGrade() {
    RegisterWindow::preencheGrade();
    // Captions are listed without their accelerator marks, underlined; the widths were
    // taken on the texts with the marks.
    FlexGrid* g = grade();
    for (int r = 0; r < g->rows(); ++r) {
        const QString t = g->textMatrix(r, 1);
        // This test has to precede the stripping, since afterwards nothing tells which captions
        // had a mark. A caption such as "&Sair" is listed as "Sair" and underlined; one without
        // the mark keeps its font.
        if (!t.contains(QLatin1Char('&'))) continue;
        g->setTextMatrix(r, 1, TiraEComercial(t));
        if (QTableWidgetItem* it = g->item(r, 1)) {
            // font() returns a copy, so the change shows only once it is set back on the item.
            QFont f = it->font();
            f.setUnderline(true);
            it->setFont(f);
        }
    }
}

}  // namespace vexqz
