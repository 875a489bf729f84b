#pragma once
// The summary of PIS/Pasep and Cofins by tax situation over the SPED registers: the filter,
// the one statement (a PIS and a Cofins select per ticked kind, joined by UNION ALL), the
// control break that adds a situation's rows of every kind, and the printed report.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "common/Valor.h"
#include "platform/ReportFrame.h"

namespace vexqz::checks {

inline constexpr int kTiposResumo = 11;

// The captions of the eleven document kinds, in the statement's order.
const QStringList& tiposResumo();

struct FiltroResumo {
    QString empresa;
    QString unidadeInicial, unidadeFinal;
    QString dataInicial, dataFinal;  // YYYYMMDD; empty: no bound
    QString pisInicial, pisFinal, cofinsInicial, cofinsFinal;
    std::array<bool, kTiposResumo> tipos{};
    bool representaCredito = true;
    bool naoRepresentaCredito = true;
};

struct SqlResumo {
    QString sql;
    QVariantList params;
};
SqlResumo sqlResumoSituacao(const FiltroResumo& f);

struct LinhaResumo {
    QString situacao;
    QString descricao;
    Valor documento, base, imposto;
};
struct TotalResumo {
    Valor documento, base, imposto;
};
struct Resumo {
    QList<LinhaResumo> pis, cofins;
    TotalResumo totalPis, totalCofins;
};
// Runs the statement and adds the rows of each situation (the descriptions looked up once each).
Resumo resumoSituacao(const FiltroResumo& f);

// What the report prints: the grids' rows as shown (situation, three amounts, description),
// the total labels and the filter as the boxes hold it (dates DDMMYYYY or blank).
struct SecaoRelatorio {
    QList<QStringList> linhas;  // 0 situation, 1-3 amounts, 4 description
    QStringList totais;         // three texts
    QString faixaInicial, faixaFinal;
};
struct DadosRelatorio {
    QString empresa;
    QString unidadeInicial, unidadeFinal;
    QString dataInicial, dataFinal;
    SecaoRelatorio pis, cofins;
    QDateTime quando = QDateTime::currentDateTime();
};
ReportFrame relatorioResumoSituacao(const DadosRelatorio& d);

}  // namespace vexqz::checks
