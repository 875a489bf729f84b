#include "common/ErrorReport.h"

#include "common/Texto.h"
#include "common/WaitCursor.h"
#include "run/LongRun.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vexqz {

namespace {
// Guarded: a main window already gone leaves a null pointer, not a dangling one.
QPointer<QWidget>& programWindow() {
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

void setProgramWindow(QWidget* window) { programWindow() = window; }

void reportFatalError(const DatabaseError& error, const QString& context) {
    // Refused because a run holds the connection: nothing failed, and the run goes on.
    if (error.kind() == DbErrorKind::RunHolds) return;
    // A lost connection is no failure of the program: told in words, as any action's, and the
    // window goes on (the next statement opens the connection again).
    if (error.kind() == DbErrorKind::Lost) {
        reportDatabaseError(QApplication::activeWindow(), error, {}, context);
        return;
    }
    WaitCursor::Pause pause;
    MostraErro(error, context);
    // In the middle of a run its window's code is still working (and the run holds its window
    // open): the program ends as soon as the run does.
    if (QWidget* main = programWindow()) LongRun::whenAlone(main, [main] { main->close(); });
}

ErrorDecision decideDatabaseError(DbErrorKind kind, const ErrorMessages& messages) {
    QString text;
    switch (kind) {
    case DbErrorKind::NoRow: return {ErrorAction::Pass, {}};
    // Whatever the action says: the desk's work met a run holding the connection, and waits for
    // its end (LongRun::putOff) or is dropped where the run's end refreshes what it would have.
    case DbErrorKind::RunHolds: return {ErrorAction::Pass, {}};
    case DbErrorKind::Locked:
        text = !messages.locked.isEmpty() ? messages.locked : messages.read ? messages.other : kMsgRegistroBloqueado;
        break;
    case DbErrorKind::Refused: text = messages.refused; break;
    case DbErrorKind::Duplicate: text = messages.duplicate; break;
    case DbErrorKind::Other: text = messages.other; break;
    case DbErrorKind::Lost:
        // Told in words and never the end of the program: the next statement opens the
        // connection again. An import or listing keeps what it did and says so itself.
        text = !messages.lost.isEmpty()                   ? messages.lost
               : !messages.other.isEmpty()                ? messages.other
               : messages.unexpected == Unexpected::GoesOn ? kMsgConexaoPerdida
                                                           : kMsgConexaoPerdidaNadaGravado;
        break;
    }
    if (!text.isEmpty()) return {ErrorAction::Tell, text};
    switch (messages.unexpected) {
    case Unexpected::GoesOn: return {ErrorAction::ShowError, {}};
    case Unexpected::KeyGoesOn:
        if (kind != DbErrorKind::Other) return {ErrorAction::ShowError, {}};
        break;
    case Unexpected::EndsProgram: break;
    }
    return {ErrorAction::EndProgram, {}};
}

bool heldForNow(const DatabaseError& error) { return error.kind() == DbErrorKind::Locked && !error.writes(); }

QString runFailureWords(const DatabaseError& error) {
    return heldForNow(error) ? kMsgDadosEmUsoArquivo : error.userMessage();
}

QString fileRunFailure(const DatabaseError& error) {
    return error.kind() == DbErrorKind::Lost ? kMsgConexaoPerdidaArquivo : runFailureWords(error);
}

ErrorDecision decideDatabaseError(const DatabaseError& error, const ErrorMessages& messages) {
    if (error.kind() == DbErrorKind::Locked && !error.writes()) return decideDatabaseError(DbErrorKind::Other, messages);
    return decideDatabaseError(error.kind(), messages);
}

bool reportDatabaseError(QWidget* parent, const DatabaseError& error, const ErrorMessages& messages,
                         const QString& context) {
    const ErrorDecision decision = decideDatabaseError(error, messages);
    switch (decision.action) {
    case ErrorAction::Pass: return true;
    case ErrorAction::EndProgram: reportFatalError(error, context); return false;
    case ErrorAction::ShowError: {
        WaitCursor::Pause pause;
        MostraErro(error, context);
        return true;
    }
    case ErrorAction::Tell: break;
    }
    WaitCursor::Pause pause;
    // A lost connection is told in words, after what the action was doing where it says so.
    const QString text = error.kind() == DbErrorKind::Lost && !context.trimmed().isEmpty()
                             ? context.trimmed() + u'\n' + decision.text
                             : decision.text;
    DialogService::instance().message(parent, text, MsgIcon::Warning);
    return true;
}

bool runReportingErrors(QWidget* parent, const std::function<void()>& body, const ErrorMessages& messages) {
    try {
        body();
        return true;
    } catch (const DatabaseError& e) {
        reportDatabaseError(parent, e, messages);
        return false;
    }
}

}  // namespace vexqz
