#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace in_tst_flexgrid {
using vexqz::FlexGrid;

class TstFlexGrid : public QObject {
    Q_OBJECT

    // Name, amount as shown, and a hidden key that sorts the amounts as numbers.
    static void fill(FlexGrid& grid) {
        grid.setHeadings({QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Chave")});
        grid.addRow({QStringLiteral("Beta"), QStringLiteral("10,00"), QStringLiteral("000000010.00")});
        grid.addRow({QStringLiteral("Alfa"), QStringLiteral("9,50"), QStringLiteral("000000009.50")});
        grid.addRow({QStringLiteral("Gama"), QStringLiteral("100,00"), QStringLiteral("000000100.00")});
        grid.setColWidth(2, 0);
        grid.setSortKeyColumn(1, 2);
    }

    static QStringList column(const FlexGrid& grid, int col) {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r) out << grid.textMatrix(r, col);
        return out;
    }

    static void clickHeader(FlexGrid& grid, int col) {
        QHeaderView* header = grid.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void hiddenColumnStaysReadableAndShowsWhenSized() {
        FlexGrid grid;
        fill(grid);
        QCOMPARE(grid.colWidth(2), 0);
        QVERIFY(grid.isColumnHidden(2));
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("000000009.50"));
        QCOMPARE(grid.textMatrix(7, 7), QString());

        grid.ajustaCelula(1, 2, 7, grid.textMatrix(1, 2));
        QVERIFY(!grid.isColumnHidden(2));
        QVERIFY(grid.colWidth(2) >= grid.fontMetrics().horizontalAdvance(QStringLiteral(" 000000009.50 ")));
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.currentColumn(), 2);
        QCOMPARE(Qt::Alignment(grid.item(1, 2)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("000000009.50"));  // sizing never writes
    }

    void rowSelectionCopiesVisibleColumns() {
        FlexGrid grid;
        fill(grid);
        grid.setCurrentRow(1);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.selectionAsText(), QStringLiteral("Alfa\t9,50\t\r"));

        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Alfa\t9,50\t\r"));
    }

