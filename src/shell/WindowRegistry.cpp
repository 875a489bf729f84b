#include "shell/WindowRegistry.h"

#include "common/ErrorReport.h"
#include "common/Foco.h"
#include "platform/FlexGrid.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QStylePainter>
#include <QTimer>
#include <QVariant>
#include <climits>
#include <functional>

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

// The frame's width at which the title bar's label holds the whole caption: what the
// style keeps for the icon, the buttons and the borders, plus the caption in the title
// bar's font (measured bold, as some styles draw it, and with a character to spare).
int larguraTitulo(QMdiSubWindow* sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.text = sub->windowTitle();
    opt.icon = sub->windowIcon();
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QRect rotulo = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub);
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const QFontMetrics fm(fonte);
    return sub->width() - rotulo.width() + fm.horizontalAdvance(opt.text) + fm.averageCharWidth();
}

// The work area's room for a frame: its viewport and the scroll bars the area shows while a
// frame grown for its texts reaches past it (without them, the frames fitted to the area would
// narrow by a scroll bar's width whenever one came and widen when it went).
QSize workArea(const QMdiArea* area) {
    QSize room = area->viewport()->size();
    if (area->verticalScrollBar()->isVisible()) room.rwidth() += area->verticalScrollBar()->width();
    if (area->horizontalScrollBar()->isVisible()) room.rheight() += area->horizontalScrollBar()->height();
    return room;
}

// The height a frame was given for the texts its window shows (0: none), which fitting it to the
// work area leaves it.
constexpr const char* kHeightForTexts = "heightForTexts";

