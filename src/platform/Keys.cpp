#include "platform/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vexqz {

void EnviaTecla(QWidget* target) {
    if (!target) return;
    // Posted, not sent: the look-up finishes closing before the field reacts, as the
    // queued key of the old system did. Qt drops the events if target is destroyed first.
    const QString enter(QLatin1Char('\r'));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, enter));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, enter));
}

}  // namespace vexqz
