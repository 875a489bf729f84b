#include "files/FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vexqz {

QString fileErrorText(int errnum) {
    switch (errnum) {
    case ENOENT: return QStringLiteral("o arquivo não existe");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de acesso");
    case EISDIR: return QStringLiteral("é uma pasta");
    case ENOTDIR: return QStringLiteral("parte do caminho não é uma pasta");
    case ENOSPC: return QStringLiteral("não há espaço no disco");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("a cota do disco acabou");
#endif
    case EFBIG: return QStringLiteral("o arquivo passou do tamanho máximo permitido");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    case EEXIST: return QStringLiteral("já existe um arquivo com esse nome");
    case EXDEV: return QStringLiteral("o destino fica em outro disco");
    case ENAMETOOLONG: return QStringLiteral("o nome é longo demais");
    case ELOOP: return QStringLiteral("os links do caminho formam um ciclo");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case ENXIO:
    case ENODEV: return QStringLiteral("não é um arquivo comum");
    case ENOMEM: return QStringLiteral("falta memória");
    default: break;
    }
    return errnum != 0 ? QStringLiteral("erro %1 do sistema").arg(errnum) : QStringLiteral("erro desconhecido");
}

QString fileErrorText(int errnum, const QString& path) {
    struct stat st {};
    if (errnum == ENOENT && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return QStringLiteral("o link não leva a nenhum arquivo");
    return fileErrorText(errnum);
}

namespace {

QString folderMissingText() { return QStringLiteral("a pasta do arquivo não existe"); }

}  // namespace

QString createErrorText(int errnum, const QString& path) {
    if (errnum == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir()) return folderMissingText();
    return fileErrorText(errnum, path);
}

namespace {

// Why f did not open, read from its entry: the device keeps only that it did not (the system's
// reason went into its English text). The entry is looked at, never opened again: opening a
// file this process has open elsewhere (a database's) and closing it would drop its locks.
QString openFailureText(const QFileDevice& f) {
    const QString name = f.fileName();
    if (name.isEmpty()) return {};
    const QByteArray path = QFile::encodeName(name);
    // A file saved beside its target is made in the target's folder: a target not there yet is
    // no cause.
    const bool made = qobject_cast<const QSaveFile*>(&f) != nullptr;
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const int errnum = errno;
        if (!made || errnum != ENOENT) return fileErrorText(errnum, name);
    } else if (S_ISDIR(st.st_mode)) {
        return fileErrorText(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        return fileErrorText(ENXIO);
    } else if (::access(path.constData(), made ? W_OK : R_OK) != 0) {
        return fileErrorText(errno);
    }
    if (!made) return {};
    const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return errno == ENOENT ? folderMissingText() : fileErrorText(errno);
    if (!S_ISDIR(st.st_mode)) return fileErrorText(ENOTDIR);
    if (::access(folder.constData(), W_OK) != 0) return fileErrorText(errno);
    return {};
}

}  // namespace

QString fileErrorText(const QFileDevice& f) {
    // A file saved beside its target refuses a folder or a read-only file at that name as a
    // write error, before it opened anything: what stands there is the cause all the same.
    const bool saveRefused = f.error() == QFileDevice::WriteError && !f.isOpen() && qobject_cast<const QSaveFile*>(&f);
    if (f.error() == QFileDevice::OpenError || saveRefused)
        if (QString cause = openFailureText(f); !cause.isEmpty()) return cause;
    switch (f.error()) {
    case QFileDevice::NoError: return QStringLiteral("erro desconhecido");
    case QFileDevice::ReadError: return QStringLiteral("erro de leitura");
    case QFileDevice::WriteError: return QStringLiteral("erro de gravação");
    case QFileDevice::FatalError: return QStringLiteral("erro grave no disco");
    case QFileDevice::ResourceError: return QStringLiteral("falta espaço no disco ou recursos do sistema");
    case QFileDevice::OpenError: return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::AbortError: return QStringLiteral("a operação foi interrompida");
    case QFileDevice::TimeOutError: return QStringLiteral("o tempo de espera acabou");
    case QFileDevice::RemoveError: return QStringLiteral("o arquivo não pôde ser removido");
    case QFileDevice::RenameError: return QStringLiteral("o arquivo não pôde ser renomeado");
    case QFileDevice::PositionError: return QStringLiteral("erro de posição no arquivo");
    case QFileDevice::ResizeError: return QStringLiteral("o tamanho do arquivo não pôde ser mudado");
    case QFileDevice::PermissionsError: return QStringLiteral("sem permissão de acesso");
    case QFileDevice::CopyError: return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::UnspecifiedError: break;
    }
    return QStringLiteral("erro desconhecido");
}

}  // namespace vexqz
