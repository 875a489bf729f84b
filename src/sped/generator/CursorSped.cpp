/*
 * Reads query results row by row behind one interface, whatever the source. CursorSped::executa
 * chooses a native SQLite statement, a PostgreSQL read sent in advance, a StreamedRead or a plain
 * query, and stops on the first row; proximo and valor then follow that choice. An
 * AntecipacoesSped object holds reads already running on connections of their own, and a cursor
 * takes one over when its statement and parameters match. DetalhesSped adds key columns to a
 * cursor and runs it either once for everything or document by document.
 */
#include "sped/generator/CursorSped.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <postgresql/libpq-fe.h>
#include <sqlite3.h>

#include "platform/Database.h"
#include "platform/PostgresText.h"

namespace vexqz {

// Runs at once, so the first row, if there is one, is already loaded when the constructor returns.
CursorSped::CursorSped(const ConsultaSped& consulta) : m_sql(consulta.sql) { executa(consulta.parametros); }

// Only stores the statement; executa must run before a row or a column can be read.
CursorSped::CursorSped(const QString& sqlPreparado) : m_sql(sqlPreparado) {}

// sqlite3_finalize accepts null, so a cursor that never prepared a native statement needs no test.
CursorSped::~CursorSped() { sqlite3_finalize(m_nativo); }

namespace {
// Null as Qt's SQL drivers take it: a null text, bytes or date is bound as null too.
bool nuloParaBanco(const QVariant& v) {
    // A QVariant holding a null QString is not null itself, so the value inside has to be asked as
    // well.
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
        // An unsigned value may exceed the range of int, so it is bound with 64 bits.
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: {
        const QString t = v.toDateTime().toString(Qt::ISODateWithMs);
        // The length is in bytes, not characters: a text of 3 characters is 6 bytes in UTF-16.
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString t = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    // A QDate comes here too and is written by QVariant as yyyy-MM-dd.
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}
}  // namespace

namespace {
// Whether Qt's PostgreSQL driver gives a column of the server's type as one of the kinds read
// here (pgtext); the others are read through the driver.
bool tipoComoQt(Oid tipo) {
    switch (pgtext::columnType(tipo)) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return false;
    default:
        return true;
    }
}

// Returns a reference, so that the constructor and destructor of AntecipacoesSped can replace the
// pointer. There is one for the whole process.
AntecipacoesSped*& antecipacoesAtuais() {
    static AntecipacoesSped* atuais = nullptr;
    return atuais;
}
}  // namespace

// Starts a query without waiting for its rows. Null means it could not be sent this way (a kind of
// parameter, the connection or the send itself), and the query is then left for a cursor to read
// normally.
std::unique_ptr<LeituraAntecipada> LeituraAntecipada::envia(const ConsultaSped& consulta) {
    // The values go as text, the server typing them by their place, as the driver's do; a
    // kind of value the driver writes otherwise is left to it.
    std::vector<QByteArray> textos;
    textos.reserve(consulta.parametros.size());
    std::vector<const char*> valores;
    for (const QVariant& v : consulta.parametros) {
        if (v.isNull()) {
            // The empty entry keeps textos in step with the parameters; the loop below sends a
            // null pointer in its place.
            textos.emplace_back();
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            textos.push_back(v.toString().toUtf8());
            break;
        default:
            return nullptr;
        }
    }
    // The pointers are taken once textos has stopped growing. They must stay valid until
    // PQsendQueryParams returns, which has copied the values by then.
    for (std::size_t i = 0; i < textos.size(); ++i)
        valores.push_back(consulta.parametros.at(qsizetype(i)).isNull() ? nullptr : textos[i].constData());
    std::unique_ptr<LeituraAntecipada> l(new LeituraAntecipada(consulta));
    const Database& base = gBancoDados();
    static int conexoes = 0;
    // A libpq connection works on one query at a time, so each early read gets its own. The
    // counter keeps the Qt connection names apart, since opening a name again would replace the
    // connection that holds it.
    l->m_conexao = std::make_unique<Database>();
    try {
        l->m_conexao->open(base.settings(),
                           base.handle().connectionName() + QStringLiteral("-antecipada-%1").arg(++conexoes));
    } catch (const DatabaseError&) {
        return nullptr;
    }
    l->m_precisao = l->m_conexao->handle().numericalPrecisionPolicy();
    pg_conn* pg = l->m_conexao->postgresConnection();
    const QByteArray sql = pgtext::numbered(consulta.sql);
    // Single-row mode has to be chosen right after the send and before the first result is
    // fetched; otherwise libpq would gather the entire result in memory. The final 0 asks for
    // values as text, the form pgtext::value reads.
    if (!pg || !PQsendQueryParams(pg, sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(pg))
        return nullptr;
    return l;
}

LeituraAntecipada::~LeituraAntecipada() {
    // PQclear accepts null, so no row need be held.
    PQclear(m_linha);
    // Closing the connection ends a read left before its last row: the server stops at its next send.
}

bool LeituraAntecipada::proximo() {
    // Each result carries one row in this mode, so the previous one is freed before the next is
    // fetched.
    PQclear(m_linha);
    m_linha = nullptr;
    if (m_fim) return false;
    pg_conn* pg = m_conexao->postgresConnection();
    PGresult* r = pg ? PQgetResult(pg) : nullptr;
    // No result means either the normal end or a lost connection. falha throws for the latter, so
    // the lines after it serve the normal end.
    if (!r) {
        if (!pg || PQstatus(pg) == CONNECTION_BAD) falha(nullptr);
        m_fim = true;
        return false;
    }
    const ExecStatusType estado = PQresultStatus(r);
    // falha takes over r, frees it and throws.
    if (estado != PGRES_SINGLE_TUPLE && estado != PGRES_TUPLES_OK) falha(r);
    // The column names come from the first result. A query without rows still delivers one, so
    // they are known in that case too.
    if (m_registro.isEmpty())
        for (int c = 0, n = PQnfields(r); c < n; ++c) m_registro.append(QSqlField(QString::fromUtf8(PQfname(r, c))));
    if (estado == PGRES_SINGLE_TUPLE) {
        m_linha = r;
        return true;
    }
    // A result with PGRES_TUPLES_OK carries no row here and closes the series. libpq wants
    // PQgetResult called until it gives null before the command counts as finished.
    PQclear(r);
    while ((r = PQgetResult(pg))) PQclear(r);
    m_fim = true;
    return false;
}

// The types can be asked only while a row is held; without one there is nothing to convert and the
// answer is true.
bool LeituraAntecipada::tiposComoQt() const {
    if (!m_linha) return true;
    for (int c = 0, n = PQnfields(m_linha); c < n; ++c)
        if (!tipoComoQt(PQftype(m_linha, c))) return false;
    return true;
}

// Told as the driver tells a read the server refused or a connection lost under it.
void LeituraAntecipada::falha(pg_result* resposta) {
    pg_conn* pg = m_conexao->postgresConnection();
    QString texto = pg ? QString::fromUtf8(PQerrorMessage(pg)) : QString();
    QString codigo;
    if (resposta) {
        codigo = QString::fromLatin1(PQresultErrorField(resposta, PG_DIAG_SQLSTATE));
        texto += QStringLiteral("(%1)").arg(codigo);
    }
    // Freed before the throw; texto and codigo are copies already.
    PQclear(resposta);
    m_fim = true;
    const QSqlError e(QStringLiteral("QPSQL: ") + QCoreApplication::translate("QPSQLResult", "Unable to create query"),
                      texto, QSqlError::StatementError, codigo);
    DbErrorKind tipo = Database::classify(e, Backend::PostgreSQL);
    // A lost connection brings no SQLSTATE to classify, so the state of the connection decides.
    if (tipo == DbErrorKind::Other && codigo.isEmpty() && (!pg || PQstatus(pg) == CONNECTION_BAD))
        tipo = DbErrorKind::Lost;
    throw DatabaseError(tipo, e.text(), e.nativeErrorCode(), m_consulta.sql);
}

// A value as Qt's PostgreSQL driver gives it (the kinds tiposComoQt admits).
QVariant LeituraAntecipada::valor(int coluna) const {
    if (!m_linha || coluna < 0 || coluna >= PQnfields(m_linha)) return {};
    // PQgetvalue gives an empty text for a null as well, hence the separate question.
    const char* v = PQgetisnull(m_linha, 0, coluna) ? nullptr : PQgetvalue(m_linha, 0, coluna);
    return pgtext::value(PQftype(m_linha, coluna), v, v ? PQgetlength(m_linha, 0, coluna) : 0, m_precisao);
}

// The objects form a stack: the newest becomes current and the destructor puts the previous one
// back, so they must be destroyed in the reverse order of their creation.
AntecipacoesSped::AntecipacoesSped() : m_anterior(antecipacoesAtuais()) { antecipacoesAtuais() = this; }

AntecipacoesSped::~AntecipacoesSped() { antecipacoesAtuais() = m_anterior; }

bool AntecipacoesSped::possivel() { return gBancoDados().streamsOnReader(); }

// Does nothing when early reads are not possible or the send fails; the cursor then finds no match
// and reads as usual.
void AntecipacoesSped::envia(const ConsultaSped& consulta) {
    if (!possivel()) return;
    if (auto l = LeituraAntecipada::envia(consulta)) m_leituras.push_back(std::move(l));
}

// Hands the read over and removes it from the list, so each is used once; two equal queries sent
// in advance serve two cursors, in the order sent. Only the current object is searched, not the
// ones below it.
std::unique_ptr<LeituraAntecipada> AntecipacoesSped::toma(const QString& sql, const QVariantList& parametros) {
    AntecipacoesSped* a = antecipacoesAtuais();
    if (!a || a->m_leituras.empty() || !possivel()) return nullptr;
    for (auto it = a->m_leituras.begin(); it != a->m_leituras.end(); ++it)
        if ((*it)->mesma(sql, parametros)) {
            std::unique_ptr<LeituraAntecipada> l = std::move(*it);
            a->m_leituras.erase(it);
            return l;
        }
    return nullptr;
}

void CursorSped::falhaNativa(const char* etapa, int codigo) const {
    const QSqlError e(QCoreApplication::translate("QSQLiteResult", etapa),
                      QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_nativo))), QSqlError::StatementError,
                      QString::number(codigo));
    throw DatabaseError(Database::classify(e, Backend::SQLite), e.text(), e.nativeErrorCode(), m_sql);
}

