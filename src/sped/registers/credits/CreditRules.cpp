/*
 * Checks, computes and formats the numbers of a credit, its base details and its adjustments.
 * Texts are read by le() into 128-bit integers scaled to the field's decimals, compared or
 * combined there, and written back by scaledText(), so no binary floating point can shift a cent.
 * The checks return a message, where an empty one means accepted, while the computing functions
 * return the text to show. Both sides use the same formulas, so a computed total meets the check
 * that later compares it. Nothing is kept between calls.
 */
#include "sped/registers/credits/CreditRules.h"

#include "common/Regras.h"

#include <QList>

namespace vexqz::creditos {

namespace {

using Inteiro = __int128;

// For n of zero or less the result is 1, which is the right scale for a field without decimals.
Inteiro potencia10(int n) {
    Inteiro p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A typed number scaled to the given decimals (rounded half away from zero): pt-BR
// ("1.234,56"), plain ("1234,56") or with a decimal point ("1234.56"). Nothing when the text
// is no number.
std::optional<Inteiro> le(const QString& entrada, int decimais) {
    // The sign is taken off first and put back on the last line, so the rounding works on the
    // magnitude and "-0,125" at 2 decimals becomes -13, just as "0,125" becomes 13.
    QString t = entrada.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    // A blank text is no number, not zero; verifica() therefore refuses an empty number field,
    // while the computing functions count it as 0 through ouZero().
    if (t.isEmpty()) return std::nullopt;
    // With both marks the last one is the decimal mark; one mark alone is decimal when it
    // appears once, else it groups thousands.
    const auto ponto = t.lastIndexOf(QLatin1Char('.'));
    const auto virgula = t.lastIndexOf(QLatin1Char(','));
    // A null mark means there is no decimal part. "1.234,56" splits at the comma, "1.234" reads as
    // one point two three four, and "1.234.567" has no decimal mark and reads as a whole number.
    QChar marca;
    if (ponto >= 0 && virgula >= 0) marca = ponto > virgula ? QLatin1Char('.') : QLatin1Char(',');
    else if (virgula >= 0 && t.count(QLatin1Char(',')) == 1) marca = QLatin1Char(',');
    else if (ponto >= 0 && t.count(QLatin1Char('.')) == 1) marca = QLatin1Char('.');
    QString inteiro = t, fracao;
    if (!marca.isNull()) {
        const auto at = t.lastIndexOf(marca);
        inteiro = t.left(at);
        fracao = t.mid(at + 1);
    }
    // The grouping marks must go before the digit check, or "1.234" in front of a comma would be
    // turned down.
    inteiro.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    // One side may be empty, so ",5" and "5," both count as numbers, but a lone mark does not.
    if (inteiro.isEmpty() && fracao.isEmpty()) return std::nullopt;
    if (!allDigits(inteiro + fracao)) return std::nullopt;
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
    // Leading zeros were dropped before this, so they don't use up the limit. With 24 digits and 4
    // decimals the scaled value stays below 10^28, well inside the 128-bit range.
    if (inteiro.size() > 24) return std::nullopt;  // far beyond every bound
    Inteiro v = 0;
    for (QChar c : inteiro) v = v * 10 + c.digitValue();
    // Missing decimals count as zero: "1,5" at 2 decimals gives 100 + 50 = 150.
    v *= potencia10(decimais);
    for (int i = 0; i < decimais; ++i)
        if (i < fracao.size()) v += Inteiro(fracao.at(i).digitValue()) * potencia10(decimais - 1 - i);
    // The first dropped digit alone decides the rounding: "0,129" gives 13 and "0,124" gives 12.
    if (fracao.size() > decimais && fracao.at(decimais).digitValue() >= 5) v += 1;
    return negativo ? -v : v;
}

Inteiro ouZero(const QString& texto, int decimais) { return le(texto, decimais).value_or(0); }

// Rounded division, halves away from zero.
Inteiro divide(Inteiro a, Inteiro b) {
    // The sign is worked out before both operands are made positive, so -5 / 2 becomes -((5 + 1) /
    // 2) = -3. The divisor must not be zero; the callers here pass powers of ten.
    const bool neg = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    const Inteiro q = (a + b / 2) / b;
    return neg ? -q : q;
}

// The reverse of le(): 123456 at 2 decimals gives "1.234,56" when grouped and "1234,56" when not.
QString scaledText(Inteiro v, int decimais, bool agrupado) {
    const bool neg = v < 0;
    if (neg) v = -v;
    const Inteiro escala = potencia10(decimais);
    Inteiro parte = v / escala;
    QString inteiro;
    // Running the loop at least once gives "0" for amounts below one unit, as in "0,05".
    do {
        inteiro.prepend(QChar('0' + int(parte % 10)));
        parte /= 10;
    } while (parte > 0);
    QString s;
    for (int i = 0; i < inteiro.size(); ++i) {
        // A point goes in front of a digit when the digits left from there are a multiple of
        // three; skipping position 0 keeps "123" from starting with one.
        if (agrupado && i > 0 && (inteiro.size() - i) % 3 == 0) s += QLatin1Char('.');
        s += inteiro.at(i);
    }
    if (decimais > 0) {
        // The padding keeps leading zeros of the fraction: 5 cents must read "05", not "5".
        QString f = QString::number(static_cast<qint64>(v % escala)).rightJustified(decimais, QLatin1Char('0'));
        s += QLatin1Char(',') + f;
    }
    return neg && v != 0 ? QLatin1Char('-') + s : s;
}

// The largest value a field takes at its decimals: the bound, the percent rate at most 100,
// and the quantity and the rate per unit no more than their columns hold.
Inteiro maximo(Campo c) {
    // The results are scaled like the value from le(), so the two compare directly: 100 percent is
    // 1000000 at 4 decimals.
    switch (c) {
    case Campo::Percentual: return Inteiro(100) * potencia10(4);
    case Campo::Quantidade: return potencia10(17) - 1;      // NUMERIC(17,3)
    case Campo::AliqQuantidade: return potencia10(17) - 1;  // NUMERIC(17,4)
    default: return Inteiro(kLimite) * potencia10(decimais(c));
    }
}

// A new number field needs its own case here. The default text is empty, and verifica() returning
// an empty text means the value was accepted.
QString mensagemInvalida(Campo c) {
    switch (c) {
    case Campo::Percentual: return QStringLiteral("Percentual inválido, verifique e corrija");
    case Campo::Base: return QStringLiteral("Valor inválido, verifique e corrija");
    case Campo::Quantidade: return QStringLiteral("Quantidade inválida, verifique e corrija");
    case Campo::AliqQuantidade: return QStringLiteral("Valor inválido, verifique e corrija");
    case Campo::Credito: return QStringLiteral("Valor total do crédito apurado inválido, verifique e corrija");
    case Campo::Acrescimo: return QStringLiteral("Valor total dos ajustes de acréscimo inválido, verifique e corrija");
    case Campo::Reducao: return QStringLiteral("Valor total dos ajustes de redução inválido, verifique e corrija");
    case Campo::Diferido: return QStringLiteral("Valor total do crédito diferido inválido, verifique e corrija");
    case Campo::Disponivel: return QStringLiteral("Valor total do Crédito Disponível inválido, verifique e corrija");
    case Campo::Descontado:
        return QStringLiteral(
            "Valor do Crédito disponível, descontado da contribuição apurada inválido, verifique e corrija");
    case Campo::Saldo: return QStringLiteral("Saldo de créditos inválido, verifique e corrija");
    default: return {};
    }
}

// Fixed at 2 decimals, so it suits the amount fields that take part in the relations, not the
// rates or quantities.
std::optional<Inteiro> centavos(const Valores& v, Campo c) { return le(v.de(c), 2); }

}  // namespace

// std::as_const selects the const overload below; without it this function would call itself
// without end.
QString& Valores::de(Campo c) { return const_cast<QString&>(std::as_const(*this).de(c)); }

const QString& Valores::de(Campo c) const {
    switch (c) {
    case Campo::Origem: return origem;
    case Campo::Percentual: return percentual;
    case Campo::Base: return base;
    case Campo::Quantidade: return quantidade;
    case Campo::AliqQuantidade: return aliqQuantidade;
    case Campo::Credito: return credito;
    case Campo::Acrescimo: return acrescimo;
    case Campo::Reducao: return reducao;
    case Campo::Diferido: return diferido;
    case Campo::Disponivel: return disponivel;
    case Campo::Indicador: return indicador;
    case Campo::Descontado: return descontado;
    case Campo::Saldo: return saldo;
    }
    return saldo;
}

int decimais(Campo c) {
    switch (c) {
    case Campo::Origem:
    case Campo::Indicador: return 0;
    case Campo::Percentual:
    case Campo::AliqQuantidade: return 4;
    case Campo::Quantidade: return 3;
    default: return 2;
    }
}

bool combo(Campo c) { return c == Campo::Origem || c == Campo::Indicador; }

// Each relation in verifica() reads only fields that stand earlier in this list, so a bad source
// amount is reported before the totals that depend on it.
const QList<Campo>& ordemValidacao() {
    static const QList<Campo> ordem{Campo::Origem,    Campo::Percentual, Campo::Base,       Campo::AliqQuantidade,
                                    Campo::Quantidade, Campo::Credito,   Campo::Acrescimo,  Campo::Reducao,
                                    Campo::Diferido,  Campo::Disponivel, Campo::Indicador,  Campo::Descontado,
                                    Campo::Saldo};
    return ordem;
}

QString verifica(Campo c, const Valores& v) {
    if (c == Campo::Origem || c == Campo::Indicador) {
        // Only the first character of the item text counts, so a description may follow the 0 or
        // 1.
        const QString t = v.de(c).trimmed();
        const bool origem = c == Campo::Origem;
        if (t.isEmpty())
            return origem ? QStringLiteral("Opção deverá ser informada") : QStringLiteral("Um indicador deverá ser informado");
        if (t.at(0) != QLatin1Char('0') && t.at(0) != QLatin1Char('1'))
            return origem ? QStringLiteral("Opção inválida, verifique e corrija")
                          : QStringLiteral("Indicador inválido, verifique e corrija");
        return {};
    }
    const auto n = le(v.de(c), decimais(c));
    if (!n || *n < 0 || *n > maximo(c)) return mensagemInvalida(c);
    // The relations, on the other fields as they stand (a text that is no number counts 0).
    auto val = [&](Campo o) { return centavos(v, o).value_or(0); };
    // For a credit of 1.000,00, additions of 200,00 and reductions of 50,00 this is 115000 cents.
    // With 150,00 deferred the available credit must be exactly 1.000,00, and with 400,00 of it
    // discounted the balance must be 600,00.
    const Inteiro livre = val(Campo::Credito) + val(Campo::Acrescimo) - val(Campo::Reducao);
    switch (c) {
    case Campo::Diferido:
        // When the reductions exceed credit plus additions, the limit is negative and even a
        // deferred amount of zero is refused.
        if (*n > livre)
            return QStringLiteral("Valor total do crédito diferido informado excede o previsto, verifique e corrija");
        break;
    case Campo::Disponivel:
        if (*n != livre - val(Campo::Diferido))
            return QStringLiteral("Valor total do Crédito Disponível difere do previsto, verifique e corrija");
        break;
    case Campo::Descontado:
        if (*n > val(Campo::Disponivel))
            return QStringLiteral(
                "Valor do Crédito disponível, descontado da contribuição apurada excede o esperado, verifique e corrija");
        break;
    case Campo::Saldo:
        if (*n != val(Campo::Disponivel) - val(Campo::Descontado))
            return QStringLiteral("Saldo de créditos diverge do esperado, verifique e corrija");
        break;
    default:
        break;
    }
    return {};
}

// Stops at the first refusal and returns its field along with the message, so the caller knows
// which field it concerns.
std::optional<Recusa> verificaTodos(const Valores& v) {
    for (Campo c : ordemValidacao()) {
        const QString m = verifica(c, v);
        if (!m.isEmpty()) return Recusa{c, m};
    }
    return std::nullopt;
}

std::optional<QString> formata(const QString& t, int d) {
    const auto n = le(t, d);
    if (!n) return std::nullopt;
    return scaledText(*n, d, true);
}

// A null becomes "0,00" at 2 decimals because it passes through formata(), while a text that is no
// number gives a bare "0".
QString shownNumber(const QVariant& stored, int decimais) {
    return formata(stored.isNull() ? QStringLiteral("0") : stored.toString(), decimais).value_or(QStringLiteral("0"));
}

std::optional<QString> mostra(Campo c, const QString& t) {
    if (combo(c)) return t;
    const auto n = le(t, decimais(c));
    if (!n) return std::nullopt;
    // The percent rate shows no thousands mark.
    return scaledText(*n, decimais(c), c != Campo::Percentual);
}

// The text is built without grouping, so the only point in the result is the decimal one:
// "1.234,50" becomes "1234.50".
QString plano(const QString& t, int d) {
    const QString s = scaledText(ouZero(t, d), d, false);
    return QString(s).replace(QLatin1Char(','), QLatin1Char('.'));
}

// With a base of 1.000,00 and a rate of 1,6500 this is 100000 × 16500 ÷ 10^6 = 1650 cents, shown
// as "16,50".
QString creditoPorBase(const QString& base, const QString& percentual) {
    // cents × ten-thousandths of a percent: ÷ 100 (percent) ÷ 10^4 gives cents.
    return scaledText(divide(ouZero(base, 2) * ouZero(percentual, 4), potencia10(6)), 2, true);
}

// A quantity of 2,500 at 0,1234 per unit is 2500 × 1234 ÷ 10^5 = 30,85 cents, rounded to "0,31".
QString creditoPorQuantidade(const QString& quantidade, const QString& aliquota) {
    // thousandths × ten-thousandths: ÷ 10^5 gives cents.
    return scaledText(divide(ouZero(quantidade, 3) * ouZero(aliquota, 4), potencia10(5)), 2, true);
}

// The result can be negative, for instance when reductions exceed the credit; verifica() then
// refuses it as below zero.
QString disponivel(const QString& credito, const QString& acrescimo, const QString& reducao, const QString& diferido) {
    return scaledText(ouZero(credito, 2) + ouZero(acrescimo, 2) - ouZero(reducao, 2) - ouZero(diferido, 2), 2, true);
}

QString saldo(const QString& disponivel, const QString& descontado) {
    return scaledText(ouZero(disponivel, 2) - ouZero(descontado, 2), 2, true);
}

// The value is rounded first, so at 4 decimals "0,00004" counts as zero and "0,00005" as positive.
bool positivo(Campo c, const QString& t) { return ouZero(t, decimais(c)) > 0; }

// ---- base details ---------------------------------------------------------------------

int decimais(CampoBase c) { return c == CampoBase::QtdTotal || c == CampoBase::Quantidade ? 3 : 2; }

QString verificaBase(CampoBase c, const QStringList& textos) {
    // The enum value indexes both this array and the incoming texts, so a change to the order of
    // CampoBase must be made in both places.
    static const QString mensagens[] = {
        QStringLiteral("Valor total da Base de Cálculo inválido, verifique e corrija"),
        QStringLiteral("Parcela do Valor Total da Base de Cálculo inválido, verifique e corrija"),
        QStringLiteral("Valor total da Base de Cálculo do Crédito, vinculada a receitas com incidência não-cumulativa "
                       "inválido, verifique e corrija"),
        QStringLiteral("Valor da Base de Cálculo do Crédito inválido, verifique e corrija"),
        QStringLiteral("Quantidade inválida, verifique e corrija"),
        QStringLiteral("Quantidade inválida, verifique e corrija"),
    };
    const int i = int(c);
    const int d = decimais(c);
    // Quantities no more than their NUMERIC(17,3) columns hold.
    const Inteiro maior = d == 3 ? potencia10(17) - 1 : Inteiro(kLimite) * potencia10(d);
    // value() gives an empty text for a missing entry, which le() rejects, so a list that is too
    // short ends in a refusal.
    const auto n = le(textos.value(i), d);
    if (!n || *n < 0 || *n > maior) return mensagens[i];
    // A total of 1.000,00 with a cumulative part of 300,00 accepts only 700,00. If the cumulative
    // part exceeds the total, no value passes, because negative ones were refused above.
    if (c == CampoBase::NaoCumulativa &&
        *n != ouZero(textos.value(int(CampoBase::Total)), 2) - ouZero(textos.value(int(CampoBase::Cumulativa)), 2))
        return QStringLiteral("Valor diverge do esperado, verifique e corrija");
    return {};
}

QString naoCumulativa(const QString& total, const QString& cumulativa) {
    return scaledText(ouZero(total, 2) - ouZero(cumulativa, 2), 2, true);
}

// Zero is refused here, unlike in the other amounts, and so is "0,004", which rounds to 0 cents.
QString verificaAjuste(const QString& valor) {
    const auto n = le(valor, 2);
    if (!n || *n <= 0 || *n > Inteiro(kLimite) * 100) return QStringLiteral("Valor do ajuste inválido, verifique e corrija");
    return {};
}

}  // namespace vexqz::creditos
