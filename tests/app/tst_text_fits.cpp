// Every window of the menu, opened as the menu opens it on the demo database (the main window
// as large as a 1024 x 768 screen) with its first stored row shown, and every window a double
// click on the first row of one of its grids opens: each label shown holds its whole text (one
// line as wide as its box at most, a wrapped one as many lines as it needs, none cut at top or
// bottom) and stands inside its window; each read-only box holds its whole value; no two
// controls stand in one place. The window keeps its width (but to show its grids' columns),
// and its fields their places and widths, when the next row is shown, on Enter in the focused field, on "&Limpar" and on
// "&Consultar". Then the descriptions and names of the demo rows are made as long as their
// columns hold, and every window is walked again: each shows them whole, its fields where and
// as wide as they were; a code typed brings its description into the room it had. On screens
// 1024 and 1366 px wide, 768 high, every window's fields scroll only where the work area cannot
// hold them beside its grids at their least, never sideways, and its texts show whole; so too with
// the main window 694 px high (a laptop's desktop panel and title bar taking their share), each grid
// showing two whole rows and none keeping more while fields scroll beside it. There, before and
// after its query (a check window's with rows listed), the window stands inside the work area
// wherever it can, its notices in sight or brought into sight by Tab, and it keeps no room that
// nothing shows: no grid or list floor above two rows and its horizontal scroll bar's room, no
// caption taller than its text, no empty band between rows (nor after "&Limpar" takes a check
// window's list away: the frame is as high as before the query); and no column of its grids is cut,
// nor any row scrolled out of its grid's sight, while the work area leaves the frame room to grow (the
// window grows only for that, after a query or a fill). So too the windows the buttons of some open (imports). On SQLite only: what is measured is the widgets', the same on both backends.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTitleBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <functional>

#include "frame/FieldControls.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/DialogService.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_text_fits {
using namespace vexqz;
using namespace vexqz::test;

namespace {

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Inside a grid: a cell editor or a header is the grid's business.
bool inItemView(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// The text a label draws: a mnemonic's "&" is not drawn where the label has a buddy.
QString drawnText(const QLabel* l) {
    QString t = l->text();
    if (l->buddy()) {
        t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        t.remove(QLatin1Char('&'));
        t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    return t;
}

// The view of a scroll area of the window's own (not a grid's): what it scrolls out of sight is
// still the window's, brought back by scrolling.
bool scrolledView(const QWidget* w) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(w ? w->parentWidget() : nullptr);
    return area && area->viewport() == w && !qobject_cast<const QAbstractItemView*>(area);
}

// Where w falls out of any of its parents up to the window (or the window's own box): the
// part a user cannot see. What a scroll area's view scrolls away is not out; sideways only
// where the area shows its horizontal scroll bar.
bool outside(const QWidget* w, const QWidget* window) {
    QRect r = w->rect();
    for (const QWidget* c = w; c != window; c = c->parentWidget()) {
        r.translate(c->pos());
        const QWidget* p = c->parentWidget();
        if (!p) return false;
        if (scrolledView(p)) {
            const bool sideways = static_cast<const QAbstractScrollArea*>(p->parentWidget())->horizontalScrollBar()->isVisible();
            if (!sideways && (r.left() < 0 || r.right() > p->width() - 1)) return true;
            r = p->rect();
            continue;
        }
        if (!p->rect().contains(r)) return true;
    }
    return false;
}

// Where w stands in the window, wherever the window's own scroll areas have scrolled: a place
// that moves with a scroll bar has not moved.
QPoint placeIn(const QWidget* w, const QWidget* window) {
    QPoint at;
    for (const QWidget* c = w; c && c != window; c = c->parentWidget())
        if (!scrolledView(c->parentWidget())) at += c->pos();
    return at;
}

// The part of w the window shows, in the window's coordinates: cut by each of its parents (a
// scroll area's view hides what it scrolled away).
QRect shownPart(const QWidget* w, const QWidget* window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

// A text of n characters as wide as a description plausibly is: capitals (wider than small
// letters and digits), accented, in words of a usual length, ending in a letter.
QString longestText(int n) {
    static const QString words = QStringLiteral(
        "OPERAÇÃO DE MANUTENÇÃO E REPARAÇÃO DE MÁQUINAS E EQUIPAMENTOS PARA INDÚSTRIAS DIVERSAS ");
    QString t;
    while (t.size() < n) t += words;
    t.truncate(n);
    if (t.endsWith(QLatin1Char(' '))) t[n - 1] = QLatin1Char('S');
    return t;
}

// Beyond this width a column is a free text whose longest official value is the CFOP's, 167
// characters: no description the program shows is longer.
constexpr int kLongestOfficialText = 167;

// The official tables whose longest text is known to be shorter than their column.
int longestOfficial(const QString& table, const QString& column) {
    if (column.compare(QLatin1String("DESCRICAO"), Qt::CaseInsensitive) != 0) return 0;
    // The IPI's tax situations and legal framings: 110 characters and a few more.
    if (table.compare(QLatin1String("QZSRFSTIPI"), Qt::CaseInsensitive) == 0 ||
        table.compare(QLatin1String("QZSRFEnqIPI"), Qt::CaseInsensitive) == 0)
        return 120;
    return 0;
}

// Gives every description and name of the database (a text column, none of its table's key,
// named for a description, a name or a company name) the longest text its column holds.
// Answers what failed, or empty.
QString fillLongestTexts() {
    const QRegularExpression descriptive(QStringLiteral("DESC|NOME|RAZAO"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    try {
        QStringList tables;
        QSqlQuery t = gBancoDados().select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (t.next()) tables << t.value(0).toString();
        for (const QString& table : std::as_const(tables)) {
            QSqlQuery c = gBancoDados().select(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
            while (c.next()) {
                const QString column = c.value(0).toString();
                const QRegularExpressionMatch m = varchar.match(c.value(1).toString().trimmed());
                if (c.value(2).toInt() > 0 || !m.hasMatch() || !descriptive.match(column).hasMatch()) continue;
                int width = m.captured(1).toInt();
                if (width < 10) continue;  // a flag or a short code that happens to carry the name
                if (width > 150) width = kLongestOfficialText;
                if (const int official = longestOfficial(table, column)) width = qMin(width, official);
                // Identifiers never quoted: names match without regard to case on both backends.
                gBancoDados().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {longestText(width)});
            }
        }
    } catch (const DatabaseError& e) {
        return e.text();
    }
    return {};
}

// An amount as the program shows it: "0,00", "1.234,56", "-12,5000".
bool looksLikeAmount(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2,}$"));
    return amount.match(text.trimmed()).hasMatch();
}

// What a user cannot read in window: each label or read-only box whose text does not fit; with
// cleared, the window shows what it starts with, whose boxes hold their own defaults whole.
// The fault of a window wider at least than the work area.
const QString kWiderThanTheArea = QStringLiteral("the window needs %1 px of width at least, the work area gives it %2");

QStringList textFaults(QWidget* window, bool cleared, const QStringList& sizedOnCells = {}) {
    QStringList out;
    // A window wider at least than the work area is squeezed to it, and the texts that wrap
    // beside its widest control lose the lines they were measured for.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->mdiArea()) {
        const int room = sub->mdiArea()->viewport()->width() - (sub->width() - window->width());
        if (window->minimumSizeHint().width() > room)
            out << kWiderThanTheArea
                       .arg(window->minimumSizeHint().width())
                       .arg(room);
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || inItemView(l, window)) continue;
        if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) continue;
        const QString text = drawnText(l);
        const QFontMetrics fm = l->fontMetrics();
        int indent = l->indent();
        if (indent < 0) indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int width = room.width() - (l->alignment() & Qt::AlignHCenter ? 0 : indent);
        const QString what = nameOf(l) + QStringLiteral(" \"") + text.left(60) + QLatin1Char('"');
        if (outside(l, window)) {
            out << what + QStringLiteral(" stands outside its window");
            continue;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        if (l->wordWrap()) {
            // A word wider than the box is cut whatever the height.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > width) {
                    out << what + QStringLiteral(": the word \"%1\" is wider than its box (%2 px of %3)")
                                      .arg(word).arg(fm.horizontalAdvance(word)).arg(width);
                    break;
                }
            const int needed = l->heightForWidth(l->width());
            if (needed > l->height())
                out << what + QStringLiteral(": wrapped, needs %1 px of height, has %2").arg(needed).arg(l->height());
            continue;
        }
        int widest = 0;
        for (const QString& line : lines) widest = qMax(widest, fm.horizontalAdvance(line));
        if (widest > width)
            out << what + QStringLiteral(": %1 px of text in %2 px").arg(widest).arg(width);
        else if (fm.height() * int(lines.size()) > room.height())
            out << what + QStringLiteral(": %1 line(s) of %2 px in %3 px of height")
                              .arg(lines.size()).arg(fm.height()).arg(room.height());
    }
    // Two things shown in one place: neither can be read.
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && !inItemView(w, window) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
            (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QAbstractButton*>(w)))
            shown << w;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = shownPart(shown.at(i), window);
            const QRect b = shownPart(shown.at(j), window);
            if (a.intersects(b) && !shown.at(i)->isAncestorOf(shown.at(j)) && !shown.at(j)->isAncestorOf(shown.at(i)))
                out << QStringLiteral("%1 and %2 overlap").arg(nameOf(shown.at(i)), nameOf(shown.at(j)));
        }
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || !e->isReadOnly() || e->displayText().isEmpty() || inItemView(e, window)) continue;
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
        const QString what = nameOf(e) + QStringLiteral(" \"") + e->displayText().left(60) + QLatin1Char('"');
        if (outside(e, window)) {
            out << what + QStringLiteral(" stands outside its window");
            continue;
        }
        // A box that wraps what it shows holds it on as many lines as its width leaves, none
        // of its words wider than the box.
        if (e->hasHeightForWidth()) {
            const int room = e->width() - lineEditWidth(e, 0) + 1;
            for (const QString& word : e->displayText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (e->fontMetrics().horizontalAdvance(word) > room) {
                    out << what + QStringLiteral(": the word \"%1\" is wider than its box (%2 px of %3)")
                                      .arg(word).arg(e->fontMetrics().horizontalAdvance(word)).arg(room);
                    break;
                }
            if (e->heightForWidth(e->width()) > e->height())
                out << what + QStringLiteral(": wrapped, needs %1 px of height, has %2")
                                  .arg(e->heightForWidth(e->width())).arg(e->height());
            continue;
        }
        // The box's frame and margins are what lineEditWidth adds to the text's own width.
        const int needed = e->fontMetrics().horizontalAdvance(e->displayText()) + lineEditWidth(e, 0) - 1;
        if (needed > e->width())
            out << what + QStringLiteral(": read-only, needs %1 px, has %2").arg(needed).arg(e->width());
    }
    // A closed list shows its choice whole, on the lines its box holds (a list the user types
    // into scrolls its text as a box does).
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!c->isVisible() || c->isEditable() || c->currentText().isEmpty() || inItemView(c, window) || outside(c, window))
            continue;
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.frame = c->hasFrame();
        o.subControls = QStyle::SC_All;
        const QRect room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
        const QRect needed =
            c->fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), Qt::TextWordWrap, c->currentText());
        if (needed.width() > room.width() || needed.height() > room.height())
            out << nameOf(c) + QStringLiteral(" \"") + c->currentText().left(60) +
                       QStringLiteral("\": its choice needs %1x%2 px, has %3x%4")
                           .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
    }
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->displayText().isEmpty() || inItemView(e, window) || outside(e, window)) continue;
        const QString what = nameOf(e) + QStringLiteral(" \"") + e->displayText().left(60) + QLatin1Char('"');
        const int needed = e->fontMetrics().horizontalAdvance(e->displayText()) + lineEditWidth(e, 0) - 1;
        // A box sized for its values whole (the frame's limit) cuts none of its own defaults.
        if (cleared && !e->isReadOnly() && e->maxLength() <= kLongestWholeValue && needed > e->width())
            out << what + QStringLiteral(": %1 characters at most, needs %2 px, has %3")
                              .arg(e->maxLength()).arg(needed).arg(e->width());
        // A longer text scrolls: where the user is not typing, it shows its start (a list's
        // choice is the list's own; a box shown only that wraps shows it all).
        else if (needed > e->width() && !e->hasFocus() && e->cursorPosition() != 0 &&
                 !qobject_cast<QComboBox*>(e->parentWidget()) && !(e->isReadOnly() && e->hasHeightForWidth()))
            out << what + QStringLiteral(": shows the end of its text, not its start");
        // An amount stands right-aligned, typed or shown only, whatever the box was made as.
        if (looksLikeAmount(e->displayText()) && !(e->alignment() & Qt::AlignRight))
            out << what + QStringLiteral(": an amount aligned on the left");
    }
    // A framed value (a total, a description) keeps a little room above and below its text.
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->frameShape() == QFrame::NoFrame || l->wordWrap() ||
            inItemView(l, window))
            continue;
        const int needed = l->fontMetrics().height() + 2;
        if (l->contentsRect().height() < needed)
            out << nameOf(l) + QStringLiteral(" \"") + l->text().left(60) +
                       QStringLiteral("\": framed, %1 px of height for a %2 px line").arg(l->contentsRect().height())
                           .arg(l->fontMetrics().height());
    }
    // A grid whose columns are sized on their cells shows each cell whole; rows grown to wrap
    // their text are the grid's own choice.
    for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
        if (!g->isVisible() || inItemView(g, window) || !sizedOnCells.contains(g->objectName())) continue;
        const QFontMetrics fm = g->fontMetrics();
        for (int r = 0; r < qMin(g->rowCount(), 20); ++r) {
            if (g->rowHeight(r) > g->verticalHeader()->defaultSectionSize()) continue;
            for (int c = 0; c < g->columnCount(); ++c) {
                if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
                const QString text = g->textMatrix(r, c);
                if (text.trimmed().isEmpty()) continue;
                // The cell's own margins: three pixels each side.
                if (fm.horizontalAdvance(text) > g->columnWidth(c) - 6)
                    out << QStringLiteral("%1: row %2 column %3 \"%4\" cut (%5 px of text in %6 px)")
                               .arg(nameOf(g)).arg(r).arg(c).arg(text.left(40))
                               .arg(fm.horizontalAdvance(text)).arg(g->columnWidth(c));
            }
        }
    }
    return out;
}

