/*
 * Sets up the maintenance window for the service codes purely as configuration: especificacao
 * fills in the table, key rules, lookup, grid and delete check, and CodeTableWindow receives the
 * result.
 */
#include "reinf/frmTabQZRServ.h"

#include "reinf/ReinfRegras.h"

namespace vexqz {

RegisterWindow::Config frmTabQZRServ::especificacao() {
    Config s;
    s.windowName = QStringLiteral("frmTabQZRServ");
    s.title = QStringLiteral("Tabela de Códigos de Serviços");
    s.table = QStringLiteral("QZSRfServico");
    s.keyColumn = QStringLiteral("CodServico");
    s.keyWidth = 9;
    // Stored as the service lines look codes up: digits zero-filled to 9.
    s.keyPad = Pad::Zero;
    s.keyHint = QStringLiteral("Sigla do Código. F2 - Consulta Código");
    s.blankKeyMessage = reinf::kMsgCodigoServicoInvalido;
    // Answers with the message to show, or an empty string when the code is accepted. The value
    // comes by reference, so the normalised code replaces what was typed.
    s.keyValidator = [](QString& value) {
        const std::optional<QString> c = reinf::codigoServico(value);
        if (!c) return reinf::kMsgCodigoServicoInvalido;
        value = *c;
        return QString();
    };
    s.keyLookupTitle = QStringLiteral("Selecione um Código");
    s.keyLookupSql =
        QStringLiteral("SELECT CodServico AS Codigo, DESCRICAO AS Nome FROM QZSRfServico ORDER BY CodServico");
    s.fields = {descricao(100, QStringLiteral("Descrição do Código"))};
    s.hintIncluir = QStringLiteral("Incluir um novo Código");
    s.hintAlterar = QStringLiteral("Alterar descrição do código");
    s.hintExcluir = QStringLiteral("Excluir um Código");
    s.hintLimpar = RegisterWindow::kCancelHint;
    // The columns follow the order of the SELECT in gridSql, so change both together;
    // stretchColumns counts from zero, making 1 the description.
    s.columns = {colunaCodigo(), colunaTexto(QStringLiteral("Descrição"))};
    s.gridSql = QStringLiteral("SELECT CodServico, DESCRICAO FROM QZSRfServico ORDER BY CodServico");
    s.gridParams = {};
    s.stretchColumns = {1};
    // Lines of every company count.
    s.references = {{QStringLiteral("QZSRfNFSrIt"), QStringLiteral("Servico"), false}};
    s.deleteRefusedMessage = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    s.previousCaption = QStringLiteral("&Anterior");
    // Past either end the browse starts again from two characters, not the key's nine.
    s.wrapLow = QStringLiteral("  ");
    s.wrapHigh = QStringLiteral("ZZ");
    return s;
}

// especificacao has to be static, as it runs before the base class is constructed.
frmTabQZRServ::frmTabQZRServ(QWidget* parent) : CodeTableWindow(especificacao(), parent) {}

}  // namespace vexqz
