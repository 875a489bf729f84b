/*
 * Maintains the functions a user is authorized for, one row of AUTORIZAMATRQZ per company, user
 * and function. The text of the user field selects the rows in the grid, and validaUsuario checks
 * that the user is active. A function, typed or picked in the grid, goes to validaFuncao, which
 * reads its row, fills the observation and enables insert, or change and delete. Writes and clears
 * end in vaiParaMatricula, which reads the grid again. The flags m_pulaRecarga and m_ignoraFoco
 * hold back reloads that a look-up or a focus change made in code would cause.
 */
#include "admin/frmTabPer.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidgetItem>

#include "admin/AuthorizationGateway.h"
#include "frame/FieldControls.h"
#include "frame/FormWindow.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "admin/frmTabPerCop.h"
#include "admin/frmTabPerMod.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {
const QString kMatricula = QStringLiteral("txtMatricula");
const QString kFuncao = QStringLiteral("txtFunção");
const QString kDescricao = QStringLiteral("txtDescrição");
// Used as the field's hint and again by matriculaRecebeFoco, which writes it out itself.
const QString kDicaMatricula = QStringLiteral(
    "Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Usuários com autorizações previamente "
    "cadastradas");
}  // namespace

frmTabPer::frmTabPer(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabPer");
    // The company's name (15 characters) stands where other windows show the short name.
    c.title = QStringLiteral("Cadastro de Autorizações");
    c.fixedCaption = true;
    c.table = QStringLiteral("AUTORIZAMATRQZ");
    // The row is the company's, the user's and the function's; the user and the function are
    // typed among the fields.
    c.scopeColumns = {QStringLiteral("CODIGOEMP")};
    c.scopeValues = {gSessao().gCodigoEmp};
    c.rowKey = {QStringLiteral("CODIGOEMP"), QStringLiteral("MATRICULA"), QStringLiteral("FUNCAO")};
    c.stamps = {{.column = QStringLiteral("DATAATUAL"), .kind = StampKind::DateTime},
                {.column = QStringLiteral("MATRATUAL"), .kind = StampKind::User}};
    c.deleteRefusedMessage = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
    c.deleteLockedMessage = kMsgRegistroBloqueado;
    c.prevNext = false;
    c.hintIncluir = QStringLiteral("Incluir uma nova Autorização no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Autorização no cadastro");
    c.hintExcluir = QStringLiteral("Excluir os dados de uma Autorização do cadastro");
    c.hintLimpar = RegisterWindow::kCancelHint;
    // The seventh column has no heading: it holds the date as yyyyMMdd for sorting.
    c.columns = colunasTexto({QStringLiteral("Função"),      QStringLiteral("Descrição"),    QStringLiteral("Observação"),
                      QStringLiteral("Data Atual."), QStringLiteral("Matr. Atual."), QStringLiteral("Módulo"),
                      QString()});
    c.gridHint = QStringLiteral(
        "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção ");
    c.stretchColumns = {5};

    Field mat;
    mat.name = kMatricula;
    mat.label = QStringLiteral("Matrícula");
    mat.column = QStringLiteral("MATRICULA");
    mat.keyPart = true;
    // Widths and padding go together: 15 here and in validaUsuario, 8 for the function and in
    // validaFuncao, 30 for the observation and in preparaGravacao.
    mat.width = 15;
    mat.hint = kDicaMatricula;
    mat.validator = [this](QString& v) { return validaUsuario(v); };
    mat.row = 0;
    Field fun;
    fun.name = kFuncao;
    fun.label = QStringLiteral("Função");
    fun.column = QStringLiteral("FUNCAO");
    fun.keyPart = true;
    fun.width = 8;
    fun.hint = QStringLiteral(
        "Código da Função do Sistema (Seqüência Numérica no Seletor). F2 - Consulta Funções cadastradas");
    fun.validator = [this](QString& v) { return validaFuncao(v); };
    fun.lookupTitle = QStringLiteral("Selecione uma Função");
    fun.lookupSql = QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM VexQZMenuSel ORDER BY FUNCAO");
    fun.row = 1;
    Field obs;
    obs.name = kDescricao;
    obs.label = QStringLiteral("Observação");
    obs.column = QStringLiteral("DESCRICAO");
    obs.width = 30;
    obs.hint = QStringLiteral("Registre alguma observação se necessário.");
    obs.row = 2;
    obs.span = 2;
    // Enter leads to the button that can write, never to cmdFim.
    obs.validator = [this](QString&) {
        for (const char* b : {"cmdIncluir", "cmdAlterar"})
            if (botao(QString::fromLatin1(b))->isEnabled()) {
                proximoFoco(QString::fromLatin1(b));
                return QString();
            }
        proximoFoco(kDescricao);
        return QString();
    };
    c.fields = {mat, fun, obs};
    build(c);
    // The time is that of opening and is not refreshed. The three texts go to arg in one call, so
    // a percent sign and digit inside the company's name are not taken as another placeholder.
    setWindowTitle(QStringLiteral("Cadastro de Autorizações - %1 (%2) - %3")
                       .arg(gSessao().gMatricula.trimmed(), gSessao().gNomeEmpresa.trimmed().left(15),
                            DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));

    m_nomeUsuario = new QLabel(this);
    m_nomeUsuario->setObjectName(QStringLiteral("lblNomeUsuario"));
    m_nomeUsuario->setMinimumWidth(360);
    layoutCampos()->addWidget(m_nomeUsuario, 0, 2, 1, 3);
    layoutCampos()->setColumnStretch(4, 1);
    // From here on the label answers to lblNome; looking it up under its former name no longer
    // finds it.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblDescrição"))) l->setObjectName(QStringLiteral("lblNome"));
    auto* nota = new QLabel(QStringLiteral("Usuários com autorização plena ao sistema não deverão ser cadastrados"), this);
    nota->setObjectName(QStringLiteral("Label15"));
    nota->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(128, 0, 0);"));
    layoutCampos()->addWidget(nota, 3, 0, 1, 5);

    auto* todas = novoBotao(QStringLiteral("cmdExcluirT"), QStringLiteral("&Excluir Todas"),
                            QStringLiteral("Excluir todas as Autorizações da matrícula/empresa"));
    auto* copia = novoBotao(QStringLiteral("cmdCopia"), QStringLiteral("&Copiar Autorizações"));
    auto* modulo = novoBotao(QStringLiteral("cmdAutoMod"), QStringLiteral("Autorização por &Módulo"));
    // count() is read after the removal, so the button lands just before the item that is then
    // last in the layout. The buttons start disabled: preencheGrade decides on the first two,
    // validaUsuario enables the third.
    for (QPushButton* b : {todas, copia, modulo}) {
        layoutBotoes()->removeWidget(b);
        layoutBotoes()->insertWidget(layoutBotoes()->count() - 1, b);
        b->setEnabled(false);
    }
    connect(todas, &QPushButton::clicked, this, [this] { excluirTodas(); });
    connect(copia, &QPushButton::clicked, this, [this] { abreCopia(); });
    connect(modulo, &QPushButton::clicked, this, [this] { abreModulo(); });

    // The grid follows the user field keystroke by keystroke (a look-up's own write excepted).
    connect(matricula(), &QLineEdit::textChanged, this, [this] {
        if (m_pulaRecarga) {
            m_pulaRecarga = false;
            return;
        }
        carregaGrade();
    });
    carregaGrade();
    resize(900, 560);
}

