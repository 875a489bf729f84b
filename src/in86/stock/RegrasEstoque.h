#pragma once
// The checks and computations of the stock, inventory and inputs registers as plain
// functions over what the fields show.
#include <QDate>
#include <QString>

#include "common/Valor.h"

namespace vexqz::in86 {

// Total value of a movement: quantity × unit cost, rounded to cents.
Valor TotalMovimento(Valor quantidade, Valor custoUnitario);
// Unit cost from the total: total ÷ quantity to 4 decimals; 0 when the quantity is 0.
Valor CustoUnitario(Valor total, Valor quantidade);

// A quantity above 0 (shown with 3 decimals) / a value 0 or more (with `decimais`) / a
// percentage 0 to 100; each not above 922337203685477. Empty answer: accepted.
QString RegraQuantidade(QString& quantidade);
QString RegraValorZeroOuMais(QString& valor, int decimais);
QString RegraPercentual(QString& percentual);
// A date of the registers: present (vazia), valid, not after hoje unless futuroPermitido.
QString RegraDataEstoque(QString& data, const QString& vazia, const QDate& hoje, bool futuroPermitido = false);

QString DescricaoNaturezaDocumento(const QString& natureza);
QString DescricaoTipoMovimento(const QString& tipo);
QString DescricaoSituacaoEstoque(const QString& situacao);

}  // namespace vexqz::in86
