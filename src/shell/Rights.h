#pragma once
// Function rights of the signed-in user in the signed-in company (AUTORIZAMATRQZ),
// read once per sign-in.
#include <QSet>
#include <QString>


namespace vexqz {

class Database;

// The function codes granted to the user in the company (trimmed).
QSet<QString> carregaFuncoesAutorizadas(Database& db, const QString& codigoEmp, const QString& matricula);

// True when the user may see companies of a partner type letter (C, F, R, T or O). A failed
// read is told and answers false; a lost connection is thrown, for the action to tell.
bool PermiteTipoEmpresa(Database& db, const QString& matricula, const QString& tipo);

}  // namespace vexqz
