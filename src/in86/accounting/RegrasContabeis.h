#pragma once
// The arithmetic and the checks of the accounting registers, as plain functions: the
// closing balance of a month, the signed host balance turned into amount and sign, and
// the amounts a register field accepts.
#include <QString>
#include <optional>

#include "common/Valor.h"

namespace vexqz::in86 {

// The largest whole part of the amount type.
inline constexpr std::int64_t kMaiorValorInteiro = 922337203685477LL;

struct SaldoSinal {
    Valor valor;      // never negative
    QString sinal;    // "D" or "C"
};

// A signed value as amount and sign: zero or more is "D".
SaldoSinal SaldoComSinal(Valor assinado);
// Closing balance of a month: (opening as signed by its sign) + debits - credits.
SaldoSinal SaldoFinal(Valor inicial, const QString& sinalInicial, Valor debitos, Valor creditos);

// An amount typed in a register field (pt-BR "1.234,56" or plain); nothing when the text
// is not a number, is negative, or passes the largest whole part. zeroAceito: zero passes.
std::optional<Valor> ValorDigitado(const QString& texto, bool zeroAceito);
// A sign must be exactly "D" or "C".
bool SinalValido(const QString& sinal);

}  // namespace vexqz::in86
