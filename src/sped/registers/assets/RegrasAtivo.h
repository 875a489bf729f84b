#pragma once
// The rules of the fixed-asset credit operations as plain functions over values: the
// list choices and what each kind of operation allows, the amounts and rates, the month
// of acquisition, the bases spread over the instalments, and how a row of the host's
// acquisition-credit view becomes an operation of a month. Each check answers the message
// to show (empty when the value passes); the windows and the import call them, and the
// tests run them as tables.
#include <QDate>
#include <QString>

#include "common/Valor.h"
#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/other/RegrasOutras.h"

namespace vexqz::ativos {

// The largest amount the fields take.
inline constexpr std::int64_t kMaiorValor = 922337203685477LL;

// Credit base "10" is a credit on the acquisition value; "09" and "11" on depreciation.
bool ehAquisicao(const QString& bcCred);
// Months implied by the instalment indicator: "1" 1, "2" 12, "3" 24, "4" 48, "5" 6; else 0.
int periodicidadeImplicita(const QString& indicador);

// The list choices: the code is the leading part of the item's text.
QString checaIdentificacao(const QString& texto, bool aquisicao, QString* codigo);
QString checaUtilizacao(const QString& texto, QString* codigo);
// The origin of the credit: the same rule as the other operations'.
using outras::checaOrigem;
QString checaIndicadorParcelas(const QString& texto, bool aquisicao, QString* codigo, int* periodicidade);

// The amounts: the same rules as the other operations' (a typed amount from 0 to the largest
// amount, 2 decimals; the operation value above 0; a rate in percent from 0 to 100).
using outras::checaTaxa;
using outras::checaValor;
using outras::checaValorOperacao;
// The excluded part: an amount not above the operation value.
QString checaValorExcluido(const QString& texto, Valor operacao, Valor* valor);
// The acquisition base must be the operation value less the excluded part, to the cent.
QString checaBaseAquisicao(Valor base, Valor operacao, Valor excluido);
// The month of acquisition, typed MMYYYY (MMYY gets its century): rewritten MMYYYY; not
// after the month of hoje.
QString checaMesAquisicao(QString& mmaaaa, const QDate& hoje);
// The periodicity typed for an acquisition: a whole number of months (0 to 9999).
QString checaPeriodicidade(const QString& texto, int* meses);
// The import's period lies within one month of one year.
QString checaPeriodoImportacao(const QDate& inicial, const QDate& final_);

// A base spread over the months (2 decimals); the base itself for 0 months.
Valor baseMensal(Valor base, int meses);
// base x rate / 100, rounded to 2 decimals.
Valor valorContribuicao(Valor base, Valor aliquota);

// What a depreciation (or amortisation) operation always stores: no month, indicator "0",
// periodicity 0 and no acquisition base.
void forcaDepreciacao(AssetOperation& op);

// A row of VIEWQZOuAtd30 as the import uses it.
struct LinhaVisaoAtivo {
    QString codigoEmp, codigoUnidade, bcCred, indentBem, origem, indUtil, indParc;
    QDate dataAdq;
    int periodicidade = 0;
    QString stribPis, stribCofins, descricao;
    Valor baseCalcPis, aliqPis, baseCalcCofins, aliqCofins;
};
// A row is taken in every month from its acquisition month through the month
// periodicidade - 1 months later.
bool dentroDaJanelaDeCredito(const QDate& dataAdq, int periodicidade, const QDate& mesDoPeriodo);
// The operation date of an imported row: the period's month with the acquisition day,
// or the month's last day when the day does not exist in it (YYYYMMDD).
QString dataOperacaoImportada(const QDate& dataAdq, const QDate& inicial, const QDate& final_);
// The operation a view row gives for the period (the account is looked up by the import).
AssetOperation operacaoImportada(const LinhaVisaoAtivo& linha, const QDate& inicial, const QDate& final_);

}  // namespace vexqz::ativos