    void blockSelectionCopiesRowsAndColumns() {
        FlexGrid grid;
        fill(grid);
        grid.setSelectionBehavior(QAbstractItemView::SelectItems);
        grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
        grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 2), true);
        QCOMPARE(grid.selectionAsText(), QStringLiteral("Beta\t10,00\t\rAlfa\t9,50\t\rGama\t100,00\t\r"));

        grid.clearSelection();
        grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
        QCOMPARE(grid.selectionAsText(), QStringLiteral("9,50\t\r100,00\t\r"));
    }

    void headerClickSortsAndToggles() {
        FlexGrid grid;
        fill(grid);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // The amounts sort by the hidden key, so 9,50 < 10,00 < 100,00.
        clickHeader(grid, 1);
        QCOMPARE(column(grid, 1), (QStringList{"9,50", "10,00", "100,00"}));
        QCOMPARE(column(grid, 0), (QStringList{"Alfa", "Beta", "Gama"}));
        QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);

        clickHeader(grid, 1);
        QCOMPARE(column(grid, 1), (QStringList{"100,00", "10,00", "9,50"}));
        QCOMPARE(column(grid, 2), (QStringList{"000000100.00", "000000010.00", "000000009.50"}));
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Another column starts ascending again, on its own text.
        clickHeader(grid, 0);
        QCOMPARE(column(grid, 0), (QStringList{"Alfa", "Beta", "Gama"}));
        QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);
    }

    void doubleClickAnswersTheRow() {
        FlexGrid grid;
        fill(grid);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy spy(&grid, &FlexGrid::rowDoubleClicked);
        const QPoint at = grid.visualItemRect(grid.item(2, 0)).center();
        // The view takes a double click on the cell its press went to, as a real mouse gives.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }

    void cellsAreReadOnlyAndRowsClear() {
        FlexGrid grid;
        fill(grid);
        QVERIFY(!(grid.item(0, 0)->flags() & Qt::ItemIsEditable));
        grid.setTextMatrix(4, 1, QStringLiteral("x"));  // grows the grid
        QCOMPARE(grid.rows(), 5);
        QVERIFY(!(grid.item(4, 1)->flags() & Qt::ItemIsEditable));
        grid.clearRows();
        QCOMPARE(grid.rows(), 0);
        QCOMPARE(grid.headings(), (QStringList{"Nome", "Valor", "Chave"}));
    }

    // A column is as wide as its widest text, each text measured in the grid's font without the
    // trailing blanks stored codes and numbers carry, by each road that fits columns: the whole
    // column after a fill, cell by cell while filling, the look-ups' fit of a column with its
    // heading. One column of cells a case, in the item grid and in the model-backed one.
    void columnFitsItsWidestText_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("model");
        QTest::addColumn<int>("road");
        const QString blanks(40, QLatin1Char(' '));
        const QList<QPair<const char*, QStringList>> cases = {
            {"codes padded to their width, a short one first",
             {QStringLiteral("12            "), QStringLiteral("00000000000191"), QStringLiteral("7             ")}},
            {"a short number padded far beyond its digits", {QStringLiteral("1234") + blanks, QStringLiteral("12")}},
            {"few wide letters against more digits", {QStringLiteral("0000000   "), QStringLiteral("MMMMM"), QStringLiteral("iiiiiiiiiiii")}},
            {"accents, and leading blanks that show", {QStringLiteral("AÇÃO ÚNICA"), QStringLiteral("     ACAO"), QString()}},
            {"a column of blanks", {QString(), QStringLiteral("     "), QString()}},
        };
        const char* roads[] = {"after the fill", "cell by cell", "with its heading"};
        for (const auto& c : cases)
            for (bool model : {false, true})
                for (int road = 0; road < 3; ++road)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QLatin1String(c.first), model ? QStringLiteral("model") : QStringLiteral("items"),
                                                      QLatin1String(roads[road]))))
                        << c.second << model << road;
    }
    void columnFitsItsWidestText() {
        QFETCH(QStringList, cells);
        QFETCH(bool, model);
        QFETCH(int, road);
        FlexGrid grid;
        if (model) grid.useModel(100);
        grid.setHeadings({QString()});
        grid.setColWidth(0, 0);
        for (const QString& t : cells) grid.setTextMatrix(grid.addRow(), 0, t);
        if (road == 0) grid.ajustaColunasVisiveis(1);
        if (road == 1)
            for (int r = 0; r < grid.rows(); ++r) grid.ajustaCelula(r, 0, 1, grid.textMatrix(r, 0));
        if (road == 2) grid.ajustaColuna(0);
        const QFontMetrics fm = grid.fontMetrics();
        int widest = 0;
        for (const QString& t : cells) {
            QString shown = t;
            while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
            widest = qMax(widest, fm.horizontalAdvance(shown));
        }
        if (widest == 0 && road == 0) {
            QCOMPARE(grid.colWidth(0), 0);  // nothing to show: the column stays hidden
            return;
        }
        // A blank on each side, and no more than the cell's margins beyond (nor than the least a
        // heading's section takes).
        const int least = widest + 2 * fm.horizontalAdvance(QLatin1Char(' '));
        const int most = std::max({least + 8, grid.horizontalHeader()->minimumSectionSize(),
                               road == 2 ? grid.horizontalHeader()->sectionSizeHint(0) : 0});
        QVERIFY2(grid.colWidth(0) >= least && grid.colWidth(0) <= most,
                 qPrintable(QStringLiteral("%1 px, not from %2 to %3").arg(grid.colWidth(0)).arg(least).arg(most)));
        // Each cell is drawn whole in it: the blanks it keeps are not drawn to cut it short.
        QStyleOptionViewItem option;
        option.initFrom(grid.viewport());
        option.font = grid.font();
        for (int r = 0; r < grid.rows(); ++r) {
            const int drawn = grid.itemDelegate()->sizeHint(option, grid.model()->index(r, 0)).width();
            QVERIFY2(drawn <= grid.colWidth(0), qPrintable(QStringLiteral("row %1 drawn %2 px wide").arg(r).arg(drawn)));
        }
    }

    // A grid's least height is two rows, and the room of its horizontal scroll bar only while its
    // columns are wider than it: a bar kept for nothing cost every grid of a window a row's worth
    // of height on a small screen. Columns of 100 px in a grid 400 px wide.
    void leastHeightKeepsBarRoomOnlyForWideColumns_data() {
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("then");
        QTest::addColumn<bool>("barBefore");
        QTest::addColumn<bool>("barAfter");
        const int asNeeded = Qt::ScrollBarAsNeeded;
        QTest::newRow("narrow, then a column more that still fits") << asNeeded << 2 << 3 << false << false;
        QTest::newRow("columns grown wider bring the bar's room") << asNeeded << 2 << 6 << false << true;
        QTest::newRow("columns narrower again take it away") << asNeeded << 6 << 2 << true << false;
        QTest::newRow("bar turned off: never") << int(Qt::ScrollBarAlwaysOff) << 2 << 6 << false << false;
        QTest::newRow("bar always on: always") << int(Qt::ScrollBarAlwaysOn) << 2 << 6 << true << true;
    }
    void leastHeightKeepsBarRoomOnlyForWideColumns() {
        QFETCH(int, policy);
        QFETCH(int, columns);
        QFETCH(int, then);
        QFETCH(bool, barBefore);
        QFETCH(bool, barAfter);
        FlexGrid grid;
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(policy));
        const auto give = [&grid](int n) {
            QStringList headings;
            for (int c = 0; c < n; ++c) headings << QStringLiteral("C%1").arg(c);
            grid.setHeadings(headings);
            for (int c = 0; c < n; ++c) grid.setColWidth(c, 100);
            grid.setTextMatrix(0, 0, QStringLiteral("x"));
        };
        give(columns);
        grid.resize(400 + 2 * grid.frameWidth(), 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int twoRows = 2 * grid.frameWidth() + grid.horizontalHeader()->height() +
                            FlexGrid::kLeastRows * grid.verticalHeader()->defaultSectionSize();
        const int bar = grid.horizontalScrollBar()->sizeHint().height();
        QTRY_COMPARE(grid.minimumSizeHint().height(), twoRows + (barBefore ? bar : 0));
        give(then);
        QTRY_COMPARE(grid.minimumSizeHint().height(), twoRows + (barAfter ? bar : 0));
    }
};

VEXQZ_TEST_MAIN(TstFlexGrid)

}  // namespace in_tst_flexgrid
#include "tst_flexgrid.moc"
