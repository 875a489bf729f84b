#include "platform/FlexGrid.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace vexqz {

namespace {
constexpr Qt::ItemFlags kReadOnly = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    auto* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionClicked, this, &FlexGrid::onHeaderClicked);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit rowDoubleClicked(row); });
}

void FlexGrid::setHeadings(const QStringList& headings) {
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
}

QStringList FlexGrid::headings() const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << heading(c);
    return out;
}

QString FlexGrid::heading(int col) const {
    const QTableWidgetItem* item = horizontalHeaderItem(col);
    return item ? item->text() : QString();
}

void FlexGrid::setRows(int n) { setRowCount(qMax(0, n)); }
void FlexGrid::setCols(int n) { setColumnCount(qMax(0, n)); }

QString FlexGrid::textMatrix(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

QTableWidgetItem* FlexGrid::cellItem(int row, int col) {
    if (row >= rowCount()) setRowCount(row + 1);
    if (col >= columnCount()) setColumnCount(col + 1);
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(kReadOnly);
        if (m_colAlignment.contains(col)) it->setTextAlignment(m_colAlignment.value(col));
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0) return;
    cellItem(row, col)->setText(text);
}

int FlexGrid::addRow(const QStringList& cells) {
    const int row = rowCount();
    setRowCount(row + 1);
    const int n = qMax(columnCount(), int(cells.size()));
    // Every cell gets an item so sorting never meets a hole.
    for (int c = 0; c < n; ++c) cellItem(row, c)->setText(c < cells.size() ? cells.at(c) : QString());
    return row;
}

void FlexGrid::clearRows() { setRowCount(0); }

void FlexGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= columnCount()) return;
    if (width <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= columnCount() || isColumnHidden(col)) return 0;
    return columnWidth(col);
}

Qt::Alignment FlexGrid::alignmentFromCode(int code) {
    switch (code) {
        case 0: return Qt::AlignLeft | Qt::AlignTop;
        case 1: return Qt::AlignLeft | Qt::AlignVCenter;
        case 2: return Qt::AlignLeft | Qt::AlignBottom;
        case 3: return Qt::AlignHCenter | Qt::AlignTop;
        case 4: return Qt::AlignCenter;
        case 5: return Qt::AlignHCenter | Qt::AlignBottom;
        case 6: return Qt::AlignRight | Qt::AlignTop;
        case 7: return Qt::AlignRight | Qt::AlignVCenter;
        case 8: return Qt::AlignRight | Qt::AlignBottom;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void FlexGrid::setColAlignment(int col, int code) {
    const Qt::Alignment a = alignmentFromCode(code);
    m_colAlignment.insert(col, a);
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(a);
}

void FlexGrid::setCellAlignment(int row, int col, int code) {
    if (row < 0 || col < 0) return;
    cellItem(row, col)->setTextAlignment(alignmentFromCode(code));
}

void FlexGrid::setHeadingAlignment(int col, int code) {
    if (QTableWidgetItem* it = horizontalHeaderItem(col)) it->setTextAlignment(alignmentFromCode(code));
}

void FlexGrid::ajustaCelula(int row, int col, int alignmentCode, const QString& text) {
    if (col < 0 || col >= columnCount()) return;
    const QFontMetrics fm = row < 0 ? horizontalHeader()->fontMetrics() : fontMetrics();
    // A little room for the cell's own margins beyond the blanks around the text.
    const int wanted = fm.horizontalAdvance(QLatin1Char(' ') + text + QLatin1Char(' ')) + 6;
    if (colWidth(col) < wanted) setColWidth(col, wanted);
    if (row < 0) {
        setHeadingAlignment(col, alignmentCode);
        return;
    }
    cellItem(row, col);
    setCurrentCell(row, col);
    setCellAlignment(row, col, alignmentCode);
}

void FlexGrid::ajustaColuna(int col) {
    if (col < 0 || col >= columnCount()) return;
    const QFontMetrics fm = fontMetrics();
    int widest = horizontalHeader()->fontMetrics().horizontalAdvance(QLatin1Char(' ') + heading(col) +
                                                                     QLatin1Char(' '));
    for (int r = 0; r < rowCount(); ++r)
        widest = qMax(widest, fm.horizontalAdvance(QLatin1Char(' ') + textMatrix(r, col) + QLatin1Char(' ')));
    setColWidth(col, widest + 6);
}

void FlexGrid::setSortKeyColumn(int visibleCol, int keyCol) { m_sortKeys.insert(visibleCol, keyCol); }

void FlexGrid::sortOnColumn(int col, Qt::SortOrder order) {
    if (col < 0 || col >= columnCount()) return;
    m_sortColumn = col;
    m_sortOrder = order;
    const int key = m_sortKeys.value(col, col);
    if (key >= 0 && key < columnCount()) sortItems(key, order);
    horizontalHeader()->setSortIndicator(col, order);
}

void FlexGrid::onHeaderClicked(int col) {
    const Qt::SortOrder order = (col == m_sortColumn && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                                          : Qt::AscendingOrder;
    sortOnColumn(col, order);
}

QString FlexGrid::selectionAsText() const {
    int top = -1, bottom = -1, left = -1, right = -1;
    const auto ranges = selectedRanges();
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = top < 0 ? r.topRow() : qMin(top, r.topRow());
        bottom = qMax(bottom, r.bottomRow());
        left = left < 0 ? r.leftColumn() : qMin(left, r.leftColumn());
        right = qMax(right, r.rightColumn());
    }
    if (top < 0) {
        // Nothing selected: the current cell alone, as the old grid's Row/Col.
        if (currentRow() < 0 || currentColumn() < 0) return {};
        top = bottom = currentRow();
        left = right = currentColumn();
    }
    QString out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (colWidth(c) <= 0) continue;
            out += textMatrix(r, c);
            out += QLatin1Char('\t');
        }
        out += QLatin1Char('\r');
    }
    return out;
}

void FlexGrid::copySelectionToClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(selectionAsText());
}

void FlexGrid::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    int col = qMax(0, currentColumn());
    if (isColumnHidden(col))
        for (col = 0; col < columnCount() && isColumnHidden(col); ++col) {}
    setCurrentCell(row, qMin(col, columnCount() - 1));
    selectRow(row);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        copySelectionToClipboard();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace vexqz
