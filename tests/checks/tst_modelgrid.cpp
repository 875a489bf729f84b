// The model-backed grid: typed cells, hidden keys derived from their column, numeric sort,
// the row cap, and the export and F2 copy leaving the keys out, with the item grid's calls.
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include "platform/FlexGrid.h"
#include "support/TestMain.h"
#include "tools/frmTabExpGrid.h"

namespace in_tst_modelgrid {
using vexqz::FlexGrid;
using vexqz::frmTabExpGrid;

namespace {
// Code, date with its key, amount with its key.
void monta(FlexGrid& g, int limite = 100) {
    // The row cap has to be in place before the rows below are added; rowCapStopsAdding passes 2
    // for the three lines.
    g.useModel(limite);
    using K = FlexGrid::CellKind;
    // The last number of a key column names the column it derives from: column 3 follows the date
    // in 1, column 4 the amount in 2. The other kinds carry -1.
    g.setColumnTypes({{K::Text, 2, -1}, {K::Date, 2, -1}, {K::Number, 2, -1}, {K::Key, 2, 1}, {K::Key, 2, 2}});
    g.setHeadings({QStringLiteral("Código"), QStringLiteral("Data"), QStringLiteral("Valor"), QString(), QString()});
    g.setColAlignment(2, 7);
    g.setHeadingAlignment(2, 6);
    // Width 0 is what hides the two key columns.
    g.setColWidth(3, 0);
    g.setColWidth(4, 0);
    const QList<QStringList> linhas = {{"B", "20261005", "1500.5"}, {"A", "20251231", "-2.25"}, {"C", "", "123456789.99"}};
    for (const QStringList& l : linhas) {
        // addRow gives the new row's index, or -1 once the cap is reached, so setNumber must also
        // put up with a row of -1.
        const int r = g.addRow({l.at(0), l.at(1)});
        g.setNumber(r, 2, l.at(2));
    }
}
// Reads the column in its present row order, which lets the sort tests compare plain lists.
QStringList coluna(const FlexGrid& g, int c) {
    QStringList out;
    for (int r = 0; r < g.rows(); ++r) out << g.textMatrix(r, c);
    return out;
}
}  // namespace

class TstModelGrid : public QObject {
    Q_OBJECT
private slots:
    void cellsShowTypedValuesAndKeysDeriveFromThem() {
        FlexGrid g;
        monta(g);
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.cols(), 5);
        QCOMPARE(coluna(g, 1), (QStringList{"05/10/2026", "31/12/2025", ""}));
        QCOMPARE(coluna(g, 2), (QStringList{"1.500,50", "-2,25", "123.456.789,99"}));
        // Nothing was written to column 3: the key is the date as yyyymmdd, and a blank date gives
        // a blank key.
        QCOMPARE(coluna(g, 3), (QStringList{"20261005", "20251231", ""}));
        QCOMPARE(coluna(g, 4), (QStringList{"1500.50", "-2.25", "123456789.99"}));
        // A double from the driver and a pt-BR text land on the same cents.
        g.setNumber(0, 2, QVariant(0.1 + 0.2));
        // The sum is slightly above 0.3 in binary, so the cell has to round to two places.
        QCOMPARE(g.textMatrix(0, 2), QStringLiteral("0,30"));
        g.setTextMatrix(0, 2, QStringLiteral("1.234,5"));
        // Only column 2 was written. The point is read as grouping and the comma as decimals, and
        // the key in column 4 follows as 1234.50.
        QCOMPARE(g.textMatrix(0, 4), QStringLiteral("1234.50"));
        QCOMPARE(Qt::Alignment(g.item(0, 2)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g.item(0, 0)->text(), QStringLiteral("B"));
        QCOMPARE(g.horizontalHeaderItem(2)->text(), QStringLiteral("Valor"));
        // A row past the end gives a null item.
        QVERIFY(!g.item(7, 0));
    }

