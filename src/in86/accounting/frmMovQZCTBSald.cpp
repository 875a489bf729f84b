/*
 * Builds the window that keeps one account's balance for one month on top of RegisterWindow: a
 * Config describes key, fields and buttons, and a month edit of its own goes above the frame's
 * grid. The month comes first: validaMes accepts it and lembraMes hands it to the frame as part of
 * the scope in which the account code finds its row. The validators then lead the focus down the
 * amounts, and the credits trigger the closing balance. Saving checks month and opening sign
 * before the frame's own checks. Browsing starts from m_mes and the account shown, and a row found
 * sets both again.
 */
#include "in86/accounting/frmMovQZCTBSald.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/FormWindow.h"
#include "tools/Consulta.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/accounting/RegrasContabeis.h"
#include "in86/accounting/frmMovQZCTBLanc.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/frame/In86Window.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::ConfigSaldos, in86::descriptionPanel,
    in86::JanelaGeradorIN86, in86::kSinalInvalido, in86::kValorInvalido, in86::placeBeside,
    in86::SaldoFinal, in86::SaldoSinal, in86::SinalValido, in86::storedNumber, in86::ValorDigitado;

namespace {
// The constructor aligns these four to the right and limpaCampos sets them to 0; an amount added
// to the window belongs here too.
const QStringList kMontantes{u"txtValorSaldoIni"_s, u"txtValorSaldoDeb"_s, u"txtValorSaldoCre"_s, u"txtValorSaldoFin"_s};

// Text that is no valid amount counts as zero, so the closing balance can be computed at any
// moment without an error path.
Valor montante(const QString& texto) { return ValorDigitado(texto, true).value_or(Valor{}); }

}  // namespace

