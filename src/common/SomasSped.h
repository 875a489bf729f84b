#pragma once
// Sum checks of the SPED documents: does a document's detail (plus the amount being typed)
// still agree with its header? They only read. Amounts are summed row by row in fixed point
// (Valor), so equal totals are equal and a one-cent difference is a difference; a missing
// row or a null amount counts as zero. A database error shows the error box and answers
// true (divergent), so the caller refuses to write.
#include <QString>

#include "common/Valor.h"

namespace vexqz {

// Goods notes: header QZSFisNFPrM against its lines QZSFisNFPrIt (keys LIN1..LIN12, LINT)
// or its import operations QZSFisNFPrIm (IMP3, IMP5, IMPT). Situation "06" or "07" and any
// other key answer false. The numbered keys leave out the edited row (linha) and answer true
// when lines + valor exceed the header; LINT and IMPT take every row and answer true when
// they fall short of it.
bool DivergeTotaisNotaProduto(const QString& situacao, const QString& chave, const QString& empresa,
                              const QString& unidade, const QString& tipoNota, const QString& modelo,
                              const QString& participante, const QString& numero, const QString& serie,
                              const QString& linha, Valor valor);

// Service notes: LIN1..LIN6, LINT lines QZSFisNFSrIt against the header QZSFisNFSrM (the
// given LINHA left out except for LINT); IMP1..IMP5, IMPT import operations QZSFisNFSrIm
// against the lines of ORIGEM "1" (the given REFERENCIA left out except for IMPT).
bool DivergeTotaisNotaServico(const QString& chave, const QString& empresa, const QString& unidade,
                              const QString& tipoNota, const QString& participante, const QString& numero,
                              const QString& serie, const QString& linhaOuReferencia, Valor valor);

// Energy documents: PIS1, PIS2, PIST on QZSFisNFEnDp, COF1, COF2, COFT on QZSFisNFEnDc,
// against the QZSFisNFEnM row of the whole key (model included). Keys 1 and 2 leave out the
// rows of the given CST.
bool DivergeTotaisDocEnergia(const QString& chave, const QString& empresa, const QString& unidade,
                             const QString& modelo, const QString& participante, const QString& numero,
                             const QString& serie, const QString& cst, Valor valor);

// Communication documents: the same on QZSFisNfCmDp, QZSFisNfCmDc and QZSFisNfCmM, whose key
// also holds the note type.
bool DivergeTotaisDocComunicacao(const QString& chave, const QString& empresa, const QString& unidade,
                                 const QString& tipoNota, const QString& modelo, const QString& participante,
                                 const QString& numero, const QString& serie, const QString& cstExcluido,
                                 Valor valor);

// Credit apuração (reference as DDMMYYYY or DDMMYY) against the credit row QZSRegAPIS:
// IMP1, IMP2, IMPT its base details (QZSRegAPISd; parte1 + parte2 = BCCRED + STPIS of the
// edited detail); the other keys beginning "LIN" and LINT its adjustments (QZSRegAPISa;
// parte1 + parte2 = CODAJCRED + INDTIPOAJ, parte2 "1" increase, "0" reduction).
bool DivergeTotaisApuracaoPis(const QString& chave, const QString& empresa, const QString& referencia,
                              const QString& tipoCredito, const QString& parte1, const QString& parte2, Valor valor);
bool DivergeTotaisApuracaoCofins(const QString& chave, const QString& empresa, const QString& referencia,
                                 const QString& tipoCredito, const QString& parte1, const QString& parte2,
                                 Valor valor);

// CPRB detail adjustments (QZSFisDetCPrevD) of field "04", "06", "07", "08" or "10" against
// that amount of the contribution row QZSFisDetCPrev of the login company. Dates as
// DDMMYYYY or DDMMYY. The detail of codDetalhe is left out unless it is blank or "TOTAL";
// "TOTAL" answers true when the details fall short of the field's amount, any other code
// when they exceed it.
bool DivergeDetalheCprb(const QString& codDetalhe, const QString& numCampo, const QString& unidade,
                        const QString& dataInicial, const QString& dataFinal, const QString& atividade,
                        Valor aliquota, const QString& conta, Valor valor);

}  // namespace vexqz
