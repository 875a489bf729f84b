#include "frame/ButtonBar.h"

#include <algorithm>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/Keys.h"

namespace vexqz {

QPushButton* botaoDaBarra(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption,
                          const QString& hint) {
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setProperty("dica", hint);
    b->installEventFilter(window);
    if (row) row->addWidget(b);
    return b;
}

QLabel* linhaDeDica(QWidget* window, QBoxLayout* layout) {
    auto* l = new QLabel(window);
    l->setObjectName(QStringLiteral("lblComentário"));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(l->fontMetrics().height() + 8);
    layout->addWidget(l);
    return l;
}

namespace {

// Where a widget stands among its window's layouts: the layout that holds it and its index.
struct LayoutPlace {
    QLayout* layout = nullptr;
    int index = -1;
};

LayoutPlace placeIn(QLayout* layout, QWidget* w) {
    if (!layout) return {};
    if (const int i = layout->indexOf(w); i >= 0) return {layout, i};
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            if (LayoutPlace p = placeIn(inner, w); p.layout) return p;
    return {};
}

// Whether a is reached before b on the window's tab chain.
bool earlierInChain(QWidget* window, QWidget* a, QWidget* b) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w == a) return true;
        if (w == b) return false;
    }
    return true;
}

// Whether a stands before b in the layout both share (by index in a row, by row and column in
// a grid); buttons in different layouts are taken as placed.
bool shownBefore(QWidget* window, QWidget* a, QWidget* b) {
    const LayoutPlace pa = placeIn(window->layout(), a);
    const LayoutPlace pb = placeIn(window->layout(), b);
    if (!pa.layout || pa.layout != pb.layout) return true;
    if (auto* g = qobject_cast<QGridLayout*>(pa.layout)) {
        int ra, ca, rb, cb, span;
        g->getItemPosition(pa.index, &ra, &ca, &span, &span);
        g->getItemPosition(pb.index, &rb, &cb, &span, &span);
        return ra < rb || (ra == rb && ca < cb);
    }
    return pa.index < pb.index;
}

// The two widgets change places in their layouts (a row, two rows, a grid).
void swapPlaces(QWidget* window, QWidget* a, QWidget* b) {
    const LayoutPlace pa = placeIn(window->layout(), a);
    const LayoutPlace pb = placeIn(window->layout(), b);
    if (!pa.layout || !pb.layout) return;
    auto* ga = qobject_cast<QGridLayout*>(pa.layout);
    auto* gb = qobject_cast<QGridLayout*>(pb.layout);
    if (ga && gb) {
        int ra, ca, rsa, csa, rb, cb, rsb, csb;
        ga->getItemPosition(pa.index, &ra, &ca, &rsa, &csa);
        gb->getItemPosition(pb.index, &rb, &cb, &rsb, &csb);
        ga->removeWidget(a);
        gb->removeWidget(b);
        ga->addWidget(b, ra, ca, rsa, csa);
        gb->addWidget(a, rb, cb, rsb, csb);
        return;
    }
    auto* ba = qobject_cast<QBoxLayout*>(pa.layout);
    auto* bb = qobject_cast<QBoxLayout*>(pb.layout);
    if (!ba || !bb) return;
    // The later one first, so that the earlier index still holds when it is filled.
    const bool aFirst = ba != bb || pa.index < pb.index;
    QBoxLayout* first = aFirst ? ba : bb;
    QBoxLayout* second = aFirst ? bb : ba;
    QWidget* earlier = aFirst ? a : b;
    QWidget* later = aFirst ? b : a;
    const int ie = aFirst ? pa.index : pb.index;
    const int il = aFirst ? pb.index : pa.index;
    second->removeWidget(later);
    first->removeWidget(earlier);
    first->insertWidget(ie, later);
    second->insertWidget(il, earlier);
}

