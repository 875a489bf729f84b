#include "frame/SubWindowWatch.h"

#include <QTimer>
#include <QWidget>

#include "common/Session.h"
#include "run/LongRun.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

void SubWindowWatch::enabledChanged(const Window& window) {
    if (!window.widget->isEnabled()) {
        if (m_watch || !window.read || !window.read->has()) return;
        m_where = window.where();
        if (m_where.isNull()) return;
        m_asRead = window.read->row();
        m_watch.emplace(gBancoDados(), m_where.table, m_where.columns(), m_where.params);
    } else if (m_watch) {
        // The row is read again once a run under way has ended: the connection is the run's.
        // Disabled again meanwhile, the window keeps the watch it has.
        LongRun::whenAlone(window.widget, [this, window] {
            if (m_watch && window.widget->isEnabled()) back(window);
        });
    }
}

void SubWindowWatch::back(const Window& window) {
    const bool touched = m_watch->touched();
    m_watch.reset();
    const RowAsRead::Where where = std::exchange(m_where, {});
    const std::optional<QSqlRecord> asRead = std::exchange(m_asRead, std::nullopt);
    if (!touched || !asRead) return;
    std::optional<QSqlRecord> now;
    try {
        now = where.read(gBancoDados());
    } catch (const DatabaseError& e) {
        window.failed(e);
        return;
    }
    // Written again as it was: nothing the typing has to give way to.
    if (now && Table::sameRow(*asRead, *now)) return;
    window.showAgain(now);
    // Told once the sub-window is gone: the window is being enabled again right now.
    const QString message = now ? kMsgRegistroRegravado : kMsgRegistroRemovido;
    QWidget* w = window.widget;
    QTimer::singleShot(0, w, [w, message] { DialogService::instance().message(w, message, MsgIcon::Information); });
}

}  // namespace vexqz
