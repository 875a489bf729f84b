#pragma once
// The hourglass for the length of a scope, and its pause while a message box waits for
// the user (a box under an hourglass would look like a hung program).
#include <QApplication>
#include <QCursor>

namespace vexqz {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Lifts every hourglass in force for its scope and puts them back after it.
    class Pause {
    public:
        Pause() {
            while (QApplication::overrideCursor()) {
                QApplication::restoreOverrideCursor();
                ++m_lifted;
            }
        }
        ~Pause() {
            for (int i = 0; i < m_lifted; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        int m_lifted = 0;
    };
};

}  // namespace vexqz
