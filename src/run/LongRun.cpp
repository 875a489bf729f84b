#include "run/LongRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <exception>
#include <utility>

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
        if (alvo->isWindowType()) {
            // The window system's window hands the event on to its widget, which takes the focus
            // on a press (and its window the front) before any filter sees the event there: the
            // widget it would reach is judged here, before that.
            if (!desk.pointerTarget ||
                (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::Wheel))
                return false;
            const QObject* destino = desk.pointerTarget(alvo, e);
            return !destino || !recebeDaCorrida(destino);
        }
        return !recebeDaCorrida(alvo);
    }

    // The run's window's frame inside the main window takes the mouse: it moves (its close is
    // held above). Another window's frame does not: closed, its window might write meanwhile.
    bool recebeDaCorrida(const QObject* alvo) const { return alvo->inherits("QMdiSubWindow") && seguraJanela(alvo); }

    // The loop level each run began at, and what waits for the last one's end.
    QList<int> niveis;
    LongRun::Desk desk;

private:
    // alvo is a window of a run, or holds one (its frame, the main window).
    bool seguraJanela(const QObject* alvo) const {
        for (const QPointer<QObject>& j : janelas)
            for (const QObject* o = j.data(); o; o = o->parent())
                if (o == alvo) return true;
        return false;
    }
};

struct Pendente {
    QPointer<QObject> contexto;
    std::function<void()> trabalho;
    QString caminho;  // the desk's road put off (putOff), none for whenAlone's work
};

struct Estado {
    int corridas = 0;
    Guarda* guarda = nullptr;
    QElapsedTimer ultimo;
    LongRun::Desk desk;
    QList<Pendente> pendentes;
    bool fimPendente = false;  // runEnded owed to the desk
    bool despachoPostado = false;
};

Estado& estado() {
    static Estado e;
    return e;
}

bool naThreadDaMesa() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Once the last run has ended and its window's code gave the event loop back: the desk first,
// then the work that waited, each unless a run is under way again (its end posts this anew).
void despacha() {
    Estado& e = estado();
    e.despachoPostado = false;
    if (e.corridas > 0) return;
    if (std::exchange(e.fimPendente, false) && e.desk.runEnded) e.desk.runEnded();
    while (!e.pendentes.isEmpty() && e.corridas == 0) {
        const Pendente p = e.pendentes.takeFirst();
        if (p.contexto) p.trabalho();
    }
}

void postaDespacho() {
    Estado& e = estado();
    QCoreApplication* app = QCoreApplication::instance();
    if (e.despachoPostado || !app) return;
    e.despachoPostado = true;
    QMetaObject::invokeMethod(app, &despacha, Qt::QueuedConnection);
}

}  // namespace

LongRun::LongRun(QObject* janela, std::function<void()> antesDePintar) {
    Estado& e = estado();
    if (e.corridas++ == 0) {
        e.guarda = new Guarda;
        e.guarda->desk = e.desk;
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(e.guarda);
        // The first pulse paints the window as the run begins.
        e.ultimo.invalidate();
        if (e.desk.runBegins && naThreadDaMesa()) {
            e.desk.runBegins(janela);
            e.fimPendente = true;
        }
    }
    e.guarda->janelas << janela;
    e.guarda->antes << std::move(antesDePintar);
    e.guarda->niveis << QThread::currentThread()->loopLevel();
}

LongRun::~LongRun() {
    Estado& e = estado();
    e.guarda->janelas.removeLast();
    e.guarda->antes.removeLast();
    e.guarda->niveis.removeLast();
    if (--e.corridas > 0) return;
    delete e.guarda;  // leaves the application's filters with it
    e.guarda = nullptr;
    e.ultimo.invalidate();
    if (e.fimPendente || !e.pendentes.isEmpty()) postaDespacho();
}

bool LongRun::underWay() { return estado().corridas > 0; }

bool LongRun::due() {
    const Estado& e = estado();
    // The desk's events are the application thread's: a writer's thread of its own lets none through.
    return e.corridas > 0 && e.guarda->nivelPulso < 0 && naThreadDaMesa() &&
           (!e.ultimo.isValid() || e.ultimo.elapsed() >= kIntervalo);
}

bool LongRun::outsider() {
    const Estado& e = estado();
    if (e.corridas == 0 || !naThreadDaMesa()) return false;
    return e.guarda->nivelPulso >= 0 || QThread::currentThread()->loopLevel() > e.guarda->niveis.constLast();
}

void LongRun::whenAlone(QObject* context, std::function<void()> work) {
    Estado& e = estado();
    if (e.corridas == 0 && e.pendentes.isEmpty()) {
        work();
        return;
    }
    // Behind what waits already, in the order asked.
    e.pendentes.append({context, std::move(work), {}});
    if (e.corridas == 0) postaDespacho();
}

bool LongRun::putOff(QObject* context, const QString& road, std::function<void()> work) {
    if (!outsider()) return false;
    QList<Pendente>& pendentes = estado().pendentes;
    pendentes.removeIf([&](const Pendente& p) { return !p.caminho.isEmpty() && p.contexto == context && p.caminho == road; });
    pendentes.append({context, std::move(work), road});
    return true;
}

void LongRun::setDesk(Desk desk) {
    Estado& e = estado();
    e.desk = std::move(desk);
    if (e.guarda) e.guarda->desk = e.desk;
}

void LongRun::pulse() {
    if (!due()) return;
    Estado& e = estado();
    for (const std::function<void()>& f : std::as_const(e.guarda->antes))
        if (f) f();
    e.guarda->nivelPulso = QThread::currentThread()->loopLevel();
    try {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } catch (const std::exception& falha) {
        // An event's own failure (the desk's statement refused, say) is none of the run's: it
        // would stop the run in the desk's words, or unwind through the run's statement.
        qWarning("vexqz: an event during a long run failed: %s", falha.what());
    }
    e.guarda->nivelPulso = -1;
    e.ultimo.start();
}

}  // namespace vexqz
