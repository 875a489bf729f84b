#pragma once
// What the IN86 check tests do to a window: set its filters and boxes as a user would, and read
// the listed rows back.
#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include "checks/in86/In86CheckWindow.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks::teste {

// "field=value" (txtCampo: the value kind), "box" (tick) and "-box" (untick) settings.
inline void ajusta(In86CheckWindow& w, const QStringList& ajustes) {
    for (const QString& a : ajustes) {
        if (a.contains(QLatin1Char('='))) {
            const QString nome = a.section(QLatin1Char('='), 0, 0), v = a.section(QLatin1Char('='), 1);
            if (nome == QLatin1String("txtCampo")) w.txtCampo()->setCurrentText(v);
            else w.setValor(nome, v);
        } else if (a.startsWith(QLatin1Char('-'))) {
            w.caixa(a.mid(1))->setChecked(false);
        } else {
            w.caixa(a)->setChecked(true);
        }
    }
}

// The listed rows as "column a/column b" pairs, each cell without its trailing blanks.
inline QString linhas(const In86CheckWindow& w, int a, int b) {
    auto texto = [&w](int r, int c) {
        QString t = w.grade()->textMatrix(r, c);
        while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
        return t;
    };
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << texto(r, a) + QLatin1Char('/') + texto(r, b);
    return out.join(QLatin1Char(' '));
}

}  // namespace vexqz::checks::teste
