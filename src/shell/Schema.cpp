#include "shell/Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "platform/Crypto.h"
#include "platform/UpgradeLock.h"
#include "shell/UserGateway.h"

// The scripts are a resource of a static library: the linker keeps them only when asked.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace vexqz::Schema {

namespace {
QStringList listOf(const QString& folder) {
    static const bool loaded = (initSchemaResource(), true);
    Q_UNUSED(loaded);
    QStringList out;
    const QDir dir(QStringLiteral(":/") + folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << folder + QLatin1Char('/') + name;
    return out;
}

bool columnExists(Database& db, const QString& table, const QString& column) {
    if (db.backend() == Backend::PostgreSQL)
        return db.exists(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                                        "AND table_name = lower(?) AND column_name = lower(?)"),
                         {table, column});
    return db.exists(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)"), {table, column});
}

// Several areas read the same host tables, each with the columns it needs: a script
// adds its columns with ALTER TABLE ... ADD COLUMN, and a column already there is kept.
bool alreadyApplied(Database& db, const QString& statement) {
    static const QRegularExpression addColumn(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+COLUMN\\s+(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = addColumn.match(statement);
    return m.hasMatch() && columnExists(db, m.captured(1), m.captured(2));
}

QString readScript(const QString& name, const QList<Script>& more) {
    for (const Script& script : more)
        if (script.name == name) return script.text;
    QFile f(QStringLiteral(":/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError(DbErrorKind::Other, QStringLiteral("Script não encontrado: %1").arg(name));
    return QString::fromUtf8(f.readAll());
}
}  // namespace

QStringList scripts() { return listOf(QStringLiteral("db")); }
QStringList demoScripts() { return listOf(QStringLiteral("db/demo")); }

QStringList statements(const QString& script) {
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty()) continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

namespace {
bool tableExists(Database& db, const QString& table) {
    if (db.backend() == Backend::PostgreSQL)
        return db.exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                                        "AND table_name = lower(?)"),
                         {table});
    return db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), {table});
}

// The scripts not recorded as applied, in order.
QStringList pendingScripts(Database& db, const QList<Script>& more) {
    QStringList pending = scripts();
    for (const Script& script : more) pending << script.name;
    if (!tableExists(db, QStringLiteral("SCHEMAVERSAO"))) return pending;
    QSqlQuery q = db.select(QStringLiteral("SELECT SCRIPT FROM SCHEMAVERSAO"));
    while (q.next()) pending.removeAll(q.value(0).toString());
    return pending;
}

// A statement that builds an index: the words before its name (1) and the name (2).
QRegularExpressionMatch indexStatement(const QString& statement) {
    static const QRegularExpression createIndex(
        QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+ON\\s"),
        QRegularExpression::CaseInsensitiveOption);
    return createIndex.match(statement);
}

QString indexBuilt(const QString& statement) { return indexStatement(statement).captured(2); }

enum class IndexState { Missing, Built, Invalid };

// On PostgreSQL an index whose concurrent build was cut off stays, marked invalid: it is no
// index at all and "IF NOT EXISTS" would take it for one.
IndexState indexState(Database& db, const QString& name) {
    if (db.backend() == Backend::PostgreSQL) {
        const QVariant valid = db.scalar(
            QStringLiteral("SELECT i.indisvalid FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                           "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
                           "AND c.relname = lower(?)"),
            {name});
        return !valid.isValid() ? IndexState::Missing : valid.toBool() ? IndexState::Built : IndexState::Invalid;
    }
    return db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)"), {name})
               ? IndexState::Built
               : IndexState::Missing;
}

DatabaseError inScript(const DatabaseError& e, const QString& name, const QString& statement) {
    return DatabaseError(e.kind(), QStringLiteral("%1: %2").arg(name, e.text()), e.nativeCode(), statement, e.access());
}

