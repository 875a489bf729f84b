#pragma once
// The one reporter of database errors for every window: a failed statement becomes the
// message the user can act on (a row held by another station, a refusal by an integrity
// rule, a duplicate key, a row changed by another station since it was read), or the
// standard error box of an unexpected failure, after which the program ends unless the
// action says it can go on.
#include <QString>
#include <functional>

class QWidget;

namespace vexqz {

class DatabaseError;
enum class DbErrorKind;

// Shown when a change finds the row no longer as the window read it.
inline const QString kMsgRegistroAlterado = QStringLiteral(
    "Registro foi alterado por outro usuário após a leitura. Os dados foram recarregados. Verifique e corrija.");

// Shown when a change finds no row for the key typed.
inline const QString kMsgChaveNaoEncontrada =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

// Shown when an insert meets a key another station stored after this window checked it.
inline const QString kMsgRegistroJaCadastrado =
    QStringLiteral("Registro já cadastrado por outro usuário. Verifique e corrija.");

// Told when a write's connection was lost: its transaction went with it. The connection is
// opened again at the next statement, so the window goes on.
inline const QString kMsgConexaoPerdidaNadaGravado =
    QStringLiteral("Conexão com o banco de dados perdida. Nada foi gravado.");

// Told when a run that writes a file lost its connection, wherever the loss fell (in the
// checks before it too): one wording in every such window.
inline const QString kMsgConexaoPerdidaArquivo =
    QStringLiteral("Conexão com o banco de dados perdida. Arquivo não gerado.");

// What an error the action has no message for does after the error box.
enum class Unexpected {
    EndsProgram,  // the program ends
    KeyGoesOn,    // a refused or duplicate key: the window goes on; any other error ends the program
    GoesOn,       // the window goes on (imports and listings, which keep what they did)
};

// The messages of one action; an empty text means the frame's default (locked) or that
// the kind is unexpected there (refused, duplicate, other).
struct ErrorMessages {
    QString locked;
    QString refused;
    QString duplicate;
    Unexpected unexpected = Unexpected::EndsProgram;
    // Told for any other failure too: an action whose failure only refuses it (a read it
    // needs before it may go on), where the user learns what was not done.
    QString other = {};
    // The action only reads: a lock it meets (another station's change of a table's shape, a
    // lock timeout) refused no write, so it is told as the read's other failures are, never
    // with the write-lock sentence, unless the action gives a lock message of its own. A lock
    // met by a statement that reads is told so whatever the action (DatabaseError::writes).
    bool read = false;
    // Told for a lost connection instead of the action's other message.
    QString lost = {};
};

// The writes of the form windows: a key another station stored meanwhile is told, a key
// refused by another station's row is shown, and the window goes on.
inline const ErrorMessages kKeyErrorsGoOn{{}, {}, kMsgRegistroJaCadastrado, Unexpected::KeyGoesOn};
// Imports and listings: every error is shown and the window goes on.
inline const ErrorMessages kErrorsGoOn{{}, {}, {}, Unexpected::GoesOn};
// A look-up's read whose failure shows the error box with its context and the caller goes on.
inline const ErrorMessages kReadErrorsGoOn{{}, {}, {}, Unexpected::GoesOn, {}, true};

// Told when a file run's read met rows another station holds (it waited its while for them):
// no write was refused, the run could not read its data now.
inline const QString kMsgDadosEmUsoArquivo =
    QStringLiteral("Os dados estão em uso por outra estação. Tente novamente em instantes.");

// The checks of a window that writes a file: every error is shown and the window goes on; a
// lost connection is told as the run tells it.
inline const ErrorMessages kFileRunErrorsGoOn{{}, {}, {}, Unexpected::GoesOn, {}, false, kMsgConexaoPerdidaArquivo};
// What a run tells, after its own words, of a database error that stopped it: a write's lock in
// its sentence, a read's lock in its own (the server's words for it name the statement, not the
// cause), else the database's words.
QString runFailureWords(const DatabaseError& error);
// Whether a run stopped by error may simply go again shortly: it met rows another station held
// while reading, wrote nothing, and was told so ("Tente novamente em instantes").
bool heldForNow(const DatabaseError& error);
// What a file run tells of a database error that stopped it: a lost connection in the one
// wording, else as runFailureWords.
QString fileRunFailure(const DatabaseError& error);

// What the reporter does with an error of a kind.
enum class ErrorAction {
    Pass,        // nothing shown ("no row"; a statement refused because a run holds the connection)
    Tell,        // a warning with text; the window goes on
    ShowError,   // the standard error box; the window goes on
    EndProgram,  // the standard error box, then the main window closes
};
struct ErrorDecision {
    ErrorAction action;
    QString text;  // the warning of Tell
};
// The decision, made once for every window.
ErrorDecision decideDatabaseError(DbErrorKind kind, const ErrorMessages& messages);
// The same for the error itself: a lock its statement met while reading is no write refused,
// and is decided as the action's other failures are (its message for them, or the error box
// with the server's words and the action's context).
ErrorDecision decideDatabaseError(const DatabaseError& error, const ErrorMessages& messages);

// Shows what error means for the action and answers true when the window goes on (the
// user was told; the caller rolled back), false when the error box was shown and the main
// window is closing. A "no row" error, and a statement refused because a run holds the
// connection, are passed over (true, nothing shown).
bool reportDatabaseError(QWidget* parent, const DatabaseError& error, const ErrorMessages& messages = {},
                         const QString& context = {});
// Runs body; a database error in it goes to reportDatabaseError. Answers whether body ran
// to its end.
bool runReportingErrors(QWidget* parent, const std::function<void()>& body, const ErrorMessages& messages = {});
// The unexpected failure: the standard error box, then the main window closes. A lost
// connection is told in words instead, as reportDatabaseError tells it, and the program goes on;
// a statement refused because a run holds the connection shows nothing and ends nothing.
void reportFatalError(const DatabaseError& error, const QString& context = {});
// The window whose closing ends the program, set by the main window while it exists
// (nullptr: no main window, as in tests, and nothing closes).
void setProgramWindow(QWidget* window);

}  // namespace vexqz
