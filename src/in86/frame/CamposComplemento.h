#pragma once
// The field kinds of the PIS/Cofins and withheld-tax complements of the notes (goods and
// services alike), as plain functions over what the fields show. Each answers the warning
// to show (empty: accepted) and normalises the text in place (shown again in pt-BR with the
// field's decimals). A tax is typed either as the percent pair (rate in percent, base in
// money) or as the quantity pair (base in quantity, rate per unit); a base or a value may
// not exceed the total of the line (or of the note) it completes.
#include <QDate>
#include <QString>

#include "common/Valor.h"

namespace vexqz::in86 {

// The total a base or value is bounded by, and the message of an excess.
struct LimiteComplemento {
    Valor total;
    QString excesso = QStringLiteral("Valor excede ao total informado na linha da Nota Fiscal, verifique e corrija");
};

// Rate in percent: 0 to 100, four decimals.
QString RegraAliquotaPercentual(QString& aliquota);
// Rate per unit: 0 or more, four decimals.
QString RegraAliquotaUnidade(QString& aliquota);
// Base in quantity: 0 or more, three decimals.
QString RegraBaseQuantidade(QString& quantidade);
// Base in money or value: 0 or more, two decimals, not above the total (equal passes).
QString RegraValorLimitado(QString& valor, const LimiteComplemento& limite);

// The date of appropriation (DDMMYYYY, DDMMYY completed): present, valid, not after hoje,
// not before the emission date; refused while no valid emission date is shown.
QString RegraDataApropriacao(QString& data, const QString& emissaoDDMMAAAA, const QDate& hoje);

// The proposals: base × rate / 100, and base in quantity × rate per unit, to cents.
Valor ValorPorPercentual(Valor base, Valor aliquota);
Valor ValorPorQuantidade(Valor quantidade, Valor aliquotaUnidade);

}  // namespace vexqz::in86
