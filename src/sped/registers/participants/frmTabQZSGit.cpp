/*
 * Describes the item genre table as data and adds the check made before a write. The constructor
 * hands the result of especificacao() to CodeTableWindow, so key, description field, grid, look-up
 * and the reference that blocks a delete are set in one place. The validation pass finds the
 * description by the name given there, so the two must change together.
 */
#include "sped/registers/participants/frmTabQZSGit.h"

#include "platform/DialogService.h"

namespace vexqz {

RegisterWindow::Config frmTabQZSGit::especificacao() {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSGit");
    s.title = QStringLiteral("Cadastro de Gêneros do Item ");
    s.helpCode = QStringLiteral("1223");
    s.table = QStringLiteral("QZSGeneroItem");
    s.keyColumn = QStringLiteral("CODIGO");
    s.keyWidth = 2;
    s.keyControlName = QStringLiteral("txtCódigoDoc");
    s.keyHint = QStringLiteral("Informe o Código do Gênero do Item.");
    Field d = descricao(500, QStringLiteral("Informe a Descrição do Gênero do Item."));
    // validacaoPreGravacao reads and focuses the field under this name, so a rename must be made
    // in both places.
    d.name = QStringLiteral("txtDescDoc");
    // An empty text is refused here; one made of spaces passes and is stopped by the trimmed test
    // in validacaoPreGravacao.
    d.validator = [](QString& v) {
        return v.isEmpty() ? QStringLiteral("Descrição do Gênero do Item não pode ser brancos") : QString();
    };
    s.fields = {d};
    s.hintIncluir = QStringLiteral("Incluir um novo Gênero do Item no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de um Gênero do Item no cadastro");
    s.hintExcluir = QStringLiteral("Excluir os dados de um Gênero do Item do cadastro");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage =
        QStringLiteral("Código de Gênero de Item não pode ser excluido, há registros associados a ele.");
    s.keyLookupTitle = QStringLiteral("Selecione um Código de Gênero");
    s.keyLookupSql = QStringLiteral("SELECT Codigo, DESCRICAO as Nome FROM QZSGENEROITEM ORDER BY 1 ");
    s.columns = {colunaCodigo(QStringLiteral("Código ")), colunaTexto(QStringLiteral("Descrição"))};
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM QZSGeneroItem ORDER BY CODIGO");
    s.stretchColumns = {1};
    // Items of every company.
    s.references = {{QStringLiteral("QZSCadastroItem"), QStringLiteral("CodGenero"), false}};
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

frmTabQZSGit::frmTabQZSGit(QWidget* parent) : CodeTableWindow(especificacao(), parent) {}

bool frmTabQZSGit::validacaoPreGravacao() {
    // The description is made ready and the key checked before the blank description is refused.
    preparaGravacao();
    // The key is addressed as txtCódigo in this call, not by the keyControlName of
    // especificacao(). A key that fails ends the pass before the description is looked at.
    if (!validaEmModo(QStringLiteral("txtCódigo"))) return false;
    if (valor(QStringLiteral("txtDescDoc")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtDescDoc"))->setFocus();
        return false;
    }
    return true;
}

}  // namespace vexqz
