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

// Key file: 32 random bytes, hex text, mode 0600, owned by the user running the program.
// Reading refuses a key file another user owns or that group or others may read or write.
std::optional<QByteArray> readKeyFile(const QString& path, QString* error = nullptr);
// Creates a new key file with mode 0600 from the start; refuses to replace an existing one.
bool writeNewKeyFile(const QString& path, QString* error = nullptr);
// Empty when the key file's owner and mode are safe, else the reason (also empty when missing).
QString keyFileUnsafe(const QString& path);

// Enciphers a value as base64(nonce || secretbox). Deciphering fails (nothing) on a wrong key.
QString encipher(const QString& plain, const QByteArray& key);
std::optional<QString> decipher(const QString& cipherText, const QByteArray& key);

}  // namespace vexqz::Crypto
