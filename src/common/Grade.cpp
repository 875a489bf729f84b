/*
 * Adjusts, hides and copies cells of the query grids, the shorter routines forwarding to those
 * that take a grid. A call without a window resolves the active one, then the grid by name, and
 * passes the result on unchecked. That works because the routines that touch a grid ignore a null
 * one, so a window without the grid makes the call do nothing.
 */
#include "common/Grade.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/FlexGrid.h"

namespace vexqz {

namespace {
const QString kGradeConsulta = QStringLiteral("grdconsulta");
const QString kGradeConsultaT = QStringLiteral("grdconsultaT");
}  // namespace

QWidget* JanelaAtiva() {
    QWidget* ativa = QApplication::activeWindow();
    if (!ativa) return nullptr;
    // A dialog in front, having no such area, is answered itself, as is a main window whose area
    // has no active child.
    if (auto* area = ativa->findChild<QMdiArea*>()) {
        if (QMdiSubWindow* sub = area->activeSubWindow()) return sub->widget();
    }
    return ativa;
}

FlexGrid* GradeDaJanela(QWidget* janela, const QString& nome) {
    if (!janela) return nullptr;
    // findChild looks only at descendants, hence the separate test of the window. A window of that
    // name but another type still has its children searched.
    if (janela->objectName() == nome)
        if (auto* g = qobject_cast<FlexGrid*>(janela)) return g;
    return janela->findChild<FlexGrid*>(nome);
}

void OcultaColunasGrid(FlexGrid* grade, int n) {
    if (!grade) return;
    // Both bounds apply: n = 5 on a grid of 3 columns hides columns 0 to 2, and an n of 0 or less
    // hides none.
    for (int c = 0; c < n && c < grade->cols(); ++c) grade->setColWidth(c, 0);
}

void OcultaColunasConsulta(int n) { OcultaColunasGrid(GradeDaJanela(JanelaAtiva(), kGradeConsulta), n); }

void AjustaCelulaGrid(FlexGrid* grade, int linha, int coluna, int alinhamento, const QString& texto) {
    if (grade) grade->ajustaCelula(linha, coluna, alinhamento, texto);
}

void AjustaCelulaForm(int flag, QWidget* janela, int linha, int coluna, int alinhamento, const QString& texto) {
    AjustaCelulaGrid(GradeDaJanela(janela, flag == 1 ? kGradeConsulta : kGradeConsultaT), linha, coluna, alinhamento,
                     texto);
}

void AjustaCelulaConsulta(int linha, int coluna, int alinhamento, const QString& texto) {
    AjustaCelulaForm(1, JanelaAtiva(), linha, coluna, alinhamento, texto);
}

void AjustaCelulaConsultaOuT(int flag, int linha, int coluna, int alinhamento, const QString& texto) {
    AjustaCelulaForm(flag, JanelaAtiva(), linha, coluna, alinhamento, texto);
}

void CopiaSelecaoGrid(FlexGrid* grade) {
    if (grade) grade->copySelectionToClipboard();
}

}  // namespace vexqz
