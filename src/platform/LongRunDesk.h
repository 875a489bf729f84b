#pragma once
// What the desk's widgets tell the long runs (run/LongRun.h, Qt Core only): which widget a click
// or the wheel at a window would reach, so that one outside the run's frame takes neither the
// focus nor the front; and where the focus was as the run began, so that a run that left it
// nowhere, or in another window, gives it back to the run's window.
namespace vexqz {

// Once, by the window that hosts the runs' windows (the main window), before any run.
void installLongRunDesk();

}  // namespace vexqz
