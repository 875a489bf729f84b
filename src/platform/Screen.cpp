/*
 * Looks up Qt's primary screen afresh on each call, keeping nothing between calls.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace vexqz {

namespace {
// With no application object yet, or a plain QCoreApplication, the cast gives null and
// primaryScreen() is not called.
QScreen* primary() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr; }
}  // namespace

QRect screenGeometry() {
    if (QScreen* screen = primary()) return screen->geometry();
    return QRect(0, 0, kLarguraProjeto, kAlturaProjeto);
}

QRect availableScreenGeometry() {
    if (QScreen* screen = primary()) return screen->availableGeometry();
    return QRect(0, 0, kLarguraProjeto, kAlturaProjeto);
}

}  // namespace vexqz
