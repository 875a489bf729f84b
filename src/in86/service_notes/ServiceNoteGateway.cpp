#include "in86/service_notes/ServiceNoteGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using Columns = QVector<DocumentTable::Column>;

// The five amounts of a header, in the order of the window and the files.
const Columns& headerAmounts() {
    static const Columns c =
        namedColumns({"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    return c;
}

// The columns of a line after its key, alike in both kinds.
const Columns& lineColumns() {
    static const Columns c = namedColumns({"DATAEMISSAO", "SERVICO", "DESCRICAO", "VALORTOTALSERV", "VALORTOTALDESC",
                                           "ALIQUOTAISS", "BASECALCISS", "VALORISS"});
    return c;
}

const Columns& ownKey() {
    static const Columns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "SERIE", "NUMERO"});
    return c;
}

const Columns& thirdPartyKey() {
    static const Columns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "CODPARTICIPANTE", "SERIE", "NUMERO"});
    return c;
}

const Columns& emission() {
    static const Columns c = namedColumns({"DATAEMISSAO"});
    return c;
}

}  // namespace

const DocumentTable& ServiceNoteGateway::ownHeaders() {
    static const DocumentTable t({.table = u"QZFisNFSrM"_s,
                                  .key = ownKey(),
                                  .columns = namedColumns({"DATAEMISSAO", "CODPARTICIPANTE"}) + headerAmounts() +
                                             namedColumns({"CANCELADA"}),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyHeaders() {
    static const DocumentTable t(
        {.table = u"QZFisNFSrTM"_s, .key = thirdPartyKey(), .columns = emission() + headerAmounts(), .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::ownLines() {
    static const DocumentTable t({.table = u"QZFisNFSrI"_s,
                                  .key = ownKey() + namedColumns({"LINHA"}),
                                  .columns = lineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyLines() {
    static const DocumentTable t({.table = u"QZFisNFSrTI"_s,
                                  .key = thirdPartyKey() + namedColumns({"LINHA"}),
                                  .columns = lineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::ownLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFSrIPC"_s,
                                  .key = ownKey() + namedColumns({"LINHA"}),
                                  .columns = emission() + lineTaxColumns(false),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFSrTIPCe"_s,
                                  .key = thirdPartyKey() + namedColumns({"LINHA"}),
                                  .columns = emission() + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::ownWithheld() {
    static const DocumentTable t({.table = u"QZFisNFSrMRs"_s,
                                  .key = ownKey(),
                                  .columns = emission() + withheldColumns(false),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyWithheld() {
    static const DocumentTable t({.table = u"QZFisNFSrTMRe"_s,
                                  .key = thirdPartyKey(),
                                  .columns = emission() + withheldColumns(false),
                                  .details = {}});
    return t;
}

}  // namespace vexqz::in86
