#pragma once
// Password hashing (salted Argon2id) and the cipher of the connection file's values
// (secretbox under a key read from a key file; never a key built into the program).
#include <QByteArray>
#include <QString>
#include <optional>

namespace vexqz::Crypto {

// A salted Argon2id hash in libsodium's text form ("$argon2id$...").
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);

// Key file: 32 random bytes, hex text. Creates it (mode 0600) when create is true and it is missing.
std::optional<QByteArray> readKeyFile(const QString& path, QString* error = nullptr);
bool writeNewKeyFile(const QString& path, QString* error = nullptr);

// Enciphers a value as base64(nonce || secretbox). Deciphering fails (nothing) on a wrong key.
QString encipher(const QString& plain, const QByteArray& key);
std::optional<QString> decipher(const QString& cipherText, const QByteArray& key);

}  // namespace vexqz::Crypto