// A disabled window (its sub-window open) looks disabled: its boxes take the greyed colours,
// not the white and black of a box one can type in.
QStringList disabledLookFaults(QWidget* window) {
    QStringList out;
    if (!window || window->isEnabled()) return out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || inItemView(e, window)) continue;
        const QPalette p = e->palette();
        if (p.color(QPalette::Disabled, QPalette::Text) == p.color(QPalette::Active, QPalette::Text) ||
            p.color(QPalette::Disabled, QPalette::Base) == p.color(QPalette::Active, QPalette::Base))
            out << nameOf(e) + QStringLiteral(": disabled, but drawn as a box one can type in");
    }
    return out;
}

// The frame a user sees the window in: its frame in the work area, or the window itself.
const QWidget* frameOf(const QWidget* window) {
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

// Where the window's input fields stand, by control.
QHash<const QWidget*, QRect> fieldPlaces(QWidget* window) {
    QHash<const QWidget*, QRect> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || inItemView(w, window)) continue;
        const auto* e = qobject_cast<QLineEdit*>(w);
        if ((e && !qobject_cast<QComboBox*>(w->parentWidget())) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QCheckBox*>(w))
            out.insert(w, QRect(placeIn(w, window), w->size()));
    }
    return out;
}

// Where every control of the window stands but its descriptions: boxes, lists, buttons, grids
// and captions.
QHash<const QWidget*, QPoint> controlPlaces(QWidget* window) {
    QHash<const QWidget*, QPoint> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || inItemView(w, window) || isDescriptionLabel(w) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLabel*>(w))
            out.insert(w, placeIn(w, window));
    }
    return out;
}

// Runs what is pending until the window stands still: its frame and every control in the same
// place over a few rounds in a row (a second at the most).
void settleUntilStill(const QPointer<QWidget>& window) {
    const auto standing = [&] {
        return window ? std::pair(controlPlaces(window), frameOf(window)->geometry())
                      : std::pair(QHash<const QWidget*, QPoint>(), QRect());
    };
    QElapsedTimer took;
    took.start();
    auto was = standing();
    for (int still = 0; still < 3 && took.elapsed() < 1000;) {
        settle();
        const auto now = standing();
        still = now == was ? still + 1 : 0;
        was = now;
    }
}

