#include "files/FileErrors.h"

#include <QFileDevice>
#include <cerrno>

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

QString fileErrorText(const QFileDevice& f) {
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
