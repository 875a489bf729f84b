/*
 * Puts messages, questions, text prompts, file choices and printing behind one replaceable
 * service. Callers reach it through instance(), which builds the Qt version on first use unless
 * install() has put another in its place; avisa, informa and pergunta are shortcuts over it. The
 * Qt file dialogs share one path: configureFileDialog splits the typed text with dialogStart into
 * a folder and a name, the caller sets its mode, and executa returns the choice, empty when
 * cancelled. The scripted service shows nothing: it records each request in shown and answers from
 * queues filled beforehand.
 */
#include "platform/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <memory>

#include "files/DatabaseFiles.h"
#include "platform/FileDialogColumns.h"
#include "platform/ReportFrame.h"

namespace vexqz {

namespace {
// Declared ahead because instance() hands the provider over before the class behind it is defined;
// both unnamed namespace blocks are the same one within this source.
QFileIconProvider* nameOnlyIcons();

// Returned by reference so that instance() and install() act on the same pointer. Being local, it
// is built at the first call, whatever the order in which other sources' globals start.
std::unique_ptr<DialogService>& current() {
    static std::unique_ptr<DialogService> service;
    return service;
}
}  // namespace

// The setup for file dialogs runs only when the Qt service is made here, so a service installed
// before the first call skips it. There is no lock around the test and the creation.
DialogService& DialogService::instance() {
    auto& s = current();
    if (!s) {
        s = std::make_unique<QtDialogService>();
        setsUpEveryFileDialog(nameOnlyIcons());
    }
    return *s;
}

// Takes ownership, so the pointer must come from new. The previous service is deleted at once, and
// references obtained earlier from instance() dangle. Passing null makes the next instance() build
// the Qt service again.
void DialogService::install(DialogService* service) { current().reset(service); }

QString tituloAplicacao() { return QStringLiteral("VEX/QZ"); }

void avisa(const QString& text, QWidget* parent) {
    DialogService::instance().message(parent, text, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, {});
}

void informa(const QString& text, QWidget* parent) {
    DialogService::instance().message(parent, text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, {});
}

// Only Yes gives true.
bool pergunta(const QString& text, QWidget* parent, MsgAnswer defaultAnswer, const QString& title) {
    return DialogService::instance().message(parent, text, MsgIcon::Question, MsgButtons::YesNo, defaultAnswer,
                                             title) == MsgAnswer::Yes;
}

// Finds the nearest existing folder for a typed path and keeps the file name apart. With only
// /home/ana existing, "/home/ana/2024/maio/out.pdf" climbs past maio and 2024 and gives folder
// "/home/ana" and name "out.pdf"; the missing folders are dropped. Blank text gives both parts
// empty.
DialogStart dialogStart(const QString& typed) {
    QString caminho = typed.trimmed();
    if (caminho.isEmpty()) return {};
    // Outside Windows a backslash is an ordinary character of a name, so without this "a\b.pdf"
    // would be a single file name instead of b.pdf in folder a.
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(QDir::current(), caminho);
    // An existing folder is recognised without a final slash: "/tmp" starts in /tmp with no name,
    // not in / proposing "tmp".
    if (info.isDir()) return {QDir::cleanPath(info.absoluteFilePath()), {}};
    // A path ending in '/' names a folder: there is no name to propose.
    const QString nome = caminho.endsWith(QLatin1Char('/')) ? QString() : info.fileName();
    QString pasta = QDir::cleanPath(caminho.endsWith(QLatin1Char('/')) ? info.absoluteFilePath() : info.absolutePath());
    while (!QFileInfo(pasta).isDir()) {
        const QString acima = QFileInfo(pasta).absolutePath();
        // A root is its own parent. Without this test the climb would never end when the root
        // itself is not there, as with an absent drive; the name is still proposed.
        if (acima == pasta) return {QString(), nome};
        pasta = acima;
    }
    return {pasta, nome};
}

// Joins what dialogStart split. The result can differ from the text typed, since missing folders
// were left out.
QString DialogStart::path() const {
    if (name.isEmpty()) return folder;
    if (folder.isEmpty()) return name;
    return QDir(folder).filePath(name);
}

// ---- real dialogs

MsgAnswer QtDialogService::message(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons,
                                   MsgAnswer defaultAnswer, const QString& title) {
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? tituloAplicacao() : title);
    box.setText(text);
    switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case MsgButtons::Ok: set = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    auto toButton = [](MsgAnswer a) {
        switch (a) {
            case MsgAnswer::Ok: return QMessageBox::Ok;
            case MsgAnswer::Cancel: return QMessageBox::Cancel;
            case MsgAnswer::Yes: return QMessageBox::Yes;
            case MsgAnswer::No: return QMessageBox::No;
        }
        return QMessageBox::Ok;
    };
    // A default that is not among the buttons shown is skipped and Qt chooses: asking YesNo with
    // Ok as default sets none.
    if (set.testFlag(toButton(defaultAnswer))) box.setDefaultButton(toButton(defaultAnswer));
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        // Ok arrives here too. For a YesNo box, whatever is not Yes counts as No, so a box
        // dismissed without a choice never confirms.
        default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

// A cancelled prompt gives nullopt, while an empty text that was accepted gives an empty string;
// callers can tell the two apart.
std::optional<QString> QtDialogService::input(QWidget* parent, const QString& prompt, const QString& title,
                                              const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title.isEmpty() ? tituloAplicacao() : title, prompt,
                                               QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

namespace {

// Icons and type names by the file name: the stock provider reads the first bytes of a file
// whose name does not tell its type.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    // MatchExtension decides from the name alone, so listing a folder does not open its files, the
    // database among them. Folders, and paths that are no file, keep the stock icon. The theme is
    // asked for the exact type's icon, then for its generic one, and last comes the stock file
    // icon.
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::icon(info);
        const QMimeType tipo = m_tipos.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(tipo.iconName(),
                                QIcon::fromTheme(tipo.genericIconName(), QFileIconProvider::icon(QFileIconProvider::File)));
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType tipo = m_tipos.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        // A type without a description shows its MIME name, such as "application/pdf".
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }

private:
    QMimeDatabase m_tipos;
};

// Set before the dialog lists any folder; never freed, as a dialog's file model may
// still hold it while the program ends.
QFileIconProvider* nameOnlyIcons() {
    // One provider serves all the dialogs: QFileDialog does not take ownership of it, so it has to
    // outlive each of them.
    static NameOnlyIconProvider* const icones = new NameOnlyIconProvider;
    return icones;
}

QString executa(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string on an empty list, where indexing would be invalid.
    return dialog.selectedFiles().value(0);
}

}  // namespace