// The frame's size if it changed since frameWas, and the first control (from the top) that
// stands elsewhere now than at was.
QStringList movedControls(QWidget* window, const QHash<const QWidget*, QPoint>& was, const QSize& frameWas) {
    QStringList out;
    if (frameOf(window)->size() != frameWas)
        out << QStringLiteral("the window went from %1x%2 to %3x%4 px")
                   .arg(frameWas.width()).arg(frameWas.height())
                   .arg(frameOf(window)->width()).arg(frameOf(window)->height());
    const QHash<const QWidget*, QPoint> now = controlPlaces(window);
    const QWidget* first = nullptr;
    for (auto i = now.cbegin(); i != now.cend(); ++i)
        if (was.contains(i.key()) && was.value(i.key()) != i.value() &&
            (!first || std::pair(was.value(i.key()).y(), was.value(i.key()).x()) <
                           std::pair(was.value(first).y(), was.value(first).x())))
            first = i.key();
    if (first)
        out << QStringLiteral("%1 moved from %2,%3 to %4,%5, and what stands below it")
                   .arg(nameOf(first))
                   .arg(was.value(first).x()).arg(was.value(first).y())
                   .arg(now.value(first).x()).arg(now.value(first).y());
    return out;
}

// The descriptions window shows, each with its text's length.
QString shownDescriptions(QWidget* window) {
    QStringList out;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (isDescriptionLabel(l) && l->isVisible() && !l->text().isEmpty())
            out << QStringLiteral("%1 (%2)").arg(nameOf(l)).arg(l->text().size());
    return out.join(QStringLiteral(", "));
}

// The heights the window's grids ask for, least and preferred, in their order: columns and
// rows shown change them (a heading that grows; a horizontal scroll bar's room stays).
QString gridsAsk(QWidget* window) {
    QStringList out;
    for (FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window))
            out << QStringLiteral("%1/%2").arg(g->minimumSizeHint().height()).arg(g->sizeHint().height());
    return out.join(QLatin1Char(' '));
}

// Whether a grid of the window shows a stored row: a first row with some text, or no grid at all.
bool holdsStoredRow(QWidget* window) {
    const QList<FlexGrid*> grids = window->findChildren<FlexGrid*>();
    for (FlexGrid* g : grids)
        if (g->isVisible() && g->rowCount() > 0)
            for (int c = 0; c < g->columnCount(); ++c)
                if (!g->isColumnHidden(c) && !g->textMatrix(0, c).trimmed().isEmpty()) return true;
    return grids.isEmpty();
}


// The main windows the program is used in: the smallest screen and a laptop's, the window as high
// as the screen or 694 px high (a desktop panel and the maximized window's title bar taking theirs).
const QList<QSize>& smallScreens() {
    static const QList<QSize> screens{QSize(1024, 768), QSize(1366, 768), QSize(1024, 694), QSize(1366, 694)};
    return screens;
}

// The least size a layout gives a control: its own minimum where set, else its least hint,
// none where its policy lets the layout ignore it, no more than its maximum.
QSize leastSize(const QWidget* w) {
    const QSize hint = w->minimumSizeHint();
    const QSizePolicy p = w->sizePolicy();
    int width = w->minimumWidth() > 0 ? w->minimumWidth() : hint.width();
    int height = w->minimumHeight() > 0 ? w->minimumHeight() : hint.height();
    if (p.horizontalPolicy() == QSizePolicy::Ignored) width = 0;
    if (p.verticalPolicy() == QSizePolicy::Ignored) height = 0;
    return QSize(width, height).boundedTo(w->maximumSize());
}

// The boxes, lists and buttons of the window squeezed below their least size by a frame the
// work area made smaller than the window needs.
QStringList squeezedControls(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A list's or a box's own parts (its text, its clear button) are theirs to lay out.
        if (!w->isVisible() || inItemView(w, window) || qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QLineEdit*>(w->parentWidget()))
            continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        const QSize least = leastSize(w);
        if (w->width() < least.width() || w->height() < least.height())
            out << QStringLiteral("%1 squeezed to %2x%3 px of its least %4x%5")
                       .arg(nameOf(w)).arg(w->width()).arg(w->height()).arg(least.width()).arg(least.height());
    }
    return out;
}

// The part of the work area's visible part where w can be seen: the area's view, cut by each
// of w's parents (a scroll area's view hides what it scrolled away), in the view's coordinates.
QRect visibleRoom(QMdiArea* area, const QWidget* w) {
    QRect room = area->viewport()->rect();
    for (const QWidget* p = w->parentWidget(); p && p != area->viewport(); p = p->parentWidget())
        room &= QRect(p->mapTo(area->viewport(), QPoint(0, 0)), p->size());
    return room;
}

// Where the control stands in the work area's visible part: inside it, and inside each of its
// parents; one larger than that part shows its top left corner.
bool inSight(QMdiArea* area, const QWidget* control) {
    const QRect seen = visibleRoom(area, control);
    const QPoint at = control->mapTo(area->viewport(), QPoint(0, 0));
    const auto within = [](int first, int size, int seenFirst, int room) {
        return first >= seenFirst &&
               (first + size <= seenFirst + room || (size > room && first <= seenFirst + 16));
    };
    return within(at.x(), control->width(), seen.x(), seen.width()) &&
           within(at.y(), control->height(), seen.y(), seen.height());
}

// Whether w stands among fields the window scrolls in a view of its own.
bool amongScrolledFields(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (scrolledView(p)) return true;
    return false;
}

// What a user reads and presses in every window whatever field has the focus: its hint line and
// the row of buttons that holds "&Fim" (not an option of the fields scrolled past that row).
QList<QWidget*> keptInSight(QWidget* window) {
    QList<QWidget*> out;
    if (auto* hint = window->findChild<QLabel*>(QStringLiteral("lblComentário")); hint && hint->isVisible()) out << hint;
    auto* fim = window->findChild<QAbstractButton*>(QStringLiteral("cmdFim"));
    if (!fim || !fim->isVisible()) return out;
    const int row = fim->mapTo(window, QPoint(0, fim->height() / 2)).y();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
        if (b->isVisible() && !inItemView(b, window) && r.top() <= row && r.bottom() >= row &&
            amongScrolledFields(b, window) == amongScrolledFields(fim, window))
            out << b;
    }
    return out;
}

// Whether the window scrolls a part of itself (its own scroll area, not a grid).
bool scrollsInside(QWidget* window) {
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
        if (a->isVisible() && !qobject_cast<QAbstractItemView*>(a) && !inItemView(a, window) &&
            a->verticalScrollBar()->maximum() > 0)
            return true;
    return false;
}

// A grid's height for two whole rows: its frame, its heading, two rows of its height and its
// horizontal scroll bar's room, kept whether its columns bring the bar or not (so that nothing
// moves when they do).
int twoRowsHeight(const QTableView* grid) {
    const QHeaderView* heading = grid->horizontalHeader();
    const QScrollBar* bar = grid->horizontalScrollBar();
    const bool sideways = grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // A grid without its columns yet keeps a line of heading all the same.
    int headingHeight = heading->isVisible() ? heading->height() : 0;
    if (!heading->isHidden() && headingHeight == 0) {
        QStyleOptionHeader line;
        line.initFrom(heading);
        line.orientation = Qt::Horizontal;
        line.text = QStringLiteral("Xg");
        headingHeight = heading->style()->sizeFromContents(QStyle::CT_HeaderSection, &line, QSize(), heading).height();
    }
    return 2 * grid->frameWidth() + headingHeight + 2 * grid->verticalHeader()->defaultSectionSize() +
           (sideways ? bar->sizeHint().height() : 0);
}

