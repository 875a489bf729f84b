#include "admin/CompanyGateway.h"

#include "platform/Database.h"

namespace vexqz::CompanyGateway {

void remove(Database& db, const QString& company) {
    // The rows that refer to a company and are not deleted with it keep it: the database
    // here does not declare those references, so they are counted inside the transaction.
    static const char* const kReferencias[] = {
        "SELECT count(*) FROM UNIDADE WHERE CODIGOEMP = ?", "SELECT count(*) FROM PARAMTRIBEMP WHERE CodigoEmp = ?",
        "SELECT count(*) FROM PERMISSAOQZ WHERE CodigoEmp = ?", "SELECT count(*) FROM AUTORIZAMATRQZ WHERE CODIGOEMP = ?"};
    for (const char* sql : kReferencias)
        if (db.scalar(QString::fromLatin1(sql), {company}).toLongLong() > 0)
            throw DatabaseError(DbErrorKind::Refused, QStringLiteral("referências à empresa %1").arg(company));
    // The change log belongs to the company: it goes with it instead of keeping it forever.
    db.execute(QStringLiteral("DELETE FROM LOGEMPRESA WHERE CodigoEmp = ?"), {company});
    removeDataModelSettings(db, company);
    removeOwner(db, company);
    db.execute(QStringLiteral("DELETE FROM PARAMCONTABIL WHERE CodigoEmp = ?"), {company});
    db.execute(QStringLiteral("DELETE FROM Empresa WHERE Codigo = ?"), {company});
}

void removeOwner(Database& db, const QString& company) {
    db.execute(QStringLiteral("DELETE FROM TITULAR WHERE CodigoEmp = ? "), {company});
}

void removeDataModelSettings(Database& db, const QString& company) {
    db.execute(QStringLiteral("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = ?"), {company});
}

}  // namespace vexqz::CompanyGateway
