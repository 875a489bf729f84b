#pragma once
// Filling the register frame's grids from their queries: the cells of a row by its columns,
// the detail grids of the row shown and the share of the spare width.
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "frame/Fields.h"

class QSqlQuery;
class QWidget;

namespace vexqz {

class FlexGrid;

// A grid of the frame named name, a few rows tall at least (the rest of the height is its).
FlexGrid* newGrid(QWidget* parent, const QString& name, int rows);
// The cells of the current row of q under columns: formatted, right-trimmed where the column asks.
QStringList gridCells(const QSqlQuery& q, const QList<GridColumn>& columns);
// A detail grid emptied and headed, then (withRows) filled with the rows its query answers
// for params; a grid left with no row gets one blank row when detail asks. Database errors
// are thrown to the caller.
void fillDetailGrid(FlexGrid* grid, const DetailGrid& detail, bool withRows, const QVariantList& params);
// The register grid emptied, headed and filled with the rows of q: cells sized (a column
// without heading kept at no width), and with wrap the rows four lines tall whenever the
// columns outgrow the grid. natural receives the stretched columns' widths before sharing.
void fillRegisterGrid(FlexGrid* grid, const QList<GridColumn>& columns, QSqlQuery&& q, bool wrap,
                      const QList<int>& stretched, QHash<int, int>& natural);
// The stretched columns share what the others leave of the grid's width; without wrapping
// they never become narrower than their natural widths (their widths when not given), and one
// that another shown column follows never wider.
void shareSpareWidth(FlexGrid* grid, const QList<int>& stretched, const QHash<int, int>& natural, bool wrap);

}  // namespace vexqz
