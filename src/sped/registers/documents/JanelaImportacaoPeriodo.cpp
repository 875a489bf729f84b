/*
 * Builds and drives the filter that a unit-and-period window shares: the unit box, the two dates,
 * the buttons and the run behind them. A derived window calls one of two set-ups, either
 * criaUnidadePeriodo with the first criaBotoes, or criaFiltroEmQuadro followed by
 * poeUnidadePeriodo and the other criaBotoes. Leaving a field runs its check, which moves the
 * focus on, and an accepted final date turns cmdIncluir on. The action then goes through executa,
 * which calls the window's validaTudo before the work. m_acao ties both set-ups together, as it
 * holds the button that executa turns off.
 */
#include "frame/FieldControls.h"
#include "run/LongRun.h"
#include "sped/registers/documents/JanelaImportacaoPeriodo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/WaitCursor.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"

namespace vexqz::docs {

JanelaImportacaoPeriodo::JanelaImportacaoPeriodo(TextosPeriodo textos, QWidget* parent)
    : JanelaOutras(parent), m_textos(std::move(textos)) {}

// Takes eight digits with no separators: 31012024 is cut into 2024, 01 and 31 and gives 20240131,
// a text that sorts in date order. Slashes left in would shift every cut.
QString JanelaImportacaoPeriodo::aaaammdd(const QString& ddmmaaaa) {
    return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2);
}

void JanelaImportacaoPeriodo::criaUnidadePeriodo(bool unidadeEstreita) {
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    if (unidadeEstreita) txtUnidade->setMaximumWidth(lineEditWidth(txtUnidade, 12));
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));

    registra(
        txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
        [this] { validaUnidade(); },
        [this] {
            consultaCodigo(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                           QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                           {gSessao().gCodigoEmp});
        });
    // Both dates share this wiring, so each handler keeps its own d and compares it with
    // txtInicial to pick the check.
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        registra(d, d == txtInicial ? m_textos.dicaInicial : m_textos.dicaFinal,
                 [this, d] {
                     if (d == txtInicial) validaInicial();
                     else validaFinal();
                 },
                 [d] {
                     abreCalendarioDoCampo(d, false);
                     d->setFocus();
                 });
        // Six typed digits are a date with a two-digit year: 310124 goes through DataComSeculo,
        // while a full 31012024 is left as typed.
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    }
}

void JanelaImportacaoPeriodo::criaBotoes(QVBoxLayout* raiz, const QString& dicaImportar) {
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdIncluir, cmdLimpar, cmdFim});
    // Off until validaFinal accepts the period, so a click cannot start a run on blank dates.
    cmdIncluir->setEnabled(false);
    registraBotao(cmdIncluir, dicaImportar);
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    m_acao = cmdIncluir;
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importaPeloBotao(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
}

// Call this before poeUnidadePeriodo and the criaBotoes that takes an object name: they use
// m_raiz, m_grade and m_quadroPeriodo, which are null until here.
void JanelaImportacaoPeriodo::criaFiltroEmQuadro(const QString& tituloPeriodo) {
    m_raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_raiz->addLayout(m_grade);
    criaUnidadePeriodo(false);
    txtUnidade->setMinimumWidth(lineEditWidth(txtUnidade, 11));
    txtUnidade->setMaximumWidth(txtUnidade->minimumWidth());
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        // Measured on a text one character longer than a DD/MM/YYYY date, plus 14 pixels, so that
        // the whole date shows in the window's font. The equal maximum below keeps the box from
        // stretching.
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
    }
    m_quadroPeriodo = new QGroupBox(tituloPeriodo, this);
    auto* pl = new QGridLayout(m_quadroPeriodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    // The empty fifth column takes the spare width, which keeps the labels and dates together on
    // the left.
    pl->setColumnStretch(4, 1);
}

void JanelaImportacaoPeriodo::poeUnidadePeriodo(int colunasNome, int colunasPeriodo) {
    m_grade->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    m_grade->addWidget(txtUnidade, 0, 1);
    m_grade->addWidget(lblDescUnidade, 0, 2, 1, colunasNome);
    m_grade->addWidget(m_quadroPeriodo, 1, 0, 1, colunasPeriodo);
}

// The action's click is not connected here, so the caller must connect the returned button.
// cmdIncluir stays null in this set-up, and the default validaFinal and aposPeriodo both use it.
QPushButton* JanelaImportacaoPeriodo::criaBotoes(const QString& nome, const QString& texto, const QString& dica) {
    m_raiz->addStretch(1);
    m_acao = novoBotao(nome, texto);
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(m_raiz, {m_acao, cmdLimpar, cmdFim});
    registraBotao(m_acao, dica);
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    return m_acao;
}

QWidget* JanelaImportacaoPeriodo::focoAposExecucao() { return txtInicial; }

void JanelaImportacaoPeriodo::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade) proposeFirstUnit(txtUnidade);
}

bool JanelaImportacaoPeriodo::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaImportacaoPeriodo::validaInicial() {
    if (!validaData(txtInicial, m_textos.vaziaInicial)) return false;
    avanca(txtFinal);
    return true;
}

bool JanelaImportacaoPeriodo::periodoValido() {
    return validaPeriodo(txtInicial, txtFinal, m_textos.vaziaInicial, m_textos.vaziaFinal);
}

bool JanelaImportacaoPeriodo::validaFiltro() {
    return emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaInicial(); }) &&
           emValidacao([this] { return validaFinal(); });
}

// The button follows the answer both ways: a period changed to a wrong one turns cmdIncluir off
// again.
bool JanelaImportacaoPeriodo::validaFinal() {
    const bool ok = periodoValido();
    cmdIncluir->setEnabled(ok);
    if (ok) avanca(aposPeriodo());
    return ok;
}

bool JanelaImportacaoPeriodo::executa(const std::function<void()>& corre, const std::function<void()>& depois) {
    {
        // Turned off before the checks, and kept off through depois as well, since the guard below
        // lives until the outer block ends.
        cmdLimpar->setEnabled(false);
        cmdFim->setEnabled(false);
        // Back on every way out, a check or a run that met a lost connection included.
        const auto devolve = qScopeGuard([this] {
            cmdLimpar->setEnabled(true);
            cmdFim->setEnabled(true);
        });
        // The checks read the database: a failure there is told and nothing runs.
        bool valido = false;
        if (!runReportingErrors(this, [&] { valido = validaTudo(); }, kErrorsGoOn) || !valido) return false;
        {
            WaitCursor espera;
            // Comes after the checks because validaFinal, when validaTudo runs it, turns
            // cmdIncluir on. The guard does not give this button back: after a run it stays off,
            // and cmdIncluir returns with the next accepted period.
            m_acao->setEnabled(false);
            // However many host reads the run makes, a fault that stops it tells what it stored.
            const HostRun run(gBancoDados());
            // The desk repaints while it runs; the window cannot close meanwhile.
            const LongRun corrida(this);
            corre();
        }
        // The inner block has ended, so the hourglass is gone before a closing message shows. An
        // exception out of corre skips this step, and the guard still gives the two buttons back.
        if (depois) depois();
    }
    // Outside the block on purpose: the guard has run by now, so the focus may also go to a button
    // it has just enabled.
    focoAposExecucao()->setFocus();
    return true;
}

}  // namespace vexqz::docs
