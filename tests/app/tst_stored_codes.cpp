// VEXQZ_BOTH_BACKENDS
// A stored code that no item of its list carries shows as it is by every road that puts a stored
// row on screen, and a write stores what the screen shows. Every list of every window of the menu,
// opened as the menu opens it on the demo database with its first stored row shown, and of every
// window a double click on a row of one of its grids opens: the list's column is the one that,
// given another item's code, makes the list show that item; then a code no item carries is stored
// there and the row is shown by each road: the window opened ("&Próximo", or the grid's double
// click), "&Próximo" and "A&nterior" back to it, its key read (Enter), the return from a
// sub-window. No box shows that the row shown without that code did not, the list shows the code,
// and "&Alterar" either refuses, the row as stored, or stores the code shown. A list set by hand
// shows the item of the row shown before, or none. The demo rows are put back after each list.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/Application.h"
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

namespace in_tst_stored_codes {
using namespace vexqz;
using namespace vexqz::test;

namespace {

// Where a window is reached: the menu's window, or the one a double click on a row of one of its
// grids opens.
struct Place {
    QString menu;
    QString grid;  // empty: the menu's window
    QString name() const { return grid.isEmpty() ? menu : menu + QStringLiteral(" > ") + grid; }
};

// A list and the row its window showed.
struct Target {
    Place place;
    QString list;
    RowAsRead::Where where;
    QSqlRecord was;
    QString column;  // the list's column, once found
};

QString trimmedText(const QVariant& v) { return v.toString().trimmed(); }

bool sameRow(const RowAsRead::Where& a, const RowAsRead::Where& b) {
    if (a.table.compare(b.table, Qt::CaseInsensitive) != 0 || a.condition != b.condition || a.params.size() != b.params.size())
        return false;
    for (qsizetype i = 0; i < a.params.size(); ++i)
        if (trimmedText(a.params.at(i)) != trimmedText(b.params.at(i))) return false;
    return true;
}

QComboBox* listIn(QWidget* window, const QString& name) {
    for (QComboBox* c : window->findChildren<QComboBox*>(name))
        if (reachable(c)) return c;
    return nullptr;
}

// The field whose Enter reads the row, as readKeyOfRow finds it (null: none).
QWidget* keyFieldOf(QWidget* window) {
    if (!window->inherits("vexqz::RegisterWindow")) return window->findChild<QWidget*>(QStringLiteral("txtUnidade"));
    for (QWidget* c : window->findChildren<QWidget*>())
        if (c->property("campo").toString() == QStringLiteral("txtCódigo")) return c;
    return nullptr;
}

QStringList itemsOf(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// A code as long as code, differing in its last character, that no item carries (nor the codes
// in avoid); empty when none. A letter first where the column holds text: a window may take a
// digit no item carries for an item of its own (a payment's former "9").
QString codeOfNoItem(const QComboBox* list, const QString& code, bool text, const QStringList& avoid = {}) {
    const QStringList items = itemsOf(list);
    for (const QChar last : text ? QStringLiteral("ZYXW9876543210") : QStringLiteral("9876543210")) {
        const QString c = code.left(code.size() - 1) + last;
        if (c == code || avoid.contains(c)) continue;
        bool carried = false;
        for (const QString& item : items) carried = carried || itemCode(item) == c || item.trimmed() == c;
        if (!carried) return c;
    }
    return {};
}

// The stored value with code in place of the one it holds, in the column's own form (its blanks).
QVariant withCode(const QVariant& stored, const QString& code) {
    if (stored.typeId() != QMetaType::QString) return code;
    const QString s = stored.toString();
    const QString now = s.trimmed();
    const qsizetype at = s.indexOf(now);
    return s.left(at) + code + s.mid(at + now.size());
}

}  // namespace

class TstStoredCodes : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;
    bool m_walked = false;  // the database opened and the walk ran (a pass with no server skips)
    int m_seen = 0;       // lists met over a row shown
    int m_lists = 0;      // lists whose column was found
    int m_roads = 0;      // roads that showed a planted code
    int m_writes = 0;     // writes over a planted code
    QStringList m_unmapped;
    QStringList m_passed;  // what the windows open() passed over showed of the list
    QStringList m_faults;  // found while looking for a list's column

