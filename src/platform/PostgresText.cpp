#include "platform/PostgresText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <cstdlib>
#include <postgresql/libpq-fe.h>

namespace vexqz::pgtext {

namespace {

// A plain decimal of at most 15 digits ("-1234.5600", as the server writes amounts) as the
// nearest double: its digits and the power of ten are both exact doubles, so one division
// rounds it as the general reading does, at a fraction of its cost. False for anything else.
bool shortDecimal(const char* v, double& d) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *v == '-';
    if (negative) ++v;
    std::int64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; *v; ++v) {
        if (*v == '.' && !point) {
            point = true;
            continue;
        }
        if (*v < '0' || *v > '9' || ++count > 15) return false;
        digits = digits * 10 + (*v - '0');
        if (point) ++decimals;
    }
    if (count == 0) return false;
    d = double(digits) / kPowers[decimals];
    if (negative) d = -d;
    return true;
}

int digitsAt(const char* v, int n) {
    int x = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i] < '0' || v[i] > '9') return -1;
        x = x * 10 + (v[i] - '0');
    }
    return x;
}

}  // namespace

QMetaType::Type columnType(unsigned int oid) {
    switch (oid) {
    case 16:  // bool
        return QMetaType::Bool;
    case 20:  // int8
        return QMetaType::LongLong;
    case 21:  // int2
    case 23:  // int4
    case 24:  // regproc
    case 26:  // oid
    case 28:  // xid
    case 29:  // cid
        return QMetaType::Int;
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
        return QMetaType::Double;
    case 702:   // abstime
    case 703:   // reltime
    case 1082:  // date
        return QMetaType::QDate;
    case 1083:  // time
    case 1266:  // timetz
        return QMetaType::QTime;
    case 1114:  // timestamp
    case 1184:  // timestamptz
        return QMetaType::QDateTime;
    case 17:  // bytea
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

QVariant value(unsigned int oid, const char* v, qsizetype length, QSql::NumericalPrecisionPolicy precision) {
    const QMetaType::Type kind = columnType(oid);
    if (!v) return QVariant(QMetaType(kind), nullptr);
    switch (kind) {
    case QMetaType::Bool:
        return QVariant(v[0] == 't');
    case QMetaType::LongLong: {
        const QByteArray b = QByteArray::fromRawData(v, length);
        return v[0] == '-' ? QVariant(b.toLongLong()) : QVariant(b.toULongLong());
    }
    case QMetaType::Int:
        return QVariant(std::atoi(v));
    case QMetaType::Double: {
        if (oid == 1700 && precision == QSql::HighPrecision) return QVariant(QString::fromLatin1(v, length));
        double d = 0;
        bool ok = shortDecimal(v, d);
        if (!ok) d = QByteArray::fromRawData(v, length).toDouble(&ok);
        if (!ok) {
            if (qstricmp(v, "NaN") == 0) d = qQNaN();
            else if (qstricmp(v, "Infinity") == 0) d = qInf();
            else if (qstricmp(v, "-Infinity") == 0) d = -qInf();
            else return {};
        }
        if (oid == 1700) {
            if (precision == QSql::LowPrecisionInt64) return QVariant(qlonglong(d));
            if (precision == QSql::LowPrecisionInt32) return QVariant(int(d));
        }
        return QVariant(d);
    }
    case QMetaType::QDate: {
        // The ISO date the server writes, read without the general parser; anything else through it.
        if (length == 10 && v[4] == '-' && v[7] == '-') {
            const int y = digitsAt(v, 4), m = digitsAt(v + 5, 2), d = digitsAt(v + 8, 2);
            if (y > 0 && m >= 0 && d >= 0) return QVariant(QDate(y, m, d));
        }
        return QVariant(QDate::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    }
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    case QMetaType::QDateTime: {
        // A zone the server writes as hours alone ("+03") is read with its minutes.
        QString t = QString::fromLatin1(v, length);
        if (t.size() > 3 && (t.at(t.size() - 3) == u'+' || t.at(t.size() - 3) == u'-')) t += u":00";
        return QVariant(QDateTime::fromString(t, Qt::ISODate).toLocalTime());
    }
    case QMetaType::QByteArray: {
        size_t n = 0;
        unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(n));
        PQfreemem(data);
        return QVariant(b);
    }
    default:
        return QVariant(QString::fromUtf8(v, length));
    }
}

QByteArray numbered(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

}  // namespace vexqz::pgtext
