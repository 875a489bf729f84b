/*
 * Maintains municipalities under a key of two fields, although the frame knows a single key field.
 * The UF sits in the frame's key field and is checked by validaUF(), which passes the focus to the
 * abbreviation; validaMunicipio() then looks the pair up, shows the row and decides which buttons
 * are offered. Saving repeats the same checks in validation mode, where they neither load the row
 * nor move on. The checks put the normalized text back into the fields, and later queries, the
 * guards and the previous/next walk build their parameters from those fields.
 */
#include "codes/frmTabMunicipio.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/FormWindow.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "codes/CodigosComum.h"
#include "codes/ibge/frmVerMIBGE.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

namespace {
// The UF uses the name of the frame's key field, so valor() and setValor() reach it like the
// fields added in the constructor.
const QString kUF = QStringLiteral("txtCódigo");
const QString kAbrev = QStringLiteral("txtDescriçãoAbrev");
const QString kCodigo = QStringLiteral("txtCodIBGE");
const QString kDescricao = QStringLiteral("txtDescrição");
const QString kMsgCityInUse = QStringLiteral("Município não pode ser excluído, há registros associados a ele.");
}  // namespace

frmTabMunicipio::frmTabMunicipio(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabMunicipio");
    c.title = QStringLiteral("Cadastro de Município");
    c.table = QStringLiteral("GRLAMUNI");
    c.keyColumn = QStringLiteral("UNIDADE_FEDERACAO");
    // A UF has many municipalities, so both columns are needed to single out a row; keyColumn
    // alone would match the whole state.
    c.rowKey = {QStringLiteral("UNIDADE_FEDERACAO"), QStringLiteral("MUNICIPIO")};
    c.keyWidth = 2;
    c.keyLabel = QStringLiteral("UF");
    c.keyHint = QStringLiteral("Sigla da Unidade de Federação, F2 - Consulta UFs.");
    c.keyLookupTitle = QStringLiteral("Selecione uma UF");
    c.keyLookupSql = QStringLiteral(
        "SELECT UNIDADE_FEDERACAO  as Codigo, DESCRICAO_UF as Nome FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
    c.hintIncluir = QStringLiteral("Incluir um novo Município");
    c.hintAlterar = QStringLiteral("Alterar os dados de um Município");
    c.hintExcluir = QStringLiteral("Excluir um Município");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.deleteRefusedMessage = kMsgCityInUse;

    QVector<Field> fs;
    Field abrev = codigos::campo(kAbrev, QStringLiteral("Descrição Abreviada do Municipio (Utilizada nos cadastros)"),
                                 QStringLiteral("MUNICIPIO"), 30,
                                 QStringLiteral("Descrição Abreviada do Município, F2 - Consulta Municípios na UF "
                                                "informada"),
                                 false, Pad::Blank);
    // The second part of the key: a change or a delete names the one municipality of the UF.
    abrev.keyPart = true;
    // The validators receive the text by reference and may rewrite it; an empty return accepts the
    // value, other text is the message of refusal.
    abrev.validator = [this](QString& v) { return validaMunicipio(v); };
    fs << abrev;
    Field codigo = codigos::campo(kCodigo, QStringLiteral("Código IBGE"), QStringLiteral("COD_MUNIC_IBGE"), 7,
                                  QStringLiteral("Informe o Código do IBGE para o Município."), false, Pad::None);
    codigo.validator = [this](QString& v) { return validaCodigo(v); };
    fs << codigo;
    Field desc = codigos::campo(kDescricao, QStringLiteral("Descrição do Municipio"), QStringLiteral("DESC_MUNICIPIO"),
                                80, QStringLiteral("Descrição do Município"), true);
    desc.next = QStringLiteral("@botao");
    fs << desc;
    c.fields = fs;
    build(c);

    // The labels exist only after build(). The rest of the class finds this one as lblDescAbrev,
    // so without the renaming its marking would find no label.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblDescriçãoAbrev"))) l->setObjectName(QStringLiteral("lblDescAbrev"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblCodIBGE"))) l->setObjectName(QStringLiteral("Label1"));
    QPushButton* ver = novoBotao(QStringLiteral("cmdVerMUNI"), QStringLiteral("&Verifica Município"),
                                 QStringLiteral("Verificar Município"));
    // Inserting at count - 1 puts the button before the last item of the layout: with 8 items it
    // goes to index 7 and the former last one stays last.
    layoutBotoes()->insertWidget(layoutBotoes()->count() - 1, ver);
    connect(ver, &QPushButton::clicked, this, [this] { verificaMunicipio(); });
    // The hint of "next" stays in the hint line after the button loses focus.
    botao(QStringLiteral("cmdPróximo"))->setProperty("dicaFica", true);

    // Previous and next walk the two-part key.
    for (const char* n : {"cmdAnterior", "cmdPróximo"}) botao(QString::fromUtf8(n))->disconnect(this);
    // These connections must come after the disconnect, which drops every connection from the two
    // buttons to this window and would take the new ones with it.
    connect(botao(QStringLiteral("cmdAnterior")), &QPushButton::clicked, this, [this] { anteriorMunicipio(); });
    connect(botao(QStringLiteral("cmdPróximo")), &QPushButton::clicked, this, [this] { proximoMunicipio(); });

    // Enter on the UF runs the UF check instead of the frame's key read; focus on either key
    // part resets the labels and the maintenance buttons.
    campoChave()->installEventFilter(this);
    controle(kAbrev)->installEventFilter(this);
}

// Enter on the UF is consumed here, while focus events are only observed and still reach the
// frame.
bool frmTabMunicipio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == campoChave() || watched == controle(kAbrev)) {
        if (event->type() == QEvent::KeyPress && watched == campoChave()) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // Return is the main key and Enter the one on the keypad; both have to be caught.
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                // The result is not needed, because validaUF() itself shows the message and places
                // the focus.
                validaUF();
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn) {
            // Once the user is back in the key, the buttons may no longer match it; they stay off
            // until validaMunicipio() has looked the pair up again.
            desabilitaManutencao();
            marcaRotulo(findChild<QLabel*>(QStringLiteral("lblDescAbrev")), false);
            // Going back to the UF resets both labels, but entering the abbreviation leaves the UF
            // marked as checked.
            if (watched == campoChave()) marcaRotulo(rotuloChave(), false);
        }
    }
    return RegisterWindow::eventFilter(watched, event);
}