    QPointer<QWidget> open(const Place& p, const RowAsRead::Where* wanted, const QString& list = {},
                           const QString& code = {});
    RowAsRead::Where plant(const Target& t, const QString& column, const QString& code);
    void restore(const Target& t, const RowAsRead::Where& now);
    bool findColumn(Target& t);
    QStringList roads(const Target& t);
    QStringList checkShown(QWidget* window, const Target& t, const QString& code, const QString& road,
                           const QStringList& baseline);
    QStringList write(QWidget* window, const Target& t, const RowAsRead::Where& where, const QString& code,
                      const QString& road);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storedCodeShowsAndIsWritten_data();
    void storedCodeShowsAndIsWritten();
    void shownCodeIsDrawn();
};

void TstStoredCodes::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    QVERIFY(QDir::setCurrent(m_folder.path()));
    // Rows, lists and writes: nothing here looks at what is drawn.
    const QString failed = m_desk.start(QSize(1366, 768), Desk::Drawing::Off);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstStoredCodes::cleanupTestCase() {
    m_desk.stop();
    if (!m_walked) return;
    qInfo("%d lists met over a row shown, %d whose column was found, %d roads shown, %d writes; lists showing an "
          "item whose column was not found: %s",
          m_seen, m_lists, m_roads, m_writes, qPrintable(m_unmapped.join(QStringLiteral(", "))));
    // The walk reaches lists, roads and writes: were none met, it would prove nothing.
    QVERIFY(m_lists > 0);
    QVERIFY(m_roads > m_lists);
    QVERIFY(m_writes > 0);
}

void TstStoredCodes::storedCodeShowsAndIsWritten_data() {
    QTest::addColumn<QString>("menu");
    for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
}

void TstStoredCodes::storedCodeShowsAndIsWritten() {
    QFETCH(QString, menu);
    m_walked = true;
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    const auto closing = qScopeGuard([&] {
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
    });
    // The lists of the window and of the windows its grids' rows open, with the rows they show.
    QList<Target> targets;
    const auto collect = [&](QWidget* w, const Place& p) {
        const RowAsRead::Where where = rowShown(w);
        if (where.isNull()) return;
        const std::optional<QSqlRecord> was = where.read(gBancoDados());
        if (!was) return;
        QStringList seen;
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            if (!reachable(c) || c->count() == 0 || c->objectName().isEmpty() || seen.contains(c->objectName())) continue;
            if (c->lineEdit() && c->lineEdit()->isReadOnly()) continue;
            seen << c->objectName();
            targets << Target{p, c->objectName(), where, *was, {}};
        }
    };
    QStringList grids;
    {
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        if (!window) return;
        collect(window, {menu, {}});
        for (FlexGrid* g : window->findChildren<FlexGrid*>())
            if (reachable(g) && g->rowCount() > 0 && !g->objectName().isEmpty() && !grids.contains(g->objectName()))
                grids << g->objectName();
        m_desk.closeNew(before, nullptr);
    }
    for (const QString& g : std::as_const(grids)) {
        QPointer<QWidget> child = open({menu, g}, nullptr);
        if (child) collect(child, {menu, g});
        m_desk.closeNew(before, nullptr);
    }
    QStringList faults;
    m_faults.clear();
    for (Target& t : targets) {
        ++m_seen;
        m_desk.dialogs().clear();
        if (!findColumn(t)) continue;
        ++m_lists;
        faults << roads(t);
        m_desk.closeNew(before, nullptr);
    }
    faults << m_faults;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A list narrower than its items draws its choice itself, wrapped: a code no item carries is
// drawn as any choice is, and so is another. It once drew such a list blank.
void TstStoredCodes::shownCodeIsDrawn() {
    QWidget window;
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("298501 - Contribuição Previdenciária Sobre Receita Bruta - Serviços"),
                    QStringLiteral("299101 - Contribuição Previdenciária Sobre Receita Bruta - Indústria")});
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    WindowHost::fitLists(&window);
    window.resize(260, 80);
    list->setGeometry(0, 0, 240, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto drawn = [list](const QString& code) {
        showCode(list, code);
        return list->grab().toImage();
    };
    const QImage blank = drawn(QString());
    const QImage code = drawn(QStringLiteral("298502"));
    QVERIFY(code != blank);
    QVERIFY(code != drawn(QStringLiteral("298503")));
    QVERIFY(code != drawn(QStringLiteral("298501")));
}

