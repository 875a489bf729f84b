#include "files/LongRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace vexqz {

namespace {

bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The filter on the application while runs are under way.
class Guarda : public QObject {
public:
    QList<QPointer<QObject>> janelas;
    QList<std::function<void()>> antes;
    int nivelPulso = -1;  // the event loop's level while pulse() lets events through

    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Close && seguraJanela(alvo)) {
            e->ignore();
            return true;
        }
        if (nivelPulso < 0 || QThread::currentThread()->loopLevel() != nivelPulso || !isUserInput(e->type()))
            return false;
        const QEvent::Type t = e->type();
        if (t == QEvent::Shortcut || t == QEvent::ShortcutOverride || t == QEvent::KeyPress || t == QEvent::KeyRelease)
            return true;
        // The window system's window hands the event on to its widget: that one is judged.
        if (alvo->isWindowType()) return false;
        // The run's window's frame inside the main window takes the mouse: it moves (its close is
        // held above). Another window's frame does not: closed, its window might write meanwhile.
        return !alvo->inherits("QMdiSubWindow") || !seguraJanela(alvo);
    }

private:
    // alvo is a window of a run, or holds one (its frame, the main window).
    bool seguraJanela(const QObject* alvo) const {
        for (const QPointer<QObject>& j : janelas)
            for (const QObject* o = j.data(); o; o = o->parent())
                if (o == alvo) return true;
        return false;
    }
};

struct Estado {
    int corridas = 0;
    Guarda* guarda = nullptr;
    QElapsedTimer ultimo;
};

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

LongRun::LongRun(QObject* janela, std::function<void()> antesDePintar) {
    Estado& e = estado();
    if (e.corridas++ == 0) {
        e.guarda = new Guarda;
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(e.guarda);
        // The first pulse paints the window as the run begins.
        e.ultimo.invalidate();
    }
    e.guarda->janelas << janela;
    e.guarda->antes << std::move(antesDePintar);
}

LongRun::~LongRun() {
    Estado& e = estado();
    e.guarda->janelas.removeLast();
    e.guarda->antes.removeLast();
    if (--e.corridas > 0) return;
    delete e.guarda;  // leaves the application's filters with it
    e.guarda = nullptr;
    e.ultimo.invalidate();
}

bool LongRun::underWay() { return estado().corridas > 0; }

bool LongRun::due() {
    const Estado& e = estado();
    // The desk's events are the application thread's: a writer's thread of its own lets none through.
    const QCoreApplication* app = QCoreApplication::instance();
    return e.corridas > 0 && e.guarda->nivelPulso < 0 && app && QThread::currentThread() == app->thread() &&
           (!e.ultimo.isValid() || e.ultimo.elapsed() >= kIntervalo);
}

void LongRun::pulse() {
    if (!due()) return;
    Estado& e = estado();
    for (const std::function<void()>& f : std::as_const(e.guarda->antes))
        if (f) f();
    e.guarda->nivelPulso = QThread::currentThread()->loopLevel();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    e.guarda->nivelPulso = -1;
    e.ultimo.start();
}

}  // namespace vexqz
