/*
 * Keeps one shared description of the item register and sends its operations through it, so an
 * item's key takes the same form in look-ups, inserts and updates. replace leaves the writing of
 * the new row to the caller's insertBody, which can call insert. Updates of several items are
 * joined into one statement on PostgreSQL; elsewhere they fall back on change, one item after
 * another.
 */
#include "sped/registers/participants/ItemGateway.h"

#include "platform/StatementReuse.h"
#include "sped/registers/documents/SqlComposto.h"

namespace vexqz {

const DocumentTable& ItemGateway::items() {
    static const DocumentTable t({.table = QStringLiteral("QZSCadastroItem"),
                                  .key = {{.name = QStringLiteral("CODIGOEMP"), .width = 2},
                                          {.name = QStringLiteral("CODIGOITEM"), .width = 20}},
                                  .columns = {{.name = QStringLiteral("DESCRICAO"), .width = 80},
                                              {.name = QStringLiteral("CODBARRAS"), .width = 80},
                                              {.name = QStringLiteral("UNIDMEDIDAINV"), .width = 6},
                                              {.name = QStringLiteral("TIPOATVITEM"), .width = 2},
                                              {.name = QStringLiteral("CODNCM"), .width = 8},
                                              {.name = QStringLiteral("CODEXIPI"), .width = 3},
                                              {.name = QStringLiteral("CODGENERO"), .width = 2},
                                              {.name = QStringLiteral("CODLST"), .width = 4},
                                              {.name = QStringLiteral("ALIQICMSINT")},
                                              {.name = QStringLiteral("DATAATUALIZACAO"), .width = 8}},
                                  .details = {}});
    return t;
}

bool ItemGateway::exists(const QString& empresa, const QString& item) const {
    return items().exists(m_db, {empresa, item});
}

// Values go by position: a column added to items() needs its value at the same place here, or
// those after it land in the wrong columns.
void ItemGateway::insert(const ItemSped& i) const {
    items().insert(m_db, {i.empresa, i.item},
                   {i.descricao, i.codBarras, i.unidade, i.tipo, i.ncm, i.exIpi, i.genero, i.lst,
                    i.aliquotaIcms.toVariant(2), i.dataAtualizacao});
}

void ItemGateway::change(const QString& empresa, const QString& item, const Table::Values& sets) const {
    items().table().updateAhead(m_db, sets, items().key({empresa, item}));
}

void ItemGateway::changeEach(const QString& empresa, const QList<QPair<QString, Table::Values>>& changes) const {
    // An empty list ends here too, without a statement; the code below reads first() and needs an
    // entry.
    if (m_db.backend() != Backend::PostgreSQL || changes.size() < 2) {
        for (const auto& [item, sets] : changes) change(empresa, item, sets);
        return;
    }
    // One statement, planned once for the rows it sets, where each row's own was planned again.
    QStringList columns, sets;
    // The column names come from the first item alone, while the other items' values are bound by
    // position.
    for (const auto& set : changes.first().second) {
        columns << set.first;
        sets << set.first + QStringLiteral(" = V.") + set.first;
    }
    // With DESCRICAO and CODNCM to set, a row has three placeholders: the item code, then the two
    // values.
    const QString row = QLatin1Char('(') + docs::placeholders(int(columns.size()) + 1) + u')';
    QStringList rows;
    QVariantList params;
    for (const auto& [item, values] : changes) {
        params << items().keyParams({empresa, item}).at(1);
        for (const auto& value : values) params << value.second;
        rows << row;
    }
    // The company's placeholder stands after the VALUES rows, so its parameter goes last: two
    // items of three values each make seven parameters.
    params << items().keyParams({empresa}).at(0);
    const QString text = QStringLiteral("UPDATE QZSCadastroItem SET %1 FROM (VALUES %2) AS V(CODIGOITEM, %3) "
                                        "WHERE QZSCadastroItem.CODIGOEMP = ? AND QZSCadastroItem.CODIGOITEM = V.CODIGOITEM")
                             .arg(sets.join(u", "), rows.join(u", "), columns.join(u", "));
    if (!sendAhead(m_db, text, params)) m_db.execute(text, params);
}

void ItemGateway::replace(const QString& empresa, const QString& item, const std::function<void()>& insertBody) const {
    items().replace(m_db, {empresa, item}, insertBody);
}

}  // namespace vexqz
