/*
 * Maintains the withholding codes of type DIRF in CODRECFED, working on one group at a time: PJ
 * under the CNPJ option, PF under the CPF option. The checked option is the source of the group;
 * moving it resets the scope and reloads the grid. Loading a record and clearing the form set the
 * option too, and so go through the same path. Browsing ignores the group, and the row it reaches
 * moves the option to its own.
 */
#include "sped/registers/codetables/frmTabRef.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlRecord>

#include "common/Session.h"
#include "frame/ButtonBar.h"

namespace vexqz {

namespace {

RegisterWindow::Config refConfig() {
    RegisterWindow::Config s;
    s.windowName = QStringLiteral("frmTabRef");
    s.buttonOrder = {.deleteBeforeChange = true};
    s.title = QStringLiteral("Códigos de Retenção de Impostos");
    s.helpCode = QStringLiteral("12220");
    s.table = QStringLiteral("CODRECFED");
    s.scopeColumns = {QStringLiteral("TIPO"), QStringLiteral("GRUPO")};
    // The initial group must agree with the option that the constructor checks, because that check
    // happens before the signal is connected and does not set the scope.
    s.scopeValues = {QStringLiteral("DIRF"), QStringLiteral("PJ")};
    s.keyColumn = QStringLiteral("CODIGO");
    s.keyWidth = 4;
    // With a width of 4, a code typed as 588 is handled as 0588.
    s.keyPad = RegisterWindow::Pad::Zero;
    RegisterWindow::Field d = CodeTableWindow::descricao(70, QStringLiteral("Descrição do rendimento"));
    d.column = QStringLiteral("DESCRICAO");
    s.fields = {d};
    s.keyHint = QStringLiteral("Código de Retenção");
    s.hintIncluir = QStringLiteral("Incluir um Código de Retenção");
    s.hintAlterar = QStringLiteral("Alterar os dados do Código de Retençao");
    s.hintExcluir = QStringLiteral("Excluir um Código de Retenção");
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.gridHint = QStringLiteral("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção");
    s.blankKeyMessage = QStringLiteral("Código de retenção inválido, verifique e corrija ");
    // What the database itself refuses; the guard has its own text.
    s.deleteRefusedMessage = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    s.keyLookupTitle = QStringLiteral("Selecione um Código de Retenção ");
    s.keyLookupSql = QStringLiteral(
        "SELECT Codigo as Codigo, Descricao as Nome FROM CODRECFED WHERE Tipo = 'DIRF' ORDER BY Grupo, Codigo");
    s.columns = {CodeTableWindow::colunaTexto(QStringLiteral("Código")),
                 CodeTableWindow::colunaTexto(QStringLiteral("Descrição"))};
    // The two placeholders stand in the order of scopeColumns, TIPO and then GRUPO.
    s.gridSql = QStringLiteral("SELECT Codigo, Descricao FROM CODRECFED WHERE Tipo = ? AND Grupo = ? ORDER BY Codigo");
    s.stretchColumns = {1};
    // Both limits are four characters wide like the key, and the same texts are repeated in
    // anterior() and proximo().
    s.wrapHigh = QStringLiteral("ZZZZ");
    s.wrapLow = QStringLiteral("    ");
    return s;
}

const QString kRecusa = QStringLiteral("Código de Retenção não pode ser excluído, há registros associados a ele");

}  // namespace

frmTabRef::frmTabRef(QWidget* parent) : CodeTableWindow(refConfig(), parent) {
    // Radio buttons exclude each other within one parent, so the two boxes keep the group choice
    // independent of the form option, which is checked as well.
    auto* para = new QGroupBox(QStringLiteral("Para"), this);
    auto* h = new QHBoxLayout(para);
    m_cnpj = new QRadioButton(QStringLiteral("CNPJ"), para);
    m_cnpj->setObjectName(QStringLiteral("OptGrupo0"));
    m_cpf = new QRadioButton(QStringLiteral("CPF"), para);
    m_cpf->setObjectName(QStringLiteral("OptGrupo1"));
    h->addWidget(m_cnpj);
    h->addWidget(m_cpf);
    m_cnpj->setChecked(true);
    auto* formulario = new QGroupBox(QStringLiteral("Formulario"), this);
    auto* h2 = new QHBoxLayout(formulario);
    auto* dirf = new QRadioButton(QStringLiteral("DIRF"), formulario);
    dirf->setObjectName(QStringLiteral("OptTipo"));
    dirf->setChecked(true);
    h2->addWidget(dirf);
    // The row is taken once, before anything is added, because the first box raises rowCount() and
    // the second would otherwise land one row lower.
    const int row = layoutCampos()->rowCount();
    layoutCampos()->addWidget(para, row, 0, 1, 2);
    layoutCampos()->addWidget(formulario, row, 2, 1, 2);
    // The group option first of the chain, then the key and the description; the single form
    // option, which does nothing, is no stop.
    dirf->setFocusPolicy(Qt::NoFocus);
    tabBefore(this, m_cnpj, campoChave());
    // Every move of the option shows the selected group's rows.
    for (QRadioButton* b : {m_cnpj, m_cpf})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // One move of the choice emits toggled twice, for the option switched off and for the
            // one switched on. Acting on the second alone gives a single reload.
            if (!on) return;
            // The scope comes first, since the grid's query is bound to the type and the group.
            defineEscopo({QStringLiteral("DIRF"), grupo()});
            carregaGrade();
        });
}

