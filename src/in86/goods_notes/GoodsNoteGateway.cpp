/*
 * Describes the ten goods-note tables, two of headers, two of lines and six of tax complements, as
 * key plus columns. The lists that several tables share are written once and joined with +, which
 * makes a new list and leaves the shared one untouched. Each description is a local static, built
 * on the first call and kept until the program ends, so callers may hold its address. The file
 * selections and the complement windows both draw on these descriptions, so a renamed column
 * affects them too.
 */
#include "in86/goods_notes/GoodsNoteGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using GoodsColumns = QVector<DocumentTable::Column>;

// The eight amounts of a header, in the order of the window and the files.
const GoodsColumns& goodsHeaderAmounts() {
    // These names must match those in the field list of the header files, which reads the rows by
    // name.
    static const GoodsColumns c = namedColumns({"VALORTOTALMERC", "VALORTOTALDESC", "VALORFRETE", "VALORSEGURO",
                                           "VALOROUTDESP", "VALORTOTALIPI", "VALORTOTICMSST", "VALORTOTALNF"});
    return c;
}

// The columns of a line from the item on, alike in both kinds.
const GoodsColumns& goodsLineColumns() {
    // A column added here reaches both line tables and the SELECT of both line files, but is
    // written only once it also has a field number there.
    static const GoodsColumns c = namedColumns(
        {"MERCADORIA", "DESCRICAO", "CFOP", "NATUREZAOPER", "CLASSFISCAL", "QUANTIDADE", "UNIDMEDIDA", "VALORUNITARIO",
         "VALORTOTALMERC", "VALORDESCMERC", "TRIBUTAIPI", "ALIQUOTAIPI", "BASECALCIPI", "VALORIPI", "SITTRIBEST",
         "TRIBUTAICMS", "ALIQUOTAICMS", "BASECALCICMS", "VALORICMS", "BASECALCICMSST", "VALORICMSST", "MOVFISICOMERC",
         "STRIBIPI"});
    return c;
}

// TIPO is part of the key, so an entry and an exit note may bear the same number. Model and series
// are plain columns of own notes.
const GoodsColumns& ownGoodsKey() {
    static const GoodsColumns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "TIPO", "NUMERO"});
    return c;
}

// Each issuer numbers its own notes, so participant, model and series are needed beside the
// number.
const GoodsColumns& thirdPartyGoodsKey() {
    static const GoodsColumns c =
        namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "CODPARTICIPANTE", "TIPODOCUMENTO", "SERIE", "NUMERO"});
    return c;
}

// The model, series and emission date an own note's details copy from its header.
const GoodsColumns& ownCopies() {
    static const GoodsColumns c = namedColumns({"TIPODOCUMENTO", "SERIE", "DATAEMISSAO"});
    return c;
}

}  // namespace

// Also serves both own withheld-tax windows, which tell exits from entries by TIPO.
const DocumentTable& GoodsNoteGateway::ownHeaders() {
    static const DocumentTable t(
        {.table = u"QZFisNFPJM"_s,
         .key = ownGoodsKey(),
         .columns = namedColumns({"TIPODOCUMENTO", "SERIE", "DATAEMISSAO", "CODPARTICIPANTE", "DATASAIENT"}) +
                    goodsHeaderAmounts() +
                    namedColumns({"INSCESTADUALST", "VIATRANSPORTE", "CODTRANSPORTE", "QUANTIDADEVOL", "ESPECIEVOL",
                                  "PESOBRUTO", "PESOLIQUIDO", "MODFRETE", "IDENTVEICULO", "CANCELADA", "TIPOFATURA",
                                  "OBSERVACAO"}),
         .details = {}});
    return t;
}

// The only third-party table here with DATAENTRADA; selections of its details by entry date have
// to come back to it.
const DocumentTable& GoodsNoteGateway::thirdPartyHeaders() {
    static const DocumentTable t({.table = u"QZFisNFTrM"_s,
                                  .key = thirdPartyGoodsKey(),
                                  .columns = namedColumns({"DATAEMISSAO", "DATAENTRADA"}) + goodsHeaderAmounts() +
                                             namedColumns({"INSCESTADUALST", "TIPOFATURA", "OBSERVACAO"}),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownLines() {
    static const DocumentTable t({.table = u"QZFisNFPJI"_s,
                                  .key = ownGoodsKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + goodsLineColumns(),
                                  .details = {}});
    return t;
}

// Copies only the emission date from the header, since model and series are already in the key.
const DocumentTable& GoodsNoteGateway::thirdPartyLines() {
    static const DocumentTable t({.table = u"QZFisNFTrI"_s,
                                  .key = thirdPartyGoodsKey() + namedColumns({"LINHA"}),
                                  .columns = namedColumns({"DATAEMISSAO"}) + goodsLineColumns(),
                                  .details = {}});
    return t;
}

// Has the same key as ownLines(), so a complement row belongs to exactly one line. The false
// leaves out the credit parts, which the exit window does not ask for either.
const DocumentTable& GoodsNoteGateway::ownLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFPJIPC"_s,
                                  .key = ownGoodsKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + lineTaxColumns(false),
                                  .details = {}});
    return t;
}

// A table of its own for entry lines, with the credit parts.
const DocumentTable& GoodsNoteGateway::ownEntryLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFPJIPCe"_s,
                                  .key = ownGoodsKey() + namedColumns({"LINHA"}),
                                  .columns = ownCopies() + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::thirdPartyLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFTrIPCe"_s,
                                  .key = thirdPartyGoodsKey() + namedColumns({"LINHA"}),
                                  .columns = namedColumns({"DATAEMISSAO"}) + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& GoodsNoteGateway::ownWithheld() {
    static const DocumentTable t({.table = u"QZFisNFPJMRs"_s,
                                  .key = ownGoodsKey(),
                                  .columns = ownCopies() + withheldColumns(true),
                                  .details = {}});
    return t;
}

// The three columns ending in PREVR exist only here, and are added after the common withheld ones.
const DocumentTable& GoodsNoteGateway::ownEntryWithheld() {
    static const DocumentTable t(
        {.table = u"QZFisNFPJMRe"_s,
         .key = ownGoodsKey(),
         .columns = ownCopies() + withheldColumns(true) + namedColumns({"ALIQPREVR", "BASECALCPREVR", "VALORPREVR"}),
         .details = {}});
    return t;
}

// Keyed like the header, without LINHA: one row of withheld taxes for each note.
const DocumentTable& GoodsNoteGateway::thirdPartyWithheld() {
    static const DocumentTable t({.table = u"QZFisNFTrMRe"_s,
                                  .key = thirdPartyGoodsKey(),
                                  .columns = namedColumns({"DATAEMISSAO"}) + withheldColumns(true),
                                  .details = {}});
    return t;
}

}  // namespace vexqz::in86
