/*
 * Holds the choice lists and the checks on what was typed or imported, with no window or database
 * involved. A check returns an empty string when the value passes and otherwise the message to
 * show; the value read goes out through a pointer, which the caller must supply. The code checks
 * empty their output first, while the amount checks leave it untouched on a refusal. The lists and
 * the code checks are tied by position: the code is read from the first characters of an item's
 * text.
 */
#include "sped/registers/other/RegrasOutras.h"

#include "common/Documentos.h"
#include "common/Regras.h"
#include "common/Texto.h"

namespace vexqz::outras {

namespace {

// The checks compare with a plain "greater than", so this amount itself still passes.
constexpr std::int64_t kMaiorValor = 922337203685477LL;

// True for an empty text as well, so an empty CNPJ or CPF counts as one not given.
bool todosZeros(const QString& t) {
    for (QChar c : t)
        if (c != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

// checaIndOper takes the first character of the chosen item as the code, so an item may be
// reworded only after its leading digit.
const QStringList& itensIndOper() {
    static const QStringList l = {
        QStringLiteral("0 - Operação Representativa de Aquisição, Custos, Despesa ou Encargos, Sujeita à Incidência "
                       "de Crédito de PIS/Pasep ou Cofins (CST 50 a 66)."),
        QStringLiteral("1 - Operação Representativa de Receita Auferida Sujeita ao Pagamento da Contribuição para o "
                       "PIS/Pasep e da Cofins (CST 01, 02, 03 ou 05)."),
        QStringLiteral("2 - Operação Representativa de Receita Auferida Não Sujeita ao Pagamento da Contribuição para "
                       "o PIS/Pasep e da Cofins (CST 04, 06, 07, 08, 09, 49 ou 99).")};
    return l;
}

const QStringList& itensOrigem() {
    static const QStringList l = {QStringLiteral("0 - Operação no Mercado Interno"),
                                  QStringLiteral("1 - Operação de Importação")};
    return l;
}

const QStringList& itensOrigemProcesso() {
    static const QStringList l = {QStringLiteral("1 - Justiça Federal"),
                                  QStringLiteral("3 - Secretaria da Receita Federal do Brasil"),
                                  QStringLiteral("9 - Outros")};
    return l;
}

// Here the code is two characters wide, as checaNaturezaRetencao reads it; "99" has to stay two
// digits like the rest.
const QStringList& itensNaturezaRetencao() {
    static const QStringList l = {QStringLiteral("01 - Retenção por Órgãos, Autarquias e Fundações Federais"),
                                  QStringLiteral("02 - Retenção por outras Entidades da Administração Pública Federal"),
                                  QStringLiteral("03 - Retenção por Pessoas Jurídicas de Direito Privado"),
                                  QStringLiteral("04 - Recolhimento por Sociedade Cooperativa"),
                                  QStringLiteral("05 - Retenção por Fabricante de Máquinas e Veículos"),
                                  QStringLiteral("99 - Outras Retenções")};
    return l;
}

const QStringList& itensCondicaoDeclarante() {
    static const QStringList l = {QStringLiteral("0 - Beneficiária da Retenção / Recolhimento"),
                                  QStringLiteral("1 - Responsável pelo Recolhimento")};
    return l;
}

const QStringList& itensNaturezaReceita() {
    static const QStringList l = {QStringLiteral("0 - Receita de Natureza Não Cumulativa"),
                                  QStringLiteral("1 - Receita de Natureza Cumulativa")};
    return l;
}

QString checaIndOper(const QString& texto, QString* codigo) {
    // Cleared before any test, so after a refusal the caller holds an empty code, not an old one;
    // checaParticipante and checaDescricao give that empty code a meaning of its own.
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Tipo de operação deverá ser informado");
    // The blank test above guarantees a first character. It is taken untrimmed, so " 1" is refused
    // while "1 - Operação" gives "1".
    const QChar c = texto.at(0);
    if (c < QLatin1Char('0') || c > QLatin1Char('2')) return QStringLiteral("Tipo de operação inválido, verifique e corrija");
    *codigo = QString(c);
    return {};
}

QString checaOrigem(const QString& texto, QString* codigo) {
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Tipo origem do crédito deverá ser informado");
    const QChar c = texto.at(0);
    if (c != QLatin1Char('0') && c != QLatin1Char('1'))
        return QStringLiteral("Tipo de origem do crédito inválido, verifique e corrija");
    *codigo = QString(c);
    return {};
}

QString checaParticipante(const QString& indOper, const QString& participante) {
    // A kind not chosen (or not valid) is treated as a credit: the participant is asked for.
    if (participante.trimmed().isEmpty() && indOper != QLatin1String("1") && indOper != QLatin1String("2"))
        return QStringLiteral("Operação representativa de crédito o código do participante deverá ser informado");
    return {};
}

QString checaBaseCredito(const QString& bcCred, bool creditoPis, bool creditoCofins) {
    if (bcCred.trimmed().isEmpty() && (creditoPis || creditoCofins))
        return QStringLiteral("Código da Base de Cálculo do Crédito deverá ser informado para situação tributaria "
                              "representativa de crédito");
    return {};
}

QString checaDescricao(const QString& indOper, const QString& descricao) {
    // Only kind "0" may go without a description; an empty kind, from a list with nothing valid
    // chosen, is asked for one like a revenue.
    if (descricao.trimmed().isEmpty() && indOper != QLatin1String("0"))
        return QStringLiteral("A descrição da operação deverá ser informada para operações representativas de receita.");
    return {};
}

QString checaValorOperacao(const QString& texto, Valor* valor) {
    const auto v = Valor::parse(texto);
    // parse gives no value for text that is no number, so that test must come before v is
    // dereferenced.
    if (!v || *v <= Valor() || *v > Valor::fromInt(kMaiorValor))
        return QStringLiteral("Valor total da operação inválido, verifique e corrija");
    *valor = v->arredondado(2);
    return {};
}

QString checaValor(const QString& texto, Valor* valor, int decimais) {
    const auto v = Valor::parse(texto);
    if (!v || *v < Valor() || *v > Valor::fromInt(kMaiorValor)) return kMsgValorInvalido;
    *valor = v->arredondado(decimais);
    return {};
}

QString checaTaxa(const QString& texto, Valor* valor) {
    const auto v = Valor::parse(texto);
    // Both ends are accepted: 0 for an operation without the tax, and 100.
    if (!v || *v < Valor() || *v > Valor::fromInt(100)) return QStringLiteral("Percentual inválido, verifique e corrija");
    *valor = v->arredondado(4);
    return {};
}

QString checaValorTotal(const QString& texto, Valor* valor) {
    const auto v = Valor::parse(texto);
    if (!v || *v <= Valor() || *v > Valor::fromInt(kMaiorValor))
        return QStringLiteral("Valor total inválido, verifique e corrija");
    *valor = v->arredondado(2);
    return {};
}

Valor contribuicao(Valor base, Valor aliquota) {
    // A negative rate gives zero too. Otherwise only the final result is rounded to cents: 1234.56
    // at 1.65 is 2037.024 / 100 = 20.37024, kept as 20.37.
    if (aliquota <= Valor()) return Valor();
    return (base * aliquota / Valor::fromInt(100)).arredondado(2);
}

QString checaNaturezaRetencao(const QString& texto, QString* codigo) {
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Código indicador deverá ser informado");
    const QString c = texto.left(2);
    const int n = c.toInt();
    // toInt alone would read "+5" as 5, hence the separate digit test. "05 - Retenção" gives 5 and
    // passes; "06" falls between the ranges and is refused.
    if (c.isEmpty() || !allDigits(c) || !((n >= 1 && n <= 5) || n == 99))
        return QStringLiteral("Código indicador inválido, verifique e corrija");
    *codigo = c;
    return {};
}

QString checaIndicador01(const QString& texto, QString* codigo) {
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Indicador deverá ser informado");
    const QString c = texto.left(1);
    if (c != QLatin1String("0") && c != QLatin1String("1")) return QStringLiteral("Indicador inválido, verifique e corrija");
    *codigo = c;
    return {};
}

QString cnpjDoCampo(const QString& texto) {
    // Zeros in front and a cut from the right pad and limit in one step: "123" becomes
    // "00000000000123", a blank field fourteen zeros, and a longer text keeps its last 14
    // characters.
    return (QStringLiteral("00000000000000") + TiraApostrofo(texto).trimmed()).right(14);
}

QString cpfDoCampo(const QString& texto) { return (QStringLiteral("00000000000") + TiraApostrofo(texto).trimmed()).right(11); }

QString checaCnpj(const QString& cnpj14) {
    // All zeros stands for "not given" and passes here; checaFonteRetencao is what demands that
    // one of the two be present.
    if (todosZeros(cnpj14)) return {};
    if (cnpj14.isEmpty() || !allDigits(cnpj14) || !CnpjValido(QStringLiteral("0") + cnpj14) || CpfCnpjRepetido(cnpj14))
        return QStringLiteral("CNPJ inválido");
    return {};
}

QString checaCpf(const QString& cpf11) {
    if (todosZeros(cpf11)) return {};
    if (cpf11.isEmpty() || !allDigits(cpf11) || !CpfValido(cpf11) || CpfCnpjRepetido(cpf11))
        return QStringLiteral("CPF inválido");
    return {};
}

QString checaFonteRetencao(const QString& cnpj14, const QString& cpf11) {
    const bool semCnpj = todosZeros(cnpj14), semCpf = todosZeros(cpf11);
    // Equal flags mean both missing or both given, and either case is refused. Past this line
    // exactly one number is there, and only that one has its digits checked.
    if (semCnpj == semCpf) return QStringLiteral("CNPJ ou CPF deverá ser informado para a Empresa Nacional.");
    return semCpf ? checaCnpj(cnpj14) : checaCpf(cpf11);
}

}  // namespace vexqz::outras
