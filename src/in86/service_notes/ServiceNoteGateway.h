#pragma once
// The tables of the IN86 service notes, each declared once: the headers and lines of the
// notes the company issued (QZFisNFSrM, QZFisNFSrI) and of those issued by third parties
// (QZFisNFSrTM, QZFisNFSrTI), the PIS/Cofins of a line and the taxes withheld on a header.
// The windows, the host and text imports and the file writers of the family read and write
// through these declarations.
//
// As with the goods notes, the writers bring every value to its stored form themselves, so
// the declarations carry names only and add no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct ServiceNoteGateway {
    static const DocumentTable& ownHeaders();
    static const DocumentTable& thirdPartyHeaders();
    static const DocumentTable& ownLines();
    static const DocumentTable& thirdPartyLines();
    // The PIS/Cofins of a line (third parties' with the credit parts).
    static const DocumentTable& ownLineTaxes();
    static const DocumentTable& thirdPartyLineTaxes();
    // The taxes withheld on a header.
    static const DocumentTable& ownWithheld();
    static const DocumentTable& thirdPartyWithheld();
};

}  // namespace vexqz::in86
