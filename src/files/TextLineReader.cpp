/*
 * Cuts a device's bytes into lines. next() scans the block fill() last read, from m_pos to m_end,
 * and asks for another when it runs out, so one line may be gathered from several blocks. The
 * position and the pending CR carry over from one call to the next.
 */
#include "files/TextLineReader.h"

#include <QFileDevice>
#include <QIODevice>

#include "files/ArquivoSaida.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype kBlock = 1 << 16;
}

TextLineReader::TextLineReader(QIODevice& device, QString name, qsizetype limit)
    : m_device(device), m_name(std::move(name)), m_limit(limit) {
    m_buffer.resize(kBlock);
}

bool TextLineReader::fill() {
    const qint64 n = m_device.read(m_buffer.data(), kBlock);
    if (n < 0) {
        const auto* arquivo = qobject_cast<const QFileDevice*>(&m_device);
        throw ErroArquivo(u"Erro lendo o arquivo "_s + m_name + u": "_s +
                          (arquivo ? fileErrorText(*arquivo) : u"erro de leitura"_s));
    }
    m_pos = 0;
    m_end = qsizetype(n);
    return n > 0;
}

bool TextLineReader::next(QByteArray& line, qint64& length) {
    // Each line is a step of the import reading it.
    LongRun::pulse();
    line.resize(0);
    length = 0;
    bool content = false;
    for (;;) {
        // At the end of the device a last line with no line end is still returned; after a final
        // line end there is no further empty line.
        if (m_pos >= m_end && !fill()) return content;
        const char* start = m_buffer.constData() + m_pos;
        // A CR ends its line at once, as its LF may lie in the next block; that LF is dropped
        // here, so "a\r\nb" gives "a" and "b".
        if (m_crPending) {
            m_crPending = false;
            if (*start == '\n') {
                ++m_pos;
                continue;
            }
        }
        const qsizetype available = m_end - m_pos;
        const char* end = start;
        const char* stop = start + available;
        while (end < stop && *end != '\r' && *end != '\n') ++end;
        const qsizetype n = end - start;
        if (n > 0) {
            content = true;
            // Past the limit the line is only measured.
            const qsizetype room = std::max<qsizetype>(0, m_limit + 1 - line.size());
            // With a limit of 5, a line of 9 bytes keeps 6 and reports length 9.
            if (room > 0) line.append(start, std::min(n, room));
            length += n;
        }
        m_pos += n;
        if (end < stop) {
            m_crPending = *end == '\r';
            ++m_pos;
            return true;
        }
    }
}

}  // namespace vexqz