// Describes the frame's fields first, lets build() make them, and only then adds the month row,
// the two file buttons and the tab order, which look up controls that build() has made.
frmMovQZCTBSald::frmMovQZCTBSald(QWidget* parent) : RegisterWindow(parent) {
    auto sinal = [this](const QString& nome, const QString& hint, const QString& proximo, bool calculado) {
        Field f{.name = nome, .label = u"Sinal"_s, .kind = Kind::Combo, .width = 1, .items = {u"D"_s, u"C"_s},
                .hint = hint, .validator = [this, proximo](QString& v) {
                    iconeFalha(MsgIcon::None);
                    if (!SinalValido(v)) return kSinalInvalido;
                    // An empty proximo leaves the focus where it is; the closing sign is declared
                    // that way.
                    if (!proximo.isEmpty()) proximoFoco(proximo);
                    return QString();
                }};
        f.validateOnClick = true;
        f.readOnly = calculado;
        return f;
    };
    auto valor = [this](const QString& nome, const QString& coluna, const QString& rotulo, const QString& hint,
                        const QString& proximo, int linha) {
        // The validator gets the field to go to next; validaMontante takes an empty one as the
        // sign that the credits were just entered.
        Field f{.name = nome, .label = rotulo, .width = 23, .hint = hint,
                .validator = [this, proximo](QString& v) { return validaMontante(v, proximo); }};
        f.row = linha;
        return storedNumber(f, coluna, Kind::Amount);
    };
    Field ini = valor(u"txtValorSaldoIni"_s, u"VALORSALDOINI"_s, u"Valor do Saldo Inicial do Mês"_s,
                      u"Informe o valor do saldo inicial no mês informado."_s, u"txtSinalIni"_s, 2);
    Field sIni = sinal(u"txtSinalIni"_s, u"Informe o sinal do saldo inicial (D) para débito ou (C) para crédito"_s,
                       u"txtValorSaldoDeb"_s, false);
    sIni.column = u"SINALSALDOINI"_s;
    sIni.row = 2;
    sIni.col = 2;
    Field deb = valor(u"txtValorSaldoDeb"_s, u"VALORDEBITO"_s, u"Valor Total dos Débitos"_s,
                      u"Informe o valor total em débitos no mês informado"_s, u"txtValorSaldoCre"_s, 3);
    Field cre = valor(u"txtValorSaldoCre"_s, u"VALORCREDITO"_s, u"Valor Total dos Créditos"_s,
                      u"Informe o valor total em créditos no mês informado"_s, {}, 4);
    // It names itself as the next field: an empty name would send it down the branch of
    // validaMontante meant for the credits.
    Field fin = valor(u"txtValorSaldoFin"_s, u"VALORSALDOFIN"_s, u"Valor do Saldo Final do Mês"_s,
                      u"Valor do saldo final no mês informado."_s, u"txtValorSaldoFin"_s, 5);
    fin.readOnly = true;
    Field sFin = sinal(u"txtSinalFin"_s, u"Sinal do saldo final (D) para débito ou (C) para crédito"_s, {}, true);
    sFin.column = u"SINALSALDOFIN"_s;
    sFin.row = 5;
    sFin.col = 2;
    Config c{
        .windowName = u"frmMovQZCTBSald"_s,
        .title = u"Cadastro de Saldos Contábeis Mensais"_s,
        .table = u"QZCtbSaldo"_s,
        .scopeColumns = {u"CODIGOEMP"_s, u"DATASALDOINI"_s},
        .scopeValues = {gSessao().gCodigoEmp, QString()},
        .keyColumn = u"CODIGOCONTA"_s,
        .keyWidth = 28,
        .keyLabel = u"Código da Conta"_s,
        .keyControlName = u"txtCódigoConta"_s,
        .keyLabelName = u"lblCódigoConta"_s,
        .keyHint = u"Informe o Código da Conta Contábil. F2- Consulta Conta Contábil"_s,
        .blankKeyMessage = u"Código inválido, não pode ser brancos"_s,
        .fields = {ini, sIni, deb, cre, fin, sFin},
        .hintIncluir = u"Incluir um novo Saldo contábil no cadastro"_s,
        .hintAlterar = u"Alterar os dados do Saldo contábil no cadastro"_s,
        .hintExcluir = u"Excluir os dados do Saldo contábil no cadastro"_s,
        .buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true},
        .previousCaption = u"&Anterior"_s,
    };
    // Runs when the key is checked and again from carregaRegistro, so it only refreshes the
    // description. It returns an empty message on every path, which means the code is accepted.
    c.keyValidator = [this](QString& k) {
        auto* d = findChild<QLabel*>(u"txtDescriçãoConta"_s);
        // Cleared before the query, so a code that finds nothing does not keep the description of
        // the account before it.
        d->clear();
        // An account outside the chart is accepted: the description stays blank.
        if (const auto r = gBancoDados().first(
                u"SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND TIPOCONTA = 'A'"_s,
                {gSessao().gCodigoEmp, k}))
            d->setText(r->value(0).toString().trimmed());
        return QString();
    };
    c.keyLookupTitle = u"Selecione uma Conta Contábil"_s;
    c.keyLookupSql = sqlContaAnalitica();
    c.keyLookupParams = {gSessao().gCodigoEmp};
    in86RegisterDefaults(c);
    build(c);
    for (const QString& n : kMontantes)
        if (auto* e = qobject_cast<QLineEdit*>(controle(n))) e->setAlignment(Qt::AlignRight);
    // The account's description beside its code, its room kept whatever it says.
    placeBeside(layoutCampos(), campoChave(), descriptionPanel(this, u"txtDescriçãoConta"_s));

    auto* linha = new QHBoxLayout;
    m_rotuloMes = new QLabel(u"Mês do Saldo"_s, this);
    m_mesEdit = new MaskedEdit(u"##/####"_s, this);
    m_mesEdit->setPromptChar(u' ');
    m_mesEdit->setObjectName(u"txtDataAtual"_s);
    m_mesEdit->installEventFilter(this);
    // The month sits above the field grid: its label takes the grid's label column so the edits line up.
    int larguraRotulos = 0;
    // A grid cell may be empty or hold a layout instead of a widget, hence both tests before the
    // width is measured.
    for (int r = 0; r < layoutCampos()->rowCount(); ++r)
        if (QLayoutItem* it = layoutCampos()->itemAtPosition(r, 0); it && it->widget())
            larguraRotulos = qMax(larguraRotulos, it->widget()->sizeHint().width());
    m_rotuloMes->setMinimumWidth(larguraRotulos);
    linha->setSpacing(layoutCampos()->horizontalSpacing());
    linha->addWidget(m_rotuloMes);
    linha->addWidget(m_mesEdit);
    linha->addStretch(1);
    // The cast relies on the window's top layout being a QVBoxLayout; index 0 puts the month above
    // everything the frame laid out.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, linha);

    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigSaldos()); });
    // Made after the frame's controls, the month goes first and the two buttons after the
    // browsing pair: the fields, then the buttons, then the grid.
    QList<QWidget*> cadeia{m_mesEdit, campoChave()};
    for (const Field& f : c.fields) cadeia << controle(f.name);
    for (const QString& b : {u"cmdIncluir"_s, u"cmdAlterar"_s, u"cmdExcluir"_s, u"cmdLimpar"_s, u"cmdFim"_s,
                             u"cmdAnterior"_s, u"cmdPróximo"_s})
        cadeia << controle(b);
    cadeia << imp << ger << grade();
    // A name without a control would leave a null in the chain, so nulls go before the tab order
    // is set.
    cadeia.removeAll(nullptr);
    encadeiaTab(cadeia);
    // Called from the constructor, this runs the version of this class, so the window opens with
    // amounts at 0 and both signs blank.
    limpaCampos();
    resize(780, 460);
}

