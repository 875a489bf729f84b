/*
 * Checks the text of the tax fields and computes the proposed tax. The rules keep no state:
 * today's date and the limits come in as arguments. Amounts are computed on Valor's raw scaled
 * integers in 128 bits, so the product of two of them fits before it is scaled back.
 */
#include "in86/frame/CamposComplemento.h"

#include "common/Dates.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {


// Half away from zero to cents.
Valor centavos(__int128 bruto) {
    // passo is one cent in raw units. If it were 100, raw 12350 would give (12350 + 50) / 100 =
    // 124 and so 12400; negatives are mirrored because integer division cuts toward zero.
    const __int128 passo = Valor::kEscala / 100;
    const __int128 r = bruto >= 0 ? (bruto + passo / 2) / passo : -((-bruto + passo / 2) / passo);
    return Valor::fromRaw(std::int64_t(r * passo));
}

}  // namespace

QString RegraAliquotaPercentual(QString& aliquota) {
    const auto v = readAmount(aliquota, 4, false);
    if (!v || *v > Valor::fromInt(100)) return u"Percentual inválido, verifique e corrija"_s;
    return {};
}

QString RegraAliquotaUnidade(QString& aliquota) { return readAmount(aliquota, 4, false) ? QString() : kValorInvalido; }

QString RegraBaseQuantidade(QString& quantidade) {
    return readAmount(quantidade, 3, false) ? QString() : u"Quantidade inválida, verifique e corrija"_s;
}

QString RegraValorLimitado(QString& valor, const LimiteComplemento& limite) {
    const auto v = readAmount(valor, 2, false);
    if (!v) return kValorInvalido;
    if (*v > limite.total) return limite.excesso;
    return {};
}

QString RegraDataApropriacao(QString& data, const QString& emissaoDDMMAAAA, const QDate& hoje) {
    if (data.trimmed().isEmpty()) return u"Informe a data de apropriação do PIS/Cofins da Nota Fiscal."_s;
    const QString d = DataComSeculo(data.trimmed());
    const QDate q = QDate::fromString(d, u"ddMMyyyy"_s);
    if (d.size() != 8 || !q.isValid()) return u"Data inválida. Verifique e corrija."_s;
    // Stored before the later checks, so a date refused below is already shown with its full year.
    data = d;
    if (q > hoje) return u"Data não pode ser a futuro. Verifique e corrija."_s;
    // Without the note's emission date there is nothing to hold the date against.
    const QDate emissao = QDate::fromString(DataComSeculo(emissaoDDMMAAAA.trimmed()), u"ddMMyyyy"_s);
    if (!emissao.isValid()) return u"Data de emissão da Nota Fiscal inválida. Informe a Nota Fiscal e a linha."_s;
    if (q < emissao) return u"Data não pode ser menor a data de emissão. Verifique e corrija."_s;
    return {};
}

Valor ValorPorPercentual(Valor base, Valor aliquota) {
    // One kEscala undoes the doubled scale of the product, the 100 the percent: 200,00 at 1,65
    // gives 3,30.
    return centavos(__int128(base.raw()) * aliquota.raw() / (Valor::kEscala * 100));
}

Valor ValorPorQuantidade(Valor quantidade, Valor aliquotaUnidade) {
    return centavos(__int128(quantidade.raw()) * aliquotaUnidade.raw() / Valor::kEscala);
}

}  // namespace vexqz::in86
