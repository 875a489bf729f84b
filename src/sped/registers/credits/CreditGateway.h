#pragma once
// The tables of one contribution's credits: the credit of a reference date and credit type,
// its base details and its adjustments. Each table keeps the credit's three key columns
// first; a credit is deleted with its details and adjustments in one transaction.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "frame/document/DocumentTable.h"
#include "sped/registers/credits/CreditTax.h"

namespace vexqz {

// The key of a credit: company, reference date (YYYYMMDD) and credit type.
struct CreditKey {
    QString empresa, referencia, codTrib;
    QVariantList params() const { return {empresa, referencia, codTrib}; }
};

class CreditGateway {
public:
    explicit CreditGateway(const CreditTax& tax);

    const CreditTax& tax() const { return m_tax; }
    // The credit (key + ORIGEM ... SALDOCREDITO in table order), its base details (key +
    // BCCRED, the tax situation; values in table order) and its adjustments (key + CODAJCRED,
    // INDTIPOAJ; VALORAJUSTE, NUMERODOC, DATAREFCRED, DESCRICAOCRED).
    const DocumentTable& credits() const { return m_credits; }
    const DocumentTable& bases() const { return m_bases; }
    const DocumentTable& adjustments() const { return m_adjustments; }

    // Details plus adjustments of the credit.
    int countDependents(const CreditKey& key) const;
    // The base details listed under a credit, with the descriptions of their codes; a blank
    // reference lists the credit type's details of every date.
    QSqlQuery baseRows(const QString& empresa, const QString& referencia, const QString& codTrib) const;
    QSqlQuery adjustmentRows(const QString& empresa, const QString& referencia, const QString& codTrib) const;
    // The company's credit below (or above) the position REFERENCIA followed by CODTRIB.
    std::optional<QSqlRecord> neighbour(const QString& empresa, const QString& position, bool after) const;
    // The credit's detail (or adjustment) below or above the pair of its two own key columns.
    std::optional<QSqlRecord> neighbourDetail(const DocumentTable& table, const CreditKey& key, const QString& pair,
                                              bool after) const;

private:
    const CreditTax& m_tax;
    DocumentTable m_credits, m_bases, m_adjustments;
};

}  // namespace vexqz
