/*
 * Builds field descriptions for the code-table windows and tests typed codes for being numeric.
 */
#include "codes/CodigosComum.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

namespace vexqz::codigos {

RegisterWindow::Field campo(const QString& name, const QString& label, const QString& column, int width,
                            const QString& hint, bool freeText, RegisterWindow::Pad pad) {
    RegisterWindow::Field f;
    f.name = name;
    f.label = label;
    f.column = column;
    f.width = width;
    f.hint = hint;
    f.freeText = freeText;
    f.pad = pad;
    return f;
}

// At least one digit is required, so blank text fails. "12," and ",5" pass; "1.234,5" fails
// because a second separator is not accepted.
bool ehNumero(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return numero.match(texto.trimmed()).hasMatch();
}


}  // namespace vexqz::codigos
