#pragma once
// The rows of a long host query handed one at a time to a run that writes between them.
#include <QFile>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace vexqz {

class Database;

// Hands the rows of a host query to each, in order, one at a time, until each answers false;
// answers how many rows the query gave (those after a stop are counted, not handed). The
// whole result is never held in memory, and no read stays open while the run writes: on
// PostgreSQL it is streamed into a file of its own first (an open read would keep the old
// versions of every row the run replaces, each later replace slower), as the server wrote each
// value, read into the driver's values only when handed; the run pulses (LongRun) while the
// server works on the read, before its first row too; on SQLite it is copied
// aside and read back in chunks (an open read would hold the connection to the database as it
// was when the read began, and a commit of another station would then make every later write
// of the run fail as locked).
// While the rows are handed, the statements each runs are kept prepared (StatementReuse) and,
// on PostgreSQL, its transactions are units of a WriteBatch: each still succeeds or fails
// alone, and a few dozen are committed together.
//
// What a run counts as written must be what is stored: a unit that counts itself written tells
// the batch how to take that back (WriteBatch::onLost), for a batch whose commit fails lists
// the rows it took with it, and such a failure of the last batch ends the run as told there.
// A connection the server ended stops the run (each rethrows that error): one message says how
// many rows the run stored, and *parada is set. So does a copy of the rows that cannot be kept
// aside whole (a folder missing or full, a copy that does not read back as written: each
// block's length and checksum, the rows at its end): it stops the run before any row is
// handed, one damaged later at the block it cannot read, each with one message that names the
// folder; on SQLite, its temporary folder full as the copy is made.
// depois, when given, runs once the rows are handed (after a stop too), inside the run: a run
// that writes a row once the next one shows it complete writes its last one there, in the
// last batch, its loss told as any row's.
int forEachHostRow(Database& db, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, bool* parada = nullptr,
                   const std::function<void()>& depois = {});

// The host reads of one run (a window's import, several sections of host rows): while one is
// alive on db, a run stopped at a fault tells the rows stored by every read of the run, not
// only by the read in progress. Nested, the outermost one is the run.
class HostRun {
public:
    explicit HostRun(const Database& db);
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;
    // Whether a run (or a host read alone) is under way on db: a lost connection met by a
    // look-up of its rows is the run's to tell, once, with what it stored.
    static bool underWay(const Database& db);

private:
    const Database& m_db;
};

// Whether a run's result r read no host row and was not stopped (a stop before the first row
// was told in its own box): only then does a window say there is nothing to import.
template <class Resultado>
bool nadaLido(const Resultado& r) {
    return r.lidos == 0 && !r.interrompida;
}

// What a run stopped by a lost connection tells, with the rows stored.
QString mensagemConexaoPerdida(int gravados);
// What a host read tells of the tables it found with no statistics that the program's user may
// not analyse (read all the same, planned without them): what the server's administrator should run.
QString mensagemSemEstatisticas(const QStringList& tabelas);
// What a run tells when the host rows could not be kept aside in pasta whole, with the rows stored.
QString mensagemCopiaHost(const QString& pasta, const QString& motivo, int gravados);

// For tests: the folder the copies go to (empty: the system's temporary folder), the most bytes
// a copy may take there before the folder counts as full (negative: no limit; on SQLite the
// folder is SQLite's own, and the limit holds for all its temporary tables), the bytes cut
// from a copy's end once written (a copy that comes back short), the bytes of rows a block of
// the copy gathers (0: the run's own), and what damages the copy once written, given the file
// and where each of its blocks begins (the last one its end).
struct HostSpoolTrial {
    QString pasta;
    qint64 limite = -1;
    qint64 corte = 0;
    qsizetype bloco = 0;
    std::function<void(QFile& copia, const QList<qint64>& blocos)> dano = {};
};
void setHostSpoolTrial(const HostSpoolTrial& trial);

}  // namespace vexqz
