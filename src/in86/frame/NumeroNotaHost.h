#pragma once
// The register's form of a note number read from the host: the number trimmed, without the
// leading zeros beyond the key's width, zero-filled to that width (6 for the goods notes and
// the own service notes, 9 for the service notes of third parties). A number with more
// significant characters than the width cannot be kept without making two notes one, so it is
// refused with its reason and the import lists it; so is a blank one.
#include <QString>

namespace vexqz::in86 {

struct NumeroNota {
    QString numero;  // the key's form; empty when refused
    QString motivo;  // why it was refused; empty when accepted
    bool valido() const { return motivo.isEmpty(); }
};

NumeroNota NumeroNotaHost(const QString& numero, int largura = 6);

}  // namespace vexqz::in86
