#include "platform/Keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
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
}  // namespace

bool moveInsideList(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) || !plainKey(k)) return false;
    auto* combo = qobject_cast<QComboBox*>(receiver);
    if (!combo)
        if (auto* edit = qobject_cast<QLineEdit*>(receiver))
            if (auto* parent = qobject_cast<QComboBox*>(edit->parentWidget()); parent && parent->lineEdit() == edit)
                combo = parent;
    // An open list moves its own highlight.
    if (!combo || !combo->isEnabled() || combo->count() == 0 || (combo->view() && combo->view()->isVisible()))
        return false;
    // A list shown only keeps its choice.
    if (combo->lineEdit() && combo->lineEdit()->isReadOnly()) return true;
    // The list's own arrows announce a pick (activated), which the windows take as the
    // field's validation and the move to the next field.
    const int at = combo->currentIndex();
    const int to = at < 0 ? 0 : qBound(0, at + (k->key() == Qt::Key_Down ? 1 : -1), combo->count() - 1);
    if (to != at) combo->setCurrentIndex(to);
    return true;
}

namespace {
// Options of one exclusive group: the same button group, or auto-exclusive siblings.
bool sameGroup(const QAbstractButton* a, const QAbstractButton* b) {
    if (a->group() || b->group()) return a->group() && a->group() == b->group() && a->group()->exclusive();
    return a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}
}  // namespace

bool selectOptionReached(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return false;
    }
    if (!plainKey(k)) return false;
    auto* from = qobject_cast<QRadioButton*>(receiver);
    auto* to = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    if (!from || !to || to == from || to->isChecked() || !to->isEnabled() || !sameGroup(from, to)) return false;
    // A click, as a pick with the mouse: the window's own handling of the choice runs.
    to->click();
    return true;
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
