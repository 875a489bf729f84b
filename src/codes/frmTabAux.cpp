/*
 * Maintains the federation units in GRLAUFED. The constructor describes the table, key, grid and
 * fields to RegisterWindow, and the overrides add what is special to this table. The region must
 * exist in GRLAREGI: validaRegiao checks it as the field's validator and again when a row is
 * loaded, showing its name in m_descRegiao. The IBGE and SINIEF codes start at 00, both in a new
 * window and after clearing. Six tables that refer to a unit are counted to guard its deletion.
 */
#include "codes/frmTabAux.h"

#include <QGridLayout>
#include <QLabel>

#include "frame/FieldControls.h"
#include "common/Regras.h"
#include "codes/CodigosComum.h"
#include "platform/Database.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {
const QString kMsgRegiao = QStringLiteral("Código da Região não cadastrado, verifique e corrija");
const QString kMsgStateInUse =
    QStringLiteral("Unidade da Federação não pode ser excluída, há registros associados a ela.");

// Blank -> "00", "5" -> "05"; the message when the result is not a number.
RegisterWindow::Validator codigoDoisDigitos(const QString& mensagem) {
    return [mensagem](QString& v) {
        // The value is changed in place, so the field receives the padded code. An empty result
        // means accepted; letters survive the padding and bring back the message.
        v = zeros(tiraApostrofo(v.trimmed()), 2);
        return codigos::ehNumero(v) ? QString() : mensagem;
    };
}
}  // namespace

frmTabAux::frmTabAux(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabAux");
    c.buttonOrder = {.deleteBeforeChange = true};
    c.title = QStringLiteral("Unidades de Federação");
    c.table = QStringLiteral("GRLAUFED");
    c.keyColumn = QStringLiteral("UNIDADE_FEDERACAO");
    c.keyWidth = 2;
    c.keyLabel = QStringLiteral("UF");
    c.keyHint = QStringLiteral("Sigla da Unidade da Federação. F2 - Consulta Unidades da Federação");
    c.blankKeyMessage = QStringLiteral("Código de Unidade de Federação inválido, verifique e corrija");
    c.keyLookupTitle = QStringLiteral("Selecione uma UF");
    c.keyLookupSql = QStringLiteral(
        "SELECT UNIDADE_FEDERACAO  as Codigo, DESCRICAO_UF as Nome FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
    c.hintIncluir = QStringLiteral("Incluir uma nova Unidade de Federação no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Unidade de Federação no cadastro");
    c.hintExcluir = QStringLiteral("Excluir a Unidade de Federação");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("UF"),        QStringLiteral("Descrição"),   QStringLiteral("Desc. Abrev."),
                      QStringLiteral("Cod. IBGE"), QStringLiteral("Cod. SINIEF"), QStringLiteral("Região")});
    // The fields are selected in the order of the captions above. Column 5, counted from 0, is the
    // region, the one that stretches.
    c.gridSql = QStringLiteral(
        "SELECT UNIDADE_FEDERACAO, DESCRICAO_UF, ABREVIADA_UF, COD_UF_IBGE, COD_SINIEF_UF, REGIAO_UF "
        "FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO ");
    c.stretchColumns = {5};
    c.gridHint = QStringLiteral(
        "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
    c.deleteRefusedMessage = kMsgStateInUse;

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtDescrição"), QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_UF"),
                         80, QStringLiteral("Descrição da Unidade de Federação"), true);
    fs << codigos::campo(QStringLiteral("txtDescriçãoAbrev"), QStringLiteral("Descrição Abreviada"),
                         QStringLiteral("ABREVIADA_UF"), 20, QStringLiteral("Descrição Abreviada da Unidade de Federação"),
                         true);
    // No padding is asked of the frame because the validator already fills the code to two digits.
    Field ibge = codigos::campo(QStringLiteral("txtCodigoIBGE"), QStringLiteral("Código do IBGE"),
                                QStringLiteral("COD_UF_IBGE"), 2,
                                QStringLiteral("Informe o código do IBGE para a Unidade de Federação"), false, Pad::None);
    ibge.validator = codigoDoisDigitos(QStringLiteral("Código do IBGE invalido, verifique e corrija"));
    fs << ibge;
    Field sinief = codigos::campo(QStringLiteral("txtCodigoSINIEF"), QStringLiteral("Código SINIEF"),
                                  QStringLiteral("COD_SINIEF_UF"), 2,
                                  QStringLiteral("Informe o código SINIEF para a Unidade de Federação"), false, Pad::None);
    sinief.validator = codigoDoisDigitos(QStringLiteral("Código do SINIEF invalido, verifique e corrija"));
    fs << sinief;
    Field regiao = codigos::campo(
        QStringLiteral("txtRegiao"), QStringLiteral("Região"), QStringLiteral("REGIAO_UF"), 15,
        QStringLiteral("Informe o código da região para a Unidade de Federação. F2 - Consulta Regiões"), true);
    // The validator writes to m_descRegiao, which is created only after build, so the region must
    // not be validated before that label exists.
    regiao.validator = [this](QString& v) { return validaRegiao(v); };
    regiao.lookupTitle = QStringLiteral("Selecione uma Região");
    regiao.lookupSql =
        QStringLiteral("SELECT REGIAO_UF as Codigo, DESCRICAO_REGIAO as Nome FROM GRLAREGI ORDER BY REGIAO_UF");
    fs << regiao;
    c.fields = fs;
    build(c);

    // Room for a region's name from the start: one read later never widens the window, a long
    // one wraps.
    m_descRegiao = newDescriptionLabel(this, QStringLiteral("lblDescRegiao"), 36);
    // The region is the last field, so the last row of the layout is its own. A field added after
    // it would draw the description to the wrong row.
    const int linha = layoutCampos()->rowCount() - 1;
    layoutCampos()->addWidget(m_descRegiao, linha, 2);
    setValor(QStringLiteral("txtCodigoIBGE"), QStringLiteral("00"));
    setValor(QStringLiteral("txtCodigoSINIEF"), QStringLiteral("00"));
}