// What the window keeps that nothing shows: a grid's least height beyond two rows and its scroll
// bar's room (a fixed floor), a list's floor beyond two lines
// (or a list shown less high than two),
// a caption kept taller than its text at its width or squeezed into more lines than three, a window
// taller than its rows ask with none to take the rest.
QStringList keptRoomFaults(QWidget* window) {
    QStringList out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || inItemView(v, window) || qobject_cast<QComboBox*>(v->parentWidget())) continue;
        if (auto* g = qobject_cast<FlexGrid*>(v)) {
            if (leastSize(g).height() > twoRowsHeight(g))
                out << QStringLiteral("%1 keeps %2 px of least height, %3 more than its two rows")
                           .arg(nameOf(g)).arg(leastSize(g).height()).arg(leastSize(g).height() - twoRowsHeight(g));
            continue;
        }
        const int twoLines = 2 * v->frameWidth() + 2 * (v->fontMetrics().height() + 4);
        if (v->minimumHeight() > twoLines)
            out << QStringLiteral("%1 has a floor of %2 px, more than two lines' %3").arg(nameOf(v)).arg(v->minimumHeight()).arg(twoLines);
        // Nor less: a list squeezed out of sight by a layout that never counted it.
        const int twoTexts = 2 * v->frameWidth() + 2 * v->fontMetrics().height();
        if (v->height() < twoTexts)
            out << QStringLiteral("%1 is %2 px high, less than two lines' %3").arg(nameOf(v)).arg(v->height()).arg(twoTexts);
    }
    // Nor a window taller than its rows ask while none of them takes the rest (a grid, a pane of
    // fields): the rest stood as empty bands between them.
    // (Asked of the rows themselves: a layout keeps its answer from its last laying out.)
    // (A box of rows of its own, a group of options, grows only where they do.)
    const std::function<bool(const QLayout*)> takesHeight = [&takesHeight](const QLayout* rows) {
        for (int i = 0; i < rows->count(); ++i) {
            QLayoutItem* item = rows->itemAt(i);
            if (item->isEmpty()) continue;
            const QWidget* box = item->widget();
            const QLayout* inner = box && box->layout() && !(box->sizePolicy().expandingDirections() & Qt::Vertical)
                                       ? box->layout()
                                       : item->layout();
            if (inner ? takesHeight(inner) : bool(item->expandingDirections() & Qt::Vertical)) return true;
        }
        return false;
    };
    if (QLayout* l = window->layout(); l && !takesHeight(l)) {
        const int asked = qMax(l->hasHeightForWidth() ? l->totalHeightForWidth(window->width()) : l->totalSizeHint().height(),
                               l->totalMinimumSize().height());
        if (window->height() > asked + 2)
            out << QStringLiteral("%1 stands %2 px high, its rows asking %3: %4 px of empty bands between them")
                       .arg(nameOf(window)).arg(window->height()).arg(asked).arg(window->height() - asked);
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || !l->buddy() || !l->wordWrap() || l->text().isEmpty() || inItemView(l, window)) continue;
        const int text = l->heightForWidth(l->width());
        // Wrapped to fit a narrow work area, a caption takes three lines at most: more, and its
        // column was made narrower than the window needed.
        const int lines = (text - l->contentsMargins().top() - l->contentsMargins().bottom() - 2 * l->margin()) /
                          l->fontMetrics().lineSpacing();
        if (lines > 3)
            out << QStringLiteral("%1 \"%2\": a caption on %3 lines in %4 px").arg(nameOf(l), drawnText(l)).arg(lines).arg(l->width());
        if (l->minimumHeight() > text)
            out << QStringLiteral("%1 \"%2\": a caption keeping %3 px of height for its %4 px of text at %5 px wide")
                       .arg(nameOf(l), drawnText(l)).arg(l->minimumHeight()).arg(text).arg(l->width());
    }
    return out;
}

// Where the window's own scroll areas (not a grid's) hide its fields, and its grids: each grid shows
// two whole rows; none scrolls sideways; one scrolls them up and down only where the frame, its
// grids at their least, cannot show them whole in the work area, and then no grid beside it keeps
// more than its two rows.
QStringList paneFaults(QWidget* window) {
    QStringList out;
    QList<FlexGrid*> grids;
    for (FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window)) grids << g;
    for (FlexGrid* g : std::as_const(grids))
        if (g->viewport()->height() < 2 * g->verticalHeader()->defaultSectionSize())
            out << QStringLiteral("%1 shows %2 px of rows, less than two whole rows of %3 px (%4 px high, its least %5)")
                       .arg(nameOf(g)).arg(g->viewport()->height()).arg(g->verticalHeader()->defaultSectionSize())
                       .arg(g->height()).arg(leastSize(g).height());
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame || !frame->mdiArea()) return out;
    QMdiArea* area = frame->mdiArea();
    const int room = area->viewport()->height() +
                     (area->horizontalScrollBar()->isVisible() ? area->horizontalScrollBar()->height() : 0);
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>()) {
        if (!a->isVisible() || qobject_cast<QAbstractItemView*>(a) || inItemView(a, window)) continue;
        if (a->horizontalScrollBar()->maximum() > 0)
            out << QStringLiteral("%1 scrolls its fields sideways: %2 px out of sight")
                       .arg(nameOf(a)).arg(a->horizontalScrollBar()->maximum());
        const int hidden = a->verticalScrollBar()->maximum();
        if (hidden <= 0) continue;
        // What the grids outside it give up, down to their least.
        int given = 0;
        for (FlexGrid* g : std::as_const(grids))
            if (!a->isAncestorOf(g)) given += qMax(0, g->height() - leastSize(g).height());
        const int needed = frame->height() + hidden - given;
        if (needed <= room)
            out << QStringLiteral("%1 scrolls %2 px of fields away, though the window would show them whole in %3 px "
                                  "of the %4 the work area has, its grids at their least")
                       .arg(nameOf(a)).arg(hidden).arg(needed).arg(room);
        // The fields come first: a grid keeps no room they lack.
        for (FlexGrid* g : std::as_const(grids))
            if (!a->isAncestorOf(g) && g->height() > twoRowsHeight(g))
                out << QStringLiteral("%1 keeps %2 px, %3 more than its two rows, while %4 scrolls %5 px of fields away")
                           .arg(nameOf(g)).arg(g->height()).arg(g->height() - twoRowsHeight(g)).arg(nameOf(a)).arg(hidden);
    }
    return out;
}

// The grids of the window whose columns reach past their views' right edge, each with how far.
QList<std::pair<const FlexGrid*, int>> cutGrids(QWidget* window) {
    QList<std::pair<const FlexGrid*, int>> out;
    for (FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window) && g->horizontalHeader()->length() > g->viewport()->width())
            out << std::pair<const FlexGrid*, int>(g, g->horizontalHeader()->length() - g->viewport()->width());
    return out;
}

// Whether a grid of the window fills its view with its columns, or more: a window grown so that
// they show is no wider than they need. (Its vertical scroll bar's room aside: grown while rows
// were scrolled, it may show them all now.)
bool widthTakenByGrids(QWidget* window) {
    for (const FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window) &&
            g->horizontalHeader()->length() >=
                g->viewport()->width() - 8 - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent))
            return true;
    return false;
}

// A grid whose columns are cut while the work area leaves the frame room to grow: the frame is
// narrower than the area's visible width (beside its vertical scroll bar).
QStringList cutColumnsFaults(QWidget* window) {
    QStringList out;
    auto* frame = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!frame || !frame->mdiArea() || frame->isMaximized()) return out;
    const int room = frame->mdiArea()->viewport()->width();
    if (frame->width() >= room) return out;
    for (const auto& [g, cut] : cutGrids(window))
        out << QStringLiteral("%1 cuts %2 px of its columns (%3 px of them in a view %4 px wide) in a frame %5 px "
                              "wide, the work area %6 px")
                   .arg(nameOf(g)).arg(cut).arg(g->horizontalHeader()->length()).arg(g->viewport()->width())
                   .arg(frame->width()).arg(room);
    return out;
}

// Whether a grid of the window shows rows down to its view's bottom, or more: a window grown so
// that they show is no taller than they need.
bool heightTakenByRows(QWidget* window) {
    for (const FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window) &&
            g->verticalHeader()->length() >= g->viewport()->height() - g->verticalHeader()->defaultSectionSize())
            return true;
    return false;
}

// A grid that scrolls its rows while the work area leaves the frame room to grow: the frame is lower
// than the area's visible height.
QStringList cutRowsFaults(QWidget* window) {
    QStringList out;
    auto* frame = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!frame || !frame->mdiArea() || frame->isMaximized()) return out;
    QMdiArea* area = frame->mdiArea();
    const int room = area->viewport()->height() +
                     (area->horizontalScrollBar()->isVisible() ? area->horizontalScrollBar()->height() : 0);
    if (frame->height() >= room) return out;
    for (const FlexGrid* g : window->findChildren<FlexGrid*>())
        if (g->isVisible() && !inItemView(g, window) && g->verticalHeader()->length() > g->viewport()->height())
            out << QStringLiteral("%1 scrolls %2 px of its rows (%3 px of them in a view %4 px high) in a frame %5 px "
                                  "high, the work area %6 px")
                       .arg(nameOf(g)).arg(g->verticalHeader()->length() - g->viewport()->height())
                       .arg(g->verticalHeader()->length()).arg(g->viewport()->height()).arg(frame->height()).arg(room);
    return out;
}

