#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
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

    // Grids that share one sort direction turn it at every heading click, whichever column and
    // grid is clicked, ascending first; a grid alone turns it only on the column it sorted by, and
    // starts ascending on another. Clicks: grid * 10 + column; orders: 0 ascending, 1 descending.
    void sortDirectionSharedOrPerColumn_data() {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("orders");
        for (const bool shared : {true, false}) {
            const QString how = shared ? QStringLiteral("shared") : QStringLiteral("each grid its own");
            const auto row = [&](const char* name, const QList<int>& clicks, const QList<int>& sharedOrders,
                                 const QList<int>& ownOrders) {
                QTest::newRow(qPrintable(how + QStringLiteral(": ") + QLatin1String(name)))
                    << shared << clicks << (shared ? sharedOrders : ownOrders);
            };
            row("one column, three clicks", {1, 1, 1}, {0, 1, 0}, {0, 1, 0});
            row("another column", {1, 0}, {0, 1}, {0, 0});
            row("the other grid between", {1, 11, 1}, {0, 1, 0}, {0, 0, 1});
            row("the other grid's column twice", {10, 10, 1}, {0, 1, 0}, {0, 1, 0});
        }
    }
    void sortDirectionSharedOrPerColumn() {
        QFETCH(bool, shared);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, orders);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        FlexGrid* grids[2] = {new FlexGrid, new FlexGrid};
        for (FlexGrid* g : grids) {
            fill(*g);
            layout->addWidget(g);
        }
        if (shared) FlexGrid::shareSortDirection({grids[0], grids[1]});
        window.resize(500, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < clicks.size(); ++i) {
            FlexGrid& g = *grids[clicks.at(i) / 10];
            const int col = clicks.at(i) % 10;
            clickHeader(g, col);
            const Qt::SortOrder expected = orders.at(i) ? Qt::DescendingOrder : Qt::AscendingOrder;
            QCOMPARE(g.sortColumn(), col);
            QCOMPARE(g.sortOrder(), expected);
            // The rows follow: by the name, or by the amount's hidden key (the same order here).
            const QStringList names = column(g, 0);
            const QStringList up{"Alfa", "Beta", "Gama"};
            QStringList down = up;
            std::reverse(down.begin(), down.end());
            QCOMPARE(names, expected == Qt::AscendingOrder ? up : down);
        }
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

    // A grid's least height is two rows and the room of its horizontal scroll bar, whether its
    // columns bring the bar or not: a grid growing by the bar as its columns widen moved the
    // window's buttons between two rows shown. Columns of 100 px in a grid 400 px wide.
    void leastHeightKeepsBarRoomWhateverTheColumns_data() {
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("then");
        QTest::addColumn<bool>("room");
        const int asNeeded = Qt::ScrollBarAsNeeded;
        QTest::newRow("narrow, then a column more that still fits") << asNeeded << 2 << 3 << true;
        QTest::newRow("columns grown wider than the grid") << asNeeded << 2 << 6 << true;
        QTest::newRow("columns narrower again") << asNeeded << 6 << 2 << true;
        QTest::newRow("bar turned off: never") << int(Qt::ScrollBarAlwaysOff) << 2 << 6 << false;
        QTest::newRow("bar always on") << int(Qt::ScrollBarAlwaysOn) << 6 << 2 << true;
    }
    void leastHeightKeepsBarRoomWhateverTheColumns() {
        QFETCH(int, policy);
        QFETCH(int, columns);
        QFETCH(int, then);
        QFETCH(bool, room);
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
        QTRY_COMPARE(grid.minimumSizeHint().height(), twoRows + (room ? bar : 0));
        give(then);
        QTest::qWait(0);
        QCOMPARE(grid.horizontalScrollBar()->maximum() > 0, then * 100 > 400);
        QCOMPARE(grid.minimumSizeHint().height(), twoRows + (room ? bar : 0));
    }

    // The sort mark stands on a column only while the rows are sorted by it: new columns or the
    // rows cleared for a new fill take it away (the rows come in their query's order), and a sort
    // after the fill puts it back. The item grid and the model-backed one alike.
    void sortMarkLeavesWithANewFill_data() {
        QTest::addColumn<bool>("model");
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("sortAgain");
        const char* roads[] = {"rows cleared", "the same headings again", "other headings", "other column kinds"};
        for (bool model : {false, true})
            for (int road = 0; road < 4; ++road)
                for (bool again : {false, true}) {
                    if (road == 3 && !model) continue;  // kinds are the model's
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(model ? QStringLiteral("model") : QStringLiteral("items"),
                                                                         QLatin1String(roads[road]),
                                                                         again ? QStringLiteral(", sorted again") : QString())))
                        << model << road << again;
                }
    }
    void sortMarkLeavesWithANewFill() {
        QFETCH(bool, model);
        QFETCH(int, road);
        QFETCH(bool, sortAgain);
        FlexGrid grid;
        if (model) {
            grid.useModel(100);
            grid.setHeadings({QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Chave")});
            grid.setColumnTypes({{}, {FlexGrid::CellKind::Text}, {FlexGrid::CellKind::Key, 2, 1}});
        }
        fill(grid);
        grid.sortOnColumn(1, Qt::DescendingOrder);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 1);
        if (road == 0) grid.clearRows();
        if (road == 1) grid.setHeadings(grid.headings());
        if (road == 2) grid.setHeadings({QStringLiteral("Mercadoria"), QStringLiteral("Valor Total")});
        if (road == 3) grid.setColumnTypes({{}, {}});
        // New columns alone take it already; the rows are cleared for the fill as windows do.
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
        grid.clearRows();
        grid.addRow({QStringLiteral("Beta"), QStringLiteral("10,00"), QStringLiteral("000000010.00")});
        grid.addRow({QStringLiteral("Alfa"), QStringLiteral("9,50"), QStringLiteral("000000009.50")});
        if (sortAgain) grid.sortOnColumn(0, Qt::AscendingOrder);
        const int marked = sortAgain ? 0 : -1;
        QCOMPARE(grid.sortColumn(), marked);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), marked);
        QCOMPARE(column(grid, 0), sortAgain ? (QStringList{"Alfa", "Beta"}) : (QStringList{"Beta", "Alfa"}));
        // A click after the fill starts ascending, as on a grid never sorted.
        grid.setSortOnHeadingClick(true);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        clickHeader(grid, 1);
        QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);
    }

    // A heading shows whole beside its sort mark, whichever road fitted its column: the heading
    // alone, a sample text for it, or the whole column with its cells, narrower than the heading.
    void sortedHeadingShowsWhole_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("model");
        QTest::addColumn<int>("road");
        const QList<QPair<QString, int>> headings = {{QStringLiteral("Valor Total"), 7}, {QStringLiteral("Merc./Serv"), 1},
                                                     {QStringLiteral("UF"), 4}, {QStringLiteral("Mês Apur."), 4}};
        const char* roads[] = {"heading fitted", "column fitted"};
        for (const auto& h : headings)
            for (bool model : {false, true})
                for (int road = 0; road < 2; ++road)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(h.first, model ? QStringLiteral("model") : QStringLiteral("items"),
                                                                            QLatin1String(roads[road]))))
                        << h.first << h.second << model << road;
    }
    void sortedHeadingShowsWhole() {
        QFETCH(QString, heading);
        QFETCH(int, alignment);
        QFETCH(bool, model);
        QFETCH(int, road);
        FlexGrid grid;
        if (model) grid.useModel(100);
        grid.setHeadings({heading, QStringLiteral("Outra")});
        if (model) grid.setColumnTypes({{}, {}});
        grid.setColWidth(0, 0);
        grid.addRow({QStringLiteral("1"), QStringLiteral("x")});
        grid.addRow({QStringLiteral("2"), QStringLiteral("y")});
        if (road == 0) grid.ajustaCelula(-1, 0, alignment, heading);
        if (road == 1) grid.ajustaColuna(0);
        grid.setHeadingAlignment(0, alignment);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.sortOnColumn(0, Qt::DescendingOrder);
        QHeaderView* header = grid.horizontalHeader();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        option.text = heading;
        option.textAlignment = FlexGrid::alignmentFromCode(alignment);
        option.sortIndicator = QStyleOptionHeader::SortDown;
        option.rect = QRect(0, 0, header->sectionSize(0), header->height());
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QRect mark = header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header);
        const int text = header->fontMetrics().horizontalAdvance(heading);
        QVERIFY2(label.width() >= text, qPrintable(QStringLiteral("%1 px of label for %2 px of text").arg(label.width()).arg(text)));
        // Nor does the mark stand over the text where the style puts it beside.
        if (mark.isValid() && mark.top() < label.bottom() && mark.bottom() > label.top())
            QVERIFY2(mark.left() >= label.left() + text || mark.right() < label.right() - text,
                     qPrintable(QStringLiteral("mark %1-%2 over text in %3-%4")
                                    .arg(mark.left()).arg(mark.right()).arg(label.left()).arg(label.right())));
    }

    // A heading takes the sort mark's room only on a grid that sorts; on one that never sorts (a
    // document's detail grids) it is its text with a blank on each side, and a click on it sorts
    // nothing. Whichever road fitted the column: the heading alone, or the whole column.
    void headingWidthFollowsSorting_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("sorts");
        QTest::addColumn<bool>("model");
        QTest::addColumn<int>("road");
        const QStringList headings = {QStringLiteral("S.Trib.COFINS"), QStringLiteral("Base de Calc. de Crédito"),
                                      QStringLiteral("UF"), QStringLiteral("Valor COFINS")};
        const char* roads[] = {"heading fitted", "column fitted"};
        for (const QString& h : headings)
            for (bool sorts : {true, false})
                for (bool model : {false, true})
                    for (int road = 0; road < 2; ++road)
                        QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3, %4")
                                                     .arg(h, sorts ? QStringLiteral("sorts") : QStringLiteral("never sorts"),
                                                          model ? QStringLiteral("model") : QStringLiteral("items"),
                                                          QLatin1String(roads[road]))))
                            << h << sorts << model << road;
    }
    void headingWidthFollowsSorting() {
        QFETCH(QString, heading);
        QFETCH(bool, sorts);
        QFETCH(bool, model);
        QFETCH(int, road);
        FlexGrid grid;
        grid.setSorts(sorts);
        if (model) grid.useModel(100);
        grid.setHeadings({heading, QStringLiteral("Outra")});
        if (model) grid.setColumnTypes({{}, {}});
        grid.setColWidth(0, 0);
        grid.addRow({QStringLiteral("2"), QStringLiteral("x")});
        grid.addRow({QStringLiteral("1"), QStringLiteral("y")});
        if (road == 0) grid.ajustaCelula(-1, 0, 1, heading);
        if (road == 1) grid.ajustaColuna(0);
        QHeaderView* header = grid.horizontalHeader();
        const QFontMetrics fm = header->fontMetrics();
        const int plain = fm.horizontalAdvance(heading) + 2 * fm.horizontalAdvance(QLatin1Char(' '));
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        option.text = heading;
        option.sortIndicator = QStyleOptionHeader::SortDown;
        const int withMark = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        if (sorts)
            QVERIFY2(grid.colWidth(0) >= qMax(plain, withMark),
                     qPrintable(QStringLiteral("%1 px, the mark's room asking %2").arg(grid.colWidth(0)).arg(withMark)));
        else
            QVERIFY2(grid.colWidth(0) >= plain && grid.colWidth(0) <= plain + 8,
                     qPrintable(QStringLiteral("%1 px, not from %2 to %3").arg(grid.colWidth(0)).arg(plain).arg(plain + 8)));
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        clickHeader(grid, 0);
        QCOMPARE(grid.sortColumn(), sorts ? 0 : -1);
        QCOMPARE(grid.textMatrix(0, 0), sorts ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(header->isSortIndicatorShown(), sorts);
    }

    // What the columns leave of the grid's room goes to the column named only when no column
    // shown follows it: widened amid others, a short code stood far from its neighbours.
    void spareWidthOnlyAfterTheLastColumn_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("expected");
        QTest::newRow("last column takes the rest") << QList<int>{60, 80, 100} << 2 << 500 << 360;
        QTest::newRow("last shown, hidden keys after it") << QList<int>{60, 80, 0, 0} << 1 << 500 << 440;
        QTest::newRow("amid others: keeps its width") << QList<int>{60, 80, 100} << 1 << 500 << 80;
        QTest::newRow("first of many: keeps its width") << QList<int>{60, 80, 100, 0} << 0 << 500 << 60;
        QTest::newRow("no room left") << QList<int>{300, 300} << 1 << 500 << 300;
        QTest::newRow("hidden column stays hidden") << QList<int>{60, 0} << 1 << 500 << 0;
    }
    void spareWidthOnlyAfterTheLastColumn() {
        QFETCH(QList<int>, widths);
        QFETCH(int, col);
        QFETCH(int, room);
        QFETCH(int, expected);
        FlexGrid grid;
        QStringList headings;
        for (int c = 0; c < widths.size(); ++c) headings << QStringLiteral("C%1").arg(c);
        grid.setHeadings(headings);
        for (int c = 0; c < widths.size(); ++c) grid.setColWidth(c, widths.at(c));
        grid.giveSpareWidth(col, room);
        QCOMPARE(grid.colWidth(col), expected);
        for (int c = 0; c < widths.size(); ++c)
            if (c != col) QCOMPARE(grid.colWidth(c), widths.at(c));
    }
};

VEXQZ_TEST_MAIN(TstFlexGrid)

}  // namespace in_tst_flexgrid
#include "tst_flexgrid.moc"
