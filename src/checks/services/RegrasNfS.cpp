/*
 * Turns stored codes, dates and note numbers of service notes into display text. Each message
 * function calls its label function and takes the one-blank result as the sign of an unknown code,
 * so a code added to a label is accepted by its message at once. No state is kept between calls.
 */
#include "checks/services/RegrasNfS.h"

#include "common/Regras.h"

namespace vexqz::checks {

QString rotuloPagamentoNfS(const QString& t) {
    if (t == QLatin1String("0")) return QStringLiteral("0 - À vista");
    if (t == QLatin1String("1")) return QStringLiteral("1 - A prazo");
    if (t == QLatin1String("9")) return QStringLiteral("9 - Sem pagamento");
    return QStringLiteral(" ");
}

QString mensagemPagamentoNfS(const QString& t) {
    return rotuloPagamentoNfS(t) == QLatin1String(" ") ? QStringLiteral("Tipo de Pagamento inválido") : QString();
}

QString rotuloOrigemCredito(const QString& origem, bool semInformacao) {
    if (origem == QLatin1String("0")) return QStringLiteral("0 - Operação no Mercado Interno");
    if (origem == QLatin1String("1")) return QStringLiteral("1 - Operação de Importação");
    // This label begins with two blanks but is not the single blank the message function tests
    // for, so an allowed blank origin raises no fault.
    if (semInformacao && origem.trimmed().isEmpty()) return QStringLiteral("  - Sem Informação");
    return QStringLiteral(" ");
}

QString mensagemOrigemCredito(const QString& origem, bool semInformacao) {
    return rotuloOrigemCredito(origem, semInformacao) == QLatin1String(" ") ? QStringLiteral("Origem do Crédito inválido")
                                                                             : QString();
}

QString rotuloLocalExecucao(const QString& local) {
    if (local == QLatin1String("0")) return QStringLiteral("0 - Executado no País");
    if (local == QLatin1String("1")) return QStringLiteral("1 - Executado no Exterior");
    return QStringLiteral(" ");
}

QString mensagemLocalExecucao(const QString& local) {
    return rotuloLocalExecucao(local) == QLatin1String(" ") ? QStringLiteral("Local de execução inválido") : QString();
}

QString dataPagamentoNfS(const QString& d) {
    // A text of any length other than eight gives the ten blanks too; "20240315" becomes
    // "15/03/2024".
    if (d.size() != 8 || d == QLatin1String("00000000")) return QString(10, QLatin1Char(' '));
    return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4);
}

QString formaNumeroNfS(const QString& texto) {
    const QString t = texto.trimmed();
    // Tested before the zero padding, which would otherwise turn "SN" into "0000000SN".
    if (t == QLatin1String("SN")) return brancos(t, 9);
    return zeros(t, 9);
}

}  // namespace vexqz::checks
