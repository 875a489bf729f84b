/*
 * Small rules shared by other code: fixed-width text, digit tests, check digits of documents,
 * dates from typed or stored values, and the check of a state and its city. Nearly all depend only
 * on their arguments and answer bad input with false or a null date rather than a message.
 * validaUfCidade is the exception: it queries the database, changes the cursor while it works and
 * rewrites its uf argument.
 */
#include "common/Regras.h"

#include <QApplication>
#include <QDateTime>

#include "common/Dates.h"
#include "common/Documentos.h"
#include "common/Texto.h"
#include "platform/Database.h"

namespace vexqz {

// Each apostrophe becomes one blank, so the length stays the same.
QString tiraApostrofo(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1Char(' '));
    return out;
}

// Exactly width characters: a longer text is cut at the right, a shorter one filled with blanks.
QString brancos(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Only blanks at the end go; tabs and leading blanks stay.
QString rightTrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

// Keeps the rightmost characters: "123" to 5 gives "00123", but "12345" to 3 gives "345", losing
// the leading digits.
QString zeros(const QString& text, int width) { return (QString(width, QLatin1Char('0')) + text).right(width); }

// True for the empty text; numerico is the test that requires a digit.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool numerico(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && allDigits(t);
}

// Needs ASCII digits, at least as many as there are weights; digits past the weights are ignored.
// For 111444777 with weights 10 to 2 the sum is 162, the remainder 8 and the check digit 3.
static int digitoMod11(const QString& digits, const QList<int>& weights) {
    int sum = 0;
    for (int i = 0; i < weights.size(); ++i) sum += (digits.at(i).unicode() - '0') * weights.at(i);
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool cnpjValido(const QString& cnpj) { return cnpj.size() == 14 && CnpjValido(cnpj); }

bool cpfValido(const QString& cpf) {
    // Must come first: digitoMod11 indexes the text without checking its length.
    if (cpf.size() != 11 || !allDigits(cpf)) return false;
    const int d1 = digitoMod11(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second digit also covers the first one as typed, hence ten weights.
    const int d2 = digitoMod11(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf.at(9).unicode() - '0' == d1 && cpf.at(10).unicode() - '0' == d2;
}

QString dataComSeculo(const QString& digits) { return DataComSeculo(digits); }

QDate dataDeDigitos(const QString& text) {
    QString d;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    d = dataComSeculo(d);
    // Any other length gives a null date, as does a day that does not exist, such as 31 February.
    if (d.size() != 8) return {};
    return QDate::fromString(d, QStringLiteral("ddMMyyyy"));
}

QDate typedDate(const QString& text) {
    const QString d = text.trimmed();
    return d.isEmpty() ? QDate() : dataDeDigitos(DataComSeculo(d));
}

QDate dataDoBanco(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    // The first ten characters suffice, so a time after the date is ignored.
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// A null or unreadable value gives an empty text.
QString ymdFromDatabase(const QVariant& value) { return dataDoBanco(value).toString(QStringLiteral("yyyyMMdd")); }

QDateTime dataHoraDoBanco(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime();
    // Cut at the seconds, dropping fractions and zone; a text with a date alone does not match and
    // gives an invalid value.
    return QDateTime::fromString(value.toString().left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString validaUfCidade(QString& uf, const QString& cidade, bool& cidadeErrada) {
    cidadeErrada = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor at every return: override cursors stack, and one left behind would keep
    // the wait cursor on.
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    // The caller's uf is changed even when the check then fails.
    uf = brancos(tiraApostrofo(uf.left(2)), 2);
    if (!gBancoDados().exists(QStringLiteral("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"), {uf}))
        return QStringLiteral("Estado inválido");
    // The stored name may or may not carry its blanks: both sides are compared trimmed.
    if (!gBancoDados().exists(QStringLiteral("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? "
                                             "AND RTRIM(MUNICIPIO) = ?"),
                              {uf, brancos(cidade, 30).trimmed()})) {
        // Set only for a bad city, so the caller can tell it from a bad state; an empty answer
        // means both were found.
        cidadeErrada = true;
        return QStringLiteral("Cidade inválida, verifique e corrija.");
    }
    return {};
}

}  // namespace vexqz
