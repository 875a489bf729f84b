#pragma once
// The IN86 code tables of a company, each declared once: chart of accounts (QZPlanoContas),
// natures of operation (QZNatOperacao) and cost centres (QZCentroCusto). The windows name
// their table through these, the host imports replace their rows through them; the files
// and text imports keep the authority's field order (ArquivosCodigos.cpp,
// ImportacoesCodigos.cpp) over the same columns.
//
// The writers bring every value to its stored form themselves, so the declarations carry
// names only and add no padding.
#include <QVariantList>

#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct CodeTableGateway {
    static const DocumentTable& accounts();
    // The natures are written by the SPED goods notes too: declared in sped/registers/codetables.
    static const DocumentTable& natures();
    static const DocumentTable& costCentres();
    // Deletes the links of an account (company, code) to the referential chart: they go with
    // the account, inside the caller's transaction.
    static void removeReferentialLinks(Database& db, const QVariantList& accountKey);
};

}  // namespace vexqz::in86
