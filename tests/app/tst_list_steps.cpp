// VEXQZ_BOTH_BACKENDS
// An arrow through a list shows its item, and nothing more. Every list of every window of the
// menu, opened as the menu opens it on the demo database with its first stored row shown, of
// every window a double click on the first row of one of its grids opens, and of every window
// one of its buttons opens: with the focus on the list, Down through the whole list, then Up
// back to its first item. No box shows, the focus stays on the list, and the buttons and the
// other fields are as they were; the description beside the list is the one Enter shows for the
// item. Where the window takes a change of item as Enter (a key chosen from a list), the buttons
// and the fields are what Enter on that item makes them. Then "&Alterar", where the window offers
// it over a row it read: a refusal leaves the row as stored, anything else stores the item shown.
// The rows written are put back when the window closes.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlField>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <functional>

#include "frame/Application.h"
#include "frame/FormWindow.h"
#include "frame/RegisterWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/Keys.h"
#include "shell/WindowRegistry.h"
#include "support/RowsShown.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_list_steps {
using namespace vexqz;
using namespace vexqz::test;

namespace {

QWidget* focusNow() { return QApplication::focusWidget(); }

bool focusOn(const QWidget* control) {
    const QWidget* f = focusNow();
    return f && control && (f == control || control->isAncestorOf(f));
}

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a window shows, control by control: texts, ticks, the rows of its grids, and which
// controls are off. The list itself is left out.
using Shown = QMap<QString, QString>;

Shown shownBy(QWidget* window, const QComboBox* list) {
    Shown out;
    QHash<QString, int> seen;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c == list || list->isAncestorOf(c) || !c->isVisibleTo(window)) continue;
        QString v;
        if (auto* combo = qobject_cast<QComboBox*>(c)) v = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
            v = edit->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) v = b->isCheckable() && b->isChecked() ? QStringLiteral("ticked") : QString();
        else if (auto* l = qobject_cast<QLabel*>(c)) v = l->text();
        else if (auto* g = qobject_cast<FlexGrid*>(c)) v = QString::number(g->rowCount()) + QStringLiteral(" rows");
        else continue;
        // A field gaining the focus sheds its trailing blanks: not a change of what it holds.
        v = v.trimmed();
        if (!c->isEnabled()) v += QStringLiteral(" (off)");
        QString key = nameOf(c);
        if (const int n = seen[key]++) key += QLatin1Char('#') + QString::number(n);
        out.insert(key, v);
    }
    return out;
}

// What changed, but for the controls named in skip (a label that shares its name with another,
// as a field's caption and its description may, under either).
QStringList differences(const Shown& was, const Shown& now, const QStringList& skip) {
    QStringList out;
    for (auto it = was.cbegin(); it != was.cend(); ++it)
        if (!skip.contains(it.key().section(QLatin1Char('#'), 0, 0)) && now.value(it.key()) != it.value())
            out << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(it.key(), it.value(), now.value(it.key()));
    return out;
}

// The description a register window shows beside the list (none: empty).
QString descriptionOf(QWidget* window, const QComboBox* list) {
    if (auto* r = qobject_cast<RegisterWindow*>(window))
        for (const Field& f : r->config().fields)
            if (f.name == list->objectName()) return f.descriptionLabel;
    return {};
}

// The columns a write changed ("NAME = value"), and whether one of them holds what the list
// showed, as holds judges a stored value (trimmed, never empty).
std::pair<QStringList, bool> changedColumns(const QSqlRecord& was, const QSqlRecord& now,
                                            const std::function<bool(const QString&)>& holds) {
    QStringList changed;
    bool holdsShown = false;
    for (int i = 0; i < was.count(); ++i) {
        if (was.value(i).toString() == now.value(i).toString()) continue;
        const QString v = now.value(i).toString().trimmed();
        changed << was.fieldName(i) + QStringLiteral(" = ") + v;
        holdsShown = holdsShown || (!v.isEmpty() && holds(v));
    }
    return {changed, holdsShown};
}

}  // namespace

class TstListSteps : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;
    int m_lists = 0;
    int m_writes = 0;
    int m_scrolls = 0;  // wheels without the focus that scrolled their window
    bool m_walked = false;  // the database opened and the walk ran (a pass with no server skips)

    QStringList stepThrough(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at, RowsWas& rows);
    QStringList write(QWidget* window, QComboBox* list, const QString& at, const QString& startText, RowsWas& rows);
    QStringList turnWheel(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at);
    QStringList typeTexts(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at, RowsWas& rows);
    QStringList visit(QPointer<QWidget> window, const QString& path);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stepsShowOnly_data();
    void stepsShowOnly();
};

