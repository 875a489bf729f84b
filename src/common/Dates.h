#pragma once
// Dates of the server and the dialect SQL around them.
//
// Statements executed on our databases bind their values as parameters; the literal
// builders below exist for the SQL texts a window shows or hands to another program.
// Dialects: "ORACLE", "SQLBASE", "SYBASEANY", "SYBASESRV", "SQLSERVER", "ACCESS", and the two
// this program runs on, "SQLITE" and "POSTGRESQL". An empty dialect argument means gDialetoSQL.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vexqz {

// The database server's date and time (the local clock only when the database cannot answer).
QDateTime DataServidor();

// The server-clock expression of a dialect: SYSDATE, GETDATE(), NOW(*), ...; empty for a dialect
// that has none (SQLBASE, ACCESS, unknown).
QString ExpressaoDataServidor(const QString& dialeto = {});
// The whole statement that reads it as the column Agora: "SELECT " + " DISTINCT <expression> as Agora "
// + " FROM EMPRESA "; empty when the dialect has no expression.
QString SqlDataServidor(const QString& dialeto = {});

// Caption of registers, imports and generators:
// title + " - " + user + " (" + short name + ") - " + the server's date and time.
QString CaptionJanela(const QString& titulo);

// Date literal of a DDMMYYYY text: ORACLE TO_DATE('DDMMYYYY','DDMMYYYY'), SQLBASE MM/DD/YYYY,
// ACCESS #MM/DD/YYYY#, SYBASEANY DATE ('YYYY/MM/DD'), SQLSERVER and SYBASESRV 'YYYY/MM/DD',
// SQLITE 'YYYY-MM-DD', POSTGRESQL DATE 'YYYY-MM-DD'. Empty for another dialect, and for a text
// that is not a valid date of 8 digits (so nothing else ever reaches SQL text).
QString LiteralData(const QString& ddmmyyyy, const QString& dialeto = {});
// Date-time literal of a DDMMYYYYHHMMSS text: ORACLE TO_DATE('DDMMYYYY HHMMSS','DDMMYYYY HH24MISS'),
// SYBASEANY DATETIME ('YYYY/MM/DD HH:MM:SS'), SQLSERVER and SYBASESRV 'YYYY/MM/DD HH:MM:SS',
// SQLITE 'YYYY-MM-DD HH:MM:SS', POSTGRESQL TIMESTAMP 'YYYY-MM-DD HH:MM:SS'. SQLBASE, ACCESS and
// unknown dialects have none and get an empty text, as does an invalid date and time.
QString LiteralDataHora(const QString& ddmmyyyyhhmmss, const QString& dialeto = {});

// Text concatenation, substring and length of a dialect: "+", SUBSTRING and LEN under SQLSERVER
// and SYBASESRV; "||", SUBSTR and LENGTH under the others.
QString OperadorConcatenacao(const QString& dialeto = {});
QString FuncaoSubstring(const QString& dialeto = {});
QString FuncaoTamanho(const QString& dialeto = {});
// "<SUBSTR>(expression, start, length)" of the dialect.
QString Substring(const QString& expressao, int inicio, int tamanho, const QString& dialeto = {});
// The trimmed length: LEN(RTRIM(x)) under SQLSERVER and SYBASESRV, LENGTH(TRIM(x)) under the others.
QString TamanhoAparado(const QString& expressao, const QString& dialeto = {});

// DDMMYY (exactly 6 characters) becomes DDMMYYYY: century "20" when YY < "90" as text, else "19".
// Any other length comes back unchanged.
QString DataComSeculo(QString& texto);
QString DataComSeculo(const QString& texto);
// MMYY becomes MMYYYY and YY becomes YYYY by the same century rule; other lengths unchanged.
QString AnoComSeculo(QString& texto);
QString AnoComSeculo(const QString& texto);

// DDMMYYYY as YYYYMMDD, the order the registers store dates in, and back; a text of another
// length is returned as it is.
QString ymdFromDmy(const QString& ddmmyyyy);
QString dmyFromYmd(const QString& yyyymmdd);

// The first and the last second of a day, as a period's bounds on a date-time column.
QDateTime dayStart(const QDate& day);
QDateTime dayEnd(const QDate& day);

// Last day of the date's month (February 29 in leap years); 0 for an invalid date.
int UltimoDiaMes(const QDate& data);

}  // namespace vexqz
