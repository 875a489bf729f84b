/*
 * Describes the register of GRLAPAIS to the window frame and adds two rules of its own. The
 * constructor fills a Config, ties the Central Bank code field to validaCodigoBC and passes
 * everything to build. That validator normalises the code and looks for another country that
 * already has it. For a deletion, guardas supplies two counts over the participant tables, which
 * refer to a country in different ways.
 */
#include "codes/frmtabPai.h"

#include "common/Regras.h"
#include "codes/CodigosComum.h"
#include "platform/Database.h"

namespace vexqz {

frmtabPai::frmtabPai(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmtabPai");
    c.buttonOrder = {.deleteBeforeChange = true};
    c.title = QStringLiteral("Cadastro de País");
    c.table = QStringLiteral("GRLAPAIS");
    c.keyColumn = QStringLiteral("PAIS");
    c.keyWidth = 2;
    c.keyLabel = QStringLiteral("País");
    c.keyHint = QStringLiteral("Sigla do País, F2 - Consulta Paises.");
    c.blankKeyMessage = QStringLiteral("Código de Pais inválido, não pode ser brancos.");
    c.keyLookupTitle = QStringLiteral("Selecione um País");
    c.keyLookupSql = QStringLiteral("SELECT PAIS as Codigo, DESCRICAO_PAIS as Nome FROM GRLAPAIS ORDER BY PAIS");
    c.hintIncluir = QStringLiteral("Incluir um novo País");
    c.hintAlterar = QStringLiteral("Alterar os dados de um País");
    c.hintExcluir = QStringLiteral("Excluir um País");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("País"), QStringLiteral("Descrição"), QStringLiteral("Desc. Abrev."),
                      QStringLiteral("Cod. Banco Central")});
    // Four columns for the four titles above, in the same order; COD_PAIS_IBGE is the one shown as
    // the Central Bank code.
    c.gridSql = QStringLiteral("SELECT PAIS, DESCRICAO_PAIS, ABREVIADA_PAIS, COD_PAIS_IBGE FROM GRLAPAIS ORDER BY 1 ");
    c.stretchColumns = {2};
    c.deleteRefusedMessage = QStringLiteral("País não pode ser excluído, há registros associados a ele.");

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtDescrição"), QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_PAIS"),
                         80, QStringLiteral("Descrição do País"), true);
    fs << codigos::campo(QStringLiteral("txtDescriçãoAbrev"), QStringLiteral("Descrição Abreviada"),
                         QStringLiteral("ABREVIADA_PAIS"), 20, QStringLiteral("Descrição Abreviada do País"), true);
    Field bc = codigos::campo(QStringLiteral("txtCodIBGE"), QStringLiteral("Código Banco Central"),
                              QStringLiteral("COD_PAIS_IBGE"), 5,
                              QStringLiteral("Informe o Código do Banco Central para o País"), false, Pad::None);
    // The validator is attached before fs takes its copy of the field. It captures this, so it may
    // run only while the window exists.
    bc.validator = [this](QString& v) { return validaCodigoBC(v); };
    fs << bc;
    c.fields = fs;
    build(c);
}

// An empty result accepts the value and a text is the reason for refusing it. v is a reference:
// the normalised code replaces what was typed. Blank is tested before numeric so that an empty
// field gets its own message.
QString frmtabPai::validaCodigoBC(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Código do Banco Central inválido, deverá ser informado.");
    if (!codigos::ehNumero(v)) return QStringLiteral("Código do Banco Central deverá ser numérico.");
    v = zeros(tiraApostrofo(v.trimmed()), 5);
    try {
        // The second condition leaves out the country on screen; without it, saving a country
        // again with its own unchanged code would be refused as a duplicate. The query uses v
        // after zeros, the same form that is left in the field.
        if (gBancoDados().exists(QStringLiteral("SELECT PAIS FROM GRLAPAIS WHERE COD_PAIS_IBGE = ? AND PAIS <> ?"),
                                 {v, normalizaChave(chave())}))
            return QStringLiteral("Código do Banco Central já cadastrado para outro país, verifique e corrija.");
    } catch (const DatabaseError& e) {
        // A failed query does not count as accepted by itself: the text made by erroFatal is
        // handed back as the result.
        return erroFatal(e);
    }
    return {};
}

// The program runs as the module itself, so the module's own participants are counted:
// the IN86 ones store the country's abbreviated description, the SPED ones its code.
QList<RegisterWindow::Guard> frmtabPai::guardas() {
    // Both counts share this message. The widths 20 and 2 below repeat those of the abbreviation
    // field and of the key in the constructor.
    const QString msg = QStringLiteral("País não pode ser excluído, há registros associados a ele.");
    return {
        {QStringLiteral("SELECT count(*) AS TITULOS FROM QZCadastroPJPF WHERE PAIS = ?"),
         {brancos(valor(QStringLiteral("txtDescriçãoAbrev")), 20)}, msg},
        {QStringLiteral("SELECT count(*) AS TITULOS FROM QZSCadastroPJPF WHERE PAIS = ?"),
         {brancos(tiraApostrofo(chave()), 2)}, msg},
    };
}

}  // namespace vexqz
