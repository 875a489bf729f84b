#pragma once
// The record kind "Processo" of the document checks: the document's key and date columns, its
// total, the process number, the process origin and the origin's fault, read from the
// document joined to its process table.
#include <QString>
#include <functional>

#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

// Members without a default carry an empty one, so a designated initializer may leave them out.
struct ReferencedProcess {
    QString hint{};            // of the option
    QString title{};           // of the list
    // The document's key and date columns, the dates keyed from firstKey on.
    std::function<QList<Coluna>(int firstKey)> documentColumns{};
    QString documentFields{};  // their columns in the statement, as "M.A, M.B"
    QString totalTitle = QStringLiteral("Valor Total");
    QString totalField = QStringLiteral("M.VALORTOTAL");
    QString master{};          // document table (alias M)
    QString processes{};       // process table (alias X)
    QString join{};            // X on M; empty: on the seven key columns
    QString order{};           // " ORDER BY ..."
    std::function<CondicaoSql(const CheckWindow&)> filter{};
    std::function<QString(const QString&)> originLabel{};
    bool originSample = true;  // the origin column widened by its longest label
};

TipoRegistro referencedProcessKind(const ReferencedProcess& p);

// The origin's label in its column and, for an origin other than 1, 3 and 9, the fault in
// the next one.
void originCells(FlexGrid* grade, int linha, int coluna, const QString& origem, const QString& rotulo);

}  // namespace vexqz::checks