QLineEdit* frmTabPer::matricula() const { return qobject_cast<QLineEdit*>(controle(kMatricula)); }

// Called with true once a validator has accepted the value, and with false when its field takes
// the focus again or the window is cleared.
void frmTabPer::corRotulo(const QString& label, bool validado) {
    marcaRotulo(findChild<QLabel*>(label), validado);
}

// For the two buttons that work on the user's whole list, so they follow the number of rows
// preencheGrade found.
void frmTabPer::setBotoesLista(bool on) {
    botao(QStringLiteral("cmdCopia"))->setEnabled(on);
    botao(QStringLiteral("cmdExcluirT"))->setEnabled(on);
}

// ---------------------------------------------------------------- validators

QString frmTabPer::validaUsuario(QString& v) {
    // Cleared first, so a refusal does not leave the previous user's name beside the field.
    m_nomeUsuario->clear();
    if (v.trimmed().isEmpty()) return QStringLiteral("Matrícula inválida, não pode estar em branco");
    // Brought to the stored form before the look-ups: ana becomes ANA followed by twelve blanks.
    // Because v is a reference, the caller receives this form too.
    v = brancos(tiraApostrofo(v), 15).toUpper();
    bool falhou = false;
    m_nomeUsuario->setText(NomeUsuario(v, &falhou));
    // Told by its box: the field stays refused, the user's rights unread.
    if (falhou) return kRefusalTold;
    // A user whose status in GRLAMATR is not S is refused, although the name has already been
    // shown.
    bool ativo = false;
    try {
        ativo = gBancoDados().exists(
            QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ? AND AMATR_STS_ATIVA = 'S' "), {v});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!ativo) {
        iconeFalha(MsgIcon::None);
        return QStringLiteral("Usuário não possui permissão para acessar o sistema, verifique e corrija");
    }
    corRotulo(QStringLiteral("lblMatricula"), true);
    // Authorization by module needs a valid user but no existing rows, so it is enabled here and
    // not together with the list buttons.
    botao(QStringLiteral("cmdAutoMod"))->setEnabled(true);
    return {};
}

QString frmTabPer::validaFuncao(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Função inválida, não pode estar em branco");
    // Padded to the eight characters of the code, so the query and a later write use the same
    // form.
    v = brancos(tiraApostrofo(v), 8);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM AutorizaMatrQZ WHERE CODIGOEMP = ? AND MATRICULA = ? AND FUNCAO = ? "),
            {gSessao().gCodigoEmp, matricula()->text(), v});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    // The row the change will be checked against (not during the pre-write validation, which
    // must not take a newer row as the one read).
    if (modo().isEmpty()) lembraLeitura(rec);
    // On a normal entry the stored observation replaces the text on screen. In the pre-write
    // validation that would discard the user's change just before it is written. Without a row the
    // text is left as it is.
    if (rec && modo().isEmpty()) {
        setValor(kDescricao, fields::rightTrimmed(rec->value(QStringLiteral("DESCRICAO")).toString()));
    }
    // Taken from the table on each run: a function without a row can be inserted, one with a row
    // changed or deleted.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(!rec);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(bool(rec));
    botao(QStringLiteral("cmdExcluir"))->setEnabled(bool(rec));
    corRotulo(QStringLiteral("lblFunção"), true);
    return {};
}

