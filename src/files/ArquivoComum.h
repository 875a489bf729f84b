#pragma once
// Reading a file a folder listed, whatever the entry became since: only a regular file is
// opened, without waiting, and never read past a limit.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace vexqz {

// Opens the entry caminho into f when it is a regular file (a link followed), with its size;
// else answers why it is not read. Opened without waiting and checked once open, whatever the
// entry became since it was listed: a FIFO would wait for a writer for good, a device be read
// without end.
QString abreArquivoComum(QFile& f, const QString& caminho, qint64& tamanho);

// The entry caminho is no longer there (not even a link to nothing): taken away since it was listed.
bool entryGone(const QString& caminho);

// The file's bytes, no more than one past limite whatever it grew to since it was sized
// (tamanho): more than limite read tells the caller the file is over it.
QByteArray leAteOLimite(QFile& f, qint64 tamanho, qint64 limite);

}  // namespace vexqz
