#pragma once
// The change log of a company (LOGEMPRESA): one row per changed value, written by the
// company register and by the company's accounting information.
#include <QString>

class QWidget;

namespace vexqz {

// Writes one row: the server's date and time, the operation code (blank-padded or cut to
// 20), the value before and after the change (each to 30) and the signed-in user. Rows
// written within the same second are told apart by a sequence number, so no change is
// lost and nothing waits for the clock. The row is its own transaction. A row held by
// another station shows the locked-record message and the row is not written (false);
// any other database error shows the standard error box and ends the program.
bool GravaLogEmpresa(QWidget* parent, const QString& empresa, const QString& operacao, const QString& novo,
                     const QString& original);

}  // namespace vexqz
