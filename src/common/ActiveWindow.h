#pragma once
// The window last brought to the front, whose name and caption the standard error box shows
// (gNomeForm, gTituloForm). Every program window tells its events here.
class QEvent;
class QWidget;

namespace vexqz {

// Records window as the one in front.
void anotaJanelaAtiva(QWidget* window);
// Records window on its showing (an error while it opens names it) and on its activation. A
// window inside a frame of the work area is told of every activation of the main window, as
// every other frame's window is: only the frame in front counts there (the host records a
// frame coming to the front among the others).
void anotaAtivacao(QWidget* window, const QEvent* event);

}  // namespace vexqz
