/*
 * Reads and writes connection settings as lines of a clear name, an equals sign and an enciphered
 * value. Both directions find their key through keyFilePath, so a file can be read back only while
 * that still leads to the key it was written under. Faults come back as an empty or false result,
 * with the text going through setError or the called function. Reading accepts the dialects that
 * are text only as well, so verificaDialetoAbre has to be asked before a database is opened. The
 * connect string is returned as stored; resolveConnectString is a separate step for the caller.
 */
#include "shell/ConnectionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "files/ArquivoSaida.h"
#include "platform/Crypto.h"
#include "platform/Database.h"

namespace vexqz::ConnectionFile {

namespace {
// Callers may leave error null, as the header's defaults do.
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

const QStringList& todosDialetos() {
    static const QStringList all = dialetosQueAbrem() + dialetosSomenteTexto();
    return all;
}
}  // namespace

QStringList dialetosQueAbrem() { return {QStringLiteral("SQLITE"), QStringLiteral("POSTGRESQL")}; }

QStringList dialetosSomenteTexto() {
    return {QStringLiteral("ORACLE"),    QStringLiteral("SQLBASE"),   QStringLiteral("SYBASEANY"),
            QStringLiteral("SYBASESRV"), QStringLiteral("SQLSERVER"), QStringLiteral("ACCESS")};
}

// Connection files in one folder share a key: /dados/a.con and /dados/b.con both lead to
// /dados/vexqz.key. The environment variable, when not empty, overrides this for every connection
// file alike.
QString keyFilePath(const QString& connectionFile) {
    const QString fromEnv = qEnvironmentVariable("VEXQZ_KEYFILE");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QFileInfo(connectionFile).absoluteDir().filePath(QStringLiteral("vexqz.key"));
}

// Names are compared exactly, and the two refusals differ: "ORACLE" is known but not available
// here, while "sqlite" in small letters is unknown.
QString verificaDialetoAbre(const QString& dialect) {
    if (dialetosQueAbrem().contains(dialect)) return {};
    if (dialetosSomenteTexto().contains(dialect))
        return QStringLiteral("O Servidor de Dados SQL \"%1\" não está disponível nesta instalação. "
                              "Use \"SQLITE\" ou \"POSTGRESQL\" no arquivo de conexão.")
            .arg(dialect);
    return QStringLiteral("Servidor de Dados SQL desconhecido: \"%1\".").arg(dialect);
}

std::optional<ConnectionSettings> read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        setError(error, QStringLiteral("Arquivo de conexão não encontrado: %1").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Não foi possível ler o arquivo de conexão: %1").arg(path));
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // A byte order mark left in place would stick to the first name, which would then match no key
    // and be skipped.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    QString keyError;
    const QString keyPath = keyFilePath(path);
    const auto key = Crypto::readKeyFile(keyPath, &keyError);
    if (!key) {
        setError(error, keyError);
        return std::nullopt;
    }

    ConnectionSettings out;
    bool temServidor = false, temConexao = false;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty()) continue;
        // Only the first equals sign divides the line, so others stay part of the value.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            setError(error, QStringLiteral("Linha %1 do arquivo de conexão inválida: %2").arg(i + 1).arg(path));
            return std::nullopt;
        }
        const QString name = line.left(eq).trimmed();
        const QString raw = line.mid(eq + 1).trimmed();
        QString* target = nullptr;
        // Names have to match exactly, accents and capitals included. When a name is repeated, the
        // last line wins.
        if (name == kChaveServidor) {
            target = &out.dialect;
            temServidor = true;
        } else if (name == kChaveConexao) {
            target = &out.connectString;
            temConexao = true;
        } else if (name == kChaveSeparador) target = &out.decimalSeparator;
        else if (name == kChaveRotinas) target = &out.rotinasEspecificas;
        if (!target) continue;  // a key this program does not use
        // An empty value is not deciphered, but it still clears what the field held, a default or
        // an earlier line's value.
        if (raw.isEmpty()) {
            target->clear();
            continue;
        }
        // One value that cannot be deciphered ends the whole read, so no partly filled settings
        // get out. The message gives the name and the key file, not the value.
        const auto plain = Crypto::decipher(raw, *key);
        if (!plain) {
            setError(error, QStringLiteral("O valor \"%1\" do arquivo de conexão não pôde ser decifrado com a "
                                           "chave %2 (chave errada ou arquivo alterado).")
                                .arg(name, keyPath));
            return std::nullopt;
        }
        *target = *plain;
    }
    if (!temServidor || out.dialect.trimmed().isEmpty()) {
        setError(error, QStringLiteral("O arquivo de conexão não informa \"%1\": %2").arg(kChaveServidor, path));
        return std::nullopt;
    }
    if (!temConexao || out.connectString.trimmed().isEmpty()) {
        setError(error, QStringLiteral("O arquivo de conexão não informa \"%1\": %2").arg(kChaveConexao, path));
        return std::nullopt;
    }
    out.dialect = out.dialect.trimmed();
    if (!todosDialetos().contains(out.dialect)) {
        setError(error, QStringLiteral("Servidor de Dados SQL desconhecido: \"%1\".").arg(out.dialect));
        return std::nullopt;
    }
    out.decimalSeparator = out.decimalSeparator.trimmed();
    // Reached when the file has the separator's line with a blank value, which wiped the default
    // comma; without the line the default is still there.
    if (out.decimalSeparator.isEmpty()) out.decimalSeparator = QStringLiteral(",");
    if (out.decimalSeparator != QLatin1String(".") && out.decimalSeparator != QLatin1String(",")) {
        setError(error, QStringLiteral("Separador Decimal inválido no arquivo de conexão: \"%1\" (use \".\" ou \",\").")
                            .arg(out.decimalSeparator));
        return std::nullopt;
    }
    return out;
}

