/*
 * Sets up the register window for the QUALASSINANTE table: the constructor describes key, texts,
 * grid and two fields in one Config and hands it to build, and the frame does the rest. Two
 * overrides add what the Config does not hold. validacaoExtra refuses a blank description, and
 * guardas supplies the count that speaks for or against a deletion.
 */
#include "codes/frmTabQualAssinante.h"

#include "codes/CodigosComum.h"
#include "platform/Database.h"

namespace vexqz {

// The Config has to be complete when build receives it, so build(c) stays the last statement.
frmTabQualAssinante::frmTabQualAssinante(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabQualAssinante");
    c.title = QStringLiteral("Códigos de Qualificação do Assinante (DNRC)");
    c.table = QStringLiteral("QUALASSINANTE");
    c.keyColumn = QStringLiteral("Codigo");
    c.keyWidth = 3;
    c.keyHint = QStringLiteral("Código de Qualificação do Assinante (DNRC)");
    c.blankKeyMessage = QStringLiteral("Código de Qualificação do Assinante (DNRC) inválido, verifique e corrija ");
    c.keyLookupTitle = QStringLiteral("Selecione um Código de Qualificação do Assinante (DNRC)");
    c.keyLookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao as Nome FROM QUALASSINANTE ORDER BY Codigo");
    c.hintIncluir = QStringLiteral("Incluir um Código de Qualificação do Assinante (DNRC)");
    c.hintAlterar = QStringLiteral("Alterar os dados da Qualificação do Assinante (DNRC)");
    c.hintExcluir = QStringLiteral("Excluir um Código de Qualificação do Assinante (DNRC)");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Desc. Abrev.")});
    // The selected columns stand in the order of the titles above: Codigo, Descricao, ABREVIADA. A
    // column added to one list needs its place in the other.
    c.gridSql = QStringLiteral("SELECT Codigo, Descricao, ABREVIADA FROM QUALASSINANTE ORDER BY Codigo");
    c.stretchColumns = {2};
    c.deleteRefusedMessage = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtDescrição"), QStringLiteral("Descrição"), QStringLiteral("Descricao"), 70,
                         QStringLiteral("Descrição da Qualificação do Assinante (DNRC)"), true);
    Field abrev = codigos::campo(QStringLiteral("txtDescAbrev"), QStringLiteral("Abreviada"),
                                 QStringLiteral("ABREVIADA"), 30, QStringLiteral("Descrição abreviada da qualificação"),
                                 true);
    // Set before the field goes into fs, because the list stores a copy; a change to abrev after
    // that would not reach the window.
    abrev.next = QStringLiteral("@botao");
    fs << abrev;
    c.fields = fs;
    build(c);
}

// True lets the operation go on. A description of blanks alone counts as empty, since the text is
// trimmed before the test.
bool frmTabQualAssinante::validacaoExtra() {
    if (!valor(QStringLiteral("txtDescrição")).trimmed().isEmpty()) return true;
    DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                      MsgIcon::Warning);
    // Back to the key: its focus handling disables the maintenance buttons, so the key is
    // validated again before the next write.
    vaiParaChave();
    return false;
}

// Only the accounting information is counted; holders keep their code.
QList<RegisterWindow::Guard> frmTabQualAssinante::guardas() {
    // One guard holds the query, the values for its placeholders in order, and the message that
    // belongs to it; here the current key fills the one placeholder.
    return {{QStringLiteral("SELECT count(*) AS TITULOS FROM PARAMCONTABIL WHERE QUALASSINANTE = ?"),
             {chave()},
             QStringLiteral("Código de Qualificação do Assinante (DNRC) não pode ser excluído, há registros "
                            "associados a ele")}};
}

}  // namespace vexqz
