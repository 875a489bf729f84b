#pragma once
// Grid helpers of the query and check windows, on vexqz::FlexGrid. A routine given no window
// finds its grid by name (`grdconsulta`, `grdconsultaT`) in the active window: the main
// window's active child (or the application's active window). Every routine also has a form
// that takes the window or the grid, which the windows use.
// Rows follow FlexGrid: data rows from 0, row -1 the heading.
#include <QString>

class QWidget;

namespace vexqz {

class FlexGrid;

// The main window's active child window, else the application's active window; nullptr when none.
QWidget* JanelaAtiva();
// The grid of that name in a window (the window itself when it is that grid); nullptr when none.
FlexGrid* GradeDaJanela(QWidget* janela, const QString& nome);

// Width 0 for columns 0..n-1 (each grows again when a cell of it is adjusted).
void OcultaColunasConsulta(int n);   // `grdconsulta` of the active window
void OcultaColunasGrid(FlexGrid* grade, int n);

// Widens the column to " text " when narrower, makes (row, col) current and sets its alignment
// (0 left-top, 1 left-centre, 4 centre, 6 right-top, 7 right-centre). The text is not written.
void AjustaCelulaConsulta(int linha, int coluna, int alinhamento, const QString& texto);
// On `grdconsulta` when flag is 1, on `grdconsultaT` otherwise.
void AjustaCelulaConsultaOuT(int flag, int linha, int coluna, int alinhamento, const QString& texto);
void AjustaCelulaGrid(FlexGrid* grade, int linha, int coluna, int alinhamento, const QString& texto);
// As AjustaCelulaConsultaOuT on the grids of the given window.
void AjustaCelulaForm(int flag, QWidget* janela, int linha, int coluna, int alinhamento, const QString& texto);

// F2 on a grid: the selected block to the clipboard as text, columns of width 0 left out, every
// cell followed by TAB and every row by CR.
void CopiaSelecaoGrid(FlexGrid* grade);

}  // namespace vexqz
