#pragma once
// The financial titles of the IN86 files (QZFinTitulo: receivable and payable, told apart by
// TIPO), declared once for the host import, the window and the file writer.
//
// The writers bring every value to its stored form themselves, so the declaration carries
// names only and adds no padding.
#include <optional>

#include <QList>
#include <QSet>

#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct FinanceTitleGateway {
    static const DocumentTable& titles();
    // The register (TIPO) of the title stored under the key, none when there is no title: a
    // key belongs to one register, and the other one leaves it alone.
    static std::optional<QString> registerOf(Database& db, const QVariantList& key);
    // Of several keys, the positions of those whose title belongs to a register other than
    // `letter`: registerOf for a run's rows, in one read.
    static QSet<int> heldByOther(Database& db, const QList<QVariantList>& keys, const QString& letter);
};

}  // namespace vexqz::in86
