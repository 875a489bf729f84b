#include "in86/stock/StockGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

const DocumentTable& StockGateway::movements() {
    static const DocumentTable t(
        {.table = u"QZEstEstoque"_s,
         .key = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "MERCADORIA", "TIPODOCUMENTO", "SERIE", "NUMERODOCUMENTO"}),
         .columns = namedColumns({"NATUREZA", "DATAMOVIMENTO", "HISTORICO", "UNIDADE", "QUANTIDADE", "TIPOMOVIMENTO",
                                  "CUSTOUNITARIO", "VALORTOTAL"}),
         .details = {}});
    return t;
}

const DocumentTable& StockGateway::inventory() {
    static const DocumentTable t(
        {.table = u"QZEstInv"_s,
         .key = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "DATAINV", "SITUACAOEST", "MERCADORIA"}),
         .columns = namedColumns({"UNIDADE", "QUANTIDADE", "VALORTOTAL"}),
         .details = {}});
    return t;
}

const DocumentTable& StockGateway::inputs() {
    static const DocumentTable t(
        {.table = u"QZEstProduto"_s,
         .key = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "DATAINICIOVIG", "PRODUTO", "INSUMO"}),
         .columns = namedColumns({"UNIDADEPROD", "UNIDADEINSU", "QUANTIDADE", "PERCPERDA", "DATAFIMVIG"}),
         .details = {}});
    return t;
}

}  // namespace vexqz::in86
