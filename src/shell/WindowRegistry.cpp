#include "shell/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QVariant>

namespace vexqz {

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry r;
    return r;
}

void WindowRegistry::add(const QString& menuControl, WindowFactory factory) {
    m_factories[menuControl] = std::move(factory);
}

bool WindowRegistry::has(const QString& menuControl) const { return m_factories.count(menuControl) > 0; }

QWidget* WindowRegistry::create(const QString& menuControl) const {
    const auto it = m_factories.find(menuControl);
    return it == m_factories.end() ? nullptr : it->second();
}

QStringList WindowRegistry::controls() const {
    QStringList out;
    for (const auto& [k, v] : m_factories) out << k;
    return out;
}

namespace WindowHost {

namespace {
Host*& host() {
    static Host* h = nullptr;
    return h;
}
}  // namespace

void installHost(Host* h) { host() = h; }

QWidget* openEntry(const QString& menuControl) {
    if (host()) return host()->openEntry(menuControl);
    QWidget* w = WindowRegistry::instance().create(menuControl);
    if (w) {
        w->setProperty("menuControl", menuControl);
        w->show();
    }
    return w;
}

QWidget* showChild(QWidget* window) {
    if (host()) return host()->showChild(window);
    window->show();
    return window;
}

void setEntryEnabled(QWidget* window, bool enabled) {
    if (!window) return;
    window->setEnabled(enabled);
    if (host()) host()->setEntryEnabled(menuControl(window), enabled);
}

QString entryCaption(QWidget* window) { return window ? window->property("menuCaption").toString() : QString(); }
QString functionCode(QWidget* window) { return window ? window->property("functionCode").toString() : QString(); }
QString menuControl(QWidget* window) { return window ? window->property("menuControl").toString() : QString(); }

void bindToEntry(QWidget* window, const QString& control, const QString& code, const QString& caption) {
    window->setProperty("menuControl", control);
    window->setProperty("functionCode", code);
    window->setProperty("menuCaption", caption);
}

void arrange(QWidget* window) {
    if (host()) host()->arrange(window);
}

QWidget* mainWindow() { return host() ? host()->widget() : nullptr; }

void fitFrame(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) return;
    const QSize minimo = sub->minimumSizeHint();
    if (sub->width() < minimo.width() || sub->height() < minimo.height())
        sub->resize(sub->size().expandedTo(minimo));
    if (!sub->mdiArea()) return;
    const QSize area = sub->mdiArea()->viewport()->size();
    if (area.isEmpty()) return;
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area));
    if (g.right() >= area.width()) g.moveLeft(qMax(0, area.width() - g.width()));
    if (g.bottom() >= area.height()) g.moveTop(qMax(0, area.height() - g.height()));
    if (g != sub->geometry()) sub->setGeometry(g);
}

}  // namespace WindowHost

}  // namespace vexqz
