#pragma once
// Rules of a goods-note line as plain functions over values: no widget is read or written.
// The answer names the message to show and the field it belongs to; the window shows the
// message and gives that field the focus.
#include <QString>
#include <optional>

#include "sped/registers/goodsnotes/GoodsNoteGateway.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

struct VerificacaoLinha {
    QString mensagem;               // empty: the value passed
    QString campo;                  // the field the message belongs to
    std::optional<nfp::Numero> valor;  // the value read, when it passed
    bool ok() const { return mensagem.isEmpty(); }
};

inline const QString kMsgExcedeTotalNota =
    QStringLiteral("Valor excede ao total informado na Nota Fiscal, verifique e corrija");

enum class FaixaValor { ZeroOuMais, AcimaDeZero, Percentual };

// A typed amount, rate or quantity of a line: a number, not negative, within the bound of the
// fields and its range; with a sum key (LIN1..LIN12), not taking the note's lines past its
// totals (the line itself left out).
VerificacaoLinha verificaValorLinha(const QString& campo, const QString& texto, FaixaValor faixa,
                                    const QString& mensagem, const QString& chaveSoma, const QString& situacao,
                                    const ChaveNota& nota, const QString& linha);

}  // namespace vexqz
