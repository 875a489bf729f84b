#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

namespace vexqz {

DatabaseError::DatabaseError(DbErrorKind kind, QString text, QString nativeCode, QString sql)
    : std::runtime_error(text.toStdString()),
      m_kind(kind),
      m_text(std::move(text)),
      m_nativeCode(std::move(nativeCode)),
      m_sql(std::move(sql)) {}

QString DatabaseError::userMessage() const {
    return m_kind == DbErrorKind::Locked ? kMsgRegistroBloqueado : m_text;
}

Database::~Database() { close(); }

QMap<QString, QString> Database::parseConnectString(const QString& text) {
    QMap<QString, QString> out;
    const auto parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        out.insert(part.left(eq).trimmed().toUpper(), part.mid(eq + 1).trimmed());
    }
    return out;
}

void Database::open(const ConnectSettings& settings, const QString& connectionName) {
    close();
    const QString dialect = settings.dialect.trimmed().toUpper();
    const auto keys = parseConnectString(settings.connectString);
    QSqlDatabase db;
    if (dialect == QLatin1String("SQLITE")) {
        m_backend = Backend::SQLite;
        const QString path = keys.value(QStringLiteral("DATABASE"));
        if (path.isEmpty())
            throw DatabaseError(DbErrorKind::Other, QStringLiteral("String de conexão sem DATABASE."));
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            throw DatabaseError(DbErrorKind::Other,
                                QStringLiteral("Pasta do banco de dados não encontrada: %1").arg(info.absolutePath()));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    } else if (dialect == QLatin1String("POSTGRESQL")) {
        m_backend = Backend::PostgreSQL;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(keys.value(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1")));
        db.setPort(keys.value(QStringLiteral("PORT"), QStringLiteral("5432")).toInt());
        db.setDatabaseName(keys.value(QStringLiteral("DATABASE")));
        db.setUserName(keys.value(QStringLiteral("UID")));
        db.setPassword(keys.value(QStringLiteral("PWD")));
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Dialeto SQL não suportado: \"%1\"").arg(settings.dialect));
    }
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Não foi possível abrir o banco de dados: %1").arg(text));
    }
    m_connectionName = connectionName;
    m_dialect = dialect;
    m_depth = 0;
    if (m_backend == Backend::SQLite) {
        execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        execute(QStringLiteral("SET lock_timeout = '1500ms'"));
        const QString schema = keys.value(QStringLiteral("SCHEMA"));
        if (!schema.isEmpty()) {
            execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
            execute(QStringLiteral("SET search_path TO %1").arg(schema));
        }
    }
}

void Database::close() {
    if (m_connectionName.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_depth > 0) db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_depth = 0;
}

bool Database::isOpen() const {
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

DbErrorKind Database::classify(const QSqlError& error, Backend backend) {
    const QString code = error.nativeErrorCode();
    const QString text = error.text().toLower();
    if (backend == Backend::PostgreSQL) {
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01")) return DbErrorKind::Locked;
        if (code == QLatin1String("23505")) return DbErrorKind::Duplicate;
        if (code == QLatin1String("23503") || code == QLatin1String("23514") || code == QLatin1String("23502"))
            return DbErrorKind::Refused;
        if (text.contains(QLatin1String("lock timeout"))) return DbErrorKind::Locked;
        return DbErrorKind::Other;
    }
    // SQLite: primary result codes 5 (BUSY), 6 (LOCKED), 19 (CONSTRAINT) and their extended forms.
    bool ok = false;
    const int n = code.toInt(&ok);
    const int primary = ok ? (n & 0xff) : -1;
    if (primary == 5 || primary == 6 || text.contains(QLatin1String("database is locked")))
        return DbErrorKind::Locked;
    if (primary == 19 || text.contains(QLatin1String("constraint failed"))) {
        if (n == 1555 || n == 2067 || text.contains(QLatin1String("unique constraint")))
            return DbErrorKind::Duplicate;
        return DbErrorKind::Refused;
    }
    return DbErrorKind::Other;
}

void Database::fail(const QSqlError& error, const QString& sql) const {
    throw DatabaseError(classify(error, m_backend), error.text(), error.nativeErrorCode(), sql);
}

static void bindAll(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
}

QSqlQuery Database::select(const QString& sql, const QVariantList& params) const {
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) fail(q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec()) fail(q.lastError(), sql);
    return q;
}

std::optional<QSqlRecord> Database::first(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = select(sql, params);
    if (!q.next()) return std::nullopt;
    return q.record();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = select(sql, params);
    if (!q.next()) return {};
    return q.value(0);
}

bool Database::exists(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = select(sql, params);
    return q.next();
}

int Database::execute(const QString& sql, const QVariantList& params) {
    QSqlQuery q(handle());
    if (params.isEmpty()) {
        if (!q.exec(sql)) fail(q.lastError(), sql);
    } else {
        if (!q.prepare(sql)) fail(q.lastError(), sql);
        bindAll(q, params);
        if (!q.exec()) fail(q.lastError(), sql);
    }
    return q.numRowsAffected();
}

void Database::begin() {
    if (m_depth++ > 0) return;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        // IMMEDIATE takes the write lock at once, so a station that cannot write
        // learns it before doing any work.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            m_depth = 0;
            fail(q.lastError(), QStringLiteral("BEGIN"));
        }
        return;
    }
    if (!db.transaction()) {
        m_depth = 0;
        fail(db.lastError(), QStringLiteral("BEGIN"));
    }
}

void Database::commit() {
    if (m_depth == 0) return;
    if (--m_depth > 0) return;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QSqlError e = q.lastError();
            QSqlQuery r(db);
            r.exec(QStringLiteral("ROLLBACK"));
            fail(e, QStringLiteral("COMMIT"));
        }
        return;
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        fail(e, QStringLiteral("COMMIT"));
    }
}

void Database::rollback() {
    if (m_depth == 0) return;
    m_depth = 0;
    QSqlDatabase db = handle();
    if (m_backend == Backend::SQLite) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    db.rollback();
}

void Database::transaction(const std::function<void()>& body) {
    const bool outer = m_depth == 0;
    begin();
    try {
        body();
    } catch (...) {
        if (outer) rollback();
        else --m_depth;
        throw;
    }
    commit();
}

QStringList Database::tables() const {
    QStringList out;
    for (const QString& t : handle().tables(QSql::Tables)) out << t.toLower();
    return out;
}

Database& gBancoDados() {
    static Database db;
    return db;
}

}  // namespace vexqz
