/*
 * Turns the filter of a batch delete into the WHERE text and bound values that select its
 * documents, and refuses reversed ranges. The check and the selection both pass the filter through
 * normalizado, so the bounds that were checked are the ones the query uses. Conditions and values
 * grow side by side: the placeholders are positional, so a condition added to the text needs its
 * value at the same place in the list.
 */
#include "sped/registers/documents/ExclusaoLoteDocumentos.h"

#include "frame/Fields.h"

namespace vexqz::docs {

// Works on its own copy, so the caller's filter stays as typed. A number keeps its last nine
// characters: "123" becomes "000000123" and a blank one "000000000".
FiltroExclusao normalizado(FiltroExclusao f) {
    auto numero = [](const QString& n) { return (QStringLiteral("000000000") + n.trimmed()).right(9); };
    f.numeroInicial = numero(f.numeroInicial);
    f.numeroFinal = numero(f.numeroFinal);
    f.modeloInicial = fields::padded(f.modeloInicial, 2, Pad::Blank);
    f.modeloFinal = fields::padded(f.modeloFinal, 2, Pad::Blank);
    f.participanteInicial = fields::padded(f.participanteInicial, 14, Pad::Blank);
    f.participanteFinal = fields::padded(f.participanteFinal, 14, Pad::Blank);
    return f;
}

// The bounds are compared as text, which follows numeric order only because numbers are
// zero-filled first: "9" sorts after "10", but "000000009" before "000000010". The first reversed
// range decides the answer.
RecusaFaixa verificaFaixas(const FiltroExclusao& f) {
    const FiltroExclusao n = normalizado(f);
    if (n.numeroInicial > n.numeroFinal)
        return {QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"), QStringLiteral("numero")};
    if (n.modeloInicial > n.modeloFinal)
        return {QStringLiteral("Modelo de Documento inicial maior que o final, verifique e corrija"), QStringLiteral("modelo")};
    if (n.participanteInicial > n.participanteFinal)
        return {QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                QStringLiteral("participante")};
    return {};
}

// With a single date column the answer holds zero to two conditions, so two blank bounds add
// nothing to the caller's list. With ambas it is one parenthesised OR, and two filled bounds
// append four values: start, end, start, end.
QStringList condicaoDatas(bool ambas, bool porEmissao, const QString& segunda, const QString& inicial,
                          const QString& final_, QVariantList& params) {
    auto faixa = [&](const QString& coluna) {
        QStringList c;
        if (!inicial.trimmed().isEmpty()) {
            c << coluna + QStringLiteral(" >= ?");
            params << inicial;
        }
        if (!final_.trimmed().isEmpty()) {
            c << coluna + QStringLiteral(" <= ?");
            params << final_;
        }
        return c;
    };
    if (!ambas) return faixa(porEmissao ? QStringLiteral("DATAEMISSAO") : segunda);
    // Has to be built before terceiros: each call of faixa appends its values to params, and the
    // own notes come first in the OR.
    const QStringList propria = QStringList{QStringLiteral("TIPONOTA = 'S'")} + faixa(QStringLiteral("DATAEMISSAO"));
    const QStringList terceiros = QStringList{QStringLiteral("TIPONOTA = 'E'")} + faixa(segunda);
    return {QStringLiteral("((%1) OR (%2))")
                .arg(propria.join(QStringLiteral(" AND ")), terceiros.join(QStringLiteral(" AND ")))};
}

ExclusaoLote exclusaoLote(const Modulo& m, const FiltroExclusao& filtro) {
    const FiltroExclusao f = normalizado(filtro);
    const QString t = m.cabecalho->config().table;
    ExclusaoLote e;
    QStringList w{QStringLiteral("CODIGOEMP = ?"), QStringLiteral("CODIGOUNIDADE = ?"), QStringLiteral("NUMERO >= ?"),
                  QStringLiteral("NUMERO <= ?"), QStringLiteral("MODELONOTA >= ?"), QStringLiteral("MODELONOTA <= ?"),
                  QStringLiteral("CODPARTICIPANTE >= ?"), QStringLiteral("CODPARTICIPANTE <= ?")};
    QVariantList p{fields::padded(f.empresa, 2, Pad::Blank), fields::padded(f.unidade, 8, Pad::Blank), f.numeroInicial,
                   f.numeroFinal, f.modeloInicial, f.modeloFinal, f.participanteInicial, f.participanteFinal};
    if (m.apenasTerceiros) {
        // Every document is a third party's; with both dates ticked both lie in the period.
        w << QStringLiteral("TIPONOTA = ?");
        p << QStringLiteral("E");
        if (f.porEmissao) w << condicaoDatas(false, true, {}, f.dataInicial, f.dataFinal, p);
        if (f.porEntrada)
            w << condicaoDatas(false, false, QStringLiteral("DATAENTRADA"), f.dataInicial, f.dataFinal, p);
    } else {
        if (m.tipoNota && f.propria != f.terceiro) {
            w << QStringLiteral("TIPONOTA = ?");
            p << (f.propria ? QStringLiteral("S") : QStringLiteral("E"));
        }
        // Both dates: own documents by their emission date, those of third parties by their entry date.
        w << condicaoDatas(f.porEmissao && f.porEntrada && m.tipoNota, f.porEmissao, QStringLiteral("DATAENTRADA"),
                           f.dataInicial, f.dataFinal, p);
    }
    // Every situation the code table marks cancelled (or not); a situation it lacks is neither.
    w << QStringLiteral("EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE QZSRFSitDoc.CODIGO = %1.STATUS AND "
                        "QZSRFSitDoc.CANCELADO = ?)")
             .arg(t);
    // Appended last because the placeholder of the EXISTS condition closes the text.
    p << (f.cancelados ? QStringLiteral("S") : QStringLiteral("N"));
    e.where = w.join(QStringLiteral(" AND "));
    e.params = p;
    return e;
}

}  // namespace vexqz::docs
