#include "common/TextoArquivo.h"
#include "common/Regras.h"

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

QString TextoCampo(const QVariant& valor) {
    if (valor.isNull()) return {};
    QString t = valor.toString();
    // The separator and every control character (line breaks and TAB among them) would
    // break the line or the validator's reading of it. Most texts hold none: they are
    // looked at without being copied.
    auto quebra = [](QChar c) { return c == QLatin1Char('|') || c.unicode() < 0x20 || c.unicode() == 0x7F; };
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && !quebra(t.at(i))) ++i;
    // (An empty stored text stays an empty, not a null, text, as it always was.)
    if (i == n) return t.isNull() ? QStringLiteral("") : t;
    QChar* d = t.data();
    for (; i < n; ++i)
        if (quebra(d[i])) d[i] = QLatin1Char(' ');
    return t;
}

QString TextoAparado(const QVariant& valor) {
    QString t = TextoCampo(valor);
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace()) --n;
    t.truncate(n);
    return t;
}

QString TextoData(const QVariant& valor) {
    const QString d = TextoCampo(valor);
    return d.mid(6, 2) + d.mid(4, 2) + d.left(4);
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
