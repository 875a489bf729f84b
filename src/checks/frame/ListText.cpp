/*
 * Both overloads pass their text to fields::rightTrimmed, a variant after its conversion to a
 * string.
 */
#include "checks/frame/ListText.h"

#include "frame/Fields.h"

namespace vexqz::checks {

QString rightTrimmed(const QString& texto) { return fields::rightTrimmed(texto); }

QString rightTrimmed(const QVariant& valor) { return fields::rightTrimmed(valor.toString()); }

}  // namespace vexqz::checks