bool frmTabMunicipio::validaUF() {
    // Returns false so that each refusal can be reported and returned in one statement.
    auto falha = [this](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        activateWindow();
        campoChave()->setFocus();
        return false;
    };
    if (valor(kUF).trimmed().isEmpty())
        return falha(QStringLiteral("Código de Unidade de Federação inválido, deverá ser informado."));
    const QString uf = brancos(tiraApostrofo(valor(kUF)), 2);
    // Written back before the query because validaMunicipio() and validaCodigo() take the UF from
    // the field, not from here.
    setValor(kUF, uf);
    try {
        if (!gBancoDados().exists(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"),
                                  {uf}))
            return falha(QStringLiteral("Código de Unidade de Federação não cadastrado, verifique e corrija"));
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return false;
    }
    marcaRotulo(rotuloChave(), true);
    // Moves on only outside validation mode, so the check before a save leaves the focus alone.
    focaSeNaoValidacao(kAbrev);
    return true;
}

// The second part of the key takes the frame's key role: found -> the row is shown (outside
// validation mode) and change/delete are offered; not found -> only insert.
QString frmTabMunicipio::validaMunicipio(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Descrição Abreviada do Município inválida, deverá ser informada.");
    // Brought to the 30 positions of the key before the lookup, and through the reference also in
    // the field.
    v = brancos(tiraApostrofo(v), 30);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ? "
                           "ORDER BY UNIDADE_FEDERACAO, MUNICIPIO"),
            {valor(kUF), v});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    // In validation mode the stored row must not be shown, as it would overwrite the changes about
    // to be saved.
    if (rec && !modoValidacao()) {
        mostraRegistro(*rec);
        // Showing the row has refilled the field; v takes over that text so that the typed one
        // does not replace it.
        v = valor(kAbrev);
    } else if (!modoValidacao()) {
        lembraLeitura(std::nullopt);  // a municipality not found: nothing read
    }
    // Runs in both modes: an existing pair offers change and delete, a new one only insert.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(!rec);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(bool(rec));
    botao(QStringLiteral("cmdExcluir"))->setEnabled(bool(rec));
    marcaRotulo(findChild<QLabel*>(QStringLiteral("lblDescAbrev")), true);
    proximoFoco(kCodigo);
    return {};
}

