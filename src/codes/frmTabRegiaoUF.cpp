/*
 * Describes the register of GRLAREGI to the window frame, with the region code as key and a
 * description and its abbreviation as fields. The constructor fills a Config and build makes the
 * window from it. The one rule of its own is guardas, which counts the federation units that still
 * name the region.
 */
#include "codes/frmTabRegiaoUF.h"

#include "common/Regras.h"
#include "codes/CodigosComum.h"

namespace vexqz {

frmTabRegiaoUF::frmTabRegiaoUF(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabRegiaoUF");
    c.buttonOrder = {.deleteBeforeChange = true};
    c.title = QStringLiteral("Cadastro de Região da Unidade de Federação");
    c.table = QStringLiteral("GRLAREGI");
    c.keyColumn = QStringLiteral("REGIAO_UF");
    // The same 15 is given to brancos in guardas; the two widths have to change together, or the
    // count would compare another form of the key.
    c.keyWidth = 15;
    c.keyLabel = QStringLiteral("Região");
    c.keyHint = QStringLiteral("Sigla da Região, F2 - Consulta Regiões.");
    c.blankKeyMessage = QStringLiteral("Código de Região inválido, não pode ser brancos.");
    c.keyLookupTitle = QStringLiteral("Selecione uma Região");
    c.keyLookupSql =
        QStringLiteral("SELECT REGIAO_UF as Codigo, DESCRICAO_REGIAO as Nome FROM GRLAREGI ORDER BY REGIAO_UF");
    c.hintIncluir = QStringLiteral("Incluir uma nova Região");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Região");
    c.hintExcluir = QStringLiteral("Excluir uma Região");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Desc. Abrev.")});
    // ORDER BY 1 sorts by the first selected column, REGIAO_UF, the order the lookup list uses
    // too. The three columns follow the order of the three titles.
    c.gridSql = QStringLiteral("SELECT REGIAO_UF, DESCRICAO_REGIAO, ABREVIADA_REGIAO FROM GRLAREGI ORDER BY 1 ");
    c.stretchColumns = {1};
    c.deleteRefusedMessage = QStringLiteral("Região não pode ser excluída, há registros associados a ele.");

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtDescrição"), QStringLiteral("Descrição"),
                         QStringLiteral("DESCRICAO_REGIAO"), 80, QStringLiteral("Descrição da Região"), true);
    fs << codigos::campo(QStringLiteral("txtDescriçãoAbrev"), QStringLiteral("Descrição Abreviada"),
                         QStringLiteral("ABREVIADA_REGIAO"), 20, QStringLiteral("Descrição Abreviada da Região"), true);
    c.fields = fs;
    build(c);
}

// The count runs over GRLAUFED, where the region code is a plain column, so the key is brought to
// the column's form by brancos before it is bound.
QList<RegisterWindow::Guard> frmTabRegiaoUF::guardas() {
    return {{QStringLiteral("SELECT count(*) AS TITULOS FROM GRLAUFED WHERE REGIAO_UF = ?"),
             {brancos(chave(), 15)},
             QStringLiteral("Região não pode ser excluída, há registros associados a ele.")}};
}

}  // namespace vexqz
