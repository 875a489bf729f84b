#include "sped/registers/participants/ItemGateway.h"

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

void ItemGateway::insert(const ItemSped& i) const {
    items().insert(m_db, {i.empresa, i.item},
                   {i.descricao, i.codBarras, i.unidade, i.tipo, i.ncm, i.exIpi, i.genero, i.lst,
                    i.aliquotaIcms.toVariant(2), i.dataAtualizacao});
}

void ItemGateway::change(const QString& empresa, const QString& item, const Table::Values& sets) const {
    items().table().updateAhead(m_db, sets, items().key({empresa, item}));
}

void ItemGateway::replace(const QString& empresa, const QString& item, const std::function<void()>& insertBody) const {
    items().replace(m_db, {empresa, item}, insertBody);
}

}  // namespace vexqz
