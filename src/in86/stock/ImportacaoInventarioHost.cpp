/*
 * Builds a unit's inventory rows in two passes. The first copies the company's own inventory as
 * situation 1 for the dates the host holds. The second works out, for each month end in the
 * period, the balance of third parties' goods as situation 3, by adding up receipts and returns to
 * that day. Both write through grava, and a stopped run ends the whole import, so the second pass
 * starts only after a complete first one.
 */
#include "in86/stock/ImportacaoInventarioHost.h"

#include <optional>

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "common/Regras.h"
#include "in86/stock/StockGateway.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Used for third parties' balances, where a negative total becomes zero; own inventory takes the
// absolute amount instead.
Valor zeroSeNegativo(Valor v) { return v.raw() < 0 ? Valor{} : v; }
QDate fimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// Replaces one inventory row; false after a lock, which stops the run.
bool grava(ResultadoImportacaoHost& r, const QVariantList& linha) {
    return SubstituiRegistroHost(r, linha.at(4).toString().trimmed() + u" em "_s + linha.at(2).toString(),
                                 StockGateway::inventory(), linha.mid(0, 5), linha.mid(5));
}

}  // namespace

// Gives the month ends that fall within the period. From 15 January to 10 March it yields the ends
// of January and February; 31 March lies past the final date. Adding a day to a month end always
// lands in the next month, whatever its length. An invalid start gives an empty list.
QList<QDate> FinsDeMes(const QDate& inicial, const QDate& final) {
    QList<QDate> fins;
    for (QDate m = fimDoMes(inicial); m.isValid() && m <= final; m = fimDoMes(m.addDays(1))) fins << m;
    return fins;
}

