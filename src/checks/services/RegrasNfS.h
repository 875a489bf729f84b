#pragma once
// Labels and row faults of the service-note check (and of the other registers that share
// the credit-origin code), as plain functions over stored values.
#include <QString>

namespace vexqz::checks {

// "0 - À vista", "1 - A prazo", "9 - Sem pagamento"; one blank for any other value.
QString rotuloPagamentoNfS(const QString& tipoPagamento);
QString mensagemPagamentoNfS(const QString& tipoPagamento);
// Credit origin "0"/"1"; a blank origin is "  - Sem Informação" where the register allows it
// (semInformacao), else it is as faulty as any other value (one blank, and the message).
QString rotuloOrigemCredito(const QString& origem, bool semInformacao);
QString mensagemOrigemCredito(const QString& origem, bool semInformacao);
// Place of execution of a service import.
QString rotuloLocalExecucao(const QString& local);
QString mensagemLocalExecucao(const QString& local);
// A payment date: DD/MM/YYYY, or ten blanks for "00000000".
QString dataPagamentoNfS(const QString& aaaammdd);
// The number field's form: "SN" (trimmed) stays, blank-padded to 9; any other text is
// trimmed and zero-padded on the left to its last 9 characters.
QString formaNumeroNfS(const QString& texto);

}  // namespace vexqz::checks
