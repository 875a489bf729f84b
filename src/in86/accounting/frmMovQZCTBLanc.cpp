/*
 * Edits the accounting entries of the session's company, one QZCtbLanc row at a time. The
 * constructor describes keys, fields and validators in a Config, and RegisterWindow builds the
 * controls from it and supplies the base steps that the overrides extend. A validator may rewrite
 * the text it is given; it returns an empty string to accept it or a message to refuse it. The
 * history sits outside the Config in m_historico, so loading, clearing, checking and writing each
 * handle it beside the base step, and the event filter looks after its keys and its hint.
 */
#include "in86/accounting/frmMovQZCTBLanc.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "tools/Consulta.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/accounting/RegrasContabeis.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/frame/In86Window.h"
#include "platform/Database.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::ConfigLancamentos, in86::descriptionPanel,
    in86::JanelaGeradorIN86, in86::kCodigoBranco, in86::kSinalInvalido, in86::kValorInvalido,
    in86::SinalValido, in86::ValorDigitado;

// Lists only accounts of type 'A', the same limit the account validators put in their own query,
// so a code picked here is one they can find. The single placeholder is the company, bound in
// consultaF2.
QString sqlContaAnalitica() {
    return u"SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'A' "
           "ORDER BY CodigoConta"_s;
}

QString sqlCentroCusto() {
    return u"SELECT CentroCusto as Codigo, Descricao AS Nome FROM QZCentroCusto WHERE CODIGOEMP = ? ORDER BY CentroCusto"_s;
}

