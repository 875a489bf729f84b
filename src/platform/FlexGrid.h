#pragma once
// The grid every query and look-up window shows: a read-only table with real column
// headings, text addressed by (row, column), zero-width columns that stay readable
// (sort keys and codes the user never sees), numeric alignment codes (0 to 9), header
// clicks that sort (through a hidden key column where one is named), and F2 copying
// the selection as TAB/CR text for spreadsheets.
//
// A grid holds a QTableWidgetItem per cell by default. A list of a hundred thousand rows
// and forty-odd columns would not fit that way, so a grid can be switched, before it gets
// any row, to a model-backed mode: the cells live in a column store (texts, dates as
// YYYYMMDD, amounts as scaled integers), a hidden key column is derived from the column it
// sorts instead of being stored, and a row cap stands in for running out of memory. The
// calls below answer the same in both modes.
#include <QHash>
#include <QStringList>
#include <QTableWidget>
#include <memory>

namespace vexqz {

class FlexGridModel;

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // What a column of a model-backed grid holds. Number cells are shown pt-BR
    // ("##,###,##0.00" with the column's decimals); a key column shows its source as the
    // sort text (a date as stored, an amount without grouping: "#######0.00") and sorts it
    // numerically, while staying out of the store.
    enum class CellKind { Text, Date, Number, Key };
    struct ColumnType {
        CellKind kind = CellKind::Text;
        int decimals = 2;  // Number
        int source = -1;   // Key: the visible column it derives from
    };
    // Switches to the model-backed mode (once; the grid must have no row yet). maxRows caps
    // the rows a fill may add (addRow answers -1 past it).
    void useModel(int maxRows);
    bool modelBacked() const { return m_model != nullptr; }
    int maxRows() const;
    // Model mode: the columns' kinds (sets the column count; headings stay as they are).
    void setColumnTypes(const QList<ColumnType>& types);
    // Model mode, typed writes: a date as YYYYMMDD text, an amount as its value (Number
    // columns), blank = an empty cell.
    void setNumber(int row, int col, const QVariant& databaseValue);
    // The rows added past the cap since the last clearRows (model mode).
    bool capacityExceeded() const;
    // A fill between these tells the view once, at the end (model mode; harmless otherwise).
    void beginBatch();
    void endBatch();

    // The same calls as the item grid's, answered in both modes.
    int rowCount() const;
    int columnCount() const;
    // Model mode: a stand-in item carrying the cell's text and alignment, valid until a
    // few more calls of item(); never stored into.
    QTableWidgetItem* item(int row, int col) const;
    QTableWidgetItem* horizontalHeaderItem(int col) const;

    // Headings define the number of columns.
    void setHeadings(const QStringList& headings);
    QStringList headings() const;
    QString heading(int col) const;

    int rows() const { return rowCount(); }
    int cols() const { return columnCount(); }
    // Widens each of the first `ate` columns to its widest text, each text measured in the
    // grid's font without its trailing blanks; a column whose cells are all blank stays as it is.
    void ajustaColunasVisiveis(int ate);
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

    // The windows' numeric alignment codes: 0 left-top, 1 left-centre, 2 left-bottom, 3 centre-top,
    // 4 centre-centre, 5 centre-bottom, 6 right-top, 7 right-centre, 8 right-bottom, 9 general.
    static Qt::Alignment alignmentFromCode(int code);
    // For the column's cells, present and future.
    void setColAlignment(int col, int code);
    void setCellAlignment(int row, int col, int code);
    void setHeadingAlignment(int col, int code);

    // Fits a cell to a text: widens the column to " text " when narrower (a hidden column
    // thus shows), makes (row, col) current and sets the cell's alignment. The text is
    // not written; a cell's is measured without its trailing blanks. Row -1 means the heading,
    // given the sort mark's room on a grid that sorts.
    void ajustaCelula(int row, int col, int alignmentCode, const QString& text);
    // Sets the column to its widest text, heading included (showing it when hidden).
    void ajustaColuna(int col);
    // The columns shown take room (the view's width less a margin, say): what they leave goes to
    // col when no column shown follows it, where the rest would show as blank all the same. A
    // column amid others keeps its text's width.
    void giveSpareWidth(int col, int room);
    // Whether a column after col, other than those of besides, is shown (has a width): col then
    // stands amid others and keeps its text's width.
    bool shownColumnAfter(int col, const QList<int>& besides = {}) const;

    // Header clicks on visibleCol sort by the texts of keyCol (usually a hidden column).
    void setSortKeyColumn(int visibleCol, int keyCol);
    // Sorts as a header click would; the indicator shows on col. New columns or rows cleared for
    // a new fill take it away: the rows then stand in their query's order.
    void sortOnColumn(int col, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The selected block, columns of width 0 left out: every cell followed by TAB, every row by CR.
    QString selectionAsText() const;
    void copySelectionToClipboard() const;

    void setCurrentRow(int row);
    // Makes (row, col) the current cell (both modes).
    void setCurrentPosition(int row, int col);

    // Off: a heading click only emits headingClicked and the window sorts as it likes. The grid
    // still sorts (its headings keep the sort mark's room): a grid that never sorts is setSorts(false).
    void setSortOnHeadingClick(bool on) { m_sortOnClick = on; }
    // One direction for the heading clicks of these grids, whichever column and grid is clicked:
    // ascending at the first click, the other way at every click after it. Alone, a grid turns
    // the direction at a click on the column sorted and starts ascending on another column.
    static void shareSortDirection(const QList<FlexGrid*>& grids);
    // Whether a heading click sorts the grid at all, by itself or through its window (on by
    // default). Only a grid that sorts gives its headings the sort mark's room; on one that never
    // sorts (a document's detail grids) a heading is its text with a blank on each side, and a
    // click on it sorts nothing.
    void setSorts(bool on);
    bool sorts() const { return m_sorts; }

    // A grid's least height shows two whole rows: its frame, a line of heading, two rows and the
    // room of its horizontal scroll bar (unless turned off), there or not. Where its window has
    // room it asks for the height set here (0: the view's own), so that on a small screen it
    // gives way before the fields.
    void setPreferredHeight(int height);
    // The rows this grid shows at its least.
    static constexpr int kLeastRows = 2;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void rowDoubleClicked(int row);
    void headingClicked(int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A column's width for a text this wide: a blank each side and the cell's margins.
    static int cellWidth(const QFontMetrics& fm, int textWidth);
    // A column's width for its heading text: a blank each side, and on a grid that sorts the
    // heading's margins and the sort mark's room.
    int headingWidth(const QString& text) const;
    void forgetSort();
    // The width of the column's widest text, without trailing blanks (0: all blank).
    int widestText(int col) const;
    void onHeaderClicked(int col);
    QTableWidgetItem* cellItem(int row, int col);
    QHash<int, int> m_sortKeys;
    QHash<int, Qt::Alignment> m_colAlignment;
    FlexGridModel* m_model = nullptr;
    bool m_sortOnClick = true;
    // The direction shared with other grids (shareSortDirection): descending at the next click.
    std::shared_ptr<bool> m_sharedDescending;
    bool m_sorts = true;
    int m_preferredHeight = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace vexqz
