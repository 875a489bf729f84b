/*
 * Sets up a code-table window with two editable fields beside its key and adds one check before a
 * record is stored. The constructor only describes the table, texts, grid and fields in a Config
 * and hands it to RegisterWindow through build(). The frame then does the reading, listing and
 * writing, and calls back into validacaoExtra() for what the Config does not express.
 */
#include "codes/frmTabCodRegTrib.h"

#include <QLineEdit>

#include "common/Regras.h"
#include "codes/CodigosComum.h"
#include "platform/Database.h"

namespace vexqz {

frmTabCodRegTrib::frmTabCodRegTrib(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabCodRegTrib");
    c.buttonOrder = {.deleteBeforeChange = true};
    c.title = QStringLiteral("Cadastro de Tipo de Registro Especial de Tributação");
    c.table = QStringLiteral("CodRegTrib");
    c.keyColumn = QStringLiteral("Codigo");
    c.keyWidth = 2;
    c.keyHint = QStringLiteral("Código do Tipo de Registro Especial de Tributação. F2 - Consulta Tipos de Registro "
                               "Especial de Tributação");
    c.blankKeyMessage = QStringLiteral("Código inválido, deverá ser informado");
    c.keyLookupTitle = QStringLiteral("Selecione um Tipo de Registro Especial de Tributação");
    c.keyLookupSql = QStringLiteral("SELECT  Codigo AS CODIGO, Descricao AS NOME FROM CodRegTrib ORDER BY 1 ");
    c.hintIncluir = QStringLiteral("Incluir um novo Tipo de Registro Especial de Tributação no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de um Tipo de Registro Especial de Tributação no cadastro");
    c.hintExcluir = QStringLiteral("Excluir os dados de um Tipo de Registro Especial de Tributação do cadastro");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Cod. de Remessa")});
    // The select list has to keep the order of the headings in c.columns: code, description,
    // remittance code.
    c.gridSql = QStringLiteral("SELECT Codigo, Descricao, CodRemessa FROM CodRegTrib ORDER BY Codigo ");
    c.stretchColumns = {1};
    c.deleteRefusedMessage = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtNome"), QStringLiteral("Descrição"), QStringLiteral("Descricao"), 80,
                         QStringLiteral("Descrição do Tipo de Registro Especial de Tributação (até 80 caracteres)"),
                         true);
    Field rem = codigos::campo(
        QStringLiteral("txtCodRemessa"), QStringLiteral("Cod. Remessa (NFS-e)"), QStringLiteral("CodRemessa"), 2,
        QStringLiteral("Código do Tipo de Registro Especial de Tributação a ser usado na remessa (NFS-e)"), true,
        Pad::None);
    rem.next = QStringLiteral("@botao");
    fs << rem;
    c.fields = fs;
    // Everything the frame needs must be in c by now; the key field's own limit is set on the
    // widget afterwards.
    build(c);
    // The key field takes three characters; the code is their first two.
    campoChave()->setMaxLength(3);
}

// Returning false refuses the record, with the warning shown and the focus put back on the
// description. A description of blanks alone counts as empty.
bool frmTabCodRegTrib::validacaoExtra() {
    if (valor(QStringLiteral("txtNome")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtNome"))->setFocus();
        return false;
    }
    // A blank remittance code is the regime's own code.
    const QString rem = tiraApostrofo(valor(QStringLiteral("txtCodRemessa")));
    // The result goes back into the field, so the user sees the code that is used: with key 05 and
    // nothing typed, it becomes 05. Trimming serves only the test for blank.
    setValor(QStringLiteral("txtCodRemessa"), rem.trimmed().isEmpty() ? chave() : rem);
    return true;
}

}  // namespace vexqz
