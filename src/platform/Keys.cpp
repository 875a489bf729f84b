#include "platform/Keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWheelEvent>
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

namespace {
const char* const kPickOnStep = "vexqzPickOnStep";

// Keeps the focus on a list while its step runs. What the window does with the change of item
// may move the focus on (a check that goes to the next field); the move is taken back when the
// step ends, and the focus events of the list's window are held meanwhile, so that no field's
// focus-gain or focus-loss rule runs: for the user the focus never left the list. A box shown
// meanwhile is a window of its own and gets its focus as ever.
class FocusHold : public QObject {
public:
    explicit FocusHold(QComboBox* list) : m_list(list), m_window(list->window()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FocusHold() override {
        if (m_list && m_list->isVisible() && m_list->isEnabled() && !focusIn(m_list)) m_list->setFocus(Qt::OtherFocusReason);
        QCoreApplication::instance()->removeEventFilter(this);
    }
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            if (auto* w = qobject_cast<QWidget*>(watched); w && m_window && w->window() == m_window) return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QComboBox> m_list;
    QPointer<QWidget> m_window;
};

// The item a key steps a closed list to, or -1 when the key is no step. Up and Down (and their
// page keys, one item as the list itself takes them) move by one; Home and End, on a list that
// takes no typing, go to the first and the last.
int stepTarget(const QComboBox* list, const QKeyEvent* k) {
    const int at = list->currentIndex();
    const int last = list->count() - 1;
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return at < 0 ? 0 : qMax(0, at - 1);
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return at < 0 ? 0 : qMin(last, at + 1);
    case Qt::Key_Home:
        return list->isEditable() ? -1 : 0;
    case Qt::Key_End:
        return list->isEditable() ? -1 : last;
    default:
        return -1;
    }
}
}  // namespace

void pickOnStep(QComboBox* list) { list->setProperty(kPickOnStep, true); }

bool picksOnStep(const QComboBox* list) { return list->property(kPickOnStep).toBool(); }

bool moveInsideList(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if (!plainKey(k)) return false;
    QComboBox* combo = listOf(receiver);
    // An open list moves its own highlight.
    if (!combo || !combo->isEnabled() || combo->count() == 0 || listOpen(combo)) return false;
    const int to = stepTarget(combo, k);
    if (to < 0) return false;
    // A list shown only keeps its choice.
    if (combo->lineEdit() && combo->lineEdit()->isReadOnly()) return true;
    if (to == combo->currentIndex()) return true;
    // A step shows the item, and the window's own following of a change of item runs (the
    // description beside it); it is no pick: the choice is checked by Enter, by a pick with the
    // mouse and by the write, so a step raises no box and changes no other field. A list whose
    // window takes a change of item as Enter (pickOnStep) announces the step as a pick.
    const FocusHold hold(combo);
    const QPointer<QComboBox> list(combo);
    combo->setCurrentIndex(to);
    if (list && picksOnStep(list)) {
        emit list->activated(to);
        if (list) emit list->textActivated(list->itemText(to));
    }
    return true;
}

QString itemCode(const QString& itemText) {
    const QString text = itemText.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('-') && !text.at(end).isSpace()) ++end;
    return text.left(end);
}

namespace {
bool sameText(const QString& a, const QString& b, Qt::CaseSensitivity cs) {
    return a.trimmed().compare(b.trimmed(), cs) == 0;
}

// As the list itself matches what is typed (its completer's case, by default any).
Qt::CaseSensitivity listCase(const QComboBox* list) {
    return list->completer() && list->completer()->caseSensitivity() == Qt::CaseSensitive ? Qt::CaseSensitive
                                                                                           : Qt::CaseInsensitive;
}

// One word (no blank, no dash) no longer than the longest code of the list's items.
bool codeOfNoEntry(const QComboBox* list, const QString& typed) {
    if (typed.isEmpty()) return false;
    for (const QChar c : typed)
        if (c.isSpace() || c == QLatin1Char('-')) return false;
    qsizetype longest = 0;
    for (int i = 0; i < list->count(); ++i) longest = qMax(longest, itemCode(list->itemText(i)).size());
    return typed.size() <= longest;
}
}  // namespace