// The order matters: the Config is completed, build() creates the controls, and only then can they
// be fetched by name to be sized, given description labels and put in tab order.
frmMovQZCTBLanc::frmMovQZCTBLanc(QWidget* parent) : RegisterWindow(parent) {
    // Both queries return one column and take the company first and the code second, the order in
    // which validaCodigo binds them.
    const QString sqlConta =
        u"SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND TIPOCONTA = 'A'"_s;
    const QString sqlCentro = u"SELECT DESCRICAO FROM QZCentroCusto WHERE CODIGOEMP = ? AND CENTROCUSTO = ?"_s;
    Config c{
        .windowName = u"frmMovQZCTBLanc"_s,
        .title = u"Cadastro de Lançamentos Contábeis"_s,
        .table = u"QZCtbLanc"_s,
        .scopeColumns = {u"CODIGOEMP"_s},
        .scopeValues = {gSessao().gCodigoEmp},
        .keyChain = {{.name = u"txtNúmeroArq"_s, .label = u"Número de Arquivamento"_s, .column = u"NUMEROARQUIVO"_s,
                      .width = 12, .pad = Pad::Blank,
                      .hint = u"Informe o Número de Arquivamento, para identificação do documento lastredor da operação."_s,
                      .blankMessage = kCodigoBranco}},
        .keyColumn = u"NUMEROLANC"_s,
        .keyWidth = 12,
        .keyLabel = u"Número do Lançamento"_s,
        .keyControlName = u"txtNúmeroLanc"_s,
        .keyLabelName = u"lblNúmeroLanc"_s,
        .keyHint = u"Informe o número do lançamento."_s,
        .blankKeyMessage = kCodigoBranco,
        .fields =
            {
                {.name = u"txtDataAtual"_s, .label = u"Data do Lançamento"_s, .column = u"DATALANCAMENTO"_s,
                 .kind = Kind::Date, .width = 8, .hint = u"Informe a data do lançamento. F2 - Consulta o Calendário."_s,
                 .validator =
                     [](QString& v) {
                         // Today is accepted and tomorrow refused. Text that does not parse gives
                         // a null date, which compares lower than a valid one, so it is not
                         // refused here as a future date.
                         if (QDate::fromString(v, u"ddMMyyyy"_s) > DataServidor().date())
                             return u"Data não pode ser a futuro. Verifique e corrija."_s;
                         return QString();
                     },
                 .calendar = true, .blankMessage = u"Informe a data do lançamento."_s,
                 .invalidMessage = u"Data inválida. Verifique e corrija."_s},
                {.name = u"txtCódigoConta"_s, .label = u"Código da Conta"_s, .column = u"CODIGOCONTA"_s, .width = 28,
                 .pad = Pad::Blank, .hint = u"Informe o Código da Conta Contábil. F2- Consulta Conta Contábil"_s,
                 .validator =
                     [this, sqlConta](QString& v) {
                         // The message in the last argument makes this code mandatory. The cost
                         // centre and the counterpart pass an empty one, and so may be left blank.
                         return validaCodigo(v, u"txtCódigoConta"_s, u"txtDescriçãoConta"_s, sqlConta, u"txtCentroCusto"_s,
                                             u"Conta Contábil deverá ser informada, verifique e corrija"_s);
                     },
                 .row = 3, .col = 0},
                {.name = u"txtCentroCusto"_s, .label = u"Código do Centro de Custos/Despesa"_s,
                 .column = u"CENTROCUSTO"_s, .width = 28, .pad = Pad::Blank,
                 .hint = u"Informe o Código do Centro de Custo. F2- Consulta Centros de Custo."_s,
                 .validator =
                     [this, sqlCentro](QString& v) {
                         return validaCodigo(v, u"txtCentroCusto"_s, u"txtDescriçãoCC"_s, sqlCentro, u"txtCódigoContaC"_s, {});
                     },
                 .row = 4, .col = 0},
                {.name = u"txtCódigoContaC"_s, .label = u"Código da Contrapartida"_s, .column = u"CODIGOCONTAC"_s,
                 .width = 28, .pad = Pad::Blank,
                 .hint = u"Informe o Código da Contapartida. F2- Consulta Conta Contábil"_s,
                 .validator =
                     [this, sqlConta](QString& v) {
                         return validaCodigo(v, u"txtCódigoContaC"_s, u"txtDescriçãoContaC"_s, sqlConta, u"txtValorLançamento"_s, {});
                     },
                 .row = 5, .col = 0},
                {.name = u"txtValorLançamento"_s, .label = u"Valor"_s, .column = u"VALOR"_s, .kind = Kind::Amount,
                 .width = 23, .hint = u"Informe o valor do lançamento"_s,
                 .validator =
                     [this](QString& v) {
                         iconeFalha(MsgIcon::None);
                         // False refuses zero, so the "0" that the window shows at the start and
                         // after clearing has to be replaced before an entry is accepted.
                         const auto n = ValorDigitado(v, false);
                         if (!n) return kValorInvalido;
                         // The accepted amount goes back into the field with two decimals, so the
                         // user sees the value as it was understood.
                         v = n->toDisplay(2);
                         proximoFoco(u"txtSinal"_s);
                         return QString();
                     },
                 .row = 6, .col = 0, .ownCheck = true, .nullAsZero = true},
                {.name = u"txtSinal"_s, .label = u"Sinal"_s, .column = u"SINAL"_s, .kind = Kind::Combo, .width = 1,
                 .items = {u"D"_s, u"C"_s},
                 .hint = u"Informe o sinal do Lançamento (D) para débito ou (C) para crédito"_s,
                 .validator =
                     [this](QString& v) {
                         iconeFalha(MsgIcon::None);
                         if (!SinalValido(v)) return kSinalInvalido;
                         // The history is no field of the frame: the focus is moved here, and the
                         // frame, finding no control of that name, leaves it there.
                         proximoFoco(u"txtHistórico"_s);
                         // In validation mode the focus must stay where it is, as the check then
                         // runs without the user having left the field.
                         if (!modoValidacao()) m_historico->setFocus();
                         return QString();
                     },
                 .validateOnClick = true, .row = 6, .col = 2},
            },
        .hintIncluir = u"Incluir um novo lançamento contábil no cadastro"_s,
        .hintAlterar = u"Alterar os dados de um lançamento contábil no cadastro"_s,
        .hintExcluir = u"Excluir os dados de um lançamento contábil no cadastro"_s,
        .buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true},
        .previousCaption = u"&Anterior"_s,
        .wrapLow = QString(12, u' '),
        .wrapHigh = u"ZZZZZZZZZZZZ"_s,
    };
    // Has to run before build(), which takes the configuration as it stands at that point.
    in86RegisterDefaults(c);
    build(c);
    if (auto* v = qobject_cast<QLineEdit*>(controle(u"txtValorLançamento"_s))) v->setAlignment(Qt::AlignRight);
    // The codes at their width, so their descriptions have room beside them.
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const char* n : {"txtCódigoConta", "txtCentroCusto", "txtCódigoContaC"})
        controle(QString::fromUtf8(n))->setMaximumWidth(w * 30);
    for (const char* n : {"txtDataAtual", "txtValorLançamento"}) controle(QString::fromUtf8(n))->setMaximumWidth(w * 24);
    // Room for a whole description (45 capitals, as wide as some 34 "W").
    layoutCampos()->addWidget(descriptionPanel(this, u"txtDescriçãoConta"_s, 34), 3, 2, 1, 2);
    layoutCampos()->addWidget(descriptionPanel(this, u"txtDescriçãoCC"_s, 34), 4, 2, 1, 2);
    layoutCampos()->addWidget(descriptionPanel(this, u"txtDescriçãoContaC"_s, 34), 5, 2, 1, 2);
    auto* rotulo = new QLabel(u"Histórico"_s, this);
    m_historico = new QPlainTextEdit(this);
    m_historico->setObjectName(u"txtHistórico"_s);
    m_historico->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_historico->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_historico->setFixedHeight(m_historico->fontMetrics().height() * 4 + 12);
    // Without this, Tab would insert a tab character into the history and the tab order set below
    // would stop here.
    m_historico->setTabChangesFocus(true);
    // Routes the box's key and focus events through eventFilter, where Enter, the hint and the
    // clean-up on leaving are handled.
    m_historico->installEventFilter(this);
    // The row count is read after the fields and description labels are placed, so it gives the
    // first free row below them.
    const int linha = layoutCampos()->rowCount();
    layoutCampos()->addWidget(rotulo, linha, 0);
    layoutCampos()->addWidget(m_historico, linha, 1, 1, 3);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // The generator window is passed as a factory, so it is created when the function is called
    // and not together with this window.
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigLancamentos()); });
    // Gives the new window the same starting amount that limpaCampos restores.
    setValor(u"txtValorLançamento"_s, u"0"_s);
    // Tab: the fields down to the history, the buttons, and the sign last.
    QWidget* anterior = controle(u"txtValorLançamento"_s);
    QList<QWidget*> ordem{m_historico};
    for (const char* n : {"cmdIncluir", "cmdExcluir", "cmdAlterar", "cmdLimpar", "cmdFim", "cmdPróximo", "cmdAnterior",
                          "cmdImportar", "cmdExportação", "txtSinal"})
        if (QWidget* w = controle(QString::fromUtf8(n))) ordem << w;
    // Each widget is linked to the one before it: amount to history, history to cmdIncluir, and so
    // on down to txtSinal. A name without a control was left out of the list, so the chain has no
    // gap.
    for (QWidget* w : std::as_const(ordem)) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    resize(820, 520);
}

