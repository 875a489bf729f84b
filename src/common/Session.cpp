/*
 * Keeps the single login state, built on first use, and pads or cuts column texts.
 */
#include "common/Session.h"

namespace vexqz {

Session& gSessao() {
    static Session s;
    return s;
}

QString padTexto(const QString& text, int width) {
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

}  // namespace vexqz
