#pragma once
// The rules of the payables and receivables titles, as plain functions: the register's
// letter and operation types, the key held by the other register, the net paid value of a
// host instalment and the conversion of a foreign-currency document.
#include <QString>
#include <functional>

#include "common/Valor.h"

namespace vexqz::in86 {

// The register of a titles window: "CP" payables (TIPO "P"), "CR" receivables (TIPO "R").
QString LetraRegistroTitulos(const QString& registro);
// "Contas a Pagar" or "Contas a Receber".
QString NomeRegistroTitulos(const QString& registro);
// The description of an operation type ("C", "P", "R", "B"); empty for any other.
QString DescricaoOperacaoTitulo(const QString& tipo);
// The operation type typed in a register's window: empty when it is allowed there, else the
// refusal ("Opção inválida para o Contas a Receber" for "P" among the receivables).
QString RegraTipoOperacao(const QString& tipo, const QString& registro);
// The warning of a key held by the other register, in the window of registro.
QString MsgChaveOutroRegistro(const QString& registro);

// One host instalment as paid or received.
struct ParcelaTitulo {
    Valor valor, multa, juros, outrosCreditos;
    Valor irrf, inss, csll, cofins, pis, iss, outrosDebitos, desconto;
};
// Value + fine + interest + other additions - withholdings - other deductions - discount.
Valor ValorLiquidoParcela(const ParcelaTitulo& p);

// A document's amounts in the company's currency.
struct ConversaoTitulo {
    Valor operacao, original;
    bool semCotacao = false;   // the document's currency has no quote: not converted
};
using LeitorCotacao = std::function<Valor(const QString& moeda, int data, bool* semCotacao)>;
// Empty currency or the company's own: as they are. Otherwise amount x document quote /
// company quote (each step kept with four decimals) when the company's quote is above zero
// and the two differ. The company's currency without a quote counts as 1; the document's
// without one answers semCotacao.
ConversaoTitulo ConverteTitulo(Valor operacao, Valor original, const QString& moeda, const QString& moedaPadrao,
                               int data, const LeitorCotacao& cotacao);

}  // namespace vexqz::in86
