#pragma once
// The company's own rows written outside the register frame's writes: the company removed
// with what belongs to it, and the single-row settings of a company (its owner, its
// data-model parameters) removed as a whole. Each call runs in the caller's transaction.
// No widgets.
#include <QString>

namespace vexqz {

class Database;

namespace CompanyGateway {

// Removes company with its change log, data-model parameters, owner and accounting
// parameters. A company that units, tax parameters, permissions or rights still refer to is
// refused (DatabaseError of kind Refused) before anything is deleted.
void remove(Database& db, const QString& company);
// Removes the owner (TITULAR) of company.
void removeOwner(Database& db, const QString& company);
// Removes the data-model parameters (PARAMMODDATAF) of company.
void removeDataModelSettings(Database& db, const QString& company);

}  // namespace CompanyGateway

}  // namespace vexqz
