#include "files/OutputFileGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <signal.h>
#include <unistd.h>

#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/FileErrors.h"

namespace vexqz {

namespace {

const QByteArray kCabecalhoDiario = "vexqz-commit 1";

// ".<target name>.<pid>.<token>.part" for a file written aside, ".<...>.commit" for a
// journal; a further suffix is a writer's own temporary file of either.
const QRegularExpression& padraoProprio() {
    static const QRegularExpression p(QStringLiteral("^\\..*\\.(\\d+)\\.([0-9a-z]{8})\\.(part|commit)(\\..*)?$"));
    return p;
}

// "<pid>.<token>": this process and eight random characters.
QString processoEToken() {
    static const char digitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString token;
    for (int i = 0; i < 8; ++i) token += QLatin1Char(digitos[QRandomGenerator::global()->bounded(36)]);
    return QString::number(::getpid()) + QLatin1Char('.') + token;
}

QString nomeProprio(const QString& base, const QString& tipo) {
    // The target's name is there only to be recognised: a long one is cut so that the
    // hidden name and a writer's suffix stay within the file-name limit.
    return QLatin1Char('.') + base.left(64) + QLatin1Char('.') + processoEToken() + QLatin1Char('.') + tipo;
}

bool processoVivo(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid == ::getpid()) return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The folder's own entry on disk, so renames and removals in it survive a crash.
void sincronizaPasta(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray codifica(const QString& nome) { return QUrl::toPercentEncoding(nome); }
QString decodifica(const QByteArray& texto) { return QString::fromUtf8(QByteArray::fromPercentEncoding(texto)); }

// The room a group keeps for its journal grows by this much at a time.
constexpr qint64 kPassoReserva = 4096;

QByteArray linhaMovimento(const QString& aside, const QString& target) {
    return "M\t" + codifica(aside) + '\t' + codifica(target) + '\n';
}
QByteArray linhaRemocao(const QString& target) { return "R\t" + codifica(target) + '\n'; }

QString erroGravacao(const QString& arquivo, const QString& causa) {
    return QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(arquivo, causa);
}

struct Movimento {
    QString aside;  // empty: remove target
    QString target;
};

// Where each group names its folder while it is not done, so that a start of the program
// settles a group whose run died before any window lists or writes that folder: one file per
// group, "<pid>.<token>", holding the folder's path.
QString pastaPendentes() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vexqz/gravacoes-pendentes");
}

// Nothing when the journal is gone (its commit was finished) or cannot be read.
std::optional<QList<Movimento>> leDiario(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    if (linhas.value(0) != kCabecalhoDiario) return std::nullopt;
    QList<Movimento> out;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QList<QByteArray> campos = linhas.at(i).split('\t');
        if (campos.size() == 3 && campos.at(0) == "M") out.append({decodifica(campos.at(1)), decodifica(campos.at(2))});
        else if (campos.size() == 2 && campos.at(0) == "R") out.append({QString(), decodifica(campos.at(1))});
    }
    return out;
}

// Does what the journal says; a move already done is passed over, so a journal can be
// applied again after an interruption. Answers the first failure; the journal is removed
// only when everything was done.
QString aplicaDiario(const QString& pasta, const QString& diario) {
    const QDir dir(pasta);
    const auto movimentos = leDiario(dir.filePath(diario));
    if (!movimentos) {
        if (!QFileInfo::exists(dir.filePath(diario))) return {};
        return erroGravacao(dir.filePath(diario), QStringLiteral("diário ilegível"));
    }
    QString erro;
    for (const Movimento& m : *movimentos) {
        const QString target = dir.filePath(m.target);
        if (!m.aside.isEmpty()) {
            const QString aside = dir.filePath(m.aside);
            if (!QFileInfo(aside).isFile()) continue;
            if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData()) != 0 &&
                erro.isEmpty())
                erro = erroGravacao(target, fileErrorText(errno));
        } else if (QFileInfo(target).isFile() && !QFile::remove(target) && erro.isEmpty()) {
            erro = QStringLiteral("Erro ao remover o arquivo %1").arg(target);
        }
    }
    sincronizaPasta(pasta);
    if (erro.isEmpty()) {
        QFile::remove(dir.filePath(diario));
        sincronizaPasta(pasta);
    }
    return erro;
}

}  // namespace

