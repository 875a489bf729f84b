#pragma once
// Every message box, question, input box, file or folder dialog and print dialog goes
// through this service, so tests can install a scripted one that records what was
// shown and answers it without blocking on a modal window.
#include <QString>
#include <QStringList>
#include <QVector>
#include <QList>
#include <optional>

class QWidget;
class QPrinter;
class QFileDialog;

namespace vexqz {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box. title empty = the program's title.
    virtual MsgAnswer message(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::Warning,
                              MsgButtons buttons = MsgButtons::Ok, MsgAnswer defaultAnswer = MsgAnswer::Ok,
                              const QString& title = {}) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title = {},
                                         const QString& initial = {}) = 0;
    // File dialogs answer an empty text when cancelled. dir is where they start: the path
    // typed in the window's field, as typed (see dialogStart).
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir = {},
                             const QString& filter = {}) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& dir = {},
                             const QString& filter = {}) = 0;
    virtual QString folder(QWidget* parent, const QString& caption, const QString& dir = {}) = 0;
    // The print dialog of the reports (TelaOptImp); false when cancelled.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;

    static DialogService& instance();
    // Takes ownership; nullptr restores the real dialogs.
    static void install(DialogService* service);
};

// Shorthands for the common forms.
void avisa(const QString& text, QWidget* parent = nullptr);                 // warning, OK
void informa(const QString& text, QWidget* parent = nullptr);               // information, OK
bool pergunta(const QString& text, QWidget* parent = nullptr,               // Yes/No, true on Yes
              MsgAnswer defaultAnswer = MsgAnswer::Yes, const QString& title = {});

// Where a file or folder dialog starts for a path typed in a field: the typed folder, or
// its nearest existing parent when it is not there yet (a typed name is still proposed);
// a typed folder that exists is opened with no name proposed. Backslashes of a path typed
// Windows-style are taken as separators; a relative path is taken from the current folder.
struct DialogStart {
    QString folder;  // an existing folder, or empty (the dialog's own default)
    QString name;    // the file name to propose, or empty
    // folder/name, or the folder alone; what the file dialogs are given.
    QString path() const;
};
DialogStart dialogStart(const QString& typed);

// Sets up a file dialog as every file and folder dialog of the program is: Qt's own dialog
// (never the desktop's, which runs inside this process too), whose icons and type names
// come from the file names alone, starting where dialogStart(typed) says. The stock
// dialogs open each listed file to read its first bytes, and opening and closing the
// database's file drops the SQLite locks this process holds on it (POSIX locks belong to
// the process, not to the open file): a second copy of the program would then take
// itself for the only one and remove the -wal and -shm files still in use.
void configureFileDialog(QFileDialog& dialog, const QString& caption, const QString& typed, const QString& filter = {});

// The program's title shown on message boxes.
QString tituloAplicacao();

// Real dialogs (QMessageBox, QInputDialog, QFileDialog as configureFileDialog sets it up, QPrintDialog).
class QtDialogService : public DialogService {
public:
    MsgAnswer message(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& initial) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString folder(QWidget* parent, const QString& caption, const QString& dir) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};

// Test double: records every dialog and answers from queues (or defaults).
class ScriptedDialogService : public DialogService {
public:
    struct Shown {
        QString kind;  // "message", "input", "openFile", "saveFile", "folder", "print"
        QString text;  // message text, prompt or caption
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString title;
        QString path;  // where a file or folder dialog was asked to start
    };
    QVector<Shown> shown;
    QList<MsgAnswer> answers;          // for message(); empty = the default answer
    QList<std::optional<QString>> inputs;
    QList<QString> files;              // for openFile/saveFile/folder
    bool printAccepted = true;

    QStringList messages() const;       // texts of the message boxes shown, in order
    QString lastMessage() const;
    void clear() { shown.clear(); }

    MsgAnswer message(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& initial) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString folder(QWidget* parent, const QString& caption, const QString& dir) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};

}  // namespace vexqz
