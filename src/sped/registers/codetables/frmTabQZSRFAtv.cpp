/*
 * Maintains the validity periods of activity codes in QZSAtvContPrev, where a row is identified by
 * code and start date together. Enter on the code raises m_soChave, under which carregaRegistro()
 * ignores the row read and chaveValidada() puts the buttons back. validaInicio() then does the
 * real lookup, shows the period found and switches the buttons between including and changing. The
 * end-date check, a grid selection and a reload pass through that same start-date check, so a
 * change to it affects them too. Dates stay in the fields as ddMMyyyy digits and become DATE
 * values for queries and writes.
 */
#include "sped/registers/codetables/frmTabQZSRFAtv.h"

#include <QPushButton>
#include <QSqlRecord>

#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {

const QString kActivityFromField = QStringLiteral("txtInicial");
const QString kActivityToField = QStringLiteral("txtFinal");
const QString kNcm = QStringLiteral("txtCodigoNCM");
const QString kAliquota = QStringLiteral("txtAliquota");
const QString kActivityDescriptionField = QStringLiteral("txtDescrição");

// The caller chooses the text for a missing date, because a display column wants blanks while a
// sort column needs a text that ranks below real dates.
QString dataGrade(const QVariant& v, const QString& format, const QString& empty) {
    const QDate d = dataDoBanco(v);
    return d.isValid() ? d.toString(format) : empty;
}

// sortKey is the zero-based position of the column that holds the sortable form of this one; -1
// means there is none and leaves numeric sorting off.
CodeTableWindow::GridColumn activityColumn(const QString& heading, int align, int sortKey,
                                           std::function<QString(const QVariant&)> format, const QString& sample = {}) {
    CodeTableWindow::GridColumn g;
    g.heading = heading;
    g.align = align;
    g.trim = false;
    g.sortKey = sortKey;
    g.numericSort = sortKey >= 0;
    g.format = std::move(format);
    g.sample = sample;
    return g;
}

