/*
 * Checks and derives the amounts of a contribution row and converts adjustment types, codes and
 * dates between stored, typed and shown forms. The amounts form a chain: confereValorCprb takes
 * one field at a time, in the order revenue, exclusions, additions, base, contribution, and each
 * step relies on the earlier ones being in v already. No amount is kept between calls, so the
 * caller hands over all of them each time. Unusable amounts come back as a refusal, dates as an
 * empty string.
 */
#include "reinf/cprb/RegrasCprbReinf.h"

#include <QDate>
#include <limits>

#include "platform/Keys.h"
#include "common/Dates.h"
#include "sped/registers/cprb/RegrasCprb.h"

namespace vexqz::reinf {

namespace {
// revenue - exclusions + additions, or nothing when it leaves the amount type's range.
std::optional<Valor> baseDerivada(const ValoresCprb& v) {
    // Summed in 128 bits, since three 64-bit amounts may leave the 64-bit range on the way even
    // when the result fits.
    const __int128 s = __int128(v.receita.raw()) - v.exclusoes.raw() + v.adicoes.raw();
    if (s > std::numeric_limits<std::int64_t>::max() || s < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Valor::fromRaw(static_cast<std::int64_t>(s));
}

void deriva(ValoresCprb& v, const Valor& base) {
    v.base = base;
    v.contribuicao = contribuicaoCprb(base, v.aliquota);
}
}  // namespace

Valor contribuicaoCprb(Valor base, Valor aliquota) { return cprb::contribuicao(base, aliquota); }

Recusa confereValorCprb(CampoCprb campo, QString& texto, ValoresCprb& v) {
    // Works on a copy and changes v only past each case's refusal, so a refused entry leaves both
    // texto and v as they were.
    QString t = texto;
    const Recusa r = validaValor(t, false);
    if (!r.ok()) return r;
    const Valor valor = valorDigitado(t);
    const Recusa nada;
    // At a rate of 4,5 with a total of 1.000,00: revenue 800,00 gives base 800,00 and contribution
    // 36,00; exclusions of 100,00 make them 700,00 and 31,50; additions of 50,00 make them 750,00
    // and 33,75. Additions above 300,00 would be refused, as 700,00 plus them would pass the
    // total.
    switch (campo) {
    case CampoCprb::Receita:
        if (valor > v.receitaTotal) return {kMsgValorMaiorReceitaTotal, MsgIcon::None};
        v.receita = valor;
        deriva(v, valor);
        break;
    case CampoCprb::Exclusoes:
        if (valor > v.receita.arredondado(2)) return {kMsgExclusoesMaiores, MsgIcon::None};
        v.exclusoes = valor;
        deriva(v, v.receita - valor);
        break;
    case CampoCprb::Adicoes:
        // Held as additions against what the total leaves, so that no sum can overflow.
        if (v.receita - v.exclusoes > v.receitaTotal || valor > v.receitaTotal - (v.receita - v.exclusoes))
            return {kMsgTotalMaiorReceitaTotal, MsgIcon::None};
        v.adicoes = valor;
        deriva(v, v.receita - v.exclusoes + valor);
        break;
    case CampoCprb::Base: {
        // Worked out again from the three amounts, because v.base may be the very figure under
        // check and cannot vouch for itself.
        const std::optional<Valor> b = baseDerivada(v);
        if (!b || b->arredondado(2) != valor) return {kMsgValorDifere, MsgIcon::None};
        deriva(v, valor);
        break;
    }
    case CampoCprb::Contribuicao:
        if (contribuicaoCprb(v.base, v.aliquota) != valor) return {kMsgValorDifere, MsgIcon::None};
        v.contribuicao = valor;
        break;
    }
    texto = t;
    return nada;
}

const QStringList& textosTipoAjuste() {
    static const QStringList l{QStringLiteral("0 - Ajuste de redução"), QStringLiteral("1 - Ajuste de acréscimo")};
    return l;
}

const QStringList& textosCodigoAjuste() {
    static const QStringList l{
        QStringLiteral("01-Ajuste da CPRB: Adoção do Regime de Caixa"),
        QStringLiteral("02-Ajuste da CPRB: Diferimento de Valores a recolher no período;"),
        QStringLiteral("03-Adição de valores Diferidos em Período(s) Anteriores(es)"),
        QStringLiteral("04-Exportações diretas"),
        QStringLiteral("05-Transporte internacional de cargas"),
        QStringLiteral("06-Vendas canceladas e os descontos incondicionais concedidos"),
        QStringLiteral("07-IPI, se incluído na receita bruta"),
        QStringLiteral("08-ICMS, quando cobrado pelo vendedor dos bens ou prestador dos serviços na condição de "
                       "substituto tributário"),
        QStringLiteral("09-Receita bruta reconhecida pela construção, recuperação, reforma,ampliação ou melhoramento "
                       "da infraestrutura, cuja contrapartida seja ativo intangível representativo de direito de "
                       "exploração, no caso de contratos de concessão de serviços públicos"),
        QStringLiteral("10-O valor do aporte de recursos realizado nos termos do art 6 §3 inciso III da Lei "
                       "11.079/2004"),
        QStringLiteral("11-Demais ajustes oriundos da Legislação Tributária, estorno ou outras situações")};
    return l;
}

QString textoCodigoAjuste(const QString& codigo) { return itemOrCode(textosCodigoAjuste(), codigo); }

QString textoTipoAjusteGrade(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("Redução");
    if (t == QLatin1String("1")) return QStringLiteral("Acréscimo");
    return t;
}

QString tipoAjusteDaGrade(const QString& celula) {
    // Asks the function above for the words, so both directions stay in step if a word changes.
    if (celula == textoTipoAjusteGrade(QStringLiteral("0"))) return QStringLiteral("0");
    if (celula == textoTipoAjusteGrade(QStringLiteral("1"))) return QStringLiteral("1");
    return celula.trimmed();
}

std::optional<QString> codigoAjuste(const QString& entrada) {
    const QString c = entrada.left(2);
    // isDigit also takes digits of other scripts, hence the limit to ASCII. "1" and "1-" fail
    // here, "00" and "12" at the range test below.
    if (c.size() != 2 || !c.at(0).isDigit() || !c.at(1).isDigit() || c.at(0).unicode() > 127 ||
        c.at(1).unicode() > 127)
        return std::nullopt;
    const int n = c.toInt();
    if (n < 1 || n > 11) return std::nullopt;
    return c;
}

QString dataArmazenadaCprb(const QString& digitos) {
    QString t = digitos.trimmed();
    if (t.size() == 6) t = DataComSeculo(t);
    const QDate d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    // "05032024" gives "20240305"; "31022024" has eight digits but is no date, so it gives an
    // empty string. Dates in the stored form compare as text in date order.
    return t.size() == 8 && d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString dataMostradaCprb(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

}  // namespace vexqz::reinf