// The settings are checked before the disk is touched, and more strictly than in read: nothing is
// trimmed, so " SQLITE" is refused, and so is an empty separator.
bool write(const QString& path, const ConnectionSettings& settings, QString* error) {
    if (!todosDialetos().contains(settings.dialect)) {
        setError(error, QStringLiteral("Servidor de Dados SQL desconhecido: \"%1\" (use um destes: %2).")
                            .arg(settings.dialect, todosDialetos().join(QStringLiteral(", "))));
        return false;
    }
    if (settings.connectString.trimmed().isEmpty()) {
        setError(error, QStringLiteral("Informe a String de Conexão."));
        return false;
    }
    if (settings.decimalSeparator != QLatin1String(".") && settings.decimalSeparator != QLatin1String(",")) {
        setError(error, QStringLiteral("Separador Decimal inválido: \"%1\" (use \".\" ou \",\").")
                            .arg(settings.decimalSeparator));
        return false;
    }
    const QString keyPath = keyFilePath(path);
    // Has to be asked before the key is made. Afterwards a new key and an old one look the same,
    // and removing an old one would leave other connection files enciphered under it unreadable.
    const bool novaChave = !QFileInfo::exists(keyPath);
    if (novaChave && !Crypto::writeNewKeyFile(keyPath, error)) return false;
    // A key made for a connection file that was then refused goes with it: things stay as they were.
    auto semArquivo = qScopeGuard([&] {
        if (novaChave) QFile::remove(keyPath);
    });
    // A key just made is read back from its file like an existing one; if that fails, the guard
    // above removes it.
    const auto key = Crypto::readKeyFile(keyPath, error);
    if (!key) return false;

    QString text;
    // The name stays in clear because read picks the field by it before deciphering.
    auto line = [&](const QString& name, const QString& value) {
        text += name + QLatin1Char('=') + Crypto::encipher(value, *key) + QLatin1Char('\n');
    };
    line(kChaveServidor, settings.dialect);
    line(kChaveConexao, settings.connectString);
    line(kChaveSeparador, settings.decimalSeparator);
    line(kChaveRotinas, settings.rotinasEspecificas);

    // The owner-only mode is set on the new file before anything is written into it.
    try {
        ArquivoSaida::gravaInteiro(path, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const ErroArquivo& e) {
        setError(error, e.texto());
        return false;
    }
    // Only now does the connection file depend on the new key, so from here on the key has to
    // stay.
    semArquivo.dismiss();
    return true;
}

// With /srv/a/vexqz.con, "DATABASE=dados.db" becomes /srv/a/dados.db and "DATABASE=../b/x.db"
// becomes /srv/b/x.db. Other dialects, an absolute path and a missing DATABASE give the stored
// text back unchanged.
QString resolveConnectString(const ConnectionSettings& settings, const QString& connectionFile) {
    if (settings.dialect != QLatin1String("SQLITE")) return settings.connectString;
    auto keys = Database::parseConnectString(settings.connectString);
    const QString db = keys.value(QStringLiteral("DATABASE"));
    if (db.isEmpty() || QDir::isAbsolutePath(db)) return settings.connectString;
    keys.insert(QStringLiteral("DATABASE"),
                QDir::cleanPath(QFileInfo(connectionFile).absoluteDir().filePath(db)));
    // The text is put together again from the parsed pairs, so the other keys go along with the
    // changed path.
    QStringList parts;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

}  // namespace vexqz::ConnectionFile