// The window of the place opened afresh, showing the row wanted when given: the menu's window as
// the menu opens it, or the window a double click on the grid's row showing it opens (the first
// row when none is wanted; a window that read no row, the one whose list shows the code). Null
// when it was not reached.
QPointer<QWidget> TstStoredCodes::open(const Place& p, const RowAsRead::Where* wanted, const QString& list,
                                       const QString& code) {
    const QList<QPointer<QWidget>> before = m_desk.openWindows();
    m_passed.clear();
    QPointer<QWidget> window = m_desk.openWithRow(p.menu);
    if (!window) return nullptr;
    if (p.grid.isEmpty()) {
        if (wanted && !sameRow(rowShown(window), *wanted)) return nullptr;
        return window;
    }
    QPointer<FlexGrid> grid = window->findChild<FlexGrid*>(p.grid);
    for (int row = 0; grid && window && row < qMin(grid->rowCount(), 20); ++row) {
        const QPoint at = cellOf(grid, row);
        if (at.x() < 0) break;
        const QList<QPointer<QWidget>> open = m_desk.openWindows();
        doubleClick(grid->viewport(), at);
        settle();
        QPointer<QWidget> child;
        for (const QPointer<QWidget>& w : m_desk.openWindows())
            if (w && !open.contains(w)) child = w;
        if (child && (!wanted || sameRow(rowShown(child), *wanted))) return child;
        // A window that shows the row without reading it (its code refused): its list names it.
        if (child && rowShown(child).isNull() && !list.isEmpty()) {
            QComboBox* l = listIn(child, list);
            if (l && listCode(l) == code) return child;
            if (l) m_passed << QStringLiteral("\"%1\"").arg(l->currentText());
        }
        m_desk.closeNew(open, window);
        if (!wanted) break;
    }
    m_desk.closeNew(before, nullptr);
    return nullptr;
}

// Stores code in the column of the target's row; answers where the row is found now.
RowAsRead::Where TstStoredCodes::plant(const Target& t, const QString& column, const QString& code) {
    gBancoDados().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(t.where.table, column, t.where.condition),
                          QVariantList{withCode(t.was.value(column), code)} + t.where.params);
    RowAsRead::Where now = t.where;
    const QStringList key = t.where.columns();
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key.at(i).compare(column, Qt::CaseInsensitive) == 0) now.params[i] = withCode(t.was.value(column), code);
    return now;
}

void TstStoredCodes::restore(const Target& t, const RowAsRead::Where& now) { putBack({{now, t.was}}); }

// The list's column: of the row's columns holding the code the list shows, the one that, given
// another item's code, has the list show that item when the row shows again.
bool TstStoredCodes::findColumn(Target& t) {
    const QString at = t.place.name() + QLatin1Char(' ') + t.list;
    QPointer<QWidget> window = open(t.place, &t.where);
    QComboBox* list = window ? listIn(window, t.list) : nullptr;
    const QString code = list ? listCode(list) : QString();
    QString other;
    if (list)
        for (int i = 0; i < list->count() && other.isEmpty(); ++i) {
            const QString c = itemCode(list->itemText(i));
            if (!c.isEmpty() && c != code && c.size() == code.size()) other = c;
        }
    const QString shown = list ? list->currentText() : QString();
    m_desk.closeNew({}, nullptr);
    // The demo's own row shows an item, or a blank: a text no item is shows a code set wrongly.
    if (code == kNoItem) {
        m_faults << at + QStringLiteral(": the demo's row shows \"%1\", no item of the list").arg(shown);
        return false;
    }
    if (code.trimmed().isEmpty() || other.isEmpty()) return false;
    for (int i = 0; i < t.was.count(); ++i) {
        if (trimmedText(t.was.value(i)) != code) continue;
        const QString column = t.was.fieldName(i);
        RowAsRead::Where now = t.where;
        bool follows = false;
        try {
            now = plant(t, column, other);
            QPointer<QWidget> shown = open(t.place, &now, t.list, other);
            QComboBox* l = shown ? listIn(shown, t.list) : nullptr;
            follows = l && listCode(l) == other;
        } catch (const DatabaseError&) {
            // A column the schema keeps to its own values holds no list's code of no item either.
        }
        m_desk.closeNew({}, nullptr);
        m_desk.dialogs().clear();
        restore(t, now);
        if (follows) {
            t.column = column;
            return true;
        }
    }
    m_unmapped << at;
    return false;
}

