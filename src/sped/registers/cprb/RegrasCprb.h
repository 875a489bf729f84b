#pragma once
// The value rules of the CPRB registers (regime, contribution, details, consolidation and
// its adjustments) as plain functions over what the fields hold: no widget and no table.
#include <QDate>
#include <QString>
#include <optional>

#include "common/Valor.h"
#include "platform/DialogService.h"

namespace vexqz::cprb {

// The answer of a check: the message to show (empty: passed) and its box's icon.
struct Checagem {
    QString mensagem{};
    MsgIcon icone = MsgIcon::None;
    bool ok() const { return mensagem.isEmpty(); }
};

// The regime and the consolidation word the month out of range differently.
inline const QString kMesInvalidoRegime = QStringLiteral("Mês inválido, verifique e corrija");
inline const QString kMesInvalidoConsolidacao = QStringLiteral("Mês inválido, formato incorreto.");

// A month typed as MMYYYY or MMYY: a number of at least 4 characters, month 01-12, a real
// month not after hoje's. On success mes is rewritten as MMYYYY.
Checagem validaMes(QString& mes, const QDate& hoje, const QString& mensagemMesInvalido);
// MMYYYY digits as stored (YYYYMM); "000000" when blank.
QString mesArmazenado(const QString& mmyyyy);
// A stored YYYYMM shown as MMYYYY; empty when it is no month.
QString mesMostrado(const QString& yyyymm);

// The bound of every amount the windows take (the module's amount type).
inline constexpr std::int64_t kLimiteValor = 922337203685477LL;

// A typed amount: nothing when it is no number, negative, zero where positivo asks for more,
// or above kLimiteValor.
std::optional<Valor> leValor(const QString& texto, bool positivo);
// A typed rate in percent, 0 to 100; nothing otherwise.
std::optional<Valor> leAliquota(const QString& texto);

// Base of the contribution: activity revenue less its exclusions.
Valor baseCalculo(Valor receitaAtividade, Valor exclusoes);
// Contribution: base times the rate in percent, rounded once to cents, half away from zero
// (0,50 at 2,5 % gives 0,01).
Valor contribuicao(Valor base, Valor aliquota);
// Contribution to pay of a consolidation: computed less reductions plus additions, never below zero.
Valor totalConsolidacao(Valor apurado, Valor reducoes, Valor acrescimos);

// Codes as they are stored: apostrophes made blanks, trimmed, zero-filled on the left and
// kept to their last characters (activity and detail 8, adjustment 2).
QString codigoZeros(const QString& digitado, int largura);
// Descriptions: control characters (with the character after each) and apostrophes become
// blanks, kept to 2000 characters.
QString semQuebras(const QString& texto);
// "04", "06", "07", "08" or "10" exactly.
bool numeroCampoValido(const QString& campo);

// Shown forms.
QString mostraValor(Valor v);                 // "1.234,56"
QString mostraAliquota(Valor v);              // "4,5000"

}  // namespace vexqz::cprb
