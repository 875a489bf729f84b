#pragma once
// The SPED item register of a company (QZSCadastroItem), its columns declared once: the key,
// the look-up of a code, one INSERT, a change of some columns and replace by key. The item
// window pairs its values with these columns; the item import and the document imports write
// through it. Text is brought to its column's width here.
#include <QString>
#include <functional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

// An item as the register stores it; the date is YYYYMMDD.
struct ItemSped {
    QString empresa{}, item{}, descricao{}, codBarras{}, unidade{}, tipo{}, ncm{}, exIpi{}, genero{}, lst{};
    Valor aliquotaIcms{};
    QString dataAtualizacao{};
};

class ItemGateway {
public:
    // Key CODIGOEMP, CODIGOITEM; then DESCRICAO ... DATAATUALIZACAO in the table's order.
    static const DocumentTable& items();

    explicit ItemGateway(Database& db) : m_db(db) {}

    bool exists(const QString& empresa, const QString& item) const;
    // The one insert of an item, in the caller's transaction; a failure throws DatabaseError.
    void insert(const ItemSped& item) const;
    // Sets columns of the item (no transaction of its own); on a server its answer is read with
    // the caller's next statement or the transaction's end, where a refusal fails.
    void change(const QString& empresa, const QString& item, const Table::Values& sets) const;
    // change for several items at once, each item given once and each setting the same columns
    // (in the same order) to text: on a server one statement for them all, answered as change's.
    void changeEach(const QString& empresa, const QList<QPair<QString, Table::Values>>& changes) const;
    // Deletes the item and runs insertBody, in one transaction: a failed insert keeps the old row.
    void replace(const QString& empresa, const QString& item, const std::function<void()>& insertBody) const;

private:
    Database& m_db;
};

}  // namespace vexqz
