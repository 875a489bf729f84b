#pragma once
// Writes sent to a PostgreSQL server one after the other without waiting for each answer, on
// the connection Qt's driver opened (the client library's pipeline mode): a run that inserts a
// dozen rows per document waited for the server a dozen times, and the server for it as often.
// The answers are read together (sync), in order, and the first refusal is told as Qt's driver
// tells a statement's error, with the statement that met it; the statements after it in the
// same sync were not run. Between syncs the connection is the pipeline's: nothing else may run
// on it until sync has read every answer.
#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>
#include <unordered_map>
#include <vector>

struct pg_conn;

namespace vexqz {

class PostgresPipeline {
public:
    // connection: the driver's handle (PGconn*).
    explicit PostgresPipeline(pg_conn* connection) : m_conn(connection) {}
    PostgresPipeline(const PostgresPipeline&) = delete;
    PostgresPipeline& operator=(const PostgresPipeline&) = delete;

    // Queues a statement with its ? placeholders bound to params, prepared once per text on this
    // connection. False when it cannot be sent so (a value of a kind only the driver writes, a
    // connection not idle): nothing was queued and the caller runs the statement its usual way.
    bool queue(const QString& sql, const QVariantList& params);
    // Queues a statement as queue does, planned with its values this once and not kept: for a
    // statement whose best plan changes as the run fills the tables it reads.
    bool queueOnce(const QString& sql, const QVariantList& params);
    // Queues a statement without parameters; false as for queue.
    bool queueText(const QString& sql);
    bool empty() const { return m_sent.empty(); }
    // A value as the text the server reads it from, the same value Qt's driver writes into its
    // statement; nullopt for a kind left to the driver, and a null value as SQL NULL (*isNull).
    static std::optional<QByteArray> textOf(const QVariant& v, bool* isNull);

    struct Failure {
        QSqlError error;
        QString sql;
        int position = -1;  // which of the statements queued since the last sync (0 the first), -1: none of them
    };
    // Sends what is queued, waits for every answer and leaves pipeline mode; the first failure,
    // when a statement failed.
    std::optional<Failure> sync();
    // Sends what is queued with the end of its round, without waiting for the answers: the server
    // works on them while the program goes on, and sync reads them. Nothing may be queued until then.
    void send();

private:
    struct Sent {
        QString sql;
        QByteArray preparedAs;  // the name a prepare of this entry gives (empty: an execution)
        int position = -1;      // an execution queued by queue or queueText: its place among them
    };
    bool enter();
    // The params as the texts the server reads (a null as a null pointer); false when a value
    // is of a kind only the driver writes.
    static bool texts(const QVariantList& params, std::vector<QByteArray>& texts, std::vector<const char*>& values);

    pg_conn* m_conn;
    bool m_inPipeline = false;
    bool m_roundSent = false;  // send() ended the round: sync only reads its answers
    std::vector<Sent> m_sent;
    int m_queued = 0;  // statements queued since the last sync
    // Statements prepared on this connection, by their text: their server-side names.
    std::unordered_map<QString, QByteArray> m_prepared;
    int m_names = 0;
};

}  // namespace vexqz
