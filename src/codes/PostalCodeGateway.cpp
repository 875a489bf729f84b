#include "codes/PostalCodeGateway.h"

#include "platform/Database.h"

namespace vexqz::PostalCodeGateway {

void clear(Database& db) { db.execute(QStringLiteral("DELETE FROM CEP ")); }

void insert(Database& db, const QString& cep, const QString& street, const QString& district, const QString& city,
            const QString& state) {
    db.execute(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES (?, ?, ?, ?, ?)"),
               {cep, street, district, city, state});
}

}  // namespace vexqz::PostalCodeGateway