// Shared by the three code fields. It pads the code in v, shows its description in the label named
// by descricao and chooses the next focus: proximo when the code is found or left blank, campo
// when it is unknown. Only a blank mandatory code or a database error yields a message.
QString frmMovQZCTBLanc::validaCodigo(QString& v, const QString& campo, const QString& descricao, const QString& sql, const QString& proximo,
                                      const QString& vazio) {
    // Cleared before any check, so the description of an earlier code cannot remain beside a
    // refused, blank or unknown one.
    auto* rotulo = findChild<QLabel*>(descricao);
    if (rotulo) rotulo->clear();
    if (v.trimmed().isEmpty() && !vazio.isEmpty()) return vazio;
    // Brings the code to exactly 28 characters, the column's width, before it is looked up: "1101"
    // gets 24 blanks, and longer text is cut.
    v = TiraApostrofo(v).leftJustified(28, u' ', true);
    // A blank optional code needs no query; it leaves as 28 blanks with its label empty.
    if (v.trimmed().isEmpty()) {
        proximoFoco(proximo);
        return {};
    }
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(sql, {gSessao().gCodigoEmp, v});
    } catch (const DatabaseError& e) {
        // The text from erroFatal becomes the validator's result, so a failed query is not
        // mistaken for an unknown code, which would be accepted.
        return erroFatal(e);
    }
    // A code not in the tables is kept as typed: the focus stays for a second look.
    if (!r) {
        proximoFoco(campo);
        return {};
    }
    if (rotulo) rotulo->setText(r->value(0).toString().trimmed());
    proximoFoco(proximo);
    return {};
}

// Returns true only when the base checks pass and both sign and history are filled; each failure
// found here puts the focus on the control to be completed.
bool frmMovQZCTBLanc::validacaoPreGravacao() {
    // The history is cut or padded to 150 characters and put back in the box first, because
    // valoresGravacao reads the box and so the text checked is the text written.
    const QString h = TiraApostrofo(m_historico->toPlainText()).leftJustified(150, u' ', true);
    m_historico->setPlainText(h);
    if (!RegisterWindow::validacaoPreGravacao()) return false;
    if (valor(u"txtSinal"_s).trimmed().isEmpty()) {
        controle(u"txtSinal"_s)->setFocus();
        return false;
    }
    if (h.trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Histórico inválido, não pode estar em branco"_s, MsgIcon::Warning);
        m_historico->setFocus();
        return false;
    }
    return true;
}

