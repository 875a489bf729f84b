#pragma once
// The CPRB registers' one way to their tables: the regime of a unit's month (QZSRegACPrev),
// the contribution per activity (QZSFisDetCPrev) with its detail adjustments
// (QZSFisDetCPrevD) and processes (QZSFisDetCPrevP), and the month's consolidation
// (QZSRegCCPrev) with its adjustments (QZSRegCCPrevD). Every value is a bound parameter;
// the rate is bound as a number and compared by value, never as text. A delete removes
// the rows hanging from it in the same transaction. Database errors are thrown.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/Valor.h"

namespace vexqz::cprb {

// Key of a contribution row, after the company: dates as YYYYMMDD, codes as stored.
struct ChaveContribuicao {
    QString unidade, dataInicial, dataFinal, atividade;
    Valor aliquota;
    QString conta;
    // Company first, texts padded to their widths, the rate as a number.
    QVariantList params() const;
};
// "CODIGOEMP = ? AND ... AND CODIGOCONTA = ?" over the seven key columns, in params() order.
QString condicaoContribuicao();

struct Regime {
    QString unidade, mes;  // mes as YYYYMM
    QString codTrib;
    Valor receitaTotal, receitaAtividades, receitaOutras;
    QString observacao;
};

struct Contribuicao {
    ChaveContribuicao chave;
    Valor receitaTotal, receitaAtividade, exclusoes, base, valor;
    QString observacao;
};

struct Consolidacao {
    QString unidade, mes;  // YYYYMM
    QString codReceita;
    Valor apurado, reducoes, acrescimos, total;
};

// Activity code valid over a whole period: the first validity row of the code whose start
// is not after inicio and whose end (none: open) is not before fim. A null date leaves its
// bound out.
struct Atividade {
    QString descricao;
    Valor aliquota;
};
bool atividadeExiste(const QString& codigo);
std::optional<Atividade> atividadeVigente(const QString& codigo, const QDate& inicio, const QDate& fim);

// --- regime -----------------------------------------------------------------------------
void insereRegime(const Regime& r);
// Rows changed (0: none under the key).
int alteraRegime(const Regime& r);
// Contribution rows of the unit starting in the month and consolidations of the month.
int contaLancamentosMes(const QString& unidade, const QString& mes);
// The month of a unit with everything under it, in one transaction: the contributions that
// start in the month (so a row running into the next month is not left behind) with their
// details and processes, the consolidation with its adjustments, and the regime.
void excluiMes(const QString& unidade, const QString& mes);
// Total revenue of the unit's regime in the month, when there is one.
std::optional<Valor> receitaTotalRegime(const QString& unidade, const QString& mes);

// --- contribution -----------------------------------------------------------------------
std::optional<QSqlRecord> leContribuicao(const ChaveContribuicao& k);
void insereContribuicao(const Contribuicao& c);
int alteraContribuicao(const Contribuicao& c);
// Detail adjustments plus processes of the row.
int contaFilhosContribuicao(const ChaveContribuicao& k);
// The row with its details and processes, in one transaction.
void excluiContribuicao(const ChaveContribuicao& k);
// The next (or previous) row of the company in key order, compared as one row value (the
// rate by value), without wrapping.
std::optional<QSqlRecord> vizinhaContribuicao(const ChaveContribuicao& k, bool proxima);

// --- consolidation ----------------------------------------------------------------------
std::optional<QSqlRecord> leConsolidacao(const QString& unidade, const QString& mes);
void insereConsolidacao(const Consolidacao& c);
int alteraConsolidacao(const Consolidacao& c);
int contaAjustes(const QString& unidade, const QString& mes);
// The consolidation with its adjustments, in one transaction.
void excluiConsolidacao(const QString& unidade, const QString& mes);
// The month's sums: contributions of the unit within the month, reductions ("0") and
// additions ("1") of its adjustments; the total never below zero.
Consolidacao somaMes(const QString& unidade, const QString& mes);
// Stores somaMes over the consolidation row (its revenue code kept); answers the sums and
// the rows changed through linhas.
Consolidacao inicializaValores(const QString& unidade, const QString& mes, int* linhas = nullptr);

// Neighbouring row of a table keyed by company, unit and month (regime, consolidation),
// unit and month compared as one row value; no wrap.
std::optional<QSqlRecord> vizinhaMensal(const QString& tabela, const QString& unidade, const QString& mes,
                                        bool proxima);

}  // namespace vexqz::cprb
