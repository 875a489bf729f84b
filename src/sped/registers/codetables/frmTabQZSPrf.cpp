/*
 * Maintains the referential accounts stored in QZPlanoContasRef under plan '10'. prfConfig()
 * describes the key, fields, texts and grid before the base class is constructed, and
 * CodeTableWindow then works from that description and the overrides. Dates live in the fields as
 * ddMMyyyy digits: the two date checks normalise them, carregaRegistro() produces them from DATE
 * columns, and valoresGravacao() turns them back into dates or NULL. The account type is no
 * configured field but a pair of radio options, so loading, clearing, checking and saving each
 * handle it by hand.
 */
#include "sped/registers/codetables/frmTabQZSPrf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Session.h"

namespace vexqz {

namespace {

const QString kAccountFromField = QStringLiteral("txtInicial");
const QString kAccountToField = QStringLiteral("txtFinal");
const QString kAccountDescriptionField = QStringLiteral("txtDescConta");
const QString kObservacao = QStringLiteral("txtObservacao");
const QString kPlano = QStringLiteral("10");

// A blank or unreadable date becomes a null QVariant that still carries the QDate type, so the
// column is bound as a NULL date rather than as an empty text.
QVariant dataOuNulo(const QString& digits) {
    const QDate d = typedDate(digits);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// A sortKey of 0 or more is the zero-based position of another column that holds a sortable form
// of the same value, and it also turns numeric sorting on. The default of -1 leaves the column to
// sort by its own text.
CodeTableWindow::GridColumn accountColumn(const QString& heading, int align, bool trim,
                                          std::function<QString(const QVariant&)> format = {},
                                          const QString& sample = {}, int sortKey = -1) {
    CodeTableWindow::GridColumn g;
    g.heading = heading;
    g.align = align;
    g.trim = trim;
    g.format = std::move(format);
    g.sample = sample;
    g.sortKey = sortKey;
    g.numericSort = sortKey >= 0;
    return g;
}

// Runs while the base class of w is still waiting to be constructed. The lambdas may store the
// pointer, but nothing in here may call a method of w or read its controls.
RegisterWindow::Config prfConfig(frmTabQZSPrf* w) {
    using Field = RegisterWindow::Field;
    RegisterWindow::Config s;
    s.windowName = QStringLiteral("frmTabQZSPrf");
    s.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true};
    s.title = QStringLiteral("Cadastro de Plano de Contas Referêncial");
    s.helpCode = QStringLiteral("1228");
    s.table = QStringLiteral("QZPlanoContasRef");
    s.scopeColumns = {QStringLiteral("CODIGOPLANO")};
    s.scopeValues = {kPlano};
    s.keyColumn = QStringLiteral("CODIGOCONTA");
    s.keyWidth = 30;
    s.keyLabel = QStringLiteral("Código Conta");
    s.keyControlName = QStringLiteral("txtCódigoConta");

    Field ini = CodeTableWindow::validadeInicial(kAccountFromField, [w](QString& v) { return w->validaInicio(v); });
    Field fim = CodeTableWindow::validadeFinal(kAccountToField, [w](QString& v) { return w->validaFim(v); });
    Field desc = CodeTableWindow::descricao(110, QStringLiteral("Informe a Descrição da Conta."), QString());
    desc.name = kAccountDescriptionField;
    desc.validator = [w](QString& v) {
        // The validation pass reports a blank description after the type (validacaoExtra).
        if (w->modoValidacao() || !v.trimmed().isEmpty()) return QString();
        return QStringLiteral("Descrição da Conta não pode ser brancos");
    };
    // descricao() serves here as a template for a second long text; name, label and column are
    // replaced so that the field stands for OBSERVACAO and not for the description.
    Field obs = CodeTableWindow::descricao(4000, QStringLiteral("Cadastre observações se necessario."));
    obs.name = kObservacao;
    obs.label = QStringLiteral("Observação");
    obs.column = QStringLiteral("OBSERVACAO");
    s.fields = {ini, fim, desc, obs};

    s.keyHint = QStringLiteral("Informe o Código da Conta Contábil.");
    s.hintIncluir = QStringLiteral("Incluir uma nova Conta Contábil no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de uma Conta Contábil no cadastro");
    s.hintExcluir = QStringLiteral("Excluir os dados de uma Conta Contábil do cadastro");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage = QStringLiteral("Conta Contábil não pode ser excluida, há registros associados a ela.");

    const QString dmy = QStringLiteral("dd/MM/yyyy");
    auto dataGrade = [](const QString& format, const QString& empty) {
        return [format, empty](const QVariant& v) {
            const QDate d = dataDoBanco(v);
            return d.isValid() ? d.toString(format) : empty;
        };
    };
    // Columns 2 and 3 show dates as dd/MM/yyyy, which does not sort by time, so they point to the
    // untitled columns 5 and 6 with the same dates as yyyyMMdd. For 05/03/2024 the key is
    // 20240305; a blank date gives 00000000 and so ranks below real dates. Inserting a column
    // before these two means changing the sort keys 5 and 6.
    s.columns = {accountColumn(QStringLiteral("Código Conta"), 1, false),
                 accountColumn(QStringLiteral("Descrição"), 1, true),
                 accountColumn(QStringLiteral("Validade Inicial"), 4, false,
                               dataGrade(dmy, QString(10, QLatin1Char(' '))), QStringLiteral("99/99/9999"), 5),
                 accountColumn(QStringLiteral("Validade Final"), 4, false,
                               dataGrade(dmy, QString(10, QLatin1Char(' '))), QStringLiteral("99/99/9999"), 6),
                 accountColumn(QStringLiteral("Tipo"), 4, false, {}, QStringLiteral("W")),
                 accountColumn(QString(), 1, false, dataGrade(QStringLiteral("yyyyMMdd"), QStringLiteral("00000000"))),
                 accountColumn(QString(), 1, false, dataGrade(QStringLiteral("yyyyMMdd"), QStringLiteral("00000000")))};
    // The seven selected expressions follow the order of s.columns. Both dates are selected twice,
    // first for display and then for the sort keys.
    s.gridSql = QStringLiteral(
        "SELECT CODIGOCONTA, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO, VALIDADEINI, VALIDADEFIN FROM QZPlanoContasRef "
        "WHERE CODIGOPLANO = ? ORDER BY CODIGOPLANO, CODIGOCONTA");
    s.stretchColumns = {1};
    // Thirty characters, the same as keyWidth; a change of the key's width has to reach this text
    // too.
    s.wrapHigh = QString(30, QLatin1Char('Z'));
    s.previousCaption = QStringLiteral("&Anterior");
    // A change or a delete leaves the focus where the user left it; an insert goes to the key.
    s.focusStaysAfterChange = true;
    return s;
}

}  // namespace

frmTabQZSPrf::frmTabQZSPrf(QWidget* parent) : CodeTableWindow(prfConfig(this), parent) {
    // Both options have this box as parent, which makes them exclusive of each other. Neither is
    // checked here, so the type stays open until limpaCampos() or a loaded record sets it.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* h = new QHBoxLayout(tipo);
    m_sintetica = new QRadioButton(QStringLiteral("Sintetica"), tipo);
    m_sintetica->setObjectName(QStringLiteral("optTipoConta0"));
    m_analitica = new QRadioButton(QStringLiteral("Analitica"), tipo);
    m_analitica->setObjectName(QStringLiteral("optTipoConta1"));
    h->addWidget(m_sintetica);
    h->addWidget(m_analitica);
    // Beside the dates, before the description in the tab order.
    layoutCampos()->addWidget(tipo, 1, 2, 2, 2);
    // Created after the fields, the options go between the final date and the description.
    encadeiaTab({controle(kAccountToField), m_sintetica, controle(kAccountDescriptionField)});
    botao(QStringLiteral("cmdLimpar"))->setProperty("dica", QString());
}

// An empty result means accepted, and a blank date is accepted. A valid one is rewritten in place
// as eight digits: 5 March 2024 becomes 05032024.
QString frmTabQZSPrf::validaInicio(QString& value) {
    if (value.trimmed().isEmpty()) return {};  // no start date
    const QDate d = typedDate(value);
    if (!d.isValid()) return QStringLiteral("Data inválida. Verifique e corrija.");
    value = d.toString(QStringLiteral("ddMMyyyy"));
    return {};
}

QString frmTabQZSPrf::validaFim(QString& value) {
    if (value.trimmed().isEmpty()) return {};  // no end date
    const QDate fim = typedDate(value);
    if (!fim.isValid()) return QStringLiteral("Data inválida. Verifique e corrija.");
    value = fim.toString(QStringLiteral("ddMMyyyy"));
    // The normalised text goes into the control before the remaining checks, so it is already
    // there when one of them refuses the date.
    setValor(kAccountToField, value);
    // The limit is the date given by DataServidor(), not the workstation's clock. That day itself
    // passes; the day after is refused.
    if (fim > DataServidor().date()) return QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
    if (!valor(kAccountFromField).trimmed().isEmpty()) {
        // The start date is checked again because it may have been edited since its own check. If
        // it fails, the focus is directed there and this check adds no message of its own.
        if (!validaEmModo(kAccountFromField)) {
            proximoFoco(kAccountFromField);
            return {};
        }
        // Read again from the control, since the check above can have rewritten it. Equal dates
        // pass: 10/06/2024 to 10/06/2024 is a period of one day, while 11/06/2024 to 10/06/2024 is
        // refused.
        if (typedDate(valor(kAccountFromField)) > fim)
            return QStringLiteral("Data de Validade inicial não pode ser maior a final. Verifique e corrija.");
    }
    return {};
}

void frmTabQZSPrf::carregaRegistro(const QSqlRecord& record) {
    CodeTableWindow::carregaRegistro(record);
    for (const auto& [campo, coluna] : {std::pair{kAccountFromField, QStringLiteral("VALIDADEINI")},
                                        std::pair{kAccountToField, QStringLiteral("VALIDADEFIN")}}) {
        // The columns hold dates and the controls hold digits, so the dates are converted here
        // after the base class has loaded the record. NULL empties the field, which also removes a
        // date left from the previous record.
        const QDate d = dataDoBanco(record.value(coluna));
        setValor(campo, d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString());
    }
    // Any value other than "S", NULL included, selects the analytic option, and a later save then
    // writes "A".
    if (record.value(QStringLiteral("TIPO")).toString() == QLatin1String("S")) m_sintetica->setChecked(true);
    else m_analitica->setChecked(true);
}

// Returning false stops the operation after the message and after the focus has moved to the
// control to correct. The type is tested before the description, so with both absent the user
// hears about the type first.
bool frmTabQZSPrf::validacaoExtra() {
    if (!m_sintetica->isChecked() && !m_analitica->isChecked()) {
        DialogService::instance().message(this, QStringLiteral("Um dos tipos de contas deverá ser escolhido"),
                                          MsgIcon::Warning);
        m_sintetica->setFocus();
        return false;
    }
    // The description's own validator lets a blank pass in validation mode, which leaves this test
    // to stop it. Trimming serves the test alone; the text is saved as typed.
    if (valor(kAccountDescriptionField).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(kAccountDescriptionField)->setFocus();
        return false;
    }
    return true;
}

// The account code and the plan are absent from this list because the configuration declares them
// as key and scope.
QList<QPair<QString, QVariant>> frmTabQZSPrf::valoresGravacao() {
    return {{QStringLiteral("DESCRICAO"), valor(kAccountDescriptionField)},
            {QStringLiteral("OBSERVACAO"), valor(kObservacao)},
            {QStringLiteral("VALIDADEINI"), dataOuNulo(valor(kAccountFromField))},
            {QStringLiteral("VALIDADEFIN"), dataOuNulo(valor(kAccountToField))},
            {QStringLiteral("TIPO"), m_sintetica->isChecked() ? QStringLiteral("S") : QStringLiteral("A")}};
}

QList<RegisterWindow::Guard> frmTabQZSPrf::guardas() {
    // The second query needs both trims: RTRIM removes the padding of the stored code and
    // trimmed() that of the bound one. Without either, a padded code and its short form would
    // count as different accounts.
    const QString conta = normalizaChave(chave());
    // The chart serves every company, so a link of any company's account keeps the account;
    // links were stored both padded and trimmed, hence the trimmed comparison.
    return {{QStringLiteral("SELECT count(*) AS TITULOS FROM QZRelPContasRef WHERE CODIGOEMP = ? "
                            "AND CODIGOPLANOREF = ? AND CODIGOCONTAREF = ?"),
             {gSessao().gCodigoEmp, kPlano, conta},
             config().deleteRefusedMessage},
            {QStringLiteral("SELECT count(*) AS TITULOS FROM QZSRelPlanoRef WHERE RTRIM(CODIGOCONTAREF) = ?"),
             {conta.trimmed()},
             config().deleteRefusedMessage}};
}

void frmTabQZSPrf::limpaCampos() {
    CodeTableWindow::limpaCampos();
    // Leaves a type selected after a clear, so a new account starts as synthetic.
    m_sintetica->setChecked(true);
}

}  // namespace vexqz
