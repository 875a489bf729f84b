#include "common/TextoArquivo.h"
#include "common/Regras.h"

#include <cstring>

namespace vexqz {

QString TextoValor(Valor valor) {
    // Written from the last digit backwards into one buffer: the writers call this for most
    // fields of every line, and building it from pieces cost more than reading the row.
    const std::int64_t raw = valor.raw();
    std::uint64_t a = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    std::uint64_t inteiro = a / std::uint64_t(Valor::kEscala);
    std::uint64_t frac = a % std::uint64_t(Valor::kEscala);
    char16_t texto[32];
    int p = 32;
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (; digits > 0; --digits, frac /= 10) texto[--p] = char16_t(u'0' + frac % 10);
        texto[--p] = u',';
    }
    do {
        texto[--p] = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    if (raw < 0) texto[--p] = u'-';
    return QString(reinterpret_cast<const QChar*>(texto + p), 32 - p);
}

QString TextoValor(const QVariant& valor) { return TextoValor(Valor::fromVariant(valor)); }

QString ZeroComoVazio(const QVariant& valor) {
    const Valor v = Valor::fromVariant(valor);
    return v.isZero() ? QString() : TextoValor(v);
}

QString TextoInteiro(const QVariant& valor) {
    return QString::number(Valor::fromVariant(valor).arredondado(0).raw() / Valor::kEscala);
}

namespace {
// The separator and every control character (line breaks and TAB among them) would break the
// line or the validator's reading of it.
inline bool quebra(char16_t c) { return c == u'|' || c < 0x20 || c == 0x7F; }

// The first n characters of t with every break made a blank. Most texts hold none: they are
// looked at without being copied, and a text kept whole is not copied at all.
QString semQuebras(QString t, qsizetype n) {
    const char16_t* s = reinterpret_cast<const char16_t*>(t.constData());
    qsizetype i = 0;
    while (i < n && !quebra(s[i])) ++i;
    if (n < t.size()) t.truncate(n);
    // (An empty stored text stays an empty, not a null, text, as it always was.)
    else if (i == n && t.isNull()) return QStringLiteral("");
    if (i == n) return t;
    QChar* d = t.data();
    for (; i < n; ++i)
        if (quebra(d[i].unicode())) d[i] = QLatin1Char(' ');
    return t;
}
}  // namespace

QString TextoCampo(const QVariant& valor) {
    if (valor.isNull()) return {};
    QString t = valor.toString();
    const qsizetype n = t.size();
    return semQuebras(std::move(t), n);
}

QString TextoAparado(const QVariant& valor) {
    if (valor.isNull()) return {};
    QString t = valor.toString();
    // The trailing blanks are found first, so only what stays is copied; a break at the end
    // would become a blank, so it goes with them.
    const char16_t* s = reinterpret_cast<const char16_t*>(t.constData());
    qsizetype n = t.size();
    // Fixed-width columns come padded with many blanks: four at a time first.
    constexpr quint64 kQuatroBrancos = 0x0020002000200020ULL;
    for (quint64 quatro; n >= 4; n -= 4) {
        std::memcpy(&quatro, s + n - 4, sizeof quatro);
        if (quatro != kQuatroBrancos) break;
    }
    while (n > 0 && (s[n - 1] == u' ' || quebra(s[n - 1]) || QChar::isSpace(s[n - 1]))) --n;
    return semQuebras(std::move(t), n);
}

QString TextoData(const QVariant& valor) {
    const QString d = TextoCampo(valor);
    if (d.size() < 8) return d.mid(6, 2) + d.mid(4, 2) + d.left(4);
    // Formed in place: every line of the entries and documents has a date.
    QString r(8, Qt::Uninitialized);
    const QChar* o = d.constData();
    QChar* p = r.data();
    p[0] = o[6], p[1] = o[7], p[2] = o[4], p[3] = o[5], p[4] = o[0], p[5] = o[1], p[6] = o[2], p[7] = o[3];
    return r;
}

QString TextoDataOuVazio(const QVariant& valor) {
    const QString d = TextoCampo(valor);
    if (d == QLatin1String("00000000") || d.trimmed().isEmpty()) return {};
    return TextoData(d);
}

QString TextoMes(const QVariant& valor) {
    const QString m = TextoCampo(valor);
    return m.mid(4, 2) + m.left(4);
}

QString ZerosEsquerda(const QString& valor, int n) { return zeros(valor.trimmed(), n); }

}  // namespace vexqz