// The width of a vertical scroll bar of the work area.
int scrollBarExtent(const QMdiArea* area) { return area->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The work area's width for a frame: less a vertical scroll bar's where one stands (this frame
// taller than the area, or another one), so that no frame's right edge comes under it.
int widthBesideScrollBar(QMdiSubWindow* sub) {
    QMdiArea* area = sub->mdiArea();
    const QSize room = workArea(area);
    const bool bar = sub->height() > room.height() || area->verticalScrollBar()->isVisible();
    return room.width() - (bar ? scrollBarExtent(area) : 0);
}

// A frame wider than the work area leaves beside its vertical scroll bar is made that narrow,
// where its window allows (least): its right edge would stand under the bar.
void narrowBesideScrollBar(QMdiSubWindow* sub, int least) {
    if (!sub->mdiArea()) return;
    const int room = widthBesideScrollBar(sub);
    if (room > 0 && sub->width() > room) sub->resize(qMax(room, least), sub->height());
}

// The frame's width for its caption, within the work area's width. A caption wider than the
// area would end in an ellipsis: the frame shows it without its last parts (" - " the date and
// time, then the user and company), as few as it takes to show the rest whole; its window keeps
// the whole caption.
void alargaParaTitulo(QMdiSubWindow* sub) {
    if (sub->widget() && sub->windowTitle() != sub->widget()->windowTitle())
        sub->setWindowTitle(sub->widget()->windowTitle());
    int largura = larguraTitulo(sub);
    if (sub->mdiArea()) {
        const int area = widthBesideScrollBar(sub);
        if (area > 0) largura = qMin(largura, area);
    }
    if (sub->width() < largura) sub->resize(largura, sub->height());
    const QString separador = QStringLiteral(" - ");
    for (QString titulo = sub->windowTitle(); larguraTitulo(sub) > sub->width() && titulo.lastIndexOf(separador) > 0;) {
        titulo.truncate(titulo.lastIndexOf(separador));
        sub->setWindowTitle(titulo);
    }
}

// Moves a frame that reaches past the right or bottom edge of the work area back inside it, as
// far as it fits; a frame larger than the area starts no lower than its top (left) edge and is
// otherwise left where the area's scrolling put it.
void placeInside(QMdiSubWindow* sub) {
    if (!sub->mdiArea()) return;
    QSize area = workArea(sub->mdiArea());
    if (area.isEmpty()) return;
    area.setWidth(widthBesideScrollBar(sub));
    const auto place = [](int at, int size, int room) {
        if (size > room) return qMin(at, 0);
        return at + size > room ? room - size : at;
    };
    const QPoint p(place(sub->x(), sub->width(), area.width()), place(sub->y(), sub->height(), area.height()));
    if (p != sub->pos()) sub->move(p);
}

// The grids the window shows, but those inside another view (a look-up's).
QList<FlexGrid*> gridsShown(QWidget* window) {
    QList<FlexGrid*> out;
    for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
        if (!g->isVisibleTo(window)) continue;
        bool inView = false;
        for (QWidget* p = g->parentWidget(); p && p != window && !inView; p = p->parentWidget())
            inView = qobject_cast<QAbstractItemView*>(p) != nullptr;
        if (!inView) out << g;
    }
    return out;
}

// How much of its grids' columns the window cuts at their right: the most any grid shown has
// beyond its view's width.
int columnsCut(QWidget* window) {
    int cut = 0;
    for (FlexGrid* g : gridsShown(window)) cut = qMax(cut, g->horizontalHeader()->length() - g->viewport()->width());
    return cut;
}

// A frame grows along one side, its width or its height, as far as room() allows, while its grids
// cut what cut() measures: by that much at first, then by what each pixel gained asks (a grid that
// takes only a share of what the window gains, beside another grid). A step that gains nothing is
// taken back (a grid of a fixed size) and ends it; it never shrinks the frame.
void growWhileCut(QMdiSubWindow* sub, Qt::Orientation side, int (*cut)(QWidget*), const std::function<int()>& room) {
    QWidget* window = sub->widget();
    if (!window || !sub->mdiArea() || sub->isMaximized() || sub->isMinimized() || sub->isShaded()) return;
    const auto length = [&] { return side == Qt::Horizontal ? sub->width() : sub->height(); };
    const auto resize = [&](int l) {
        sub->resize(side == Qt::Horizontal ? QSize(l, sub->height()) : QSize(sub->width(), l));
        // Laid out now, so that the grids' views tell their new size.
        if (sub->layout()) sub->layout()->activate();
        if (window->layout()) window->layout()->activate();
    };
    int left = cut(window);
    int step = left;
    for (int tries = 0; tries < 6 && left > 0; ++tries) {
        const int most = room();
        const int was = length();
        if (most <= 0 || was >= most) break;
        resize(qMin(was + step, most));
        const int now = cut(window);
        const int gained = left - now;
        if (gained <= 0) {
            resize(was);
            break;
        }
        step = int((qint64(now) * (length() - was) + gained - 1) / gained);
        left = now;
    }
}

// A frame whose grids' columns are wider than their views grows, as far as the work area allows
// beside its scroll bar, until no column is cut; it never narrows, and stays inside the area
// (placeInside).
void widenForGrids(QMdiSubWindow* sub) {
    growWhileCut(sub, Qt::Horizontal, columnsCut, [sub] { return widthBesideScrollBar(sub); });
}

// How much of its grids' rows the window scrolls out of sight below them: the most any grid shown
// has beyond its view's height.
int rowsCut(QWidget* window) {
    int cut = 0;
    for (FlexGrid* g : gridsShown(window)) cut = qMax(cut, g->verticalHeader()->length() - g->viewport()->height());
    return cut;
}

// A frame whose grids scroll their rows grows, as far as the work area's height allows, until none
// is cut or its grids take no more of the height; it never shrinks here, and stays inside the area
// (placeInside).
void growForGridRows(QMdiSubWindow* sub) {
    growWhileCut(sub, Qt::Vertical, rowsCut, [sub] { return sub->mdiArea() ? workArea(sub->mdiArea()).height() : 0; });
}

// The frame of a window in the work area, or null.
QMdiSubWindow* frameIn(QMdiArea* area, QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->mdiArea() == area ? sub : nullptr;
    return nullptr;
}

// The name of the scroll area a window too tall for the work area shows its fields in.
const QString kScrolledFields = QStringLiteral("scrolledFields");

// How much an area scrolled to first..last (a control and the room around it) must move to
// show it in seenFirst..seenLast, where top is the first line of what it scrolls: back to the
// top whenever the control can be seen from there, so that a window's first fields and the
// captions above them come back in sight with the focus.
int scrollShift(int first, int last, int top, int seenFirst, int seenLast) {
    if (last - top <= seenLast - seenFirst) return qMin(0, top - seenFirst);
    if (last > seenLast) return qMin(last - seenLast, first - seenFirst);
    if (first < seenFirst) return first - seenFirst;
    return 0;
}

// The bottom of what stands in fields below the control at r (in fields' coordinates) before the
// next control that takes the focus: a notice, a text below the last field. Tab never stops
// there, so it comes into sight with the control above it.
int noticesBelow(QWidget* fields, const QRect& r) {
    int nextStop = INT_MAX;
    const QList<QWidget*> shown = fields->findChildren<QWidget*>();
    for (QWidget* w : shown) {
        const int top = w->mapTo(fields, QPoint(0, 0)).y();
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && top > r.bottom())
            nextStop = qMin(nextStop, top);
    }
    int bottom = r.bottom();
    for (QWidget* w : shown) {
        auto* notice = qobject_cast<QLabel*>(w);
        if (!notice || !notice->isVisible() || notice->text().isEmpty()) continue;
        const QRect at(notice->mapTo(fields, QPoint(0, 0)), notice->size());
        if (at.top() > r.bottom() && at.bottom() < nextStop) bottom = qMax(bottom, at.bottom());
    }
    return bottom;
}

