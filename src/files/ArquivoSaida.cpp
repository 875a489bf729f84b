#include "files/ArquivoSaida.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "files/DatabaseFiles.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"

namespace vexqz {

namespace {
// Lines are gathered and handed to the file in pieces of this size.
constexpr qsizetype kTamanhoBuffer = 256 * 1024;

// The character ISO-8859-1 writes instead of one it lacks: the base letter of an accented
// letter when that base is Latin-1, else "?".
char substitutoLatin1(QChar c) {
    const QString base = c.decomposition();
    if (!base.isEmpty() && base.at(0).unicode() <= 0xFF && base.at(0).unicode() >= 0x20) return char(base.at(0).unicode());
    return '?';
}
}  // namespace

QByteArray CodificaTexto(const QString& texto, Codificacao codificacao, int* substituidos) {
    int trocados = 0;
    QByteArray out;
    if (codificacao == Codificacao::Latin1) {
        bool simples = true;
        for (const QChar c : texto)
            if (c.unicode() > 0xFF) {
                simples = false;
                break;
            }
        if (simples) {
            out = texto.toLatin1();
        } else {
            out.reserve(texto.size());
            for (qsizetype i = 0; i < texto.size(); ++i) {
                const QChar c = texto.at(i);
                if (c.unicode() <= 0xFF) {
                    out += char(c.unicode());
                    continue;
                }
                ++trocados;
                // A pair of surrogates is one character and gets one replacement.
                if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                    ++i;
                    out += '?';
                } else {
                    out += substitutoLatin1(c);
                }
            }
        }
    } else {
        // Only a surrogate without its pair has no UTF-8 form.
        QString limpo;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (!c.isSurrogate()) continue;
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            if (limpo.isNull()) limpo = texto;
            limpo[i] = QLatin1Char('?');
            ++trocados;
        }
        out = (limpo.isNull() ? texto : limpo).toUtf8();
    }
    if (substituidos) *substituidos = trocados;
    return out;
}

void ContadorRegistros::conta(const QString& registro, const QString& bloco) {
    if (!registro.isEmpty()) ++m_registros[registro];
    if (!bloco.isEmpty()) ++m_blocos[bloco];
    ++m_total;
}

void ContadorRegistros::zeraBloco(const QString& bloco, const QStringList& registros) {
    m_blocos.insert(bloco, 0);
    for (const QString& r : registros) m_registros.insert(r, 0);
}

void ContadorRegistros::zera() {
    m_registros.clear();
    m_blocos.clear();
    m_total = 0;
}

ArquivoSaida::ArquivoSaida(QString caminho, Codificacao codificacao)
    : m_caminho(std::move(caminho)), m_codificacao(codificacao) {}

ArquivoSaida::~ArquivoSaida() { cancela(); }

void ArquivoSaida::abre() {
    cancela();
    if (const QString recusa = outputRefusal(m_caminho); !recusa.isEmpty()) throw ErroArquivo(recusa);
    m_arquivo = std::make_unique<QSaveFile>(m_caminho);
    // Never write in place: a failed run must leave the target as it was.
    m_arquivo->setDirectWriteFallback(false);
    if (!m_arquivo->open(QIODevice::WriteOnly)) {
        const QString erro = fileErrorText(*m_arquivo);
        m_arquivo.reset();
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_caminho, erro));
    }
    m_buffer.clear();
    m_buffer.reserve(kTamanhoBuffer + 4096);
    m_contadores.zera();
    m_substituidos = 0;
    m_progresso.etapa = 0;
    m_progresso.linhas = 0;
    m_proximoAviso = kIntervaloProgresso;
}

void ArquivoSaida::escreveLinha(const QString& linha, const QString& registro, const QString& bloco) {
    // A Latin-1 line of Latin-1 characters (nearly every line) goes straight into the
    // buffer: a byte array per line would cost more than the copy.
    bool direto = m_codificacao == Codificacao::Latin1;
    if (direto) {
        const qsizetype inicio = m_buffer.size();
        m_buffer.resize(inicio + linha.size() + 2);
        char* p = m_buffer.data() + inicio;
        for (const QChar c : linha) {
            if (c.unicode() > 0xFF) {
                direto = false;
                break;
            }
            *p++ = char(c.unicode());
        }
        if (direto) {
            *p++ = '\r';
            *p = '\n';
        } else {
            m_buffer.resize(inicio);
        }
    }
    if (!direto) {
        int trocados = 0;
        m_buffer += CodificaTexto(linha, m_codificacao, &trocados);
        m_buffer += "\r\n";
        m_substituidos += trocados;
    }
    m_contadores.conta(registro, bloco);
    if ((m_contadores.total() & 63) == 0) LongRun::pulse();
    if (m_buffer.size() >= kTamanhoBuffer) descarrega();
    if (m_contadores.total() >= m_proximoAviso) {
        m_proximoAviso += kIntervaloProgresso;
        informa();
    }
}