// Can be called again with other parameters. The native statement is prepared the first time and
// reused; the other sources start a new read each time. Either way it ends on the first row, or
// with m_valido false if there is none.
void CursorSped::executa(const QVariantList& parametros) {
    Database& db = gBancoDados();
    if (db.backend() == Backend::SQLite) {
        if (!m_nativo) {
            sqlite3* conexao = db.sqliteConnection();
            const QByteArray sql = m_sql.toUtf8();
            // Without a connection the code SQLITE_MISUSE leads into the same error path as a
            // failed prepare.
            const int r = conexao ? sqlite3_prepare_v3(conexao, sql.constData(), int(sql.size()),
                                                       SQLITE_PREPARE_PERSISTENT, &m_nativo, nullptr)
                                  : SQLITE_MISUSE;
            if (r != SQLITE_OK) {
                const QSqlError e(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"),
                                  conexao ? QString::fromUtf8(sqlite3_errmsg(conexao)) : QString(),
                                  QSqlError::StatementError, QString::number(r));
                sqlite3_finalize(m_nativo);
                // Left null so that a later call prepares again.
                m_nativo = nullptr;
                throw DatabaseError(Database::classify(e, Backend::SQLite), e.text(), e.nativeErrorCode(), m_sql);
            }
            m_registro.clear();
            // Quotation marks are taken out of the names, so a column is found by its bare name.
            for (int c = 0, n = sqlite3_column_count(m_nativo); c < n; ++c)
                m_registro.append(QSqlField(QString::fromUtf8(sqlite3_column_name(m_nativo, c)).remove(u'"')));
        }
        // SQLite refuses to bind to a statement that is still running, so the reset comes first.
        // It keeps the old values, which is why they are cleared separately.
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
    m_antecipada.reset();
    // A statement that names this table goes through db.select and never looks for an early read.
    if (m_sql.contains(FontesSped::TabelaUsados())) {
        m_local = db.select(m_sql, parametros);
    } else if ((m_antecipada = AntecipacoesSped::toma(m_sql, parametros))) {
        m_valido = m_antecipada->proximo();
        // The types are known once a row has arrived, so the first row is read before this test.
        if (m_antecipada->tiposComoQt()) {
            if (m_registro.isEmpty()) m_registro = m_antecipada->registro();
            return;
        }
        // A kind of column the driver gives otherwise: read as usual.
        m_antecipada.reset();
        m_valido = false;
        // The early read has left the list and been dropped, so the repeated call cannot meet it
        // again and goes on to another source.
        executa(parametros);
        return;
    } else {
        // Ends the old read before the new one starts; make_unique alone would open the second
        // while the first was still there.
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

// Moves to the next row; false means the end, and an error of the statement throws instead. Stop
// at the first false: sqlite3_step called again after the end would start the statement over.
bool CursorSped::proximo() {
    if (m_nativo) {
        const int r = sqlite3_step(m_nativo);
        m_valido = r == SQLITE_ROW;
        if (!m_valido && r != SQLITE_DONE) falhaNativa("Unable to fetch row", r);
        return m_valido;
    }
    if (m_antecipada) return m_valido = m_antecipada->proximo();
    m_valido = m_leitura ? m_leitura->next() : m_local.next();
    if (!m_valido && !m_leitura && m_local.lastError().isValid()) falha();
    return m_valido;
}

int CursorSped::indice(const char* coluna) {
    // The field asked for is nearly always the one after the last, so the search starts there.
    const std::size_t n = m_indices.size();
    for (std::size_t k = 0; k < n; ++k) {
        // With A, B and C remembered and A found last, the search for B starts at 1 and hits at
        // once. After C the start is 3, equal to n, and one subtraction brings it back to A.
        std::size_t j = m_proximoIndice + k;
        if (j >= n) j -= n;
        if (m_indices[j].first == coluna) {
            m_proximoIndice = j + 1;
            return m_indices[j].second;
        }
    }
    const int i = m_registro.indexOf(QLatin1String(coluna));
    // A missing column throws, so a misspelt name does not pass for an empty value.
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
    if (m_antecipada) return m_antecipada->valor(coluna);
    if (!m_nativo) return m_query->value(coluna);
    // sqlite3_data_count is 0 when no row is loaded, and an index outside the row gives an invalid
    // QVariant.
    if (!m_valido || coluna < 0 || coluna >= sqlite3_data_count(m_nativo)) return {};
    switch (sqlite3_column_type(m_nativo, coluna)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_nativo, coluna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_nativo, coluna));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        // SQLite's pointer lasts until the next step, so the bytes are copied into the QByteArray.
        const char* b = static_cast<const char*>(sqlite3_column_blob(m_nativo, coluna));
        return QVariant(QByteArray(b, sqlite3_column_bytes(m_nativo, coluna)));
    }
    default: {
        // The text is asked for before its length, so that sqlite3_column_bytes counts the UTF-8
        // form.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(m_nativo, coluna));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_nativo, coluna)));
    }
    }
}