// The filter (field, what is typed in it) a check window's query needs before it lists anything
// on the demo database: the month or the year its rows were written for.
const QHash<QString, std::pair<QString, QString>>& queryFilters() {
    static const QHash<QString, std::pair<QString, QString>> filters{
        {QStringLiteral("mnuConQZCTBSald"), {QStringLiteral("txtInicial"), QStringLiteral("102026")}},
        {QStringLiteral("mnuConQZCP"), {QStringLiteral("txtInicial"), QStringLiteral("2025")}},
    };
    return filters;
}

// A window of the check-window frame, which lists what its query finds.
bool isCheckWindow(const QWidget* window) { return window->inherits("vexqz::checks::CheckWindow"); }

// The next control Tab would reach after control in its window's chain.
QWidget* nextByTab(QWidget* window, QWidget* control) {
    for (QWidget* n = control->nextInFocusChain(); n && n != control; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && window->isAncestorOf(n) && reachable(n) && !inItemView(n, window))
            return n;
    return nullptr;
}

}  // namespace

class TstTextFits : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;
    int m_subWindows = 0;

    // Presses a button of the window, if it has it reachable; answers whether it did.
    bool press(QWidget* window, const QString& button, const QList<QPointer<QWidget>>& before) {
        auto* b = window->findChild<QAbstractButton*>(button);
        if (!reachable(b)) return false;
        m_desk.activate(window);
        b->click();
        settle();
        m_desk.closeNew(before, window);
        return true;
    }
    bool m_longest = false;
    // Gives every description and name the longest text its column holds, the first time.
    bool fillOnce() {
        if (m_longest) return true;
        const QString unfilled = fillLongestTexts();
        if (!unfilled.isEmpty()) qWarning("%s", qPrintable(unfilled));
        m_longest = unfilled.isEmpty();
        return m_longest;
    }
    // The grids whose columns the window sizes on their cells, checked cell by cell.
    QStringList m_gridsSizedOnCells;
    // The faults of the window the menu opens, and of the windows its grids open.
    QStringList walk(const QString& menu);
    // Where window's frame does not stand whole in the work area, or its fields scroll: Tab from
    // the control it starts in until the chain comes back to it, each control in sight as it
    // takes the focus, and the hint line and the buttons too; back on the first control, the
    // window's top in sight again.
    QStringList sightFaults(QPointer<QWidget> window, const QString& path, const QList<QPointer<QWidget>>& before);
    // Where window (named path) does not stand whole in its work area in each small main window:
    // a control squeezed, its caption cut, its frame out of the area where it fits, its fields
    // scrolled where they need not, room kept that nothing shows, a text cut, a control or a
    // notice out of sight (sightFaults).
    QStringList deskFaults(QPointer<QWidget> window, const QString& path, const QList<QPointer<QWidget>>& before);
    // The window as shown, then after each way its rows change: a row shown, the next one, a
    // cleared window, a query. Every text fits each time; the frame and the fields stay put.
    QStringList measure(QPointer<QWidget> window, const QString& path);
    // Opens the menu's window with its first row, Enter on its key, then what each button
    // pressed in turn opens: window is the last one opened. Answers what failed, or empty.
    QString openThrough(const QString& menu, const QStringList& buttons, QPointer<QWidget>& window);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fits_data();
    void fits();
    void buttonWindows_data();
    void buttonWindows();
    void keyedGridWindows_data();
    void keyedGridWindows();
    void workArea_data();
    void workArea();
    void openedWindowsInWorkArea_data();
    void openedWindowsInWorkArea();
    // Last: they change the rows the others show.
    void longestValues_data();
    void longestValues();
    void longestEverywhere_data();
    void longestEverywhere();
    void descriptionsKeepRoom_data();
    void descriptionsKeepRoom();
    void typedCodes_data();
    void typedCodes();
};

void TstTextFits::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    // A file a window writes with the name it proposes lands here, not beside the test.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    // The smallest screen the program is used on, the main window maximized there: the work
    // area every window has to fit in.
    // Sizes, places and font metrics: nothing here looks at what is drawn, and drawing took
    // most of the walks' time.
    const QString failed = m_desk.start(QSize(1024, 768), Desk::Drawing::Off);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstTextFits::cleanupTestCase() {
    m_desk.stop();
    // Were none opened, the double click would no longer reach the grids: half the walk lost.
    QVERIFY2(m_subWindows > 0, "no window opened from a grid row");
}

void TstTextFits::fits_data() {
    QTest::addColumn<QString>("menu");
    for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
}

QStringList TstTextFits::measure(QPointer<QWidget> window, const QString& path) {
    QStringList faults;
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    const auto look = [&](const QString& when, bool cleared) {
        for (const QString& f : textFaults(window, cleared, m_gridsSizedOnCells)) faults << path + when + QStringLiteral(": ") + f;
    };
    // A window that browses no rows shows what it starts with.
    look({}, !window->findChild<QAbstractButton*>(QStringLiteral("cmdPróximo")));
    int width = frameOf(window)->width();
    QHash<const QWidget*, QRect> places = fieldPlaces(window);
    // The next row, Enter on the focused field (the key: the row read again), another row, a
    // cleared window, a query.
    const QString enter = QStringLiteral("Enter");
    for (const QString& step : {QStringLiteral("cmdPróximo"), enter, QStringLiteral("cmdPróximo"),
                                QStringLiteral("cmdLimpar"), QStringLiteral("cmdConsultar")}) {
        if (!window) break;
        if (step == enter) {
            QWidget* focused = window->focusWidget();
            if (!qobject_cast<QLineEdit*>(focused) || !reachable(focused)) continue;
            m_desk.activate(window);
            QTest::keyClick(focused, Qt::Key_Return);
            settle();
            m_desk.closeNew(before, window);
        } else if (!press(window, step, before)) {
            continue;
        }
        if (!window) break;
        const QString when = QStringLiteral(" after ") + step;
        look(when, step == QLatin1String("cmdLimpar"));
        // Wider only for its grids' columns, filled wider than their views: no wider than they
        // need (a grid still reaching its view's edge), nor than the work area.
        const int grown = frameOf(window)->width();
        const bool forGrids = widthTakenByGrids(window);
        QStringList grids;
        for (const FlexGrid* g : window->findChildren<FlexGrid*>())
            if (g->isVisible() && !inItemView(g, window))
                grids << QStringLiteral("%1 %2 px of columns in %3").arg(nameOf(g)).arg(g->horizontalHeader()->length())
                             .arg(g->viewport()->width());
        if (grown != width && !(grown > width && forGrids))
            faults << path + when + QStringLiteral(": the window's width went from %1 to %2 px (%3)")
                                        .arg(width).arg(grown).arg(grids.join(QStringLiteral(", ")));
        for (const QString& f : cutColumnsFaults(window) + cutRowsFaults(window))
            faults << path + when + QStringLiteral(": ") + f;
        // Grown for its grids, the window lays its fields out anew at its new width.
        if (grown > width && forGrids) {
            width = grown;
            places = fieldPlaces(window);
            continue;
        }
        const QHash<const QWidget*, QRect> now = fieldPlaces(window);
        for (auto i = now.cbegin(); i != now.cend(); ++i) {
            if (!places.contains(i.key())) continue;
            const QRect was = places.value(i.key());
            if (was.x() != i.value().x())
                faults << path + when + QStringLiteral(": %1 moved from x %2 to %3")
                                            .arg(nameOf(i.key())).arg(was.x()).arg(i.value().x());
            if (was.width() != i.value().width())
                faults << path + when + QStringLiteral(": %1's width went from %2 to %3 px")
                                            .arg(nameOf(i.key())).arg(was.width()).arg(i.value().width());
        }
    }
    return faults;
}

