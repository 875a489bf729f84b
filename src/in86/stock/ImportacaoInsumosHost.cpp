/*
 * Fills the inputs-per-product table of a unit from the host's product structures. A single query
 * delivers product, revision and component with the gross quantity, and the callback adds the
 * start of validity before replacing the row. That date comes from DataVigenciaFormula, which
 * costs up to two more queries, so the results are kept by revision while the rows of one product
 * pass.
 */
#include "in86/stock/ImportacaoInsumosHost.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Texto.h"
#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "common/Regras.h"
#include "in86/stock/StockGateway.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// Tries the revision's effective date, then the first logistics date, then today. Dates of eight
// zeros are left out because MIN would pick them before a real one. MIN over no rows gives null,
// which like a blank result leads to the next source.
QString DataVigenciaFormula(const QString& item, const QString& revisao, const QString& unidade, const QDate& hoje) {
    const QVariant efetiva = gBancoDados().scalar(
        u"SELECT MIN(AIREV_DATA_EFE) FROM ENGAIREV WHERE AIREV_COD_ITEM = ? AND AIREV_REV_ITEM = ? AND "
        "AIREV_DATA_EFE <> '00000000'"_s,
        {item, revisao});
    if (!efetiva.isNull() && !efetiva.toString().trimmed().isEmpty()) return efetiva.toString();
    const QVariant logistica = gBancoDados().scalar(
        u"SELECT MIN(ALOGI_DATA) FROM LOGALOGI WHERE ALOGI_EMPRESA = ? AND ALOGI_UNIDADE = ? AND ALOGI_COD_ITEM = ? AND "
        "ALOGI_DATA <> '00000000'"_s,
        {gSessao().gCodigoEmp, unidade, item});
    if (!logistica.isNull() && !logistica.toString().trimmed().isEmpty()) return logistica.toString();
    return hoje.toString(u"yyyyMMdd"_s);
}

ResultadoImportacaoHost ImportaInsumosHost(const QString& unidade, const QDate& hoje) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString fim = hoje.toString(u"yyyyMMdd"_s);
    // A product's formula names many inputs, read together: its dates are read once per product,
    // by revision.
    QString produtoLido;
    // Keyed by revision alone, which is enough because the map is emptied when the product
    // changes.
    QHash<QString, QString> vigencias;
    // Scrap is added as a percentage: 10 used with 5 percent scrap gives 10 + (5 * 10) / 100 =
    // 10.5. The order is product, component, revision, so the revisions of a product alternate
    // from row to row, and remembering just the last date would read them again and again.
    r.lidos = forEachHostRow(
        r,
        u"SELECT E.AESTE_COD_PRODUTO AS PRODUTO, E.AESTE_REV_PRODUTO AS REVISAO, E.AESTE_COD_COMP AS INSUMO, "
        "E.AESTE_REV_COMP AS REVISAOINSUMO, I.AITCD_UNID_MEDIDA AS UNIDADEMEDIDAP, E.AESTE_UM_PROJETO AS UNIDADEMEDIDAI, "
        "SUM(E.AESTE_QNT_UTIL + ((E.AESTE_PORC_REFUGO * E.AESTE_QNT_UTIL) / 100)) AS QUANTIDADE "
        "FROM ENGAESTE E JOIN ENGAITCD I ON I.AITCD_COD_ITEM = E.AESTE_COD_PRODUTO "
        "GROUP BY E.AESTE_COD_PRODUTO, E.AESTE_REV_PRODUTO, E.AESTE_COD_COMP, E.AESTE_REV_COMP, I.AITCD_UNID_MEDIDA, "
        "E.AESTE_UM_PROJETO ORDER BY 1, 3, 2, 4"_s,
        {}, [&](const QSqlRecord& l) {
            const QString produto = brancos(l.value(u"PRODUTO"_s).toString(), 20);
            const QString insumo = brancos(l.value(u"INSUMO"_s).toString(), 20);
            Valor quantidade = Valor::fromVariant(l.value(u"QUANTIDADE"_s));
            if (quantidade.raw() < 0) quantidade = -quantidade;
            const QString revisao = l.value(u"REVISAO"_s).toString();
            // Compares the host's own text, not the padded code. This relies on the query sorting
            // by product first.
            if (l.value(u"PRODUTO"_s).toString() != produtoLido) {
                produtoLido = l.value(u"PRODUTO"_s).toString();
                vigencias.clear();
            }
            QString inicio = vigencias.value(revisao);
            // QHash::value gives a null string for a revision not yet read, so null means the date
            // must be fetched.
            if (inicio.isNull()) {
                try {
                    inicio = DataVigenciaFormula(produtoLido, revisao, unidade, hoje);
                    vigencias.insert(revisao, inicio);
                } catch (const DatabaseError& e) {
                    if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
                    // The row still goes in, from the day of the import; the user is told why.
                    reportDatabaseError(nullptr, e, kReadErrorsGoOn, u"Erro obtendo data de vigência da formula"_s);
                    // This fallback is not put in the map, so the next row of the same revision
                    // tries to read the date again.
                    inicio = fim;
                }
            }
            // The start date is part of the key, so it has to be settled before this call. The
            // loss is 0 because the quantity already contains the scrap; giving both would count
            // it twice.
            return SubstituiRegistroHost(r, produto.trimmed() + u'/' + insumo.trimmed(), StockGateway::inputs(),
                                         {empresa, unidade, inicio, produto, insumo},
                                         {brancos(l.value(u"UNIDADEMEDIDAP"_s).toString(), 3),
                                          brancos(l.value(u"UNIDADEMEDIDAI"_s).toString(), 3),
                                          quantidade.toVariant(3), 0, fim});
        });
    return r;
}

}  // namespace vexqz::in86
