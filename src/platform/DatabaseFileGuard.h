#pragma once
// SQLite's locks on a database file are POSIX locks, which belong to the process: a close of
// any descriptor of that file, by anyone in the process, drops every one of them. A file
// dialog reading the database's first bytes for its icon, the print dialog's browser, a
// library sniffing a file's type: each open and close of the database, its -wal or its -shm
// left the program unlocked, and a second copy of the program took itself for the only one,
// checkpointed and removed the -wal still in use, and the first one's later saves were lost.
//
// The program's close() holds back a close of a file SQLite has open, unless SQLite itself
// asks (its opens and closes are routed through the guard with the unix VFS's system-call
// hooks), until SQLite closes its own last descriptor of that file, as SQLite does with its
// own descriptors of a locked file. Only regular files cost a look (one fstat) and only
// while SQLite has files open.
//
// Qt's SQLite driver uses the system's SQLite library, the one this program links, so the
// hooks set here are the driver's too.

namespace vexqz {

// Routes SQLite's opens and closes through the guard; done once, before the first
// connection (Database::open calls it).
void guardDatabaseFiles();

// Descriptors of SQLite's files whose close was held back, waiting for SQLite to close
// its own.
int heldBackCloses();

}  // namespace vexqz
