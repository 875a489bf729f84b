#include "in86/stock/RegrasEstoque.h"

#include "common/Dates.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Half away from zero to a multiple of passo (raw units).
std::int64_t arredonda(__int128 raw, std::int64_t passo) {
    const __int128 meio = passo / 2;
    const __int128 r = raw >= 0 ? (raw + meio) / passo : -((-raw + meio) / passo);
    return std::int64_t(r * passo);
}
}  // namespace

Valor TotalMovimento(Valor quantidade, Valor custoUnitario) {
    const __int128 bruto = __int128(quantidade.raw()) * custoUnitario.raw() / Valor::kEscala;
    return Valor::fromRaw(arredonda(bruto, 100));
}

Valor CustoUnitario(Valor total, Valor quantidade) {
    if (quantidade.raw() == 0) return Valor{};
    // total / quantity keeps the four decimals of the fixed point, rounded half away from zero.
    const __int128 n = __int128(total.raw()) * Valor::kEscala * 2 / quantidade.raw();
    return Valor::fromRaw(std::int64_t(n >= 0 ? (n + 1) / 2 : (n - 1) / 2));
}

QString RegraQuantidade(QString& quantidade) {
    const auto v = readAmount(quantidade, 3);
    if (!v || v->raw() <= 0) return u"Quantidade inválida, verifique e corrija"_s;
    return {};
}

QString RegraValorZeroOuMais(QString& valor, int decimais) {
    const auto v = readAmount(valor, decimais);
    if (!v || v->raw() < 0) return u"Valor inválido, verifique e corrija"_s;
    return {};
}

QString RegraPercentual(QString& percentual) {
    const auto v = readAmount(percentual, 2);
    if (!v || v->raw() < 0 || v->raw() > Valor::fromInt(100).raw()) return u"Percentual inválido, verifique e corrija"_s;
    return {};
}

QString RegraDataEstoque(QString& data, const QString& vazia, const QDate& hoje, bool futuroPermitido) {
    if (data.trimmed().isEmpty()) return vazia;
    const QString d = DataComSeculo(data.trimmed());
    const QDate q = QDate::fromString(d, u"ddMMyyyy"_s);
    if (d.size() != 8 || !q.isValid()) return u"Data inválida. Verifique e corrija."_s;
    data = d;
    if (!futuroPermitido && q > hoje) return u"Data não pode ser a futuro. Verifique e corrija."_s;
    return {};
}

QString DescricaoNaturezaDocumento(const QString& natureza) {
    if (natureza == u"F"_s) return u"Documento Fiscal"_s;
    if (natureza == u"I"_s) return u"Documento de uso interno da Empresa"_s;
    return {};
}

QString DescricaoTipoMovimento(const QString& tipo) {
    if (tipo == u"E"_s) return u"Movimento de Entrada"_s;
    if (tipo == u"S"_s) return u"Movimento de Saída"_s;
    return {};
}

QString DescricaoSituacaoEstoque(const QString& situacao) {
    if (situacao == u"1"_s) return u"Estoque próprio em poder do Contribuinte"_s;
    if (situacao == u"2"_s) return u"Estoque próprio em poder de Terceiros"_s;
    if (situacao == u"3"_s) return u"Estoque de Terceiros em poder do Contribuinte"_s;
    return {};
}

}  // namespace vexqz::in86
