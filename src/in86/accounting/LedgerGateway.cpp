/*
 * Each table is declared as a function-local static, built on the first call and handed out as the
 * same constant object afterwards, so a caller may keep the reference.
 */
#include "in86/accounting/LedgerGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// The company is part of the key, so two companies can hold the same file and entry number.
const DocumentTable& LedgerGateway::entries() {
    static const DocumentTable t(
        {.table = u"QZCtbLanc"_s,
         .key = namedColumns({"CODIGOEMP", "NUMEROARQUIVO", "NUMEROLANC"}),
         .columns = namedColumns({"DATALANCAMENTO", "CODIGOCONTA", "CENTROCUSTO", "CODIGOCONTAC", "VALOR", "SINAL",
                                  "HISTORICO"}),
         .details = {}});
    return t;
}

const DocumentTable& LedgerGateway::balances() {
    static const DocumentTable t(
        {.table = u"QZCtbSaldo"_s,
         .key = namedColumns({"CODIGOEMP", "DATASALDOINI", "CODIGOCONTA"}),
         .columns = namedColumns({"VALORSALDOINI", "SINALSALDOINI", "VALORDEBITO", "VALORCREDITO", "VALORSALDOFIN",
                                  "SINALSALDOFIN"}),
         .details = {}});
    return t;
}

}  // namespace vexqz::in86
