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
    // Once the child and its frame are gone the opener is the window in front, not whichever
    // window the work area would activate next (the note header behind a lines window).
    QObject::connect(to, &QObject::destroyed, opener, [op] {
        if (!op || !op->isEnabled()) return;
        if (auto* quadro = qobject_cast<QMdiSubWindow*>(op->parentWidget()); quadro && quadro->mdiArea())
            quadro->mdiArea()->setActiveSubWindow(quadro);
        else
            op->activateWindow();
    });
    QApplication::restoreOverrideCursor();
    return child;
}

}  // namespace vexqz
