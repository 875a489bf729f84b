#pragma once
// The connection file: one line per key ("key=value"), every value enciphered under
// the key of a separate key file, so the database password never sits in clear text
// and no key is built into the program.
#include <QString>
#include <QStringList>
#include <optional>

namespace vexqz {

struct ConnectionSettings {
    QString dialect;                          // "Servidor de Dados SQL"
    QString connectString;                    // "String de Conexão"
    QString decimalSeparator = QStringLiteral(",");  // "Separador Decimal": "." or ","
    QString rotinasEspecificas;               // "Rotinas Específicas" (kept, not used)
};

namespace ConnectionFile {

inline const QString kChaveServidor = QStringLiteral("Servidor de Dados SQL");
inline const QString kChaveConexao = QStringLiteral("String de Conexão");
inline const QString kChaveSeparador = QStringLiteral("Separador Decimal");
inline const QString kChaveRotinas = QStringLiteral("Rotinas Específicas");

// Dialects a database can be opened with here.
QStringList dialetosQueAbrem();
// The six dialects whose SQL text the routines still generate; there is no server for them here.
QStringList dialetosSomenteTexto();

// The key file of a connection file: $VEXQZ_KEYFILE, else vexqz.key beside the connection file.
QString keyFilePath(const QString& connectionFile);

// Reads and deciphers a connection file. Any fault (file, key file, wrong key, missing
// or unknown value) answers nothing and a readable text in *error.
std::optional<ConnectionSettings> read(const QString& path, QString* error = nullptr);

// Empty when the dialect can be opened here, else the reason.
QString verificaDialetoAbre(const QString& dialect);

// Writes the connection file (UTF-8, mode 0600), creating the key file (mode 0600)
// when it is missing. false and *error on failure; the old file stays as it was, and a key
// file made for it is removed again.
bool write(const QString& path, const ConnectionSettings& settings, QString* error = nullptr);

// A relative SQLite DATABASE is taken from the connection file's folder, so a folder
// holding both files can be moved as a whole.
QString resolveConnectString(const ConnectionSettings& settings, const QString& connectionFile);

}  // namespace ConnectionFile
}  // namespace vexqz
