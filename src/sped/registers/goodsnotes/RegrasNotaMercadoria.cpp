/*
 * Checks one typed value of a note line in two stages: first the number by itself, then its effect
 * on the note's totals through GoodsNoteGateway.
 */
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/goodsnotes/RegrasNotaMercadoria.h"

namespace vexqz {

VerificacaoLinha verificaValorLinha(const QString& campo, const QString& texto, FaixaValor faixa,
                                    const QString& mensagem, const QString& chaveSoma, const QString& situacao,
                                    const ChaveNota& nota, const QString& linha) {
    const auto v = nfp::Numero::le(texto);
    bool valido = v && !v->negativo() && !v->acimaDoLimite();
    if (valido && faixa == FaixaValor::AcimaDeZero) valido = !v->zero();
    if (valido && faixa == FaixaValor::Percentual) valido = !v->acimaDe(100);
    if (!valido) return {mensagem, campo, std::nullopt};
    // Comes last because v is read here and must hold a valid number. The line number is
    // zero-filled, "7" to "007", so the gateway can tell this line from the others.
    if (!chaveSoma.isEmpty() &&
        GoodsNoteGateway::divergeTotais(situacao, chaveSoma, nota, nfp::zerosEsquerda(linha, 3), v->valor()))
        return {kMsgExcedeTotalNota, campo, std::nullopt};
    return {QString(), campo, v};
}

}  // namespace vexqz
