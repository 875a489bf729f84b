#include "files/ArquivoComum.h"

#include "files/FileErrors.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexqz {

QString abreArquivoComum(QFile& f, const QString& caminho, qint64& tamanho) {
    const QString naoComum = QStringLiteral("não é um arquivo comum");
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int erro = errno;
        // A socket cannot be opened at all.
        return erro == ENXIO ? naoComum : fileErrorText(erro, caminho);
    }
    struct stat st {};
    QString motivo;
    if (::fstat(fd, &st) != 0) motivo = fileErrorText(errno);
    else if (S_ISDIR(st.st_mode)) motivo = QStringLiteral("é uma pasta");
    else if (!S_ISREG(st.st_mode)) motivo = naoComum;
    else if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) motivo = fileErrorText(f);
    if (motivo.isEmpty()) {
        tamanho = st.st_size;
        return {};
    }
    ::close(fd);
    return motivo;
}

bool entryGone(const QString& caminho) {
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) != 0 && errno == ENOENT;
}

// Read into room of the size the file had: asking for the whole limit at once took the limit's
// memory for every file, and getting and giving back that block cost more than the reading.
QByteArray leAteOLimite(QFile& f, qint64 tamanho, qint64 limite) {
    QByteArray conteudo(qBound<qint64>(0, tamanho, limite) + 1, Qt::Uninitialized);
    qint64 lidos = 0;
    for (;;) {
        const qint64 n = f.read(conteudo.data() + lidos, conteudo.size() - lidos);
        if (n <= 0) break;
        lidos += n;
        if (lidos < conteudo.size()) continue;
        if (lidos > limite) break;
        // It grew: room for more, up to one past the limit.
        conteudo.resize(qMin<qint64>(2 * conteudo.size(), limite + 1));
    }
    conteudo.resize(lidos);
    return conteudo;
}

}  // namespace vexqz
