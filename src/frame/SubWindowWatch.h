#pragma once
// The row a window read, watched while one of its sub-windows is open (an import, a batch
// removal, a process, a complement, a detail window: the window is disabled meanwhile), so
// that what the user typed over it is kept or given up in one way in every frame. Back from
// the sub-window the typing stays over a row another station changed meanwhile ("&Alterar"
// tells that, against the row as read) and over this station's writes of other rows; only a
// row this station's own work from the sub-window rewrote or removed is shown as it now
// stands (gone: no row is read and nothing is offered to change), and the user is told which.
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "frame/RowAsRead.h"
#include "platform/RowWatch.h"

class QWidget;

namespace vexqz {

class DatabaseError;

class SubWindowWatch {
public:
    // What a window gives the watch.
    struct Window {
        QWidget* widget = nullptr;
        // The row read and its record as read; where: how it is found again, asked for only when
        // a row is read (null: not known, nothing is watched).
        const RowAsRead* read = nullptr;
        std::function<RowAsRead::Where()> where{};
        // The row as it now stands (none: gone) put on screen and kept as read, the buttons
        // that write over it as it is.
        std::function<void(const std::optional<QSqlRecord>&)> showAgain{};
        // A read of the row that failed.
        std::function<void(const DatabaseError&)> failed{};
    };

    // From the window's event(), on QEvent::EnabledChange: disabled, the watch begins (once);
    // enabled again, it ends and decides.
    void enabledChanged(const Window& window);
    bool watching() const { return m_watch.has_value(); }

private:
    void back(const Window& window);

    std::optional<RowWatch> m_watch;
    RowAsRead::Where m_where;
    std::optional<QSqlRecord> m_asRead;
};

}  // namespace vexqz
