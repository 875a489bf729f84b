/*
 * Sorts a database error by its kind into a warning the user can go on from, or the error box
 * followed by closing the main window.
 */
#include "frame/ErrorReport.h"

#include "common/Texto.h"
#include "frame/WaitCursor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

void reportFatalError(const DatabaseError& error, const QString& context) {
    WaitCursor::Pause pause;
    MostraErro(error, context);
    if (QWidget* main = WindowHost::mainWindow()) main->close();
}

bool reportDatabaseError(QWidget* parent, const DatabaseError& error, const ErrorMessages& messages,
                         const QString& context) {
    QString text;
    switch (error.kind()) {
    case DbErrorKind::NoRow: return true;
    case DbErrorKind::Locked: text = messages.locked.isEmpty() ? kMsgRegistroBloqueado : messages.locked; break;
    case DbErrorKind::Refused: text = messages.refused; break;
    case DbErrorKind::Duplicate: text = messages.duplicate; break;
    case DbErrorKind::Other: break;
    }
    // Other never sets a text, and Refused or Duplicate leave it empty when the caller gave none,
    // so these end as fatal; Locked has a default and does not.
    if (text.isEmpty()) {
        reportFatalError(error, context);
        return false;
    }
    WaitCursor::Pause pause;
    DialogService::instance().message(parent, text, MsgIcon::Warning);
    return true;
}

}  // namespace vexqz
