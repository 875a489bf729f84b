/*
 * Builds and checks a unit and a date period, leaving the final date's check, the clearing and the
 * action to the derived window. The constructor creates and registers the fields but places
 * nothing in the grid: poeUnidadePeriodo does that, then the window adds its own filters, and
 * criaBotoes closes the layout. Enter carries the focus from unit to initial date to final date,
 * and validaFiltro repeats the same checks in that order before an action runs.
 */
#include "sped/registers/other/JanelaUnidadePeriodo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "tools/frmCalendar.h"

namespace vexqz::outras {

// Supplies the import wording, with titulo as the one part that varies. The designated
// initializers must follow the order of the fields in Periodo.
JanelaUnidadePeriodo::Periodo JanelaUnidadePeriodo::periodoImportacao(const QString& titulo) {
    return {.titulo = titulo,
            .dicaInicial = QStringLiteral("Informe a data inicial a importar. F2 - Consulta o Calendário."),
            .dicaFinal = QStringLiteral("Informe a data final a importar. F2 - Consulta o Calendário."),
            .vaziaInicial = QStringLiteral("Informe a data inicial a importar."),
            .vaziaFinal = QStringLiteral("Informe a data final a importar.")};
}

JanelaUnidadePeriodo::JanelaUnidadePeriodo(Periodo periodo, QWidget* parent)
    : JanelaOutras(parent), m_periodo(std::move(periodo)) {
    m_raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_raiz->addLayout(m_grade);
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    // The unit holds 8 characters; the width is that of 11 average ones plus 8 pixels, fixed by
    // the equal maximum below.
    txtUnidade->setMinimumWidth(txtUnidade->fontMetrics().averageCharWidth() * 11 + 8);
    txtUnidade->setMaximumWidth(txtUnidade->minimumWidth());
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        // The sample has one digit more than the mask, which leaves room beyond the ten characters
        // of a full date.
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
        // On leaving the field, six typed characters are taken as day, month and a two-digit year
        // and given their century. A date with eight is left as typed, and so is an incomplete
        // one, which the checks then deal with.
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    }
    m_quadroPeriodo = new QGroupBox(m_periodo.titulo, this);
    auto* pl = new QGridLayout(m_quadroPeriodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    // The empty fifth column takes the spare width, so both dates stay together at the left of the
    // frame.
    pl->setColumnStretch(4, 1);

    registra(txtUnidade, kDicaUnidade, [this] { validaUnidade(); },
             [this] { consultaUnidade(this, txtUnidade); });
    // Each handler captures its own d. validaFinal is pure virtual, so it may be reached from a
    // handler at run time but must not be called in this constructor, where the derived part does
    // not exist yet.
    for (MaskedEdit* d : {txtInicial, txtFinal})
        registra(d, d == txtInicial ? m_periodo.dicaInicial : m_periodo.dicaFinal,
                 [this, d] {
                     if (d == txtInicial) validaInicial();
                     else validaFinal();
                 },
                 [d] {
                     abreCalendarioDoCampo(d, false);
                     // The calendar takes the focus; returning it lets the chosen date be
                     // confirmed with Enter.
                     d->setFocus();
                 });
}

// The name starts at column 2, so colunasNome = 3 covers columns 2 to 4, while the period starts
// at column 0. Rows 0 and 1 are taken, and further filters start at row 2.
void JanelaUnidadePeriodo::poeUnidadePeriodo(int colunasNome, int colunasPeriodo) {
    m_grade->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    m_grade->addWidget(txtUnidade, 0, 1);
    m_grade->addWidget(lblDescUnidade, 0, 2, 1, colunasNome);
    m_grade->addWidget(m_quadroPeriodo, 1, 0, 1, colunasPeriodo);
}

// Must come after the filters are in the layout, since the stretch and the bar are appended below
// whatever is there. cmdLimpar and cmdFim are null until this call; the click of the returned
// button is left to the caller to connect.
QPushButton* JanelaUnidadePeriodo::criaBotoes(const QString& nome, const QString& texto, const QString& dica) {
    m_raiz->addStretch(1);
    QPushButton* acao = novoBotao(nome, texto);
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(m_raiz, {acao, cmdLimpar, cmdFim});
    registraBotao(acao, dica);
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    return acao;
}

void JanelaUnidadePeriodo::focoRecebido(QWidget* campo) {
    // The first unit is offered when the field is blank, so a unit already typed is not
    // overwritten on coming back.
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool JanelaUnidadePeriodo::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaUnidadePeriodo::validaInicial() {
    if (!validaData(txtInicial, m_periodo.vaziaInicial)) return false;
    avanca(txtFinal);
    return true;
}

bool JanelaUnidadePeriodo::periodoValido() {
    // Each date has its own message for being blank, the same ones used when the dates are checked
    // singly.
    return validaPeriodo(txtInicial, txtFinal, m_periodo.vaziaInicial, m_periodo.vaziaFinal);
}

bool JanelaUnidadePeriodo::validaFiltro() {
    // Stops at the first failure, so later fields are not checked and the focus is left where the
    // problem is.
    return emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaInicial(); }) &&
           emValidacao([this] { return validaFinal(); });
}

}  // namespace vexqz::outras