// The buttons named stand in their row in the order named, from the first place one of them
// held; the tab chain runs through them in that order from where the earliest of them stood.
void putInSequence(QWidget* window, const QStringList& names) {
    QList<QWidget*> buttons;
    for (const QString& n : names)
        if (auto* b = window->findChild<QPushButton*>(n)) buttons << b;
    if (buttons.size() < 2) return;
    const LayoutPlace first = placeIn(window->layout(), buttons.constFirst());
    auto* row = qobject_cast<QBoxLayout*>(first.layout);
    QList<int> places;
    for (QWidget* b : std::as_const(buttons)) {
        const LayoutPlace p = placeIn(window->layout(), b);
        if (p.layout != first.layout) return;  // not one row: left as laid out
        places << p.index;
    }
    if (row) {
        // Side by side from the first of their places: a button a window added after the
        // row's stretch comes back among the others.
        const int from = *std::min_element(places.cbegin(), places.cend());
        for (QWidget* b : std::as_const(buttons)) row->removeWidget(b);
        for (qsizetype i = 0; i < buttons.size(); ++i) row->insertWidget(from + int(i), buttons.at(i));
    }
    QWidget* before = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (buttons.contains(w)) break;
        else before = w;
    if (before) QWidget::setTabOrder(before, buttons.constFirst());
    encadeiaTab(buttons);
}

}  // namespace

void ordenaBotoes(QWidget* window, const ButtonOrder& order) {
    if (!order.sequence.isEmpty()) {
        putInSequence(window, order.sequence);
        return;
    }
    const auto put = [window](const char* firstName, const char* secondName) {
        auto* first = window->findChild<QPushButton*>(QString::fromUtf8(firstName));
        auto* second = window->findChild<QPushButton*>(QString::fromUtf8(secondName));
        if (!first || !second) return;
        if (!shownBefore(window, first, second)) swapPlaces(window, first, second);
        // The second goes right after the first: a pair side by side changes places.
        if (!earlierInChain(window, first, second)) QWidget::setTabOrder(first, second);
    };
    if (order.deleteBeforeChange) put("cmdExcluir", "cmdAlterar");
    else put("cmdAlterar", "cmdExcluir");
    if (order.nextBeforePrevious) put("cmdPróximo", "cmdAnterior");
    else put("cmdAnterior", "cmdPróximo");
    if (order.importBeforeGenerate) put("cmdImportar", "cmdExportação");
    else put("cmdExportação", "cmdImportar");
}

namespace {
// The controls one stop of a chain stands for: an option brings its group along, itself first
// and the others in the group's order, so that the group is met as one stop.
QList<QWidget*> wholeStop(QWidget* w) {
    auto* option = qobject_cast<QAbstractButton*>(w);
    const QList<QAbstractButton*> group = optionGroup(option);
    if (group.size() < 2) return {w};
    QList<QWidget*> out{w};
    for (QAbstractButton* b : group)
        if (b != option) out << b;
    return out;
}

void chainAsGiven(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}
}  // namespace

void encadeiaTab(const QList<QWidget*>& widgets) {
    QList<QWidget*> chain;
    for (QWidget* w : widgets)
        for (QWidget* c : wholeStop(w))
            if (!chain.contains(c)) chain << c;
    chainAsGiven(chain);
}

void readOnlyAfter(QWidget* last, const QList<QWidget*>& controls) {
    QList<QWidget*> chain{last};
    for (QWidget* w : controls)
        if (w) {
            w->setFocusPolicy(Qt::TabFocus);
            chain << w;
        }
    encadeiaTab(chain);
}

namespace {
void moveBefore(QWidget* window, QWidget* moved, QWidget* before) {
    if (!window || !moved || !before || moved == before) return;
    // The controls from before up to moved, each taken whole (a list with its edit).
    QList<QWidget*> between{moved};
    for (QWidget* w = before; w && w != moved; w = w->nextInFocusChain()) {
        if (w == window) {
            // moved stands earlier: before comes right after it.
            QWidget::setTabOrder(moved, before);
            return;
        }
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy() || moved->isAncestorOf(w)) continue;
        const bool inside = std::any_of(between.cbegin() + 1, between.cend(),
                                        [w](const QWidget* o) { return o->isAncestorOf(w); });
        if (!inside) between << w;
    }
    chainAsGiven(between);
}

}  // namespace

void tabBefore(QWidget* window, QWidget* moved, QWidget* before) {
    moveBefore(window, moved, before);
    // An option takes the rest of its group along, right after it.
    chainAsGiven(wholeStop(moved));
}

}  // namespace vexqz
