#pragma once
// A long run (an import, a file written, a check list filled) lets the desk repaint and its
// window move while it works: the run's shared steps (a file's advance, a document stored, a
// line read or written) call pulse(), which lets the pending events through at most every
// kIntervalo milliseconds, so that it costs the run nothing per step.
//
// What passing events allows is bounded while the run lasts:
// - nothing typed or clicked reaches a window, but the frame of the run's window inside the
//   main window (dragged, so the window moves): no button, menu or shortcut starts anything, a
//   second run included, and no other window closes;
// - no window holding the run closes, nor the frame or main window around it;
// - a box the run itself opens is answered as ever (it has an event loop of its own).
// The run's window turns its own controls off meanwhile, as its description says.
//
//   LongRun run(this, [&] { ... });  // for the length of the run; what the window shows of it
//   ... LongRun::pulse();             // at each step of the run
//
// The window sets what it shows of the run (a bar, a count) only in the function it gives, which
// runs right before each pulse lets the paints through: set at every step, a bar would paint
// itself at once, ahead of a list that paints at the pulses.
//
// While a run is under way the program's database connection is the run's alone: what the desk
// does meanwhile (an event a pulse lets through, one a box's event loop delivers while the run
// waits for its answer) is outsider() work, whose statements the database refuses (a refusal no
// one is told of: DbErrorKind::RunHolds); the desk's work that speaks on the connection waits for
// the run's end, whenAlone(), putOff().
//
// The database pulses too (platform/Database.cpp): on SQLite a run's long statement through
// SQLite's progress handler, and a run's commit that leaves the log a thousand pages past its
// last copy has it copied into the database on a connection and thread of its own while the desk
// pulses (walAoGravar); on PostgreSQL a long read while it waits for the server's rows.
//
// Qt Core only: the writers and imports that pulse need no widgets, and outside a run pulse()
// does nothing. What only widgets know (which widget a click reaches, where the focus is) the
// program's windows give through setDesk().
#include <QString>
#include <functional>

class QEvent;
class QObject;

namespace vexqz {

class LongRun {
public:
    static constexpr int kIntervalo = 75;

    explicit LongRun(QObject* janela, std::function<void()> antesDePintar = {});
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // A run is under way (in any window).
    static bool underWay();
    // The next pulse() will let events through.
    static bool due();
    // Lets the pending events through when due: paints, moves, timers, posted events.
    static void pulse();

    // The code running now is not the run's own: an event a pulse let through, or one a box's
    // event loop delivers while the run waits for its answer.
    static bool outsider();
    // Work of the desk that speaks on the program's connection (the connection row as the main
    // window becomes active, a row read back, the program's end after a fatal error): done at
    // once while no run is under way; else once the last run has ended and its window's code has
    // given the event loop back, in the order asked, unless context is gone by then.
    static void whenAlone(QObject* context, std::function<void()> work);
    // A road of the desk that speaks on the program's connection (a grid reloaded as a key field
    // takes the focus, a row read or read back, a code looked up): asked as outsider() work, it
    // is put off until the run has ended (whenAlone) and true answered, so that the caller does
    // nothing now; asked again meanwhile for the same context and road, only the last asked is
    // done. False otherwise: the caller does the work now.
    static bool putOff(QObject* context, const QString& road, std::function<void()> work);

    // What the desk's widgets tell the runs.
    struct Desk {
        // The object a press, double click or wheel the window system gives its window `window`
        // reaches (a widget under the pointer); null when none does.
        std::function<QObject*(QObject* window, QEvent* event)> pointerTarget;
        // The first run begins in window; the last one has ended and its window's code has given
        // the event loop back (whenAlone's work follows).
        std::function<void(QObject* window)> runBegins;
        std::function<void()> runEnded;
    };
    static void setDesk(Desk desk);
};

}  // namespace vexqz
