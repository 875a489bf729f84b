#pragma once
// Code lists and row faults of the fixed-asset and withholding checks, as plain functions
// over stored values (codes compare as text: "01" matches, "1" does not).
#include <QList>
#include <QString>

#include "checks/other/FiltroRegistros.h"

namespace vexqz::checks {

const QList<CodigoIndicador>& identificacoesBem();
const QList<CodigoIndicador>& utilizacoesBem();
const QList<CodigoIndicador>& parcelasAtivo();
const QList<CodigoIndicador>& naturezasRetencao();
const QList<CodigoIndicador>& condicoesDeclarante();
const QList<CodigoIndicador>& naturezasReceita();

// The faults of an asset operation, joined in the order identification, use, origin, instalments.
QString mensagemAtivo(const QString& identificacao, const QString& utilizacao, const QString& origem,
                      const QString& parcelas);
// The faults of a withholding: nature of the retention, condition of the declarant, nature of the revenue.
QString mensagemRetencao(const QString& natureza, const QString& condicao, const QString& receita);
// "MM/YYYY" of a stored YYYYMM month ("000000" gives "00/0000").
QString mesAquisicao(const QString& aaaamm);

}  // namespace vexqz::checks
