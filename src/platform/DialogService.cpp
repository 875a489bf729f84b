#include "platform/DialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace vexqz {

namespace {
std::unique_ptr<DialogService>& current() {
    static std::unique_ptr<DialogService> service;
    return service;
}
}  // namespace

DialogService& DialogService::instance() {
    auto& s = current();
    if (!s) s = std::make_unique<QtDialogService>();
    return *s;
}

void DialogService::install(DialogService* service) { current().reset(service); }

QString tituloAplicacao() { return QStringLiteral("VEX/QZ"); }

void avisa(const QString& text, QWidget* parent) {
    DialogService::instance().message(parent, text, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, {});
}

void informa(const QString& text, QWidget* parent) {
    DialogService::instance().message(parent, text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, {});
}

bool pergunta(const QString& text, QWidget* parent, MsgAnswer defaultAnswer, const QString& title) {
    return DialogService::instance().message(parent, text, MsgIcon::Question, MsgButtons::YesNo, defaultAnswer,
                                             title) == MsgAnswer::Yes;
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
    if (set.testFlag(toButton(defaultAnswer))) box.setDefaultButton(toButton(defaultAnswer));
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

std::optional<QString> QtDialogService::input(QWidget* parent, const QString& prompt, const QString& title,
                                              const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title.isEmpty() ? tituloAplicacao() : title, prompt,
                                               QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

QString QtDialogService::openFile(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogService::saveFile(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtDialogService::folder(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool QtDialogService::print(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---- scripted double

QStringList ScriptedDialogService::messages() const {
    QStringList out;
    for (const auto& s : shown)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

QString ScriptedDialogService::lastMessage() const {
    const QStringList all = messages();
    return all.isEmpty() ? QString() : all.last();
}

MsgAnswer ScriptedDialogService::message(QWidget*, const QString& text, MsgIcon icon, MsgButtons buttons,
                                         MsgAnswer defaultAnswer, const QString& title) {
    shown.push_back({QStringLiteral("message"), text, icon, buttons, title});
    if (!answers.isEmpty()) return answers.takeFirst();
    return defaultAnswer;
}

std::optional<QString> ScriptedDialogService::input(QWidget*, const QString& prompt, const QString& title,
                                                    const QString& initial) {
    shown.push_back({QStringLiteral("input"), prompt, MsgIcon::None, MsgButtons::OkCancel, title});
    if (!inputs.isEmpty()) return inputs.takeFirst();
    return initial;
}

QString ScriptedDialogService::openFile(QWidget*, const QString& caption, const QString&, const QString&) {
    shown.push_back({QStringLiteral("openFile"), caption, MsgIcon::None, MsgButtons::OkCancel, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogService::saveFile(QWidget*, const QString& caption, const QString&, const QString&) {
    shown.push_back({QStringLiteral("saveFile"), caption, MsgIcon::None, MsgButtons::OkCancel, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogService::folder(QWidget*, const QString& caption, const QString&) {
    shown.push_back({QStringLiteral("folder"), caption, MsgIcon::None, MsgButtons::OkCancel, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

bool ScriptedDialogService::print(QWidget*, QPrinter&) {
    shown.push_back({QStringLiteral("print"), {}, MsgIcon::None, MsgButtons::OkCancel, {}});
    return printAccepted;
}

}  // namespace vexqz