// Scrolls the fields of a window shown in a scroll area of its own so that control stands in
// their visible part, with the notices below it before the next stop of the tab chain.
void scrollFieldsTo(QWidget* control) {
    constexpr int kAround = 8;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(p);
        if (!scroll || scroll->objectName() != kScrolledFields || !scroll->widget()) continue;
        QWidget* fields = scroll->widget();
        QRect r(control->mapTo(fields, QPoint(0, 0)), control->size());
        r.setBottom(noticesBelow(fields, r));
        r.setSize(r.size().boundedTo(scroll->viewport()->size()));
        const int top = scroll->verticalScrollBar()->value();
        const int left = scroll->horizontalScrollBar()->value();
        // The room around it only as far as it fits beside it.
        const int aroundY = qBound(0, (scroll->viewport()->height() - r.height()) / 2, kAround);
        const int aroundX = qBound(0, (scroll->viewport()->width() - r.width()) / 2, kAround);
        const int dy = scrollShift(r.top() - aroundY, r.bottom() + aroundY, 0, top, top + scroll->viewport()->height() - 1);
        const int dx = scrollShift(r.left() - aroundX, r.right() + aroundX, 0, left, left + scroll->viewport()->width() - 1);
        if (dy != 0) scroll->verticalScrollBar()->setValue(top + dy);
        if (dx != 0) scroll->horizontalScrollBar()->setValue(left + dx);
        return;
    }
}

