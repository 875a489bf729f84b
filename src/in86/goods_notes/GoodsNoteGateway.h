#pragma once
// The tables of the IN86 goods notes, each declared once: the headers and lines of the notes
// the company issued (QZFisNFPJM, QZFisNFPJI) and of those issued by third parties
// (QZFisNFTrM, QZFisNFTrI). The window, the host and text imports and the file writers of the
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
};

}  // namespace vexqz::in86