namespace {
const char* const kShownCode = "vexqzShownCode";

// The text a list shows: its own, or the stored code a list that takes no typing shows while no
// item is chosen (showCode).
QString shownText(const QComboBox* list) {
    if (!list->isEditable() && list->currentIndex() < 0 && list->property(kShownCode).toBool()) return list->placeholderText();
    return list->currentText();
}

// The item of items text names: the one whose whole text it is, else the one whose code alone it
// is (none when two share it).
int itemNamed(const QStringList& items, const QString& text, Qt::CaseSensitivity cs) {
    for (int i = 0; i < items.size(); ++i)
        if (sameText(items.at(i), text, cs)) return i;
    int byCode = -1;
    for (int i = 0; i < items.size(); ++i) {
        const QString code = itemCode(items.at(i));
        if (code.isEmpty() || !sameText(code, text, cs)) continue;
        if (byCode >= 0) return -1;
        byCode = i;
    }
    return byCode;
}

QStringList itemTexts(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// The item text names, as listItem reads a list's text.
int itemNamed(const QComboBox* list, const QString& text) { return itemNamed(itemTexts(list), text, listCase(list)); }

void dropShownCode(QComboBox* list) {
    if (!list->property(kShownCode).toBool()) return;
    list->setProperty(kShownCode, false);
    list->setPlaceholderText(QString());
}
}  // namespace

int listItem(const QComboBox* list) {
    const QString text = shownText(list);
    if (text.trimmed().isEmpty()) return -1;
    if (!list->isEditable()) return list->currentIndex();
    if (const int at = list->currentIndex(); at >= 0 && list->itemText(at) == text) return at;
    return itemNamed(list, text);
}

QString listText(const QComboBox* list) {
    const int at = listItem(list);
    if (at < 0) return shownText(list);
    // The item's own text padded as its field stores it (a check's blanks) stays as it stands.
    const QString text = list->currentText();
    return text.trimmed() == list->itemText(at).trimmed() ? text : list->itemText(at);
}

const QString kNoItem = QStringLiteral("?");

QString listTextToCheck(const QComboBox* list) {
    const QString text = listText(list);
    const QString typed = text.trimmed();
    if (typed.isEmpty() || listItem(list) >= 0 || codeOfNoEntry(list, typed)) return text;
    return kNoItem;
}

QString listCode(const QComboBox* list) {
    if (const int at = listItem(list); at >= 0) return itemCode(list->itemText(at));
    const QString typed = shownText(list).trimmed();
    return typed.isEmpty() || codeOfNoEntry(list, typed) ? typed : kNoItem;
}

QString itemOrCode(const QStringList& items, const QString& code) {
    const int at = code.trimmed().isEmpty() ? -1 : itemNamed(items, code, Qt::CaseInsensitive);
    return at >= 0 ? items.at(at) : code.trimmed();
}

bool showCode(QComboBox* list, const QString& code) {
    dropShownCode(list);
    const int at = code.trimmed().isEmpty() ? -1 : itemNamed(list, code);
    if (list->isEditable()) {
        // An item's whole text, as stored with its blanks, stays as it stands; its code alone
        // shows the item.
        const int whole = list->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (whole < 0 && at >= 0 && !sameText(list->itemText(at), code, listCase(list))) {
            list->setCurrentIndex(at);
            return true;
        }
        list->setCurrentIndex(whole);
        list->setEditText(code);
        return at >= 0;
    }
    if (at >= 0 || code.trimmed().isEmpty()) {
        list->setCurrentIndex(at);
        return at >= 0;
    }
    // A list that takes no typing shows it while no item is chosen, in the colour of its items;
    // shown before the list tells its change of item, so that what follows the change reads it.
    list->setPlaceholderText(code.trimmed());
    list->setProperty(kShownCode, true);
    QPalette palette = list->palette();
    palette.setBrush(QPalette::PlaceholderText, palette.brush(QPalette::ButtonText));
    list->setPalette(palette);
    if (!list->property("vexqzDropsShownCode").toBool()) {
        list->setProperty("vexqzDropsShownCode", true);
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [list](int index) {
            if (index >= 0) dropShownCode(list);
        });
    }
    list->setCurrentIndex(-1);
    return false;
}

bool showCell(QComboBox* list, const QString& cell) {
    const QString code = itemCode(cell);
    return showCode(list, itemNamed(list, cell) >= 0 || code.isEmpty() ? cell : code);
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

bool wheelOverList(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    QComboBox* list = listOf(receiver);
    // An open list scrolls its own items.
    if (!list || listOpen(list)) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (focusIn(list)) {
        if (const int dy = wheel->angleDelta().y(); dy != 0 && list->isEnabled()) {
            QKeyEvent step(QEvent::KeyPress, dy > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
            moveInsideList(list, &step);
        }
        return true;
    }
    // Handed on from the list's parent up, as Qt hands on a wheel that a field leaves (a field
    // that takes no wheel): the first that takes it (the scroll area the list stands in) turns, so
    // the window scrolls as over any other field, and the list neither changes its item nor takes
    // the focus. Qt hands a made-up event to its receiver alone: each step is sent here.
    const auto* from = static_cast<QWidget*>(receiver);
    QPointF at = from == list ? wheel->position() : from->mapTo(list, wheel->position());
    for (QWidget* w = list; !w->isWindow() && !w->testAttribute(Qt::WA_NoMousePropagation);) {
        at += w->pos();
        w = w->parentWidget();
        if (!w) break;
        QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                           wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        if (QCoreApplication::sendEvent(w, &passed) && passed.isAccepted()) break;
    }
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

namespace {
// Holds back the dialog's own handling of one Enter, handed on from the button under it.
class DialogEnterHold : public QObject {
public:
    DialogEnterHold(QWidget* dialog, const QEvent* event) : QObject(dialog), m_dialog(dialog), m_event(event) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_dialog || event != m_event) return false;
        event->ignore();
        return true;
    }

private:
    const QObject* m_dialog;
    const QEvent* m_event;
};

// The dialog whose own Enter an Enter to receiver would reach: a push button's that neither is
// its dialog's default nor presses itself on Enter.
QDialog* dialogTakingEnter(QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return nullptr;
    const auto* k = static_cast<const QKeyEvent*>(event);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !plainKey(k)) return nullptr;
    const auto* button = qobject_cast<const QPushButton*>(receiver);
    if (!button || button->autoDefault() || button->isDefault()) return nullptr;
    for (QWidget* p = button->parentWidget(); p; p = p->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(p)) return dialog;
        if (p->isWindow()) break;
    }
    return nullptr;
}
}  // namespace

EnterPassesDialog::EnterPassesDialog(QObject* receiver, QEvent* event) {
    if (QDialog* dialog = dialogTakingEnter(receiver, event)) m_hold = new DialogEnterHold(dialog, event);
}

EnterPassesDialog::~EnterPassesDialog() { delete m_hold; }

}  // namespace vexqz