// Called before the base class of w is constructed: the lambdas may keep the pointer, but w must
// not be used in the function itself.
RegisterWindow::Config activityConfig(frmTabQZSRFAtv* w) {
    using Field = RegisterWindow::Field;
    RegisterWindow::Config s;
    s.windowName = QStringLiteral("frmTabQZSRFAtv");
    s.buttonOrder = {.deleteBeforeChange = true};
    s.title = QStringLiteral("Tabela de Códigos de Atividades, Produtos e Serviços Sujeitos à Contribuição Previdenciária");
    s.helpCode = QStringLiteral("12222");
    s.table = QStringLiteral("QZSAtvContPrev");
    s.keyColumn = QStringLiteral("CodAtividade");
    // One code can have several periods, so the code alone would match more than one row; the
    // start date completes the identity.
    s.rowKey = {QStringLiteral("CodAtividade"), QStringLiteral("DataInicioVig")};
    s.keyWidth = 8;
    // With a width of 8, a code typed as 123 is handled as 00000123. Codes are compared as text in
    // the queries below, and equal width is what makes that order agree with the numeric one.
    s.keyPad = RegisterWindow::Pad::Zero;

    Field ini = CodeTableWindow::validadeInicial(kActivityFromField, [w](QString& v) { return w->validaInicio(v); });
    Field fim = CodeTableWindow::validadeFinal(kActivityToField, [w](QString& v) { return w->validaFim(v); });
    Field ncm;
    ncm.name = kNcm;
    ncm.label = QStringLiteral("Código NCM");
    ncm.width = 15;
    ncm.freeText = true;
    ncm.pad = RegisterWindow::Pad::Blank;
    ncm.hint = QStringLiteral("Informe o Código da Nomenclatura Comum do Mercosul para o código, se existir.");
    Field aliq;
    aliq.name = kAliquota;
    aliq.label = QStringLiteral("Alíquota (%)");
    aliq.width = 23;
    aliq.hint = QStringLiteral("Informe a alíquota aplicável ao código informado.");
    aliq.validator = [w](QString& v) { return w->validaAliquota(v); };
    aliq.next = QStringLiteral("@botao");
    Field desc = CodeTableWindow::descricao(600, QStringLiteral("Descrição do código informado"));
    // The column name is removed because carregaRegistro() and valoresGravacao() move the
    // description between field and table themselves.
    desc.column.clear();
    s.fields = {ini, fim, ncm, aliq, desc};
    // Enter on the code prepares it only (the row is found by its start date).
    s.keyValidator = [w](QString&) {
        w->preparaSoChave();
        return QString();
    };

    s.keyHint = QStringLiteral(
        "Informe o código de Atividade, Produto ou Serviço Sujeito à Contribuição Previdenciária. F2 - Consulta Códigos");
    s.hintIncluir = QStringLiteral(
        "Incluir um novo Código de Atividade, Produto e Serviço Sujeito à Contribuição Previdenciária");
    s.hintAlterar = QStringLiteral(
        "Alterar os dados de Códigos de Atividades, Produtos e Serviços Sujeitos à Contribuição Previdenciária");
    s.hintExcluir = QStringLiteral(
        "Excluir um Código de Atividade, Produto e Serviço Sujeito à Contribuição Previdenciária");
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.blankKeyMessage = QStringLiteral("Tipo de código de Atividade, Produto ou Serviço inválido, verifique e corrija.");
    s.deleteRefusedMessage = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    s.keyLookupTitle = QStringLiteral("Selecione um Código");
    s.keyLookupSql = QStringLiteral("SELECT CODATIVIDADE as Codigo, DESCRICAO as Nome FROM QZSAtvContPrev ORDER BY 1");

    const QString dmy = QStringLiteral("dd/MM/yyyy");
    const QString ymd = QStringLiteral("yyyyMMdd");
    auto aliquotaVisivel = [](const QVariant& v) { return Valor::fromVariant(v).toDisplay(4); };
    // Fixed width, so the texts sort as the numbers do.
    auto aliquotaChave = [](const QVariant& v) { return Valor::fromVariant(v).toPlain(4).rightJustified(13, QLatin1Char('0')); };
    // Columns 1, 2 and 3 (start, end, rate) sort through the untitled columns 6, 7 and 8. Dates
    // become yyyyMMdd there, with 00000000 for a missing one. Rates are filled with zeros to 13
    // characters, so 1.5000 becomes 00000001.5000 and ranks below 00000010.0000. Moving a column
    // means adjusting these positions and the stretched column 5.
    s.columns = {
        CodeTableWindow::colunaTexto(QStringLiteral("Código")),
        activityColumn(
            QStringLiteral("Início Vig."), 4, 6, [dmy](const QVariant& v) { return dataGrade(v, dmy, QString()); },
            QStringLiteral("99/99/9999")),
        activityColumn(
            QStringLiteral("Fim Vig."), 4, 7,
            [dmy](const QVariant& v) { return dataGrade(v, dmy, QString(10, QLatin1Char(' '))); },
            QStringLiteral("99/99/9999")),
        activityColumn(QStringLiteral("Alíquota"), 7, 8, aliquotaVisivel),
        CodeTableWindow::colunaTexto(QStringLiteral("Código NCM")),
        CodeTableWindow::colunaTexto(QStringLiteral("Descrição")),
        activityColumn(QString(), 1, -1,
                       [ymd](const QVariant& v) { return dataGrade(v, ymd, QStringLiteral("00000000")); }),
        activityColumn(QString(), 1, -1,
                       [ymd](const QVariant& v) { return dataGrade(v, ymd, QStringLiteral("00000000")); }),
        activityColumn(QString(), 1, -1, aliquotaChave),
    };
    // The nine expressions follow the order of s.columns; the dates and the rate come twice, for
    // display and for the sort keys.
    s.gridSql = QStringLiteral(
        "SELECT CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao, DataInicioVig, DataFimVig, Aliquota "
        "FROM QZSAtvContPrev ORDER BY CodAtividade");
    s.stretchColumns = {5};
    s.references = {{QStringLiteral("QZSFisDetCPrev"), QStringLiteral("CodAtividade"), false}};
    s.wrapHigh = QStringLiteral("99999999");
    s.wrapLow = QStringLiteral("00000000");
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

}  // namespace

frmTabQZSRFAtv::frmTabQZSRFAtv(QWidget* parent) : CodeTableWindow(activityConfig(this), parent) {
    // Alignment belongs to QLineEdit, so the cast skips the call if the control is of another
    // class.
    if (auto* e = qobject_cast<QLineEdit*>(controle(kAliquota))) e->setAlignment(Qt::AlignRight);
}

// The lookups compare this normalised form, not the raw text of the key, so that a short entry
// still matches the stored code.
QString frmTabQZSRFAtv::codigo() const { return normalizaChave(chave()); }