    void sortsByTheKeyAsNumbers() {
        FlexGrid g;
        monta(g);
        // Column 2 is now ordered by column 4. Compared as text, 123456789.99 would come before
        // 1500.50 and the result would be A, C, B.
        g.setSortKeyColumn(2, 4);
        g.sortOnColumn(2, Qt::AscendingOrder);
        QCOMPARE(coluna(g, 0), (QStringList{"A", "B", "C"}));
        g.sortOnColumn(2, Qt::DescendingOrder);
        QCOMPARE(coluna(g, 0), (QStringList{"C", "B", "A"}));
        g.sortOnColumn(0, Qt::DescendingOrder);
        QCOMPARE(coluna(g, 0), (QStringList{"C", "B", "A"}));
        // By the shown text, 05/10/2026 would come before 31/12/2025; the yyyymmdd key puts 2025
        // first.
        g.setSortKeyColumn(1, 3);
        g.sortOnColumn(1, Qt::AscendingOrder);  // the blank date first
        QCOMPARE(coluna(g, 0), (QStringList{"C", "A", "B"}));
    }

    void exportAndCopyLeaveTheKeysOut() {
        FlexGrid g;
        monta(g);
        g.ajustaColunasVisiveis(3);
        QVERIFY(g.colWidth(2) > 0);
        // Fitting the visible columns must not give a hidden key a width, or it would show up.
        QCOMPARE(g.colWidth(4), 0);
        const QByteArray fixo = frmTabExpGrid::conteudo(&g, frmTabExpGrid::Formato::TamanhoFixo, {}, false);
        const QList<QByteArray> linhas = fixo.split('\n');
        // The date is shown as 05/10/2026, so this digit string can only come from the key column.
        QVERIFY(!fixo.contains("20261005"));
        QVERIFY(linhas.at(1).startsWith("B"));
        // The amount is right-aligned in its width.
        QVERIFY(linhas.at(2).contains("         -2,25"));
        g.setCurrentRow(1);
        // A tab follows each copied cell, the last one too, and a carriage return ends the row.
        QCOMPARE(g.selectionAsText(), QStringLiteral("A\t31/12/2025\t-2,25\t\r"));
    }

    void rowCapStopsAdding() {
        FlexGrid g;
        monta(g, 2);
        QVERIFY(g.capacityExceeded());
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.addRow(), -1);
        g.clearRows();
        // Clearing the rows also resets the exceeded mark, so the grid can be filled again.
        QVERIFY(!g.capacityExceeded());
        QCOMPARE(g.rows(), 0);
    }

    void batchFillAndClicksAnswerAsTheItemGrid() {
        FlexGrid g;
        g.useModel(1000);
        g.setHeadings({QStringLiteral("Nome"), QStringLiteral("Outro")});
        g.beginBatch();
        for (int i = 0; i < 300; ++i) g.addRow({QString::number(i)});
        g.endBatch();
        QCOMPARE(g.model()->rowCount(), 300);
        g.resize(400, 300);
        // The clicks below are aimed by pixel position, so the grid must be laid out and exposed
        // first.
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy clicado(&g, &QTableWidget::cellClicked);
        QSignalSpy duplo(&g, &FlexGrid::rowDoubleClicked);
        QSignalSpy titulo(&g, &FlexGrid::headingClicked);
        const QPoint p = g.visualRect(g.model()->index(2, 0)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(clicado.first().at(0).toInt(), 2);
        QCOMPARE(duplo.first().at(0).toInt(), 2);
        QCOMPARE(g.currentRow(), 2);
        QHeaderView* h = g.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        QCOMPARE(titulo.count(), 1);
        QCOMPARE(g.textMatrix(0, 0), QStringLiteral("0"));  // text sort: "0" < "1" < "10"
        QTest::keyClick(&g, Qt::Key_Down);
    }
};

VEXQZ_TEST_MAIN(TstModelGrid)

}  // namespace in_tst_modelgrid
#include "tst_modelgrid.moc"
