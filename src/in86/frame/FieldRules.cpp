/*
 * Turns typed text and database values into amounts, dates and fixed-width text; unreadable input
 * gives an empty or invalid result, or zero from typedAmount.
 */
#include "in86/frame/FieldRules.h"

#include "common/Regras.h"

#include <QDateTime>

namespace vexqz::in86 {

Valor typedAmount(const QString& text) { return Valor::parse(text).value_or(Valor{}); }

std::optional<Valor> readAmount(QString& text, int decimals, bool withNegative) {
    const std::optional<Valor> v = Valor::parse(text.trimmed());
    // The limit is compared with the whole part, decimals left out. A refusal leaves the caller's
    // text as typed.
    if (!v || (!withNegative && v->raw() < 0) || v->raw() / Valor::kEscala > kMaximoValor) return std::nullopt;
    text = v->toDisplay(decimals);
    return v;
}

Valor absoluteAmount(Valor v) { return v.raw() < 0 ? -v : v; }

QDate typedDate(const QString& ddmmyyyy) { return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy")); }

QDate hostDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // Ten characters hold the ISO date, so "2024-05-31 10:20:00" loses its time before parsing.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString fixedText(const QVariant& v, int width) { return v.toString().leftJustified(width, QLatin1Char(' '), true); }

bool onlyDigits(const QString& text) {
    return !text.isEmpty() && allDigits(text);
}

}  // namespace vexqz::in86