// The empty mode makes validaFuncao treat this as a fresh entry, so it remembers the row it reads
// and refills the observation.
void frmTabPer::recarregaRegistro() {
    comModo(QString(), [this] { validaCampo(kFuncao); });
}

// Pads the observation to 30 characters for its column. validaFuncao and preencheGrade trim the
// blanks on the right when they read it back.
void frmTabPer::preparaGravacao() { setValor(kDescricao, brancos(tiraApostrofo(valor(kDescricao)), 30)); }

// ---------------------------------------------------------------- focus

void frmTabPer::matriculaRecebeFoco() {
    // Entering this field may mean another user, so the label is unmarked and has to be earned
    // again through validaUsuario.
    desabilitaManutencao();
    carregaGrade();
    corRotulo(QStringLiteral("lblMatricula"), false);
    comentario()->setText(kDicaMatricula);
}

void frmTabPer::vaiParaMatricula() {
    // setFocus can deliver the focus event at once, which would run matriculaRecebeFoco through
    // eventFilter and then again below. The flag holds back the first run; the direct call also
    // covers a field that already had the focus and gets no event.
    m_ignoraFoco = true;
    matricula()->setFocus();
    m_ignoraFoco = false;
    matriculaRecebeFoco();
}

bool frmTabPer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == matricula() && event->type() == QEvent::FocusIn && !m_ignoraFoco) matriculaRecebeFoco();
    // Going back to the function drops the result of the last look-up until validaFuncao runs
    // again.
    if (watched == controle(kFuncao) && event->type() == QEvent::FocusIn) {
        desabilitaManutencao();
        corRotulo(QStringLiteral("lblFunção"), false);
    }
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // F2 lists the active users; F3 lists users with a PermissaoQZ row and at least one
        // authorization in this company. The F3 query does not test the status, so validaUsuario
        // may still refuse the user chosen.
        if (watched == matricula() && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            // The look-up's own write into the field does not reload the grid; the Enter it
            // queues does, once the validator has padded the user.
            m_pulaRecarga = true;
            const bool escolheu =
                k == Qt::Key_F2
                    ? consultaCodigo(this, matricula(), QStringLiteral("Selecione uma Matrícula"),
                                          QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                                                         "FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' ORDER BY 1 "))
                    : consultaCodigo(
                          this, matricula(), QStringLiteral("Selecione uma Matrícula com autorizações"),
                          QStringLiteral("SELECT PermissaoQZ.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM "
                                         "PermissaoQZ,GRLAMATR WHERE PermissaoQZ.CODIGOEMP = ?  AND "
                                         "PermissaoQZ.MATRICULA = GRLAMATR.AMATR_MATRICULA  AND EXISTS (SELECT * FROM "
                                         "AutorizaMatrQZ WHERE PermissaoQZ.CODIGOEMP = AutorizaMatrQZ.CODIGOEMP AND "
                                         "PermissaoQZ.MATRICULA = AutorizaMatrQZ.MATRICULA ) ORDER BY 1 "),
                          {gSessao().gCodigoEmp});
            // Nothing was chosen, so no write will use up the flag. Left set, it would swallow the
            // reload for the next keystroke.
            if (!escolheu) m_pulaRecarga = false;
            return true;
        }
        // Offers just the functions already authorized to some user of this company. F2 is not
        // handled here and goes on to RegisterWindow, with the field's lookupSql.
        if (watched == controle(kFuncao) && k == Qt::Key_F3) {
            consultaCodigo(this, qobject_cast<QLineEdit*>(controle(kFuncao)),
                                QStringLiteral("Selecione uma Função previamente usada em autorizações"),
                                QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM VexQZMenuSel  WHERE "
                                               "EXISTS (SELECT * FROM AutorizaMatrQZ WHERE  AutorizaMatrQZ.CODIGOEMP = "
                                               "?  AND VexQZMenuSel.FUNCAO = AutorizaMatrQZ.FUNCAO ) ORDER BY FUNCAO"),
                                {gSessao().gCodigoEmp});
            return true;
        }
        // On the remaining controls F3 is consumed here and does not reach the frame.
        if (k == Qt::Key_F3) return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- writes