void TstListSteps::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    QVERIFY(QDir::setCurrent(m_folder.path()));
    // Keys, focus and rows: nothing here looks at what is drawn.
    const QString failed = m_desk.start(QSize(1366, 768), Desk::Drawing::Off);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_walked = true;
}

void TstListSteps::cleanupTestCase() {
    m_desk.stop();
    if (!m_walked) return;
    qInfo("%d lists stepped through, %d writes, %d windows scrolled by the wheel", m_lists, m_writes, m_scrolls);
    // The walk reaches the lists, the writes and a window that scrolls: were none met, it would
    // prove nothing.
    QVERIFY(m_lists > 0);
    QVERIFY(m_writes > 0);
    QVERIFY(m_scrolls > 0);
}

void TstListSteps::stepsShowOnly_data() {
    QTest::addColumn<QString>("menu");
    for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
}

void TstListSteps::stepsShowOnly() {
    QFETCH(QString, menu);
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    QPointer<QWidget> window = m_desk.openWithRow(menu);
    QStringList faults;
    if (window) {
        faults << visit(window, menu);
        m_desk.visitGridRowWindows(window, menu, [&](QWidget* opened, const QString& path) { faults << visit(opened, path); });
        // The windows its buttons open (an import's parameters, a file generator), one level down.
        QStringList buttons;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (reachable(b) && !writesOrNoWindow(b->objectName()) && !buttons.contains(b->objectName())) buttons << b->objectName();
        for (const QString& name : std::as_const(buttons)) {
            if (!window) break;
            auto* b = window->findChild<QAbstractButton*>(name);
            if (!reachable(b)) continue;
            const QList<QPointer<QWidget>> open = m_desk.openWindows();
            m_desk.activate(window);
            b->click();
            settle();
            m_desk.dialogs().clear();
            for (const QPointer<QWidget>& w : m_desk.openWindows())
                if (w && !open.contains(w)) faults << visit(w, menu + QStringLiteral(" > ") + w->objectName());
            m_desk.closeNew(open, window);
        }
    }
    m_desk.closeNew(before, nullptr);
    m_desk.dialogs().clear();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QStringList TstListSteps::visit(QPointer<QWidget> window, const QString& path) {
    QStringList faults;
    QList<QPointer<QComboBox>> lists;
    for (QComboBox* c : window->findChildren<QComboBox*>()) lists << c;
    RowsWas rows;
    for (const QPointer<QComboBox>& list : std::as_const(lists)) {
        if (!window) break;
        // A list shown only keeps its choice; a list of one item has nowhere to step.
        if (!list || !reachable(list) || list->count() < 2 || (list->lineEdit() && list->lineEdit()->isReadOnly()))
            continue;
        faults << stepThrough(window, list, path + QLatin1Char(' ') + list->objectName(), rows);
    }
    putBack(rows);
    return faults;
}

QStringList TstListSteps::stepThrough(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at, RowsWas& rows) {
    QStringList faults;
    const QList<QPointer<QWidget>> open = m_desk.openWindows();
    // The main window active again: a box or a window closing may leave it inactive.
    if (!window->window()->isActiveWindow()) {
        window->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(window->window())) return {at + QStringLiteral(": the window never became active")};
    }
    m_desk.activate(window);
    // The row shown read as a user reads it, so that "&Alterar" is offered over it.
    if (auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar")); alterar && !alterar->isEnabled())
        readKeyOfRow(*window);
    if (!window || !list) return {at + QStringLiteral(": the window closed")};
    m_desk.dialogs().clear();
    list->setFocus(Qt::TabFocusReason);
    settle();
    // A list the window passes over (its focus rule sends the focus on) is no stop of the user's.
    if (!focusOn(list)) return {};
    ++m_lists;
    m_desk.dialogs().clear();
    const QString startText = list->currentText();
    const Shown before = shownBy(window, list);
    QPointer<QWidget> keys = list->lineEdit() ? static_cast<QWidget*>(list->lineEdit()) : list.data();
    const int count = list->count();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up})
        for (int i = 0; i < count && keys; ++i) QTest::keyClick(keys, key);
    settle();
    if (!window || !list) return {at + QStringLiteral(": the window closed")};
    const QStringList told = m_desk.dialogs().messages();
    if (!told.isEmpty()) faults << at + QStringLiteral(": told \"") + told.join(QStringLiteral("\", \"")) + u'"';
    if (!focusOn(list)) faults << at + QStringLiteral(": the focus went to ") + nameOf(focusNow());
    if (list->currentIndex() != 0) faults << at + QStringLiteral(": stopped at item %1").arg(list->currentIndex());
    const Shown after = shownBy(window, list);
    const bool asEnter = picksOnStep(list);
    const QString description = descriptionOf(window, list);
    if (!asEnter)
        for (const QString& d : differences(before, after, {description})) faults << at + QStringLiteral(": ") + d;
    if (!asEnter) faults << write(window, list, at, startText, rows);

    // Enter on the item shown: what a window taking a change of item as Enter shows already, and
    // the description beside a list.
    if (!window || !list) return faults;
    m_desk.dialogs().clear();
    if (!focusOn(list)) {
        m_desk.activate(window);
        list->setFocus(Qt::TabFocusReason);
        settle();
    }
    if (keys) QTest::keyClick(keys, Qt::Key_Return);
    settle();
    if (window && list) {
        const Shown entered = shownBy(window, list);
        if (asEnter) {
            for (const QString& d : differences(after, entered, {QStringLiteral("lblComentário")}))
                faults << at + QStringLiteral(", Enter: ") + d;
        } else if (!description.isEmpty()) {
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (it.key().section(QLatin1Char('#'), 0, 0) == description && entered.value(it.key()) != it.value())
                    faults << at + QStringLiteral(": described \"%1\", Enter describes \"%2\"")
                                      .arg(it.value(), entered.value(it.key()));
        }
    }
    m_desk.dialogs().clear();
    // The list as Enter left it, for the lists after it: what the wheel and the typing leave.
    const auto putBackText = qScopeGuard([list, was = list ? list->currentIndex() : -1, wasText = list ? list->currentText() : QString()] {
        if (!list) return;
        list->setCurrentIndex(was);
        if (list->isEditable()) list->setEditText(wasText);
    });
    faults << turnWheel(window, list, at);
    if (!asEnter) faults << typeTexts(window, list, at, rows);
    m_desk.dialogs().clear();
    m_desk.closeNew(open, window);
    return faults;
}