QStringList TstTextFits::walk(const QString& menu) {
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window = m_desk.openWithRow(menu);
    QStringList faults;
    if (window) {
        faults << measure(window, menu);
        // The windows its grids open, from the first of its first rows whose grids hold a
        // stored detail, else from the first row (whose grids may hold only the blank row that
        // adds one). The window under them, disabled meanwhile, looks disabled.
        const auto visit = [&] {
            m_subWindows += m_desk.visitGridRowWindows(window, menu, [&](QWidget* opened, const QString& path) {
                for (const QString& f : disabledLookFaults(window))
                    faults << menu + QStringLiteral(" under ") + path + QStringLiteral(": ") + f;
                faults << measure(opened, path);
            });
        };
        m_desk.closeNew(before, nullptr);
        window = m_desk.openWithRow(menu);
        bool visited = false;
        for (int row = 0; row < 5 && window && !visited; ++row) {
            if (row > 0 && !press(window, QStringLiteral("cmdPróximo"), before)) break;
            if (!holdsStoredRow(window)) continue;
            visit();
            visited = true;
        }
        if (!visited) {
            m_desk.closeNew(before, nullptr);
            window = m_desk.openWithRow(menu);
            if (window) visit();
        }
    }
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    faults.removeDuplicates();
    return faults;
}

// A walk's faults: the texts and places first, then the window's width.
void verifyWalk(const QStringList& faults, const char* what) {
    // One line each: a failure's own message is cut at a thousand characters.
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    const QString wider = kWiderThanTheArea.left(kWiderThanTheArea.indexOf(QLatin1Char('%')));
    QStringList others;
    bool tooWide = false;
    for (const QString& f : faults) {
        if (f.contains(wider)) tooWide = true;
        else others << f;
    }
    QVERIFY2(others.isEmpty(), what);
    QVERIFY2(!tooWide, "a window wider at least than the work area (above)");
}

void TstTextFits::fits() {
    QFETCH(QString, menu);
    verifyWalk(walk(menu), "text that does not fit, or a window that moves (above)");
}

QStringList TstTextFits::sightFaults(QPointer<QWidget> window, const QString& path,
                                     const QList<QPointer<QWidget>>& before) {
    QStringList faults;
    auto* frame = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!frame || !frame->mdiArea()) return faults;
    QMdiArea* area = frame->mdiArea();
    const QRect seen = area->viewport()->rect();
    if (seen.contains(frame->geometry()) && !scrollsInside(window)) return faults;
    const auto where = [&](const QWidget* w) {
        const QPoint at = w->mapTo(area->viewport(), QPoint(0, 0));
        return QStringLiteral("at %1,%2 of a %3x%4 work area").arg(at.x()).arg(at.y()).arg(seen.width()).arg(seen.height());
    };
    m_desk.activate(window);
    settle();
    QWidget* first = window->focusWidget();
    // The notices (texts that name no field and describe no code) a user reads: each in sight as
    // the window opens or while some control has the focus, Tab stopping on none of them.
    QList<QPointer<QLabel>> notices;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty() && !l->buddy() && !isDescriptionLabel(l) &&
            !inItemView(l, window))
            notices << l;
    QSet<const QLabel*> noticed;
    const auto notice = [&] {
        for (const QPointer<QLabel>& l : std::as_const(notices))
            if (l && l->isVisible() && inSight(area, l)) noticed.insert(l);
    };
    // Tab from the control the window starts in until the chain comes back to it (a grid that
    // keeps the key is left for the next control as Tab would).
    QList<QWidget*> visited;
    for (QWidget* control = first; window && control && !visited.contains(control);) {
        visited << control;
        if (!QTest::qWaitFor([&] { return !window || inSight(area, control); }, 1000))
            faults << path + QStringLiteral(": %1 has the focus out of sight, %2").arg(nameOf(control), where(control));
        if (!window) break;
        notice();
        for (QWidget* kept : keptInSight(window))
            if (!inSight(area, kept))
                faults << path + QStringLiteral(": %1 out of sight while %2 has the focus, %3")
                                     .arg(nameOf(kept), nameOf(control), where(kept));
        QTest::keyClick(control, Qt::Key_Tab);
        settle();
        m_desk.closeNew(before, window);
        if (!window) break;
        QWidget* next = window->focusWidget();
        if (!next || next == control || inItemView(next, window) || !window->isAncestorOf(next)) {
            next = nextByTab(window, control);
            if (next) next->setFocus(Qt::TabFocusReason);
            settle();
        }
        control = next;
    }
    for (const QPointer<QLabel>& l : std::as_const(notices))
        if (window && l && l->isVisible() && !noticed.contains(l))
            faults << path + QStringLiteral(": the notice %1 \"%2\" never comes into sight, %3")
                                 .arg(nameOf(l), l->text().left(60), where(l));
    // Back on the first control: the frame's top and what stands highest in the window in sight.
    if (window && first && visited.size() > 1) {
        first->setFocus(Qt::TabFocusReason);
        settle();
        QWidget* highest = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && !inItemView(w, window) && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) &&
                (!highest || w->mapTo(window, QPoint(0, 0)).y() < highest->mapTo(window, QPoint(0, 0)).y()))
                highest = w;
        if (!QTest::qWaitFor([&] { return !window || (frame->y() >= 0 && (!highest || inSight(area, highest))); }, 1000))
            faults << path + QStringLiteral(": back on %1, the window's top stays out of sight (frame at %2, %3 %4)")
                                 .arg(nameOf(first))
                                 .arg(frame->y())
                                 .arg(highest ? nameOf(highest) : QString(), highest ? where(highest) : QString());
    }
    return faults;
}

// Every window of the menu, and every window its grids open, in each of the small main windows: its frame
// never smaller than the window needs (no box, list or button squeezed), and whole in the work
// area, or else the focus followed: Tab through every control shows each one as it takes the
// focus, with the hint line and the buttons in sight all along, and the top again on the first.
// Its fields scroll only where the area cannot hold them whole beside its grids at their least,
// never sideways, and each of its texts shows whole.
void TstTextFits::workArea_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QSize>("screen");
    for (const QSize& screen : smallScreens())
        for (const QString& c : WindowRegistry::instance().controls())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(c).arg(screen.width()).arg(screen.height())))
                << c << screen;
}

QStringList TstTextFits::deskFaults(QPointer<QWidget> window, const QString& path,
                                    const QList<QPointer<QWidget>>& before) {
    QStringList faults;
    auto* frame = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    if (!frame || !frame->mdiArea()) return faults;
    const QRect seen = frame->mdiArea()->viewport()->rect();
    for (const QString& f : squeezedControls(window)) faults << path + QStringLiteral(": ") + f;
    // The frame's caption stands whole in its title bar, no ellipsis at its end.
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.text = frame->windowTitle();
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = frame->windowState();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
    const QRect caption = frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, frame);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    if (QFontMetrics(bold).horizontalAdvance(frame->windowTitle()) > caption.width())
        faults << path + QStringLiteral(": the caption \"%1\" is cut: %2 px of text in %3 px")
                      .arg(frame->windowTitle())
                      .arg(QFontMetrics(bold).horizontalAdvance(frame->windowTitle()))
                      .arg(caption.width());
    // A window narrow enough for the area's visible width stands whole across it: none of its
    // right-hand fields under the vertical scroll bar, nothing to scroll sideways for; one low
    // enough at its least for the area's height stands whole down it.
    const QSize chrome = frame->size() - window->size();
    const int leastWidth = window->minimumSizeHint().width() + chrome.width();
    if (leastWidth <= seen.width() && (frame->x() < 0 || frame->geometry().right() > seen.right()))
        faults << path + QStringLiteral(": the frame stands from x %1 to %2 in a work area %3 px wide, its window needing %4")
                      .arg(frame->x()).arg(frame->geometry().right()).arg(seen.width()).arg(leastWidth);
    const int leastHeight = window->minimumSizeHint().height() + chrome.height();
    if (leastHeight <= seen.height() && (frame->y() < 0 || frame->geometry().bottom() > seen.bottom()))
        faults << path + QStringLiteral(": the frame stands from y %1 to %2 in a work area %3 px high, its window needing %4")
                             .arg(frame->y()).arg(frame->geometry().bottom()).arg(seen.height()).arg(leastHeight);
    // Every field in sight, or scrolled only where the area cannot hold the window; every text
    // whole; no room kept that nothing shows.
    for (const QString& f : paneFaults(window) + keptRoomFaults(window) + textFaults(window, false) +
                                cutColumnsFaults(window) + cutRowsFaults(window))
        faults << path + QStringLiteral(": ") + f;
    faults << sightFaults(window, path, before);
    return faults;
}

