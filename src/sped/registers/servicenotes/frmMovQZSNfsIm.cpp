/*
 * Edits the import operations of one service note, one record per payment date, in a detail window
 * built on DocumentDetailWindow. The constructor lays out the fields and ties each to its check; a
 * check that passes rewrites the field and moves the focus on, one that fails answers through
 * recusa. The amounts share one check, validaValor, driven by the m_valores table. Before a write,
 * validaTudo runs the checks again from the key down, and valores() then reads the fields together
 * with m_chaveValidada and m_local, so both must be current by then.
 */
#include "frame/FieldControls.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmCalendar.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// The first character of each text is the code that gets stored. validaLocal cuts it from the
// text, so a new item must also begin with its one-character code, and validaLocal must be told to
// accept it.
const QStringList kLocais = {QStringLiteral("0 - Executado no País"),
                             QStringLiteral("1 - Executado no Exterior, cujo resultado se verifique no País")};
}  // namespace

// The widgets have to exist before m_valores and the registra calls, since both hold pointers to
// them.
frmMovQZSNfsIm::frmMovQZSNfsIm(QWidget* parent) : DocumentDetailWindow(nfs::cabecalhoDetalhe(), parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsIm"));
    setWindowTitle(CaptionJanela(titulo()));
    lblReferencia = novoRotulo(QStringLiteral("lblReferencia"), QStringLiteral("Data do Pagamento"));
    txtReferencia = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtReferencia->setObjectName(QStringLiteral("txtReferencia"));
    txtReferencia->setMinimumWidth(txtReferencia->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    // Amount fields start at "0", the same text limpaCampos puts back, so a tax that was never
    // touched reads as zero and not as blank.
    auto valor = [this](const QString& nome) {
        QLineEdit* e = novoCampo(nome, 23, true);
        e->setMaximumWidth(lineEditWidth(e, 18));
        e->setText(QStringLiteral("0"));
        return e;
    };
    txtValorTotalServ = valor(QStringLiteral("txtValorTotalServ"));
    txtBCPIS = valor(QStringLiteral("txtBCPIS"));
    txtValorPIS = valor(QStringLiteral("txtValorPIS"));
    txtBCCOFINS = valor(QStringLiteral("txtBCCOFINS"));
    txtValorCOFINS = valor(QStringLiteral("txtValorCOFINS"));
    chkPIS = new QCheckBox(QStringLiteral("Pagamento do PIS/PASEP"), this);
    chkPIS->setObjectName(QStringLiteral("chkPIS"));
    chkCOFINS = new QCheckBox(QStringLiteral("Pagamento do COFINS"), this);
    chkCOFINS->setObjectName(QStringLiteral("chkCOFINS"));
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems(kLocais);
    // Adding items to an empty combo box selects the first one, so this has to come after
    // addItems. With no item chosen, validaLocal makes the user state the place.
    txtOrigem->setCurrentIndex(-1);
    // Row counter of the grid. It is advanced in the call that places the last widget of a row, so
    // moving a line here moves the row on screen.
    int l = 0;
    corpo->addWidget(lblReferencia, l, 0);
    corpo->addWidget(txtReferencia, l++, 1, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorTotalServ"), QStringLiteral("Valor Total do Serviço")), l, 0);
    corpo->addWidget(txtValorTotalServ, l++, 1);
    corpo->addWidget(chkPIS, l++, 0, 1, 2);
    corpo->addWidget(novoRotulo(QStringLiteral("lblBCPIS"), QStringLiteral("Base de Calculo do PIS")), l, 0);
    corpo->addWidget(txtBCPIS, l, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorPIS"), QStringLiteral("Valor do PIS")), l, 2, Qt::AlignRight);
    corpo->addWidget(txtValorPIS, l++, 3);
    corpo->addWidget(chkCOFINS, l++, 0, 1, 2);
    corpo->addWidget(novoRotulo(QStringLiteral("lblBCCOFINS"), QStringLiteral("Base de Calculo do COFINS")), l, 0);
    corpo->addWidget(txtBCCOFINS, l, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorCOFINS"), QStringLiteral("Valor do COFINS")), l, 2, Qt::AlignRight);
    corpo->addWidget(txtValorCOFINS, l++, 3);
    corpo->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Local da execução do serviço")), l, 0);
    corpo->addWidget(txtOrigem, l++, 1, 1, 3);
    corpo->setColumnStretch(4, 1);

    // For each amount, the key under which excedeTotais compares it and the widget that follows
    // when it is accepted. A valid txtBCPIS, for instance, is held against IMP2 and leads to
    // txtValorPIS. An amount field missing here would be checked with an empty key and have no
    // next widget.
    m_valores = {{txtValorTotalServ, {QStringLiteral("IMP1"), chkPIS}},
                 {txtBCPIS, {QStringLiteral("IMP2"), txtValorPIS}},
                 {txtValorPIS, {QStringLiteral("IMP3"), chkCOFINS}},
                 {txtBCCOFINS, {QStringLiteral("IMP4"), txtValorCOFINS}},
                 {txtValorCOFINS, {QStringLiteral("IMP5"), txtOrigem}}};
    registra(txtReferencia, QStringLiteral("Informe a Data de pagamento do PIS/PASEP e/ou COFINS."),
             [this] { validaChave(); },
             [this] {
                 // Once the calendar is done the focus returns to the date, so the chosen day
                 // still goes through validaChave.
                 abreCalendarioDoCampo(txtReferencia, false);
                 txtReferencia->setFocus();
             });
    registra(txtValorTotalServ, QStringLiteral("Informe o valor total do serviço."), [this] { validaValor(txtValorTotalServ); });
    // Enter moves on as the box stands (a click flips it and moves on likewise).
    registra(chkPIS, QStringLiteral("Selecione se referente a pagamento do PIS/PASEP"),
             [this] { avanca(chkPIS->isChecked() ? static_cast<QWidget*>(txtBCPIS) : chkCOFINS); });
    registra(txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS."), [this] { validaValor(txtBCPIS); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValor(txtValorPIS); });
    registra(chkCOFINS, QStringLiteral("Selecione se referente a pagamento da COFINS"),
             [this] { avanca(chkCOFINS->isChecked() ? static_cast<QWidget*>(txtBCCOFINS) : txtOrigem); });
    registra(txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS."),
             [this] { validaValor(txtBCCOFINS); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValor(txtValorCOFINS); });
    registra(txtOrigem, QStringLiteral("Selecione o Local da execução do serviço."), [this] { validaLocal(); });
    // activated comes only from a choice by the user, so selecting an item from code does not run
    // the check or move the focus.
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaLocal(); });
    // toggled, unlike activated, also fires when code changes the box. That is why the places that
    // tick or clear the boxes from code do so inside comModo.
    connect(chkPIS, &QCheckBox::toggled, this, [this](bool on) { avanca(on ? static_cast<QWidget*>(txtBCPIS) : chkCOFINS); });
    connect(chkCOFINS, &QCheckBox::toggled, this,
            [this](bool on) { avanca(on ? static_cast<QWidget*>(txtBCCOFINS) : txtOrigem); });
    // A date typed with a two-digit year has six digits and gets its century here, on leaving the
    // field. Eight digits stay as typed.
    connect(txtReferencia, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtReferencia->typedText();
        if (t.size() == 6) txtReferencia->setTypedText(DataComSeculo(t));
    });
    montaBotoes(QStringLiteral("Incluir informações de importação da Nota Fiscal de Serviço no cadastro"),
                QStringLiteral("Alterar os dados de importação da Nota Fiscal de Serviço"),
                QStringLiteral("Excluir Informação de importação da Nota Fiscal de Serviço no cadastro"));
    resize(820, 420);
}

QLineEdit* frmMovQZSNfsIm::campoChave() const { return txtReferencia; }

// Turns the typed day-month-year into the stored year-month-day, so 05/03/2024 becomes 20240305
// and keys sort by date as plain text. A date that validaData refuses gives no key.
std::optional<QString> frmMovQZSNfsIm::normalizaChave() {
    if (!validaData(txtReferencia, QStringLiteral("Informe a data de pagamento do PIS/PASEP e/ou COFINS.")))
        return std::nullopt;
    return ymdFromDmy(txtReferencia->typedText());
}

// Gives the place to navigate from without refusing anything. A date that is not complete after
// the century is added becomes "00000000", which sorts before any real date, so moving forward
// from it starts at the first record.
QString frmMovQZSNfsIm::chaveDeNavegacao() {
    const QString t = DataComSeculo(txtReferencia->typedText());
    return t.size() == 8 ? ymdFromDmy(t) : QStringLiteral("00000000");
}

void frmMovQZSNfsIm::mostraChave(const QString& armazenada) { txtReferencia->setTypedText(dmyFromYmd(armazenada)); }

// One check for the five amounts; m_valores tells which total applies and where to go next.
bool frmMovQZSNfsIm::validaValor(QLineEdit* campo) {
    const auto [chaveSoma, proximo] = m_valores.value(campo);
    const auto n = nfp::Numero::le(campo->text());
    // Unreadable, negative and over-limit amounts are refused for each field, but zero only for
    // the service total. The tax amounts must accept zero because validaTudo writes it for a tax
    // that is not ticked.
    if (!n || n->negativo() || n->acimaDoLimite() || (campo == txtValorTotalServ && n->zero()))
        return recusa(campo, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    // The amount goes along with the date being edited, so m_chaveValidada has to match the date
    // on screen. This is why validaTudo checks the key before the amounts.
    if (nfs::excedeTotais(chaveDaNota(), chaveSoma, m_chaveValidada, n->valor()))
        return recusa(campo,
                      QStringLiteral("Valor excede ao informado nas linhas da Nota Fiscal de Serviço para o tipo "
                                     "importação, verifique e corrija"),
                      MsgIcon::None);
    // The accepted amount is written back with two decimals, so the screen shows what valores()
    // will read.
    campo->setText(n->mostra(2));
    avanca(proximo);
    return true;
}

// Besides checking, this sets m_local, which is what valores() stores. The combo box itself is not
// read again at the write.
bool frmMovQZSNfsIm::validaLocal() {
    const QString t = listTextToCheck(txtOrigem);
    // The blank test has to stay ahead of t.at(0) below, which needs at least one character.
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Local da execução do serviço deverá ser informado"), MsgIcon::Warning);
    if (t.at(0) != QLatin1Char('0') && t.at(0) != QLatin1Char('1'))
        return recusa(txtOrigem, QStringLiteral("Local da execução do serviço inválido, verifique e corrija"),
                      MsgIcon::Warning);
    // Keeps the code alone: "1 - Executado no Exterior..." gives "1".
    m_local = t.left(1);
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// The order matters: clear the taxes not ticked, check the date, then the amounts that depend on
// it. The first refusal ends the run.
bool frmMovQZSNfsIm::validaTudo() {
    // Amounts left behind under an unticked tax are zeroed before the checks, so they can neither
    // cause a refusal nor reach the record.
    if (!chkPIS->isChecked()) {
        txtBCPIS->setText(QStringLiteral("0"));
        txtValorPIS->setText(QStringLiteral("0"));
    }
    if (!chkCOFINS->isChecked()) {
        txtBCCOFINS->setText(QStringLiteral("0"));
        txtValorCOFINS->setText(QStringLiteral("0"));
    }
    if (!emValidacao([this] { return validaChave(); })) return false;
    if (!emValidacao([this] { return validaValor(txtValorTotalServ); })) return false;
    // A record with neither tax would carry no payment date, as valores() writes the date only for
    // a ticked tax.
    if (!chkPIS->isChecked() && !chkCOFINS->isChecked())
        return recusa(chkPIS, QStringLiteral("Pelo menos um dos impostos deverá ser selecionado"), MsgIcon::None);
    for (QLineEdit* e : {txtBCPIS, txtValorPIS, txtBCCOFINS, txtValorCOFINS})
        if (!emValidacao([this, e] { return validaValor(e); })) return false;
    // Must run even if the list was not touched, because it refreshes m_local for valores().
    return emValidacao([this] { return validaLocal(); });
}

// Fills the window from a stored record. The tick boxes have no column of their own and are
// derived from the two payment dates.
void frmMovQZSNfsIm::mostraRegistro(const QSqlRecord& r) {
    mostraChave(r.value(QStringLiteral("REFERENCIA")).toString());
    const QList<QPair<QLineEdit*, const char*>> valores = {{txtValorTotalServ, "VALORTOTALSERV"},
                                                           {txtBCPIS, "BASECALCPIS"},
                                                           {txtValorPIS, "VALORPIS"},
                                                           {txtBCCOFINS, "BASECALCCOFINS"},
                                                           {txtValorCOFINS, "VALORCOFINS"}};
    for (const auto& [campo, coluna] : valores) campo->setText(nfp::mostraBanco(r.value(QLatin1String(coluna)), 2));
    // Setting the boxes moves no focus.
    comModo(QStringLiteral("V"), [&] {
        // A real date ticks the box. The "00000000" that valores() writes for a tax not paid is no
        // valid date and leaves it clear.
        chkPIS->setChecked(nfp::dataDe(dmyFromYmd(r.value(QStringLiteral("DATAPAGPIS")).toString())).isValid());
        chkCOFINS->setChecked(nfp::dataDe(dmyFromYmd(r.value(QStringLiteral("DATAPAGCOFINS")).toString())).isValid());
        // A place no item carries shows as stored, for the write to tell; a blank one leaves the
        // list as it was.
        const QString local = r.value(QStringLiteral("LOCALEXECUCAO")).toString();
        // validaLocal runs only when an item carries the code, to bring m_local in line with the
        // list.
        if (!local.trimmed().isEmpty() && showCode(txtOrigem, local)) validaLocal();
    });
}

// Fills the window from a grid row: the date in cell 0, then cells 1 to 8 in the order of
// valores(). QList::value gives an empty text for a cell that is absent, so a short row does not
// fail.
void frmMovQZSNfsIm::preencheDaGrade(const QStringList& c) {
    QString d = c.value(0);
    // The masked field takes the digits alone and supplies the slashes itself.
    d.remove(QLatin1Char('/'));
    txtReferencia->setTypedText(d);
    txtValorTotalServ->setText(c.value(1));
    txtBCPIS->setText(c.value(2));
    txtValorPIS->setText(c.value(3));
    // Here a box is ticked when its payment date cell, 4 or 7, holds anything but blanks. The mode
    // keeps the toggled handlers from moving the focus meanwhile.
    comModo(QStringLiteral("V"), [&] {
        chkPIS->setChecked(!c.value(4).trimmed().isEmpty());
        chkCOFINS->setChecked(!c.value(7).trimmed().isEmpty());
    });
    txtBCCOFINS->setText(c.value(5));
    txtValorCOFINS->setText(c.value(6));
    showCell(txtOrigem, c.value(8));
}

// The values go out by position, without names, so their order has to agree with the table
// definition in nfs::importacoes(). The date that serves as key is not repeated at the front.
QVariantList frmMovQZSNfsIm::valores() const {
    // Amounts leave as plain text with two decimals; a text that cannot be read as a number goes
    // out as "0.00".
    auto n = [](QLineEdit* e) {
        const auto v = nfp::Numero::le(e->text());
        return v ? v->plano(2) : QStringLiteral("0.00");
    };
    // Both taxes share the record's one date. With only PIS ticked on 05/03/2024, the PIS date is
    // 20240305 and the Cofins date "00000000".
    const QString data = m_chaveValidada;
    return {n(txtValorTotalServ),
            n(txtBCPIS),
            n(txtValorPIS),
            chkPIS->isChecked() ? data : QStringLiteral("00000000"),
            n(txtBCCOFINS),
            n(txtValorCOFINS),
            chkCOFINS->isChecked() ? data : QStringLiteral("00000000"),
            m_local};
}

void frmMovQZSNfsIm::limpaCampos() {
    txtReferencia->setTypedText(QString());
    for (QLineEdit* e : {txtValorTotalServ, txtBCPIS, txtValorPIS, txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));
    // Clearing a ticked box fires toggled, which would move the focus, so it is done under the
    // mode.
    comModo(QStringLiteral("V"), [&] {
        chkPIS->setChecked(false);
        chkCOFINS->setChecked(false);
    });
}

// A closing check on the note's import totals as a whole: the IMPT key, a blank date and an empty
// amount stand where validaValor passes one record's data. It only warns, since it returns nothing
// that could hold the window open.
void frmMovQZSNfsIm::verificaFim() {
    if (nfs::excedeTotais(chaveDaNota(), QStringLiteral("IMPT"), QStringLiteral(" "), Valor()))
        DialogService::instance().message(
            this,
            QStringLiteral("Existem valores inferiores aos informados nas linhas da Nota Fiscal de serviço para o tipo "
                           "importação."),
            MsgIcon::None);
}

}  // namespace vexqz
