#include "sped/generator/CursorSped.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <sqlite3.h>

#include "platform/Database.h"

namespace vexqz {

CursorSped::CursorSped(const ConsultaSped& consulta) : m_sql(consulta.sql) { executa(consulta.parametros); }

CursorSped::CursorSped(const QString& sqlPreparado) : m_sql(sqlPreparado) {}

CursorSped::~CursorSped() { sqlite3_finalize(m_nativo); }

namespace {
// The connection Qt's driver opened; the driver links the system's SQLite, as this program does.
sqlite3* conexaoNativa(const Database& db) {
    const QVariant h = db.handle().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(h.constData());
    return nullptr;
}

// Null as Qt's SQL drivers take it: a null text, bytes or date is bound as null too.
bool nuloParaBanco(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    default:
        return false;
    }
}

// A value bound as Qt's SQLite driver binds it, so a statement finds what it found through Qt.
int vinculaNativo(sqlite3_stmt* st, int i, const QVariant& v) {
    if (nuloParaBanco(v)) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: {
        const QString t = v.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString t = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}
}  // namespace

void CursorSped::falhaNativa(const char* etapa, int codigo) const {
    const QSqlError e(QCoreApplication::translate("QSQLiteResult", etapa),
                      QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_nativo))), QSqlError::StatementError,
                      QString::number(codigo));
    throw DatabaseError(Database::classify(e, Backend::SQLite), e.text(), e.nativeErrorCode(), m_sql);
}

void CursorSped::executa(const QVariantList& parametros) {
    Database& db = gBancoDados();
    if (db.backend() == Backend::SQLite) {
        if (!m_nativo) {
            sqlite3* conexao = conexaoNativa(db);
            const QByteArray sql = m_sql.toUtf8();
            const int r = conexao ? sqlite3_prepare_v3(conexao, sql.constData(), int(sql.size()),
                                                       SQLITE_PREPARE_PERSISTENT, &m_nativo, nullptr)
                                  : SQLITE_MISUSE;
            if (r != SQLITE_OK) {
                const QSqlError e(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"),
                                  conexao ? QString::fromUtf8(sqlite3_errmsg(conexao)) : QString(),
                                  QSqlError::StatementError, QString::number(r));
                sqlite3_finalize(m_nativo);
                m_nativo = nullptr;
                throw DatabaseError(Database::classify(e, Backend::SQLite), e.text(), e.nativeErrorCode(), m_sql);
            }
            m_registro.clear();
            for (int c = 0, n = sqlite3_column_count(m_nativo); c < n; ++c)
                m_registro.append(QSqlField(QString::fromUtf8(sqlite3_column_name(m_nativo, c)).remove(u'"')));
        }
        sqlite3_reset(m_nativo);
        sqlite3_clear_bindings(m_nativo);
        if (parametros.size() != sqlite3_bind_parameter_count(m_nativo))
            falhaNativa("Parameter count mismatch", SQLITE_RANGE);
        for (int i = 0; i < parametros.size(); ++i)
            if (const int r = vinculaNativo(m_nativo, i + 1, parametros.at(i)); r != SQLITE_OK)
                falhaNativa("Unable to bind parameters", r);
        proximo();
        return;
    }
    if (m_sql.contains(FontesSped::TabelaUsados())) {
        m_local = db.select(m_sql, parametros);
    } else {
        m_leitura.reset();
        m_leitura = std::make_unique<StreamedRead>(gBancoDados(), m_sql, parametros);
        m_query = &m_leitura->query();
    }
    if (m_registro.isEmpty()) m_registro = m_query->record();
    proximo();
}

void CursorSped::falha() const {
    throw DatabaseError(Database::classify(m_local.lastError(), gBancoDados().backend()), m_local.lastError().text(),
                        m_local.lastError().nativeErrorCode(), m_sql);
}

