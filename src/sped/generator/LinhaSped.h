#pragma once
// How a record line of the EFD-Contribuições file is formed and how stored values
// become field texts. Every field of every record passes through these routines, so
// the decimal comma, the date order and the removal of "|" and line breaks from stored
// text are decided in one place.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "common/TextoArquivo.h"

namespace vexqz {

// One record line, built field by field: "|REG|f1|...|fn|".
class LinhaSped {
public:
    explicit LinhaSped(const QString& registro);
    const QString& registro() const { return m_registro; }
    // Appends a field already formed (callers use the routines above).
    LinhaSped& operator<<(const QString& campo);
    LinhaSped& vazio(int quantos = 1);
    // The whole line without its line end.
    const QString& texto() const { return m_texto; }

private:
    QString m_registro;
    QString m_texto;
};

}  // namespace vexqz
