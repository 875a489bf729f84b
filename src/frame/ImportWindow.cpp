/*
 * Builds a form from named controls and drives it from the keyboard. Each control made here is
 * stored in m_controls under its object name, and the hint, Enter target, check and look-up are
 * kept in maps by that same name. The window filters the events of these controls: eventFilter
 * turns the watched object back into its name and finds there what focus, Enter or F2 should do.
 * Operations go through executa, which disables the buttons and shows the wait cursor until the
 * work ends, by return or by exception.
 */
#include "frame/ImportWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ActiveWindow.h"
#include "run/LongRun.h"
#include "frame/RegisterWindow.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "platform/ChildSignals.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Runs while the members still exist. The child widgets are deleted later, by the QWidget
// destructor, when the maps are already gone, so a late signal from a child must not reach this
// window.
ImportWindow::~ImportWindow() { cutChildSignals(this); }

ImportWindow::ImportWindow(const QString& nome, const QString& titulo, QWidget* parent) : QWidget(parent) {
    setObjectName(nome);
    setWindowTitle(CaptionJanela(titulo));
    auto* outer = new QVBoxLayout(this);
    m_fields = new QGridLayout;
    outer->addLayout(m_fields);
    m_buttons = new QHBoxLayout;
    outer->addLayout(m_buttons);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblComentário"));
    m_hint->setFrameShape(QFrame::StyledPanel);
    // Keeps the hint line one text line high plus 8 pixels even when empty, so the window does not
    // jump as hints come and go.
    m_hint->setMinimumHeight(fontMetrics().height() + 8);
    m_hint->setWordWrap(true);
    outer->addWidget(m_hint);
}

QWidget* ImportWindow::abrePara(QWidget* opener, ImportWindow* janela) { return abreSubJanela(opener, janela); }

// Gives null both for an unknown name and for a control of another type; caixa and campo work the
// same way. Callers test the result, as executa does.
QPushButton* ImportWindow::botao(const QString& name) const {
    return qobject_cast<QPushButton*>(m_controls.value(name));
}
QCheckBox* ImportWindow::caixa(const QString& name) const { return qobject_cast<QCheckBox*>(m_controls.value(name)); }
QLineEdit* ImportWindow::campo(const QString& name) const { return qobject_cast<QLineEdit*>(m_controls.value(name)); }

QLineEdit* ImportWindow::novoCampo(const QString& name, const QString& label, int maxLength, const QString& hint) {
    auto* e = new QLineEdit(this);
    e->setMaxLength(maxLength);
    return adicionaCampo(e, name, label, maxLength, hint);
}

QLineEdit* ImportWindow::novoCampoData(const QString& name, const QString& label, const QString& hint) {
    // Marks the name as a date for the FocusOut branch of eventFilter. Only names whose control is
    // a MaskedEdit may enter this set, because that branch casts without checking.
    m_datas.insert(name);
    return novoCampoMascara(name, label, QStringLiteral("##/##/####"), QLatin1Char('_'), hint);
}

MaskedEdit* ImportWindow::novoCampoMascara(const QString& name, const QString& label, const QString& mask, QChar prompt,
                                           const QString& hint) {
    auto* e = new MaskedEdit(mask, this);
    e->setPromptChar(prompt);
    // The mask's length serves as the width: "##/##/####" has 10 characters, so the box gets room
    // for 11 letters W.
    adicionaCampo(e, name, label, int(mask.size()), hint);
    return e;
}

QLineEdit* ImportWindow::adicionaCampo(QLineEdit* e, const QString& name, const QString& label, int largura,
                                           const QString& hint) {
    e->setObjectName(name);
    e->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * (largura + 1));
    e->installEventFilter(this);
    // Names must be unique in the window. A second control under the same name replaces the first
    // here, and eventFilter then ignores the first one.
    m_controls.insert(name, e);
    m_hints.insert(name, hint);
    // Read once, before anything is added, so label and box share the row. An empty QGridLayout
    // already reports one row, so a first field lands on row 1 and the next on row 2.
    const int row = m_fields->rowCount();
    if (!label.isEmpty()) m_fields->addWidget(new QLabel(label, this), row, 0);
    m_fields->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

QCheckBox* ImportWindow::novaCaixa(const QString& name, const QString& caption, const QString& hint) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->installEventFilter(this);
    m_controls.insert(name, c);
    m_hints.insert(name, hint);
    // The box carries its own caption, so it spans both the label and the field column.
    m_fields->addWidget(c, m_fields->rowCount(), 0, 1, 2);
    return c;
}