// Scrolls the work area so that the control stands in its visible part, with a little room
// around it; a control larger than the visible part shows its top left corner. Its frame's top
// comes back in sight where the control can be seen with it.
void scrollIntoView(QMdiArea* area, QWidget* control) {
    QMdiSubWindow* sub = frameIn(area, control);
    if (!sub || sub->isMaximized() || !control->isVisible()) return;
    scrollFieldsTo(control);
    constexpr int kAround = 8;
    QWidget* viewport = area->viewport();
    const QRect seen = viewport->rect();
    QRect r(control->mapTo(viewport, QPoint(0, 0)), control->size());
    // The notices below it too, where its window scrolls as a whole (its fields' pane brought
    // them into its own sight above).
    if (QWidget* window = sub->widget(); window && !window->findChild<QScrollArea*>(kScrolledFields)) {
        const QPoint origin = window->mapTo(viewport, QPoint(0, 0));
        r.setBottom(noticesBelow(window, r.translated(-origin)) + origin.y());
    }
    r.setSize(r.size().boundedTo(seen.size()));
    r = r.adjusted(-kAround, -kAround, kAround, kAround);
    const QPoint corner = sub->mapTo(viewport, QPoint(0, 0));
    const int dx = scrollShift(r.left(), r.right(), corner.x(), seen.left(), seen.right());
    const int dy = scrollShift(r.top(), r.bottom(), corner.y(), seen.top(), seen.bottom());
    if (dx != 0) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy != 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

// Whether item holds the window's hint line.
bool holdsHintLine(QLayoutItem* item) {
    static const QString hint = QStringLiteral("lblComentário");
    if (QWidget* w = item->widget()) return w->objectName() == hint || w->findChild<QLabel*>(hint);
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (holdsHintLine(l->itemAt(i))) return true;
    return false;
}

// The push buttons item holds when it is a row of buttons (labels and room between them at
// most); -1 when it holds anything else.
int buttonsOnly(QLayoutItem* item) {
    if (QWidget* w = item->widget()) {
        if (qobject_cast<QPushButton*>(w)) return 1;
        if (qobject_cast<QLabel*>(w)) return 0;
        if (!w->layout()) return -1;
        item = w->layout();
    }
    QLayout* l = item->layout();
    if (!l) return 0;  // room
    int buttons = 0;
    for (int i = 0; i < l->count(); ++i) {
        const int n = buttonsOnly(l->itemAt(i));
        if (n < 0) return -1;
        buttons += n;
    }
    return buttons;
}

// What the fields' pane scrolls: as high, at a width, as its fields at their least (a grid among
// them at its two rows), not as they would like to be: the pane scrolls only what must.
class FieldsBody : public QWidget {
public:
    int heightForWidth(int width) const override {
        QLayout* fields = layout();
        if (!fields || !fields->hasHeightForWidth()) return QWidget::heightForWidth(width);
        const QMargins m = contentsMargins();
        return qMax(minimumSizeHint().height(), fields->minimumHeightForWidth(width - m.left() - m.right()) + m.top() + m.bottom());
    }
};

// A scroll area that shows the fields whole wherever the work area can hold them beside the rest
// of the window at its least (its grids at two rows, its buttons and hint line): it asks, as its
// least height, for their whole height, or else for all the area leaves them there, so that the
// grids give way first and only what still does not fit scrolls. It is as wide as the fields:
// nothing scrolls sideways (their captions wrap to make them fit a narrow area, wrapCaptionsToFit).
class FieldsScroll : public QScrollArea {
public:
    // chrome: what the frame adds to its window's height (title bar and borders).
    FieldsScroll(QWidget* window, int chrome) : QScrollArea(window), m_window(window), m_chrome(chrome) {
        // A work area of another size leaves the fields another room.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->mdiArea()) {
            m_area = sub->mdiArea()->viewport();
            m_area->installEventFilter(this);
        }
        // What stands beside the fields grown or shrunk (a grid's scroll bar come or gone) leaves
        // them another room.
        window->installEventFilter(this);
    }
    QSize sizeHint() const override { return around(whole()); }
    QSize minimumSizeHint() const override {
        const QSize all = around(whole());
        // Two lines of them at least, on a work area too small for anything else.
        const int some = 2 * fontMetrics().height();
        return {all.width(), qMin(all.height(), qMax(some, roomLeft()))};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_area && event->type() == QEvent::Resize) updateGeometry();
        // The fields laid out again (captions wrapped as the window shows, a description that
        // takes more lines): their whole height is another.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        if (watched == m_window && event->type() == QEvent::LayoutRequest) {
            const int room = roomLeft();
            if (room != m_room) {
                m_room = room;
                updateGeometry();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // Wrapped texts among the fields take another height at another width.
        if (widget() && widget()->hasHeightForWidth() && event->size().width() != event->oldSize().width())
            updateGeometry();
    }

private:
    // The fields' size: as tall as they are at the width they are shown at.
    QSize whole() const {
        QWidget* fields = widget();
        if (!fields) return {};
        QSize least = fields->minimumSizeHint().expandedTo(fields->minimumSize());
        if (fields->hasHeightForWidth() && viewport()->width() > 0)
            least.setHeight(qMax(least.height(), fields->heightForWidth(qMax(viewport()->width(), least.width()))));
        return least;
    }
    QSize around(const QSize& fields) const {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return QSize(fields.width() + bar + 2 * frameWidth(), fields.height() + 2 * frameWidth());
    }
    // The height the work area leaves these fields beside the rest of the window at its least.
    int roomLeft() const {
        auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
        QLayout* top = m_window->layout();
        if (!sub || !sub->mdiArea() || !top) return 0;
        int others = top->contentsMargins().top() + top->contentsMargins().bottom();
        int items = 0;
        for (int i = 0; i < top->count(); ++i) {
            QLayoutItem* item = top->itemAt(i);
            if (item->widget() == this) {
                ++items;
                continue;
            }
            if (item->isEmpty()) continue;
            others += item->minimumSize().height();
            ++items;
        }
        others += qMax(0, top->spacing()) * qMax(0, items - 1);
        return workArea(sub->mdiArea()).height() - m_chrome - others;
    }
    QWidget* m_window;
    int m_chrome;
    QObject* m_area = nullptr;  // the work area's view, watched
    int m_room = -1;            // what roomLeft answered at the window's last layout request
};

