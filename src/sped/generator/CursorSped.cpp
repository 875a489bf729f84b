#include "sped/generator/CursorSped.h"

#include <QSqlError>

#include "platform/Database.h"

namespace vexqz {

CursorSped::CursorSped(const ConsultaSped& consulta) : m_sql(consulta.sql) { executa(consulta.parametros); }

CursorSped::CursorSped(const QString& sqlPreparado) : m_sql(sqlPreparado) {}

void CursorSped::executa(const QVariantList& parametros) {
    Database& db = gBancoDados();
    if (db.backend() == Backend::SQLite) {
        // SQLite reads forward on the database's own connection: the statement is prepared once
        // and run again with each execution's values.
        if (!m_preparado) {
            m_local = QSqlQuery(db.handle());
            m_local.setForwardOnly(true);
            if (!m_local.prepare(m_sql)) falha();
            m_preparado = true;
        }
        for (int i = 0; i < parametros.size(); ++i) m_local.bindValue(i, parametros.at(i));
        if (!m_local.exec()) falha();
    } else if (m_sql.contains(FontesSped::TabelaUsados())) {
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

QVariant CursorSped::operator[](const char* coluna) { return m_query->value(indice(coluna)); }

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
    for (int i : posicoes) out << m_query->value(i).toString();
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