// The fields are the frame's; what stays here is no field's value: the server's day where the
// stored date is none, the history (a box of several lines, no field of the frame) and the
// descriptions of the codes.
void frmMovQZCTBLanc::carregaRegistro(const QSqlRecord& r) {
    // The base step has to come first: it fills the fields, and the date test and the description
    // look-ups below read what it loaded.
    RegisterWindow::carregaRegistro(r);
    if (valor(u"txtDataAtual"_s).trimmed().isEmpty())
        setValor(u"txtDataAtual"_s, DataServidor().date().toString(u"ddMMyyyy"_s));
    // A null history turns into an empty string, so the box does not keep the text of the record
    // shown before.
    m_historico->setPlainText(r.value(u"HISTORICO"_s).toString());
    // The descriptions of the codes shown.
    for (const char* n : {"txtCódigoConta", "txtCentroCusto", "txtCódigoContaC"}) validaEmModo(QString::fromUtf8(n));
}

// Proposes the server's day for a key not yet in the table. An existing record keeps its own date,
// and validation mode is left out so that a date already typed is not overwritten.
void frmMovQZCTBLanc::chaveValidada(bool existe) {
    if (!existe && !modoValidacao()) setValor(u"txtDataAtual"_s, DataServidor().date().toString(u"ddMMyyyy"_s));
}

// The history is a box of several lines, no field of the frame.
QList<QPair<QString, QVariant>> frmMovQZCTBLanc::valoresGravacao() {
    auto out = RegisterWindow::valoresGravacao();
    // The history is appended as one more column and value behind those of the frame. A text
    // already 150 characters long passes unchanged.
    out << qMakePair(u"HISTORICO"_s, QVariant(m_historico->toPlainText().leftJustified(150, u' ', true)));
    return out;
}

void frmMovQZCTBLanc::limpaCampos() {
    // Runs before the amount is set, otherwise clearing the fields would wipe the "0" again.
    RegisterWindow::limpaCampos();
    for (const char* n : {"txtDescriçãoConta", "txtDescriçãoCC", "txtDescriçãoContaC"})
        if (auto* l = findChild<QLabel*>(QString::fromUtf8(n))) l->clear();
    setValor(u"txtValorLançamento"_s, u"0"_s);
    m_historico->clear();
}

// Names arrive in upper case, accents included. True means the key was dealt with here, even when
// no line edit has the focus; other names return false.
bool frmMovQZCTBLanc::consultaF2(const QString& upperName) {
    const QVariantList emp{gSessao().gCodigoEmp};
    if (upperName == u"TXTCÓDIGOCONTA"_s || upperName == u"TXTCÓDIGOCONTAC"_s) {
        // Both account fields share this branch, so the focused edit decides which of them
        // receives the chosen code.
        auto* e = qobject_cast<QLineEdit*>(focusWidget());
        if (e) consultaCodigo(this, e, u"Selecione uma Conta Contábil"_s, sqlContaAnalitica(), emp);
        return true;
    }
    if (upperName == u"TXTCENTROCUSTO"_s) {
        auto* e = qobject_cast<QLineEdit*>(focusWidget());
        if (e) consultaCodigo(this, e, u"Selecione um Centro de Custo"_s, sqlCentroCusto(), emp);
        return true;
    }
    return false;
}

bool frmMovQZCTBLanc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_historico) {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // The history never takes a line break: Enter moves on.
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                // Goes to the first enabled button in this order: with cmdIncluir disabled and
                // cmdAlterar enabled, Enter lands on cmdAlterar.
                for (const char* n : {"cmdIncluir", "cmdAlterar", "cmdFim"})
                    if (QPushButton* b = botao(QString::fromLatin1(n)); b && b->isEnabled()) {
                        b->setFocus();
                        break;
                    }
                // Consumes the key even if none of the buttons is enabled, so the box never sees
                // Enter.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            comentario()->setText(u"Informe o histórico do lançamento."_s);
        } else if (event->type() == QEvent::FocusOut) {
            const QString t = TiraApostrofo(m_historico->toPlainText());
            // Replaced only when the text really changed, since setPlainText also resets the
            // cursor and the undo history.
            if (t != m_historico->toPlainText()) m_historico->setPlainText(t);
        }
        // Lets the box process its own typing and focus events; they are not passed to the base
        // filter, which receives only those of other objects.
        return false;
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
