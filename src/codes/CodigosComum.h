#pragma once
// Small pieces the code-table windows share: the field description they give the register
// frame and the numeric test of typed codes.
#include <QString>

#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz::codigos {

// A text field of the frame: free text is cleaned of apostrophes when it loses focus and
// right-trimmed when loaded; pad says how it is normalised before a write.
RegisterWindow::Field campo(const QString& name, const QString& label, const QString& column, int width,
                            const QString& hint, bool freeText, RegisterWindow::Pad pad = RegisterWindow::Pad::Blank);

// True when the text reads as a number: blanks around, a sign and one decimal separator
// ("," or ".") allowed, so a value typed with either separator counts as a number.
bool ehNumero(const QString& texto);

}  // namespace vexqz::codigos
