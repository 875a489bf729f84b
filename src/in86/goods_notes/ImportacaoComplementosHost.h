#pragma once
// The complements of the IN86 goods notes from the host tables, for one unit and a range of
// dates (YYYYMMDD, both included):
//  - the PIS/Cofins of the lines of own exit notes (QZFisNFPJIPC) and own entry notes
//    (QZFisNFPJIPCe, the credit spread over its parts by CST) from the sales lines, by
//    emission date; of the lines of third parties' notes (QZFisNFTrIPCe) from the receipt lines
//    and freight documents booked in the fiscal book, by entry date;
//  - the withheld taxes of own exit and entry notes (QZFisNFPJMRs, QZFisNFPJMRe) from the sales
//    headers, of third parties' notes (QZFisNFTrMRe) from the booked receipts and freight
//    documents.
// The note numbers go through NumeroNotaHost as the header and line imports write them, so
// every complement finds its note. Each row is replaced by key in one transaction; host
// values are bound as read, a negative amount written as 0 and a rate never cut. A row
// another station holds stops the run.
#include "in86/goods_notes/ImportacaoNotasHost.h"

namespace vexqz::in86 {

// tipo "S" (exit lines, QZFisNFPJIPC) or "E" (entry lines, QZFisNFPJIPCe).
ResultadoImportacaoHost ImportaPisCofinsItensPropriosHost(const QString& tipo, const QString& unidade,
                                                          const QString& inicial, const QString& final);
ResultadoImportacaoTerceiros ImportaPisCofinsItensTerceirosHost(const QString& unidade, const QString& inicial,
                                                                const QString& final);
// tipo "S" (QZFisNFPJMRs) or "E" (QZFisNFPJMRe).
ResultadoImportacaoHost ImportaRetencoesPropriasHost(const QString& tipo, const QString& unidade,
                                                     const QString& inicial, const QString& final);
ResultadoImportacaoTerceiros ImportaRetencoesTerceirosHost(const QString& unidade, const QString& inicial,
                                                           const QString& final);

}  // namespace vexqz::in86
