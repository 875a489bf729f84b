#include "in86/goods_notes/GoodsNoteGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using Columns = QVector<DocumentTable::Column>;

// The eight amounts of a header, in the order of the window and the files.
const Columns& headerAmounts() {
    static const Columns c = namedColumns({"VALORTOTALMERC", "VALORTOTALDESC", "VALORFRETE", "VALORSEGURO",
                                           "VALOROUTDESP", "VALORTOTALIPI", "VALORTOTICMSST", "VALORTOTALNF"});
    return c;
}

// The columns of a line from the item on, alike in both kinds.
const Columns& lineColumns() {
    static const Columns c = namedColumns(
        {"MERCADORIA", "DESCRICAO", "CFOP", "NATUREZAOPER", "CLASSFISCAL", "QUANTIDADE", "UNIDMEDIDA", "VALORUNITARIO",
         "VALORTOTALMERC", "VALORDESCMERC", "TRIBUTAIPI", "ALIQUOTAIPI", "BASECALCIPI", "VALORIPI", "SITTRIBEST",
         "TRIBUTAICMS", "ALIQUOTAICMS", "BASECALCICMS", "VALORICMS", "BASECALCICMSST", "VALORICMSST", "MOVFISICOMERC",
         "STRIBIPI"});
    return c;
}

const Columns& ownKey() {
    static const Columns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "TIPO", "NUMERO"});
    return c;
}

const Columns& thirdPartyKey() {
    static const Columns c =
        namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "CODPARTICIPANTE", "TIPODOCUMENTO", "SERIE", "NUMERO"});
    return c;
}

// The model, series and emission date an own note's details copy from its header.
const Columns& ownCopies() {
    static const Columns c = namedColumns({"TIPODOCUMENTO", "SERIE", "DATAEMISSAO"});
    return c;
}

}  // namespace

const DocumentTable& GoodsNoteGateway::ownHeaders() {
    static const DocumentTable t(
        {.table = u"QZFisNFPJM"_s,
         .key = ownKey(),
         .columns = namedColumns({"TIPODOCUMENTO", "SERIE", "DATAEMISSAO", "CODPARTICIPANTE", "DATASAIENT"}) +
                    headerAmounts() +
                    namedColumns({"INSCESTADUALST", "VIATRANSPORTE", "CODTRANSPORTE", "QUANTIDADEVOL", "ESPECIEVOL",
                                  "PESOBRUTO", "PESOLIQUIDO", "MODFRETE", "IDENTVEICULO", "CANCELADA", "TIPOFATURA",
                                  "OBSERVACAO"}),
         .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::thirdPartyHeaders() {
    static const DocumentTable t({.table = u"QZFisNFTrM"_s,
                                  .key = thirdPartyKey(),
                                  .columns = namedColumns({"DATAEMISSAO", "DATAENTRADA"}) + headerAmounts() +
                                             namedColumns({"INSCESTADUALST", "TIPOFATURA", "OBSERVACAO"}),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownLines() {
    static const DocumentTable t({.table = u"QZFisNFPJI"_s,
                                  .key = ownKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + lineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::thirdPartyLines() {
    static const DocumentTable t({.table = u"QZFisNFTrI"_s,
                                  .key = thirdPartyKey() + namedColumns({"LINHA"}),
                                  .columns = namedColumns({"DATAEMISSAO"}) + lineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFPJIPC"_s,
                                  .key = ownKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + lineTaxColumns(false),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownEntryLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFPJIPCe"_s,
                                  .key = ownKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::thirdPartyLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFTrIPCe"_s,
                                  .key = thirdPartyKey() + namedColumns({"LINHA"}),
                                  .columns = namedColumns({"DATAEMISSAO"}) + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownWithheld() {
    static const DocumentTable t({.table = u"QZFisNFPJMRs"_s,
                                  .key = ownKey(),
                                  .columns = ownCopies() + withheldColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownEntryWithheld() {
    static const DocumentTable t(
        {.table = u"QZFisNFPJMRe"_s,
         .key = ownKey(),
         .columns = ownCopies() + withheldColumns(true) + namedColumns({"ALIQPREVR", "BASECALCPREVR", "VALORPREVR"}),
         .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::thirdPartyWithheld() {
    static const DocumentTable t({.table = u"QZFisNFTrMRe"_s,
                                  .key = thirdPartyKey(),
                                  .columns = namedColumns({"DATAEMISSAO"}) + withheldColumns(true),
                                  .details = {}});
    return t;
}

}  // namespace vexqz::in86