// While the fields of a window already shown move into their scroll area, the control with the
// focus keeps it unseen: none of the window's focus handling runs for a move the user never made.
class FocusKept : public QObject {
public:
    explicit FocusKept(QWidget* window) : m_window(window), m_focused(QApplication::focusWidget()) {
        if (!m_focused || !window->isAncestorOf(m_focused)) m_focused = nullptr;
        if (m_focused) qApp->installEventFilter(this);
    }
    ~FocusKept() override {
        if (!m_focused) return;
        if (!m_focused->hasFocus() && m_focused->isVisible()) m_focused->setFocus(Qt::OtherFocusReason);
        qApp->removeEventFilter(this);
    }
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && m_window && (w == m_window || m_window->isAncestorOf(w));
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focused;
};
}  // namespace

void installHost(Host* h) {
    host() = h;
    // The error reporter lives below the shell: it learns here which window ends the program.
    setProgramWindow(h ? h->widget() : nullptr);
}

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
    // The host sees the window before it is disabled (its focus is still there to remember)
    // and after it is enabled again (the focus can be given back).
    if (!enabled && host()) host()->setEntryEnabled(window, false);
    // A sub-window leaves the hint line as it found it: back, the control given the focus writes
    // its own hint, and one without a hint (I&mportação) leaves the line as it was when the
    // sub-window opened, as it left it when it took the focus.
    auto* linha = window->findChild<QLabel*>(QStringLiteral("lblComentário"));
    if (linha && !enabled && window->isEnabled()) window->setProperty("dicaAoAbrir", linha->text());
    if (linha && enabled && !window->isEnabled()) linha->setText(window->property("dicaAoAbrir").toString());
    window->setEnabled(enabled);
    if (enabled && host()) host()->setEntryEnabled(window, true);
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

namespace {
// Whether a row of the layout, shown, grows with the height it is given. Asked of the items
// themselves: a layout keeps its answer from its last laying out, before a grid was hidden. A box
// of rows of its own (a group of options) grows only where they do: the stretch below them only
// stood them at its top above an empty band.
bool takesHeight(const QLayout* rows) {
    for (int i = 0; i < rows->count(); ++i) {
        QLayoutItem* item = rows->itemAt(i);
        if (item->isEmpty()) continue;
        const QWidget* box = item->widget();
        if (box && box->layout() && !(box->sizePolicy().expandingDirections() & Qt::Vertical)) {
            if (takesHeight(box->layout())) return true;
        } else if (const QLayout* inner = item->layout() ? item->layout() : nullptr) {
            if (takesHeight(inner)) return true;
        } else if (item->expandingDirections() & Qt::Vertical) {
            return true;
        }
    }
    return false;
}
}  // namespace

void fitFrame(QWidget* window, bool opening) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!sub) return;
    // Never below the window's least size (its layout's, whatever smaller minimum it was given):
    // squeezed, its boxes would lose their height and its texts their lines. What the work area
    // cannot hold, it scrolls to (followFocus).
    const QSize least = sub->minimumSizeHint().expandedTo(window->minimumSizeHint() + (sub->size() - window->size()));
    QSize size = sub->size().expandedTo(least);
    // A window none of whose rows takes height (no grid, no pane of fields) is as high as they
    // ask: given more (a size of its own, a row that asked more before it was laid out, a grid
    // since hidden), the rest stood as empty bands between its rows.
    if (const QLayout* rows = window->layout(); rows && !takesHeight(rows)) {
        const int asked = qMax(rows->hasHeightForWidth() ? rows->totalHeightForWidth(window->width())
                                                         : rows->totalSizeHint().height(),
                               rows->totalMinimumSize().height());
        size.setHeight(qMax(least.height(), qMin(size.height(), asked + sub->height() - window->height())));
    }
    if (sub->mdiArea()) {
        QSize area = workArea(sub->mdiArea());
        if (!area.isEmpty()) {
            area.setHeight(qMax(area.height(), sub->property(kHeightForTexts).toInt()));
            size = size.boundedTo(area).expandedTo(least);
        }
    }
    if (size != sub->size()) sub->resize(size);
    // Once its height is known: a frame taller than the area leaves room for the scroll bar.
    if (opening) narrowBesideScrollBar(sub, least.width());
    widenForGrids(sub);
    growForGridRows(sub);
    alargaParaTitulo(sub);
    placeInside(sub);
}

