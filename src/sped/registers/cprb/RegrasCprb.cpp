/*
 * Reads, converts and calculates the values of the CPRB fields. Text comes in through validaMes,
 * leValor and leAliquota, amounts are combined as Valor, whose raw unit is a ten-thousandth, and
 * mostraValor and mostraAliquota turn them back into text. A refused value comes back as a message
 * or an empty optional, so callers must test the answer before using it.
 */
#include "sped/registers/cprb/RegrasCprb.h"

#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Texto.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "common/TextoArquivo.h"

namespace vexqz::cprb {

Checagem validaMes(QString& mes, const QDate& hoje, const QString& mensagemMesInvalido) {
    const Checagem periodo{QStringLiteral("Período inválido, informe o mês e o ano"), MsgIcon::None};
    QString t = mes.trimmed();
    const bool numero = !t.isEmpty() && allDigits(t);
    if (!numero || t.size() < 4) return periodo;
    // 0324 becomes 03 plus the year with its century. A length of 5 or above 6 passes the size
    // test and is refused by the date parse below.
    if (t.size() == 4) t = t.left(2) + AnoComSeculo(t.mid(2));
    const QString mm = t.left(2);
    if (mm < QLatin1String("01") || mm > QLatin1String("12")) return {mensagemMesInvalido, MsgIcon::Warning};
    const QDate primeiro = QDate::fromString(QStringLiteral("01") + t, QStringLiteral("ddMMyyyy"));
    if (!primeiro.isValid()) return periodo;
    mes = primeiro.toString(QStringLiteral("MMyyyy"));
    // The first day is compared, so the current month passes on any of its days. mes is already
    // rewritten when a future month is refused.
    if (primeiro > hoje)
        return {QStringLiteral("Data não pode ser a futuro. Verifique e corrija."), MsgIcon::Warning};
    return {};
}

QString mesArmazenado(const QString& mmyyyy) {
    const QString t = mmyyyy.trimmed();
    if (t.isEmpty()) return QStringLiteral("000000");
    return t.mid(2, 4) + t.left(2);
}

QString mesMostrado(const QString& yyyymm) {
    const QString t = yyyymm.trimmed();
    if (t.size() != 6) return {};
    // A blank month, stored as 000000, gives no valid date and so shows as empty.
    const QDate d = QDate::fromString(t + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("MMyyyy")) : QString();
}

std::optional<Valor> leValor(const QString& texto, bool positivo) {
    const auto n = nfp::Numero::le(texto);
    if (!n || n->negativo() || (positivo && n->zero()) || n->acimaDoLimite()) return std::nullopt;
    return n->valor();
}

std::optional<Valor> leAliquota(const QString& texto) {
    const auto n = nfp::Numero::le(texto);
    if (!n || n->negativo() || n->acimaDe(100)) return std::nullopt;
    return n->valor();
}

Valor baseCalculo(Valor receitaAtividade, Valor exclusoes) { return receitaAtividade - exclusoes; }

Valor contribuicao(Valor base, Valor aliquota) {
    // base (1e-4) x rate (1e-4) / 100 gives units of 1e-10; cents are 1e-2: divide by 1e8.
    const __int128 produto = __int128(base.raw()) * aliquota.raw();
    // Rounding the absolute value sends halves away from zero for a negative base too. 0,50 at 2,5
    // %: 5000 x 25000 = 125000000; adding 50000000 and dividing gives 1 cent, raw 100.
    const __int128 a = produto < 0 ? -produto : produto;
    const __int128 centavos = (a + 50000000) / 100000000;
    const auto raw = static_cast<std::int64_t>(centavos * 100);
    return Valor::fromRaw(produto < 0 ? -raw : raw);
}

Valor totalConsolidacao(Valor apurado, Valor reducoes, Valor acrescimos) {
    // The floor comes after the additions: 100 - 150 + 20 is -30 and gives zero, while 100 - 150 +
    // 80 gives 30.
    const Valor t = apurado - reducoes + acrescimos;
    return t < Valor{} ? Valor{} : t;
}

QString codigoZeros(const QString& digitado, int largura) {
    return ZerosEsquerda(TiraApostrofo(digitado), largura);
}

QString semQuebras(const QString& texto) { return TiraApostrofo(TiraQuebrasLinha(texto)).left(2000); }

bool numeroCampoValido(const QString& campo) {
    static const QStringList validos{QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                     QStringLiteral("08"), QStringLiteral("10")};
    return validos.contains(campo);
}

QString mostraValor(Valor v) { return nfp::Numero::de(v).mostra(2); }
QString mostraAliquota(Valor v) { return nfp::Numero::de(v).mostra(4); }

}  // namespace vexqz::cprb