QVariant CursorSped::operator[](const char* coluna) { return valor(indice(coluna)); }

// Resolves the names once, so that textos can read row after row by position without searching.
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

// The positions are computed from the cursor and the key, so both members must be declared before
// m_posicoes.
DetalhesSped::DetalhesSped(const ConsultaSped& consulta, QStringList chave)
    : m_cursor(consulta), m_chave(std::move(chave)), m_posicoes(m_cursor.posicoes(m_chave)) {}

// On SQLite the cursor only gets the per-document statement and waits for executaDocumento; on
// another backend the whole query runs now. The choice is stored first because the cursor's
// initialisation depends on it.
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

// Binds the document's key as texts in the order given, which has to be the order of the
// parameters in the statement; a different number of values throws on SQLite.
void DetalhesSped::executaDocumento(const QStringList& chaveDocumento) {
    QVariantList valores;
    valores.reserve(chaveDocumento.size());
    for (const QString& v : chaveDocumento) valores << v;
    m_cursor.executa(valores);
}

// To be called after the last document: a row still waiting then matched none of them, and
// throwing keeps it from being dropped unnoticed.
void DetalhesSped::confereFim(const QString& registro) {
    if (m_cursor.valido())
        throw DatabaseError(DbErrorKind::Other,
                            QStringLiteral("Linhas do registro %1 sem o documento correspondente").arg(registro));
}

}  // namespace vexqz
