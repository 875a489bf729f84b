/*
 * Declares the key and value columns of the asset table, to which writers match their values by
 * position.
 */
#include "in86/assets/AssetGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

const DocumentTable& AssetGateway::assets() {
    // Built once on the first call, so the reference stays valid; the column order must match the
    // valores list in ImportaBensHost.
    static const DocumentTable t(
        {.table = u"QZAtvBens"_s,
         .key = namedColumns({"CODIGOEMP", "ANOCALENDARIO", "NUMEROBEM"}),
         .columns = namedColumns({"NATUREZABEM", "NUMEROBEMP", "IDENTIFICABEM", "CODIGOCONTAA", "CODIGOCONTAD",
                                  "DATAAQUISICAO", "DOCAQUISICAO", "SERIEAQUISICAO", "NUMEROAQUISICAO",
                                  "VALORAQUISORI", "VALORAQUISREAL", "NUMEROARQUIVO", "DATADEPRECIA", "TAXADEPRECIA",
                                  "VALORDEPRACUM", "VALORDEPRPER", "DATABAIXA"}),
         .details = {}});
    return t;
}

}  // namespace vexqz::in86
