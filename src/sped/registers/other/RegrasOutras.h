#pragma once
// The rules of the other operations and of the withholdings as plain functions over values:
// the list choices, what each kind of operation requires, the amounts, the CNPJ and CPF of a
// withholding's source. Each check answers the message to show (empty when the value passes);
// the windows and the imports call them and the tests run them as tables.
#include <QString>
#include <QStringList>

#include "common/Valor.h"

namespace vexqz::outras {

const QStringList& itensIndOper();
const QStringList& itensOrigem();
const QStringList& itensOrigemProcesso();
const QStringList& itensNaturezaRetencao();
const QStringList& itensCondicaoDeclarante();
const QStringList& itensNaturezaReceita();

// The kind of operation from its list text ("0", "1" or "2").
QString checaIndOper(const QString& texto, QString* codigo);
// The origin of the credit ("0" or "1").
QString checaOrigem(const QString& texto, QString* codigo);
// Kind "0" (a credit) needs its participant; "1" and "2" take a blank one.
QString checaParticipante(const QString& indOper, const QString& participante);
// A credit base is required when either tax situation represents a credit.
QString checaBaseCredito(const QString& bcCred, bool creditoPis, bool creditoCofins);
// The description is required for revenues (kinds "1" and "2").
QString checaDescricao(const QString& indOper, const QString& descricao);
// Amounts: the operation's above 0; a base or value from 0; a rate from 0 to 100. All at most
// 922337203685477. The value read (rounded to decimais) goes to *valor.
QString checaValorOperacao(const QString& texto, Valor* valor);
QString checaValor(const QString& texto, Valor* valor, int decimais = 2);
QString checaTaxa(const QString& texto, Valor* valor);
// The withholding's total: above 0.
QString checaValorTotal(const QString& texto, Valor* valor);
// base x rate / 100 rounded to 2 decimals (0 for a rate not above 0).
Valor contribuicao(Valor base, Valor aliquota);

// Withholding lists: the nature ("01".."05", "99"); the declarant's condition and the
// nature of the revenue ("0" or "1").
QString checaNaturezaRetencao(const QString& texto, QString* codigo);
QString checaIndicador01(const QString& texto, QString* codigo);

// The source of a withholding as it is written: one of CNPJ (14 digits) and CPF (11) given,
// the other all zeros; its check digits right and not one repeated digit.
QString checaCnpj(const QString& cnpj14);
QString checaCpf(const QString& cpf11);
QString checaFonteRetencao(const QString& cnpj14, const QString& cpf11);
// The field values: the last 14 (11) characters of zeros followed by the trimmed text.
QString cnpjDoCampo(const QString& texto);
QString cpfDoCampo(const QString& texto);

}  // namespace vexqz::outras
