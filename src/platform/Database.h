#pragma once
// The one gateway for SQL: the program's database connection and workspace (gBancoDados,
// gAreaTrabalho). Reads are forward-only, values always travel as bound parameters,
// and driver errors are classified once so callers can react to "locked" or
// "duplicate" without looking at driver codes.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/WrittenRows.h"

struct sqlite3;
struct pg_conn;

namespace vexqz {

// Lost: the connection to the server is gone; no later statement on it can run.
// RunHolds: refused before it reached the connection, which a long run holds (LongRun.h): no
// failure of the database nor of the statement, only of its moment.
enum class DbErrorKind { NoRow, Locked, Refused, Duplicate, Other, Lost, RunHolds };

// What the failed statement did: a read, or a write (a read that holds its rows for a write
// is one, and so is every statement of a write's own).
enum class DbAccess { Write, Read };

// The message the system shows for a write that met a row held by another station.
inline const QString kMsgRegistroBloqueado =
    QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");

// A statement the desk tried on the program's connection while a long run holds it (LongRun.h):
// refused (DbErrorKind::RunHolds), since it would join the run's transaction or break it. The
// desk's roads wait for the run's end instead (LongRun::putOff); the text is never shown.
inline const QString kMsgConexaoDaExecucao =
    QStringLiteral("Aguarde o término da operação em andamento: o banco de dados está em uso por ela.");

// The text of every error of kind Lost, whatever the driver said (often nothing at all).
inline const QString kMsgConexaoPerdida = QStringLiteral("Conexão com o banco de dados perdida.");

class Database;
namespace dbshared {
void reopenIfEnded(const Database& db);
class Road;
}

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(DbErrorKind kind, QString text, QString nativeCode = {}, QString sql = {},
                  DbAccess access = DbAccess::Write);
    DbErrorKind kind() const { return m_kind; }
    // Whether the failed statement writes: only a write's lock is another station holding what
    // it would write; a read's lock is a failure of the read like any other.
    bool writes() const { return m_access == DbAccess::Write; }
    DbAccess access() const { return m_access; }
    const QString& text() const { return m_text; }
    const QString& nativeCode() const { return m_nativeCode; }
    const QString& sql() const { return m_sql; }
    // The text a user should see: the locked-record message for a write's lock, else the text
    // (for a lost connection kMsgConexaoPerdida, never the driver's).
    QString userMessage() const;

private:
    DbErrorKind m_kind;
    QString m_text;
    QString m_nativeCode;
    QString m_sql;
    DbAccess m_access;
};

// Whether another station holds what the failed statement would write: the only lock told as a
// held record (a read's lock is a failure of the read like any other).
inline bool isWriteLock(const DatabaseError& e) { return e.kind() == DbErrorKind::Locked && e.writes(); }

enum class Backend { SQLite, PostgreSQL };

// Connect string in the ODBC key=value form ("DATABASE=...;SERVER=...;PORT=...;UID=...;PWD=...").
struct ConnectSettings {
    QString dialect;        // "SQLITE" or "POSTGRESQL" (the connection file's "Servidor de Dados SQL")
    QString connectString;  // the connection file's "String de Conexão"
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database; throws DatabaseError (kind Other) with a readable text on failure.
    // connectionName must be unique in the process (a second station in tests uses another).
    void open(const ConnectSettings& settings, const QString& connectionName = QStringLiteral("vexqz"));
    void close();
    bool isOpen() const;

    Backend backend() const { return m_backend; }
    QString dialect() const { return m_dialect; }  // "SQLITE" or "POSTGRESQL"
    QSqlDatabase handle() const;
    // What it was opened with: a routine that needs a connection of its own opens one with them.
    const ConnectSettings& settings() const { return m_settings; }
    // The connection Qt's driver opened, for a routine that speaks the client library itself;
    // null on the other backend or when closed.
    sqlite3* sqliteConnection() const;
    pg_conn* postgresConnection() const;

