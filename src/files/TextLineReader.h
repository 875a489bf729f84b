#pragma once
// Lines of a text file ending in CR LF, CR or LF, read in blocks. A line is kept only up
// to a limit (one character past the longest line any layout takes): beyond it only its
// length is counted, so a file with no line end never costs more memory than one record.
// A read error is thrown (ErroArquivo) and never taken for the end of the file.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace vexqz {

class TextLineReader {
public:
    // device is open for reading; name is how errors name it.
    TextLineReader(QIODevice& device, QString name, qsizetype limit);
    // The next line without its end, cut at limit + 1 bytes, and its whole length; false
    // after the last line.
    bool next(QByteArray& line, qint64& length);

private:
    bool fill();
    QIODevice& m_device;
    QString m_name;
    qsizetype m_limit;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_crPending = false;
};

}  // namespace vexqz
