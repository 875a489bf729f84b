/*
 * Converts a column's value to the text a field shows and back, with the check of typed text in
 * between. shown serves the load, check normalises typed text in place, and stored builds the
 * value to bind, each branching on the field's kind. stored reports no error: an unreadable number
 * becomes zero and an unreadable date usually a blank or null one, so the check has to come first.
 * No state is kept between calls.
 */
#include "frame/Fields.h"

#include <QDate>

#include "common/Valor.h"
#include "common/Regras.h"

namespace vexqz::fields {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

QDate dateOf(const QString& shown) { return dataDeDigitos(shown.trimmed()); }

// A "YYYYMMDD" text shown as DDMMYYYY whether or not it is a date; a text of another length
// as stored, so a row written by an import with a damaged date shows what it holds.
QString storedDateAsIs(const QString& stored) {
    // "20241399" shows as "99132024", and stored turns that back into "20241399" when dateAsStored
    // is set.
    const QString s = stored.trimmed();
    if (s.isEmpty() || s == QLatin1String("00000000")) return {};
    if (s.size() != 8) return s;
    return s.mid(6, 2) + s.mid(4, 2) + s.left(4);
}

}  // namespace

int decimals(const Field& field) {
    // Zero is a real choice here (no decimals); only a negative value falls back to the kind's.
    if (field.decimals >= 0) return field.decimals;
    switch (field.kind) {
    case FieldKind::Amount: return 2;
    case FieldKind::Quantity: return 3;
    case FieldKind::Rate: return 4;
    default: return 0;
    }
}

bool numeric(const Field& field) {
    return field.kind == FieldKind::Amount || field.kind == FieldKind::Quantity || field.kind == FieldKind::Rate;
}

int shownWidth(const Field& field) {
    if (!numeric(field)) return field.width;
    // The most digits the width lets the user type, with their thousands marks and the decimals.
    const int digitos = qMax(field.width, 1);
    const int d = decimals(field);
    // An Amount of width 10 gives 10 digits + 3 thousands marks + 3 for the comma and two decimals
    // = 16.
    return qMax(field.width, digitos + (digitos - 1) / 3 + (d > 0 ? d + 1 : 0));
}

// The qualifier is needed: unqualified, the name would find this function itself and recurse
// without end.
QString rightTrimmed(QString text) { return vexqz::rightTrimmed(text); }

QString padded(const QString& text, int width, Pad pad) {
    switch (pad) {
    case Pad::Blank: return brancos(text, width);
    // Trimmed first, so that blanks do not take the place of zeros: "12 " at width 5 gives
    // "00012".
    case Pad::Zero: return zeros(text.trimmed(), width);
    case Pad::None: break;
    }
    return text;
}

QString shown(const Field& field, const QVariant& stored) {
    if (field.shownAs) return field.shownAs(stored);
    if (field.kind == FieldKind::Date) {
        if (field.dateAsStored && field.dateColumn == DateColumn::Text) return storedDateAsIs(stored.toString());
        QDate d;
        if (field.dateColumn == DateColumn::Date) d = dataDoBanco(stored);
        else d = QDate::fromString(stored.toString().trimmed(), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
    }
    if (numeric(field))
        return stored.isNull() && !field.nullAsZero ? QString() : Valor::fromVariant(stored).toDisplay(decimals(field));
    return field.freeText ? rightTrimmed(stored.toString()) : stored.toString();
}

QVariant stored(const Field& field, const QString& shown) {
    if (field.storedAs) return field.storedAs(shown);
    if (field.kind == FieldKind::Date) {
        const QDate d = dateOf(shown);
        // The null keeps the QDate type, so the column is bound as an empty date and not as text.
        // dateAsStored plays no part for a DATE column.
        if (field.dateColumn == DateColumn::Date) return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
        if (d.isValid()) return d.toString(QStringLiteral("yyyyMMdd"));
        // Text that is no date is kept, reordered, where the window's own check let it pass.
        const QString typed = shown.trimmed();
        if (field.dateAsStored && !typed.isEmpty()) return typed.mid(4, 4) + typed.mid(2, 2) + typed.left(2);
        return padded(QString(), 8, field.pad);
    }
    if (numeric(field)) return Valor::parse(shown).value_or(Valor{}).toVariant(decimals(field));
    QString v = shown;
    if (field.freeText) v = tiraApostrofo(v);
    // Padding comes after the apostrophes are cleaned, so the cleaning cannot change the final
    // width.
    return padded(v, field.width, field.pad);
}

QString check(const Field& field, QString& shown) {
    if (field.ownCheck) return {};
    if (blank(shown)) {
        if (!field.blankMessage.isEmpty()) return field.blankMessage;
        // A blank code allowed through is still filled to its width, so with Pad::Zero it becomes
        // all zeros.
        if (field.kind == FieldKind::Code) shown = padded(QString(), field.width, field.pad);
        return {};
    }
    switch (field.kind) {
    case FieldKind::Date: {
        const QDate d = dateOf(shown);
        if (!d.isValid()) return field.invalidMessage.isEmpty() ? kMsgDataInvalida : field.invalidMessage;
        // A six-digit date is shown again with its full year.
        shown = d.toString(QStringLiteral("ddMMyyyy"));
        return {};
    }
    case FieldKind::Amount:
    case FieldKind::Quantity:
    case FieldKind::Rate: {
        const std::optional<Valor> v = Valor::parse(shown);
        if (!v) return field.invalidMessage.isEmpty() ? kMsgValorInvalido : field.invalidMessage;
        shown = v->toDisplay(decimals(field));
        return {};
    }
    case FieldKind::Code:
        shown = padded(tiraApostrofo(shown), field.width, field.pad);
        return {};
    default: return {};
    }
}

}  // namespace vexqz::fields
