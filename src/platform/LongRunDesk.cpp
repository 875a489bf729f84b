#include "platform/LongRunDesk.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "run/LongRun.h"

namespace vexqz {

namespace {

QObject* widgetUnder(QObject* janela, QEvent* e) {
    QPointF ponto;
    if (e->type() == QEvent::Wheel) ponto = static_cast<QWheelEvent*>(e)->position();
    else ponto = static_cast<QMouseEvent*>(e)->position();
    for (QWidget* topo : QApplication::topLevelWidgets())
        if (topo->windowHandle() == janela) {
            QWidget* w = topo->childAt(ponto.toPoint());
            return w ? w : topo;
        }
    return nullptr;
}

// The run's window and the control that had the focus in it as the run began.
struct Foco {
    QPointer<QWidget> janela;
    QPointer<QWidget> controle;
};
Foco& foco() {
    static Foco f;
    return f;
}

bool usavel(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window()->isVisible();
}

// The first control of w that takes the focus, in the order Tab walks.
QWidget* primeiroControle(QWidget* w) {
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (w->isAncestorOf(c) && usavel(c)) return c;
    return nullptr;
}

void corridaComeca(QObject* janela) {
    auto* w = qobject_cast<QWidget*>(janela);
    QWidget* atual = w ? w->window()->focusWidget() : nullptr;
    foco() = {w, atual && w->isAncestorOf(atual) ? atual : nullptr};
}

// The focus stays where the window's code put it after the run, if that is in the run's window;
// left nowhere or elsewhere (its control was turned off meanwhile, a box came and went, a close
// was tried), it goes back to the control that had it, or else to the window's first control.
void corridaTerminou() {
    const Foco f = std::exchange(foco(), {});
    QWidget* w = f.janela;
    if (!w || !w->isVisible() || !w->isEnabled()) return;
    const QWidget* atual = w->window()->focusWidget();
    if (atual && (atual == w || w->isAncestorOf(atual)) && atual->isEnabled()) return;
    // A window of its own opened meanwhile (a box, a report) keeps it.
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != w->window()) return;
    if (QWidget* c = usavel(f.controle) ? f.controle.data() : primeiroControle(w)) c->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void installLongRunDesk() { LongRun::setDesk({&widgetUnder, &corridaComeca, &corridaTerminou}); }

}  // namespace vexqz
