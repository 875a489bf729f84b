#include "platform/Crypto.h"

#include <QFile>
#include <QFileDevice>
#include <sodium.h>

namespace vexqz::Crypto {

namespace {
bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}  // namespace

QString hashPassword(const QString& password) {
    if (!ready()) return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& stored) {
    if (!ready()) return false;
    const QByteArray s = stored.trimmed().toLatin1();
    if (!s.startsWith("$argon2")) return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

std::optional<QByteArray> readKeyFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Arquivo de chave não encontrado: %1").arg(path);
        return std::nullopt;
    }
    const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
    if (key.size() != crypto_secretbox_KEYBYTES) {
        if (error) *error = QStringLiteral("Arquivo de chave inválido: %1").arg(path);
        return std::nullopt;
    }
    return key;
}

bool writeNewKeyFile(const QString& path, QString* error) {
    if (!ready()) return false;
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("Não foi possível gravar o arquivo de chave: %1").arg(path);
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(key.toHex());
    f.write("\n");
    return true;
}

QString encipher(const QString& plain, const QByteArray& key) {
    if (!ready() || key.size() != crypto_secretbox_KEYBYTES) return {};
    const QByteArray msg = plain.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> decipher(const QString& cipherText, const QByteArray& key) {
    if (!ready() || key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    const QByteArray data = QByteArray::fromBase64(cipherText.trimmed().toLatin1());
    if (data.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const int len = data.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    QByteArray plain(len, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(data.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

}  // namespace vexqz::Crypto
