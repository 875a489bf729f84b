#include "platform/Crypto.h"

#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileErrors.h"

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

QString keyFileUnsafe(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (st.st_uid != ::geteuid())
        return QStringLiteral("O arquivo de chave %1 pertence a outro usuário; ele deve pertencer ao usuário que "
                              "executa o programa.")
            .arg(path);
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("O arquivo de chave %1 pode ser lido ou alterado por outros usuários (permissões %2); "
                              "ele deve ter permissões 600 (chmod 600 %1).")
            .arg(path)
            .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

std::optional<QByteArray> readKeyFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Arquivo de chave não encontrado: %1").arg(path);
        return std::nullopt;
    }
    // A key others can read deciphers every connection file it guards.
    const QString unsafe = keyFileUnsafe(path);
    if (!unsafe.isEmpty()) {
        if (error) *error = unsafe;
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
    const QByteArray text = key.toHex() + '\n';
    // Created with its final mode, so it is never readable by others, not even for a moment;
    // an existing key is never replaced (the connection files it guards would be lost).
    const QByteArray nome = QFile::encodeName(path);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = errno == EEXIST
                         ? QStringLiteral("O arquivo de chave já existe e não será substituído: %1").arg(path)
                         : QStringLiteral("Não foi possível gravar o arquivo de chave %1: %2")
                               .arg(path, createErrorText(errno, path));
        return false;
    }
    // Every byte checked: a write cut short (a full disk, a size limit) is followed by another,
    // which tells why.
    int erro = 0;
    for (qsizetype feito = 0; feito < text.size() && erro == 0;) {
        const ssize_t n = ::write(fd, text.constData() + feito, static_cast<size_t>(text.size() - feito));
        if (n > 0) feito += n;
        else if (n == 0 || errno != EINTR) erro = n == 0 ? EIO : errno;
    }
    if (erro == 0 && ::fsync(fd) != 0) erro = errno;
    if (::close(fd) != 0 && erro == 0) erro = errno;
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    if (erro != 0) {
        ::unlink(nome.constData());
        if (error) *error = QStringLiteral("Não foi possível gravar o arquivo de chave %1: %2").arg(path, fileErrorText(erro));
    }
    return erro == 0;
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
