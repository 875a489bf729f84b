#pragma once
// The text imports of the employee (151 characters) and payroll (51 characters) registers,
// into the unit typed in the window. They check the line's layout only: the registers'
// further rules (CPF check digits, dates in order) are not theirs.
#include <QWidget>

namespace vexqz {

QWidget* novoFrmMovQZFolEItx();
QWidget* novoFrmMovQZFolPItx();

}  // namespace vexqz
