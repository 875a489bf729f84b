/*
 * Overlays a writer's own field choices on a listed layout and hands the result to a record
 * builder.
 */
#include "in86/frame/LayoutFields.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

LayoutIN86 layoutWithFields(const QString& tabela, const QString& variante, const QList<FieldWriting>& campos) {
    LayoutIN86 l = LayoutArquivo(tabela, variante);
    for (CampoLayout& c : l.campos)
        for (const FieldWriting& d : campos) {
            // Fields pair by seq, so campos may come in any order; for a repeated seq the last
            // entry wins.
            if (d.seq != c.seq) continue;
            c.formato = d.formato;
            c.coluna = QString::fromLatin1(d.coluna);
            c.decimais = d.decimais;
            c.constante = QString::fromLatin1(d.constante);
        }
    return l;
}

MontadorRegistro recordBuilder(const DocumentTable& t, const QList<FieldWriting>& campos, const QString& variante) {
    return MontadorRegistro(layoutWithFields(t.config().table, variante, campos), keyNames(t, 2));
}

}  // namespace vexqz::in86
