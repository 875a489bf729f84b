#pragma once
// The one reporter of database errors for every window: a failed statement becomes the
// message the user can act on (a row held by another station, a refusal by an integrity
// rule, a duplicate key, a row changed by another station since it was read), or the
// standard error box of an unexpected failure, after which the program ends as the
// windows always did.
#include <QString>

class QWidget;

namespace vexqz {

class DatabaseError;

// Shown when a change finds the row no longer as the window read it.
inline const QString kMsgRegistroAlterado = QStringLiteral(
    "Registro foi alterado por outro usuário após a leitura. Os dados foram recarregados. Verifique e corrija.");

// Shown when a change finds no row for the key typed.
inline const QString kMsgChaveNaoEncontrada =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

// The messages of one action; an empty text means the frame's default (locked) or that
// the kind is unexpected there (refused, duplicate).
struct ErrorMessages {
    QString locked;
    QString refused;
    QString duplicate;
};

// Shows what error means for the action and answers true when the window goes on (the
// user was told; the caller rolled back), false when it was unexpected: the error box was
// shown and the main window is closing. A "no row" error is passed over (true, nothing shown).
bool reportDatabaseError(QWidget* parent, const DatabaseError& error, const ErrorMessages& messages = {},
                         const QString& context = {});
// The unexpected failure: the standard error box, then the main window closes.
void reportFatalError(const DatabaseError& error, const QString& context = {});

}  // namespace vexqz