void fitFrameToRows(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!sub) return;
    scrollFieldsWhenTall(sub);
    if (sub->mdiArea() && !sub->isMaximized()) {
        const int room = workArea(sub->mdiArea()).height();
        const int asked = window->sizeHint().height() + (sub->height() - window->height());
        if (room > 0 && qMin(asked, room) > sub->height()) sub->resize(sub->width(), qMin(asked, room));
    }
    fitFrame(window);
}

void scrollFieldsWhenTall(QMdiSubWindow* sub) {
    QWidget* window = sub ? sub->widget() : nullptr;
    auto* top = qobject_cast<QBoxLayout*>(window ? window->layout() : nullptr);
    if (!top || !sub->mdiArea() || top->direction() != QBoxLayout::TopToBottom) return;
    if (window->findChild<QScrollArea*>(kScrolledFields)) return;
    const QSize area = workArea(sub->mdiArea());
    if (area.isEmpty() || sub->minimumSizeHint().height() <= area.height()) return;
    // The fields: what stands above the first row of buttons or the hint line. Those and what
    // follows them stay in sight; the fields scroll.
    int fields = 0;
    while (fields < top->count() && !holdsHintLine(top->itemAt(fields)) && buttonsOnly(top->itemAt(fields)) <= 0)
        ++fields;
    if (fields == 0 || fields == top->count()) return;
    // The grids that close the fields (each with the caption above it) stay in sight beside the
    // buttons: at their least they take little, and the fields' pane gets the rest.
    for (int end = fields; end > 0 && qobject_cast<QAbstractItemView*>(top->itemAt(end - 1)->widget());) {
        --end;
        if (end > 0 && qobject_cast<QLabel*>(top->itemAt(end - 1)->widget())) --end;
        if (end > 0) fields = end;
    }
    // Shown already (its captions wrapped, its columns stacked as it showed): the focus stays.
    const FocusKept focus(window);
    auto* scroll = new FieldsScroll(window, sub->minimumSizeHint().height() - window->minimumSizeHint().height());
    scroll->setObjectName(kScrolledFields);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    auto* body = new FieldsBody;
    body->setObjectName(QStringLiteral("fields"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(top->spacing());
    // Taken over as they stand; the window not shown yet, none shows before its time. A widget
    // given another parent may leave its place in the tab chain: the chain is put back after.
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !chain.contains(w)) chain << w;
    for (int i = 0; i < fields; ++i) {
        const int stretch = top->stretch(0);
        QLayoutItem* item = top->takeAt(0);
        if (QWidget* w = item->widget()) {
            column->addWidget(w, stretch, item->alignment());
            delete item;
        } else if (QLayout* l = item->layout()) {
            column->addLayout(l, stretch);
        } else {
            column->addItem(item);
        }
    }
    // Room the pane has beyond its fields stays below them: spread among their rows, it moved
    // every field whenever what stands beside the pane took a few pixels more or less.
    column->addStretch(0);
    scroll->setWidget(body);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room beyond what everything asks goes where it went before the fields moved here: to the
    // grids below them, where the window has some, else to the fields.
    bool growsBelow = false;
    for (int i = 0; i < top->count(); ++i) growsBelow = growsBelow || top->stretch(i) > 0;
    top->insertWidget(0, scroll, growsBelow ? 0 : 1);
    for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    // In a window shown, now: its focus goes back to a control in sight.
    if (window->isVisible()) scroll->show();
}

void followFocus(QMdiArea* area) {
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (!now || !area->viewport()->isAncestorOf(now)) return;
        // Queued: a window that has just opened or grown is placed and laid out first.
        QTimer::singleShot(0, area, [area, control = QPointer<QWidget>(now)] {
            if (control && control->hasFocus()) scrollIntoView(area, control);
        });
    });
}

