#pragma once
// Look-ups in the host's and the module's tables: one query per call, nothing cached.
// Every value travels as a bound parameter; codes are blank-padded to their column's
// width before they are compared, so a caller's trimmed code finds the stored padded one.
// None of them ends the program: a database error shows the error box (where the
// routine has one) and the routine answers its default. A lost connection is never taken
// for a missing value by a routine without a box: it is thrown on, for the caller to tell.
#include <QString>

#include "common/Valor.h"
#include "platform/Database.h"

namespace vexqz {

// GRLAMOED: the currency code (blank-padded to 5) is registered.
bool MoedaCadastrada(const QString& moeda);
// GRLASTEM: ASTEM_INATIVO = 'S' for the status; no row gives false. A failed read shows its
// box, sets *falhou and answers false, on which the caller acts no further.
bool StatusInativo(const QString& status, bool* falhou = nullptr);
// GRLAMATR.AMATR_NOME of the user (padded to 15); 80 blanks when none. A failed read shows its
// box, sets *falhou and answers the blanks, on which the caller acts no further.
QString NomeUsuario(const QString& usuario, bool* falhou = nullptr);
// SUPAEMPR: trimmed AEMPR_RAZAO_SOCIAL (mode "R") or AEMPR_NOME_ABREV (other modes); "" when none.
QString NomeEmpresaPorTipo(const QString& tipo, const QString& codigo, const QString& modo);
// EMPRESA.ESTADO of the login company; 2 blanks when none.
QString EstadoEmpresa();
// First 8 characters of EMPRESA.CGC of the login company; "00000000" when none.
QString CnpjEmpresa();
// Lowest UNIDADE.CODIGO of the login company; 8 blanks when none.
QString PrimeiraUnidade();
// UNIDADE.Nome (kind "A": NomeAbrev); 50 blanks (20 for "A") when none or blank.
QString NomeUnidade(const QString& empresa, const QString& unidade, const QString& tipo);

// Descriptions of codes; "" when there is none.
QString DescricaoModeloDocumento(const QString& modelo);
QString DescricaoDocumentoFiscal(const QString& modelo);
// QZSRFSitDoc: DESCRICAO when the flag is "D", else CANCELADO.
QString InfoSituacaoDocumento(const QString& codigo, const QString& flag);
// Participant name matched on the code (blank selector) or on CNPJCPF (selector given).
QString RazaoSocialParticipanteSped(const QString& valor, const QString& seletor);
QString RazaoSocialParticipanteIN86(const QString& valor, const QString& seletor);
QString RazaoSocialParticipanteEmp(const QString& empresa, const QString& codigo);
// The company argument of the Sped and IN86 forms is not used: the login company is.
QString DescricaoItemSped(const QString& empresa, const QString& item);
QString DescricaoItemIN86(const QString& empresa, const QString& item);
QString DescricaoItemEmp(const QString& empresa, const QString& item);
QString DescricaoNatOperacaoEmp(const QString& empresa, const QString& natureza);
// Kinds "PRO", "NAT", "CCUSTO" (login company), "IPI", "PIS", "COFINS".
QString DescricaoAuxiliarPorTipo(const QString& tipo, const QString& codigo);
// Kinds "PIS", "COFINS", "BCCRED", "STCRED".
QString DescricaoCodigoPisCofins(const QString& tipo, const QString& codigo);
QString DescricaoAtividadeCprb(const QString& atividade);
// CODRECFED of type 'DIRF'; "Codigo de Retenção não cadastrado." when none or on error.
QString DescricaoRetencaoDirf(const QString& codigo, const QString& grupo);
QString DescricaoTipoCte(const QString& codigo);
// QZPlanoContas of the login company, analytic accounts only.
QString DescricaoContaAnalitica(const QString& empresa, const QString& conta);
QString NomeEmpregado(const QString& unidade, const QString& matricula);

// More than one goods note of the company carries that NFS-e code.
bool CodNfseDuplicado(const QString& empresa, const QString& codNfse);
// GRLAMUNI.COD_MUNIC_IBGE; "0000000" when none.
QString CodigoIbgeMunicipio(const QString& uf, const QString& municipio);
// GRLAPAIS.COD_PAIS_IBGE; "00000" when none.
QString CodigoIbgePais(const QString& pais);

// Accounts, right-trimmed; "" when none.
// Kind "S": VNDAVITM revenue account; "SE": VNDAVITM returns account; other: CSTADCIT.
QString ContaContabilItem(const QString& tipo, const QString& empresa, const QString& unidade, const QString& item);
QString ContaEmpresaPorTipo(const QString& tipo, const QString& codigo);
// Flag "S": the GRLAPCTB recoverable PIS ("PIS") or Cofins (other) account.
QString ContaPisCofinsRecuperar(const QString& imposto, const QString& empresa, const QString& unidade,
                                const QString& flag);
// That account when the CST's ReprCredito is "S".
QString ContaRecuperarPorCst(const QString& imposto, const QString& empresa, const QString& unidade,
                             const QString& cst);
// PARAMCONTABIL.PLANOATUAL of the login company; 3 blanks when none.
QString PlanoContasAtual();
// Length of the trimmed first account code of that level of the chart; 0 when none.
int TamanhoContaNivel(const QString& plano, const QString& nivel);

// The currency's quote at its latest date not after data (YYYYMMDD), the largest of that day.
// An empty currency gives 0. No quote (or a failed read, after the error box) gives 1 so
// the caller can go on, and *semCotacao tells it that 1 is not a real quote.
Valor CotacaoMoeda(const QString& moeda, int data, bool* semCotacao = nullptr);

}  // namespace vexqz
