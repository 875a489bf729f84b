#pragma once
// The checks of the employee and payroll registers as plain functions over what the
// fields show. Each answers the warning to show (empty: accepted) and normalises in place.
#include <QDate>
#include <QString>

namespace vexqz::in86 {

// A CPF as typed: apostrophes blanked, trimmed, zero-filled on the left to 11. The one
// normalisation of the field's Enter and of the check before a write, so a CPF typed
// without Enter is stored as the same number.
QString NormalizaCpf(const QString& cpf);
// The CPF normalised and checked: "CPF inválido" for wrong check digits, "00000000000" or
// anything but digits.
QString RegraCpf(QString& cpf);

// A date of the employee (DDMMYYYY or DDMMYY typed): present (vazia when blank), valid,
// not after hoje. Normalised to DDMMYYYY.
QString RegraDataEmpregado(QString& data, const QString& vazia, const QDate& hoje);
// Admission not before the birth; dismissal (blank accepted) not before the admission.
// The dates are already checked DDMMYYYY.
QString RegraAdmissao(const QString& nascimento, const QString& admissao);
QString RegraDemissao(const QString& admissao, const QString& demissao);
// Dependants: a number 0 to 999; its integer part without leading zeros is written back.
QString RegraDependentes(QString& dependentes);

// Payroll type: exactly one of "1" to "4" ("13" is refused, not read as "1").
QString RegraTipoFolha(QString& tipo);
QString DescricaoTipoFolha(const QString& tipo);
// Earning or deduction mark "P" or "D".
QString RegraIndicadorPD(QString& tipo);
// A payroll date (competence, payment): present, valid, not after hoje.
QString RegraDataFolha(QString& data, const QString& vazia, const QDate& hoje);
// Payroll value: above 0, not above 922337203685477; shown "##,###,##0.00".
QString RegraValorFolha(QString& valor);

}  // namespace vexqz::in86
