/*
 * Stores a window's object name and caption in the session, on showing or on activation.
 */
#include "common/ActiveWindow.h"

#include "common/Session.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace vexqz {

void anotaJanelaAtiva(QWidget* window) {
    gSessao().gNomeForm = window->objectName();
    gSessao().gTituloForm = window->windowTitle();
}

void anotaAtivacao(QWidget* window, const QEvent* event) {
    if (event->type() == QEvent::Show) {
        anotaJanelaAtiva(window);
        return;
    }
    if (event->type() != QEvent::WindowActivate) return;
    // A window without a QMdiSubWindow parent, or whose frame has no area, skips this test and is
    // recorded.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
        return;
    anotaJanelaAtiva(window);
}

}  // namespace vexqz
