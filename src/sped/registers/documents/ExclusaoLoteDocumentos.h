#pragma once
// The selection of the batch delete of acquisition documents: one unit, a date range read as
// emission or entry date, number, model and participant ranges, the note type where the kind
// has one, and either the cancelled documents (their situation marked cancelled in the code
// table) or the others.
#include <QString>

#include "frame/document/DocumentProtocol.h"
#include "sped/registers/documents/DocumentoPisCofins.h"

namespace vexqz::docs {

struct FiltroExclusao {
    QString empresa, unidade;
    // Both: own documents by emission, the others by entry; where every document is a third
    // party's (communication), both dates in the period.
    bool porEmissao = false, porEntrada = true;
    bool propria = true, terceiro = true;         // kinds with a note type
    QString dataInicial, dataFinal;               // YYYYMMDD; blank leaves that side open
    QString numeroInicial, numeroFinal = QStringLiteral("999999999");
    QString modeloInicial, modeloFinal = QStringLiteral("ZZ");
    QString participanteInicial, participanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
    bool cancelados = false;
};

// The bounds as they are compared: numbers zero-filled to nine, models to two, participants to
// fourteen (blank-padded).
FiltroExclusao normalizado(FiltroExclusao f);

// The range checks, in order: an empty message when they pass, else the message and the field
// that takes the focus ("numero", "modelo" or "participante").
struct RecusaFaixa {
    QString mensagem, campo;
};
RecusaFaixa verificaFaixas(const FiltroExclusao& f);

// The date conditions of a batch delete over DATAEMISSAO or a second date column (segunda); with
// ambas, own notes (TIPONOTA 'S') by emission and those of third parties by the second date. A
// blank bound leaves its side open; the bounds are appended to params in the conditions' order.
QStringList condicaoDatas(bool ambas, bool porEmissao, const QString& segunda, const QString& inicial,
                          const QString& final_, QVariantList& params);

// The selection over the document table, bound values only.
ExclusaoLote exclusaoLote(const Modulo& m, const FiltroExclusao& f);

}  // namespace vexqz::docs