// A field without a valid date gives a null QVariant of type QDate, which binds as NULL.
QVariant frmTabQZSRFAtv::dataCampo(const QString& name) const {
    const QDate d = typedDate(valor(name));
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Including is the opposite of changing and deleting: a period found blocks a second insert, and
// with none found there is nothing to change or delete.
void frmTabQZSRFAtv::botoesManutencao(bool existe) {
    botao(QStringLiteral("cmdIncluir"))->setEnabled(!existe);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(existe);
    botao(QStringLiteral("cmdExcluir"))->setEnabled(existe);
}

// ---------------------------------------------------------------- key: prepared only

void frmTabQZSRFAtv::preparaSoChave() {
    m_soChave = true;
    // The button states are taken before the key's read can alter them; chaveValidada() gives them
    // back.
    m_botoes[0] = botao(QStringLiteral("cmdIncluir"))->isEnabled();
    m_botoes[1] = botao(QStringLiteral("cmdAlterar"))->isEnabled();
    m_botoes[2] = botao(QStringLiteral("cmdExcluir"))->isEnabled();
}

void frmTabQZSRFAtv::carregaRegistro(const QSqlRecord& record) {
    // While the code alone is being prepared, a row found for it would be an arbitrary period of
    // that code, so the fields are left untouched.
    if (m_soChave) return;
    // The code is filled as well, because browsing can arrive at a row of another code.
    setValor(QStringLiteral("txtCódigo"), record.value(QStringLiteral("CodAtividade")).toString());
    for (const auto& [campo, coluna] : {std::pair{kActivityFromField, QStringLiteral("DataInicioVig")},
                                        std::pair{kActivityToField, QStringLiteral("DataFimVig")}}) {
        const QDate d = dataDoBanco(record.value(coluna));
        setValor(campo, d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString());
    }
    setValor(kNcm, record.value(QStringLiteral("NCM")).toString());
    // A rate that gives no value leaves the field empty. Otherwise it shows four decimals with the
    // session's separator: 2.5 appears as 2,5000 where that is a comma.
    const auto aliq = ValorMonetario(record.value(QStringLiteral("Aliquota")));
    setValor(kAliquota, aliq ? aliq->toPlain(4).replace(QLatin1Char('.'), gSessao().gSeparadorDecimal) : QString());
    setValor(kActivityDescriptionField, fields::rightTrimmed(record.value(QStringLiteral("Descricao")).toString()));
}

// Ends what preparaSoChave() began, and does nothing when no code was being prepared. The flag has
// to drop here, or the next carregaRegistro() would still discard its record. In validation mode
// the remembered row is kept.
void frmTabQZSRFAtv::chaveValidada(bool) {
    if (!m_soChave) return;
    m_soChave = false;
    // A code alone names no period: nothing is read until Enter on the start date.
    if (!modoValidacao()) lembraLeitura(std::nullopt);
    // The buttons are the start date's business: undo what the key's read set.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(m_botoes[0]);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(m_botoes[1]);
    botao(QStringLiteral("cmdExcluir"))->setEnabled(m_botoes[2]);
}

// ---------------------------------------------------------------- field checks

QString frmTabQZSRFAtv::validaInicio(QString& value) {
    // Unlike the chart of accounts, a blank date is refused here, since the start date is part of
    // the row's identity.
    const QDate inicio = typedDate(value);
    if (!inicio.isValid()) return kMsgDataInvalida;
    value = inicio.toString(QStringLiteral("ddMMyyyy"));
    std::optional<QSqlRecord> rec;
    try {
        // Finds the period that starts on the typed day or contains it. With a period from
        // 01/01/2024 to 31/12/2024, typing 15/06/2024 finds that row. The separate test for an
        // equal start also catches a row whose end date is NULL, which the range test cannot
        // match.
        rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM QZSAtvContPrev WHERE CodAtividade = ? AND ((DataInicioVig = ?) "
                           "OR (DataInicioVig <= ? AND DataFimVig >= ?)) ORDER BY CodAtividade, DataInicioVig"),
            {codigo(), inicio, inicio, inicio});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (rec && !modoValidacao()) {
        mostraRegistro(*rec);
        // Showing the record has put the period's own start into the field, so value must follow
        // it: 15062024 becomes 01012024 in the example above.
        value = valor(kActivityFromField);
    } else if (!modoValidacao()) {
        lembraLeitura(std::nullopt);  // no period found: nothing read
    }
    // Runs in validation mode as well, so a silent recheck from validaFim() refreshes the buttons
    // without reloading the fields.
    botoesManutencao(bool(rec));
    return {};
}

QString frmTabQZSRFAtv::validaFim(QString& value) {
    const QDate fim = typedDate(value);
    if (!fim.isValid()) return kMsgDataInvalida;
    value = fim.toString(QStringLiteral("ddMMyyyy"));
    // Stored before the start date is checked again, so the control already holds the normalised
    // end date whatever the outcome.
    setValor(kActivityToField, value);
    // The start date again, silently, which also sets the buttons from it.
    if (!validaEmModo(kActivityFromField)) {
        proximoFoco(kActivityFromField);
        return {};
    }
    // Read after the recheck, which may have normalised it. A start equal to the end is accepted
    // as a period of one day.
    const QDate inicio = typedDate(valor(kActivityFromField));
    if (inicio > fim) return QStringLiteral("Data de Validade inicial não pode ser maior a final. Verifique e corrija.");
    std::optional<QSqlRecord> rec;
    try {
        // Looks for a period of the code that ends on the typed day or contains it. Given a stored
        // period from 01/01/2024 to 31/12/2024, a new one from 01/11/2023 to 15/02/2024 meets that
        // row, because 15/02/2024 lies inside it.
        rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM QZSAtvContPrev WHERE CodAtividade = ? AND (DataFimVig = ? "
                           "OR (DataInicioVig <= ? AND DataFimVig >= ?)) ORDER BY CodAtividade, DataInicioVig"),
            {codigo(), fim, fim, fim});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (rec) {
        // Only the period on the screen itself may hold that day.
        const bool mesmo = dataDoBanco(rec->value(QStringLiteral("DataInicioVig"))) == inicio &&
                           dataDoBanco(rec->value(QStringLiteral("DataFimVig"))) == fim;
        if (!mesmo) return QStringLiteral("Existe vigência cadastrada para esta data. Corrija e tente novamente.");
    }
    return {};
}

QString frmTabQZSRFAtv::validaAliquota(QString& value) {
    iconeFalha(MsgIcon::None);
    const auto v = ValorNumerico(value);
    // Both limits are allowed: 0 and 100 pass, while a negative rate or 100,01 is refused.
    if (!v || v->raw() < 0 || *v > Valor::fromInt(100)) return QStringLiteral("Valor inválido, verifique e corrija");
    // The text is replaced when the formatter returns a result; otherwise it stays as typed.
    if (const auto t = FormataValor4CasasCurto(*v)) value = t->trimmed();
    return {};
}

// ---------------------------------------------------------------- writes

QList<QPair<QString, QVariant>> frmTabQZSRFAtv::valoresGravacao() {
    // A rate that cannot be read falls back to a default Valor, so the column is still given a
    // value.
    const Valor aliq = ValorNumerico(valor(kAliquota)).value_or(Valor());
    // The start date is written with the other data although it belongs to rowKey; the code is
    // left out because it is the configured key.
    return {{QStringLiteral("DataInicioVig"), dataCampo(kActivityFromField)},
            {QStringLiteral("DataFimVig"), dataCampo(kActivityToField)},
            {QStringLiteral("Aliquota"), aliq.toVariant(4)},
            {QStringLiteral("NCM"), valor(kNcm)},
            {QStringLiteral("Descricao"), valor(kActivityDescriptionField)}};
}

void frmTabQZSRFAtv::recarregaRegistro() {
    // The code alone could name several periods, so the row is read again through the start-date
    // check, run with an empty mode so that it shows what it finds.
    comModo(QString(), [this] { validaCampo(kActivityFromField); });
}

void frmTabQZSRFAtv::limpaCampos() {
    CodeTableWindow::limpaCampos();
    // Set after the base class has cleared the fields; zero is a rate that validaAliquota()
    // accepts.
    setValor(kAliquota, QStringLiteral("0"));
}

// ---------------------------------------------------------------- grid and browsing

void frmTabQZSRFAtv::carregaLinhaGrade(int row) {
    FlexGrid* g = grade();
    // A missing grid, a negative row or a row without a code is ignored, and the fields keep their
    // contents.
    if (!g || row < 0 || g->textMatrix(row, 0).trimmed().isEmpty()) return;
    // The code goes in before the start date is checked, because validaInicio() reads it through
    // codigo() for its query.
    setValor(QStringLiteral("txtCódigo"), g->textMatrix(row, 0));
    // The grid shows 01/03/2024 and the field holds 01032024, hence the removal of the slashes.
    setValor(kActivityFromField, g->textMatrix(row, 1).remove(QLatin1Char('/')));
    if (controle(kActivityFromField)->isEnabled()) validaCampo(kActivityFromField);
}

// Moves from code to code, not from period to period: the comparison is strict, so the other
// periods of the current code are passed over. Among the periods of the code reached, the latest
// end date comes first; with ends in 2022 and 2024, the one of 2024 is shown.
void frmTabQZSRFAtv::anterior() {
    navegaCom(QStringLiteral("SELECT * FROM QZSAtvContPrev WHERE CodAtividade < ? ORDER BY CodAtividade DESC, "
                             "DataFimVig DESC"),
              {}, QStringLiteral("99999999"));
}

// Codes ascend here but the end date still descends, so both directions open a code at the same
// period.
void frmTabQZSRFAtv::proximo() {
    navegaCom(QStringLiteral("SELECT * FROM QZSAtvContPrev WHERE CodAtividade > ? ORDER BY CodAtividade, DataFimVig DESC"),
              {}, QStringLiteral("00000000"));
}

}  // namespace vexqz
