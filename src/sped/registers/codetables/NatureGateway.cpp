/*
 * Builds the declaration of QZNatOperacao at the first call, keyed by company and nature code, and
 * returns that same object from then on.
 */
#include "sped/registers/codetables/NatureGateway.h"

namespace vexqz {

const DocumentTable& NatureGateway::natures() {
    static const DocumentTable t({.table = QStringLiteral("QZNatOperacao"),
                                  .key = namedColumns({"CODIGOEMP", "CODIGONTOP"}),
                                  .columns = namedColumns({"DATAATUALIZACAO", "DESCRICAO"}),
                                  .details = {}});
    return t;
}

}  // namespace vexqz
