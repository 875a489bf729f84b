#include "in86/finance/FinanceTitleGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

const DocumentTable& FinanceTitleGateway::titles() {
    static const DocumentTable t({.table = u"QZFinTitulo"_s,
                                  .key = namedColumns({"CODIGOEMP", "CODPARTICIPANTE", "TIPODOCUMENTO",
                                                       "NUMERODOCUMENTO", "DATAOPERACAO", "TIPOOPERACAO"}),
                                  .columns = namedColumns({"CODIGOCONTA", "HISTORICO", "VALOROPERACAO",
                                                           "VALORORIGINAL", "DATAEMISSAO", "DATAVENCIMENTO",
                                                           "NUMEROARQUIVO", "TIPO"}),
                                  .details = {}});
    return t;
}

std::optional<QString> FinanceTitleGateway::registerOf(Database& db, const QVariantList& key) {
    const auto row = titles().read(db, key);
    if (!row) return std::nullopt;
    return row->value(u"TIPO"_s).toString();
}

}  // namespace vexqz::in86
