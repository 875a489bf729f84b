#pragma once
// A socket standing at a file's name, as a program of the machine may leave one: an entry no
// open() reads (it fails with "no such device or address"). Bound from its folder, so that a
// long path is no limit; the entry stays once the socket is closed.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexqz::test {

inline bool makeSocketEntry(const QString& path) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    sockaddr_un address {};
    if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int here = ::open(".", O_RDONLY | O_CLOEXEC);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool bound = false;
    if (here >= 0 && fd >= 0 && ::chdir(QFile::encodeName(info.absolutePath()).constData()) == 0) {
        bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        bound = ::fchdir(here) == 0 && bound;
    }
    if (fd >= 0) ::close(fd);
    if (here >= 0) ::close(here);
    return bound;
}

}  // namespace vexqz::test