    // A forward-only query, already executed, positioned before the first row.
    QSqlQuery select(const QString& sql, const QVariantList& params = {}) const;
    // First row, or nothing.
    std::optional<QSqlRecord> first(const QString& sql, const QVariantList& params = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    bool exists(const QString& sql, const QVariantList& params = {}) const;
    // Hands the rows of a read to each, in order, until each answers false, while this
    // connection may write between them; answers how many rows the read gave (those after a
    // stop are counted, not handed). On PostgreSQL outside a transaction the read runs
    // forward-only on a connection of its own, where the driver hands the rows one at a time,
    // so a long result is never held whole and the writes made here meanwhile do not end it;
    // it sees what was committed when it began. Otherwise it is select (on SQLite a read left
    // open while this connection writes keeps it at the read's start: copy the rows aside).
    int forEachStreamed(const QString& sql, const QVariantList& params,
                        const std::function<bool(const QSqlRecord&)>& each);
    // Whether a read begun now would stream on a reader connection (see StreamedRead).
    bool streamsOnReader() const { return m_backend == Backend::PostgreSQL && m_depth == 0; }
    // INSERT/UPDATE/DELETE/DDL; returns the rows affected. The row watches (RowWatch.h) read
    // what it wrote from its text, or are told by written, from a road that knows it.
    int execute(const QString& sql, const QVariantList& params = {}, DescribeWritten written = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // Runs body inside begin/commit; rolls back and rethrows on any exception.
    // Nested calls join the outer transaction.
    void transaction(const std::function<void()>& body);
    // Runs body as one transaction sent whole to the server, its BEGIN, writes sent ahead and
    // COMMIT in one round the program does not wait for: the server writes while the program
    // goes on. Its answer is read before the next statement runs here, or by
    // answerOfSentTransaction. False, with nothing run, where it cannot go so (SQLite, a
    // transaction or a write batch open): the caller runs it its usual way. An error of body
    // rolls it back and is thrown, as transaction does. The answer of one sent before and not
    // asked goes unasked: its sender asks before it sends again.
    bool sendTransaction(const std::function<void()>& body);
    // The answer of the transaction sent last, read now when no statement has read it yet:
    // nothing when it committed, else the error that rolled it back (a lost connection when
    // its answer never came). Asked once: none sent, or already asked, is nothing.
    std::optional<DatabaseError> answerOfSentTransaction();
    // Whether the transaction sent last has its answer read, and not asked yet.
    bool sentTransactionAnswered() const;

    // Names of the tables present (lower case), for schema checks.
    QStringList tables() const;

    static DbErrorKind classify(const QSqlError& error, Backend backend);

    // Every statement the program issues on a database's connection (a read, a write, a
    // transaction's begin, commit and rollback) is shown to the trace first, with its text, on
    // whichever road it goes: a test learns who speaks on a connection, and when. Empty: none.
    using StatementTrace = std::function<void(const Database& db, const QString& sql)>;
    static void setStatementTrace(StatementTrace trace);

    // The times this connection waited for the server since it was opened: each statement
    // run, prepared or ended at the server, each BEGIN, COMMIT and ROLLBACK, each pipeline of
    // statements sent ahead (one wait for them all). On a server every one costs the network's
    // round trip; the difference of two readings is what the work between them cost.
    qint64 roundTrips() const { return m_roundTrips; }
    void countRoundTrips(int n = 1) const { m_roundTrips += n; }
    // SQLite: the copies of the log into the database its commits tried since it was opened
    // (at once, or on a connection of their own after a run's commit); 0 on the server.
    qint64 logCopies() const;

    // What a PostgreSQL connection adds to the connection file's settings: the client library
    // probes a quiet connection, so one a firewall dropped without a word is noticed in bounded
    // time (and is kept alive on the way meanwhile), not when TCP gives up after many minutes;
    // a statement whose bytes the server never acknowledges fails after as long.
    static const QString kPostgresConnectOptions;

    // Parses "K=V;K=V" (keys upper-cased, blanks around trimmed).
    static QMap<QString, QString> parseConnectString(const QString& text);

private:
    friend class StreamedRead;
    friend void dbshared::reopenIfEnded(const Database& db);
    friend class dbshared::Road;
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;
    // Opens the connection again with what it was opened with; a failure is a lost connection,
    // and the next statement tries again.
    void reopen();
    QString m_connectionName;
    QString m_lostName;         // the connection's name while an open again is owed
    bool m_reopenOwed = false;  // opening it again failed: the next statement tries once more
    ConnectSettings m_settings;  // a streamed read opens its own connection with them
    QString m_dialect;
    QString m_realFile;  // SQLite: the database's file, links followed
    Backend m_backend = Backend::SQLite;
    int m_depth = 0;
    // The temporary tables made on this connection and not dropped: a run's scratch, which a
    // connection opened again would not have.
    QSet<QString> m_temporaries;
    // The statement under way, read or write, as its road named it (dbshared::Road).
    mutable bool m_onRoad = false;
    mutable DbAccess m_access = DbAccess::Write;
    mutable qint64 m_roundTrips = 0;
};

// A long read (a period, a whole table) whose rows are never held whole: on PostgreSQL outside
// a transaction it runs forward-only on a reader connection lent by the database (kept open
// for the next read once this one ends), where the driver hands the rows one at a time and
// where the statements run meanwhile on the database, reads and writes, neither end it nor
// wait for it; it sees what was committed when it began, not the database's temporary
// tables. Otherwise it is select: on SQLite forward-only already, and inside a transaction
// the read must see the transaction's writes, which only the database's connection does.
// Several may be open at once, each on a reader of its own. A lent reader the server closed
// while it waited (an idle limit, a pooler) is replaced before its read begins.
class StreamedRead {
public:
    StreamedRead(Database& db, const QString& sql, const QVariantList& params = {});
    ~StreamedRead();
    StreamedRead(const StreamedRead&) = delete;
    StreamedRead& operator=(const StreamedRead&) = delete;

    // Moves to the next row; false after the last. A failed fetch throws DatabaseError.
    bool next();
    QVariant value(int i) const { return m_query.value(i); }
    QVariant value(const QString& column) const { return m_query.value(column); }
    QSqlRecord record() const { return m_query.record(); }
    const QSqlQuery& query() const { return m_query; }
    // Ends the read before its last row and gives the reader back.
    void finish();

private:
    Database& m_db;
    QString m_sql;
    std::unique_ptr<Database> m_reader;  // the connection lent, when the read streams on one
    quint64 m_pool = 0;                  // the lending pool's id, to give the reader back
    bool m_failed = false;               // a fetch failed: the reader is not lent again
    QSqlQuery m_query;
};

// The process-wide database every window and routine works on (gBancoDados).
Database& gBancoDados();

}  // namespace vexqz
