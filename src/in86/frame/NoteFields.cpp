/*
 * Prepares Field descriptions so that dates and numbers are kept in the registers' stored form,
 * and collects the header values that a note's detail copies on insert.
 */
#include "in86/frame/NoteFields.h"

#include "in86/auxiliary/RegistroAuxiliar.h"

namespace vexqz::in86 {

Field storedDate(Field field, const QString& column) {
    field.column = column;
    field.kind = FieldKind::Date;
    field.ownCheck = true;
    field.dateAsStored = true;
    field.pad = Pad::Zero;
    return field;
}

Field calendarDate(const QString& name, const QString& label, const QString& column, const QString& hint) {
    Field f = campoTexto(name, label, 0, hint);
    f.calendar = true;
    // storedDate comes last, so its column, kind and padding replace those that campoTexto gave.
    return storedDate(f, column);
}

Field storedNumber(Field field, const QString& column, FieldKind kind, int decimals) {
    field.column = column;
    field.kind = kind;
    field.decimals = decimals;
    field.ownCheck = true;
    field.nullAsZero = true;
    return field;
}

QList<QPair<QString, QVariant>> headerCopies(const QVector<Field>& shownFields,
                                             const std::function<QString(const QString& name)>& shownValue) {
    QList<QPair<QString, QVariant>> out;
    for (const Field& f : shownFields) {
        // An editable field belongs to the detail itself, and one without a column has nowhere to
        // be kept.
        if (!f.readOnly || f.column.isEmpty()) continue;
        const QString shown = shownValue(f.name);
        // Text is padded here; other kinds are converted from the shown form by fields::stored.
        out << qMakePair(f.column, f.kind == FieldKind::Text ? QVariant(fields::padded(shown, f.width, f.pad))
                                                            : fields::stored(f, shown));
    }
    return out;
}

}  // namespace vexqz::in86
