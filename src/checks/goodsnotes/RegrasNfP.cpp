/*
 * Turns the one-digit codes stored with a goods note into the labels the grid shows, and collects
 * the faults of a note header. The label functions trim the code, compare it with a fixed list and
 * fall back to a single blank when nothing matches; the freight label also needs a date, because
 * its wording changed over time. valorComparado does a different job: it maps a choice made in the
 * window to the column and table names a comparison in SQL needs. Nothing here reads the database,
 * so the caller passes in facts such as whether a key is duplicated.
 */
#include "checks/goodsnotes/RegrasNfP.h"

#include <QStringList>

namespace vexqz::checks {

namespace {
const QString kBranco = QStringLiteral(" ");
}

QString rotuloFreteNfP(const QString& tipoFrete, const QString& tipoNota, const QString& dataEmissao,
                       const QString& dataEntSai) {
    // The note's direction decides which date counts. With a type other than "S" or "E" the date
    // stays empty and the newest wording applies.
    const QString data = tipoNota == QLatin1String("S") ? dataEmissao
                         : tipoNota == QLatin1String("E") ? dataEntSai
                                                          : QString();
    // Starts at the newest layout, so an empty date passes both tests below unchanged.
    int era = 3;
    // The dates are YYYYMMDD text, so text order is date order. Each bound belongs to the later
    // era: 20111231 gives era 1, 20120101 era 2 and 20171001 era 3. An entry note with code 1 and
    // entry date 20150310 therefore reads "1 - Por conta do destinatário/remetente".
    if (!data.isEmpty() && data < QLatin1String("20120101")) era = 1;
    else if (!data.isEmpty() && data < QLatin1String("20171001")) era = 2;
    const QString t = tipoFrete.trimmed();
    if (t == QLatin1String("0"))
        return era == 1 ? QStringLiteral("0 - Por conta de terceiros")
               : era == 2 ? QStringLiteral("0 - Por conta do emitente")
                          : QStringLiteral("0 - Por conta do remetente (CIF)");
    if (t == QLatin1String("1"))
        return era == 1 ? QStringLiteral("1 - Por conta do emitente")
               : era == 2 ? QStringLiteral("1 - Por conta do destinatário/remetente")
                          : QStringLiteral("1 - Por conta do destinatário (FOB)");
    // Eras 2 and 3 share one text for this code; era 1 alone differs.
    if (t == QLatin1String("2"))
        return era == 1 ? QStringLiteral("2 - Por conta do destinatário") : QStringLiteral("2 - Por conta de terceiros");
    // Codes 3 and 4 have a label in era 3 alone; with an earlier date they give the blank.
    if (t == QLatin1String("3")) return era == 3 ? QStringLiteral("3 - Transp. próprio por conta do remetente") : kBranco;
    if (t == QLatin1String("4")) return era == 3 ? QStringLiteral("4 - Transp. próprio por conta do destinatário") : kBranco;
    if (t == QLatin1String("9"))
        return era == 3 ? QStringLiteral("9 - Sem ocorrência de transporte") : QStringLiteral("9 - Sem cobrança de frete");
    return kBranco;
}

QString rotuloPagamento(const QString& tipoPagamento) {
    const QString t = tipoPagamento.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("0 - À vista");
    if (t == QLatin1String("1")) return QStringLiteral("1 - A prazo");
    if (t == QLatin1String("2")) return QStringLiteral("2 - Outros");
    return kBranco;
}

QString rotuloApuracaoIpi(const QString& periodo) {
    const QString t = periodo.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("0 - Mensal");
    if (t == QLatin1String("1")) return QStringLiteral("1 - Decendial");
    return kBranco;
}

QString rotuloTipoImportacao(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("0 - Declaração de Importação");
    if (t == QLatin1String("1")) return QStringLiteral("1 - Declaração Simplificada de Importação");
    if (t == QLatin1String("2")) return QStringLiteral("2 - Declaração Única de Importação");
    return kBranco;
}

QString rotuloOrigemProcesso(const QString& origem) {
    const QString t = origem.trimmed();
    // The known codes are not consecutive: 2, for example, falls through to the blank.
    if (t == QLatin1String("1")) return QStringLiteral("1 - Justiça Federal");
    if (t == QLatin1String("3")) return QStringLiteral("3 - Secretaria da Receita Federal do Brasil");
    if (t == QLatin1String("9")) return QStringLiteral("9 - Outros");
    return kBranco;
}

QString mensagensHeaderNfP(const QString& modelo, const QString& chave, bool chaveDuplicada,
                           const QString& tipoFrete, const QString& tipoPagamento) {
    // Faults are appended without a separator. Model 55 with an empty key, freight code 5 and
    // payment code 1 gives "Chave da NF-e não foi informadaTipo Frete inválido".
    QString m;
    const bool eletronica = modelo == QLatin1String("55") || modelo == QLatin1String("65");
    // Only the electronic notes carry an access key; the other models have none to miss.
    if (chave.trimmed().isEmpty()) {
        if (eletronica) m += QStringLiteral("Chave da NF-e não foi informada");
    } else if (chaveDuplicada) {
        // This branch does not look at the model, so a repeated key is reported on whatever note
        // carries it.
        m += QStringLiteral("Chave da NF-e em duplicidade");
    }
    // Static, so the list is built on the first call and reused for later rows. An empty code is
    // not in it and counts as invalid.
    static const QStringList fretes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")};
    if (!fretes.contains(tipoFrete)) m += QStringLiteral("Tipo Frete inválido");
    static const QStringList pagamentos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    if (!pagamentos.contains(tipoPagamento)) m += QStringLiteral("Tipo de Pagamento inválido");
    return m;
}

// An unknown entry leaves v as it was, so the caller must test the result before using the names.
bool valorComparado(const QString& entrada, ValorComparado& v) {
    // The choice of table is what separates "PIS" from "PIS Importação": both take the header
    // total VALORTOTPIS and the detail column VALORPIS, but one sums note lines and the other
    // import records.
    const QString it = QStringLiteral("QZSFisNFPrIt"), im = QStringLiteral("QZSFisNFPrIm");
    // Entries with accents are compared through QStringLiteral, because QLatin1String would take
    // the UTF-8 bytes of ç and ã as separate characters and not match.
    const QString e = entrada.trimmed();
    if (e == QLatin1String("Mercadoria")) v = {QStringLiteral("VALORTOTALMERC"), QStringLiteral("VALORTOTALMERC"), it};
    else if (e == QLatin1String("Desconto")) v = {QStringLiteral("VALORTOTALDESC"), QStringLiteral("VALORTOTALDESC"), it};
    else if (e == QLatin1String("IPI")) v = {QStringLiteral("VALORTOTIPI"), QStringLiteral("VALORIPI"), it};
    else if (e == QLatin1String("ICMS")) v = {QStringLiteral("VALORTOTICMS"), QStringLiteral("VALORICMS"), it};
    else if (e == QLatin1String("ICMS por ST")) v = {QStringLiteral("VALORTOTICMSST"), QStringLiteral("VALORICMSST"), it};
    else if (e == QLatin1String("PIS")) v = {QStringLiteral("VALORTOTPIS"), QStringLiteral("VALORPIS"), it};
    else if (e == QLatin1String("COFINS")) v = {QStringLiteral("VALORTOTCOFINS"), QStringLiteral("VALORCOFINS"), it};
    else if (e == QStringLiteral("PIS Importação")) v = {QStringLiteral("VALORTOTPIS"), QStringLiteral("VALORPIS"), im};
    else if (e == QStringLiteral("COFINS Importação")) v = {QStringLiteral("VALORTOTCOFINS"), QStringLiteral("VALORCOFINS"), im};
    else return false;
    return true;
}

}  // namespace vexqz::checks
