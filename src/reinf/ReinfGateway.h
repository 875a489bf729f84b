#pragma once
// The EFD-Reinf registers' one way to their tables: processes and suspensions with the
// deletes that take their references along, the service documents with their lines, the
// references of retentions not withheld, the service codes, and the month's totals of a
// provider and taker. Every value is a bound parameter; database errors are thrown to the
// caller (DatabaseError). The windows and the event writer use it instead of their own SQL.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz::reinf {

// A process: company, unit (8), type ("1"/"2") and number (21), blank-padded.
struct ChaveProcesso {
    QString empresa, unidade, tipo, numero;
    QVariantList params() const;
};

// "CODIGOEMP = ? AND ..." over a process's key, in ChaveProcesso::params() order.
QString condicaoProcesso();
// The condition of a suspension code over ChaveSuspensao::params().
QString condicaoSuspensao();

struct Processo {
    ChaveProcesso chave;
    QDate inicio, fim;  // fim null: no end of validity
    QString autoria, uf, municipio, vara, status;
};

// A suspension adds its code (14, blank-padded; blank allowed).
struct ChaveSuspensao {
    ChaveProcesso processo;
    QString codigo;
    QVariantList params() const;
};

struct Suspensao {
    ChaveSuspensao chave;
    QString indicativo;  // two digits
    QDate decisao;
    bool deposito = false;
    QString status;
};

// What names a process (or one of its suspensions) elsewhere.
struct ReferenciasProcesso {
    int naoRetidoPrincipal = 0;  // QZSRfNFSrPr
    int naoRetidoAdicional = 0;  // QZSRfNFSrPa
    int suspensoes = 0;          // QZSRfContPrSu (process only)
    int cprb = 0;                // QZSRfDetCPrevP
    int total() const { return naoRetidoPrincipal + naoRetidoAdicional + suspensoes + cprb; }
};

inline const QString kPerguntaExclusaoProcesso =
    QStringLiteral("Existem registros referenciados ao Processo/Suspensão\n\rConfirma a exclusão? ");

std::optional<QSqlRecord> leProcesso(const ChaveProcesso& chave);
void incluiProcesso(const Processo& p);
// Answers the rows changed (0: the key is not stored). A blank end of validity is stored as
// null, as the window shows it; a status that asks for a new sending forgets the last one.
int alteraProcesso(const Processo& p);
ReferenciasProcesso contaReferencias(const ChaveProcesso& chave);
ReferenciasProcesso contaReferencias(const ChaveSuspensao& chave);
// The process (or suspension) with everything that names it, in one transaction: all of it
// or, when any statement fails, nothing (the error is thrown).
void excluiProcesso(const ChaveProcesso& chave);
void excluiSuspensao(const ChaveSuspensao& chave);

std::optional<QSqlRecord> leSuspensao(const ChaveSuspensao& chave);
void incluiSuspensao(const Suspensao& s);
int alteraSuspensao(const Suspensao& s);
bool existeProcesso(const ChaveProcesso& chave);
bool existeSuspensao(const ChaveSuspensao& chave);

// Service documents (QZSRfNFSrM) with their lines (QZSRfNFSrIt) as details: key company,
// unit, kind ("E"/"S"), provider (14), number (15), series (5).
const DocumentTable& notasServico();
// Lines: the document's key and the service code (9, zero-filled).
const DocumentTable& itensNotaServico();
// References of retentions not withheld (QZSRfNFSrPr principal, QZSRfNFSrPa additional):
// company, unit, kind, provider, taker kind, taker, month YYYYMM, process type and number.
const DocumentTable& processosNaoRetencao(bool adicional);
QString colunaValorNaoRetencao(bool adicional);

// Lines that use a service code, in every company.
int contaUsoServico(const QString& codigo);

// The month's accumulated amounts of one provider and taker.
struct FiltroTotais {
    QString empresa, unidade, tipoNota, prestador, tipoTomador, tomador;
    QString mes;  // YYYYMM
};
struct TotaisPeriodo {
    Valor servicos, baseRetencao, retencaoPrincipal, retencaoAdicional, naoRetidoPrincipalLinhas,
        naoRetidoAdicionalLinhas, naoRetidoPrincipalProcessos, naoRetidoAdicionalProcessos;
};
// Documents issued in the month; their lines; and the references of that same month of the
// provider and taker while they have a document in it.
TotaisPeriodo totaisPeriodo(const FiltroTotais& f);