// Keeps the month as DDMMYYYY and gives the frame the stored form YYYYMMDD: "01032024" becomes
// "2024" + "03" + "01", that is "20240301". An empty text empties the month in the scope too. The
// two must change together, or the frame would look for rows in another month than the one
// remembered.
void frmMovQZCTBSald::lembraMes(const QString& ddmmaaaa) {
    m_mes = ddmmaaaa;
    const QString gravado = m_mes.isEmpty() ? QString() : m_mes.mid(4, 4) + m_mes.mid(2, 2) + m_mes.left(2);
    defineEscopo({gSessao().gCodigoEmp, gravado});
}

// Forgets the month first and remembers it again only after every check has passed, so a refusal
// leaves no earlier month in the scope for a later write to land in.
bool frmMovQZCTBSald::validaMes() {
    lembraMes({});
    auto falha = [this](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        m_mesEdit->setFocus();
        return false;
    };
    QString m = m_mesEdit->typedText().trimmed();
    if (m.isEmpty()) return falha(u"Informe o mês do saldo."_s);
    // Compared as text, which works for two digits: "00" sorts below "01" and "13" above "12", so
    // both are refused.
    if (m.left(2) < u"01"_s || m.left(2) > u"12"_s) return falha(u"Mês inválido, formato incorreto."_s);
    m = AnoComSeculo(m);
    // The month is tested through its first day: "032024" is read as "01032024", 1 March 2024. The
    // size test beside it refuses a text that did not end up as MMYYYY.
    const QDate primeiro = QDate::fromString(u"01"_s + m, u"ddMMyyyy"_s);
    if (m.size() != 6 || !primeiro.isValid()) return falha(u"Mês inválido. Verifique e corrija."_s);
    m_mesEdit->setTypedText(m);
    // Since the first day is compared with the server's date, the current month passes from its
    // first day on, and the next one is refused until it begins.
    if (primeiro > DataServidor().date()) return falha(u"Mês não pode ser a futuro. Verifique e corrija."_s);
    lembraMes(u"01"_s + m);
    marcaRotulo(m_rotuloMes, true);
    // Under the "V" mode set by validacaoPreGravacao the focus stays put; otherwise an accepted
    // month leads on to the account code.
    if (!modoValidacao()) campoChave()->setFocus();
    return true;
}

// Rewrites the amount with two decimals and moves on. With a next field it stops there; without
// one it is the credits field, and the closing balance is computed as well.
QString frmMovQZCTBSald::validaMontante(QString& v, const QString& proximo) {
    iconeFalha(MsgIcon::None);
    const auto n = ValorDigitado(v, true);
    if (!n) return kValorInvalido;
    v = n->toDisplay(2);
    if (!proximo.isEmpty()) {
        proximoFoco(proximo);
        return {};
    }
    // The credits close the month: the closing balance is computed, then the first button.
    setValor(u"txtValorSaldoCre"_s, v);
    // The calculation reads the controls and not v, so the credits had to be put into their field
    // first.
    calculaSaldoFinal();
    // Goes to the first enabled button in this order: include, change, then finish when neither of
    // the others is available.
    for (const char* b : {"cmdIncluir", "cmdAlterar", "cmdFim"})
        if (QPushButton* p = botao(QString::fromLatin1(b)); p && p->isEnabled()) {
            proximoFoco(QString::fromLatin1(b));
            break;
        }
    return {};
}

