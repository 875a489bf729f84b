/*
 * Builds a record line in one growing string: the constructor writes "|REG|" and each later field,
 * filled or empty, brings its own closing bar.
 */
#include "sped/generator/LinhaSped.h"


namespace vexqz {

LinhaSped::LinhaSped(const QString& registro) : m_registro(registro) {
    m_texto.reserve(160);
    m_texto += QLatin1Char('|') + registro + QLatin1Char('|');
}

LinhaSped& LinhaSped::operator<<(const QString& campo) {
    m_texto += campo;
    m_texto += QLatin1Char('|');
    return *this;
}

LinhaSped& LinhaSped::vazio(int quantos) {
    for (int i = 0; i < quantos; ++i) m_texto += QLatin1Char('|');
    return *this;
}

}  // namespace vexqz
