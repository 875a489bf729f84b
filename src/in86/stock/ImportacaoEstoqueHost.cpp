/*
 * Copies a unit's stock movements for a period from the host tables into the IN86 movement table.
 * One query joins the fiscal and the internal documents, already summed by the database, and a
 * callback turns each row into key and column values for SubstituiRegistroHost. The callback hands
 * back that function's result, which decides whether the run goes on.
 */
#include "in86/stock/ImportacaoEstoqueHost.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "common/Regras.h"
#include "in86/stock/StockGateway.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// One part of the selection: fiscal or internal documents. Blank and null fiscal codes are
// told apart from filled ones by one condition that means the same on every database.
QString parte(const QString& natureza, const QString& tipo, bool fiscal) {
    // Both parts must give the same columns in the same order, since UNION ALL matches them by
    // position and the caller sorts by column number. A document with several dates gets the
    // latest. Rows with neither quantity nor value are dropped before the sums.
    return u"SELECT '"_s + natureza + u"' AS NATUREZA, C.ARCPE_COD_ITEM AS CODITEM, C."_s + tipo +
           u" AS TIPODOCUMENTO, C.ARCPE_SERIE AS SERIE, C.ARCPE_NUM_DOCUM AS NUMERODOCUMENTO, "
           "MAX(C.ARCPE_DATA) AS DATAMOVIMENTO, I.AITCD_UNID_MEDIDA AS UNIDADEMEDIDA, C.ARCPE_ENTR_SAIDA AS TIPOMOVIMENTO, "
           "SUM(C.ARCPE_QTD_ESTOQUE) AS QUANTIDADE, SUM(C.ARCPE_VALOR) AS VALORTOTAL "
           "FROM LVFARCPE C JOIN ENGAITCD I ON I.AITCD_COD_ITEM = C.ARCPE_COD_ITEM "
           "WHERE C.ARCPE_EMPRESA = ? AND C.ARCPE_UNIDADE = ? AND C.ARCPE_DATA BETWEEN ? AND ? AND "_s +
           (fiscal ? u"COALESCE(TRIM(C.ARCPE_COD_FISCAL), '') <> ''"_s : u"COALESCE(TRIM(C.ARCPE_COD_FISCAL), '') = ''"_s) +
           u" AND (C.ARCPE_QTD_ESTOQUE <> 0 OR C.ARCPE_VALOR <> 0) GROUP BY C.ARCPE_COD_ITEM, C."_s + tipo +
           u", C.ARCPE_SERIE, C.ARCPE_NUM_DOCUM, I.AITCD_UNID_MEDIDA, C.ARCPE_ENTR_SAIDA"_s;
}

}  // namespace

ResultadoImportacaoHost ImportaEstoqueHost(const QString& unidade, const QString& inicial, const QString& final) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QVariantList p{empresa, unidade, inicial, final};
    // Each part has four placeholders, hence p + p for eight values. Sorting by item, type,
    // series, number and then direction keeps the rows of one key together and fixes which
    // direction comes last.
    r.lidos = forEachHostRow(r, parte(u"F"_s, u"ARCPE_TIPO"_s, true) + u" UNION ALL "_s +
                                 parte(u"I"_s, u"ARCPE_DOCU"_s, false) + u" ORDER BY 2, 3, 4, 5, 8"_s,
                             p + p, [&](const QSqlRecord& l) {
        const QString item = brancos(l.value(u"CODITEM"_s).toString(), 20);
        const QString tipo = brancos(l.value(u"TIPODOCUMENTO"_s).toString(), 3);
        const QString serie = brancos(l.value(u"SERIE"_s).toString(), 5);
        const QString numero = brancos(l.value(u"NUMERODOCUMENTO"_s).toString(), 12);
        const QString sinal = l.value(u"TIPOMOVIMENTO"_s).toString().left(1);
        // A minus becomes S and a plus becomes E; another sign is kept, and an empty one becomes a
        // blank so that the field keeps its one character.
        const QString movimento = sinal == u"-"_s ? u"S"_s : sinal == u"+"_s ? u"E"_s : sinal.leftJustified(1);
        const Valor quantidade = absoluteAmount(Valor::fromVariant(l.value(u"QUANTIDADE"_s)));
        const Valor total = absoluteAmount(Valor::fromVariant(l.value(u"VALORTOTAL"_s)));
        // Values are matched by position: first the six of the key, then the columns. The 50
        // blanks fill the history, which the host query does not supply. The unit cost comes from
        // the absolute amounts, so a total of 100 over 8 gives 12.5.
        return SubstituiRegistroHost(
            r, item.trimmed() + u'/' + numero.trimmed(), StockGateway::movements(),
            {empresa, unidade, item, tipo, serie, numero},
            {l.value(u"NATUREZA"_s).toString(), l.value(u"DATAMOVIMENTO"_s).toString(), QString(50, u' '),
             brancos(l.value(u"UNIDADEMEDIDA"_s).toString(), 3), quantidade.toVariant(3), movimento,
             CustoUnitario(total, quantidade).toVariant(4), total.toVariant(2)});
    });
    return r;
}

}  // namespace vexqz::in86
