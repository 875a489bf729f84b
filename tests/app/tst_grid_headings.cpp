// What a click on a grid's heading does in the windows whose grids do not sort as a lone grid
// does, and how wide a document's detail columns are, on the demo database in a 1366 x 768 main
// window. A grid that never sorts keeps its rows where they stand at a heading click and shows no
// sort mark (its headings keep no room for one); two grids that share one sort direction turn it
// at every click on either, ascending first; a click on the heading of a Reinf service document's
// process grid opens the window of a new reference. A detail grid's column is as wide as its widest
// text with a blank on each side, never wider (but the processes' last column, which takes the rest
// of its view), and the three documents' grids show every column.
// VEXQZ_BOTH_BACKENDS
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

#include "platform/FlexGrid.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_grid_headings {
using namespace vexqz;
using namespace vexqz::test;

namespace {

void clickHeading(FlexGrid* grid, int col) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    settle();
}

// The first column shown with a heading, or -1.
int firstHeadedColumn(const FlexGrid* grid) {
    for (int c = 0; c < grid->cols(); ++c)
        if (grid->colWidth(c) > 0 && !grid->heading(c).trimmed().isEmpty()) return c;
    return -1;
}

QStringList rowsOf(const FlexGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c) cells << grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A text's room in a column: the text without its trailing blanks, a blank on each side and the
// cell's margins.
int roomFor(const QFontMetrics& fm, const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return fm.horizontalAdvance(text.left(n)) + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 6;
}

}  // namespace

class TstGridHeadings : public QObject {
    Q_OBJECT
    TestDb m_db;
    Desk m_desk;

    QList<QPointer<QWidget>> m_before;  // the windows open before each test function

    QPointer<QWidget> open(const QString& menu) {
        QPointer<QWidget> w = m_desk.openWithRow(menu);
        if (w) m_desk.activate(w);
        settle();
        return w;
    }

private slots:
    void initTestCase() {
        registerAllWindows();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        const QString failed = m_desk.start(QSize(1366, 768));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { m_desk.stop(); }
    void init() { m_before = m_desk.openWindows(); }
    // What a test function opened closes, whatever it ended in.
    void cleanup() {
        m_desk.closeNew(m_before, nullptr);
        m_desk.dialogs().clear();
    }

    void neverSorts_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("grid");
        const struct {
            const char* name;
            const char* menu;
            const char* grid;
        } rows[] = {
            {"CPRB consolidation's adjustments", "mnuMovQZSRegC", "grdConsulta"},
            {"Reinf service documents", "mnuMovQZRNfs", "grdNFS"},
            {"Reinf service document's lines", "mnuMovQZRNfs", "grdItensNFS"},
            {"Reinf principal retention's processes", "mnuMovQZRNfs", "grdProcP"},
            {"Reinf additional retention's processes", "mnuMovQZRNfs", "grdProcPA"},
            {"Reinf CPRB suspension processes", "mnuMovQZRCPDet", "grdProcDetCP"},
            {"communication document's PIS/Pasep", "mnuMovQZSNfCm", "grdCompPIS"},
            {"transport document's processes", "mnuMovQZSNfCh", "grdProcRefNFS"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.menu) << QString::fromLatin1(r.grid);
    }
    void neverSorts() {
        QFETCH(QString, menu);
        QFETCH(QString, grid);
        QPointer<QWidget> window = open(menu);
        QVERIFY(window);
        auto* g = window->findChild<FlexGrid*>(grid);
        QVERIFY(g);
        QVERIFY(!g->sorts());
        const int col = firstHeadedColumn(g);
        QVERIFY2(col >= 0, "no column shown");
        // Rows out of order, as a sort would move them.
        g->addRow({QStringLiteral("ZZZ")});
        g->addRow({QStringLiteral("AAA")});
        const QStringList rows = rowsOf(g);
        const QList<QPointer<QWidget>> shown = m_desk.openWindows();
        clickHeading(g, col);
        // Read before a window the click opened closes: back from it, the window reads its grids again.
        const QStringList after = rowsOf(g);
        m_desk.closeNew(shown, window);
        QVERIFY(window);
        QCOMPARE(after, rows);
        QCOMPARE(g->sortColumn(), -1);
        QVERIFY(!g->horizontalHeader()->isSortIndicatorShown());
    }

    void sharedDirection_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Reinf processes and their suspensions")
            << QStringLiteral("mnuMovQZRPr") << QStringLiteral("grdConsultaT") << QStringLiteral("grdConsulta");
        QTest::newRow("CPRB activities and their adjustments")
            << QStringLiteral("mnuMovQZRCPDet") << QStringLiteral("grdAtivDetCP") << QStringLiteral("grdCompDetCP");
    }
    void sharedDirection() {
        QFETCH(QString, menu);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QPointer<QWidget> window = open(menu);
        QVERIFY(window);
        auto* a = window->findChild<FlexGrid*>(first);
        auto* b = window->findChild<FlexGrid*>(second);
        QVERIFY(a && b);
        const int ca = firstHeadedColumn(a);
        const int cb = firstHeadedColumn(b);
        QVERIFY(ca >= 0 && cb >= 0);
        // Each click turns the one direction, whichever grid and column: the same column of the
        // first grid goes ascending, then (the second grid between) ascending again.
        const struct {
            FlexGrid* grid;
            int col;
            Qt::SortOrder order;
        } clicks[] = {{a, ca, Qt::AscendingOrder},
                      {b, cb, Qt::DescendingOrder},
                      {a, ca, Qt::AscendingOrder},
                      {a, ca, Qt::DescendingOrder},
                      {b, cb, Qt::AscendingOrder}};
        for (const auto& c : clicks) {
            const QList<QPointer<QWidget>> shown = m_desk.openWindows();
            clickHeading(c.grid, c.col);
            m_desk.closeNew(shown, window);
            QVERIFY(window);
            QCOMPARE(c.grid->sortColumn(), c.col);
            QCOMPARE(c.grid->sortOrder(), c.order);
        }
    }

