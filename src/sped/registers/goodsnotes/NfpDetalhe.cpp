/*
 * Turns a goods-note key and its descriptions into the DetailNote that the shared detail window
 * takes, and rebuilds the typed key from the list that window holds.
 */
#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

DetailHeaderLayout notas::cabecalhoDetalhe() {
    return {.modelo = true,
            .rotuloNumero = QStringLiteral("Número da NF"),
            .larguraNumero = 9,
            .mostraNumero = 9,
            .larguraSerie = 3,
            .mostraSerie = 3,
            .larguraTipoNota = 1,
            .reescreveChave = true};
}

DetailNote notas::notaDoDetalhe(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                                const QString& descModelo, const QString& situacao) {
    // The key goes in twice, whole as params() beside its condition and again field by field; both
    // come from the same chave, so they agree.
    return {.chave = chave.params(),
            .condicao = notas::condicaoChave(),
            .unidade = chave.unidade,
            .descUnidade = descUnidade,
            .participante = chave.participante,
            .descParticipante = descParticipante,
            .modelo = chave.modelo,
            .descModelo = descModelo,
            .numero = chave.numero,
            .serie = chave.serie,
            .tipoNota = chave.tipoNota,
            .situacao = situacao};
}

ChaveNota NfpDetalhe::chaveNota() const {
    // Position decides the member: 0 fills the first one ChaveNota declares, 6 the seventh, so
    // reordering either side mixes up the key. A list shorter than seven gives empty strings for
    // the rest, not a failure.
    const QVariantList& k = chaveDaNota();
    return {k.value(0).toString(), k.value(1).toString(), k.value(2).toString(), k.value(3).toString(),
            k.value(4).toString(), k.value(5).toString(), k.value(6).toString()};
}

NfpDetalhe::NfpDetalhe(QWidget* parent, const DetailHeaderLayout& layout) : DocumentDetailWindow(layout, parent) {}

void NfpDetalhe::defineNota(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                            const QString& descModelo, const QString& situacao) {
    // The qualifier is needed: this class's five-argument defineNota hides the base one that takes
    // a DetailNote.
    DocumentDetailWindow::defineNota(notas::notaDoDetalhe(chave, descUnidade, descParticipante, descModelo, situacao));
}

}  // namespace vexqz
