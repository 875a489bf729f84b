#include "platform/Keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace vexqz {

void EnviaTecla(QWidget* target) {
    if (!target) return;
    // Posted, not sent: the look-up finishes closing before the field reacts to the key, so
    // the field's checks run with the look-up gone. Qt drops the events if target is destroyed first.
    const QString enter(QLatin1Char('\r'));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, enter));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, enter));
}

namespace {
bool plainKey(const QKeyEvent* k) { return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// The list a key reaches: a combo box, or the line edit of an editable one.
QComboBox* listOf(QObject* receiver) {
    if (auto* combo = qobject_cast<QComboBox*>(receiver)) return combo;
    if (auto* edit = qobject_cast<QLineEdit*>(receiver))
        if (auto* parent = qobject_cast<QComboBox*>(edit->parentWidget()); parent && parent->lineEdit() == edit)
            return parent;
    return nullptr;
}

bool listOpen(const QComboBox* list) { return list->view() && list->view()->isVisible(); }

bool focusIn(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}
}  // namespace

bool moveInsideList(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) || !plainKey(k)) return false;
    QComboBox* combo = listOf(receiver);
    // An open list moves its own highlight.
    if (!combo || !combo->isEnabled() || combo->count() == 0 || listOpen(combo)) return false;
    // A list shown only keeps its choice.
    if (combo->lineEdit() && combo->lineEdit()->isReadOnly()) return true;
    const int at = combo->currentIndex();
    const int to = at < 0 ? 0 : qBound(0, at + (k->key() == Qt::Key_Down ? 1 : -1), combo->count() - 1);
    if (to == at) return true;
    combo->setCurrentIndex(to);
    // A choice made with the keyboard is a pick: the window checks it and takes it as it takes
    // one made with the mouse, so what it keeps of the choice is what the list shows.
    const QPointer<QComboBox> list(combo);
    emit combo->activated(to);
    if (list) emit list->textActivated(list->itemText(to));
    // The arrows move inside the list: only Enter moves on.
    if (list && list->isVisible() && list->isEnabled() && !focusIn(list)) list->setFocus(Qt::OtherFocusReason);
    return true;
}

QString listText(const QComboBox* list) {
    const QString text = list->currentText();
    if (!list->isEditable() || text.isEmpty()) return text;
    if (const int at = list->currentIndex(); at >= 0 && list->itemText(at) == text) return text;
    // As the list itself matches what is typed (its completer's case, by default any).
    Qt::MatchFlags flags = Qt::MatchFixedString;
    if (list->completer() && list->completer()->caseSensitivity() == Qt::CaseSensitive) flags |= Qt::MatchCaseSensitive;
    const int i = list->findText(text, flags);
    return i >= 0 ? list->itemText(i) : text;
}

const QString kNoItem = QStringLiteral("?");

QString listTextToCheck(const QComboBox* list) {
    const QString text = listText(list);
    const QString typed = text.trimmed();
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i).trimmed();
    if (typed.isEmpty() || items.contains(typed, Qt::CaseInsensitive)) return text;
    for (const QString& item : std::as_const(items)) {
        if (item.isEmpty()) continue;
        // An item with more typed after it, or its start cut inside its words (a code alone,
        // which a window may take as typed, is no cut).
        qsizetype code = 0;
        while (code < item.size() && item.at(code).isLetterOrNumber()) ++code;
        if (typed.startsWith(item, Qt::CaseInsensitive) || (typed.size() > code && item.startsWith(typed, Qt::CaseInsensitive)))
            return kNoItem;
    }
    return text;
}

void takeTypedItem(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return;
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !plainKey(k)) return;
    QComboBox* list = listOf(receiver);
    if (!list || !list->isEditable() || !list->isEnabled() || listOpen(list)) return;
    if (list->lineEdit() && list->lineEdit()->isReadOnly()) return;
    const QString item = listText(list);
    if (item == list->currentText()) return;
    list->setCurrentIndex(list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (list->currentText() != item) list->setEditText(item);
}

QList<QAbstractButton*> optionGroup(const QAbstractButton* option) {
    if (!option || !option->isCheckable()) return {};
    QList<QAbstractButton*> members;
    if (QButtonGroup* g = option->group()) {
        if (!g->exclusive()) return {};
        members = g->buttons();
    } else if (option->autoExclusive() && option->parentWidget()) {
        for (QAbstractButton* b : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (!b->group() && b->autoExclusive() && b->isCheckable()) members << b;
    } else {
        return {};
    }
    // In the order Tab meets them: the order the window gave its chain.
    QList<QAbstractButton*> ordered;
    QWidget* window = option->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window && ordered.size() < members.size();
         w = w->nextInFocusChain())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && members.contains(b) && !ordered.contains(b)) ordered << b;
    for (QAbstractButton* b : std::as_const(members))
        if (!ordered.contains(b)) ordered << b;
    return ordered;
}

namespace {
bool canTake(const QAbstractButton* b) { return b->isEnabled() && b->isVisible(); }
bool optionStepRunning = false;
}  // namespace

bool optionStepping() { return optionStepRunning; }

QAbstractButton* optionEntered(const QList<QAbstractButton*>& group) {
    QAbstractButton* first = nullptr;
    for (QAbstractButton* b : group) {
        if (!canTake(b)) continue;
        if (b->isChecked()) return b;
        if (!first) first = b;
    }
    return first;
}

bool enterGroupOnChoice(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    // The mouse and an option's own letter pick the option they reach.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) return false;
    auto* option = qobject_cast<QAbstractButton*>(receiver);
    if (!option || QApplication::focusWidget() != option) return false;
    QAbstractButton* entry = optionEntered(optionGroup(option));
    if (!entry || entry == option) return false;
    entry->setFocus(reason);
    return true;
}

bool stepOption(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return false;
    }
    if (!plainKey(k)) return false;
    auto* from = qobject_cast<QAbstractButton*>(receiver);
    const QList<QAbstractButton*> group = optionGroup(from);
    if (group.size() < 2) return false;
    const qsizetype at = group.indexOf(from);
    QAbstractButton* to = nullptr;
    for (qsizetype n = 1; n < group.size() && !to; ++n) {
        QAbstractButton* b = group.at(((at + step * n) % group.size() + group.size()) % group.size());
        if (canTake(b)) to = b;
    }
    if (!to) return true;
    // A click, as a pick with the mouse: the window's own handling of the choice runs. The
    // focus stays in the group, on the option chosen, wherever that handling sent it.
    const QPointer<QAbstractButton> chosen(to);
    {
        const QScopedValueRollback<bool> marked(optionStepRunning, true);
        to->click();
    }
    if (chosen && canTake(chosen) && QApplication::focusWidget() != chosen) chosen->setFocus(Qt::OtherFocusReason);
    return true;
}

void onPickFromList(QComboBox* list, QObject* context, const std::function<void()>& onPick) {
    QObject::connect(list, &QComboBox::activated, context, [list, onPick](int) {
        // A pick leaves the focus on the list (the open list gives it back before it announces
        // the pick); a text taken as a pick on leaving announces it with the focus gone.
        const QWidget* focus = QApplication::focusWidget();
        if (focus != list && !list->isAncestorOf(focus)) return;
        onPick();
    });
}

bool pressFocusedButton(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress || event->isAccepted()) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !plainKey(k)) return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

}  // namespace vexqz
