/*
 * Builds the eight declarations that name the SQL table, key columns and data columns of the
 * service-note records. The small lists in the unnamed namespace are the shared parts and the
 * public methods join them, so a change to one list reaches the tables that use it. Own notes are
 * keyed without the participant and third parties' notes with it, and the line tables add LINHA to
 * either key. A declaration is built on the first call of its method and handed out by reference
 * from then on.
 */
#include "in86/service_notes/ServiceNoteGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using ServiceColumns = QVector<DocumentTable::Column>;

// The five amounts of a header, in the order of the window and the files.
const ServiceColumns& serviceHeaderAmounts() {
    // A local static is built when first asked for, so the tables that join this list do not
    // depend on the start-up order of other source files.
    static const ServiceColumns c =
        namedColumns({"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    return c;
}

// The columns of a line after its key, alike in both kinds.
const ServiceColumns& serviceLineColumns() {
    static const ServiceColumns c = namedColumns({"DATAEMISSAO", "SERVICO", "DESCRICAO", "VALORTOTALSERV", "VALORTOTALDESC",
                                           "ALIQUOTAISS", "BASECALCISS", "VALORISS"});
    return c;
}

const ServiceColumns& ownServiceKey() {
    static const ServiceColumns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "SERIE", "NUMERO"});
    return c;
}

// Two issuers may use the same series and number, so CODPARTICIPANTE belongs to the key here. For
// own notes it is an ordinary column of the header.
const ServiceColumns& thirdPartyServiceKey() {
    static const ServiceColumns c = namedColumns({"CODIGOEMP", "CODIGOUNIDADE", "CODPARTICIPANTE", "SERIE", "NUMERO"});
    return c;
}

const ServiceColumns& emission() {
    static const ServiceColumns c = namedColumns({"DATAEMISSAO"});
    return c;
}

}  // namespace

const DocumentTable& ServiceNoteGateway::ownHeaders() {
    static const DocumentTable t({.table = u"QZFisNFSrM"_s,
                                  .key = ownServiceKey(),
                                  .columns = namedColumns({"DATAEMISSAO", "CODPARTICIPANTE"}) + serviceHeaderAmounts() +
                                             namedColumns({"CANCELADA"}),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyHeaders() {
    static const DocumentTable t(
        {.table = u"QZFisNFSrTM"_s, .key = thirdPartyServiceKey(), .columns = emission() + serviceHeaderAmounts(), .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::ownLines() {
    static const DocumentTable t({.table = u"QZFisNFSrI"_s,
                                  .key = ownServiceKey() + namedColumns({"LINHA"}),
                                  .columns = serviceLineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyLines() {
    static const DocumentTable t({.table = u"QZFisNFSrTI"_s,
                                  .key = thirdPartyServiceKey() + namedColumns({"LINHA"}),
                                  .columns = serviceLineColumns(),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::ownLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFSrIPC"_s,
                                  .key = ownServiceKey() + namedColumns({"LINHA"}),
                                  .columns = emission() + lineTaxColumns(false),
                                  .details = {}});
    return t;
}

// Apart from the participant in the key, the difference from the own table is the true given to
// lineTaxColumns, which brings in the credit parts.
const DocumentTable& ServiceNoteGateway::thirdPartyLineTaxes() {
    static const DocumentTable t({.table = u"QZFisNFSrTIPCe"_s,
                                  .key = thirdPartyServiceKey() + namedColumns({"LINHA"}),
                                  .columns = emission() + lineTaxColumns(true),
                                  .details = {}});
    return t;
}

// The key is that of the header, without LINHA, so a note has one row of withheld taxes however
// many lines it has.
const DocumentTable& ServiceNoteGateway::ownWithheld() {
    static const DocumentTable t({.table = u"QZFisNFSrMRs"_s,
                                  .key = ownServiceKey(),
                                  .columns = emission() + withheldColumns(false),
                                  .details = {}});
    return t;
}

const DocumentTable& ServiceNoteGateway::thirdPartyWithheld() {
    static const DocumentTable t({.table = u"QZFisNFSrTMRe"_s,
                                  .key = thirdPartyServiceKey(),
                                  .columns = emission() + withheldColumns(false),
                                  .details = {}});
    return t;
}

}  // namespace vexqz::in86