ResultadoImportacaoInventario ImportaInventarioHost(const QString& unidade, const QDate& inicial, const QDate& final) {
    ResultadoImportacaoInventario r;
    const QString empresa = gSessao().gCodigoEmp;
    r.proprio.lidos = forEachHostRow(
        r.proprio,
        u"SELECT B.ARICD_COD_ITEM AS CODITEM, B.ARICD_DATA_INV AS DATAINV, I.AITCD_UNID_MEDIDA AS UNIDADEMEDIDA, "
        "B.ARICD_QTD_INV + B.ARICD_QTD_REC + B.ARICD_QTD_PROC AS QUANTIDADE, "
        "B.ARICD_VALOR_1 + B.ARICD_VALOR_REC_1 + B.ARICD_VALOR_PROC1 AS VALORTOTAL "
        "FROM LVFARICD B JOIN ENGAITCD I ON I.AITCD_COD_ITEM = B.ARICD_COD_ITEM "
        "WHERE B.ARICD_EMPRESA = ? AND B.ARICD_UNIDADE = ? AND B.ARICD_DATA_INV BETWEEN ? AND ? "
        "ORDER BY B.ARICD_COD_ITEM, B.ARICD_DATA_INV"_s,
        {empresa, unidade, inicial.toString(u"yyyyMMdd"_s), final.toString(u"yyyyMMdd"_s)}, [&](const QSqlRecord& l) {
            return grava(r.proprio, {empresa, unidade, l.value(u"DATAINV"_s).toString(), u"1"_s,
                                     brancos(l.value(u"CODITEM"_s).toString(), 20),
                                     brancos(l.value(u"UNIDADEMEDIDA"_s).toString(), 3),
                                     absoluteAmount(Valor::fromVariant(l.value(u"QUANTIDADE"_s))).toVariant(3),
                                     absoluteAmount(Valor::fromVariant(l.value(u"VALORTOTAL"_s))).toVariant(2)});
        });
    if (r.proprio.interrompida) return r;
    for (const QDate& fim : FinsDeMes(inicial, final)) {
        const QString dia = fim.toString(u"yyyyMMdd"_s);
        // The item's rows follow each other: received and returned add up with their signs,
        // and an item is written once the next one begins.
        struct Item {
            QString codigo, medida;
            Valor quantidade, valor;
        };
        // Declared inside the loop over the months, so no balance is carried over: each query adds
        // up everything to its own day from the beginning.
        std::optional<Item> atual;
        const auto gravaItem = [&] {
            // Counts items, not host rows, since receipts and returns of an item arrive
            // separately. That is why the row count forEachHostRow returns is not used in this
            // pass.
            ++r.terceiros.lidos;
            const Item& i = *atual;
            // Tested before negatives are cut to zero. A balance of 0 and 0 is skipped and the run
            // goes on, while -3 and -20 is still written, as 0 and 0.
            if (i.quantidade.isZero() && i.valor.isZero()) return true;
            // More returned than received by that day: the item is written with the negative
            // total as zero, as the stored number formats have always written it.
            return grava(r.terceiros, {empresa, unidade, dia, u"3"_s, i.codigo, i.medida,
                                       zeroSeNegativo(i.quantidade).toVariant(3),
                                       zeroSeNegativo(i.valor).toVariant(2)});
        };
        // The last item is written inside the run, its loss told as any row's.
        bool segue = true;
        // Returns come negated, so adding the rows gives the balance: 10 received and 4 returned
        // arrive as 10 and -4 and leave 6. Sorting by item over the whole union is what brings the
        // two together; without it an item would be written twice, the later part replacing the
        // earlier.
        forEachHostRow(
            r.terceiros,
            u"SELECT D.ANFDT_COD_ITEM_DEV AS CODITEM, I.AITCD_UNID_MEDIDA AS UNIDADEMEDIDA, "
            "-SUM(D.ANFDT_QTDREF_NF_AB) AS QUANTIDADE, -SUM(D.ANFDT_VLR_MATERIAL) AS VALORTOTAL "
            "FROM ADMANFDT D JOIN ENGAITCD I ON I.AITCD_COD_ITEM = D.ANFDT_COD_ITEM_DEV "
            "WHERE D.ANFDT_EMPRESA = ? AND D.ANFDT_UNIDADE = ? AND D.ANFDT_DATA_NF_FEC <= ? "
            "GROUP BY D.ANFDT_COD_ITEM_DEV, I.AITCD_UNID_MEDIDA UNION ALL "
            "SELECT M.ANFMS_CODIGO_ITEM, I.AITCD_UNID_MEDIDA, SUM(M.ANFMS_QTD_NF), SUM(M.ANFMS_VLR_MATERIAL) "
            "FROM ADMANFMS M JOIN ENGAITCD I ON I.AITCD_COD_ITEM = M.ANFMS_CODIGO_ITEM "
            "WHERE M.ANFMS_EMPRESA = ? AND M.ANFMS_UNIDADE = ? AND M.ANFMS_DATA_CHE <= ? "
            "GROUP BY M.ANFMS_CODIGO_ITEM, I.AITCD_UNID_MEDIDA ORDER BY 1, 2"_s,
            {empresa, unidade, dia, empresa, unidade, dia}, [&](const QSqlRecord& l) {
                const QString codigo = brancos(l.value(0).toString(), 20);
                // A new code closes the item before it. If that write fails, segue stays false,
                // which stops the reading and also keeps the closing step from writing the item
                // again.
                if (atual && atual->codigo != codigo) {
                    if (!(segue = gravaItem())) return false;
                    atual.reset();
                }
                if (!atual) atual = Item{codigo, brancos(l.value(1).toString(), 3), {}, {}};
                atual->quantidade += Valor::fromVariant(l.value(2));
                atual->valor += Valor::fromVariant(l.value(3));
                return true;
            },
            [&] {
                // No further row follows to close the last item, so it is written here; with no
                // rows at all, atual is empty and nothing is written.
                if (segue && atual) segue = gravaItem();
            });
        // Leaves the remaining months undone after a stop; the counts gathered so far are returned
        // with the result.
        if (!segue || r.terceiros.interrompida) return r;
    }
    return r;
}

}  // namespace vexqz::in86