// Checks the region and shows its name. The label is cleared first, so a refused code does not
// keep the name of the former one. A blank code is refused without a read; any other is brought to
// 15 characters, the field's width, before the search, and v keeps that form. A database error
// comes back as the text from erroFatal.
QString frmTabAux::validaRegiao(QString& v) {
    m_descRegiao->clear();
    if (v.trimmed().isEmpty()) return kMsgRegiao;
    v = brancos(tiraApostrofo(v), 15);
    try {
        const auto rec = gBancoDados().first(
            QStringLiteral("SELECT DESCRICAO_REGIAO FROM GRLAREGI WHERE REGIAO_UF = ?"), {v});
        if (!rec) return kMsgRegiao;
        m_descRegiao->setText(rec->value(0).toString().trimmed());
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return {};
}

// The stored region is checked as the row is shown, which fills its description.
void frmTabAux::carregaRegistro(const QSqlRecord& record) {
    RegisterWindow::carregaRegistro(record);
    // The two codes are not free text, which the frame trims on loading, so their trailing blanks
    // are removed here. The region is trimmed before its check below.
    for (const char* n : {"txtCodigoIBGE", "txtCodigoSINIEF", "txtRegiao"}) {
        const QString name = QString::fromUtf8(n);
        setValor(name, fields::rightTrimmed(valor(name)));
    }
    validaEmModo(QStringLiteral("txtRegiao"));
}

// A new unit starts with BASE_DIF_UF '0'; a change leaves the column as it was.
QList<QPair<QString, QVariant>> frmTabAux::valoresGravacao() {
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    if (inclusaoEmCurso()) out << qMakePair(QStringLiteral("BASE_DIF_UF"), QVariant(QStringLiteral("0")));
    return out;
}

// The grid is read again after a write, whatever the flag says, so it shows the stored values.
void frmTabAux::depoisGravar(bool) { carregaGrade(); }

void frmTabAux::limpaCampos() {
    // The frame clears first, then the codes get their 00 back; in the reverse order they would
    // end up blank. The description is a label outside the field list and needs its own clearing.
    RegisterWindow::limpaCampos();
    setValor(QStringLiteral("txtCodigoIBGE"), QStringLiteral("00"));
    setValor(QStringLiteral("txtCodigoSINIEF"), QStringLiteral("00"));
    m_descRegiao->clear();
}

// The program runs as the module itself: its IN86 participants are counted, then the
// companies, units, accountants' council state, municipalities and postal codes.
QList<RegisterWindow::Guard> frmTabAux::guardas() {
    // Each statement has a single place for the unit's code and shares this one parameter list. A
    // further table that refers to a unit needs a count of the same form here.
    const QVariantList uf{chave()};
    QList<Guard> g;
    for (const char* sql : {"SELECT count(*) AS TITULOS FROM QZCadastroPJPF WHERE UF = ?",
                            "SELECT count(*) AS TITULOS FROM Empresa WHERE Estado = ?",
                            "SELECT count(*) AS TITULOS FROM Unidade WHERE Estado = ?",
                            "SELECT count(*) AS TITULOS FROM PARAMContaBIL WHERE  CRCUF = ?",
                            "SELECT count(*) AS TITULOS FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ?",
                            "SELECT count(*) AS TITULOS FROM CEP WHERE  UF = ?"})
        g << Guard{QString::fromUtf8(sql), uf, kMsgStateInUse};
    return g;
}

}  // namespace vexqz