OutputFileGroup::~OutputFileGroup() {
    if (m_prepared && !m_done) {
        try {
            commit();
        } catch (const ErroArquivo&) {
            // The journal stays; the next group in the folder finishes it.
        }
    } else {
        cancel();
    }
}

void OutputFileGroup::useFolder(const QString& folder) {
    if (m_prepared) throw ErroArquivo(QStringLiteral("Arquivo acrescentado a uma gravação já confirmada"));
    if (m_folder.isEmpty()) {
        m_folder = folder;
        // Named before anything is written there. Without the user's data folder the next
        // group in this folder still settles what this run leaves.
        const QString pendentes = pastaPendentes();
        if (QDir().mkpath(pendentes)) {
            const QString nota = QDir(pendentes).filePath(processoEToken());
            try {
                ArquivoSaida::gravaInteiro(nota, QFile::encodeName(folder));
                m_pending = nota;
            } catch (const ErroArquivo&) {
                // Not named: the next group in this folder still settles it.
            }
        }
        recover(folder);
        reserva(kCabecalhoDiario.size() + 1);
    } else if (folder != m_folder) {
        throw ErroArquivo(QStringLiteral("Os arquivos de uma gravação devem estar numa só pasta: %1").arg(folder));
    }
}

void OutputFileGroup::reserva(qint64 bytes) {
    m_journalSize += bytes;
    if (m_reserveFailed || m_journalSize <= m_reserved) return;
    // Named as a journal's own temporary file: the next group in the folder removes it once
    // this process is gone.
    if (m_reserve.isEmpty())
        m_reserve = QDir(m_folder).filePath(nomeProprio(QStringLiteral("grupo"), QStringLiteral("commit")) +
                                            QStringLiteral(".reserva"));
    const qint64 mais = (m_journalSize - m_reserved + kPassoReserva - 1) / kPassoReserva * kPassoReserva;
    const QByteArray nome = QFile::encodeName(m_reserve);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const QByteArray brancos(mais, ' ');
    qint64 feito = 0;
    while (fd >= 0 && feito < mais) {
        const ssize_t n = ::write(fd, brancos.constData() + feito, size_t(mais - feito));
        if (n > 0) feito += n;
        else if (n == 0 || errno != EINTR) break;
    }
    if (fd >= 0) ::close(fd);
    if (feito == mais) {
        m_reserved += mais;
        return;
    }
    // No room kept: the journal is written at the commit point as the disk allows then.
    m_reserveFailed = true;
    liberaReserva();
}

void OutputFileGroup::liberaReserva() {
    if (m_reserve.isEmpty()) return;
    QFile::remove(m_reserve);
    m_reserve.clear();
    m_reserved = 0;
}

void OutputFileGroup::settled() {
    if (!m_pending.isEmpty()) QFile::remove(m_pending);
    m_pending.clear();
}

QString OutputFileGroup::aside(const QString& target) {
    const QFileInfo info(target);
    if (info.fileName().isEmpty()) throw ErroArquivo(QStringLiteral("Nome de arquivo inválido: %1").arg(target));
    if (const QString recusa = outputRefusal(target); !recusa.isEmpty()) throw ErroArquivo(recusa);
    useFolder(info.absolutePath());
    const QDir dir(m_folder);
    for (const Entry& e : std::as_const(m_entries))
        if (e.target == info.fileName() && !e.aside.isEmpty()) return dir.filePath(e.aside);
    const Entry e{nomeProprio(info.fileName(), QStringLiteral("part")), info.fileName()};
    m_entries.append(e);
    reserva(linhaMovimento(e.aside, e.target).size());
    return dir.filePath(e.aside);
}

void OutputFileGroup::removeOnCommit(const QString& target) {
    const QFileInfo info(target);
    if (info.fileName().isEmpty()) return;
    if (const QString recusa = outputRefusal(target); !recusa.isEmpty()) throw ErroArquivo(recusa);
    useFolder(info.absolutePath());
    m_entries.append({QString(), info.fileName()});
    reserva(linhaRemocao(info.fileName()).size());
}