// Takes the opening balance with its sign, the debits and the credits from the screen, and sets
// the closing amount and its sign from the same result so that they stay a pair.
void frmMovQZCTBSald::calculaSaldoFinal() {
    const SaldoSinal s = SaldoFinal(montante(valor(u"txtValorSaldoIni"_s)), valor(u"txtSinalIni"_s),
                                    montante(valor(u"txtValorSaldoDeb"_s)), montante(valor(u"txtValorSaldoCre"_s)));
    setValor(u"txtValorSaldoFin"_s, s.valor.toDisplay(2));
    setValor(u"txtSinalFin"_s, s.sinal);
}

bool frmMovQZCTBSald::validacaoPreGravacao() {
    bool ok = false;
    // The month is checked again because its text may have been edited since Enter; this also sets
    // the scope afresh from what is on the screen. The mode keeps validaMes from moving the focus
    // to the account during a save.
    comModo(u"V"_s, [&] { ok = validaMes(); });
    if (!ok) return false;
    if (!SinalValido(valor(u"txtSinalIni"_s))) {
        DialogService::instance().message(this, kSinalInvalido, MsgIcon::None);
        controle(u"txtSinalIni"_s)->setFocus();
        return false;
    }
    return RegisterWindow::validacaoPreGravacao();
}

// The fields are the frame's; the month is no field of the frame (it scopes the row) and the
// account's description is not a column of the row.
void frmMovQZCTBSald::carregaRegistro(const QSqlRecord& r) {
    const QString d = r.value(u"DATASALDOINI"_s).toString();
    const QDate data = QDate::fromString(d, u"yyyyMMdd"_s);
    if (data.isValid()) {
        // Stored "20240301" shows as "032024" and is remembered as "01032024".
        m_mesEdit->setTypedText(d.mid(4, 2) + d.left(4));
        lembraMes(data.toString(u"ddMMyyyy"_s));
    } else {
        // A row without a readable date falls back to the server's current month, so edit and
        // scope still agree.
        const QString mes = DataServidor().date().toString(u"MMyyyy"_s);
        m_mesEdit->setTypedText(mes);
        lembraMes(u"01"_s + mes);
    }
    RegisterWindow::carregaRegistro(r);
    auto* desc = findChild<QLabel*>(u"txtDescriçãoConta"_s);
    QString k = campoChave()->text();
    // The base call has just put the account code in its field; running the key's check on a copy
    // of it fills in the description.
    if (config().keyValidator && desc) config().keyValidator(k);
}

// The closing balance and its sign are computed, never typed: the frame writes no field shown only.
QList<QPair<QString, QVariant>> frmMovQZCTBSald::valoresGravacao() {
    return RegisterWindow::valoresGravacao() << qMakePair(u"VALORSALDOFIN"_s, montante(valor(u"txtValorSaldoFin"_s)).toVariant(2))
                                             << qMakePair(u"SINALSALDOFIN"_s, QVariant(valor(u"txtSinalFin"_s)));
}

// Leaves the month alone, both the edit and m_mes: only the row's own fields and the description
// are emptied.
void frmMovQZCTBSald::limpaCampos() {
    RegisterWindow::limpaCampos();
    if (auto* d = findChild<QLabel*>(u"txtDescriçãoConta"_s)) d->clear();
    for (const QString& n : kMontantes) setValor(n, u"0"_s);
    setValor(u"txtSinalIni"_s, QString());
    setValor(u"txtSinalFin"_s, QString());
}

