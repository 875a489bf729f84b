#include "frame/SubWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

#include "shell/WindowRegistry.h"

namespace vexqz {

QWidget* abreSubJanela(QWidget* opener, QWidget* child) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<QWidget> op(opener);
    child->setAttribute(Qt::WA_DeleteOnClose);
    WindowHost::setEntryEnabled(opener, false);
    QObject::connect(child, &QObject::destroyed, opener, [op] {
        if (op) WindowHost::setEntryEnabled(op, true);
    });
    WindowHost::showChild(child);
    QWidget* from = qobject_cast<QMdiSubWindow*>(opener->parentWidget()) ? opener->parentWidget() : opener;
    QWidget* to = qobject_cast<QMdiSubWindow*>(child->parentWidget()) ? child->parentWidget() : child;
    // 200 and 300 twips at the usual 15 twips a pixel.
    to->move(from->pos() + QPoint(13, 20));
    QApplication::restoreOverrideCursor();
    return child;
}

}  // namespace vexqz
