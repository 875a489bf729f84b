/*
 * Empties and refills the CEP table, either row by row or with inserts sent ahead.
 */
#include "codes/PostalCodeGateway.h"

#include "platform/Database.h"
#include "platform/StatementReuse.h"

namespace vexqz::PostalCodeGateway {

void clear(Database& db) { db.execute(QStringLiteral("DELETE FROM CEP ")); }

namespace {
// Both ways of inserting share this text. The values are bound by position, so their lists must
// follow the column order written here.
const QString kInsert = QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES (?, ?, ?, ?, ?)");
}

void insert(Database& db, const QString& cep, const QString& street, const QString& district, const QString& city,
            const QString& state) {
    db.execute(kInsert, {cep, street, district, city, state});
}

bool sendInsertAhead(Database& db, const QString& cep, const QString& street, const QString& district,
                     const QString& city, const QString& state) {
    return sendAhead(db, kInsert, {cep, street, district, city, state});
}

}  // namespace vexqz::PostalCodeGateway