// "&Alterar" over the row read, with the list on an item other than the one it showed: refused
// (told) with the row as stored, or written with the item shown.
QStringList TstListSteps::write(QWidget* window, QComboBox* list, const QString& at, const QString& startText,
                                RowsWas& rows) {
    auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
    // The item it showed, as its code or its whole text, or the blank it showed: nothing new to
    // store.
    const QString started = startText.trimmed();
    const QString showing = list->currentText().trimmed();
    if (!reachable(alterar) || (started.isEmpty() ? showing.isEmpty() : showing.startsWith(started))) return {};
    const RowAsRead::Where where = rowShown(window);
    if (where.isNull()) return {};
    const std::optional<QSqlRecord> was = where.read(gBancoDados());
    if (!was) return {};
    bool kept = false;
    for (const auto& [w, r] : std::as_const(rows)) kept = kept || (w.table == where.table && w.params == where.params);
    if (!kept) rows.append({where, *was});
    ++m_writes;
    const QString shown = list->currentText().trimmed();
    m_desk.dialogs().clear();
    alterar->click();
    settle();
    const QStringList told = m_desk.dialogs().messages();
    const std::optional<QSqlRecord> now = where.read(gBancoDados());
    if (!now) return {at + QStringLiteral(": \"&Alterar\" lost the row")};
    const auto [changed, holdsShown] = changedColumns(*was, *now, [&](const QString& v) { return shown.startsWith(v); });
    if (!told.isEmpty()) {
        if (!changed.isEmpty())
            return {at + QStringLiteral(": \"&Alterar\" told \"%1\" and stored %2").arg(told.join(u'|'), changed.join(u','))};
        return {};
    }
    if (!holdsShown)
        return {at + QStringLiteral(": \"&Alterar\" stored %1 with \"%2\" shown")
                         .arg(changed.isEmpty() ? QStringLiteral("nothing") : changed.join(u','), shown)};
    return {};
}