namespace {
// Watches a frame's layout requests: before the frame lays its window out again, changes its
// height when the window's need has changed (a text wrapped over more lines, or fewer). A
// window as it opens keeps the height it was given, even where the work area squeezes it,
// until a text needs more. Its grids' columns widened by a fill, the frame grows with them
// (widenForGrids), and taller with their rows (growForGridRows).
class ContentsFollower : public QObject {
public:
    explicit ContentsFollower(QMdiSubWindow* sub)
        : QObject(sub), m_sub(sub), m_frame(sub), m_window(sub->widget()), m_needed(sub->minimumSizeHint().height()) {
        // The window's own requests too: a text grown shorter may leave the frame's unasked.
        sub->installEventFilter(this);
        if (m_window) m_window->installEventFilter(this);
        if (m_window)
            for (FlexGrid* g : m_window->findChildren<FlexGrid*>()) {
                connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { widenLater(); });
                connect(g->verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { widenLater(); });
            }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Nothing of the sub-window is asked here: its children's last events come while it is
        // destroyed, after its own destructor ran; its window gone, it follows nothing more.
        if (event->type() == QEvent::LayoutRequest && m_window && (watched == m_frame || watched == m_window))
            follow();
        return false;
    }

private:
    // Once the fill is over (its columns widen one by one): queued, and once for them all.
    void widenLater() {
        if (m_widening) return;
        m_widening = true;
        QTimer::singleShot(0, this, [this] {
            m_widening = false;
            if (!m_window || !m_sub->isVisible()) return;
            widenForGrids(m_sub);
            growForGridRows(m_sub);
            placeInside(m_sub);
        });
    }

    void follow() {
        if (!m_sub->isVisible() || m_sub->isMaximized() || m_sub->isMinimized() || m_sub->isShaded()) return;
        const int was = m_needed;
        m_needed = m_sub->minimumSizeHint().height();
        if (m_needed == was) return;
        int height = m_sub->height();
        // Resized since by the user or by the program: that height is the frame's own now.
        if (height != m_set) m_grown = 0;
        if (m_needed > was) {
            // As tall as the window needs: one squeezed by the work area would squeeze the
            // new lines too.
            const int target = qMax(height, m_needed);
            m_grown += target - height;
            height = target;
        } else {
            // Back by what it grew for the text now gone.
            const int back = qMin(m_grown, was - m_needed);
            m_grown -= back;
            height -= back;
        }
        // Grown already by its own layout: placed inside the work area all the same.
        if (height == m_sub->height()) {
            placeInside(m_sub);
            return;
        }
        QRect g = m_sub->geometry();
        g.setHeight(height);
        m_sub->setGeometry(g);
        // Inside the work area where it fits; a taller one starts at its top, the area scrolls.
        placeInside(m_sub);
        m_set = m_sub->height();
        m_sub->setProperty(kHeightForTexts, m_grown > 0 ? m_set : 0);
    }

    QMdiSubWindow* m_sub;
    const QObject* m_frame;      // the sub-window, compared only
    QPointer<QWidget> m_window;  // what it shows, watched too
    int m_needed;     // the window's minimum height at the last request
    int m_grown = 0;  // how much taller than it was made it is for its texts
    int m_set = -1;   // the height it was given last
    bool m_widening = false;  // a widening for the grids' columns queued
};
}  // namespace

void followContents(QMdiSubWindow* sub) {
    // Once per frame.
    const char* const following = "followsContents";
    if (!sub || sub->property(following).toBool()) return;
    sub->setProperty(following, true);
    new ContentsFollower(sub);
}

QSize roomInWorkArea(const QWidget* window) {
    auto* sub = qobject_cast<const QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!sub || !sub->mdiArea()) return {};
    return sub->mdiArea()->viewport()->size() - (sub->size() - window->size());
}

namespace {
// A closed list narrower than its choices shows the one chosen whole, on as many lines as it
// takes: cut at the box's right edge, the end of what was chosen was out of sight. The box is
// as high from the start as its longest choice needs at its width, so that nothing below it
// moves when a choice is made. A list the user types into scrolls its text as any box does.
class WrappedChoice : public QObject {
public:
    explicit WrappedChoice(QComboBox* list) : QObject(list), m_list(list), m_least(list->minimumHeight()) {
        list->installEventFilter(this);
        // Measured at a width its layout has not given it yet (a widget's first, narrow one),
        // its choices took lines they never take: the frame was sized for them and kept the
        // room as empty bands between the window's rows. Its first laying out fits it.
        if (list->testAttribute(Qt::WA_Resized)) fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_list->isEditable()) return false;
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) fit();
        if (event->type() != QEvent::Paint) return false;
        QStylePainter painter(m_list);
        const QStyleOptionComboBox o = option();
        painter.drawComplexControl(QStyle::CC_ComboBox, o);
        painter.setPen(m_list->palette().color(m_list->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::ButtonText));
        painter.drawText(textRoom(o), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, o.currentText);
        return true;
    }

