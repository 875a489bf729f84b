#include "common/TextoArquivo.h"

namespace vexqz {

QString TextoValor(Valor valor) {
    const std::int64_t raw = valor.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    QString out;
    if (raw < 0) out += QLatin1Char('-');
    out += QString::number(a / std::uint64_t(Valor::kEscala));
    std::uint64_t frac = a % std::uint64_t(Valor::kEscala);
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        out += QLatin1Char(',') + QStringLiteral("%1").arg(frac, digits, 10, QLatin1Char('0'));
    }
    return out;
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
    // break the line or the validator's reading of it.
    for (QChar& c : t)
        if (c == QLatin1Char('|') || c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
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

QString ZerosEsquerda(const QString& valor, int n) { return (QString(n, QLatin1Char('0')) + valor.trimmed()).right(n); }

}  // namespace vexqz
