#pragma once
// The postal-code table (CEP), replaced as a whole by the import of the postal-code file.
// Each call runs in the caller's transaction. No widgets.
#include <QString>

namespace vexqz {

class Database;

namespace PostalCodeGateway {

// Removes every postal code.
void clear(Database& db);
// Adds one postal code with its street, district, city and state.
void insert(Database& db, const QString& cep, const QString& street, const QString& district, const QString& city,
            const QString& state);
// The same insert sent ahead without waiting for its answer (PostgreSQL: StatementReuse.h,
// sendAhead); false when it must go through insert instead (nothing was sent).
bool sendInsertAhead(Database& db, const QString& cep, const QString& street, const QString& district,
                     const QString& city, const QString& state);

}  // namespace PostalCodeGateway

}  // namespace vexqz
