/*
 * Gives a filter window its fields, its keyboard handling and the frame around a query. The add
 * functions build the fields, install this window as their event filter and append them to
 * m_cadeia, whose order Enter follows. The event filter then shows hints, completes centuries and
 * sends Enter to the date validators or to the next field, while F1 and F2 go to keyPressEvent.
 * beginQuery locks the buttons and calls validaParametros before a query may run, and endQuery
 * unlocks the form again. m_modoValidacao is the shared switch that lets code run the date checks
 * without moving the focus on.
 */
#include "checks/frame/FilterWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ActiveWindow.h"
#include "checks/frame/DatasFiltro.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "frame/FieldControls.h"
#include "platform/ChildSignals.h"
#include "tools/Consulta.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"

namespace vexqz::checks {

FilterWindow::~FilterWindow() { cutChildSignals(this); }

FilterWindow::FilterWindow(QWidget* parent) : QWidget(parent) {}

void FilterWindow::setCaption(const QString& titulo) {
    const Session& s = gSessao();
    // The time is read once, when the caption is set, and the company name is cut to 15 characters
    // to keep the title short.
    setWindowTitle(titulo + QStringLiteral(" - ") + s.gMatricula.trimmed() + QStringLiteral(" (") +
                   s.gNomeEmpresa.trimmed().left(15) + QStringLiteral(") - ") +
                   DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

void FilterWindow::addRangeGrid(QVBoxLayout* outer) {
    auto* linha = new QHBoxLayout;
    outer->addLayout(linha);
    m_faixas = new QGridLayout;
    m_faixas->setHorizontalSpacing(10);
    linha->addLayout(m_faixas);
    m_colunaFaixa = 0;
}

// Needs addRangeGrid first, which creates m_faixas and resets the column counter. Row 0 takes the
// label, rows 1 and 2 the fields.
QLabel* FilterWindow::addRangeColumn(const QString& rotulo, QWidget* inicial, QWidget* final_) {
    auto* l = new QLabel(rotulo, this);
    m_faixas->addWidget(l, 0, m_colunaFaixa);
    m_faixas->addWidget(inicial, 1, m_colunaFaixa);
    if (final_) m_faixas->addWidget(final_, 2, m_colunaFaixa);
    ++m_colunaFaixa;
    return l;
}

QLineEdit* FilterWindow::addRangeField(const QString& nome, int largura, const QString& texto, const QString& dica) {
    auto* e = new QLineEdit(texto, this);
    e->setObjectName(nome);
    e->setMaxLength(largura);
    e->setProperty("dica", dica);
    // Wide enough for its own default too (a final code of "Z"s), which "&Limpar" brings back.
    e->setMinimumWidth(qMax(fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMin(largura + 1, 12) + 8,
                            lineEditWidth(e, 0) + e->fontMetrics().horizontalAdvance(texto)));
    e->installEventFilter(this);
    // Creation order is Enter order, so fields must be added in the sequence the user should walk
    // through them.
    m_cadeia << e;
    return e;
}

void FilterWindow::addRange(const QString& rotulo, const QString& nome, int largura, const QString& ultimo,
                            const QString& dicaInicial, const QString& dicaFinal) {
    QLineEdit* inicial = addRangeField(nome + QStringLiteral("Inicial"), largura, {}, dicaInicial);
    QLineEdit* final_ = addRangeField(nome + QStringLiteral("Final"), largura, ultimo, dicaFinal);
    addRangeColumn(rotulo, inicial, final_);
}

void FilterWindow::addDateFields(const QString& dicaInicial, const QString& dicaFinal) {
    m_dataInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    m_dataInicial->setObjectName(QStringLiteral("txtInicial"));
    m_dataInicial->setProperty("dica", dicaInicial);
    m_dataFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    m_dataFinal->setObjectName(QStringLiteral("txtFinal"));
    m_dataFinal->setProperty("dica", dicaFinal);
    for (MaskedEdit* m : {m_dataInicial, m_dataFinal}) {
        m->installEventFilter(this);
        m->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        m_cadeia << m;
    }
}

QLineEdit* FilterWindow::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }
QPushButton* FilterWindow::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void FilterWindow::setValor(const QString& nome, const QString& v) {
    QLineEdit* e = campo(nome);
    // The mask is asked for first because a masked field is a QLineEdit too and would otherwise
    // get its text past setTypedText. An unknown name is ignored.
    if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setTypedText(v);
    else if (e) e->setText(v);
}

bool FilterWindow::falha(const QString& mensagem, QWidget* foco) {
    DialogService::instance().message(this, mensagem);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

void FilterWindow::validaDataInicial() {
    // The validator lives for this one call, so its flag is copied to the window's own, where
    // later callers read it.
    DatasFiltro d(m_dataInicial, m_dataFinal, m_modoValidacao, [this](const QString& m, QWidget* w) { falha(m, w); });
    d.validaInicial();
    erroDataInicial = d.erroInicial;
}

bool FilterWindow::datasValidas() {
    {
        ModoValidacao v(m_modoValidacao);
        validaDataInicial();
    }
    if (erroDataInicial) return false;
    {
        // With the mode set, validaFinal answers false even for a valid range, so validaDataFinal
        // does not call proximo. The result is therefore read from the flag.
        ModoValidacao v(m_modoValidacao);
        validaDataFinal();
    }
    return !erroDataFinal;
}

void FilterWindow::validaDataFinal() {
    DatasFiltro d(m_dataInicial, m_dataFinal, m_modoValidacao, [this](const QString& m, QWidget* w) { falha(m, w); });
    // A blank initial date is not checked again by validaFinal, which then leaves this flag alone.
    // Passing the current value in keeps the copy back below from resetting it.
    d.erroInicial = erroDataInicial;
    const bool avanca = d.validaFinal();
    erroDataInicial = d.erroInicial;
    erroDataFinal = d.erroFinal;
    if (avanca) proximo(m_dataFinal);
}

bool FilterWindow::beginQuery() {
    if (m_consultando) return false;
    // The two helpers bracket the validation: every refusal path has to enable the buttons again
    // before it returns.
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    if (!validaParametros()) {
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        return false;
    }
    m_consultando = true;
    // Buttons are looked up by name and missing ones skipped, so a window need not have all three.
    for (const char* nome : {"cmdConsultar", "cmdGeraArq", "cmdImprimir"})
        if (QPushButton* b = botao(QString::fromLatin1(nome))) b->setEnabled(false);
    return true;
}

void FilterWindow::endQuery() {
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
}

// With three fields, Enter on index 1 focuses index 2, and Enter on index 2 goes to the query
// button if it is enabled. A widget outside the chain moves nothing.
void FilterWindow::proximo(QWidget* de) {
    const int i = int(m_cadeia.indexOf(de));
    if (i < 0) return;
    if (i + 1 < m_cadeia.size()) {
        m_cadeia.at(i + 1)->setFocus();
        return;
    }
    if (QPushButton* c = botao(QStringLiteral("cmdConsultar")); c && c->isEnabled()) c->setFocus();
}

bool FilterWindow::showsHint(QWidget* w) const { return qobject_cast<QLineEdit*>(w) || qobject_cast<FlexGrid*>(w); }

QString FilterWindow::dicaDe(QWidget* w) const {
    if (qobject_cast<FlexGrid*>(w)) return kDicaGrade;
    return w->property("dica").toString();
}

// Serves the fields this class creates and whatever else a window installs it on. A button writes
// its hint straight to m_comentario, so that label must exist before a filtered button can take
// the focus.
bool FilterWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* b = qobject_cast<QPushButton*>(watched)) m_comentario->setText(b->property("dica").toString());
        else if (w && showsHint(w)) RecebeFoco(w, dicaDe(w));
        break;
    case QEvent::FocusOut:
        if (qobject_cast<QPushButton*>(watched)) {
            m_comentario->clear();
        } else if (w && (w == m_dataInicial || w == m_dataFinal)) {
            auto* m = static_cast<MaskedEdit*>(w);
            const QString t = m->typedText();
            const QString s = DataComSeculo(t);
            // Written back only when the century changed the text, so leaving a complete date does
            // not set it again.
            if (s != t) m->setTypedText(s);
            PerdeFoco(w);
        } else if (w && showsHint(w)) {
            PerdeFoco(w);
        }
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Consumed here so that the focused control does not handle the key as well; keyPressEvent
        // finds that control again through focusWidget.
        if (ke->key() == Qt::Key_F1 || ke->key() == Qt::Key_F2) {
            keyPressEvent(ke);
            return true;
        }
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) break;
        // The validators decide about the focus themselves: a refused date keeps it, so these two
        // fields must be caught before the general Enter rule below.
        if (w && w == m_dataInicial) {
            validaDataInicial();
            return true;
        }
        if (w && w == m_dataFinal) {
            validaDataFinal();
            return true;
        }
        if (qobject_cast<QLineEdit*>(w)) {
            proximo(w);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FilterWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        AbreAjuda(WindowHost::functionCode(this));
        return;
    }
    if (event->key() != Qt::Key_F2) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Dispatch runs from the special to the general: grid, dates, units, then ownLookup. A focus
    // on any other kind of widget does nothing.
    QWidget* foco = focusWidget();
    if (auto* g = qobject_cast<FlexGrid*>(foco)) {
        g->copySelectionToClipboard();
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(foco);
    if (!e) return;
    if (e == m_dataInicial || e == m_dataFinal) {
        consultaCalendario(e);
        e->setFocus();
        return;
    }
    // The prefix covers both ends of a range added under this name, such as txtUnidadeInicial and
    // txtUnidadeFinal. The company code is bound to the placeholder, which limits the list to that
    // company's units.
    if (e->objectName().startsWith(QLatin1String("txtUnidade"))) {
        consultaCodigo(this, e, QStringLiteral("Selecione uma Unidade"),
                            QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                            {gSessao().gCodigoEmp});
        return;
    }
    ownLookup(e);
}

bool FilterWindow::event(QEvent* event) {
    // The activation is only noted; the event still goes on to QWidget.
    anotaAtivacao(this, event);
    return QWidget::event(event);
}

}  // namespace vexqz::checks
