#pragma once
// A disk that fills up: a memory file system of its own, mounted in a temporary folder while a
// SmallDisk lives (it takes the right to mount one; ok() says whether it was given). leaveFree
// fills it, from a folder of its own, until the given room is left, so that a writer meets a
// full disk where the test wants it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace vexqz::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 kilobytes) {
        if (!m_dir.isValid()) return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        m_ok = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
        if (m_ok) m_ok = QDir(m_dir.path()).mkdir(QStringLiteral("cheio")) && QDir(m_dir.path()).mkdir(QStringLiteral("pasta"));
    }
    ~SmallDisk() {
        if (m_ok) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return m_ok; }
    // The folder the test writes in; nothing else of the disk's is in it.
    QString folder() const { return m_dir.filePath(QStringLiteral("pasta")); }

    // Room left on the disk, in bytes.
    qint64 free() const {
        struct statvfs st {};
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &st) != 0) return 0;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    }
    // Fills the disk until bytes are left (whole pages): false when less is left already.
    bool leaveFree(qint64 bytes) {
        const qint64 sobra = free() - bytes;
        if (sobra < 0) return false;
        QFile enchimento(m_dir.filePath(QStringLiteral("cheio/%1").arg(m_fills++)));
        if (!enchimento.open(QIODevice::WriteOnly)) return false;
        if (enchimento.write(QByteArray(sobra, 'x')) != sobra || !enchimento.flush()) return false;
        enchimento.close();
        return free() == bytes;
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    int m_fills = 0;
};

}  // namespace vexqz::test
