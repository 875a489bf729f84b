#pragma once
// The open database's own files are SQLite's alone: no file the program writes may take
// the name of one (it would replace the database, and every later save would go nowhere),
// and no import may read one. The check asks stat() only, never opens the file: opening
// and closing it elsewhere in the process would drop SQLite's locks.
//
//   QFile arquivo(caminho);
//   QString recusa;
//   if (!openInput(arquivo, &recusa)) ... recusa, or fileErrorText(arquivo) when it is empty
//
// ArquivoSaida and OutputFileGroup refuse such a target themselves; a writer outside the kit
// (a PDF, the printer's file) asks outputRefusal first.
#include <QString>

class QFile;

namespace vexqz {

// The main file of an SQLite database this process opened, and its closing (Database does it).
void registerDatabaseFile(const QString& path);
void unregisterDatabaseFile(const QString& path);

// True when path names a file of an open database: its main file, -wal, -shm, -journal or
// -upgrade, by device and inode whatever the name (a link, another spelling of the path), or
// by name in the database's folder for one not there now.
bool isDatabaseFile(const QString& path);

// Why path may not be written, or read as an import's input; empty when it may.
QString outputRefusal(const QString& path);
QString inputRefusal(const QString& path);

// Opens arquivo (its fileName()) for reading as an import's input. False when refused
// (*refusal tells why and the file was not touched) or when it does not open (*refusal
// empty, fileErrorText(arquivo) tells why).
bool openInput(QFile& arquivo, QString* refusal);

}  // namespace vexqz
