#include "shell/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/Crypto.h"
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

QString readScript(const QString& name) {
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

QStringList createOrUpgrade(Database& db) {
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SCHEMAVERSAO (SCRIPT VARCHAR(120) NOT NULL PRIMARY KEY, APLICADO VARCHAR(19))"));
    QStringList applied;
    for (const QString& name : scripts()) {
        if (db.exists(QStringLiteral("SELECT SCRIPT FROM SCHEMAVERSAO WHERE SCRIPT = ?"), {name})) continue;
        const QString text = readScript(name);
        db.transaction([&] {
            for (const QString& st : statements(text)) {
                try {
                    if (!alreadyApplied(db, st)) db.execute(st);
                } catch (const DatabaseError& e) {
                    throw DatabaseError(e.kind(), QStringLiteral("%1: %2").arg(name, e.text()), e.nativeCode(), st);
                }
            }
            db.execute(QStringLiteral("INSERT INTO SCHEMAVERSAO (SCRIPT, APLICADO) VALUES (?, ?)"),
                       {name, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
        });
        applied << name;
    }
    return applied;
}

void loadDemo(Database& db) {
    for (const QString& name : demoScripts()) {
        const QString text = readScript(name);
        db.transaction([&] {
            for (const QString& st : statements(text)) {
                try {
                    db.execute(st);
                } catch (const DatabaseError& e) {
                    throw DatabaseError(e.kind(), QStringLiteral("%1: %2").arg(name, e.text()), e.nativeCode(), st);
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