void frmMovQZCTBSald::limpar() {
    RegisterWindow::limpar();
    m_mesEdit->setTypedText({});
    marcaRotulo(m_rotuloMes, false);
    // Taking the focus raises the FocusIn handled in eventFilter, which disables the maintenance
    // buttons and sets the hint.
    m_mesEdit->setFocus();
}

// m_mesEdit is null until the constructor makes it, after build(); a call arriving before then
// goes to the account code instead.
void frmMovQZCTBSald::vaiParaChave() {
    if (m_mesEdit) m_mesEdit->setFocus();
    else RegisterWindow::vaiParaChave();
}

// Walks the rows by month and then account, comparing the pair as a whole: after the last account
// of "20240301" comes the first account of the next stored month. Going back turns both the
// comparison and the order of both columns, so the nearest row comes first either way.
void frmMovQZCTBSald::navegaSaldo(bool paraTras) {
    const QString op = paraTras ? u"<"_s : u">"_s;
    const QString dir = paraTras ? u" DESC"_s : QString();
    const QString sql = u"SELECT * FROM QZCtbSaldo WHERE CODIGOEMP = ? AND (DATASALDOINI, CODIGOCONTA) "_s + op +
                        u" (?, ?) ORDER BY DATASALDOINI"_s + dir + u", CODIGOCONTA"_s + dir;
    QString mes = m_mes.isEmpty() ? QString() : m_mes.mid(4, 4) + m_mes.mid(2, 2) + m_mes.left(2);
    // With no month remembered this gives eight blanks, which keeps the parameter at the width of
    // a stored date.
    mes = mes.leftJustified(8);
    // Padded or cut to 28 characters, the width of the key, so that the comparison is made against
    // a code of full length.
    QString conta = TiraApostrofo(campoChave()->text()).leftJustified(28, u' ', true);
    campoChave()->setText(conta);
    // Both lambdas hold mes and conta by reference: parameters asked for after the second one has
    // run are the reset ones.
    navegaPor(sql, [&] { return QVariantList{gSessao().gCodigoEmp, mes, conta}; },
              [&] {
                  // Past either end: from below the first or above the last row. The window
                  // keeps them (the month remembered, the account shown) when no row is found.
                  mes = paraTras ? u"99999999"_s : u"00000000"_s;
                  conta = paraTras ? QString(28, u'Z') : QString(28, u' ');
                  // mes is YYYYMMDD and m_mes DDMMYYYY, but all nines or all zeros read the same
                  // in either order, so the next browse turns it back unchanged. It bypasses
                  // lembraMes, so the scope is not touched here.
                  m_mes = mes;
                  campoChave()->setText(conta);
              });
}

// The account's description comes from the key's own check, which a browse finding no row never
// runs: what it said of the last account shown describes nothing now.
void frmMovQZCTBSald::keyShownWithoutRow() {
    RegisterWindow::keyShownWithoutRow();
    if (auto* d = findChild<QLabel*>(u"txtDescriçãoConta"_s)) d->clear();
}

void frmMovQZCTBSald::anterior() { navegaSaldo(true); }
void frmMovQZCTBSald::proximo() { navegaSaldo(false); }

// Handles the month edit itself and sends the events of every other watched object to the frame.
bool frmMovQZCTBSald::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mesEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                // The key is consumed whether or not the month passes; validaMes places the focus
                // in both cases.
                validaMes();
                return true;
            }
            // F2 is the account lookup of the key field; swallowed here, it does nothing while the
            // month is being typed.
            if (ke->key() == Qt::Key_F2) return true;
        } else if (event->type() == QEvent::FocusIn) {
            // Typing the month again starts a new key: nothing may be written meanwhile.
            desabilitaManutencao();
            marcaRotulo(m_rotuloMes, false);
            marcaRotulo(rotuloChave(), false);
            comentario()->setText(u"Informe o mês do saldo."_s);
        } else if (event->type() == QEvent::FocusOut) {
            const QString m = m_mesEdit->typedText().trimmed();
            // Four characters are a month with a two-digit year, such as "0324"; the century is
            // added on leaving, without validating the month.
            if (m.size() == 4) m_mesEdit->setTypedText(AnoComSeculo(m));
        }
        // Lets the edit process the event as usual; the frame's filter is not asked about the
        // month.
        return false;
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
