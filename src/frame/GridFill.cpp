#include "frame/GridFill.h"

#include <QEvent>
#include <QHeaderView>
#include <QSqlQuery>

#include "platform/Database.h"
#include "platform/FlexGrid.h"

namespace vexqz {

namespace {
// What a grid's columns leave free at its right (400 twips): its share of spare width stops there.
constexpr int kRightMargin = 27;

// Gives a detail grid's spare column what the other columns leave of the view, at each fill and
// again whenever the view widens (its window grown for another grid's columns after the fill).
class SpareWidthFollower : public QObject {
public:
    static constexpr const char* kName = "spareWidthFollower";
    SpareWidthFollower(FlexGrid* grid, int col) : QObject(grid), m_grid(grid), m_col(col) {
        setObjectName(QLatin1String(kName));
        grid->viewport()->installEventFilter(this);
    }
    void give() const { m_grid->giveSpareWidth(m_col, m_grid->viewport()->width() - kRightMargin); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) give();
        return false;
    }

private:
    FlexGrid* m_grid;
    int m_col;
};

void followSpareWidth(FlexGrid* g, int col) {
    // One per grid, found by its name (it has no meta-object of its own to be cast to).
    auto* follower = static_cast<SpareWidthFollower*>(
        g->findChild<QObject*>(QLatin1String(SpareWidthFollower::kName), Qt::FindDirectChildrenOnly));
    if (!follower) follower = new SpareWidthFollower(g, col);
    follower->give();
}
}  // namespace

FlexGrid* newGrid(QWidget* parent, const QString& name, int rows) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(name);
    g->setPreferredHeight(parent->fontMetrics().height() * rows + 24);
    return g;
}

QStringList gridCells(const QSqlQuery& q, const QList<GridColumn>& columns) {
    QStringList cells;
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn& col = columns.at(c);
        const QString t = col.format ? col.format(q.value(c)) : q.value(c).toString();
        cells << (col.trim ? fields::rightTrimmed(t) : t);
    }
    return cells;
}

void fillDetailGrid(FlexGrid* g, const DetailGrid& d, bool withRows, const QVariantList& params) {
    g->clearRows();
    QStringList headings;
    for (const GridColumn& c : d.columns) headings << c.heading;
    g->setHeadings(headings);
    // Every column from no width: each is then as wide as its widest text with a blank on each side
    // (a column's default width stood as a floor under a short one).
    for (int c = 0; c < d.columns.size(); ++c) g->setColWidth(c, 0);
    for (int c = 0; c < d.columns.size(); ++c) {
        const GridColumn& col = d.columns.at(c);
        g->ajustaCelula(-1, c, col.align, col.headingSample.isEmpty() ? headings.at(c) : col.headingSample);
    }
    if (withRows) {
        QSqlQuery q = gBancoDados().select(d.sql, params);
        while (q.next()) {
            const QStringList cells = gridCells(q, d.columns);
            const int row = g->addRow(cells);
            for (int c = 0; c < d.columns.size(); ++c) {
                const GridColumn& col = d.columns.at(c);
                g->ajustaCelula(row, c, col.align, col.sample.isEmpty() ? cells.at(c) : col.sample);
            }
        }
    }
    if (d.blankRow && g->rows() == 0) g->addRow();
    if (d.spareColumn >= 0) followSpareWidth(g, d.spareColumn);
    // Fitting the cells leaves the grid on the last column: open it at its start.
    if (g->rows() > 0) g->setCurrentPosition(0, 0);
}

void fillRegisterGrid(FlexGrid* g, const QList<GridColumn>& cols, QSqlQuery&& q, bool wrap, const QList<int>& stretched,
                      QHash<int, int>& natural) {
    const int n = int(cols.size());
    g->setUpdatesEnabled(false);
    g->clearRows();
    QStringList headings;
    for (const GridColumn& c : cols) headings << c.heading;
    g->setHeadings(headings);
    for (int c = 0; c < n; ++c) g->setColWidth(c, 0);
    const int baseHeight = g->verticalHeader()->defaultSectionSize();
    for (int c = 0; c < n; ++c) {
        const GridColumn& col = cols.at(c);
        if (!col.heading.isEmpty())
            g->ajustaCelula(-1, c, wrap ? 0 : col.align, col.headingSample.isEmpty() ? col.heading : col.headingSample);
    }
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < n; ++c) sum += g->colWidth(c);
        return sum;
    };
    while (q.next()) {
        const QStringList cells = gridCells(q, cols);
        const int row = g->addRow(cells);
        for (int c = 0; c < n; ++c) {
            const GridColumn& col = cols.at(c);
            if (!col.heading.isEmpty())
                g->ajustaCelula(row, c, wrap ? 0 : col.align, col.sample.isEmpty() ? cells.at(c) : col.sample);
        }
        if (wrap && total() > g->viewport()->width() - kRightMargin) {
            g->setRowHeight(row, baseHeight * 4);
            shareSpareWidth(g, stretched, natural, wrap);
        }
    }
    for (int c = 0; c < n; ++c)
        if (cols.at(c).heading.isEmpty()) g->setColWidth(c, 0);
    natural.clear();
    for (int c : stretched) natural.insert(c, g->colWidth(c));
    if (g->rows() == 0) g->addRow();
    else shareSpareWidth(g, stretched, natural, wrap);
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void shareSpareWidth(FlexGrid* g, const QList<int>& stretched, const QHash<int, int>& natural, bool wrap) {
    if (stretched.isEmpty()) return;
    int fixed = 0;
    for (int c = 0; c < g->cols(); ++c)
        if (!stretched.contains(c)) fixed += g->colWidth(c);
    const int share = (g->viewport()->width() - kRightMargin - fixed) / int(stretched.size());
    for (int c : stretched) {
        const int own = natural.value(c, g->colWidth(c));
        int w = wrap ? share : qMax(own, share);
        // Widened amid other columns, a text stood far apart from its neighbours': only a column
        // no other shown column follows takes more than its own width (a wrapped one may take less).
        if (w > own && g->shownColumnAfter(c, stretched)) w = own;
        if (w > 0) g->setColWidth(c, w);
    }
}

}  // namespace vexqz
