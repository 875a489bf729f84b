#pragma once
// The program's application object: an exception that escapes an event handler shows the
// standard error box (a database error as common/ErrorReport.h tells it: a lost connection in
// words) and the program goes on, instead of unwinding through Qt's event loop
// (which ends the program). It also gives every window the same keys for its controls
// (platform/Keys.h): the arrows move inside a list, an option group is one stop entered on its
// choice whose arrows step through it, Enter presses the focused button.
#include <QApplication>

namespace vexqz {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vexqz
