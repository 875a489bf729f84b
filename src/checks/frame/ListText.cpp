#include "checks/frame/ListText.h"

namespace vexqz::checks {

QString rightTrimmed(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1).isSpace()) --n;
    return texto.left(n);
}

QString rightTrimmed(const QVariant& valor) { return rightTrimmed(valor.toString()); }

}  // namespace vexqz::checks
