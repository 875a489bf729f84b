/*
 * Checks typed entries and works out the amounts of fixed-asset credit operations from the values
 * passed in. A check answers with a message, and on success its result reaches the caller through
 * a pointer or reference. Imported rows take their own path: checaPeriodoImportacao holds the
 * period to one month, dentroDaJanelaDeCredito decides whether a row counts in it, and
 * operacaoImportada builds the record. valorContribuicao serves that record too, so its
 * contributions are rounded by the same rule.
 */
#include "sped/registers/assets/RegrasAtivo.h"

#include "common/Dates.h"
#include "common/Regras.h"

namespace vexqz::ativos {

bool ehAquisicao(const QString& bcCred) { return bcCred.trimmed() == QLatin1String("10"); }

int periodicidadeImplicita(const QString& indicador) {
    const QString c = indicador.trimmed();
    if (c == QLatin1String("1")) return 1;
    if (c == QLatin1String("2")) return 12;
    if (c == QLatin1String("3")) return 24;
    if (c == QLatin1String("4")) return 48;
    if (c == QLatin1String("5")) return 6;
    return 0;
}

QString checaIdentificacao(const QString& texto, bool aquisicao, QString* codigo) {
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Identificador deverá ser informado");
    // The text is cut untrimmed, so an item has to begin with its two digits: "04 - Máquinas"
    // gives "04".
    const QString c = texto.left(2);
    const int n = (!c.isEmpty() && allDigits(c)) ? c.toInt() : -1;
    if (!((n >= 1 && n <= 6) || n == 99)) return QStringLiteral("Identificador inválido, verifique e corrija");
    if (aquisicao && n == 2)
        return QStringLiteral("Identificador inválido para registro de aquisição, verifique e corrija");
    *codigo = c;
    return {};
}

QString checaUtilizacao(const QString& texto, QString* codigo) {
    codigo->clear();
    if (texto.trimmed().isEmpty()) return QStringLiteral("Indicador deverá ser informado");
    const QString c = texto.left(1);
    // contains() is true for an empty string in Qt, so the isEmpty test is what refuses an empty
    // code.
    if (!QStringLiteral("1239").contains(c) || c.isEmpty() || !allDigits(c))
        return QStringLiteral("Indicador inválido, verifique e corrija");
    *codigo = c;
    return {};
}

// On refusal the code stays empty and the periodicity 0. "9" passes for an acquisition and also
// yields 0, because its months are typed separately.
QString checaIndicadorParcelas(const QString& texto, bool aquisicao, QString* codigo, int* periodicidade) {
    codigo->clear();
    *periodicidade = 0;
    if (texto.trimmed().isEmpty()) return QStringLiteral("Indicador deverá ser informado");
    const QString c = texto.left(1);
    if (c.isEmpty() || !allDigits(c) || !QStringLiteral("0123459").contains(c))
        return QStringLiteral("Indicador inválido, verifique e corrija");
    if (aquisicao && c == QLatin1String("0"))
        return QStringLiteral("Indicador inválido para registro de aquisição, verifique e corrija");
    if (!aquisicao && c != QLatin1String("0"))
        return QStringLiteral("Indicador inválido para registro de depreciação/amortização, verifique e corrija");
    *codigo = c;
    *periodicidade = periodicidadeImplicita(c);
    return {};
}

QString checaValorExcluido(const QString& texto, Valor operacao, Valor* valor) {
    if (QString m = checaValor(texto, valor); !m.isEmpty()) return m;
    if (*valor > operacao) return QStringLiteral("Valor maior ao total da operação, verifique e corrija");
    return {};
}

QString checaBaseAquisicao(Valor base, Valor operacao, Valor excluido) {
    if (base.arredondado(2) != (operacao - excluido).arredondado(2))
        return QStringLiteral(
            "Valor difere do resultado do valor de aquisição e dedução informados, verifique e corrija");
    return {};
}

QString checaPeriodoImportacao(const QDate& inicial, const QDate& final_) {
    if (inicial.year() != final_.year() || inicial.month() != final_.month())
        return QStringLiteral("O intervalo de datas deverá no mesmo mês/ano. Verifique e corrija.");
    return {};
}

QString checaMesAquisicao(QString& mmaaaa, const QDate& hoje) {
    const QString periodoInvalido = QStringLiteral("Período inválido, informe o mês e o ano");
    QString t = mmaaaa.trimmed();
    if (t.isEmpty() || !allDigits(t) || t.size() <= 3) return periodoInvalido;
    // "0324" becomes "03" followed by the full year that AnoComSeculo makes of "24".
    if (t.size() == 4) t = t.left(2) + AnoComSeculo(t.mid(2));
    const QString mes = t.left(2);
    if (mes < QLatin1String("01") || mes > QLatin1String("12")) return QStringLiteral("Mês inválido, verifique e corrija");
    const QDate primeiro(t.mid(2).toInt(), mes.toInt(), 1);
    if (t.size() != 6 || !primeiro.isValid()) return periodoInvalido;
    // Written back before the future test, so the caller can show a refused date with its full
    // year.
    mmaaaa = t;
    // The first of the month is compared, so the current month passes: on 15 March 2024 "032024"
    // is accepted and "042024" refused.
    if (primeiro > hoje) return QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
    return {};
}

QString checaPeriodicidade(const QString& texto, int* meses) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || !allDigits(t) || t.size() > 4) return QStringLiteral("Número de meses inválido");
    *meses = t.toInt();
    return {};
}

