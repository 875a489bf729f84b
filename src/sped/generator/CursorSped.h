#pragma once
// A forward read of one source with its columns found by name once, so a record's
// fields are read by name without searching the row for every field of every line. The
// read streams (StreamedRead): on PostgreSQL each open cursor runs on a reader connection of
// its own, so documents and their details are read side by side and none is held whole; a
// read the run sent ahead (AntecipacoesSped) is taken instead of reading anew.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtSql/qtsqlglobal.h>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Database.h"
#include "sped/generator/FontesSped.h"

struct sqlite3_stmt;
struct pg_result;

namespace vexqz {

// A read sent to the server before the writer reaches it, on a connection of its own, so the
// server joins and sorts its rows while the program writes what comes before them; the rows
// are then taken one at a time, as a streamed read hands them, and given as Qt's driver gives
// them. Only on PostgreSQL outside a transaction, where a long read streams on a reader anyway.
class LeituraAntecipada {
public:
    // Sends the statement; null when it cannot go ahead (then the writer reads it as usual,
    // and that read tells any fault).
    static std::unique_ptr<LeituraAntecipada> envia(const ConsultaSped& consulta);
    ~LeituraAntecipada();
    LeituraAntecipada(const LeituraAntecipada&) = delete;
    LeituraAntecipada& operator=(const LeituraAntecipada&) = delete;
    bool mesma(const QString& sql, const QVariantList& parametros) const {
        return sql == m_consulta.sql && parametros == m_consulta.parametros;
    }
    // Moves to the next row; false after the last. A failure throws DatabaseError.
    bool proximo();
    QVariant valor(int coluna) const;
    // The columns' names, known once the first answer came.
    const QSqlRecord& registro() const { return m_registro; }
    // Whether every column of the row at hand is of a kind given here as the driver gives it.
    bool tiposComoQt() const;

private:
    explicit LeituraAntecipada(const ConsultaSped& consulta) : m_consulta(consulta) {}
    [[noreturn]] void falha(pg_result* resposta);
    ConsultaSped m_consulta;
    std::unique_ptr<Database> m_conexao;
    pg_result* m_linha = nullptr;
    bool m_fim = false;
    QSqlRecord m_registro;
    QSql::NumericalPrecisionPolicy m_precisao = QSql::LowPrecisionDouble;
};

// The reads a run sent ahead, while the run lasts: a cursor whose statement and values are those
// of one of them takes it instead of reading anew.
class AntecipacoesSped {
public:
    AntecipacoesSped();
    ~AntecipacoesSped();
    AntecipacoesSped(const AntecipacoesSped&) = delete;
    AntecipacoesSped& operator=(const AntecipacoesSped&) = delete;
    // Whether reads can go ahead now (a server, outside a transaction).
    static bool possivel();
    void envia(const ConsultaSped& consulta);
    static std::unique_ptr<LeituraAntecipada> toma(const QString& sql, const QVariantList& parametros);

private:
    std::vector<std::unique_ptr<LeituraAntecipada>> m_leituras;
    AntecipacoesSped* m_anterior = nullptr;
};

class CursorSped {
public:
    explicit CursorSped(const ConsultaSped& consulta);
    ~CursorSped();
    CursorSped(const CursorSped&) = delete;
    CursorSped& operator=(const CursorSped&) = delete;
    // A statement named now and run by executa.
    explicit CursorSped(const QString& sqlPreparado);
    void executa(const QVariantList& parametros);
    // Moves to the next row; false after the last.
    bool proximo();
    bool valido() const { return m_valido; }
    // The column's value in the current row; a column the source lacks is an error.
    QVariant operator[](const char* coluna);
    // Positions of several columns, and their values as text, for comparing document keys.
    QVector<int> posicoes(const QStringList& colunas) const;
    QStringList textos(const QVector<int>& posicoes) const;

private:
    int indice(const char* coluna);
    QVariant valor(int coluna) const;
    [[noreturn]] void falha() const;
    [[noreturn]] void falhaNativa(const char* etapa, int codigo) const;
    QString m_sql;
    // On SQLite the statement is SQLite's own, on the driver's connection, prepared once and run
    // again with each execution's values: Qt's driver would describe every column anew at each
    // execution and copy every value of every row, where the writer reads each value once.
    sqlite3_stmt* m_nativo = nullptr;
    // A source over the run's scratch table, a temporary one, is read on the database's own
    // connection, the only one that sees it (its rows are the registers used: few).
    QSqlQuery m_local;
    std::unique_ptr<StreamedRead> m_leitura;
    std::unique_ptr<LeituraAntecipada> m_antecipada;
    const QSqlQuery* m_query = &m_local;
    QSqlRecord m_registro;
    // Column name (the caller's literal, compared by address) and position, in the order
    // the writer first asked for them; it asks in the same order on every row.
    std::vector<std::pair<const char*, int>> m_indices;
    std::size_t m_proximoIndice = 0;
    bool m_valido = false;
};

// The details of the documents of one establishment, read side by side with the documents:
// each call takes the rows of one document (same key, in the same order as the documents)
// and leaves the cursor on the first row of the next.
class DetalhesSped {
public:
    DetalhesSped(const ConsultaSped& consulta, QStringList chave);
    // The same where SQLite reads each document's rows by themselves (porDocumento: its key
    // bound in the order of chave; see FontesSped).
    DetalhesSped(const ConsultaSped& consulta, const QString& porDocumento, QStringList chave);
    template <typename F>
    void doDocumento(const QStringList& chaveDocumento, F&& escreve) {
        if (m_porDocumento) executaDocumento(chaveDocumento);
        while (m_cursor.valido() && (m_porDocumento || m_cursor.textos(m_posicoes) == chaveDocumento)) {
            escreve(m_cursor);
            m_cursor.proximo();
        }
    }
    // Passes over the rows of a document that writes none.
    void pulaDocumento(const QStringList& chaveDocumento) {
        if (!m_porDocumento) doDocumento(chaveDocumento, [](CursorSped&) {});
    }
    // Every row must have met its document; a row left over means the two orders parted.
    void confereFim(const QString& registro);

private:
    void executa(const QVariantList& parametros);
    void executaDocumento(const QStringList& chaveDocumento);
    bool m_porDocumento = false;
    CursorSped m_cursor;
    QStringList m_chave;
    QVector<int> m_posicoes;
};

}  // namespace vexqz
