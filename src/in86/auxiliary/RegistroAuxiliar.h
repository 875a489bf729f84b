#pragma once
// What the three IN86 auxiliary registers (participants, items, earnings and deductions)
// share: the inclusion-date column of their grids, their date field, and the two buttons
// that open the import chooser and the file generator.
#include "frame/CodeTableWindow.h"
#include "in86/frame/NoteFields.h"

namespace vexqz::in86 {

// The grid column of a stored YYYYMMDD date shown DD/MM/YYYY, sorted by the hidden raw
// column sortKey (ascending on its first click).
RegisterWindow::GridColumn colunaDataAtualizacao(int sortKey);
// The same under another heading.
RegisterWindow::GridColumn colunaData(const QString& heading, int sortKey);
// A hidden grid column (the raw date).
RegisterWindow::GridColumn colunaOculta();
// The "Inclusão / Ult. Atualização" field of DATAATUALIZACAO: typed DD/MM/YYYY, F2 calendar,
// checked on Enter; a stored text that is no date shows today.
RegisterWindow::Field campoDataAtualizacao(int row, int col = 0);
// A plain text field of the register (row -1: the next row).
RegisterWindow::Field campoTexto(const QString& name, const QString& label, int width, const QString& hint,
                                 int row = -1, int col = 0, int span = 1);


// Adds "I&mportação" (the import chooser, the register and its menu entry disabled meanwhile)
// and "&Gera Arquivo" (the generator built by gerador, likewise) to a register window.
void adicionaImportacaoGeracao(RegisterWindow* janela, QPushButton* importar, QPushButton* gerar,
                               std::function<QWidget*()> gerador);

// A key field that stands for a list of codes (a list box in the window's design): a
// drop-down at its right edge (also F4 and Alt+Down) offers the codes in their order; the
// one picked is written into the field and Enter follows, so its check runs as after typing.
void ofereceOpcoes(QWidget* campo, const QStringList& opcoes);

}  // namespace vexqz::in86