private:
    QStyleOptionComboBox option() const {
        QStyleOptionComboBox o;
        o.initFrom(m_list);
        o.editable = false;
        o.frame = m_list->hasFrame();
        // A list with no item chosen shows its placeholder, as Qt's own painting does: a stored code
        // no item carries (showCode) was drawn as a blank list.
        o.currentText = m_list->currentIndex() < 0 && !m_list->placeholderText().isEmpty() ? m_list->placeholderText()
                                                                                            : m_list->currentText();
        o.iconSize = m_list->iconSize();
        o.subControls = QStyle::SC_All;
        if (m_list->view() && m_list->view()->isVisible()) o.state |= QStyle::State_On;
        return o;
    }
    QRect textRoom(const QStyleOptionComboBox& o) const {
        return m_list->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, m_list)
            .adjusted(1, 0, -1, 0);
    }
    // The lines beyond one that the longest choice takes at the box's width, as height.
    void fit() {
        const int width = textRoom(option()).width();
        if (width <= 0) return;
        const QFontMetrics fm = m_list->fontMetrics();
        int lines = 1;
        for (int i = 0; i < m_list->count(); ++i) {
            const QString choice = m_list->itemText(i);
            if (fm.horizontalAdvance(choice) <= width) continue;
            const QRect wrapped = fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, choice);
            lines = qMax(lines, (wrapped.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
        }
        const int wanted = lines > 1 ? m_list->sizeHint().height() + (lines - 1) * fm.lineSpacing() : m_least;
        if (m_list->minimumHeight() != wanted) m_list->setMinimumHeight(wanted);
    }

    QComboBox* m_list;
    int m_least;  // the least height it was given
};
}  // namespace

void fitLists(QWidget* window) {
    constexpr int kListRoom = 40;  // characters
    // A list keeps the least width it worked out until its style changes.
    const auto measureAgain = [](QComboBox* list) {
        QEvent restyled(QEvent::StyleChange);
        QCoreApplication::sendEvent(list, &restyled);
    };
    // Once per list: a list the window narrowed itself as one narrowed here.
    const auto wrapChoice = [](QComboBox* list) {
        if (list->isEditable() || list->property("wrapsChoice").toBool()) return;
        list->setProperty("wrapsChoice", true);
        new WrappedChoice(list);
    };
    // A list the user types into shows a choice wider than its box from its start, its code:
    // the program's choice of an item (a pick, an arrow's step) leaves its text scrolled to its
    // end even with the focus on the list. (A text given while the focus is elsewhere shows from
    // its start as every field's does, platform/TextFromStart.h.) Whatever the user types
    // scrolls as ever.
    const auto showStart = [](QComboBox* list) {
        QLineEdit* edit = list->lineEdit();
        if (!edit || list->property("showsStart").toBool()) return;
        list->setProperty("showsStart", true);
        QObject::connect(list, &QComboBox::currentIndexChanged, edit, [edit] { edit->setCursorPosition(0); });
    };
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        showStart(list);
        if (list->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon) {
            wrapChoice(list);
            continue;
        }
        int longest = 0;
        for (int i = 0; i < list->count(); ++i) longest = qMax(longest, int(list->itemText(i).size()));
        if (longest <= kListRoom) continue;
        const int asked = list->minimumSizeHint().width();
        const QComboBox::SizeAdjustPolicy policy = list->sizeAdjustPolicy();
        const int length = list->minimumContentsLength();
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(kListRoom);
        measureAgain(list);
        if (list->minimumSizeHint().width() >= asked) {
            // Its choices fit a field's room: as it was.
            list->setSizeAdjustPolicy(policy);
            list->setMinimumContentsLength(length);
            measureAgain(list);
            continue;
        }
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) +
                                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        wrapChoice(list);
    }
}

void fitCaption(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!sub) return;
    alargaParaTitulo(sub);
    // A wider frame may now reach past the right edge of the work area.
    placeInside(sub);
}

}  // namespace WindowHost

}  // namespace vexqz
