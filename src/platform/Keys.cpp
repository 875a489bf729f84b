#include "platform/Keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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
    // The list's own arrows announce a pick (activated), which the windows take as the
    // field's validation and the move to the next field.
    const int at = combo->currentIndex();
    const int to = at < 0 ? 0 : qBound(0, at + (k->key() == Qt::Key_Down ? 1 : -1), combo->count() - 1);
    if (to != at) combo->setCurrentIndex(to);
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