void ArquivoSaida::escreveBytes(const QByteArray& bytes) {
    m_buffer += bytes;
    if (m_buffer.size() >= kTamanhoBuffer) descarrega();
}

void ArquivoSaida::etapa(const QString& texto) {
    m_progresso.texto = texto;
    ++m_progresso.etapa;
    informa();
}

void ArquivoSaida::informa() {
    m_progresso.linhas = m_contadores.total();
    if (aoProgredir) aoProgredir(m_progresso);
    LongRun::pulse();
}

void ArquivoSaida::falha(const QString& causa) {
    cancela();
    throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(m_caminho, causa), causa);
}

// The bytes go to the temporary file's descriptor itself, each write checked to its last byte:
// the device reports a short write (a disk filling up, a size limit) as a success and leaves no
// cause behind, and its commit publishes what it got. A short write is followed by another,
// which tells why.
void ArquivoSaida::descarrega() {
    if (m_buffer.isEmpty()) return;
    if (!m_arquivo) throw ErroArquivo(QStringLiteral("Arquivo %1 não foi aberto").arg(m_caminho));
    const int fd = m_arquivo->handle();
    const char* dados = m_buffer.constData();
    qint64 resta = m_buffer.size();
    while (resta > 0) {
        // A large piece (an event's whole XML) goes in parts, with the desk repainting between them.
        const ssize_t n = ::write(fd, dados, size_t(qMin<qint64>(resta, kTamanhoBuffer)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) falha(fileErrorText(n < 0 ? errno : EIO));
        dados += n;
        resta -= n;
        if (resta > 0) LongRun::pulse();
    }
    // resize, not clear: clear gives the reserved capacity back and every later flush
    // would grow the buffer again from nothing.
    m_buffer.resize(0);
}

void ArquivoSaida::confirma() {
    descarrega();
    if (!m_arquivo) throw ErroArquivo(QStringLiteral("Arquivo %1 não foi aberto").arg(m_caminho));
    // What the disk could not keep after all (a delayed write) is told here, before the name
    // changes hands.
    if (::fsync(m_arquivo->handle()) != 0 && errno != EINVAL && errno != EROFS) falha(fileErrorText(errno));
    const bool publicado = m_arquivo->commit();
    const bool semErro = m_arquivo->error() == QFileDevice::NoError;
    QString causa = publicado && semErro ? QString() : fileErrorText(*m_arquivo);
    // A folder taken away meanwhile leaves the rename nowhere to go.
    if (!publicado && !QFileInfo(QFileInfo(m_caminho).absolutePath()).isDir()) causa = fileErrorText(ENOTDIR);
    m_arquivo.reset();
    if (causa.isEmpty()) return;
    // A commit that says yes with its error set may have published a file it did not finish:
    // no such file stays under the name.
    if (publicado) QFile::remove(m_caminho);
    falha(causa);
}

void ArquivoSaida::gravaInteiro(const QString& caminho, const QByteArray& bytes,
                                std::optional<QFileDevice::Permissions> permissoes) {
    ArquivoSaida arquivo(caminho);
    arquivo.abre();
    if (permissoes && !arquivo.m_arquivo->setPermissions(*permissoes))
        arquivo.falha(fileErrorText(*arquivo.m_arquivo));
    arquivo.escreveBytes(bytes);
    arquivo.confirma();
}

QString moveArquivo(const QString& origem, const QString& destino) {
    const QByteArray de = QFile::encodeName(origem), para = QFile::encodeName(destino);
    int erro = 0;
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) return {};
    erro = errno;
    if (erro == EINVAL || erro == ENOSYS) {
        // A disk that cannot rename without replacing: a second name, then the first one goes.
        if (::link(de.constData(), para.constData()) == 0) {
            ::unlink(de.constData());
            return {};
        }
        erro = errno;
    }
    if (erro == ENOENT && !QFileInfo(QFileInfo(destino).absolutePath()).isDir()) erro = ENOTDIR;
    if (erro != EXDEV) return fileErrorText(erro);
    // Another disk: the library's own fallback removes the original after a copy the disk cut short.
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) return fileErrorText(EEXIST);
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) return fileErrorText(entrada);
    try {
        ArquivoSaida copia(destino);
        copia.abre();
        while (!entrada.atEnd()) {
            const QByteArray bloco = entrada.read(kTamanhoBuffer);
            if (bloco.isEmpty()) return fileErrorText(entrada);
            copia.escreveBytes(bloco);
        }
        copia.confirma();
    } catch (const ErroArquivo& e) {
        return e.causa();
    }
    if (::unlink(de.constData()) != 0) {
        erro = errno;
        QFile::remove(destino);
        return fileErrorText(erro);
    }
    return {};
}

void ArquivoSaida::cancela() {
    if (m_arquivo) {
        m_arquivo->cancelWriting();
        m_arquivo.reset();
    }
    m_buffer.clear();
}

}  // namespace vexqz