// No box the row shown as the demo has it did not show, and the list showing the code.
QStringList TstStoredCodes::checkShown(QWidget* window, const Target& t, const QString& code, const QString& road,
                                       const QStringList& baseline) {
    QStringList faults;
    const QString at = t.place.name() + QLatin1Char(' ') + t.list + QStringLiteral(", ") + road;
    QStringList told = m_desk.dialogs().messages();
    for (const QString& m : baseline) told.removeOne(m);
    if (!told.isEmpty()) faults << at + QStringLiteral(": told \"%1\"").arg(told.join(QStringLiteral("\", \"")));
    m_desk.dialogs().clear();
    QComboBox* list = window ? listIn(window, t.list) : nullptr;
    if (!list) return faults << at + QStringLiteral(": the list is gone");
    ++m_roads;
    const QString shown = listCode(list);
    if (shown != code)
        faults << at + QStringLiteral(": stored \"%1\", shows \"%2\"").arg(code, list->isEditable() || list->currentIndex() >= 0
                                                                                       ? list->currentText()
                                                                                       : list->placeholderText());
    return faults;
}

// "&Alterar" where offered: refused with the row as stored, or the code shown stored.
QStringList TstStoredCodes::write(QWidget* window, const Target& t, const RowAsRead::Where& where, const QString& code,
                                  const QString& road) {
    auto* alterar = window ? window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar")) : nullptr;
    if (!reachable(alterar)) return {};
    const QString at = t.place.name() + QLatin1Char(' ') + t.list + QStringLiteral(", ") + road + QStringLiteral(", \"&Alterar\"");
    ++m_writes;
    m_desk.dialogs().clear();
    alterar->click();
    settle();
    const QStringList told = m_desk.dialogs().messages();
    m_desk.dialogs().clear();
    const std::optional<QSqlRecord> now = where.read(gBancoDados());
    if (!now) return {at + QStringLiteral(": the row is gone")};
    const QString stored = trimmedText(now->value(t.column));
    if (stored != code)
        return {at + QStringLiteral(": stored \"%1\" with \"%2\" shown (told \"%3\")").arg(stored, code, told.join(u'|'))};
    return {};
}