// The frame's writes name the row by the company, the user and the function; after each
// the user field takes the focus and the grid is read again.
void frmTabPer::vaiParaChave() { vaiParaMatricula(); }

void frmTabPer::excluirTodas() {
    const MsgAnswer r = DialogService::instance().message(
        this, QStringLiteral("Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? "),
        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::Yes, QStringLiteral("ATENÇÃO!!!"));
    if (r != MsgAnswer::Yes) {
        vaiParaMatricula();
        return;
    }
    // The list buttons go off during the work. The reload in vaiParaMatricula sets them again from
    // the rows it finds, also after a delete that failed.
    desabilitaManutencao();
    setBotoesLista(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The user's text travels as a value: whatever was typed, only that user's rows go.
    try {
        // In one transaction, so a failure part of the way does not leave the user with half of
        // the rows removed.
        gBancoDados().transaction([&] {
            AuthorizationGateway::revokeAll(gBancoDados(), gSessao().gCodigoEmp, matricula()->text());
        });
    } catch (const DatabaseError& e) {
        // Restored so the message does not show a wait cursor, then set again after it, so that
        // the single restore below is balanced on both paths.
        QApplication::restoreOverrideCursor();
        reportDatabaseError(this, e,
                            {{}, QStringLiteral("Registro não pode ser excluído, há registros associados a ele"), {}});
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    vaiParaMatricula();
}

// Forgets the row read, so a later change is not checked against it. Clearing a filled user field
// already reloads the grid through textChanged; vaiParaMatricula then reads it once more.
void frmTabPer::limpar() {
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    setBotoesLista(false);
    botao(QStringLiteral("cmdAutoMod"))->setEnabled(false);
    corRotulo(QStringLiteral("lblMatricula"), false);
    corRotulo(QStringLiteral("lblFunção"), false);
    matricula()->clear();
    m_nomeUsuario->clear();
    setValor(kFuncao, QString());
    setValor(kDescricao, QString());
    vaiParaMatricula();
}

// ---------------------------------------------------------------- grid

void frmTabPer::preencheGrade() {
    FlexGrid* g = grade();
    if (!g) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(titulosGrade());
    // Column 3 shows dd/MM/yyyy, which as text would sort by day. Column 6 supplies the key, so
    // 05/03/2024 sorts as 20240305.
    g->setSortKeyColumn(3, 6);
    for (int c = 0; c < 7; ++c) g->setColWidth(c, 0);
    for (int c = 0; c < 6; ++c) g->ajustaCelula(-1, c, c == 3 ? 4 : 1, titulosGrade().at(c));
    const QString emp = gSessao().gCodigoEmp;
    const QString mat = matricula()->text();
    int linhas = 0;
    try {
        // The first half takes functions found in VexQZMenuSel, the second those that are not
        // there, with description and module blank. NOT EXISTS keeps the halves apart, so UNION
        // ALL does not bring an authorization from both. Company and user are bound once for each
        // half.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral(
                "SELECT AutorizaMatrQZ.FUNCAO AS CFUNCAO, VexQZMenuSel.DESCRICAO AS DESCFUNCAO, AutorizaMatrQZ.DESCRICAO "
                "AS OBSERVACAO, AutorizaMatrQZ.DATAATUAL AS DATAATUAL, AutorizaMatrQZ.MATRATUAL AS MATRATUAL, "
                "VexQZMenuSel.MODULO AS MODULO FROM AutorizaMatrQZ, VexQZMenuSel WHERE CODIGOEMP = ? AND MATRICULA = "
                "? AND VexQZMenuSel.FUNCAO = AutorizaMatrQZ.FUNCAO "
                "UNION ALL SELECT AutorizaMatrQZ.FUNCAO AS CFUNCAO, '' AS DESCFUNCAO, AutorizaMatrQZ.DESCRICAO AS "
                "OBSERVACAO, AutorizaMatrQZ.DATAATUAL AS DATAATUAL, AutorizaMatrQZ.MATRATUAL AS MATRATUAL, '' AS "
                "MODULO FROM AutorizaMatrQZ WHERE CODIGOEMP = ? AND MATRICULA = ? AND NOT EXISTS (SELECT * FROM "
                "VexQZMenuSel WHERE VexQZMenuSel.FUNCAO = AutorizaMatrQZ.FUNCAO) ORDER BY 1 "),
            {emp, mat, emp, mat});
        while (q.next()) {
            auto apara = [&q](int i) { return fields::rightTrimmed(q.value(i).toString()); };
            const QDate d = dataDoBanco(q.value(3));
            const QString descricao = apara(1);
            QStringList cells{q.value(0).toString(), descricao, apara(2),
                              d.toString(QStringLiteral("dd/MM/yyyy")), apara(4), apara(5),
                              d.toString(QStringLiteral("yyyyMMdd"))};
            const int r = g->addRow(cells);
            for (int c = 0; c < 6; ++c) g->ajustaCelula(r, c, c == 3 ? 4 : 1, cells.at(c));
            // The ampersand is taken out for display, and the underline shows that the menu text
            // has one.
            if (descricao.contains(QLatin1Char('&'))) {
                g->setTextMatrix(r, 1, TiraEComercial(descricao));
                if (QTableWidgetItem* it = g->item(r, 1)) {
                    QFont f = it->font();
                    f.setUnderline(true);
                    it->setFont(f);
                }
            }
            ++linhas;
        }
    } catch (const DatabaseError& e) {
        // This early exit must put back both the repainting and the cursor, as the normal end
        // does.
        g->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        erroFatal(e);
        return;
    }
    // The blank row gives setCurrentCell a target. It is not counted in linhas, so the list
    // buttons stay disabled for a user without rows.
    if (linhas == 0) g->addRow();
    setBotoesLista(linhas > 0);
    g->giveSpareWidth(5, g->viewport()->width() - 27);
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmTabPer::ordenaGrade(int col) {
    // The date sorts by its hidden YYYYMMDD key, oldest first on the first click.
    bool& inverte = alternanciaOrdem();
    // The same flag serves whichever column is clicked: while false, the date goes ascending and
    // the others descending, and the next click reverses that.
    if (col == 3) grade()->sortOnColumn(3, inverte ? Qt::DescendingOrder : Qt::AscendingOrder);
    else grade()->sortOnColumn(col, inverte ? Qt::AscendingOrder : Qt::DescendingOrder);
    inverte = !inverte;
}

void frmTabPer::carregaLinhaGrade(int row) {
    // The blank row of an empty grid has no function and is ignored.
    if (row < 0 || grade()->textMatrix(row, 0).isEmpty()) return;
    setValor(kFuncao, grade()->textMatrix(row, 0));
    setValor(kDescricao, grade()->textMatrix(row, 2));
    // validaFuncao reads the row from the table, so the stored observation replaces the one copied
    // from the cell, and the row becomes the one a change is checked against. A disabled function
    // field is filled without being validated.
    if (controle(kFuncao)->isEnabled()) comModo(QString(), [this] { validaCampo(kFuncao); });
}

// ---------------------------------------------------------------- sub-windows

void frmTabPer::abreCopia() { abreSubJanela(this, new frmTabPerCop(this)); }
void frmTabPer::abreModulo() { abreSubJanela(this, new frmTabPerMod(this)); }

}  // namespace vexqz
