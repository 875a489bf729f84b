#pragma once
// The IN86 service notes from the host tables, as plain functions the import windows call:
//  - own notes (QZFisNFSrM, QZFisNFSrI, QZFisNFSrMRs, QZFisNFSrIPC) from the NFS-e issued in
//    the period and the receivable documents of the period that have none, each document one
//    whole note with line "001";
//  - notes of third parties: headers (QZFisNFSrTM) of the receipts booked in the fiscal book
//    within the period, or whole notes from the payable documents of the period; lines
//    (QZFisNFSrTI), PIS/Cofins credits (QZFisNFSrTIPCe) and withheld taxes (QZFisNFSrTMRe) of
//    the booked receipts.
// Every note number goes through NumeroNotaHost at the key's width (6 own, 9 third parties):
// a number the key cannot hold, or none, is listed as not imported, so two documents never
// meet on one key. A whole note is replaced in one transaction (delete of the header and every
// detail, insert of the four rows), so a failed insert keeps the stored note with its
// hand-typed lines; a receipt's header alone keeps its details. Whatever is left out (no
// instalments, an item the host lacks, a date or number missing, a contract-rate read that
// failed) is listed with its reason; the run goes on. A row another station holds stops it.
// Host values are bound as read; a null amount counts 0 and a negative one is written as 0.
#include <QString>
#include <QVariantList>

#include "common/Valor.h"
#include "in86/frame/HostNoteImport.h"

namespace vexqz::in86 {

// What the windows give beside the unit and the period.
struct ParametrosServicosHost {
    QString unidade;                 // 8, blank-padded
    QString inicial, final;          // YYYYMMDD, both included
    QString docInicial, docFinal;    // document types, 10 each
    bool exportacao = false;         // partners abroad instead of those of Brazil
    QString servico;                 // the line's service code, 20
    QString cstPis, cstCofins;       // 2 each
    Valor percPis, percCofins;       // PIS/Cofins rates
    Valor percBase;                  // share of the service value that is the PIS/Cofins base
    Valor percIss, percBaseIss;      // payables without fiscal data
};

// ---------------------------------------------------------------- rules

// The unit's city is São Paulo: trimmed, without regard to case or accents.
bool CidadeSaoPaulo(const QString& cidade);
// "S" when the host status marks the note cancelled: "C" in São Paulo, "02" elsewhere.
QString NotaServicoCancelada(const QString& cidade, const QString& status);

// One withheld tax of a note: the rate (the contract's, or derived from the value withheld
// when there is none) and its base.
struct Retencao {
    Valor aliquota, base;
};
// Nothing withheld: base 0 and the rate kept. Withheld without a known rate: base the service
// value, rate value × 100 / service (0 when the service value is 0). Withheld with a known
// rate: the base for which value = base × rate / 100, rounded to cents.
Retencao RetencaoServico(Valor aliquota, Valor retido, Valor servico);

// Base and value of a tax from a share of the service value and a rate: the base is
// service × share / 100; the value base × rate / 100 when the rate is above zero, else 0.
struct BaseValor {
    Valor base, valor;
};
BaseValor TributoServico(Valor servico, Valor percentualBase, Valor aliquota);
// The ISS base of a document that brings its own rate and ISS value: value × 100 / rate,
// never above the service value; 0 without a rate.
Valor BaseIssInformada(Valor servico, Valor aliquota, Valor valorIss);

// The seven rates of a receivable document's contract (INFOCONTR through its applications),
// else the ISS rate and base share of the receivables parameters; all zero without either.
// Throws DatabaseError when a read fails: the caller lists the document.
struct AliquotasContrato {
    Valor iss, baseIss, pis, cofins, csll, inss, irrf;
};
AliquotasContrato CarregaAliquotasContrato(const QString& unidade, const QString& documento, const QString& serie,
                                           const QString& numero);

// ---------------------------------------------------------------- imports

ResultadoImportacaoHost ImportaNotasServicoPropriasHost(const ParametrosServicosHost& p);
// Booked receipts: headers only.
ResultadoImportacaoHost ImportaNotasServicoRecebimentosHost(const QString& unidade, const QString& inicial,
                                                            const QString& final);
// Payable documents: whole notes.
ResultadoImportacaoHost ImportaNotasServicoPagarHost(const ParametrosServicosHost& p);
ResultadoImportacaoHost ImportaItensServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                         const QString& final);
ResultadoImportacaoHost ImportaPisCofinsServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                             const QString& final);
ResultadoImportacaoHost ImportaRetencoesServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                             const QString& final);

}  // namespace vexqz::in86
