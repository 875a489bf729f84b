#pragma once
// The station's row in INFOCONEX, the list of active connections that every program
// of the family shares.
#include <QString>

namespace vexqz {

class Database;

// The station's IPv4 address: the first non-loopback one, else 127.0.0.1.
QString enderecoEstacao();
// Updates or inserts the row of (gMatricula, this application).
void RegistraConexaoUsuario(Database& db);
// Deletes that row.
void RemoveConexaoUsuario(Database& db);

}  // namespace vexqz
