/*
 * Describes the three credit tables of one contribution to DocumentTable and runs the reads that
 * span them. The constructor turns the names in CreditTax into table configurations, and the
 * queries paste those same names into their SQL while the values travel as bound parameters. Since
 * the credit's three key columns open each table's key, one key condition serves the credit, its
 * base details and its adjustments. The list queries feed grids, and the neighbour queries return
 * the single row next to a given position.
 */
#include "sped/registers/credits/CreditGateway.h"

#include "platform/Database.h"
#include "sped/registers/documents/DocumentColumns.h"

namespace vexqz {

namespace {

// The order matters: neighbourDetail() finds a detail's own key columns at positions 3 and 4,
// straight after these three.
QVector<Column> creditKey() {
    return {{QStringLiteral("CODIGOEMP"), 2}, {QStringLiteral("REFERENCIA"), 8, Pad::None},
            {QStringLiteral("CODTRIB"), 3}};
}
QVector<Column> numbers(const QStringList& names) {
    QVector<Column> out;
    for (const QString& n : names) out << Column{n, 0, Pad::None};
    return out;
}
}  // namespace

// m_tax is only a reference, so the CreditTax must outlive the gateway; the static objects of
// CreditTax::pis() and cofins() do. The column order here is the order in which callers supply
// values, so moving a column means moving its value in the windows as well.
CreditGateway::CreditGateway(const CreditTax& tax)
    : m_tax(tax),
      m_credits({.table = tax.table,
                 .key = creditKey(),
                 .columns = QVector<Column>{{QStringLiteral("ORIGEM"), 1}}
                            << numbers({tax.baseColumn, tax.rateColumn, tax.quantityColumn, tax.unitRateColumn,
                                        QStringLiteral("VALORCREDITO"), QStringLiteral("VALORAJUACRES"),
                                        QStringLiteral("VALORAJURED"), QStringLiteral("VALORCREDDIF"),
                                        QStringLiteral("VALORCREDDISP")})
                            << Column{QStringLiteral("INDDESCCRED"), 1}
                            << numbers({QStringLiteral("VALORCREDDESC"), QStringLiteral("SALDOCREDITO")}),
                 .details = {tax.baseTable, tax.adjustmentTable}}),
      m_bases({.table = tax.baseTable,
               .key = creditKey() << Column{QStringLiteral("BCCRED"), 2} << Column{tax.cstColumn, 2},
               .columns = numbers(tax.baseValueColumns) << Column{QStringLiteral("DESCCRED"), 60},
               .details = {}}),
      m_adjustments({.table = tax.adjustmentTable,
                     .key = creditKey() << Column{QStringLiteral("CODAJCRED"), 2} << Column{QStringLiteral("INDTIPOAJ"), 1},
                     .columns = {{QStringLiteral("VALORAJUSTE"), 0, Pad::None},
                                 {QStringLiteral("NUMERODOC"), 30},
                                 {QStringLiteral("DATAREFCRED"), 8, Pad::None},
                                 {QStringLiteral("DESCRICAOCRED"), 60}},
                     .details = {}}) {}

int CreditGateway::countDependents(const CreditKey& key) const {
    // The credit's own condition also fits both dependent tables because they repeat its key
    // columns under the same names. The two counts are added, so 3 details and 2 adjustments give
    // 5.
    const QString cond = m_credits.keyCondition();
    const QVariantList p = m_credits.keyParams(key.params());
    int n = 0;
    for (const QString& t : {m_tax.baseTable, m_tax.adjustmentTable})
        n += gBancoDados().scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE %2").arg(t, cond), p).toInt();
    return n;
}

// The first arg() call fills %1 to %9 in one pass and the second fills %10. The inner joins leave
// out a detail whose codes have no row in the code tables, though countDependents() still counts
// it. ORDER BY 1, 3 means BCCRED and then the tax situation, so changing the select list changes
// the sort.
QSqlQuery CreditGateway::baseRows(const QString& empresa, const QString& referencia, const QString& codTrib) const {
    QString sql = QStringLiteral(
                      "SELECT D.BCCRED, B.DESCRICAO AS DESCBCCRED, D.%1, S.DESCRICAO AS %2, D.%3, D.%4, D.%5, D.%6, "
                      "D.%7, D.%8, D.DESCCRED FROM %9 D INNER JOIN QZSRFBCCred B ON B.CODIGO = D.BCCRED "
                      "INNER JOIN %10 S ON S.CODIGO = D.%1 WHERE D.CODIGOEMP = ? AND D.CODTRIB = ?")
                      .arg(m_tax.cstColumn, m_tax.cstAlias, m_tax.baseValueColumns.at(0), m_tax.baseValueColumns.at(1),
                           m_tax.baseValueColumns.at(2), m_tax.baseValueColumns.at(3), m_tax.baseValueColumns.at(4),
                           m_tax.baseValueColumns.at(5), m_tax.baseTable)
                      .arg(m_tax.cstTable);
    QVariantList p{empresa, codTrib};
    // The condition and its parameter are added together, which keeps the placeholders and the
    // bound values in step.
    if (!referencia.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND D.REFERENCIA = ?");
        p << referencia;
    }
    return gBancoDados().select(sql + QStringLiteral(" ORDER BY 1, 3"), p);
}

QSqlQuery CreditGateway::adjustmentRows(const QString& empresa, const QString& referencia,
                                        const QString& codTrib) const {
    QString sql = QStringLiteral(
                      "SELECT A.CODAJCRED, C.DESCRICAO AS DESCCODAJCRED, A.INDTIPOAJ, A.VALORAJUSTE, A.NUMERODOC, "
                      "A.DESCRICAOCRED, A.DATAREFCRED FROM %1 A INNER JOIN QZSRFAjCred C ON C.CODIGO = A.CODAJCRED "
                      "WHERE A.CODIGOEMP = ? AND A.CODTRIB = ?")
                      .arg(m_tax.adjustmentTable);
    QVariantList p{empresa, codTrib};
    if (!referencia.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.REFERENCIA = ?");
        p << referencia;
    }
    return gBancoDados().select(sql + QStringLiteral(" ORDER BY A.CODAJCRED, A.INDTIPOAJ"), p);
}

// The strict comparison keeps the current credit out of the result. Both sort columns take the
// same direction, so the first row is the nearest one: after "20240131101" comes "20240131102",
// ahead of "20240229101".
std::optional<QSqlRecord> CreditGateway::neighbour(const QString& empresa, const QString& position, bool after) const {
    const QString dir = after ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND REFERENCIA || CODTRIB %2 ? "
                                              "ORDER BY REFERENCIA%3, CODTRIB%3")
                                   .arg(m_tax.table, after ? QStringLiteral(">") : QStringLiteral("<"), dir),
                               {empresa, position});
}

std::optional<QSqlRecord> CreditGateway::neighbourDetail(const DocumentTable& table, const CreditKey& key,
                                                         const QString& pair, bool after) const {
    // Only a table with a five-column key fits here, that is bases() or adjustments(); the credit
    // table has no positions 3 and 4.
    const QString a = table.config().key.at(3).name, b = table.config().key.at(4).name;
    const QString dir = after ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // The pair goes last because its placeholder follows those of the key condition.
    QVariantList p = m_credits.keyParams(key.params());
    p << pair;
    return gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE %2 AND %3 || %4 %5 ? ORDER BY %3%6, %4%6")
                                   .arg(table.config().table, m_credits.keyCondition(), a, b,
                                        after ? QStringLiteral(">") : QStringLiteral("<"), dir),
                               p);
}

}  // namespace vexqz
