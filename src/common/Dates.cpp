/*
 * Builds pieces of SQL text for several database dialects, reads the server's clock and rearranges
 * date texts. The dialect-dependent builders resolve their dialect through one helper, so an empty
 * argument falls back to the session's. DataServidor instead takes its dialect from the open
 * connection, so the session's setting does not touch the statement it runs. CaptionJanela gets
 * its time from there, and so costs a query whenever the database is open. The literal builders
 * check their text first and answer an empty one for what they refuse.
 */
#include "common/Dates.h"

#include "common/Regras.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

namespace {
QString dialetoEfetivo(const QString& dialeto) {
    return dialeto.isEmpty() ? gSessao().gDialetoSQL : dialeto;
}

// Names are compared exactly, case included. Any name but these two, even an unknown one, falls in
// the "||" group, whereas the literal builders answer an unknown dialect with an empty text.
bool usaMais(const QString& dialeto) {
    const QString d = dialetoEfetivo(dialeto);
    return d == QLatin1String("SQLSERVER") || d == QLatin1String("SYBASESRV");
}

// Compared as text, so yy must be two digits: "89" gives "20" (2089) and "90" gives "19" (1990).
QString seculo(const QString& yy) { return yy < QLatin1String("90") ? QStringLiteral("20") : QStringLiteral("19"); }
}  // namespace