void OutputFileGroup::prepare() {
    if (m_prepared) return;
    if (m_done) throw ErroArquivo(QStringLiteral("Gravação cancelada"));
    const QDir dir(m_folder);
    QByteArray texto = kCabecalhoDiario + '\n';
    QString primeiro;
    for (const Entry& e : std::as_const(m_entries)) {
        const QString target = dir.filePath(e.target);
        if (e.aside.isEmpty()) {
            texto += linhaRemocao(e.target);
        } else {
            if (!QFileInfo(dir.filePath(e.aside)).isFile()) continue;
            // Found now, before anything moved, rather than halfway through the moves.
            if (QFileInfo(target).isDir()) throw ErroArquivo(erroGravacao(target, QStringLiteral("é uma pasta")));
            texto += linhaMovimento(e.aside, e.target);
        }
        if (primeiro.isEmpty()) primeiro = e.target;
    }
    if (primeiro.isEmpty()) {
        liberaReserva();
        m_prepared = true;
        return;
    }
    const QString nome = nomeProprio(primeiro, QStringLiteral("commit"));
    // The room kept since the group began is the journal's now: a disk the run's files filled
    // still takes it.
    liberaReserva();
    // A journal cut short would move only part of the group: it is there whole or not at all.
    try {
        ArquivoSaida::gravaInteiro(dir.filePath(nome), texto);
    } catch (const ErroArquivo& e) {
        throw ErroArquivo(QString(e.texto()).replace(dir.filePath(nome), dir.filePath(primeiro)));
    }
    sincronizaPasta(m_folder);
    m_journal = nome;
    m_prepared = true;
}

void OutputFileGroup::commit() {
    prepare();
    m_done = true;
    if (!m_journal.isEmpty()) {
        // Unfinished moves keep the group named for the next start.
        const QString erro = aplicaDiario(m_folder, m_journal);
        if (!erro.isEmpty()) throw ErroArquivo(erro);
    }
    settled();
}

void OutputFileGroup::cancel() {
    if (m_prepared) return;
    liberaReserva();
    const QDir dir(m_folder);
    for (const Entry& e : std::as_const(m_entries))
        if (!e.aside.isEmpty()) QFile::remove(dir.filePath(e.aside));
    m_entries.clear();
    m_done = true;
    settled();
}

QString OutputFileGroup::describe(QString text) const {
    const QDir dir(m_folder);
    for (const Entry& e : m_entries) {
        if (e.aside.isEmpty()) continue;
        text.replace(dir.filePath(e.aside), dir.filePath(e.target));
        text.replace(e.aside, e.target);
    }
    return text;
}

bool OutputFileGroup::recover(const QString& folder) {
    const QDir dir(folder);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Interrupted commits first: their aside files are what they move.
    QSet<QString> pendentes;
    for (const QString& nome : nomes) {
        const auto m = padraoProprio().match(nome);
        if (!m.hasMatch() || m.captured(3) != QLatin1String("commit") || !m.captured(4).isEmpty()) continue;
        if (aplicaDiario(folder, nome).isEmpty()) continue;
        if (const auto movimentos = leDiario(dir.filePath(nome)))
            for (const Movimento& mv : *movimentos) pendentes.insert(mv.aside);
    }
    for (const QString& nome : nomes) {
        const auto m = padraoProprio().match(nome);
        if (!m.hasMatch() || (m.captured(3) == QLatin1String("commit") && m.captured(4).isEmpty())) continue;
        if (pendentes.contains(nome) || processoVivo(m.captured(1).toLongLong())) continue;
        QFile::remove(dir.filePath(nome));
    }
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = padraoProprio().match(nome);
        if (m.hasMatch() && m.captured(3) == QLatin1String("commit") && m.captured(4).isEmpty()) return false;
    }
    return true;
}

void OutputFileGroup::recoverPending() {
    const QDir dir(pastaPendentes());
    static const QRegularExpression nomeNota(QStringLiteral("^(\\d+)\\.[0-9a-z]{8}$"));
    for (const QString& nome : dir.entryList(QDir::Files)) {
        const auto m = nomeNota.match(nome);
        if (!m.hasMatch()) continue;
        // A run still alive finishes its own group; this process has none yet.
        const qint64 pid = m.captured(1).toLongLong();
        if (pid != ::getpid() && processoVivo(pid)) continue;
        QFile nota(dir.filePath(nome));
        if (!nota.open(QIODevice::ReadOnly)) continue;
        const QString pasta = QFile::decodeName(nota.readAll());
        nota.close();
        if (!pasta.isEmpty() && QFileInfo(pasta).isDir() && !recover(pasta)) continue;
        QFile::remove(dir.filePath(nome));
    }
}

}  // namespace vexqz