bool CursorSped::proximo() {
    if (m_nativo) {
        const int r = sqlite3_step(m_nativo);
        m_valido = r == SQLITE_ROW;
        if (!m_valido && r != SQLITE_DONE) falhaNativa("Unable to fetch row", r);
        return m_valido;
    }
    m_valido = m_leitura ? m_leitura->next() : m_local.next();
    if (!m_valido && !m_leitura && m_local.lastError().isValid()) falha();
    return m_valido;
}

int CursorSped::indice(const char* coluna) {
    // The field asked for is nearly always the one after the last, so the search starts there.
    const std::size_t n = m_indices.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t j = m_proximoIndice + k;
        if (j >= n) j -= n;
        if (m_indices[j].first == coluna) {
            m_proximoIndice = j + 1;
            return m_indices[j].second;
        }
    }
    const int i = m_registro.indexOf(QLatin1String(coluna));
    if (i < 0)
        throw DatabaseError(DbErrorKind::Other, QStringLiteral("Coluna %1 ausente na consulta").arg(QLatin1String(coluna)),
                            {}, m_sql);
    m_indices.emplace_back(coluna, i);
    m_proximoIndice = m_indices.size();
    return i;
}

// A value as Qt's SQLite driver gives it: a whole number as qlonglong, a real as double, null as
// a null text, a text as text (SQLite keeps it as UTF-8).
QVariant CursorSped::valor(int coluna) const {
    if (!m_nativo) return m_query->value(coluna);
    if (!m_valido || coluna < 0 || coluna >= sqlite3_data_count(m_nativo)) return {};
    switch (sqlite3_column_type(m_nativo, coluna)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_nativo, coluna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_nativo, coluna));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(m_nativo, coluna));
        return QVariant(QByteArray(b, sqlite3_column_bytes(m_nativo, coluna)));
    }
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(m_nativo, coluna));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_nativo, coluna)));
    }
    }
}

QVariant CursorSped::operator[](const char* coluna) { return valor(indice(coluna)); }

QVector<int> CursorSped::posicoes(const QStringList& colunas) const {
    QVector<int> out;
    for (const QString& c : colunas) {
        const int i = m_registro.indexOf(c);
        if (i < 0)
            throw DatabaseError(DbErrorKind::Other, QStringLiteral("Coluna %1 ausente na consulta").arg(c), {},
                                m_sql);
        out << i;
    }
    return out;
}

QStringList CursorSped::textos(const QVector<int>& posicoes) const {
    QStringList out;
    out.reserve(posicoes.size());
    for (int i : posicoes) out << valor(i).toString();
    return out;
}

DetalhesSped::DetalhesSped(const ConsultaSped& consulta, QStringList chave)
    : m_cursor(consulta), m_chave(std::move(chave)), m_posicoes(m_cursor.posicoes(m_chave)) {}

DetalhesSped::DetalhesSped(const ConsultaSped& consulta, const QString& porDocumento, QStringList chave)
    : m_porDocumento(gBancoDados().backend() == Backend::SQLite),
      m_cursor(m_porDocumento ? porDocumento : consulta.sql),
      m_chave(std::move(chave)) {
    if (!m_porDocumento) executa(consulta.parametros);
}

void DetalhesSped::executa(const QVariantList& parametros) {
    m_cursor.executa(parametros);
    // The columns are known once the statement has given a row.
    if (m_posicoes.isEmpty() && m_cursor.valido()) m_posicoes = m_cursor.posicoes(m_chave);
}

void DetalhesSped::executaDocumento(const QStringList& chaveDocumento) {
    QVariantList valores;
    valores.reserve(chaveDocumento.size());
    for (const QString& v : chaveDocumento) valores << v;
    m_cursor.executa(valores);
}

void DetalhesSped::confereFim(const QString& registro) {
    if (m_cursor.valido())
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Linhas do registro %1 sem o documento correspondente").arg(registro));
}

}  // namespace vexqz
