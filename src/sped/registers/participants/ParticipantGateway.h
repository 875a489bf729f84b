#pragma once
// The SPED participant register of a company (QZSCadastroPJPF), its columns declared once: the
// key, the look-up by code or by CNPJ/CPF, one INSERT and replace by key. The participant
// window pairs its values with these columns; the participant import and the document imports
// write through it. Text is brought to its column's width here.
#include <QString>
#include <QVariantList>
#include <functional>

#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

class ParticipantGateway {
public:
    // Key CODIGOEMP, CODPARTICIPANTE; then RAZAOSOCIAL ... DATAATUALIZACAO in the table's order.
    static const DocumentTable& participants();

    explicit ParticipantGateway(Database& db) : m_db(db) {}

    bool exists(const QString& empresa, const QString& codigo) const;
    // Whether a participant of the company has that CNPJ/CPF (as stored, 14 characters).
    bool existsWithDocument(const QString& empresa, const QString& cnpjCpf) const;
    // The one insert of a participant (values of the columns after the key, in their order),
    // in the caller's transaction; a failure throws DatabaseError.
    void insert(const QString& empresa, const QString& codigo, const QVariantList& values) const;
    // Deletes the participant and runs insertBody, in one transaction: a failed insert keeps
    // the old row.
    void replace(const QString& empresa, const QString& codigo, const std::function<void()>& insertBody) const;

private:
    Database& m_db;
};

}  // namespace vexqz
