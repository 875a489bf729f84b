#pragma once
// The IN86 files of the code registers: the chart of accounts (110-character records, four
// kinds: the accounts of the period's balances, payables, receivables or fixed assets, each
// with the synthetic accounts above it up to the top of the chart), the natures of
// operation used by the note lines of a unit (59) and the cost centres used by the period's
// accounting entries (81). Each is a generator window configured here.
#include <QList>
#include <QString>

#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// One record of the chart file, as written (date as stored, YYYYMMDD).
struct ContaArquivo {
    QString data, codigo, tipo, totaliza, descricao;
};

// The records of the chart file of a kind ("0" balances, "1" payables, "2" receivables,
// "3" fixed assets) for the period (YYYYMMDD; the months of both dates are taken whole, the
// fixed-asset kind takes the year of the initial date): first the accounts the kind's
// register uses and the synthetic accounts directly above them, in code order; then the
// synthetic accounts found climbing from each synthetic one to the top, in code order. An
// account is written once: the climb leaves out what was already written and stops at an
// account met before. Throws DatabaseError.
QList<ContaArquivo> ContasArquivoPlano(int tipo, const QString& inicial, const QString& final);
// Writes the chart file (nothing, and the file left untouched, when there is no account).
ResultadoGeracao GeraArquivoPlanoContas(const QString& caminho, int tipo, const QString& inicial, const QString& final);

MontadorRegistro MontadorPlanoContas();
MontadorRegistro MontadorNaturezas();
MontadorRegistro MontadorCentrosCusto();

// The natures that the lines of the unit's own notes (by emission date) or of third
// parties' notes (by the header's entry date) use in the period; each once, in code order.
SelecaoIN86 SelecaoNaturezas(int tipo, const QString& unidade, const QString& inicial, const QString& final);
// The cost centres of the company's accounting entries in the period (any unit), in code order.
SelecaoIN86 SelecaoCentrosCusto(int tipo, const QString& unidade, const QString& inicial, const QString& final);

ConfigGerador ConfigPlanoContas();    // frmTabQZPExp
ConfigGerador ConfigNaturezas();      // frmTabQZNExp
ConfigGerador ConfigCentrosCusto();   // frmTabQZCExp

}  // namespace vexqz::in86