void configureFileDialog(QFileDialog& dialog, const QString& caption, const QString& typed, const QString& filter) {
    // setOptions replaces the whole set, so it comes first and later options must be added with
    // setOption. The icon provider has effect only in Qt's own dialog, hence the native one is
    // turned off.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(nameOnlyIcons());
    showsPortugueseColumns(dialog);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    const DialogStart inicio = dialogStart(typed);
    // The folder goes before the name, which is bare and belongs to that folder.
    if (!inicio.folder.isEmpty()) dialog.setDirectory(inicio.folder);
    if (!inicio.name.isEmpty()) dialog.selectFile(inicio.name);
}

QString QtDialogService::openFile(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    QFileDialog dialog(parent);
    configureFileDialog(dialog, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return executa(dialog);
}

QString QtDialogService::saveFile(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    QFileDialog dialog(parent);
    configureFileDialog(dialog, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog offering one kind of file only (the PDF of a report) adds its extension to a
    // name typed without one before it asks whether to replace a file of that name.
    static const QRegularExpression umTipo(QStringLiteral("^[^;]*\\(\\*\\.(\\w+)\\)$"));
    // "PDF (*.pdf)" captures "pdf", so "conta" becomes "conta.pdf". "Imagens (*.png *.jpg)" and
    // filters joined by ";;" do not match, and the typed name stays as it is.
    if (const QRegularExpressionMatch m = umTipo.match(filter); m.hasMatch()) dialog.setDefaultSuffix(m.captured(1));
    return executa(dialog);
}

QString QtDialogService::folder(QWidget* parent, const QString& caption, const QString& dir) {
    QFileDialog dialog(parent);
    // A folder dialog proposes no name: a typed folder not there yet starts at its parent.
    configureFileDialog(dialog, caption, dialogStart(dir).folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Added after the Directory mode, the only one in which Qt honours it, and through setOption,
    // which keeps the options configureFileDialog set.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return executa(dialog);
}

bool QtDialogService::print(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return false;
        // The extension is completed before outputRefusal looks at the name, so the name tested is
        // the one the printer will write.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setOutputFileName(withPdfExtension(printer.outputFileName()));
        // "Print to file" names a file the printer writes in place: never one of the open
        // database's; the dialog is shown again.
        const QString recusa =
            printer.outputFormat() == QPrinter::PdfFormat ? outputRefusal(printer.outputFileName()) : QString();
        // Printing on paper leaves recusa empty and is accepted at once. After a refusal, only a
        // permitted name or a cancel leaves the loop.
        if (recusa.isEmpty()) return true;
        message(&dialog, recusa, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, {});
    }
}

// ---- scripted double

QStringList ScriptedDialogService::messages() const {
    QStringList out;
    for (const auto& s : shown)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

// Looks at messages alone: a prompt or file dialog recorded later does not hide the last one.
// Empty when none was shown.
QString ScriptedDialogService::lastMessage() const {
    const QStringList all = messages();
    return all.isEmpty() ? QString() : all.last();
}

// Answers are used up in order, one a message, and are not checked against the buttons offered.
// Once they run out, the caller's default is the answer.
MsgAnswer ScriptedDialogService::message(QWidget*, const QString& text, MsgIcon icon, MsgButtons buttons,
                                         MsgAnswer defaultAnswer, const QString& title) {
    shown.push_back({QStringLiteral("message"), text, icon, buttons, title, {}});
    if (!answers.isEmpty()) return answers.takeFirst();
    return defaultAnswer;
}

// With no scripted input left, it acts as a user who accepts the initial text unchanged.
std::optional<QString> ScriptedDialogService::input(QWidget*, const QString& prompt, const QString& title,
                                                    const QString& initial) {
    shown.push_back({QStringLiteral("input"), prompt, MsgIcon::None, MsgButtons::OkCancel, title, {}});
    if (!inputs.isEmpty()) return inputs.takeFirst();
    return initial;
}

// openFile, saveFile and folder draw from the same files queue, so a test must list its paths in
// the order the dialogs come up. An empty queue reads as a cancel. The folder is recorded as the
// caller gave it, not as dialogStart would resolve it.
QString ScriptedDialogService::openFile(QWidget*, const QString& caption, const QString& dir, const QString&) {
    shown.push_back({QStringLiteral("openFile"), caption, MsgIcon::None, MsgButtons::OkCancel, {}, dir});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogService::saveFile(QWidget*, const QString& caption, const QString& dir, const QString&) {
    shown.push_back({QStringLiteral("saveFile"), caption, MsgIcon::None, MsgButtons::OkCancel, {}, dir});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogService::folder(QWidget*, const QString& caption, const QString& dir) {
    shown.push_back({QStringLiteral("folder"), caption, MsgIcon::None, MsgButtons::OkCancel, {}, dir});
    return files.isEmpty() ? QString() : files.takeFirst();
}

// The answer is a flag, not a queue, so it holds for repeated calls until changed. The printer is
// left untouched.
bool ScriptedDialogService::print(QWidget*, QPrinter&) {
    shown.push_back({QStringLiteral("print"), {}, MsgIcon::None, MsgButtons::OkCancel, {}, {}});
    return printAccepted;
}

}  // namespace vexqz
