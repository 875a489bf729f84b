#pragma once
// The tables of the IN86 goods notes, each declared once: the headers and lines of the notes
// the company issued (QZFisNFPJM, QZFisNFPJI) and of those issued by third parties
// (QZFisNFTrM, QZFisNFTrI), and their complements: the PIS/Cofins of a line and the taxes
// withheld on a header. The windows, the host and text imports and the file writers of the
// family read and write through these declarations.
//
// The writers bring every value to its stored form themselves (the key through the window's
// key chain or the import's rules), so the declarations carry names only and add no padding.
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct GoodsNoteGateway {
    static const DocumentTable& ownHeaders();
    static const DocumentTable& thirdPartyHeaders();
    static const DocumentTable& ownLines();
    static const DocumentTable& thirdPartyLines();
    // The PIS/Cofins of a line: own exit notes (QZFisNFPJIPC), own entry notes with the
    // credit parts (QZFisNFPJIPCe), third parties' notes (QZFisNFTrIPCe).
    static const DocumentTable& ownLineTaxes();
    static const DocumentTable& ownEntryLineTaxes();
    static const DocumentTable& thirdPartyLineTaxes();
    // The taxes withheld on a header: own exit notes (QZFisNFPJMRs), own entry notes with the
    // rural contribution (QZFisNFPJMRe), third parties' notes (QZFisNFTrMRe).
    static const DocumentTable& ownWithheld();
    static const DocumentTable& ownEntryWithheld();
    static const DocumentTable& thirdPartyWithheld();
};

}  // namespace vexqz::in86
