/*
 * Maintains the user register GRLAMATR, with five company-type rights per user, a password release
 * and access to the permission and log windows. RegisterWindow runs the common cycle of reading,
 * validating, writing and deleting, and the overrides add what its field list does not cover. The
 * rights live in check boxes outside that list, so loading, clearing and saving handle them
 * separately. The values read by carregaRegistro are kept until depoisGravar compares them with
 * the boxes and logs the differences. The grid stays unfilled until the user asks for it through
 * consultaMatriculas.
 */
#include "admin/frmTabMat.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "admin/frmTabPerApl.h"
#include "admin/frmTabPerEmp.h"
#include "admin/BlankTextField.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "shell/UserGateway.h"
#include "tools/frmGridLog.h"

namespace vexqz {

namespace {
// The position in these three arrays is also the index into m_atributos and m_direitosCarregados.
// Index 1, for instance, ties column AMATR_EMPRESA_F, the box "Fornecedores" and the log text for
// FORNECEDOR together, so a reordering must be made in all three arrays alike.
const char* const kTipos[5] = {"C", "F", "R", "T", "O"};
const char* const kRotulos[5] = {"Cliente", "Fornecedores", "Representantes", "Transportadoras", "Outros"};
const char* const kOperacoes[5] = {"ALTERA ATRIB. DE CLIENTE NO VEX/QZ", "ALTERA ATRIB. DE FORNECEDOR NO VEX/QZ",
                                   "ALTERA ATRIB. DE REPRESENTANTE NO VEX/QZ",
                                   "ALTERA ATRIB. DE TRANSPORTADORA NO VEX/QZ", "ALTERA ATRIB. DE OUTROS NO VEX/QZ"};
const QString kTabela = QStringLiteral("GRLAMATR");

// Gives the right's column name for an index from 0 to 4; coluna(0) is AMATR_EMPRESA_C. Reading,
// saving and the grid query all take the name from here.
QString coluna(int i) { return QStringLiteral("AMATR_EMPRESA_") + QLatin1String(kTipos[i]); }
}  // namespace

frmTabMat::frmTabMat(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabMat");
    c.title = QStringLiteral("Cadastro de Matrículas");
    c.table = kTabela;
    c.keyColumn = QStringLiteral("AMATR_MATRICULA");
    c.keyWidth = 15;
    c.keyLabel = QStringLiteral("Matrícula");
    c.keyHint = QStringLiteral(
        "Informe o Código da Matrícula. F2 - Consulta Matrículas. F3 - Consulta Matrículas com permissão previamente "
        "cadastrada");
    c.blankKeyMessage = QStringLiteral("Matrícula inválida, verifique e corrija");
    c.keyLookupTitle = QStringLiteral("Selecione uma Matrícula");
    c.keyLookupSql = QStringLiteral(
        "SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR ORDER BY AMATR_MATRICULA");
    c.hintIncluir = QStringLiteral("Incluir uma nova Matrícula no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Matrícula no cadastro");
    c.hintExcluir = QStringLiteral("Excluir uma Matrícula");
    c.hintLimpar = RegisterWindow::kCancelHint;
    // Nine captions for the nine values of gridSql: four text columns, then the five rights in the
    // order of kTipos.
    c.columns = colunasTexto({QStringLiteral("Matrícula"),     QStringLiteral("Nome"),        QStringLiteral("Nome Abrev."),
                      QStringLiteral("E-Mail"),        QStringLiteral("Perm. Cliente"), QStringLiteral("Perm. Forn."),
                      QStringLiteral("Perm. Resp."),   QStringLiteral("Perm. Transp."), QStringLiteral("Perm. Outros")});
    // Adds one expression per right, beginning with ", CASE WHEN AMATR_EMPRESA_C = '1' THEN 'S'
    // ELSE 'N' END". The leading comma lets the text follow AMATR_EMAIL directly. A null or any
    // value other than '1' is listed as N, which agrees with how carregaRegistro sets the boxes.
    QString direitos;
    for (int i = 0; i < 5; ++i)
        direitos += QStringLiteral(", CASE WHEN %1 = '1' THEN 'S' ELSE 'N' END").arg(coluna(i));
    c.gridSql = QStringLiteral("SELECT AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_EMAIL") + direitos +
                QStringLiteral(" FROM GRLAMATR ORDER BY 1 ");
    // Counted from zero, this is the E-Mail column.
    c.stretchColumns = {3};
    c.deleteRefusedMessage = QStringLiteral("Matrícula não pode ser excluída, há registros associados a ela.");

    auto texto = [](const char* name, const char* label, const char* column, int width, const char* hint, int row) {
        Field f = blankTextField(name, label, column, width, hint, row, 0, 3);
        f.freeText = true;
        return f;
    };
    QVector<Field> fs;
    fs << texto("txtNome", "Nome", "AMATR_NOME", 80, "Nome do usuário", 1);
    fs << texto("txtNomeAbrev", "Nome Abrev.", "AMATR_ABREVIADA", 20, "Nome abreviado do usuário", 2);
    fs << texto("txtEMail", "E-Mail", "AMATR_EMAIL", 50, "Informe o E-Mail do usuário", 3);
    fs.last().next = QStringLiteral("@botao");
    c.fields = fs;
    build(c);

    // The frame names its key txtCódigo; this window's key answers to txtMatricula, and the
    // frame still finds it through its "campo" property.
    campoChave()->setObjectName(QStringLiteral("txtMatricula"));
    campoChave()->setProperty("campo", QStringLiteral("txtCódigo"));
    rotuloChave()->setObjectName(QStringLiteral("lblMatricula"));

    // These boxes are not part of c.fields. That is why carregaRegistro, limpaCampos and
    // valoresGravacao each deal with them explicitly; a sixth right would also need the arrays and
    // the loop limits extended.
    auto* grupo = new QGroupBox(QStringLiteral("Permissão a Tipo de Empresa"), this);
    grupo->setObjectName(QStringLiteral("frmAtributo"));
    auto* linha = new QHBoxLayout(grupo);
    for (int i = 0; i < 5; ++i) {
        m_atributos[i] = new QCheckBox(QString::fromUtf8(kRotulos[i]), grupo);
        m_atributos[i]->setObjectName(QStringLiteral("OptAtributo(%1)").arg(i));
        linha->addWidget(m_atributos[i]);
    }
    linha->addStretch(1);
    layoutCampos()->addWidget(grupo, 4, 0, 1, 7);

    auto* perm = novoBotao(QStringLiteral("cmdPermissão"), QStringLiteral("Ace&sso Empresa"),
                           QStringLiteral("Cadastra permissões por empresa"));
    auto* aplc = novoBotao(QStringLiteral("cmdPermAplc"), QStringLiteral("Per&missão por Aplicação"),
                           QStringLiteral("Cadastra permissões por aplicação"));
    auto* libera = novoBotao(QStringLiteral("cmdLiberaMat"), QStringLiteral("Li&bera Matrícula"),
                             QStringLiteral("Cadastrar acessos a Empresas para Usuários"));
    auto* log = novoBotao(QStringLiteral("cmdLog"), QStringLiteral("&Reg. de Alteração"));
    auto* consulta = novoBotao(QStringLiteral("cmdConsulta"), QStringLiteral("&Consulta Matr."));
    // The window's own buttons get a row of their own under the frame's, so the window
    // stays narrow enough for the main window.
    auto* segunda = new QHBoxLayout;
    for (QPushButton* b : {perm, aplc, libera, log, consulta}) {
        layoutBotoes()->removeWidget(b);
        segunda->addWidget(b);
    }
    segunda->addStretch(1);
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) outer->insertLayout(outer->indexOf(layoutBotoes()) + 1, segunda);
    // The search button is left out of this list: it shows the whole register and needs no user in
    // the key, while the release and the log work on chave().
    for (QPushButton* b : {perm, aplc, libera, log}) adicionaBotaoManutencao(b);
    connect(perm, &QPushButton::clicked, this, [this] { abrePermissaoEmpresa(); });
    connect(aplc, &QPushButton::clicked, this, [this] { abrePermissaoAplicacao(); });
    connect(libera, &QPushButton::clicked, this, [this] { liberaMatricula(); });
    connect(log, &QPushButton::clicked, this, [this] { abreLog(); });
    connect(consulta, &QPushButton::clicked, this, [this] { consultaMatriculas(); });
    resize(860, 560);
}

