/*
 * Reads typed amounts into an exact integer count of hundred-thousandths and turns them back into
 * text or a Valor, so no floating point touches the figures. Numero::le is the way in for typed
 * text and Numero::de for a Valor; a caller then tests the bounds and takes valor(), plano() or
 * mostra(). Both text forms share partes, which rounds the magnitude and leaves the sign to its
 * caller. The free functions at the end wrap this reading for line edits and database values.
 */
#include "sped/registers/goodsnotes/NfpSuporte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/document/DocumentTable.h"
#include "common/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "common/TextoArquivo.h"
#include "common/Regras.h"

namespace vexqz::nfp {

// ---- numbers ------------------------------------------------------------------------

namespace {
constexpr __int128 kEscala5 = 100000;
__int128 potencia10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
// Takes magnitudes only: the loop would not run for a negative v and the text would come out
// empty, so partes strips the sign first.
QString digitos(__int128 v) {
    if (v == 0) return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}
}  // namespace

std::optional<Numero> Numero::le(const QString& entrada) {
    QString t = entrada.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) { neg = true; t = t.mid(1).trimmed(); }
    else if (t.startsWith(QLatin1Char('+'))) t = t.mid(1).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // As the fixed-point type reads: with both marks the last one is the decimal mark; one
    // mark alone is decimal when it appears once.
    const int ponto = t.lastIndexOf(QLatin1Char('.'));
    const int virgula = t.lastIndexOf(QLatin1Char(','));
    QChar decimal;
    // "1.234,56" takes the comma as decimal mark and "1234.5" the point. "1.234.567" has no
    // decimal mark and reads as 1234567, while the single point in "1.234" makes it just over one.
    if (ponto >= 0 && virgula >= 0) decimal = ponto > virgula ? QLatin1Char('.') : QLatin1Char(',');
    else if (virgula >= 0) decimal = t.count(QLatin1Char(',')) == 1 ? QLatin1Char(',') : QChar();
    else if (ponto >= 0) decimal = t.count(QLatin1Char('.')) == 1 ? QLatin1Char('.') : QChar();
    QString inteiro = t, fracao;
    if (!decimal.isNull()) {
        const int at = t.lastIndexOf(decimal);
        inteiro = t.left(at);
        fracao = t.mid(at + 1);
    }
    inteiro.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (inteiro.isEmpty() && fracao.isEmpty()) return std::nullopt;
    if (!allDigits(inteiro) || !allDigits(fracao)) return std::nullopt;
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
    // Leading zeros are already gone, so this counts significant digits and keeps the product with
    // kEscala5 well inside 128 bits.
    if (inteiro.size() > 20) return std::nullopt;  // far beyond every bound
    __int128 v = 0;
    for (QChar c : inteiro) v = v * 10 + c.digitValue();
    v *= kEscala5;
    const QString f5 = fracao.left(5).leftJustified(5, QLatin1Char('0'));
    for (int i = 0; i < 5; ++i) v += __int128(f5.at(i).digitValue()) * potencia10(4 - i);
    // The sixth decimal rounds the magnitude before the sign is applied: "1,234565" keeps 23456,
    // then becomes 1.23457.
    if (fracao.size() > 5 && fracao.at(5).digitValue() >= 5) v += 1;
    Numero n;
    n.m_e5 = neg ? -v : v;
    return n;
}

Numero Numero::de(const Valor& v) {
    Numero n;
    // A Valor's raw number counts ten-thousandths, hence the factor of ten.
    n.m_e5 = __int128(v.raw()) * 10;
    return n;
}

bool Numero::acimaDoLimite() const { return m_e5 > __int128(922337203685477LL) * kEscala5; }
bool Numero::acimaDe(int inteiro) const { return m_e5 > __int128(inteiro) * kEscala5; }

Valor Numero::valor() const {
    __int128 a = m_e5 < 0 ? -m_e5 : m_e5;
    // Rounds half away from zero on the magnitude: 1.23455 is 123455 here and gives raw 12346. Up
    // to the limit of acimaDoLimite the result fits the 64-bit cast.
    a = (a + 5) / 10;
    const auto raw = static_cast<std::int64_t>(a);
    return Valor::fromRaw(m_e5 < 0 ? -raw : raw);
}

namespace {
// Rounded to decimais (half away from zero): integer part and fraction digits.
std::pair<QString, QString> partes(__int128 e5, int decimais) {
    // For 1234.565 at 2 decimals, e5 is 123456500 and passo 1000; adding 500 and dividing gives
    // 123457, split by esc into "1234" and "57". decimais must lie between 0 and 5.
    __int128 a = e5 < 0 ? -e5 : e5;
    const __int128 passo = potencia10(5 - decimais);
    a = (a + passo / 2) / passo;
    const __int128 esc = potencia10(decimais);
    QString frac = decimais > 0 ? digitos(a % esc).rightJustified(decimais, QLatin1Char('0')) : QString();
    return {digitos(a / esc), frac};
}
}  // namespace

QString Numero::plano(int decimais) const {
    const auto [i, f] = partes(m_e5, decimais);
    QString s = f.isEmpty() ? i : i + QLatin1Char('.') + f;
    // The sign is dropped when only zeros remain after rounding: -0.004 at 2 decimals is "0.00".
    if (m_e5 < 0 && s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) != s.size()) s.prepend(QLatin1Char('-'));
    return s;
}

QString Numero::mostra(int decimais) const {
    auto [i, f] = partes(m_e5, decimais);
    QString agrupado;
    for (int k = 0; k < i.size(); ++k) {
        if (k > 0 && (i.size() - k) % 3 == 0) agrupado += QLatin1Char('.');
        agrupado += i.at(k);
    }
    QString s = f.isEmpty() ? agrupado : agrupado + QLatin1Char(',') + f;
    if (m_e5 < 0 && plano(decimais).startsWith(QLatin1Char('-'))) s.prepend(QLatin1Char('-'));
    return s;
}

QString mostraBanco(const QVariant& v, int decimais) {
    // NULL shows as zero with the asked decimals, not as an empty text.
    if (v.isNull()) return Numero::de(Valor{}).mostra(decimais);
    const auto n = Numero::le(v.toString());
    return n ? n->mostra(decimais) : Numero::de(Valor::fromVariant(v)).mostra(decimais);
}

QDate dataDe(const QString& ddmmyyyy) {
    if (ddmmyyyy.size() != 8) return {};
    return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy"));
}

Valor typedValue(const QLineEdit* field) {
    const auto n = Numero::le(field->text());
    return n ? n->valor() : Valor();
}

QString zerosEsquerda(const QString& texto, int n) { return ZerosEsquerda(texto, n); }

QString semBrancosFinais(const QString& texto) { return rightTrimmed(texto); }

}  // namespace vexqz::nfp