namespace {
// One notch of the wheel over a control, as the desk delivers the mouse's (spontaneous, so that Qt
// hands it on from a control that leaves it), through the program's application object.
void notch(QWidget* over, int direction) {
    const QPointF at = QPointF(over->rect().center());
    QWheelEvent wheel(at, QPointF(over->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(over, &wheel);
}
void notch(QComboBox* list, int direction) {
    notch(list->lineEdit() ? static_cast<QWidget*>(list->lineEdit()) : list, direction);
}

// The scroll areas a control stands in, the innermost first (the fields' pane, the work area).
QList<QAbstractScrollArea*> scrollAreasOf(const QWidget* control) {
    QList<QAbstractScrollArea*> out;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) out << area;
    return out;
}

// Where their bars stand, as text.
QString barsOf(const QList<QAbstractScrollArea*>& areas) {
    QStringList out;
    for (const QAbstractScrollArea* a : areas)
        out << nameOf(a) + u' ' + QString::number(a->horizontalScrollBar()->value()) + u',' +
                   QString::number(a->verticalScrollBar()->value());
    return out.join(QStringLiteral("; "));
}

// Every bar back at its top and left.
void barsHome(const QList<QAbstractScrollArea*>& areas) {
    for (QAbstractScrollArea* a : areas) {
        a->horizontalScrollBar()->setValue(a->horizontalScrollBar()->minimum());
        a->verticalScrollBar()->setValue(a->verticalScrollBar()->minimum());
    }
}

// A field that takes no wheel, standing in the same scroll areas as the list: what the wheel over
// it does is what the wheel over the list without the focus does.
QLineEdit* fieldBeside(QWidget* window, const QComboBox* list) {
    const QList<QAbstractScrollArea*> areas = scrollAreasOf(list);
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && reachable(e) && scrollAreasOf(e) == areas) return e;
    return nullptr;
}
}  // namespace

// The wheel over the list: without the focus it turns as over any other field: the window
// scrolls as the wheel over a field beside it scrolls it, the list keeps its item and the focus
// stays where it is; with the focus, a notch is a step, as the arrow's: the item next to it
// shown, no box, the focus kept.
QStringList TstListSteps::turnWheel(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at) {
    QStringList faults;
    if (!window || !list) return faults;
    m_desk.dialogs().clear();
    QWidget* other = nullptr;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(c) && c != list && !list->isAncestorOf(c) && reachable(c) && c->focusPolicy() != Qt::NoFocus) {
            other = c;
            break;
        }
    if (other) {
        other->setFocus(Qt::TabFocusReason);
        settle();
        if (!window || !list) return {at + QStringLiteral(": the window closed")};
        if (!focusOn(list)) {
            QWidget* had = focusNow();
            const QString text = list->currentText();
            const QList<QAbstractScrollArea*> areas = scrollAreasOf(list);
            QList<int> were;
            for (const QAbstractScrollArea* a : areas) were << a->horizontalScrollBar()->value() << a->verticalScrollBar()->value();
            QLineEdit* beside = fieldBeside(window, list);
            QString byField;
            if (beside) {
                barsHome(areas);
                notch(beside, -1);
                settle();
                byField = barsOf(areas);
            }
            barsHome(areas);
            const QString home = barsOf(areas);
            notch(list, -1);
            settle();
            if (!window || !list) return {at + QStringLiteral(", wheel without the focus: the window closed")};
            const QString byList = barsOf(areas);
            if (beside && byList != byField)
                faults << at + QStringLiteral(", wheel without the focus: scrolled to \"%1\", over %2 to \"%3\"")
                                   .arg(byList, nameOf(beside), byField);
            if (beside && byField != home) ++m_scrolls;
            for (qsizetype i = 0; i < areas.size(); ++i) {
                areas.at(i)->horizontalScrollBar()->setValue(were.at(2 * i));
                areas.at(i)->verticalScrollBar()->setValue(were.at(2 * i + 1));
            }
            if (list->currentText() != text)
                faults << at + QStringLiteral(", wheel without the focus: \"%1\" -> \"%2\"").arg(text, list->currentText());
            if (focusNow() != had) faults << at + QStringLiteral(", wheel without the focus: the focus went to ") + nameOf(focusNow());
        }
    }
    list->setFocus(Qt::TabFocusReason);
    settle();
    if (!window || !list || !focusOn(list)) return faults;
    m_desk.dialogs().clear();
    const bool locked = list->lineEdit() && list->lineEdit()->isReadOnly();
    const int from = list->currentIndex();
    const int expected = locked ? from : from < 0 ? 0 : qMin(list->count() - 1, from + 1);
    notch(list, -1);
    settle();
    if (!window || !list) return {at + QStringLiteral(", wheel: the window closed")};
    if (list->currentIndex() != expected)
        faults << at + QStringLiteral(", wheel: at item %1 from %2, not %3").arg(list->currentIndex()).arg(from).arg(expected);
    if (!focusOn(list)) faults << at + QStringLiteral(", wheel: the focus went to ") + nameOf(focusNow());
    if (const QStringList told = m_desk.dialogs().messages(); !told.isEmpty() && !picksOnStep(list))
        faults << at + QStringLiteral(", wheel: told \"") + told.join(QStringLiteral("\", \"")) + u'"';
    m_desk.dialogs().clear();
    return faults;
}