void TstTextFits::workArea() {
    QFETCH(QString, menu);
    QFETCH(QSize, screen);
    const QSize smallest = smallScreens().first();
    // The other walks measure on the smallest screen.
    const auto back = qScopeGuard([&] {
        m_desk.main().resize(smallest);
        settle();
    });
    m_desk.main().resize(screen);
    QTRY_COMPARE(m_desk.main().size(), screen);
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window = m_desk.openWithRow(menu);
    if (!window) return;
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) {
        m_desk.closeNew(before, nullptr);
        return;
    }
    QStringList faults = deskFaults(window, menu, before);
    // The windows its grids open, in the same work area.
    m_desk.visitGridRowWindows(window, menu, [&](QWidget* opened, const QString& path) {
        for (const QString& f : squeezedControls(opened) + paneFaults(opened) + keptRoomFaults(opened) +
                                    textFaults(opened, false) + cutColumnsFaults(opened) + cutRowsFaults(opened))
            faults << path + QStringLiteral(": ") + f;
        faults << sightFaults(opened, path, m_desk.openWindows());
    });
    // A window that lists what it finds, after its query: its grid shown with rows, the window
    // still inside the work area, its buttons, hint line and notices in sight or brought by Tab.
    if (window) {
        const auto filter = queryFilters().constFind(menu);
        if (auto* field = filter == queryFilters().cend() ? nullptr : window->findChild<QLineEdit*>(filter->first);
            reachable(field)) {
            m_desk.activate(window);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, filter->second);
        }
    }
    const int heightBefore = window ? frameOf(window)->height() : 0;
    if (window && press(window, QStringLiteral("cmdConsultar"), before) && window) {
        const QStringList told = m_desk.dialogs().messages();
        m_desk.dialogs().clear();
        if (const FlexGrid* grid = window->findChild<FlexGrid*>(); grid && isCheckWindow(window))
            if (!reachable(grid) || grid->rowCount() == 0)
                faults << menu + QStringLiteral(" after cmdConsultar: no rows listed on the demo database (told: %1)")
                                     .arg(told.join(QStringLiteral(" | ")));
        faults << deskFaults(window, menu + QStringLiteral(" after cmdConsultar"), before);
        // "&Limpar" takes the list away again: the window gives back the height it took for it.
        if (isCheckWindow(window) && press(window, QStringLiteral("cmdLimpar"), before) && window) {
            for (const QString& f : keptRoomFaults(window)) faults << menu + QStringLiteral(" after cmdLimpar: ") + f;
            if (frameOf(window)->height() > heightBefore + 2)
                faults << menu + QStringLiteral(" after cmdLimpar: the frame stands %1 px high, %2 before the query")
                                     .arg(frameOf(window)->height()).arg(heightBefore);
        }
    }
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "a control squeezed or out of sight on a small screen (above)");
}

// The windows the buttons of a window open (its import, through the import chooser where it has
// one), in each of the small main windows: as the menu's own, inside the work area, their
// notices in sight or brought into sight by Tab, no room kept that nothing shows.
void TstTextFits::openedWindowsInWorkArea_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QSize>("screen");
    const struct {
        const char* name;
        const char* menu;
        QStringList buttons;
    } opened[] = {
        {"service-note import", "mnuMovQZSNfs", {QStringLiteral("cmdImportar")}},
        {"other operations' import", "mnuMovQZSOutDcc", {QStringLiteral("cmdImportar")}},
        {"third parties' service-note import from the host", "mnuMovZQNotaSrTM",
         {QStringLiteral("cmdImportar"), QStringLiteral("cmdTabVexf")}},
        {"own service-note import from the host", "mnuMovZQNotaSrM",
         {QStringLiteral("cmdImportar"), QStringLiteral("cmdTabVexf")}},
        {"third parties' goods-note import from the host", "mnuMovZQNotaTrM",
         {QStringLiteral("cmdImportar"), QStringLiteral("cmdTabVexf")}},
    };
    for (const auto& o : opened)
        for (const QSize& screen : smallScreens())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(o.name)).arg(screen.width()).arg(screen.height())))
                << QString::fromLatin1(o.menu) << o.buttons << screen;
}

void TstTextFits::openedWindowsInWorkArea() {
    QFETCH(QString, menu);
    QFETCH(QStringList, buttons);
    QFETCH(QSize, screen);
    const QSize smallest = smallScreens().first();
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    const auto back = qScopeGuard([&] {
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
        m_desk.main().resize(smallest);
        settle();
    });
    m_desk.main().resize(screen);
    QTRY_COMPARE(m_desk.main().size(), screen);
    QPointer<QWidget> window;
    const QString failed = openThrough(menu, buttons, window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QStringList faults = deskFaults(window, menu + QLatin1Char(' ') + buttons.join(QLatin1Char(' ')), m_desk.openWindows());
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "a window a button opens stands out of the work area or out of sight (above)");
}

// The descriptions whose columns hold the longest texts, each given the longest its column holds
// (the walk above shows the demo's own), with the window (a menu entry, or a window its grid
// opens) that shows them.
void TstTextFits::longestValues_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("CFOP and IPI of a goods-note line")
        << QStringLiteral("mnuMovQZSNfp") << QStringLiteral("frmMovQZSNfpIt")
        << QStringList{QStringLiteral("lblDescCFOP"), QStringLiteral("lblDescSTribIPI"), QStringLiteral("lblDescEnqIPI")};
    QTest::newRow("region of a state") << QStringLiteral("mnuTabAux") << QString()
                                       << QStringList{QStringLiteral("lblDescRegiao")};
    QTest::newRow("federal services' grid") << QStringLiteral("mnuTabQZSServFed") << QString()
                                            << QStringList{QStringLiteral("grdconsulta")};
    QTest::newRow("service groups' grid") << QStringLiteral("mnuTabQZSServGrp") << QString()
                                          << QStringList{QStringLiteral("grdconsulta")};
    QTest::newRow("CFOP's application") << QStringLiteral("mnuTabQZSCFOP") << QString()
                                        << QStringList{QStringLiteral("txtComplemento"), QStringLiteral("txtDescrição")};
}

void TstTextFits::longestValues() {
    QFETCH(QString, menu);
    QFETCH(QString, window);
    QFETCH(QStringList, controls);
    QVERIFY(fillOnce());
    QStringList faults;
    m_gridsSizedOnCells = controls.filter(QRegularExpression(QStringLiteral("^grd")));
    const QStringList walked = walk(menu);
    m_gridsSizedOnCells.clear();
    for (const QString& f : walked) {
        const QString path = f.section(QLatin1Char(':'), 0, 0);
        if (!window.isEmpty() && !path.contains(QStringLiteral("> ") + window)) continue;
        for (const QString& c : std::as_const(controls))
            if (f.contains(QStringLiteral(": ") + c + QLatin1Char(' ')) || f.contains(QStringLiteral(": ") + c + QLatin1Char(':')))
                faults << f;
    }
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "a description of the longest text its column holds does not fit (above)");
}

// Every window of the menu and every window its grids open, walked as above with every
// description and name as long as its column holds: each text shows whole, each box keeps its
// place and width, the window its width.
void TstTextFits::longestEverywhere_data() { fits_data(); }

void TstTextFits::longestEverywhere() {
    QFETCH(QString, menu);
    QVERIFY(fillOnce());
    verifyWalk(walk(menu), "a text as long as its column holds does not fit, or a window moves (above)");
}

// Every window of the menu and every window its grids open, with every description as long as
// its column holds: its descriptions shown (the first row) or none (as it opens, and cleared),
// every control stands in one place and the window keeps its size. A description's room is
// kept from the start, so what stands below it never jumps as it fills in or clears.
void TstTextFits::descriptionsKeepRoom_data() { fits_data(); }