QString frmTabRef::grupo() const { return m_cpf->isChecked() ? QStringLiteral("PF") : QStringLiteral("PJ"); }

// A group other than "PJ" selects CPF. Checking an option that is already checked emits nothing,
// so a row of the same group causes no reload.
void frmTabRef::selecionaGrupo(const QString& g) {
    if (g == QLatin1String("PJ")) m_cnpj->setChecked(true);
    else m_cpf->setChecked(true);
}

void frmTabRef::carregaRegistro(const QSqlRecord& record) {
    // The group is set before the fields, so the scope and the grid already belong to the row's
    // group when its data appear.
    selecionaGrupo(record.value(QStringLiteral("GRUPO")).toString());
    CodeTableWindow::carregaRegistro(record);
}

bool frmTabRef::validacaoExtra() {
    // A description made of spaces counts as blank.
    if (valor(QStringLiteral("txtDescrição")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtDescrição"))->setFocus();
        return false;
    }
    return true;
}

QList<RegisterWindow::Guard> frmTabRef::guardas() {
    // A DIRF parameter of a partner of the login company of the selected person kind that
    // holds the code in any of its six retention columns.
    static const QStringList colunas{QStringLiteral("CRIRRF"), QStringLiteral("CRINSS"), QStringLiteral("CRPIS"),
                                     QStringLiteral("CRCOFINS"), QStringLiteral("CRCSLL"), QStringLiteral("CRISS")};
    Guard g;
    g.sql = QStringLiteral(
        "SELECT count(*) AS TITULOS FROM PARAMDIRFEMP, SUPAEMPR "
        "WHERE PARAMDIRFEMP.CodigoEmp = ? AND PARAMDIRFEMP.TipoEmpresa = AEMPR_TIPO "
        "AND PARAMDIRFEMP.CodigoEmpresa = AEMPR_CODIGO AND AEMPR_CGC_CPF = ? AND (");
    // Parameters must follow the order of the placeholders: company and person kind first, then
    // group and code once for each of the six columns, 14 in total. The person kind is compared as
    // "F" for PF and as a single space for PJ.
    g.params << gSessao().gCodigoEmp << (grupo() == QLatin1String("PF") ? QStringLiteral("F") : QStringLiteral(" "));
    QStringList existe;
    const QString key = normalizaChave(chave());
    for (const QString& c : colunas) {
        // A column name cannot be bound as a parameter, so it is inserted as text from the
        // constant list above; the group and the code are bound.
        existe << QStringLiteral("EXISTS (SELECT * FROM CODRECFED WHERE CODRECFED.Tipo = 'DIRF' AND CODRECFED.Grupo = ? "
                                 "AND CODRECFED.Codigo = PARAMDIRFEMP.%1 AND CODRECFED.Codigo = ?)")
                      .arg(c);
        g.params << grupo() << key;
    }
    // Closes the parenthesis opened at the end of the base query. Without it, OR would weaken the
    // company and person conditions, since AND binds tighter.
    g.sql += existe.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    g.message = kRecusa;
    return {g};
}

void frmTabRef::limpaCampos() {
    CodeTableWindow::limpaCampos();
    // When CPF was selected, this also returns the scope to PJ and reloads the grid.
    m_cnpj->setChecked(true);
}

// The query filters by type and code but not by group, so it can leave the current scope;
// carregaRegistro() then brings the option into line with the row shown.
void frmTabRef::anterior() {
    // Browsing crosses the groups: the nearest codes, the highest group first.
    navegaCom(QStringLiteral("SELECT * FROM CODRECFED WHERE Tipo = ? AND Codigo < ? ORDER BY Grupo DESC, Codigo DESC"),
              {QStringLiteral("DIRF")}, QStringLiteral("ZZZZ"));
}

// Mirror of anterior(), with both sort columns ascending and four spaces as the restart value.
void frmTabRef::proximo() {
    navegaCom(QStringLiteral("SELECT * FROM CODRECFED WHERE Tipo = ? AND Codigo > ? ORDER BY Grupo, Codigo"),
              {QStringLiteral("DIRF")}, QStringLiteral("    "));
}

}  // namespace vexqz
