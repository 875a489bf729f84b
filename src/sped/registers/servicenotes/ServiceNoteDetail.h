#pragma once
// The service-note configuration of the note detail windows: six key columns, no model, and
// a number and series wide enough for municipal notes (shown in part).
#include "common/SomasSped.h"
#include "sped/registers/notedetail/DocumentDetailWindow.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

namespace vexqz::nfs {

inline DetailHeaderLayout cabecalhoDetalhe() {
    return {.modelo = false,
            .rotuloNumero = QStringLiteral("Número da Nota Fiscal"),
            .larguraNumero = 60,
            .mostraNumero = 16,
            .larguraSerie = 20,
            .mostraSerie = 8,
            .larguraTipoNota = 20,
            .reescreveChave = false};
}

inline DetailNote notaDoDetalhe(const ChaveNotaServico& chave, const QString& descUnidade,
                                const QString& descParticipante) {
    return {.chave = chave.params(),
            .condicao = condicaoChave(),
            .unidade = chave.unidade,
            .descUnidade = descUnidade,
            .participante = chave.participante,
            .descParticipante = descParticipante,
            .modelo = {},
            .descModelo = {},
            .numero = nfp::semBrancosFinais(chave.numero),
            .serie = nfp::semBrancosFinais(chave.serie),
            .tipoNota = chave.tipoNota,
            .situacao = {}};
}

// The sum check of the note's details against its totals, for the note of a detail window
// (its key values in column order).
inline bool excedeTotais(const QVariantList& nota, const QString& chaveSoma, const QString& detalhe, Valor valor) {
    return DivergeTotaisNotaServico(chaveSoma, nota[0].toString(), nota[1].toString(), nota[2].toString(),
                                    nota[3].toString(), nota[4].toString(), nota[5].toString(), detalhe, valor);
}

}  // namespace vexqz::nfs