void recordApplied(Database& db, const QString& name) {
    db.execute(QStringLiteral("INSERT INTO SCHEMAVERSAO (SCRIPT, APLICADO) VALUES (?, ?)"),
               {name, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
}

// A script of indexes only is applied one index at a time, outside any transaction, so the
// stations at work keep writing meanwhile: on PostgreSQL each is built concurrently (no
// writer held), on SQLite each in a transaction of its own (a writer waits for one index,
// not for all). Killed halfway, it leaves whole indexes; the next start builds the rest, and
// records the script only once all are in.
void applyIndexByIndex(Database& db, const QString& name, const QStringList& statements,
                       const UpgradeProgress& progress) {
    UpgradeStatements run(db, progress.statementRunning);
    for (const QString& st : statements) {
        const QRegularExpressionMatch m = indexStatement(st);
        const QString index = m.captured(2);
        QElapsedTimer step;
        step.start();
        try {
            if (db.backend() == Backend::PostgreSQL) {
                const IndexState state = indexState(db, index);
                // Built without holding the writers, an index waits for every transaction of the
                // database begun before it: the one starting is told of them.
                if (state == IndexState::Invalid)
                    run.execute(QStringLiteral("DROP INDEX CONCURRENTLY IF EXISTS %1").arg(index));
                if (state != IndexState::Built)
                    run.execute(QString(st).insert(m.capturedEnd(1), QStringLiteral(" CONCURRENTLY")));
                if (progress.statementApplied) progress.statementApplied();
            } else {
                db.transaction([&] {
                    if (indexState(db, index) == IndexState::Missing) db.execute(st);
                    if (progress.statementApplied) progress.statementApplied();
                });
            }
        } catch (const DatabaseError& e) {
            throw inScript(e, name, st);
        }
        // A SQLite writer tries again every tenth of a second: a pause after a long step lets
        // the one waiting in before the next step takes the database.
        if (db.backend() == Backend::SQLite && step.elapsed() >= 100) QThread::msleep(120);
    }
    db.transaction([&] { recordApplied(db, name); });
}

// On PostgreSQL a statement that needs a lock another station's transaction holds (an ALTER
// TABLE, a DROP, a rename) waits for it in short tries: waiting on, it would put every later
// read of that table, from any station, in the queue behind it, past the station's own lock
// timeout. A try waits at most kTryLockWaitMs for each lock, well below a station's 1.5 s and
// the server's one-second deadlock check, so a station queued behind it waits out one try; the
// script is then undone to where the try began, letting go of every table it took (none stays
// held while another is waited for), and tried again after a pause, as long as needed. All of
// it or nothing stays applied, and recorded once.
constexpr int kTryLockWaitMs = 300;
constexpr int kPauseBetweenTriesMs = 500;

// A try of a script met a lock another station holds.
struct HeldBack {};

void applyStatements(Database& db, const QString& name, const QStringList& statements, const UpgradeProgress& progress,
                     UpgradeStatements& run, bool inTries) {
    for (const QString& st : statements) {
        try {
            const QString index = indexBuilt(st);
            if (!index.isEmpty()) {
                const IndexState state = indexState(db, index);
                if (state == IndexState::Built) continue;
                if (state == IndexState::Invalid) run.execute(QStringLiteral("DROP INDEX %1").arg(index));
            }
            // A table another station's transaction holds is waited for, and told.
            if (!alreadyApplied(db, st)) run.execute(st);
        } catch (const DatabaseError& e) {
            if (inTries && e.kind() == DbErrorKind::Locked) throw HeldBack{};
            throw inScript(e, name, st);
        }
        if (progress.statementApplied) progress.statementApplied();
    }
}

void applyInOneTransaction(Database& db, const QString& name, const QStringList& statements,
                           const UpgradeProgress& progress) {
    const bool inTries = db.backend() == Backend::PostgreSQL;
    UpgradeStatements run(db, progress.statementRunning);
    db.transaction([&] {
        // Until the transaction ends (a caller's, filling a new store, is alone on it anyway).
        if (inTries) db.execute(QStringLiteral("SET LOCAL lock_timeout = '%1ms'").arg(kTryLockWaitMs));
        for (;;) {
            // Undone to here, a try lets go of the locks it took.
            if (inTries) db.execute(QStringLiteral("SAVEPOINT upgrade_try"));
            try {
                applyStatements(db, name, statements, progress, run, inTries);
                break;
            } catch (const HeldBack&) {
                db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT upgrade_try"));
                run.pauseBeforeRetry(kPauseBetweenTriesMs);
            }
        }
        recordApplied(db, name);
    });
}

// While this station upgrades, a lock it meets is waited for rather than refused: the stations
// at work finish their writes, and none of them is refused because of the upgrade. An index
// built concurrently holds no station back while it waits; a transaction's statements wait in
// tries (above).
class UpgradeLockWait {
public:
    explicit UpgradeLockWait(Database& db) : m_db(db) {
        if (db.backend() != Backend::PostgreSQL) return;
        m_saved = db.scalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString();
        db.scalar(QStringLiteral("SELECT set_config('lock_timeout', '0', false)"));
    }
    ~UpgradeLockWait() {
        if (m_saved.isEmpty()) return;
        try {
            m_db.scalar(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"), {m_saved});
        } catch (const DatabaseError&) {
            // A connection gone is opened again with the program's settings.
        }
    }
    UpgradeLockWait(const UpgradeLockWait&) = delete;
    UpgradeLockWait& operator=(const UpgradeLockWait&) = delete;

private:
    Database& m_db;
    QString m_saved;
};
}  // namespace

namespace {
// Kept on one line with the words before it where a splash wraps the text.
QString seconds(qint64 ms) { return QStringLiteral("\u00a0(%1\u00a0s)").arg(ms / 1000); }
}  // namespace

QString upgradingText(const StatementWait& wait, bool creating) {
    QString text = creating ? QStringLiteral("Criando as tabelas do banco de dados")
                            : QStringLiteral("Atualizando o banco de dados");
    if (wait.blockers == 1) text += QStringLiteral(": aguardando o fim de 1 transação de outra estação");
    else if (wait.blockers > 1)
        text += QStringLiteral(": aguardando o fim de %1 transações de outras estações").arg(wait.blockers);
    text += QStringLiteral("...");
    return wait.elapsedMs >= 1000 ? text + seconds(wait.elapsedMs) : text;
}

QString waitingForOtherText(qint64 elapsedMs) {
    return QStringLiteral("Aguardando outra estação atualizar o banco de dados...") + seconds(elapsedMs);
}

QString writeWaitingText(qint64 elapsedMs) {
    return QStringLiteral("Gravação aguardando outra estação concluir a atualização do banco de dados...") +
           seconds(elapsedMs);
}

QStringList createOrUpgrade(Database& db, const UpgradeProgress& progress, const QList<Script>& more) {
    // A store up to date costs a start this one read.
    if (pendingScripts(db, more).isEmpty()) return {};
    if (progress.creating && !tableExists(db, QStringLiteral("SCHEMAVERSAO"))) progress.creating();
    if (progress.upgrading) progress.upgrading();
    UpgradeLock lock(db);
    while (!lock.tryTake()) {
        // Another station is upgrading: this one starts once it is done, on what it did.
        if (progress.waitingForOther) progress.waitingForOther();
        QThread::msleep(100);
    }
    // Read again under the lock: the station waited for may have applied them all.
    const QStringList pending = pendingScripts(db, more);
    if (pending.isEmpty()) return {};
    const UpgradeLockWait wait(db);
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SCHEMAVERSAO (SCRIPT VARCHAR(120) NOT NULL PRIMARY KEY, APLICADO VARCHAR(19))"));
    for (const QString& name : pending) {
        const QStringList sts = statements(readScript(name, more));
        const bool indexesOnly =
            !sts.isEmpty() && std::all_of(sts.begin(), sts.end(), [](const QString& st) { return !indexBuilt(st).isEmpty(); });
        try {
            // Inside a caller's transaction (a new store being filled) everything goes in it.
            if (indexesOnly && !db.inTransaction()) applyIndexByIndex(db, name, sts, progress);
            else applyInOneTransaction(db, name, sts, progress);
        } catch (const DatabaseError& e) {
            // A station at work kept writing past the upgrade's wait: no row of the one starting
            // was at stake, and the next start finishes the upgrade.
            if (e.kind() != DbErrorKind::Locked) throw;
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Atualização do banco de dados não concluída (%1): outra estação está "
                                               "gravando dados. Inicie o programa novamente em instantes.")
                                    .arg(name),
                                e.nativeCode(), e.sql());
        }
    }
    lock.release();
    return pending;
}

void loadDemo(Database& db) {
    for (const QString& name : demoScripts()) {
        const QString text = readScript(name, {});
        db.transaction([&] {
            for (const QString& st : statements(text)) {
                try {
                    db.execute(st);
                } catch (const DatabaseError& e) {
                    throw inScript(e, name, st);
                }
            }
        });
    }
    // Demo passwords are set here, hashed, so no script holds one in the clear; each user
    // gets a hash of its own (its own salt), so equal passwords do not show as equal hashes.
    // The renewal date is the day of loading, so the demo sign-in does not ask for a new password.
    QStringList usuarios;
    QSqlQuery q = db.select(QStringLiteral("SELECT AMATR_MATRICULA FROM GRLAMATR WHERE AMATR_SENHA = ?"),
                            {QStringLiteral("*DEMO*")});
    while (q.next()) usuarios << q.value(0).toString();
    for (const QString& usuario : usuarios) {
        const QString hash = Crypto::hashPassword(QStringLiteral("demo1234"));
        if (hash.isEmpty()) throw DatabaseError(DbErrorKind::Other, QStringLiteral("Não foi possível cifrar a senha."));
        UserGateway::setPassword(db, usuario, hash, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }
}

}  // namespace vexqz::Schema
