#pragma once
// A file cut short, as a full disk cuts it: while a FileSizeLimit lives, no file of this process
// grows past the limit (RLIMIT_FSIZE). The size signal is ignored meanwhile, as the program
// ignores it, so the write past the limit fails (EFBIG) instead of ending the test. Both are
// restored when it goes.
//
// confereCortado checks what a writer refused under the limit leaves behind: the refusal names
// the file and the cause, the earlier file is there as it was, and nothing else is in its folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace vexqz::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes) {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit limite = m_antes;
        limite.rlim_cur = rlim_t(bytes);
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = SIG_DFL;
    bool m_ok = false;
};

// The words every refusal of a file cut short by the size limit carries.
inline QString causaLimite() { return QStringLiteral("o arquivo passou do tamanho máximo permitido"); }

inline void confereCortado(const QString& erro, const QString& arquivo, const QByteArray& anterior) {
    QVERIFY2(erro.contains(arquivo), qPrintable(erro));
    QVERIFY2(erro.contains(causaLimite()), qPrintable(erro));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), anterior);
    const QStringList resto = QFileInfo(arquivo).dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(resto, QStringList{QFileInfo(arquivo).fileName()});
}

}  // namespace vexqz::test
