/*
 * Brings a note number to the key's fixed width, or refuses it.
 */
#include "in86/frame/NumeroNotaHost.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

NumeroNota NumeroNotaHost(const QString& numero, int largura) {
    const QString t = numero.trimmed();
    if (t.isEmpty()) return {{}, u"número da nota em branco"_s};
    // The last character is kept even if zero: at width 6, "000" gives "000000" and "00123" gives
    // "000123".
    qsizetype i = 0;
    while (i < t.size() - 1 && t.at(i) == u'0') ++i;
    const QString significativo = t.mid(i);
    if (significativo.size() > largura)
        return {{}, u"número da nota %1 com mais de %2 caracteres significativos"_s.arg(t).arg(largura)};
    return {significativo.rightJustified(largura, u'0'), {}};
}

}  // namespace vexqz::in86