Valor baseMensal(Valor base, int meses) {
    // Also keeps a zero out of the division below; 1000.00 over 48 months gives 20.83.
    if (meses <= 0) return base.arredondado(2);
    return (base / Valor::fromInt(meses)).arredondado(2);
}

Valor valorContribuicao(Valor base, Valor aliquota) {
    return (base * aliquota / Valor::fromInt(100)).arredondado(2);
}

void forcaDepreciacao(AssetOperation& op) {
    op.mesAdquisicao = QStringLiteral("000000");
    // The indicator and the periodicity belong to the key, so this also changes which stored row
    // the operation names.
    op.key.indParcAAprop = QStringLiteral("0");
    op.key.periodicidade = 0;
    op.baseCalcCredAq = Valor();
}

namespace {
// Numbers the months without a break at the year's end: December 2023 is 24287 and January 2024 is
// 24288.
int meses(const QDate& d) { return d.year() * 12 + d.month() - 1; }
}  // namespace

bool dentroDaJanelaDeCredito(const QDate& dataAdq, int periodicidade, const QDate& mesDoPeriodo) {
    if (!dataAdq.isValid() || periodicidade < 1) return false;
    // Both ends count: 12 months from January 2024 run through December 2024, and January 2025 is
    // out.
    return meses(dataAdq) <= meses(mesDoPeriodo) && meses(dataAdq) + periodicidade - 1 >= meses(mesDoPeriodo);
}

QString dataOperacaoImportada(const QDate& dataAdq, const QDate& inicial, const QDate& final_) {
    // The last day comes from final_ and the month from inicial, so both must lie in one month.
    // Day 31 in February 2024 becomes 29.
    const int ultimo = UltimoDiaMes(final_);
    const int dia = std::min(dataAdq.day(), ultimo);
    return QDate(inicial.year(), inicial.month(), dia).toString(QStringLiteral("yyyyMMdd"));
}

AssetOperation operacaoImportada(const LinhaVisaoAtivo& l, const QDate& inicial, const QDate& final_) {
    AssetOperation op;
    AssetOperationKey& k = op.key;
    k.empresa = l.codigoEmp;
    k.unidade = l.codigoUnidade;
    k.bcCred = l.bcCred;
    k.indentBem = l.indentBem;
    k.indUtil = l.indUtil;
    k.origem = l.origem;
    k.dataOper = dataOperacaoImportada(l.dataAdq, inicial, final_);
    k.indParcAAprop = l.indParc;
    k.periodicidade = l.periodicidade;
    k.stribPis = l.stribPis;
    k.aliqPis = l.aliqPis.arredondado(4);
    k.stribCofins = l.stribCofins;
    k.aliqCofins = l.aliqCofins.arredondado(4);
    // The larger of the two whole bases stands for the acquisition value.
    op.valorOper = std::max(l.baseCalcPis, l.baseCalcCofins).arredondado(2);
    op.valorOperDed = Valor();
    op.baseCalcCredAq = op.valorOper - op.valorOperDed;
    // A periodicity of 0 divides by 1 and leaves the bases whole.
    const Valor meses = Valor::fromInt(std::max(1, l.periodicidade));
    // Each contribution from its unrounded monthly base.
    const Valor basePis = l.baseCalcPis / meses, baseCofins = l.baseCalcCofins / meses;
    op.baseCalcPis = basePis.arredondado(2);
    // Rounding first could shift a cent: 5.55 over 12 months is 0.4625, which at 7.6 gives 0.03515
    // and so 0.04, while 0.46 would give 0.03.
    op.valorPis = valorContribuicao(basePis, l.aliqPis);
    op.baseCalcCofins = baseCofins.arredondado(2);
    op.valorCofins = valorContribuicao(baseCofins, l.aliqCofins);
    op.centroCusto = QString(28, QLatin1Char(' '));
    op.descBem = l.descricao.left(150);
    op.mesAdquisicao = l.dataAdq.toString(QStringLiteral("yyyyMM"));
    return op;
}

}  // namespace vexqz::ativos