// --- Contribution on gross revenue (CPRB, event R-2060) ---------------------------------

// The regime of a unit's month (QZSRfRegACPrev): the establishment totals.
struct RegimeCprb {
    QString empresa, unidade, mes;  // mes as YYYYMM
    Valor receitaTotal, contribuicao, suspensa;
    QString observacao;
};
std::optional<QSqlRecord> leRegimeCprb(const QString& empresa, const QString& unidade, const QString& mes);
void incluiRegimeCprb(const RegimeCprb& r);
// Rows changed (0: the key is not stored).
int alteraRegimeCprb(const RegimeCprb& r);
// Every regime row of the company, latest month first, units ascending within a month.
QSqlQuery regimesCprb(const QString& empresa);
// Total revenue of the unit's month, when its regime is stored.
std::optional<Valor> receitaTotalRegimeCprb(const QString& empresa, const QString& unidade, const QString& mes);
// What the month delete asks about: the unit's contribution rows within the month and the
// month's QZSRfRegCCPrev rows. A count that cannot be read is thrown, never taken for zero.
int contaLancamentosMesCprb(const QString& empresa, const QString& unidade, const QString& mes);
// The regime row of the month; with cascata also, before it and in the same transaction, the
// adjustments, suspension processes and contribution rows of the unit within the month and
// the month's QZSRfRegCCPrev rows. All of it or, when a statement fails, nothing (thrown).
void excluiMesCprb(const QString& empresa, const QString& unidade, const QString& mes, bool cascata);

// A contribution row (QZSRfDetCPrev): company, unit (8), period as YYYYMMDD and activity (8).
// Its adjustments and suspension processes repeat the five columns.
struct ChaveDetalheCprb {
    QString empresa, unidade, dataInicial, dataFinal, atividade;
    QVariantList params() const;
};
struct DetalheCprb {
    ChaveDetalheCprb chave;
    Valor receita, exclusoes, adicoes, base, contribuicao;
    QString observacao;
};
std::optional<QSqlRecord> leDetalheCprb(const ChaveDetalheCprb& k);
void incluiDetalheCprb(const DetalheCprb& d);
int alteraDetalheCprb(const DetalheCprb& d);
// Adjustments plus suspension processes of the row (thrown when it cannot be read).
int contaFilhosDetalheCprb(const ChaveDetalheCprb& k);
// The row with its adjustments and suspension processes, in one transaction.
int excluiDetalheCprb(const ChaveDetalheCprb& k);
// The conditions naming a row of the contribution, of its adjustment and of its process (over
// the detail's params, then the type and the code or the number padded to 21).
QString condicaoDetalheCprb();
QString condicaoAjusteCprb();
QString condicaoProcessoCprb();
// The unit's rows, latest start first, then by activity.
QSqlQuery detalhesCprb(const QString& empresa, const QString& unidade);
// The first row of the nearest unit above (below) the given one in the company.
std::optional<QSqlRecord> vizinhoDetalheCprb(const QString& empresa, const QString& unidade, bool proximo);

// The rows of a contribution row's children for its grids: a blank date leaves its bound out.
QSqlQuery ajustesCprb(const ChaveDetalheCprb& k);
QSqlQuery processosCprb(const ChaveDetalheCprb& k);

// An adjustment (QZSRfDetCPrevA): type "0" reduction / "1" increase and code "01".."11".
struct AjusteCprb {
    ChaveDetalheCprb detalhe;
    QString tipo, codigo;
    Valor valor;
    QString descricao;  // 20
    QString mes;        // YYYYMM
};
std::optional<QSqlRecord> leAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo);
void incluiAjusteCprb(const AjusteCprb& a);
int alteraAjusteCprb(const AjusteCprb& a);
int excluiAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo);
// The adjustment after (before) the type and code in their order; nothing past the end.
std::optional<QSqlRecord> vizinhoAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo,
                                            bool proximo);

// A suspension process (QZSRfDetCPrevP): process type and number (21) with a suspension code.
struct ProcessoCprb {
    ChaveDetalheCprb detalhe;
    QString tipo, numero, codSusp;
    Valor valor;
};
std::optional<QSqlRecord> leProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero);
void incluiProcessoCprb(const ProcessoCprb& p);
int alteraProcessoCprb(const ProcessoCprb& p);
int excluiProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero);
std::optional<QSqlRecord> vizinhoProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero,
                                              bool proximo);

}  // namespace vexqz::reinf
