#pragma once
// The SPED code tables that are pure configurations of the code-table window: the tax
// situations of PIS/Pasep, Cofins, ICMS and IPI, IPI legal framing, document situations,
// CFOP, credit bases, credit types, adjustment codes, CT-e types and CPRB detail codes.
#include <QString>
#include <QStringList>

#include "frame/CodeTableWindow.h"

namespace vexqz {

// The configuration of a window by its name ("frmTabQZSRFSTPis"); an empty Config for an
// unknown name.
RegisterWindow::Config especificacaoTabelaSped(const QString& windowName);
// The window names that especificacaoTabelaSped knows.
QStringList tabelasSpedConfiguradas();
// A new window of such a configuration.
CodeTableWindow* novaTabelaSped(const QString& windowName);

}  // namespace vexqz