// ---------------------------------------------------------------- record and writes

void frmTabMat::carregaRegistro(const QSqlRecord& record) {
    RegisterWindow::carregaRegistro(record);
    for (int i = 0; i < 5; ++i) {
        // The stored text is kept exactly as read, because depoisGravar must tell "0" from a null
        // or some other value, a difference the unchecked box no longer shows.
        m_direitosCarregados[i] = record.value(coluna(i)).toString();
        m_atributos[i]->setChecked(m_direitosCarregados[i] == QLatin1String("1"));
    }
}

// The base call cannot know about the check boxes, so without this loop the rights of the previous
// user would stay ticked for the next one.
void frmTabMat::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (QCheckBox* b : m_atributos) b->setChecked(false);
}

// Saving writes only "1" or "0". A column that held something else therefore becomes "0" if its
// box is left unticked.
QString frmTabMat::direito(int i) const {
    return m_atributos[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Both names are trimmed before the test, so spaces alone are refused, and the focus goes to the
// field at fault. The checks stop at the first error, so one message appears at a time. The e-mail
// is not checked and may be blank.
bool frmTabMat::validacaoExtra() {
    if (valor(QStringLiteral("txtNome")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Nome inválido, não pode estar em branco"));
        controle(QStringLiteral("txtNome"))->setFocus();
        return false;
    }
    if (valor(QStringLiteral("txtNomeAbrev")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Nome abreviado inválido, não pode estar em branco"));
        controle(QStringLiteral("txtNomeAbrev"))->setFocus();
        return false;
    }
    return true;
}

// Builds the column and value pairs for both kinds of write. A change yields 8 pairs: two names,
// five rights and the e-mail. An inclusion yields 34, since the remaining columns need starting
// values. The key column is in neither list.
QList<QPair<QString, QVariant>> frmTabMat::valoresGravacao() {
    QList<QPair<QString, QVariant>> v;
    auto add = [&v](const QString& c, const QString& x) { v << qMakePair(c, QVariant(x)); };
    add(QStringLiteral("AMATR_NOME"), valor(QStringLiteral("txtNome")));
    add(QStringLiteral("AMATR_ABREVIADA"), valor(QStringLiteral("txtNomeAbrev")));
    // A change returns early so that the password, selector, organ, group and the other starting
    // values of an existing user are not overwritten.
    if (!inclusaoEmCurso()) {
        for (int i = 0; i < 5; ++i) add(coluna(i), direito(i));
        add(QStringLiteral("AMATR_EMAIL"), valor(QStringLiteral("txtEMail")));
        return v;
    }
    // A new user has no password yet and must choose one at the first sign-in; the
    // selector, organ and group come from the user who creates it.
    QString seletor, orgao, grupo;
    // The signed-in user's key is padded to 15, the key width configured above. If no row is found
    // the three values remain empty strings and the inclusion still goes on.
    const auto eu = gBancoDados().first(
        QStringLiteral("SELECT AMATR_SELETOR, AMATR_ORGAO, AMATR_GRUPO FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
        {brancos(gSessao().gMatricula, 15)});
    if (eu) {
        seletor = eu->value(0).toString();
        orgao = eu->value(1).toString();
        grupo = eu->value(2).toString();
    }
    add(QStringLiteral("AMATR_SENHA"), QString(8, QLatin1Char(' ')));
    add(QStringLiteral("AMATR_RENOVA"), QStringLiteral("00000000"));
    add(QStringLiteral("AMATR_PRIORIDADE"), QStringLiteral("0"));
    add(QStringLiteral("AMATR_SELETOR"), seletor);
    add(QStringLiteral("AMATR_ORGAO"), orgao);
    add(QStringLiteral("AMATR_GRUPO"), grupo);
    // The number is padded to two digits with a zero, giving AMATR_TEXTO_01 to AMATR_TEXTO_10. The
    // AMATR_PROGRAMA columns further down are numbered 1 to 5 without padding.
    for (int i = 1; i <= 10; ++i)
        add(QStringLiteral("AMATR_TEXTO_%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral(" "));
    for (int i = 0; i < 5; ++i) add(coluna(i), direito(i));
    for (int i = 1; i <= 5; ++i) add(QStringLiteral("AMATR_PROGRAMA%1").arg(i), QString(8, QLatin1Char(' ')));
    add(QStringLiteral("AMATR_EMAIL"), valor(QStringLiteral("txtEMail")));
    for (const char* c : {"AMATR_DILI", "AMATR_PRGR", "AMATR_COOR", "AMATR_CMPR"})
        add(QString::fromLatin1(c), QStringLiteral("  "));
    add(QStringLiteral("AMATR_STS_ATIVA"), QStringLiteral("S"));
    return v;
}

void frmTabMat::depoisGravar(bool inclusao) {
    // For a new user there is no earlier state to compare with; whatever m_direitosCarregados
    // holds at this point was read from another record.
    if (inclusao) return;
    // A right is logged only when it went from granted to withheld or back; a stored
    // value that is neither "1" nor "0" says nothing about what changed.
    for (int i = 0; i < 5; ++i) {
        // Example: "1" loaded and the box now unticked logs S to N; "0" loaded and now ticked logs
        // N to S. An empty value loaded and now ticked logs nothing, and neither does a right that
        // was not changed.
        const QString antes = m_direitosCarregados[i];
        const bool marcado = m_atributos[i]->isChecked();
        if (antes == QLatin1String("1") && !marcado)
            gravaLog(QString::fromLatin1(kOperacoes[i]), QStringLiteral("S"), QStringLiteral("N"));
        else if (antes == QLatin1String("0") && marcado)
            gravaLog(QString::fromLatin1(kOperacoes[i]), QStringLiteral("N"), QStringLiteral("S"));
    }
}

// Writes one log entry in a transaction of its own. A database error, including one raised while
// reading the server date, is reported and turned into false instead of being passed on, so a
// failed log does not interrupt the caller.
bool frmTabMat::gravaLog(const QString& operacao, const QString& original, const QString& novo) {
    try {
        QDateTime agora = DataServidor();
        // Rebuilding the time from hour, minute and second drops the milliseconds: 10:15:30.482 is
        // logged as 10:15:30.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        gBancoDados().transaction([&] {
            UserGateway::logChange(gBancoDados(), gSessao().gCodigoEmp, chave(), agora, operacao, original, novo,
                                   gSessao().gMatricula);
        });
        return true;
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn, QStringLiteral("Erro registrando log da alteração"));
        return false;
    }
}

void frmTabMat::liberaMatricula() {
    // Clear and End are disabled while the release runs, so every way out of this method has to
    // enable them again, as both early returns and the last line do.
    habilitaLimparFim(false);
    if (!checkBeforeWriting()) {
        habilitaLimparFim(true);
        return;
    }
    const MsgAnswer r = DialogService::instance().message(
        this,
        QStringLiteral("O usuário deverá cadastrar a nova senha no próximo acesso ao sistema.\n\rDeseja prosseguir? "),
        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::Yes, QStringLiteral("ATENÇÃO!!!"));
    // Yes is the preselected answer here, but the release still goes ahead only if the message
    // returns Yes.
    if (r != MsgAnswer::Yes) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A blank password is never a password: the sign-in makes the user choose one.
    const bool ok = executaGravacao([&] {
        UserGateway::setPassword(gBancoDados(), chave(), QString(8, QLatin1Char(' ')), QStringLiteral("00000000"));
    });
    // The log entry is written only once the new password state has been stored. Original and new
    // value are 30 blanks each, so no password text enters the log.
    if (ok) gravaLog(QStringLiteral("LIBERA MATRICULA NO VEX/QZ"), QString(30, QLatin1Char(' ')),
                     QString(30, QLatin1Char(' ')));
    // Qt keeps override cursors on a stack, so this call must match the single setOverrideCursor
    // above or the wait cursor would remain.
    QApplication::restoreOverrideCursor();
    vaiParaChave();
    habilitaLimparFim(true);
}

// ---------------------------------------------------------------- delete

QList<RegisterWindow::Guard> frmTabMat::guardas() {
    // One message serves both guards, the same text the configuration uses for a refused delete.
    const QString msg = config().deleteRefusedMessage;
    // Each guard carries a counting query, the key bound to its placeholder and the message to
    // show. This first one applies to every delete.
    QList<Guard> g{{QStringLiteral("SELECT count(*) AS TITULOS FROM VIEWDELMATR WHERE MATRICULA = ?"), {chave()}, msg}};
    // DELVMATR is consulted only in sessions where gUsaKru is exactly "S"; for any other value the
    // list holds the first guard alone.
    if (gSessao().gUsaKru == QLatin1String("S"))
        g << Guard{QStringLiteral("SELECT count(*) AS TITULOS FROM DELVMATR WHERE MATRICULA = ?"), {chave()}, msg};
    return g;
}

void frmTabMat::executaExclusao() {
    // In the one transaction of the delete: a statement that fails leaves the user whole.
    UserGateway::remove(gBancoDados(), chave());
}

// ---------------------------------------------------------------- grid, look-ups, sub-windows

void frmTabMat::preencheGrade() {
    // The list of users is read only on request, not whenever the key gains focus.
    if (m_consultando) RegisterWindow::preencheGrade();
}

// The flag is raised just for the duration of carregaGrade, because preencheGrade does nothing
// while it is false. It must be lowered afterwards, or later refreshes would read the whole user
// list again.
void frmTabMat::consultaMatriculas() {
    m_consultando = true;
    carregaGrade();
    m_consultando = false;
}

// Title and query travel through the session, so both must be set before the window is opened. The
// values passed to consulta follow the order of the placeholders: company, table, key.
void frmTabMat::abreLog() {
    gSessao().gTituloConsulta = QStringLiteral("Log de Alterações no Cadastro de Matrículas");
    gSessao().gSQLConsulta = QStringLiteral(
        "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGTABVEXF WHERE CodigoEmp = ? AND  Tabela = ? "
        "AND  Codigo = ? ");
    // The log stores the table name padded to its width, so the padded name finds it.
    frmGridLog::consulta(this, {gSessao().gCodigoEmp, brancos(kTabela, 20), chave()});
}

// The new window gets this one as its Qt parent, so it is destroyed with it at the latest.
void frmTabMat::abrePermissaoEmpresa() { abreSubJanela(this, new frmTabPerEmp(this)); }
void frmTabMat::abrePermissaoAplicacao() { abreSubJanela(this, new frmTabPerApl(this)); }

// Offers only users who already have a row in PermissaoQZ. EXISTS keeps each user to one line
// however many permissions there are, where a join would repeat them.
void frmTabMat::teclaF3() {
    consultaCodigo(this, campoChave(),
                        QStringLiteral("Selecione uma Matrícula com permissão previamente cadastrada"),
                        QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR  WHERE "
                                       "EXISTS (SELECT * FROM PermissaoQZ WHERE PermissaoQZ.Matricula = "
                                       "GRLAMATR.AMATR_MATRICULA )  ORDER BY AMATR_MATRICULA"));
}

// F3 is consumed for every watched object but opens the look-up only from the key field; elsewhere
// it does nothing. All other events go to the base filter, which must still see them. The event
// type is tested first because the cast to QKeyEvent is valid only for key events.
bool frmTabMat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == campoChave()) teclaF3();
        return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
