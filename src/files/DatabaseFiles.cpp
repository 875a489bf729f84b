/*
 * Keeps a process-wide list of open database paths behind one mutex and tests other paths against
 * it. The refusal texts and openInput all rest on isDatabaseFile. File identities are not cached:
 * each check asks the disk again, so a file created or replaced since registration is judged as it
 * stands now.
 */
#include "files/DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace vexqz {

namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// stat() follows links, so a link yields its target's identity. Callers test for an empty result
// before comparing, since two empty optionals are equal.
std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// The main files of the open databases, absolute; a file opened twice is listed twice.
std::mutex databaseFilesMutex;
// The caller must hold databaseFilesMutex for as long as it uses the reference.
QStringList& openDatabaseFiles() {
    static QStringList files;
    return files;
}

// "-upgrade": the schema upgrade's lock file (platform/UpgradeLock.h); a file written over it
// would part a station from the lock the others hold.
const char* const kCompanions[] = {"", "-wal", "-shm", "-journal", "-upgrade"};

}  // namespace

void registerDatabaseFile(const QString& path) {
    if (path.isEmpty()) return;
    const std::lock_guard lock(databaseFilesMutex);
    openDatabaseFiles().append(QFileInfo(path).absoluteFilePath());
}

void unregisterDatabaseFile(const QString& path) {
    const std::lock_guard lock(databaseFilesMutex);
    // Takes away one entry, so a database registered twice stays guarded until its second closing.
    openDatabaseFiles().removeOne(QFileInfo(path).absoluteFilePath());
}

bool isDatabaseFile(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    const QFileInfo info(path);
    const auto target = identityOf(info.absoluteFilePath());
    const auto folder = identityOf(info.absolutePath());
    const std::lock_guard lock(databaseFilesMutex);
    for (const QString& database : std::as_const(openDatabaseFiles())) {
        const QFileInfo main(database);
        const bool sameFolder = folder && identityOf(main.absolutePath()) == folder;
        for (const char* suffix : kCompanions) {
            const QString name = main.fileName() + QLatin1String(suffix);
            // With /d/a.db open, /d/a.db-wal matches here even before it exists, provided /d can
            // be read by stat().
            if (sameFolder && info.fileName() == name) return true;
            if (target && identityOf(database + QLatin1String(suffix)) == target) return true;
        }
    }
    return false;
}

QString outputRefusal(const QString& path) {
    if (!isDatabaseFile(path)) return {};
    return QStringLiteral("Arquivo %1 é um arquivo do banco de dados em uso e não pode ser gravado, verifique e corrija")
        .arg(path);
}

QString inputRefusal(const QString& path) {
    if (!isDatabaseFile(path)) return {};
    return QStringLiteral("Arquivo %1 é um arquivo do banco de dados em uso e não pode ser lido, verifique e corrija")
        .arg(path);
}

bool openInput(QFile& arquivo, QString* refusal) {
    QString why = inputRefusal(arquivo.fileName());
    // Taken before the move below, after which the content of why can't be relied on.
    const bool refused = !why.isEmpty();
    if (refusal) *refusal = std::move(why);
    return !refused && arquivo.open(QIODevice::ReadOnly);
}

}  // namespace vexqz