QPushButton* ImportWindow::novoBotao(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->installEventFilter(this);
    m_controls.insert(name, b);
    m_hints.insert(name, hint);
    m_buttons->addWidget(b);
    return b;
}

// Only names are stored and they are looked up when Enter is pressed, so the target may be created
// after this call. A second call for the same field replaces the first.
void ImportWindow::enterLeva(const QString& de, const QString& para) { m_enter.insert(de, para); }

// The check runs on Enter only, not when the field is left by Tab or mouse. It has to tell the
// user why it refuses, since eventFilter just keeps the focus where it is.
void ImportWindow::enterValida(const QString& de, std::function<bool()> valida) {
    m_valida.insert(de, std::move(valida));
}

void ImportWindow::consultaF2(const QString& campo, std::function<void()> consulta) {
    m_consulta.insert(campo, std::move(consulta));
}

void ImportWindow::executa(const QStringList& botoesOperacao, const std::function<void()>& operacao) {
    QStringList todos = botoesOperacao;
    todos << QStringLiteral("cmdLimpar") << QStringLiteral("cmdFim");
    for (const QString& n : std::as_const(todos))
        if (QPushButton* b = botao(n)) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The buttons come back however the operation ends.
    struct Fim {
        ImportWindow* w;
        QStringList nomes;
        // Locals are destroyed in reverse order, so this runs after corrida and run have ended,
        // also when operacao throws. The listed buttons come back enabled whatever their state was
        // before; a caller that wants one disabled must do so after executa returns.
        ~Fim() {
            QApplication::restoreOverrideCursor();
            for (const QString& n : std::as_const(nomes))
                if (QPushButton* b = w->botao(n)) b->setEnabled(true);
        }
    } fim{this, todos};
    // However many host reads the operation makes, a fault that stops it tells what it stored.
    const HostRun run(gBancoDados());
    // The desk repaints while it runs; the window cannot close meanwhile.
    const LongRun corrida(this);
    LongRun::pulse();
    operacao();
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Only a control that is itself registered under its name is handled; another widget that
    // merely shares the name is passed on untouched.
    if (w && m_controls.value(w->objectName()) == w) {
        const QString name = w->objectName();
        switch (event->type()) {
        case QEvent::FocusIn:
            if (qobject_cast<QLineEdit*>(w)) RecebeFoco(w, m_hints.value(name));
            else m_hint->setText(m_hints.value(name));
            break;
        case QEvent::FocusOut:
            if (m_datas.contains(name)) {
                auto* m = static_cast<MaskedEdit*>(w);
                // Only six typed characters are completed: 150324 goes through DataComSeculo,
                // while 15032024 or a half-typed date stays as it is.
                if (m->typedText().trimmed().size() == 6) m->setTypedText(DataComSeculo(m->typedText().trimmed()));
            }
            if (qobject_cast<QLineEdit*>(w)) PerdeFoco(w);
            else if (qobject_cast<QPushButton*>(w)) m_hint->clear();
            break;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_F2) {
                // A field without a look-up yields an empty function, which must not be called.
                // The key is consumed either way.
                if (const auto consulta = m_consulta.value(name)) consulta();
                return true;
            }
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(w)) {
                // Enter never changes a check box; it only moves on.
                if (const auto valida = m_valida.value(name); valida && !valida()) return true;
                // Without a target, or with a disabled one, the focus stays put, yet Enter is
                // still consumed.
                if (QWidget* next = m_controls.value(m_enter.value(name)); next && next->isEnabled()) next->setFocus();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ImportWindow::keyPressEvent(QKeyEvent* event) {
    // Returning without the base call leaves the event accepted, so neither key travels on to the
    // parent widget.
    if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_F1) return;
    QWidget::keyPressEvent(event);
}

// The resize waits for the event loop, so it runs after this layout request has been handled.
// Having the window as the timer's context drops the call if the window is destroyed first.
bool ImportWindow::event(QEvent* event) {
    anotaAtivacao(this, event);
    // A description filled beside a field widens its column: the frame grows with it rather
    // than squeeze the labels.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        QTimer::singleShot(0, this, [this] { WindowHost::fitFrame(this); });
    return QWidget::event(event);
}

}  // namespace vexqz
