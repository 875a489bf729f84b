#pragma once
// The checks of a fixed asset of the IN86 register, as plain functions over what the
// fields show: the dates against 31 December of the calendar year typed, the amounts and
// the rate. Each answers the warning to show (empty: accepted) and normalises in place.
#include <QString>

#include "common/Valor.h"

namespace vexqz::in86 {

// A date needs a valid year first: an empty or malformed year refuses the date.
extern const QString kMsgInformeAno;

// Acquisition date (DDMMYYYY or DDMMYY typed): present, valid, not after 31/12 of the year.
QString RegraDataAquisicao(QString& data, const QString& ano);
// Start of depreciation: blank accepted; else valid and not after 31/12 of the year.
QString RegraDataDepreciacao(QString& data, const QString& ano);
// Write-off: blank accepted; else valid, not before the acquisition, in the year itself.
// The acquisition is checked first: its refusal is answered (foco "txtDataAquisicao").
QString RegraDataBaixa(QString& data, const QString& aquisicao, const QString& ano, QString* foco = nullptr);

// Acquisition values: above 0 and not above 922337203685477.
QString RegraValorPositivo(QString& valor);
// Depreciation amounts: 0 or more, not above 922337203685477.
QString RegraValorNaoNegativo(QString& valor);
// Rate: 0 to 100.
QString RegraTaxa(QString& taxa);


// The text of a nature code ("Bem Original", ...); empty for another code.
QString DescricaoNaturezaBem(const QString& natureza);

}  // namespace vexqz::in86
