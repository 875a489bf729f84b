/*
 * Treats debit as the positive direction: a balance is split into amount and letter, and joined
 * again before it is added up.
 */
#include "in86/accounting/RegrasContabeis.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

SaldoSinal SaldoComSinal(Valor v) {
    if (v.raw() < 0) return {-v, u"C"_s};
    return {v, u"D"_s};
}

// Any sign but "C" counts as debit. Opening 100 "C", debits 30, credits 50: -100 + 30 - 50 = -120,
// returned as 120 "C".
SaldoSinal SaldoFinal(Valor inicial, const QString& sinalInicial, Valor debitos, Valor creditos) {
    const Valor abertura = sinalInicial == u"C"_s ? -inicial : inicial;
    return SaldoComSinal(abertura + debitos - creditos);
}

std::optional<Valor> ValorDigitado(const QString& texto, bool zeroAceito) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const auto v = Valor::parse(t);
    if (!v || v->raw() < 0) return std::nullopt;
    if (v->isZero() && !zeroAceito) return std::nullopt;
    if (v->raw() / Valor::kEscala > kMaiorValorInteiro) return std::nullopt;
    return v;
}

bool SinalValido(const QString& sinal) { return sinal == u"D"_s || sinal == u"C"_s; }

}  // namespace vexqz::in86
