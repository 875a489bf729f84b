/*
 * Builds the declaration of QZAtvBens on the first call and hands the same object to later
 * callers.
 */
#include "sped/registers/assets/AssetGateway.h"

namespace vexqz {

const DocumentTable& AssetGateway::assets() {
    // The order matters: AssetImport passes its 3 key values and 17 column values as plain lists
    // in this sequence.
    static const DocumentTable t(
        {.table = QStringLiteral("QZAtvBens"),
         .key = namedColumns({"CODIGOEMP", "ANOCALENDARIO", "NUMEROBEM"}),
         .columns = namedColumns({"NATUREZABEM", "NUMEROBEMP", "IDENTIFICABEM", "CODIGOCONTAA", "CODIGOCONTAD",
                                  "DATAAQUISICAO", "DOCAQUISICAO", "SERIEAQUISICAO", "NUMEROAQUISICAO",
                                  "VALORAQUISORI", "VALORAQUISREAL", "NUMEROARQUIVO", "DATADEPRECIA", "TAXADEPRECIA",
                                  "VALORDEPRACUM", "VALORDEPRPER", "DATABAIXA"}),
         .details = {}});
    return t;
}

}  // namespace vexqz
