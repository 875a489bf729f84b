/*
 * Turns the codes stored with a transport document into the texts its check shows. The rotulo
 * functions give the wording of a code, and the mensagem functions give a fault text, or an empty
 * string when the code is accepted. They keep no state of their own and read no database, so they
 * can be called for each row in any order.
 */
#include "checks/transport/RegrasNfCh.h"

#include <QStringList>

namespace vexqz::checks {

QString rotuloFreteNfCh(const QString& tipoFrete, const QString& tipoNota, const QString& dataEmissao,
                        const QString& dataEntrada) {
    // An own document ("S") is judged by its issue date and a third party's ("E") by its entry
    // date. Another note type leaves the date empty, which selects the later layout.
    const QString data = tipoNota == QLatin1String("S") ? dataEmissao
                         : tipoNota == QLatin1String("E") ? dataEntrada
                                                          : QString();
    // YYYYMMDD texts sort like the dates themselves, so a plain text comparison is enough:
    // "20120630" takes the old wording, "20120701" already the new one.
    const bool antigo = !data.isEmpty() && data < QLatin1String("20120701");
    const QString t = tipoFrete.trimmed();
    if (t == QLatin1String("0")) return antigo ? QStringLiteral("0 - Por conta de terceiros") : QStringLiteral("0 - Por conta do emitente");
    if (t == QLatin1String("1"))
        return antigo ? QStringLiteral("1 - Por conta do emitente") : QStringLiteral("1 - Por conta do destinatário/remetente");
    if (t == QLatin1String("2"))
        return antigo ? QStringLiteral("2 - Por conta do destinatário") : QStringLiteral("2 - Por conta de terceiros");
    if (t == QLatin1String("9")) return QStringLiteral("9 - Sem cobrança de frete");
    // An unknown code gives one blank, not an empty text; the fault is worded separately by
    // mensagemFreteNfCh.
    return QStringLiteral(" ");
}

QString mensagemFreteNfCh(const QString& tipoFrete) {
    static const QStringList validos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    // The value is compared as stored, without the trimming the label does, so a code with blanks
    // around it is reported although it gets a label.
    return validos.contains(tipoFrete) ? QString() : QStringLiteral("Tipo de Frete inválido");
}

QString rotuloNaturezaFrete(const QString& indicador) {
    const QString t = indicador.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("Operações de vendas, com ônus suportado pelo estabelecimento vendedor");
    if (t == QLatin1String("1")) return QStringLiteral("Operações de vendas, com ônus suportado pelo adquirente");
    if (t == QLatin1String("2"))
        return QStringLiteral(
            "Operações de compras (bens para revenda, matérias prima e outros produtos, geradores de crédito)");
    if (t == QLatin1String("3"))
        return QStringLiteral(
            "Operações de compras (bens para revenda, matérias prima e outros produtos, não geradores de crédito)");
    if (t == QLatin1String("4")) return QStringLiteral("Transferência de produtos acabados entre estabelecimentos da pessoa jurídica");
    if (t == QLatin1String("5"))
        return QStringLiteral("Transferência de produtos em elaboração entre estabelecimentos da pessoa jurídica");
    if (t == QLatin1String("9")) return QStringLiteral("Outras");
    return QStringLiteral(" ");
}

QString mensagemNaturezaFrete(const QString& indicador) {
    static const QStringList validos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("9")};
    // Codes 6 to 8 are refused here, just as rotuloNaturezaFrete has no wording for them; a new
    // code has to be added to both.
    return validos.contains(indicador) ? QString() : QStringLiteral("Indicador da Natureza do Frete Contratado inválido");
}

QString rotuloOrigemNfCh(const QString& origem) {
    const QString t = origem.trimmed();
    if (t == QLatin1String("1")) return QStringLiteral("1 - Justiça Federal");
    if (t == QLatin1String("3")) return QStringLiteral("3 - Secretaria da Receita Federal do Brasil");
    if (t == QLatin1String("9")) return QStringLiteral("9 - Outros");
    return {};
}

}  // namespace vexqz::checks
