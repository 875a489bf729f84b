/*
 * Declares the key and column names of the code tables, so that the imports can build their
 * statements from one place. The column order matters: callers pass their values as plain lists in
 * this same order.
 */
#include "in86/codes/CodeTableGateway.h"

#include "in86/frame/TableColumns.h"
#include "sped/registers/codetables/NatureGateway.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

const DocumentTable& CodeTableGateway::accounts() {
    static const DocumentTable t({.table = u"QZPlanoContas"_s,
                                  .key = namedColumns({"CODIGOEMP", "CODIGOCONTA"}),
                                  .columns = namedColumns({"DATAATUALIZACAO", "TIPOCONTA", "CONTATOTALIZA", "DESCRICAO",
                                                           "GRUPO", "GRAU", "CONTADERESULTADO"}),
                                  .details = {}});
    return t;
}

const DocumentTable& CodeTableGateway::natures() { return NatureGateway::natures(); }

const DocumentTable& CodeTableGateway::costCentres() {
    static const DocumentTable t({.table = u"QZCentroCusto"_s,
                                  .key = namedColumns({"CODIGOEMP", "CENTROCUSTO"}),
                                  .columns = namedColumns({"DATAATUALIZACAO", "DESCRICAO"}),
                                  .details = {}});
    return t;
}

// The key is built from the column names of the accounts table, so the link table must carry
// CODIGOEMP and CODIGOCONTA under the same names, and accountKey must hold company, then code.
void CodeTableGateway::removeReferentialLinks(Database& db, const QVariantList& accountKey) {
    Table(u"QZSRelPlanoRef"_s).remove(db, accounts().key(accountKey));
}

}  // namespace vexqz::in86
