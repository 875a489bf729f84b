/*
 * Builds the SQL conditions and joins that the document checks put into their statements.
 * filtroDocumentos adds one condition after another to a CondicaoSql, which links them with AND
 * and gathers their values. Placeholders are positional, so each piece of text and its values must
 * be added in the same order. The join functions and somaDetalheDiverge return bare text without
 * values, for use with the aliases the caller chose or, for the sum, with M and D.
 */
#include "checks/frame/FiltroDocumentos.h"

#include <QStringList>

namespace vexqz::checks {

namespace {
// Both ends are inclusive and always compared. Unlike a date, an empty bound here does not mean an
// open end.
void faixa(CondicaoSql& c, const QString& coluna, const QString& de, const QString& ate) {
    c.e(coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" <= ?"), {de, ate});
}

// The bounds of one date column; empty when neither bound is given.
QString limites(const QString& coluna, const FiltroDocumentos& f, QVariantList& params) {
    // Each bound adds its text and its value together, which keeps the placeholders and params in
    // step.
    QStringList partes;
    if (!f.dataInicial.isEmpty()) {
        partes << coluna + QStringLiteral(" >= ?");
        params << f.dataInicial;
    }
    if (!f.dataFinal.isEmpty()) {
        partes << coluna + QStringLiteral(" <= ?");
        params << f.dataFinal;
    }
    return partes.join(QStringLiteral(" AND "));
}
}  // namespace

CondicaoSql filtroDocumentos(const FiltroDocumentos& f, const QString& a, const QString& colunaEntrada) {
    const QString p = a + QLatin1Char('.');
    CondicaoSql c;
    c.e(p + QStringLiteral("CODIGOEMP = ?"), {f.empresa});
    faixa(c, p + QStringLiteral("CODIGOUNIDADE"), f.unidadeInicial, f.unidadeFinal);
    // Equal flags, both ticked or both clear, add no condition and list both types; the issuer
    // test below works the same way.
    if (f.entrada != f.saida) c.e(p + QStringLiteral("TIPONOTA = ?"), {f.entrada ? QStringLiteral("E") : QStringLiteral("S")});
    if (f.comEmissor && f.propria != f.terceiro)
        c.e(p + QStringLiteral("PROPRIATERCEIRO = ?"), {f.terceiro ? QStringLiteral("T") : QStringLiteral("P")});
    faixa(c, p + QStringLiteral("NUMERO"), f.numeroInicial, f.numeroFinal);
    if (f.comModelo) faixa(c, p + QStringLiteral("MODELONOTA"), f.modeloInicial, f.modeloFinal);
    faixa(c, p + QStringLiteral("CODPARTICIPANTE"), f.participanteInicial, f.participanteFinal);
    // Without this guard limites would return empty text and leave a dangling AND in the
    // statement.
    if (!f.dataInicial.isEmpty() || !f.dataFinal.isEmpty()) {
        if (f.porEmissao && f.porEntrada) {
            // Own documents by their issue date, the others by their entry date.
            QVariantList v;
            // The issue date's values must enter v before the entry date's, as in the text. A
            // range from 20240101 to 20240131 puts four values in v, the same pair twice.
            const QString emissao = limites(p + QStringLiteral("DATAEMISSAO"), f, v);
            const QString entrada = limites(p + colunaEntrada, f, v);
            c.e(QStringLiteral("((") + p + QStringLiteral("TIPONOTA = 'S' AND ") + emissao + QStringLiteral(") OR (") + p +
                    QStringLiteral("TIPONOTA = 'E' AND ") + entrada + QStringLiteral("))"),
                v);
        } else {
            QVariantList v;
            // Only one kind or neither is ticked here; with neither, the entry date column is
            // used.
            const QString so = limites(p + (f.porEmissao ? QStringLiteral("DATAEMISSAO") : colunaEntrada), f, v);
            c.e(so, v);
        }
    }
    // A register with its own status codes compares them directly; the others look the code up in
    // the situation table, so a code missing there matches neither list.
    if (!f.semSituacao && f.situacaoPorStatus)
        c.e(p + QStringLiteral("STATUS = ?"), {f.cancelados ? QStringLiteral("02") : QStringLiteral("00")});
    else if (!f.semSituacao)
        c.e(QStringLiteral("EXISTS (SELECT 1 FROM QZSRFSitDoc SIT WHERE SIT.CODIGO = ") + p +
                QStringLiteral("STATUS AND SIT.CANCELADO = ?)"),
            {f.cancelados ? QStringLiteral("S") : QStringLiteral("N")});
    return c;
}

// For aliases M and D the number part reads D.NUMERO = M.NUMERO || '', while an unranged column
// such as SERIE is compared plainly.
QString juncaoChave(const QString& a, const QString& d) {
    QStringList partes;
    for (const char* col : {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"}) {
        // The header's ranged key columns are joined as expressions: SQLite would otherwise carry
        // the ranges over to the detail and seek the detail by a range instead of its whole key.
        const bool faixa = qstrcmp(col, "CODIGOUNIDADE") == 0 || qstrcmp(col, "MODELONOTA") == 0 ||
                           qstrcmp(col, "CODPARTICIPANTE") == 0 || qstrcmp(col, "NUMERO") == 0;
        partes << d + QLatin1Char('.') + QLatin1String(col) + QStringLiteral(" = ") + a + QLatin1Char('.') +
                      QLatin1String(col) + (faixa ? QStringLiteral(" || ''") : QString());
    }
    return partes.join(QStringLiteral(" AND "));
}

QString juncaoColunas(const QString& a, const QString& d, const QStringList& colunas) {
    QStringList partes;
    for (const QString& col : colunas) {
        // As above: the ranged header columns joined as expressions.
        const bool faixa = col == QLatin1String("CODIGOUNIDADE") || col == QLatin1String("MODELONOTA") ||
                           col == QLatin1String("CODPARTICIPANTE") || col == QLatin1String("NUMERO");
        partes << d + QLatin1Char('.') + col + QStringLiteral(" = ") + a + QLatin1Char('.') + col +
                      (faixa ? QStringLiteral(" || ''") : QString());
    }
    return partes.join(QStringLiteral(" AND "));
}

QString somaDetalheDiverge(const QString& cabecalho, const QString& detalhe, const QString& tabela,
                           const QString& juncao) {
    // Whole cents avoid floating point noise: details of 0.10 and 0.20 add up to 30, equal to a
    // header of 0.30. The four-argument arg() fills all places in one pass, so a percent sign
    // inside an argument is not replaced again.
    return QStringLiteral("CAST(ROUND(M.%1 * 100) AS BIGINT) <> (SELECT SUM(CAST(ROUND(D.%2 * 100) AS BIGINT)) FROM %3 D WHERE %4)")
        .arg(cabecalho, detalhe, tabela, juncao);
}

}  // namespace vexqz::checks
