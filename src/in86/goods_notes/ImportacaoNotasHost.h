#pragma once
// The IN86 goods notes from the host tables, for one unit and a range of dates (YYYYMMDD,
// both included), as plain functions the import windows call:
//  - own headers (QZFisNFPJM) and lines (QZFisNFPJI) from the sales notes of the period's
//    emission dates, a note with a blank flag left out, "C" imported as cancelled;
//  - headers (QZFisNFTrM) and lines (QZFisNFTrI) of notes issued by third parties from the
//    receipts and freight documents booked in the fiscal book (LVFAREHD, not cancelled, with
//    a receipt number) with an entry date in the period; a freight document is one header and
//    one line "001" of the item "FRETE".
// Every note number goes through NumeroNotaHost, as the registers store it: a number the key
// cannot hold is listed as not imported. Each row is replaced by key in one transaction (a
// failed insert keeps the stored row); a replaced header keeps its lines and complements.
// Host values are bound as read. A row another station holds stops the run.
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

namespace vexqz::in86 {

// The two passes of the imports of third parties' notes: receipts, then freight documents.
struct ResultadoImportacaoTerceiros {
    ResultadoImportacaoHost recebimentos;
    ResultadoImportacaoHost fretes;
};

ResultadoImportacaoHost ImportaNotasPropriasHost(const QString& unidade, const QString& inicial, const QString& final);
ResultadoImportacaoHost ImportaItensPropriosHost(const QString& unidade, const QString& inicial, const QString& final);
ResultadoImportacaoTerceiros ImportaNotasTerceirosHost(const QString& unidade, const QString& inicial,
                                                       const QString& final);
ResultadoImportacaoTerceiros ImportaItensTerceirosHost(const QString& unidade, const QString& inicial,
                                                       const QString& final);

// The CFOP of a line: the code without dots, its first 3 characters and a blank for notes
// emitted before 2003 (YYYYMMDD), else its first 4.
QString CfopNota(const QString& cfop, const QString& dataEmissao);

// The taxation indicators of a host fiscal code (GRLACOFI "S" flags): "1" with credit, "2"
// exempt, "3" other; the movement flag "S" or "N"; the CFOP when the code has one.
struct DadosCodigoFiscal {
    QString tributaIpi = QStringLiteral("3");
    QString tributaIcms = QStringLiteral("3");
    QString movimento = QStringLiteral("N");
    QString naturezaReduzida;  // ACOFI_NAT_OPER_RED as read; empty when the code is unknown
};

}  // namespace vexqz::in86
