#pragma once
// The grid every query and look-up window shows: a read-only table with real column
// headings, text addressed by (row, column), zero-width columns that stay readable
// (sort keys and codes the user never sees), the old grid's alignment codes, header
// clicks that sort (through a hidden key column where one is named), and F2 copying
// the selection as TAB/CR text for spreadsheets.
#include <QHash>
#include <QStringList>
#include <QTableWidget>

namespace vexqz {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Headings define the number of columns.
    void setHeadings(const QStringList& headings);
    QStringList headings() const;
    QString heading(int col) const;

    int rows() const { return rowCount(); }
    int cols() const { return columnCount(); }
    void setRows(int n);
    void setCols(int n);

    // Data rows are 0-based; out-of-range reads answer an empty text, writes grow the grid.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Appends a row (cells beyond the given texts are empty); answers its index.
    int addRow(const QStringList& cells = {});
    void clearRows();

    // Width 0 hides the column but keeps its cells readable and sortable.
    void setColWidth(int col, int width);
    int colWidth(int col) const;

    // Alignment codes of the old grid: 0 left-top, 1 left-centre, 2 left-bottom, 3 centre-top,
    // 4 centre-centre, 5 centre-bottom, 6 right-top, 7 right-centre, 8 right-bottom, 9 general.
    static Qt::Alignment alignmentFromCode(int code);
    // For the column's cells, present and future.
    void setColAlignment(int col, int code);
    void setCellAlignment(int row, int col, int code);
    void setHeadingAlignment(int col, int code);

    // The old cell adjustment: widens the column to " text " when narrower (a hidden column
    // thus shows), makes (row, col) current and sets the cell's alignment. The text is
    // not written. Row -1 means the heading.
    void ajustaCelula(int row, int col, int alignmentCode, const QString& text);
    // Widens the column to its widest text, heading included (showing it when hidden).
    void ajustaColuna(int col);

    // Header clicks on visibleCol sort by the texts of keyCol (usually a hidden column).
    void setSortKeyColumn(int visibleCol, int keyCol);
    // Sorts as a header click would; the indicator shows on col.
    void sortOnColumn(int col, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The selected block, columns of width 0 left out: every cell followed by TAB, every row by CR.
    QString selectionAsText() const;
    void copySelectionToClipboard() const;

    void setCurrentRow(int row);

signals:
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onHeaderClicked(int col);
    QTableWidgetItem* cellItem(int row, int col);
    QHash<int, int> m_sortKeys;
    QHash<int, Qt::Alignment> m_colAlignment;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace vexqz
