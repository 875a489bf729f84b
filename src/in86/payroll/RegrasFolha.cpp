/*
 * Checks typed employee and payroll values one at a time, without touching the database or the
 * window. The CPF is rewritten before it is checked and a date before the test against today, so a
 * refused value can still come back changed; the other rules rewrite only what they accept.
 * RegraAdmissao and RegraDemissao compare two dates and rely on the caller having run the date
 * rule on both.
 */
#include "in86/payroll/RegrasFolha.h"

#include "common/Dates.h"
#include "common/Documentos.h"
#include "common/Valor.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {


}  // namespace

// Keeps the last 11 characters: "123" gives "00000000123" and a blank gives eleven zeros, which
// RegraCpf refuses.
QString NormalizaCpf(const QString& cpf) {
    QString t = cpf;
    t.replace(u'\'', u' ');
    return (u"00000000000"_s + t.trimmed()).right(11);
}

QString RegraCpf(QString& cpf) {
    cpf = NormalizaCpf(cpf);
    if (!onlyDigits(cpf) || cpf == u"00000000000"_s || !CpfValido(cpf)) return u"CPF inválido"_s;
    return {};
}

QString RegraDataEmpregado(QString& data, const QString& vazia, const QDate& hoje) {
    if (data.trimmed().isEmpty()) return vazia;
    const QString d = DataComSeculo(data.trimmed());
    if (d.size() != 8 || !typedDate(d).isValid()) return kDataInvalida;
    data = d;
    if (typedDate(d) > hoje) return kDataFutura;
    return {};
}

QString RegraAdmissao(const QString& nascimento, const QString& admissao) {
    if (typedDate(admissao) < typedDate(nascimento)) return u"Data de admissão deve ser maior ou igual a data de nascimento"_s;
    return {};
}

QString RegraDemissao(const QString& admissao, const QString& demissao) {
    if (demissao.trimmed().isEmpty()) return {};
    if (typedDate(demissao) < typedDate(admissao)) return u"Data de demissão deve ser maior ou igual a data de admissão"_s;
    return {};
}

QString RegraDependentes(QString& dependentes) {
    const std::optional<Valor> v = Valor::parse(dependentes.trimmed());
    // The bound is on the scaled value, so 999.5 passes and the integer division below writes back
    // 999.
    if (!v || v->raw() < 0 || v->raw() >= Valor::fromInt(1000).raw()) return u"Número inválido, verifique e corrija"_s;
    dependentes = QString::number(v->raw() / Valor::kEscala);
    return {};
}

QString RegraTipoFolha(QString& tipo) {
    QString t = tipo;
    t.replace(u'\'', u' ');
    t = t.trimmed();
    // The length test must stay: contains is true for an empty string and for "12", a piece of
    // "1234".
    if (t.size() != 1 || !u"1234"_s.contains(t)) return u"Tipo de Folha inválido, deverá ser uma das opções oferecidas."_s;
    tipo = t;
    return {};
}

QString DescricaoTipoFolha(const QString& tipo) {
    if (tipo == u"1"_s) return u"Normal"_s;
    if (tipo == u"2"_s) return u"13º Salário"_s;
    if (tipo == u"3"_s) return u"Férias"_s;
    if (tipo == u"4"_s) return u"Outros"_s;
    return {};
}

QString RegraIndicadorPD(QString& tipo) {
    // Only the first character counts, so "PX" becomes "P"; a lower-case "p" is refused.
    const QString t = tipo.trimmed().left(1);
    if (t != u"P"_s && t != u"D"_s) return u"Tipo inválido, deverá ser uma das opções oferecidas."_s;
    tipo = t;
    return {};
}

QString RegraDataFolha(QString& data, const QString& vazia, const QDate& hoje) {
    return RegraDataEmpregado(data, vazia, hoje);
}

QString RegraValorFolha(QString& valor) {
    const std::optional<Valor> v = Valor::parse(valor.trimmed());
    if (!v || v->raw() <= 0 || v->raw() / Valor::kEscala > 922337203685477LL) return u"Valor inválido, verifique e corrija"_s;
    valor = v->toDisplay(2);
    return {};
}

}  // namespace vexqz::in86
