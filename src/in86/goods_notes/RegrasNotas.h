#pragma once
// The checks of the goods-note header and line registers as plain functions over what the
// fields show. Each answers the warning to show (empty: accepted) and normalises the text
// in place (amounts shown again in pt-BR with their decimals).
#include <QDate>
#include <QString>

#include "common/Valor.h"

namespace vexqz::in86 {

// The note number as the registers store it: the last 6 characters of "000000" and the
// trimmed text (123 -> 000123, 1234567 -> 234567, AB -> 0000AB).
QString NumeroNotaDigitado(const QString& texto);

QString RegraTipoNota(QString& tipo);                // "E" or "S"
QString RegraTipoFatura(QString& tipo);              // first character, "1" or "2"
QString DescricaoTipoFatura(const QString& tipo);    // "A Vista", "A Prazo", else empty
QString RegraModalidadeFrete(QString& modalidade);   // "CIF" or "FOB"

// Amounts of a note or line: numeric, not above 922337203685477, 0 or more (above 0 with
// positivo); shown with two decimals (decimais for the unit value).
QString RegraValorNota(QString& valor, bool positivo, int decimais = 2);
// Weights: 0 or more, three decimals.
QString RegraPeso(QString& peso);
// Number of volumes: its whole part above 0 and within the column's range.
QString RegraQuantidadeVolumes(QString& quantidade);
// Quantity of a line: 0 or more, three decimals.
QString RegraQuantidadeLinha(QString& quantidade);

// Dates DDMMYYYY (DDMMYY completed): present (vazia), valid, not after hoje.
QString RegraDataNota(QString& data, const QString& vazia, const QDate& hoje);
// The exit/entry date: its own check, the emission date's, then not before the emission.
// foco answers the field to go back to ("emissao" when the emission date failed).
QString RegraDataSaidaEntrada(QString& data, QString& emissao, const QString& vaziaData, const QString& vaziaEmissao,
                              const QDate& hoje, bool* falhouEmissao = nullptr);

// CFOP of a line: 3 characters for a note emitted before 2003, else 4.
int LarguraCfop(const QDate& emissao);
QString CfopGravado(const QString& cfop, const QDate& emissao);   // the 3 characters and a blank before 2003
QString CfopMostrado(const QString& gravado, const QDate& emissao);

// The IPI tax situation of a line: from 2008 it must be present and registered; before,
// blank (two blanks) or an unregistered code passes.
QString RegraSituacaoIPI(QString& codigo, const QDate& emissao, bool cadastrado);

// The taxation indicators "1", "2", "3" and their texts. Entry notes recover the IPI they
// pay; an exit note's "1" is taxed.
QString RegraTributacao(QString& codigo, bool ipi);
QString DescricaoTributacao(const QString& codigo, bool ipi, bool entrada);

// The proposals of a new line: quantity × unit value, and total × rate / 100, to cents.
Valor TotalLinha(Valor quantidade, Valor unitario);
Valor ImpostoLinha(Valor base, Valor aliquota);

// The date a field shows (DDMMYYYY), or an invalid one.
QDate DataDoCampo(const QString& ddmmaaaa);

}  // namespace vexqz::in86