QString frmTabMunicipio::validaCodigo(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Código do IBGE deverá ser informado.");
    if (!codigos::ehNumero(v)) return QStringLiteral("Código do IBGE deverá ser numérico.");
    // Filled with zeros to seven digits so that equal codes compare equal: 12345 becomes 0012345.
    v = zeros(tiraApostrofo(v.trimmed()), 7);
    // The query leaves out the municipality being edited by UF and abbreviation together, so
    // saving it with its own code gives no warning. A namesake in another UF still counts.
    try {
        // Another municipality with the code is only a warning: municipalities outside the
        // national territory may share one.
        if (gBancoDados().exists(QStringLiteral("SELECT MUNICIPIO FROM GRLAMUNI WHERE COD_MUNIC_IBGE = ? "
                                                "AND (UNIDADE_FEDERACAO <> ? OR MUNICIPIO <> ?)"),
                                 {v, valor(kUF), valor(kAbrev)})) {
            DialogService::instance().message(
                this,
                QStringLiteral("Código do IBGE já cadastrado para outro Município.") + QStringLiteral("\n\r") +
                    QStringLiteral("Caso o Município esteja em  território  nacional deverá possuir código único"),
                MsgIcon::Warning);
            activateWindow();
        }
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
    proximoFoco(kDescricao);
    return {};
}

// Runs before a write and returns false to stop it. The order matters: the abbreviation is looked
// up within the UF, and the test for a shared IBGE code needs both parts in their final form.
bool frmTabMunicipio::validacaoPreGravacao() {
    // The description has no validator of its own, so it is normalized here.
    setValor(kDescricao, brancos(tiraApostrofo(valor(kDescricao)), 80));
    bool ok = false;
    // validaUF() is not attached to a field as a validator, so validation mode is set around it by
    // hand; the other two get it from validaEmModo().
    comModo(QStringLiteral("V"), [&] { ok = validaUF(); });
    return ok && validaEmModo(kAbrev) && validaEmModo(kCodigo);
}

// Repeats the abbreviation check with the mode cleared, so that validaMunicipio() takes the branch
// that shows the stored row.
void frmTabMunicipio::recarregaRegistro() {
    comModo(QString(), [this] { validaCampo(kAbrev); });
}

// The program runs as the module itself, so its IN86 and SPED participants are counted, then
// postal codes, companies and units. The city columns are compared without their trailing
// blanks: postal codes typed in their window keep the city padded to 55.
QList<RegisterWindow::Guard> frmTabMunicipio::guardas() {
    const QVariantList p{brancos(tiraApostrofo(valor(kUF)), 2), brancos(valor(kAbrev), 30)};
    QList<Guard> g;
    // The statements share one parameter list, so each must ask for the UF first and the city
    // second.
    for (const char* sql :
         {"SELECT count(*) AS TITULOS FROM QZCadastroPJPF WHERE UF = ? AND RTRIM(MUNICIPIO) = RTRIM(?)",
          "SELECT count(*) AS TITULOS FROM QZSCadastroPJPF WHERE UF = ? AND RTRIM(MUNICIPIO) = RTRIM(?)",
          "SELECT count(*) AS TITULOS FROM CEP WHERE UF = ? AND RTRIM(Cidade) = RTRIM(?)",
          "SELECT count(*) AS TITULOS FROM Empresa WHERE Estado = ? AND RTRIM(Cidade) = RTRIM(?)",
          "SELECT count(*) AS TITULOS FROM Unidade WHERE Estado = ? AND RTRIM(Cidade) = RTRIM(?)"})
        g << Guard{QString::fromUtf8(sql), p, kMsgCityInUse};
    return g;
}

// The name arrives in capitals, hence the comparison with toUpper(); false means that the key was
// not handled here.
bool frmTabMunicipio::consultaF2(const QString& upperName) {
    if (upperName != kAbrev.toUpper()) return false;
    // The list is limited to the UF now in the key field, so its content depends on that field
    // being filled first.
    consultaCodigo(this, qobject_cast<QLineEdit*>(controle(kAbrev)), QStringLiteral("Selecione um Município"),
                        QStringLiteral("SELECT MUNICIPIO as Codigo, DESC_MUNICIPIO as Nome FROM GRLAMUNI "
                                       "WHERE UNIDADE_FEDERACAO  = ? ORDER BY 1 "),
                        {valor(kUF)});
    return true;
}

void frmTabMunicipio::limpar() {
    RegisterWindow::limpar();
    marcaRotulo(rotuloChave(), false);
    marcaRotulo(findChild<QLabel*>(QStringLiteral("lblDescAbrev")), false);
}

void frmTabMunicipio::anteriorMunicipio() { navegaMunicipio(true); }
void frmTabMunicipio::proximoMunicipio() { navegaMunicipio(false); }

// Compares the two key parts as one text of 2 + 30 characters. Both must have their full width, or
// the abbreviation would start at another position than in the stored keys and the neighbour found
// would be wrong.
void frmTabMunicipio::navegaMunicipio(bool paraTras) {
    setValor(kUF, brancos(tiraApostrofo(valor(kUF)), 2));
    setValor(kAbrev, brancos(tiraApostrofo(valor(kAbrev)), 30));
    // SQL Server and Sybase join text with +, other dialects with ||. The blanks around the
    // expression keep it apart from WHERE and the comparison sign.
    const QString expr = gSessao().gDialetoSQL == QLatin1String("SQLSERVER") ||
                                 gSessao().gDialetoSQL == QLatin1String("SYBASESRV")
                             ? QStringLiteral(" UNIDADE_FEDERACAO+MUNICIPIO ")
                             : QStringLiteral(" UNIDADE_FEDERACAO||MUNICIPIO ");
    const QString sql = paraTras ? QStringLiteral("SELECT * FROM GRLAMUNI WHERE") + expr +
                                       QStringLiteral("< ? ORDER BY UNIDADE_FEDERACAO DESC, MUNICIPIO DESC")
                                 : QStringLiteral("SELECT * FROM GRLAMUNI WHERE") + expr +
                                       QStringLiteral("> ? ORDER BY UNIDADE_FEDERACAO ASC, MUNICIPIO ASC");
    // The parameter is given as a function so that it is read from the fields again after the wrap
    // has changed them.
    navegaPor(sql, [this] { return QVariantList{valor(kUF) + valor(kAbrev)}; }, [&] {
        // Past either end the walk goes on from the other end.
        const QChar c = paraTras ? QLatin1Char('Z') : QLatin1Char(' ');
        // Going back past the first row sets 32 times Z, and the descending search then starts at
        // the last row; going forward past the last sets 32 blanks and starts at the first.
        setValor(kUF, QString(2, c));
        setValor(kAbrev, QString(30, c));
    });
}

// Opens the check against the IBGE list with this window as parent. Both ways out must enable the
// window and restore the cursor once, since override cursors are stacked.
frmVerMIBGE* frmTabMunicipio::verificaMunicipio() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    auto* ver = new frmVerMIBGE(this);
    if (!ver->inicia()) {
        // The IBGE list could not be opened: the error was shown; this window goes on.
        delete ver;
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        return nullptr;
    }
    // The search starts from what is on the screen, saved or not, and is filled in before the
    // window is shown.
    ver->setValor(QStringLiteral("txtUF"), valor(kUF));
    ver->setValor(QStringLiteral("txtCidade"), valor(kAbrev));
    ver->setValor(QStringLiteral("txtCodMunicipio"), valor(kCodigo));
    setEnabled(true);
    abreSubJanela(this, ver);
    // Focus returns to the button once the verification window is destroyed, so the returned
    // pointer is valid only until then.
    connect(ver, &QObject::destroyed, this, [this] {
        if (QPushButton* b = botao(QStringLiteral("cmdVerMUNI"))) b->setFocus();
    });
    QApplication::restoreOverrideCursor();
    return ver;
}

}  // namespace vexqz
