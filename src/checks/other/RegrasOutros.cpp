/*
 * Holds the accepted codes of the indicators with their labels, and builds from them the fault
 * text of a row. The lists of identification and use also fill combo boxes, so a code added there
 * becomes selectable, gets its label in the grid and stops being a fault in one step. Each list is
 * built on its first call and kept until the program ends, and callers share it by reference. The
 * functions depend on no order of calls.
 */
#include "checks/other/RegrasOutros.h"

namespace vexqz::checks {

const QList<CodigoIndicador>& identificacoesBem() {
    // These codes are two characters wide, and the identification boxes cut that same width from
    // the item text. A code of another length would not be read back whole.
    static const QList<CodigoIndicador> l = {
        {QStringLiteral("01"), QStringLiteral("Edificações e Benfeitorias")},
        {QStringLiteral("02"), QStringLiteral("Edificações e Benfeitorias em Imóveis de Terceiros")},
        {QStringLiteral("03"), QStringLiteral("Instalações")},
        {QStringLiteral("04"), QStringLiteral("Máquinas")},
        {QStringLiteral("05"), QStringLiteral("Equipamentos")},
        {QStringLiteral("06"), QStringLiteral("Veículos")},
        {QStringLiteral("99"), QStringLiteral("Outros")}};
    return l;
}

const QList<CodigoIndicador>& utilizacoesBem() {
    // One character per code, to match the width of 1 in the use boxes. Codes have to lie between
    // "0" and "9", the values that blank boxes give, or an open range would leave them out.
    static const QList<CodigoIndicador> l = {{QStringLiteral("1"), QStringLiteral("Produção de Bens Destinados a Venda")},
                                             {QStringLiteral("2"), QStringLiteral("Prestação de Serviços")},
                                             {QStringLiteral("3"), QStringLiteral("Locação a Terceiros")},
                                             {QStringLiteral("9"), QStringLiteral("Outros")}};
    return l;
}

const QList<CodigoIndicador>& parcelasAtivo() {
    static const QList<CodigoIndicador> l = {
        {QStringLiteral("0"), QStringLiteral("Operação relativa a Depreciação/Amortização")},
        {QStringLiteral("1"), QStringLiteral("Integral (Mês de Aquisição)")},
        {QStringLiteral("2"), QStringLiteral("12 Meses")},
        {QStringLiteral("3"), QStringLiteral("24 Meses")},
        {QStringLiteral("4"), QStringLiteral("48 Meses")},
        {QStringLiteral("5"), QStringLiteral("6 Meses (Embalagens de bebidas frias)")},
        {QStringLiteral("9"), QStringLiteral("Outra periodicidade definida em Lei")}};
    return l;
}

const QList<CodigoIndicador>& naturezasRetencao() {
    static const QList<CodigoIndicador> l = {
        {QStringLiteral("01"), QStringLiteral("Retenção por Órgãos, Autarquias e Fundações Federais")},
        {QStringLiteral("02"), QStringLiteral("Retenção por outras Entidades da Administração Pública Federal")},
        {QStringLiteral("03"), QStringLiteral("Retenção por Pessoas Jurídicas de Direito Privado")},
        {QStringLiteral("04"), QStringLiteral("Recolhimento por Sociedade Cooperativa")},
        {QStringLiteral("05"), QStringLiteral("Retenção por Fabricante de Máquinas e Veículos")},
        {QStringLiteral("99"), QStringLiteral("Outras Retenções")}};
    return l;
}

const QList<CodigoIndicador>& condicoesDeclarante() {
    static const QList<CodigoIndicador> l = {{QStringLiteral("0"), QStringLiteral("Beneficiária da Retenção / Recolhimento")},
                                             {QStringLiteral("1"), QStringLiteral("Responsável pelo Recolhimento")}};
    return l;
}

const QList<CodigoIndicador>& naturezasReceita() {
    static const QList<CodigoIndicador> l = {{QStringLiteral("0"), QStringLiteral("Receita de Natureza Não Cumulativa")},
                                             {QStringLiteral("1"), QStringLiteral("Receita de Natureza Cumulativa")}};
    return l;
}

// Each value is checked on its own, so faults add up in one text and an empty result means that
// none was found. The space at the end of a fault parts it from the next: "07", "1", "0", "3"
// gives "Ident. do Bem inválido " and nothing more, with that space kept.
QString mensagemAtivo(const QString& identificacao, const QString& utilizacao, const QString& origem, const QString& parcelas) {
    QString m;
    if (textoIndicador(identificacoesBem(), identificacao).isEmpty()) m += QStringLiteral("Ident. do Bem inválido ");
    if (textoIndicador(utilizacoesBem(), utilizacao).isEmpty()) m += QStringLiteral("Utiliz. do Bem inválido ");
    // The origin is compared directly instead of through a list, so an empty origin is a fault as
    // well.
    if (origem != QLatin1String("0") && origem != QLatin1String("1")) m += QStringLiteral("Origem do Crédito inválido ");
    if (textoIndicador(parcelasAtivo(), parcelas).isEmpty()) m += QStringLiteral("Ind. de Nº de Parc. inválido");
    return m;
}

// An empty code matches no list entry and is reported like an unknown one.
QString mensagemRetencao(const QString& natureza, const QString& condicao, const QString& receita) {
    QString m;
    if (textoIndicador(naturezasRetencao(), natureza).isEmpty()) m += QStringLiteral("Nat. da Retenção inválida ");
    if (textoIndicador(condicoesDeclarante(), condicao).isEmpty()) m += QStringLiteral("Cond. do Declarante inválido ");
    if (textoIndicador(naturezasReceita(), receita).isEmpty()) m += QStringLiteral("Nat. da Receita inválida");
    return m;
}

QString mesAquisicao(const QString& aaaamm) {
    // A text with fewer than six characters cannot be split into year and month and comes back
    // unchanged. "202403" gives "03/2024".
    if (aaaamm.size() < 6) return aaaamm;
    return aaaamm.mid(4, 2) + QLatin1Char('/') + aaaamm.left(4);
}

}  // namespace vexqz::checks