    void processHeadingOpensNewReference_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("opens");
        QTest::newRow("principal") << QStringLiteral("grdProcP") << QStringLiteral("frmMovQZRNfsPr");
        QTest::newRow("additional") << QStringLiteral("grdProcPA") << QStringLiteral("frmMovQZRNfsPa");
    }
    void processHeadingOpensNewReference() {
        QFETCH(QString, grid);
        QFETCH(QString, opens);
        QPointer<QWidget> window = open(QStringLiteral("mnuMovQZRNfs"));
        QVERIFY(window);
        auto* g = window->findChild<FlexGrid*>(grid);
        QVERIFY(g);
        const QList<QPointer<QWidget>> shown = m_desk.openWindows();
        clickHeading(g, firstHeadedColumn(g));
        QWidget* opened = nullptr;
        for (const QPointer<QWidget>& w : m_desk.openWindows())
            if (w && !shown.contains(w)) opened = w;
        QVERIFY2(opened, "no window opened");
        QCOMPARE(opened->objectName(), opens);
        // A new reference: no process number taken from a row.
        auto* numero = opened->findChild<QLineEdit*>(QStringLiteral("txtNumeroProc"));
        QVERIFY(numero);
        QVERIFY(numero->text().trimmed().isEmpty());
        QVERIFY(!window->isEnabled());
    }

    void detailColumnsAsWideAsTheirTexts_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("energy") << QStringLiteral("mnuMovQZSNfEn");
        QTest::newRow("transport") << QStringLiteral("mnuMovQZSNfCh");
        QTest::newRow("communication") << QStringLiteral("mnuMovQZSNfCm");
    }
    void detailColumnsAsWideAsTheirTexts() {
        QFETCH(QString, menu);
        QPointer<QWidget> window = open(menu);
        QVERIFY(window);
        for (const char* name : {"grdCompPIS", "grdCompCOFINS", "grdProcRefNFS"}) {
            auto* g = window->findChild<FlexGrid*>(QString::fromLatin1(name));
            QVERIFY2(g, name);
            QVERIFY2(g->horizontalHeader()->length() <= g->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 px of columns in a view %3 px wide")
                                    .arg(QLatin1String(name)).arg(g->horizontalHeader()->length())
                                    .arg(g->viewport()->width())));
            if (QLatin1String(name) == QLatin1String("grdProcRefNFS"))
                QVERIFY2(g->horizontalHeader()->length() >= g->viewport()->width() - 28,
                         qPrintable(QStringLiteral("the processes' columns take %1 px of a view %2 px wide")
                                        .arg(g->horizontalHeader()->length()).arg(g->viewport()->width())));
            const QFontMetrics headingFont = g->horizontalHeader()->fontMetrics();
            // The longest nature of freight and origin of a process size their columns whatever
            // the rows hold: the widest of the window's texts or those.
            const QStringList samples{QStringLiteral("3 - Operações de compras (bens para revenda, matérias prima e outros "
                                                     "produtos, não geradores de crédito)"),
                                      QStringLiteral("3 - Secretaria da Receita Federal do Brasil")};
            for (int c = 0; c < g->cols(); ++c) {
                if (g->colWidth(c) <= 0) continue;
                const bool sampled = g->heading(c) == QLatin1String("Nat. do Frete") || g->heading(c) == QLatin1String("Origem");
                int widest = roomFor(headingFont, g->heading(c));
                for (int r = 0; r < g->rows(); ++r) widest = qMax(widest, roomFor(g->fontMetrics(), g->textMatrix(r, c)));
                if (sampled)
                    for (const QString& s : samples) widest = qMax(widest, roomFor(g->fontMetrics(), s));
                // The processes' origin, their last column, takes what the number leaves of the view.
                if (sampled && g->heading(c) == QLatin1String("Origem")) widest = qMax(widest, g->viewport()->width());
                QVERIFY2(g->colWidth(c) <= widest + 1,
                         qPrintable(QStringLiteral("%1 column %2 \"%3\": %4 px, its texts asking %5")
                                        .arg(QLatin1String(name)).arg(c).arg(g->heading(c)).arg(g->colWidth(c)).arg(widest)));
            }
        }
    }
};

VEXQZ_TEST_MAIN(TstGridHeadings)

}  // namespace in_tst_grid_headings
#include "tst_grid_headings.moc"
