#pragma once
// A PostgreSQL value in the server's text form, taken as Qt's PostgreSQL driver takes it: a
// routine that reads rows through the client library itself hands its callers the very values
// (kind, null, digits) a read through the driver would, on a connection the driver opened (its
// date style and encoding).
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtSql/qtsqlglobal.h>

namespace vexqz::pgtext {

// The kind the driver gives a column of the server's type (its type's oid).
QMetaType::Type columnType(unsigned int oid);
// A column's value of type oid from its text, nul-terminated, length bytes long; null (of the
// column's kind) when text is null.
QVariant value(unsigned int oid, const char* text, qsizetype length,
               QSql::NumericalPrecisionPolicy precision = QSql::LowPrecisionDouble);
// The statement with the server's numbered placeholders ($1, $2 ...) for Qt's ? outside quoted text.
QByteArray numbered(const QString& sql);

}  // namespace vexqz::pgtext
