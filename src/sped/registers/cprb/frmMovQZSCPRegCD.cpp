/*
 * Maintains the adjustments of one unit and month on top of the generic RegisterWindow, which is
 * driven by a Config. A record's key is unit, month, indicator and code, but the frame knows the
 * code alone as its key field; the indicator comes from a list added here and enters through the
 * scope. It therefore has to be checked before the code, and focus, validation, loading and
 * navigation each deal with it first. Document number and date are bound to columns in the Config,
 * while amount and observation are converted here on loading and writing.
 */
#include "sped/registers/cprb/frmMovQZSCPRegCD.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/Regras.h"
#include "common/Session.h"
#include "frame/FormWindow.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
const QString kTitulo = QStringLiteral("Complemento da Escrituração - Detalhamento da Apuração da Contribuição");
const QString kSemIndicador = QStringLiteral("Indicador do tipo de ajuste deverá ser informado");
}  // namespace

// Unit and month are fixed for the life of the window. They are set in the initialiser list
// because the scope values below copy them.
frmMovQZSCPRegCD::frmMovQZSCPRegCD(const QString& unidade, const QString& descUnidade, const QString& mesDigitos,
                                   QWidget* parent)
    : RegisterWindow(parent), m_unidade(padTexto(unidade, 8)), m_mes(cprb::mesArmazenado(mesDigitos)) {
    // Designated initialisers must follow the order in which Config declares its members. Scope
    // columns and values pair up by position; the fourth value, the indicator, is empty until
    // defineIndicador fills it.
    Config c{
        .windowName = QStringLiteral("frmMovQZSCPRegCD"),
        .title = kTitulo,
        .noHelp = true,
        .table = QStringLiteral("QZSRegCCPrevD"),
        .scopeColumns = {QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE"), QStringLiteral("MESAPURACAO"),
                         QStringLiteral("INDAJUSTE")},
        .scopeValues = {gSessao().gCodigoEmp, m_unidade, m_mes, QString()},
        .keyColumn = QStringLiteral("CODAJUSTE"),
        .keyWidth = 2,
        .keyPad = Pad::Zero,
        .keyLabel = QStringLiteral("Código do Ajuste"),
        .keyControlName = QStringLiteral("txtCodAjuste"),
        .keyLabelName = QStringLiteral("lblCodAjuste"),
        .keyDescriptionLabel = QStringLiteral("lblDescAjuste"),
        .keyHint = QStringLiteral("Informe o Código do ajuste. F2- Consulta Códigos"),
        .blankKeyMessage = QStringLiteral("Código de ajuste não cadastrado, verifique e corrija"),
        .keyLookupTitle = QStringLiteral("Selecione um Código"),
        .keyLookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao as Nome FROM QZSRFAjCred ORDER BY CODIGO"),
        .fields = {
            {.name = QStringLiteral("txtValorAjuste"), .label = QStringLiteral("Valor do Ajuste"), .width = 23,
             .hint = QStringLiteral("Informe o Valor do Ajuste."),
             .validator = [this](QString& v) { return validaValor(v); }},
            {.name = QStringLiteral("txtNumeroDoc"), .label = QStringLiteral("Número do Documento"),
             .column = QStringLiteral("NUMERODOC"), .width = 80, .freeText = true, .pad = Pad::Blank,
             .hint = QStringLiteral("Informar o Número do processo, documento ou ato concessório ao qual o ajuste "
                                    "está vinculado, se houver.")},
            {.name = QStringLiteral("txtDataAjuste"), .label = QStringLiteral("Data de referência do ajuste"),
             .column = QStringLiteral("DATAAJUSTE"), .kind = Kind::Date, .pad = Pad::Zero,
             .hint = QStringLiteral("Informe a Data de referência do ajuste. F2 - Consulta o Calendário."),
             .calendar = true, .invalidMessage = QStringLiteral("Data inválida. Verifique e corrija.")},
            {.name = QStringLiteral("txtObservacao"), .label = QStringLiteral("Observação Complementar"),
             .width = 100, .freeText = true, .hint = QStringLiteral("Descrição resumida do ajuste.")},
        },
        .hintIncluir = QStringLiteral("Incluir Detalhamento da Apuração da Contribuição no cadastro"),
        .hintAlterar = QStringLiteral("Alterar Detalhamento da Apuração da Contribuição"),
        .hintExcluir = QStringLiteral("Excluir Detalhamento da Apuração da Contribuição no cadastro"),
        .buttonOrder = {.deleteBeforeChange = true},
        .previousCaption = QStringLiteral("&Anterior"),
        .wrapLow = QStringLiteral("00"),
        .wrapHigh = QStringLiteral("99"),
    };
    // Returns the message of a refusal. A code means nothing without its indicator, so a missing
    // one is reported before the table is asked. m_descAjuste is still null at this point and is
    // set after build, so the check must not run before that.
    c.keyValidator = [this](QString& k) -> QString {
        if (m_indicador.isEmpty()) return kSemIndicador;
        return validaComDescricao(m_descAjuste, QStringLiteral("SELECT Descricao FROM QZSRFAjCred WHERE CODIGO = ?"), {k},
                                  QStringLiteral("Código de ajuste não cadastrado, verifique e corrija"));
    };
    build(c);
    // The frame's description beside the key: its width is the layout's, so a text read
    // neither widens the fields nor moves them.
    m_descAjuste = qobject_cast<QLabel*>(controle(QStringLiteral("lblDescAjuste")));
    // A code is typed with up to 8 characters; its check keeps the last 2 ("123" is "23").
    campoChave()->setMaxLength(8);
    // The pointer is used without a test: the name looked up above and keyDescriptionLabel in the
    // Config have to stay the same.
    m_descAjuste->setFrameShape(QFrame::Panel);
    m_descAjuste->setFrameShadow(QFrame::Sunken);

    // The consolidation's key and the indicator, above the adjustment's own fields.
    auto* topo = new QGridLayout;
    auto rotulo = [this](const QString& nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        return l;
    };
    auto* txtUnidade = new QLineEdit(m_unidade, this);
    txtUnidade->setObjectName(QStringLiteral("txtUnidade"));
    txtUnidade->setReadOnly(true);
    txtUnidade->setFocusPolicy(Qt::NoFocus);
    auto* lblDescUnidade = rotulo(QStringLiteral("lblDescUnidade"), descUnidade);
    lblDescUnidade->setFrameShape(QFrame::Panel);
    lblDescUnidade->setFrameShadow(QFrame::Sunken);
    auto* txtMes = new MaskedEdit(QStringLiteral("##/####"), this);
    txtMes->setObjectName(QStringLiteral("txtMesApuracao"));
    txtMes->setTypedText(mesDigitos);
    // The month is on show here, not for editing; queries use m_mes.
    txtMes->setEnabled(false);
    txtIndAjuste = new QComboBox(this);
    txtIndAjuste->setObjectName(QStringLiteral("txtIndAjuste"));
    txtIndAjuste->addItems({QStringLiteral("0 - Ajuste de redução"), QStringLiteral("1 - Ajuste de acréscimo")});
    // Starts without a choice, so m_indicador is empty and the code is refused until the user
    // picks one.
    txtIndAjuste->setCurrentIndex(-1);
    // The list is not built by the frame, so its focus and its Enter key are handled in
    // eventFilter.
    txtIndAjuste->installEventFilter(this);
    m_lblIndicador = rotulo(QStringLiteral("lblIndAjuste"), QStringLiteral("Indicador do tipo de ajuste"));
    topo->addWidget(rotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    topo->addWidget(txtUnidade, 0, 1);
    topo->addWidget(lblDescUnidade, 0, 2);
    topo->addWidget(rotulo(QStringLiteral("lblMesApuracao"), QStringLiteral("Mês de Apuração")), 1, 0);
    topo->addWidget(txtMes, 1, 1);
    topo->addWidget(m_lblIndicador, 2, 0);
    topo->addWidget(txtIndAjuste, 2, 1, 1, 2, Qt::AlignLeft);
    topo->setColumnStretch(2, 1);
    // Position 0 puts these rows above what the frame built. The cast is unchecked and relies on
    // the frame's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, topo);
    connect(txtIndAjuste, &QComboBox::activated, this, [this] { validaIndicador(); });
    setTabOrder(txtIndAjuste, campoChave());
    setValor(QStringLiteral("txtValorAjuste"), QStringLiteral("0"));
    resize(760, 330);
}

void frmMovQZSCPRegCD::focaIndicador() { txtIndAjuste->setFocus(); }

// The indicator is the first key field: opening, "&Limpar", a write and a delete start there,
// with its focus handling even when it holds the focus already.
void frmMovQZSCPRegCD::vaiParaChave() {
    txtIndAjuste->setFocus();
    // Qt sends no FocusIn to a widget that already has the focus, hence the direct call.
    indicadorRecebeFoco();
}

// m_indicador and the scope keep the last checked value; what changes is the buttons, the captions
// and the hint.
void frmMovQZSCPRegCD::indicadorRecebeFoco() {
    desabilitaManutencao();
    marcaRotulo(m_lblIndicador, false);
    marcaRotulo(rotuloChave(), false);
    // The list is none of the frame's fields: its hint is this one.
    comentario()->setText(QStringLiteral("Selecione o indicador do tipo de ajuste."));
}

// Keeps the member and the frame's scope in step: the key check reads the first, the frame works
// with the second. The values follow the order of scopeColumns.
void frmMovQZSCPRegCD::defineIndicador(const QString& indicador) {
    m_indicador = indicador;
    defineEscopo({gSessao().gCodigoEmp, m_unidade, m_mes, m_indicador});
}

// Takes the first character of the list's text: "0 - Ajuste de redução" gives "0". It refuses
// blank text but does not compare with the two items. A refusal leaves the earlier indicator and
// scope in place.
bool frmMovQZSCPRegCD::validaIndicador() {
    const QString t = listTextToCheck(txtIndAjuste);
    if (t.trimmed().isEmpty()) {
        DialogService::instance().message(this, kSemIndicador, MsgIcon::Warning);
        txtIndAjuste->setFocus();
        return false;
    }
    defineIndicador(t.left(1));
    marcaRotulo(m_lblIndicador, true);
    // While validating, the focus stays put; otherwise it goes on to the code, the next part of
    // the key.
    if (!modoValidacao()) campoChave()->setFocus();
    return true;
}

// The indicator comes first because it sets the scope the frame's own checks work in; if it fails,
// those are not run. ok is read straight after comModo, so the lambda has to run inside that call.
bool frmMovQZSCPRegCD::validacaoPreGravacao() {
    bool ok = false;
    comModo(QStringLiteral("V"), [&] { ok = validaIndicador(); });
    return ok && RegisterWindow::validacaoPreGravacao();
}

// An empty result means accepted, a text is the message to show. v is both input and output, but
// it is reformatted just when a write is possible; before that the typed text stays.
QString frmMovQZSCPRegCD::validaValor(QString& v) {
    iconeFalha(MsgIcon::None);
    const auto n = cprb::leValor(v, true);
    if (!n) return kMsgValorInvalido;
    // Until a code was looked up there is nothing to write: the number alone is checked.
    if (!botao(QStringLiteral("cmdIncluir"))->isEnabled() && !botao(QStringLiteral("cmdAlterar"))->isEnabled()) {
        proximoFoco(QStringLiteral("txtValorAjuste"));
        return {};
    }
    v = cprb::mostraValor(*n);
    return {};
}

// Fills the boxes from the grid's text without reading the database. The cells come by index: 0
// indicator, 1 amount, 2 code, 3 description, 4 document, 5 date; the two that follow in the row
// are not used.
void frmMovQZSCPRegCD::preencheDaGrade(const QStringList& c) {
    // An indicator no item carries shows as the grid shows it, for the write to tell.
    if (showCell(txtIndAjuste, c.value(0))) comModo(QStringLiteral("V"), [this] { validaIndicador(); });
    setValor(QStringLiteral("txtValorAjuste"), c.value(1));
    campoChave()->setText(c.value(2));
    m_descAjuste->setText(c.value(3));
    setValor(QStringLiteral("txtNumeroDoc"), c.value(4));
    // From the grid's form to the date box's digits: "15/03/2024" becomes "15032024". The ten
    // blanks of a missing date do not parse and leave the box empty.
    const QDate d = QDate::fromString(c.value(5), QStringLiteral("dd/MM/yyyy"));
    setValor(QStringLiteral("txtDataAjuste"), d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString());
}

void frmMovQZSCPRegCD::carregaRegistro(const QSqlRecord& r) {
    // An indicator no item carries shows as stored and is the key the window keeps, as its check
    // takes any; a blank one leaves the list as it was.
    const QString ind = r.value(QStringLiteral("INDAJUSTE")).toString();
    if (!ind.trimmed().isEmpty()) comModo(QStringLiteral("V"), [&] {
            showCode(txtIndAjuste, ind);
            validaIndicador();
        });
    // The frame fills the fields that have a column in the Config; the two without one, amount and
    // observation, follow by hand.
    RegisterWindow::carregaRegistro(r);
    setValor(QStringLiteral("txtValorAjuste"), nfp::mostraBanco(r.value(QStringLiteral("VALORAJUSTE")), 2));
    // The write pads this text to 2000 characters, so the trailing blanks come off before it is
    // shown.
    setValor(QStringLiteral("txtObservacao"), nfp::semBrancosFinais(r.value(QStringLiteral("OBSERVACAO")).toString()));
}

QList<QPair<QString, QVariant>> frmMovQZSCPRegCD::valoresGravacao() {
    auto out = RegisterWindow::valoresGravacao();
    // Written with two decimals; text that cannot be read as an amount goes in as zero, so
    // refusing it is up to validaValor beforehand.
    out << qMakePair(QStringLiteral("VALORAJUSTE"),
                     cprb::leValor(valor(QStringLiteral("txtValorAjuste")), false).value_or(Valor{}).toVariant(2));
    // Line breaks are handled before the padding, so the 2000 characters are counted on the final
    // text.
    out << qMakePair(QStringLiteral("OBSERVACAO"),
                     QVariant(padTexto(cprb::semQuebras(valor(QStringLiteral("txtObservacao"))), 2000)));
    return out;
}

// The indicator list and m_indicador keep their values, so another adjustment of the same type can
// follow. The zero is set after the frame's clearing, which would otherwise undo it.
void frmMovQZSCPRegCD::limpaCampos() {
    RegisterWindow::limpaCampos();
    m_descAjuste->clear();
    marcaRotulo(m_lblIndicador, false);
    setValor(QStringLiteral("txtValorAjuste"), QStringLiteral("0"));
}

void frmMovQZSCPRegCD::excluir() {
    RegisterWindow::excluir();
    // A row another station changed stays on show as it now stands.
    if (!recarregado()) limpar();
}

// Steps through the month by indicator and code together: the pair comparison lets ("0", "07") be
// followed by ("1", "01"), so moving on crosses from reductions to additions. Both sort columns
// take the same direction, as %2 is replaced in both places.
void frmMovQZSCPRegCD::navegaAjustes(bool proximo) {
    const QString op = proximo ? QStringLiteral(">") : QStringLiteral("<");
    const QString dir = proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString sql =
        QStringLiteral("SELECT * FROM QZSRegCCPrevD WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ? "
                       "AND (INDAJUSTE, CODAJUSTE) %1 (?, ?) ORDER BY INDAJUSTE%2, CODAJUSTE%2")
            .arg(op, dir);
    QString ind = listCode(txtIndAjuste);
    // Codes compare as text, so they need two digits: "7" would sort after "10", while "07" sorts
    // before it.
    campoChave()->setText(cprb::codigoZeros(campoChave()->text(), 2));
    // The lambdas share ind and the code box by reference: the second one changes them and the
    // first then yields the new starting point. Going back, ("9", "99") lies above the indicators
    // "0" and "1", so the search resumes at the last adjustment.
    navegaPor(
        sql, [&] { return QVariantList{gSessao().gCodigoEmp, m_unidade, m_mes, ind, campoChave()->text()}; },
        [&] {
            // Past either end: from the other end of the month's adjustments.
            ind = proximo ? QString() : QStringLiteral("9");
            campoChave()->setText(proximo ? QStringLiteral("00") : QStringLiteral("99"));
        });
    txtIndAjuste->setFocus();
}

// Handles the indicator list, and Enter on the code while no indicator is set; the rest goes to
// the frame.
bool frmMovQZSCPRegCD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtIndAjuste) {
        if (event->type() == QEvent::FocusIn) {
            indicadorRecebeFoco();
            // Passes by RegisterWindow, whose focus handling is meant for its own fields. The Qt
            // version returns false, so the list still receives its focus event.
            return QWidget::eventFilter(watched, event);
        } else if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                validaIndicador();
                // The key is consumed here, since validaIndicador has already moved the focus or
                // shown its message.
                return true;
            }
            // Neither key goes further from the list, not even to the frame.
            if (k == Qt::Key_F1 || k == Qt::Key_F2) return true;
        }
    } else if (watched == campoChave() && event->type() == QEvent::KeyPress && m_indicador.isEmpty()) {
        // A code needs its indicator first: the message, and the focus to the list it names.
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Other keys still reach the code box, so typing is possible without an indicator.
        // Consuming Enter keeps the frame from checking the code and giving the same message
        // again.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            DialogService::instance().message(this, kSemIndicador, MsgIcon::Warning);
            txtIndAjuste->setFocus();
            return true;
        }
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