QString ExpressaoDataServidor(const QString& dialeto) {
    const QString d = dialetoEfetivo(dialeto);
    if (d == QLatin1String("ORACLE")) return QStringLiteral("SYSDATE");
    if (d == QLatin1String("SYBASESRV") || d == QLatin1String("SQLSERVER")) return QStringLiteral("GETDATE()");
    if (d == QLatin1String("SYBASEANY")) return QStringLiteral("NOW(*)");
    // Comes out as text like 2024-03-05 14:07:09, as does the TO_CHAR below. DataServidor parses
    // exactly that layout; a fraction of a second or a time zone would make its parse fail.
    if (d == QLatin1String("SQLITE")) return QStringLiteral("datetime('now', 'localtime')");
    if (d == QLatin1String("POSTGRESQL")) return QStringLiteral("TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
    return {};
}

QString SqlDataServidor(const QString& dialeto) {
    const QString d = dialetoEfetivo(dialeto);
    const QString expr = ExpressaoDataServidor(d);
    // Without this stop a dialect lacking a clock would get a SELECT with no expression in it.
    if (expr.isEmpty()) return {};
    // Our two databases answer without a table, so an empty EMPRESA does not hide the server's clock.
    if (d == QLatin1String("SQLITE") || d == QLatin1String("POSTGRESQL"))
        return QStringLiteral("SELECT ") + expr + QStringLiteral(" as Agora");
    // The clock is read once per EMPRESA row; DISTINCT folds those equal rows into one.
    return QStringLiteral("SELECT ") + QStringLiteral(" DISTINCT ") + expr + QStringLiteral(" as Agora ") +
           QStringLiteral(" FROM EMPRESA ");
}

QDateTime DataServidor() {
    Database& db = gBancoDados();
    if (!db.isOpen()) return QDateTime::currentDateTime();
    try {
        // The dialect is named from the backend in use, since gDialetoSQL may hold one this
        // connection does not speak.
        const QString sql =
            SqlDataServidor(db.backend() == Backend::PostgreSQL ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE"));
        const QDateTime dt =
            QDateTime::fromString(db.scalar(sql).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A missing or unreadable answer gives an invalid date-time and falls through to the local
        // clock.
        if (dt.isValid()) return dt;
    } catch (const DatabaseError&) {
    }
    // Also reached after a database error, which is swallowed here: the caller gets no sign of
    // which clock answered.
    return QDateTime::currentDateTime();
}

// The time is that of the call; the caption does not advance unless it is built again.
QString CaptionJanela(const QString& titulo) {
    const Session& s = gSessao();
    return titulo + QStringLiteral(" - ") + s.gMatricula.trimmed() + QStringLiteral(" (") + s.gNomeAbrev.trimmed() +
           QStringLiteral(") - ") + DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString LiteralData(const QString& ddmmyyyy, const QString& dialeto) {
    // Digits alone are not enough: "31022024" has eight of them but names no day, and gives an
    // empty text.
    if (ddmmyyyy.size() != 8 || !allDigits(ddmmyyyy) ||
        !QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy")).isValid())
        return {};
    const QString dd = ddmmyyyy.mid(0, 2), mm = ddmmyyyy.mid(2, 2), yyyy = ddmmyyyy.mid(4, 4);
    const QString d = dialetoEfetivo(dialeto);
    if (d == QLatin1String("ORACLE")) return QStringLiteral("TO_DATE('") + ddmmyyyy + QStringLiteral("','DDMMYYYY')");
    // The only form without quotes or delimiters: "05032024" gives 03/05/2024, month first.
    if (d == QLatin1String("SQLBASE")) return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yyyy;
    if (d == QLatin1String("ACCESS")) return QLatin1Char('#') + mm + QLatin1Char('/') + dd + QLatin1Char('/') + yyyy + QLatin1Char('#');
    if (d == QLatin1String("SYBASEANY"))
        return QStringLiteral("DATE ('") + yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd + QStringLiteral("')");
    if (d == QLatin1String("SQLSERVER") || d == QLatin1String("SYBASESRV"))
        return QLatin1Char('\'') + yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd + QLatin1Char('\'');
    if (d == QLatin1String("SQLITE"))
        return QLatin1Char('\'') + yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char('\'');
    if (d == QLatin1String("POSTGRESQL"))
        return QStringLiteral("DATE '") + yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char('\'');
    return {};
}

QString LiteralDataHora(const QString& t, const QString& dialeto) {
    // Date and time checked apart: a local-clock gap (summer time) is still a valid literal.
    if (t.size() != 14 || !allDigits(t) || !QDate::fromString(t.left(8), QStringLiteral("ddMMyyyy")).isValid() ||
        !QTime::fromString(t.mid(8), QStringLiteral("HHmmss")).isValid())
        return {};
    const QString dd = t.mid(0, 2), mm = t.mid(2, 2), yyyy = t.mid(4, 4);
    const QString hh = t.mid(8, 2), mi = t.mid(10, 2), ss = t.mid(12, 2);
    const QString hora = hh + QLatin1Char(':') + mi + QLatin1Char(':') + ss;
    const QString d = dialetoEfetivo(dialeto);
    // A blank goes between date and time to match the mask: "05032024140709" is sent as '05032024
    // 140709'.
    if (d == QLatin1String("ORACLE"))
        return QStringLiteral("TO_DATE('") + dd + mm + yyyy + QLatin1Char(' ') + hh + mi + ss +
               QStringLiteral("','DDMMYYYY HH24MISS')");
    if (d == QLatin1String("SYBASEANY"))
        return QStringLiteral("DATETIME ('") + yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd + QLatin1Char(' ') +
               hora + QStringLiteral("')");
    if (d == QLatin1String("SQLSERVER") || d == QLatin1String("SYBASESRV"))
        return QLatin1Char('\'') + yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd + QLatin1Char(' ') + hora +
               QLatin1Char('\'');
    if (d == QLatin1String("SQLITE"))
        return QLatin1Char('\'') + yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hora +
               QLatin1Char('\'');
    if (d == QLatin1String("POSTGRESQL"))
        return QStringLiteral("TIMESTAMP '") + yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') +
               hora + QLatin1Char('\'');
    return {};
}

QString OperadorConcatenacao(const QString& dialeto) {
    return usaMais(dialeto) ? QStringLiteral("+") : QStringLiteral("||");
}

QString FuncaoSubstring(const QString& dialeto) {
    return usaMais(dialeto) ? QStringLiteral("SUBSTRING") : QStringLiteral("SUBSTR");
}

QString FuncaoTamanho(const QString& dialeto) {
    return usaMais(dialeto) ? QStringLiteral("LEN") : QStringLiteral("LENGTH");
}

// The expression is pasted in as SQL, not quoted as a value. Positions count from 1: ("CODIGO", 1,
// 5) under SQLSERVER gives SUBSTRING(CODIGO, 1, 5).
QString Substring(const QString& expressao, int inicio, int tamanho, const QString& dialeto) {
    return FuncaoSubstring(dialeto) + QLatin1Char('(') + expressao + QStringLiteral(", ") + QString::number(inicio) +
           QStringLiteral(", ") + QString::number(tamanho) + QLatin1Char(')');
}

// RTRIM cuts only trailing blanks while TRIM cuts both ends, so a value with leading blanks
// measures longer under the first form.
QString TamanhoAparado(const QString& expressao, const QString& dialeto) {
    return usaMais(dialeto) ? QStringLiteral("LEN(RTRIM(") + expressao + QStringLiteral("))")
                            : QStringLiteral("LENGTH(TRIM(") + expressao + QStringLiteral("))");
}

// Changes the caller's own text as well as returning it: "050390" becomes "05031990".
QString DataComSeculo(QString& texto) {
    if (texto.size() == 6) texto = texto.left(4) + seculo(texto.mid(4, 2)) + texto.mid(4, 2);
    return texto;
}

// The copy leaves the caller's text alone; being a non-const variable, it also selects the
// overload above rather than this one again.
QString DataComSeculo(const QString& texto) {
    QString t = texto;
    return DataComSeculo(t);
}

// Only the length is checked. "05032024" becomes "20240305", whose text order is also date order.
QString ymdFromDmy(const QString& ddmmyyyy) {
    if (ddmmyyyy.size() != 8) return ddmmyyyy;
    return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2);
}

QString dmyFromYmd(const QString& yyyymmdd) {
    if (yyyymmdd.size() != 8) return yyyymmdd;
    return yyyymmdd.mid(6, 2) + yyyymmdd.mid(4, 2) + yyyymmdd.left(4);
}

QDateTime dayStart(const QDate& day) { return QDateTime(day, QTime(0, 0, 0)); }

// A whole-second bound, meant for an inclusive comparison.
QDateTime dayEnd(const QDate& day) { return QDateTime(day, QTime(23, 59, 59)); }

// Four characters are taken as month and year, so "0324" gives "032024". A full year must not be
// passed: "2024" would become "202024".
QString AnoComSeculo(QString& texto) {
    if (texto.size() == 4) texto = texto.left(2) + seculo(texto.mid(2, 2)) + texto.mid(2, 2);
    else if (texto.size() == 2) texto = seculo(texto) + texto;
    return texto;
}

QString AnoComSeculo(const QString& texto) {
    QString t = texto;
    return AnoComSeculo(t);
}

int UltimoDiaMes(const QDate& data) { return data.isValid() ? data.daysInMonth() : 0; }

}  // namespace vexqz