// A code no item carries stored in the list's column, and the row shown by each road.
QStringList TstStoredCodes::roads(const Target& t) {
    QStringList faults;
    const QString at = t.place.name() + QLatin1Char(' ') + t.list;
    // What opening the window tells of the row as the demo has it.
    m_desk.dialogs().clear();
    QPointer<QWidget> window = open(t.place, &t.where);
    QComboBox* list = window ? listIn(window, t.list) : nullptr;
    const QString stored = list ? listCode(list) : QString();
    // Two codes no item carries: the second stored while a sub-window is open.
    const bool text = t.was.value(t.column).typeId() == QMetaType::QString;
    const QString code = list ? codeOfNoItem(list, stored, text) : QString();
    const QString again = list ? codeOfNoItem(list, stored, text, {code}) : QString();
    const QStringList baseline = m_desk.dialogs().messages();
    m_desk.closeNew({}, nullptr);
    m_desk.dialogs().clear();
    if (code.isEmpty()) return {};
    RowAsRead::Where where = t.where;
    const auto putBackRow = qScopeGuard([&] {
        m_desk.closeNew({}, nullptr);
        m_desk.dialogs().clear();
        restore(t, where);
    });
    try {
        where = plant(t, t.column, code);
    } catch (const DatabaseError&) {
        // A column the schema keeps to its own values: no code of no item is stored there.
        return {};
    }
    const bool keyPart = !sameRow(where, t.where);

    // Opened: "&Próximo" from an empty window, or the double click on its row in the grid.
    window = open(t.place, &where, t.list, code);
    if (!window && keyPart && t.place.grid.isEmpty()) return {};
    if (!window)
        return {at + QStringLiteral(": the row with \"%1\" stored is not reached as it was (rows unread showed %2)")
                         .arg(code, m_passed.isEmpty() ? QStringLiteral("none") : m_passed.join(QStringLiteral(", ")))};
    const QString opened = t.place.grid.isEmpty() ? QStringLiteral("opened") : QStringLiteral("double click on the grid's row");
    faults << checkShown(window, t, code, opened, baseline);
    faults << write(window, t, where, code, opened);

    // "&Próximo" and "A&nterior", back to the row.
    auto* next = window ? window->findChild<QAbstractButton*>(QStringLiteral("cmdPróximo")) : nullptr;
    auto* previous = window ? window->findChild<QAbstractButton*>(QStringLiteral("cmdAnterior")) : nullptr;
    if (reachable(next) && reachable(previous)) {
        m_desk.activate(window);
        for (auto* b : {next, previous}) {
            if (!window || !reachable(b)) break;
            b->click();
            settle();
        }
        if (window && sameRow(rowShown(window), where)) {
            faults << checkShown(window, t, code, QStringLiteral("\"&Próximo\" and \"A&nterior\""), baseline);
            faults << write(window, t, where, code, QStringLiteral("\"&Próximo\" and \"A&nterior\""));
        }
    }
    m_desk.dialogs().clear();

    // The key read (Enter on it, through every part), the list left on an item as the row shown
    // before would leave it: a list of the key cannot name the row by a code it does not offer.
    if (QWidget* key = window && !keyPart ? keyFieldOf(window) : nullptr) {
        window->window()->activateWindow();
        m_desk.activate(window);
        key->setFocus(Qt::TabFocusReason);
        settle();
        if (QComboBox* l = listIn(window, t.list); l && l->count() > 0) {
            const QSignalBlocker quiet(l);
            l->setCurrentIndex(0);
        }
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Return);
        settle();
        if (window && readKeyOfRow(*window) && sameRow(rowShown(window), where)) {
            faults << checkShown(window, t, code, QStringLiteral("key read"), baseline);
            faults << write(window, t, where, code, QStringLiteral("key read"));
        }
    }
    m_desk.dialogs().clear();

    // Back from a sub-window that a double click on a row of the window's grid opened, with
    // another code no item carries stored meanwhile by this station: the row shows again with it,
    // or stays as it was shown.
    if (window && !keyPart) {
        for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
            if (again.isEmpty() || !reachable(g) || g->rowCount() == 0) continue;
            const QPoint cell = firstCell(g);
            if (cell.x() < 0) continue;
            const QList<QPointer<QWidget>> open = m_desk.openWindows();
            m_desk.activate(window);
            doubleClick(g->viewport(), cell);
            settle();
            QPointer<QWidget> child;
            for (const QPointer<QWidget>& w : m_desk.openWindows())
                if (w && !open.contains(w)) child = w;
            if (!child) continue;
            m_desk.dialogs().clear();
            Target moved = t;
            moved.where = where;
            try {
                where = plant(moved, t.column, again);
            } catch (const DatabaseError&) {
                break;
            }
            m_desk.close(child);
            settle();
            if (!window) break;
            QComboBox* l = listIn(window, t.list);
            const QString shown = l ? listCode(l) : QString();
            QStringList told = m_desk.dialogs().messages();
            for (const QString& m : baseline) told.removeOne(m);
            // The frame tells that the row shows again as this station rewrote it: with the new code.
            const bool reshown = told.removeAll(kMsgRegistroRegravado) > 0;
            if (!told.isEmpty())
                faults << at + QStringLiteral(", back from %1: told \"%2\"").arg(g->objectName(), told.join(u'|'));
            if (shown != (reshown ? again : code))
                faults << at + QStringLiteral(", back from %1: stored \"%2\", shows \"%3\"")
                                   .arg(g->objectName(), reshown ? again : code, l ? l->currentText() : QString());
            ++m_roads;
            break;
        }
    }
    return faults;
}

// The program's own application, as the program starts it.
VEXQZ_TEST_MAIN_WITH(TstStoredCodes, QTEST_QAPP_SETUP(Application))

}  // namespace in_tst_stored_codes
#include "tst_stored_codes.moc"