// Texts typed into a list that takes typing, each then Enter and the write: the code of an item
// alone shows that item; a code with more typed after it, an item's text with more typed after
// it and a stranger text stay on screen as typed whatever Enter tells, and the write either
// refuses them (telling so, the row as stored) or stores what the screen shows.
QStringList TstListSteps::typeTexts(QPointer<QWidget> window, QPointer<QComboBox> list, const QString& at, RowsWas& rows) {
    QStringList faults;
    if (!window || !list || !list->isEditable() || !list->lineEdit() || list->lineEdit()->isReadOnly()) return faults;
    int item = -1;
    for (int i = 0; i < list->count() && item < 0; ++i)
        if (!itemCode(list->itemText(i)).isEmpty()) item = i;
    if (item < 0) return faults;
    const QString text = list->itemText(item).trimmed();
    const QString code = itemCode(text);

    const QList<std::pair<QString, QString>> typings{{QStringLiteral("its code alone"), code},
                                                     {QStringLiteral("a code with more typed"), code + QStringLiteral("05")},
                                                     {QStringLiteral("an item with more typed"), text + QStringLiteral("05")},
                                                     {QStringLiteral("a stranger text"), QStringLiteral("Zq Wx")}};
    for (const auto& [what, typed] : typings) {
        if (!window || !list) return faults << at + QStringLiteral(": the window closed");
        const QString where = at + QStringLiteral(", ") + what;
        m_desk.activate(window);
        // The row read again where the wheel's field or a refusal left "&Alterar" off, so that
        // the write is tried over it.
        if (auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar")); alterar && !alterar->isEnabled())
            readKeyOfRow(*window);
        if (!window || !list) return faults << where + QStringLiteral(": the window closed");
        m_desk.dialogs().clear();
        list->setFocus(Qt::TabFocusReason);
        settle();
        if (!window || !list || !focusOn(list)) return faults;
        m_desk.dialogs().clear();
        list->lineEdit()->setText(typed);
        const QString onScreen = list->currentText().trimmed();
        // A box as wide as its codes cuts what is typed after one: nothing more was typed.
        if (what != QLatin1String("its code alone") && listItem(list) >= 0) continue;
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        settle();
        if (!window || !list) return faults << where + QStringLiteral(": the window closed");
        const QStringList told = m_desk.dialogs().messages();
        m_desk.dialogs().clear();
        if (what == QLatin1String("its code alone")) {
            if (listItem(list) != item) faults << where + QStringLiteral(": shows \"%1\"").arg(list->currentText());
            continue;
        }
        const QString shown = list->currentText().trimmed();
        if (shown != onScreen) faults << where + QStringLiteral(": typed \"%1\", shows \"%2\"").arg(onScreen, shown);
        if (!told.isEmpty() && !focusOn(list)) faults << where + QStringLiteral(": refused, the focus went to ") + nameOf(focusNow());
        auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
        const RowAsRead::Where row = rowShown(window);
        if (!reachable(alterar) || row.isNull()) continue;
        const std::optional<QSqlRecord> was = row.read(gBancoDados());
        if (!was) continue;
        bool kept = false;
        for (const auto& [w, r] : std::as_const(rows)) kept = kept || (w.table == row.table && w.params == row.params);
        if (!kept) rows.append({row, *was});
        alterar->click();
        settle();
        const QStringList refused = m_desk.dialogs().messages();
        m_desk.dialogs().clear();
        const std::optional<QSqlRecord> now = row.read(gBancoDados());
        if (!now) return faults << where + QStringLiteral(": \"&Alterar\" lost the row");
        const auto [changed, holdsShown] = changedColumns(*was, *now, [&](const QString& v) {
            return shown.startsWith(v, Qt::CaseInsensitive) && v.size() == shown.size();
        });
        if (!refused.isEmpty() && !changed.isEmpty())
            faults << where + QStringLiteral(": \"&Alterar\" told \"%1\" and stored %2").arg(refused.join(u'|'), changed.join(u','));
        else if (refused.isEmpty() && !holdsShown && !changed.isEmpty())
            faults << where + QStringLiteral(": \"&Alterar\" stored %1 with \"%2\" shown").arg(changed.join(u','), shown);
        if (window && list && list->currentText().trimmed() != shown)
            faults << where + QStringLiteral(": after \"&Alterar\" shows \"%1\"").arg(list->currentText());
    }
    return faults;
}

// The program's own application object, whose key handling is what a user meets.
// The program's own application, as the program starts it.
VEXQZ_TEST_MAIN_WITH(TstListSteps, QTEST_QAPP_SETUP(Application))

}  // namespace in_tst_list_steps
#include "tst_list_steps.moc"