void TstTextFits::descriptionsKeepRoom() {
    QFETCH(QString, menu);
    QVERIFY(fillOnce());
    QStringList faults;
    const auto shownAndCleared = [&](QWidget* window, const QString& path) {
        QList<QPointer<QLabel>> shown;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (isDescriptionLabel(l) && l->isVisible() && !l->text().isEmpty()) shown << l;
        if (shown.isEmpty()) return;
        const QString described = QStringLiteral(" (") + shownDescriptions(window) + QLatin1Char(')');
        const QHash<const QWidget*, QPoint> places = controlPlaces(window);
        const QSize size = frameOf(window)->size();
        QStringList texts;
        for (const QPointer<QLabel>& l : std::as_const(shown)) {
            texts << l->text();
            l->clear();
        }
        settle();
        for (const QString& f : movedControls(window, places, size))
            faults << path + QStringLiteral(" with its descriptions cleared: ") + f + described;
        for (int i = 0; i < shown.size(); ++i)
            if (shown.at(i)) shown.at(i)->setText(texts.at(i));
        settle();
        for (const QString& f : movedControls(window, places, size))
            faults << path + QStringLiteral(" with its descriptions shown again: ") + f + described;
    };
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window = WindowHost::openEntry(menu);
    // A window whose fields scroll in a pane of their own settles over a few rounds of layout
    // (the pane measuring what stands beside it, the frame following): its places as it stands.
    settleUntilStill(window);
    if (window) {
        // As it opens, no description shown; then the first row's. Grids that ask for another
        // height with the row's columns and rows (a heading higher than a line), or a frame grown
        // to show their columns, have the window laid out again for them: there the descriptions
        // shown and cleared are compared below, with the row's grids as they are.
        const QHash<const QWidget*, QPoint> places = controlPlaces(window);
        const QSize size = frameOf(window)->size();
        const QString asked = gridsAsk(window);
        if (press(window, QStringLiteral("cmdPróximo"), before) && window) {
            const QString described = shownDescriptions(window);
            const bool grown = (frameOf(window)->width() > size.width() && widthTakenByGrids(window)) ||
                               (frameOf(window)->height() > size.height() && heightTakenByRows(window));
            if (!described.isEmpty() && gridsAsk(window) == asked && !grown)
                for (const QString& f : movedControls(window, places, size))
                    faults << menu + QStringLiteral(" with the first row's descriptions: ") + f + QStringLiteral(" (") +
                                  described + QLatin1Char(')');
        }
        if (window) {
            shownAndCleared(window, menu);
            m_subWindows += m_desk.visitGridRowWindows(window, menu, shownAndCleared);
        }
    }
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "a description filling in or clearing moves the window's controls (above)");
}

// The company's windows a button of another opens, where the rows shown come from the company
// read in the window that opened them.
void TstTextFits::buttonWindows_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("buttons");
    const QString empresa = QStringLiteral("mnuTabEmp");
    QTest::newRow("tributos") << empresa << QStringList{QStringLiteral("cmdTributos")};
    QTest::newRow("contabil") << empresa << QStringList{QStringLiteral("cmdDadosContabil")};
    QTest::newRow("titulares") << empresa
                               << QStringList{QStringLiteral("cmdDadosContabil"), QStringLiteral("cmdTitular")};
    QTest::newRow("fechamento") << empresa
                                << QStringList{QStringLiteral("cmdDadosContabil"), QStringLiteral("cmdDataFechamento")};
}

QString TstTextFits::openThrough(const QString& menu, const QStringList& buttons, QPointer<QWidget>& window) {
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    window = m_desk.openWithRow(menu);
    if (!window) return menu + QStringLiteral(" opened no window");
    // Enter on the key read: the buttons open for the row read.
    if (QWidget* key = window->focusWidget(); reachable(key)) {
        QTest::keyClick(key, Qt::Key_Return);
        settle();
        m_desk.closeNew(before, window);
    }
    for (const QString& b : buttons) {
        const QList<QPointer<QWidget>> open = m_desk.openWindows();
        auto* button = window->findChild<QAbstractButton*>(b);
        if (!reachable(button)) return b + QStringLiteral(" cannot be pressed");
        m_desk.activate(window);
        button->click();
        settle();
        QPointer<QWidget> opened;
        for (const QPointer<QWidget>& w : m_desk.openWindows())
            if (w && !open.contains(w)) opened = w;
        if (!opened) return b + QStringLiteral(" opened no window");
        window = opened;
    }
    return {};
}

void TstTextFits::buttonWindows() {
    QFETCH(QString, menu);
    QFETCH(QStringList, buttons);
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window;
    const QString failed = openThrough(menu, buttons, window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QStringList faults = measure(window, menu + QLatin1Char(' ') + buttons.join(QLatin1Char(' ')));
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "text that does not fit, or a window that moves (above)");
}

// A code typed in a window (a menu entry's, or one its buttons open) and confirmed with Enter, every
// description as long as its column holds: the description it brings shows whole, in the room it
// had from the start, nothing else moving.
void TstTextFits::typedCodes_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    const QString servicos = QStringLiteral("mnuMovQZSNfs");
    const QStringList importacao{QStringLiteral("cmdImportar")};
    QTest::newRow("service import, own service") << servicos << importacao << QStringLiteral("txtMercadoria") << QStringLiteral("SERV0001");
    QTest::newRow("service import, own credit base") << servicos << importacao << QStringLiteral("txtCodBCCred") << QStringLiteral("17");
    QTest::newRow("service import, NRM credit base") << servicos << importacao << QStringLiteral("txtCodBCCredTer") << QStringLiteral("17");
    QTest::newRow("service import, CPA service") << servicos << importacao << QStringLiteral("txtMercadoriaCP") << QStringLiteral("SERV0001");
    QTest::newRow("service import, CPA PIS") << servicos << importacao << QStringLiteral("txtSTribPISCP") << QStringLiteral("66");
    QTest::newRow("service import, CPA COFINS") << servicos << importacao << QStringLiteral("txtSTribCOFINSCP") << QStringLiteral("66");
    QTest::newRow("service import, CPA credit base") << servicos << importacao << QStringLiteral("txtCodBCCredTerCP") << QStringLiteral("17");
}

void TstTextFits::typedCodes() {
    QFETCH(QString, menu);
    QFETCH(QStringList, buttons);
    QFETCH(QString, field);
    QFETCH(QString, code);
    QVERIFY(fillOnce());
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    const auto closing = qScopeGuard([&] {
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
    });
    QPointer<QWidget> window;
    const QString failed = openThrough(menu, buttons, window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    auto* edit = window->findChild<QLineEdit*>(field);
    QVERIFY2(reachable(edit), qPrintable(field));
    const QHash<const QWidget*, QPoint> places = controlPlaces(window);
    const QSize size = frameOf(window)->size();
    const QList<QPointer<QWidget>> open = m_desk.openWindows();
    m_desk.activate(window);
    edit->setFocus();
    edit->setText(code);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    m_desk.closeNew(open, window);
    QVERIFY(window);
    QVERIFY2(!shownDescriptions(window).isEmpty(), "no description shown");
    QStringList faults = movedControls(window, places, size) + textFaults(window, false);
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("the description shown (%1) moves the window's controls or does "
                                                         "not fit (above)").arg(shownDescriptions(window))));
}

// The windows a grid row opens only once the row shown was confirmed field by field (Enter up
// to the last key field turns "&Alterar" on): the browse alone leaves their grids closed.
void TstTextFits::keyedGridWindows_data() {
    QTest::addColumn<QString>("menu");
    QTest::newRow("processos do ativo") << QStringLiteral("mnuMovQZSOutAtv");
}

void TstTextFits::keyedGridWindows() {
    QFETCH(QString, menu);
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window = m_desk.openWithRow(menu);
    QVERIFY(window);
    auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
    QVERIFY(alterar);
    // Enter on each field the focus reaches, as a user confirming the row shown.
    for (int i = 0; i < 40 && window && !alterar->isEnabled(); ++i) {
        QWidget* focused = window->focusWidget();
        if (!reachable(focused) || qobject_cast<QAbstractButton*>(focused)) break;
        m_desk.activate(window);
        QTest::keyClick(focused, Qt::Key_Return);
        settle();
        m_desk.closeNew(before, window);
    }
    QVERIFY2(window && alterar->isEnabled(), "the row shown was not confirmed");
    QStringList faults;
    const int opened = m_desk.visitGridRowWindows(window, menu, [&](QWidget* w, const QString& path) {
        faults << measure(w, path);
    });
    m_subWindows += opened;
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    QVERIFY2(opened > 0, "no window opened from a grid row");
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "text that does not fit, or a window that moves (above)");
}

VEXQZ_TEST_MAIN(TstTextFits)

}  // namespace in_tst_text_fits
#include "tst_text_fits.moc"
