#include "common/HostRowStream.h"

#include <QDataStream>
#include <QList>
#include <QSqlQuery>
#include <QTemporaryFile>

#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {

// The rows read back at a time from a copied host result.
constexpr int kLoteHost = 500;

// Drops the copy of a host result whatever ends the run.
struct CopiaHost {
    Database& db;
    QString tabela;
    ~CopiaHost() {
        try {
            db.execute(u"DROP TABLE "_s + tabela);
        } catch (const DatabaseError&) {
            // A copy left behind goes with the connection.
        }
    }
};

// The host's rows drained to a file of their own before the first one is handed. A read left
// open while the run writes holds the server's oldest snapshot: the old versions of the rows
// the run replaces could not be cleaned meanwhile, and every replace of a key written before
// would cost more as the run goes on. Drained, the read ends in the time it takes to fetch it,
// and the rows still never sit in memory together.
class RowsSpooled {
public:
    bool abre() { return m_arquivo.open(); }

    // Reads the whole result (streamed), answers how many rows it gave.
    int copia(Database& db, const QString& sql, const QVariantList& params) {
        QDataStream saida(&m_arquivo);
        int n = 0;
        db.forEachStreamed(sql, params, [&](const QSqlRecord& row) {
            if (n++ == 0) {
                m_modelo = row;
                m_modelo.clearValues();
            }
            for (int i = 0; i < row.count(); ++i) saida << row.value(i);
            return true;
        });
        if (saida.status() != QDataStream::Ok || !m_arquivo.flush())
            throw DatabaseError(DbErrorKind::Other, u"Não foi possível guardar as linhas lidas: "_s + m_arquivo.errorString());
        return n;
    }

    void entrega(int linhas, const std::function<bool(const QSqlRecord&)>& each) {
        m_arquivo.seek(0);
        QDataStream entrada(&m_arquivo);
        QSqlRecord row = m_modelo;
        for (int n = 0; n < linhas; ++n) {
            for (int i = 0; i < row.count(); ++i) {
                QVariant v;
                entrada >> v;
                row.setValue(i, v);
            }
            if (!each(row)) return;
        }
    }

private:
    QTemporaryFile m_arquivo;
    QSqlRecord m_modelo;
};

}  // namespace

QString mensagemConexaoPerdida(int gravados) {
    return u"Conexão com o banco de dados perdida. %1 registro(s) gravado(s)."_s.arg(gravados);
}

int forEachHostRow(Database& db, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, bool* conexaoPerdida,
                   const std::function<void()>& depois) {
    if (db.backend() != Backend::SQLite) {
        // Every row runs the same look-ups and writes: prepared once, written in batches.
        const StatementReuse reuso(db);
        WriteBatch escrita(db);
        const int antes = WriteBatch::committed(db);
        int lidas = 0;
        try {
            RowsSpooled linhas;
            if (linhas.abre()) {
                lidas = linhas.copia(db, sql, params);
                linhas.entrega(lidas, each);
            } else {
                // Without room for the copy the rows are handed as they come.
                lidas = db.forEachStreamed(sql, params, each);
            }
            if (depois) depois();
            escrita.commit();
        } catch (const DatabaseError& e) {
            if (e.kind() != DbErrorKind::Lost) throw;
            // Every later statement would fail the same way, each with an empty reason.
            reportDatabaseError(nullptr, e,
                                {{}, {}, {}, Unexpected::GoesOn, mensagemConexaoPerdida(WriteBatch::committed(db) - antes)});
            if (conexaoPerdida) *conexaoPerdida = true;
        }
        return lidas;
    }
    static int copias = 0;
    const CopiaHost copia{db, u"vexqz_linhas_host_%1"_s.arg(++copias)};
    // The copy keeps the query's order in its row ids, 1 to n.
    db.execute(u"CREATE TEMP TABLE %1 AS "_s.arg(copia.tabela) + sql, params);
    // Made after the copy, whose statement is run once only.
    const StatementReuse reuso(db);
    const QString lote = u"SELECT * FROM %1 WHERE ROWID > ? AND ROWID <= ? ORDER BY ROWID"_s.arg(copia.tabela);
    for (int desde = 0;; desde += kLoteHost) {
        QList<QSqlRecord> linhas;
        {
            QSqlQuery q = db.select(lote, {desde, desde + kLoteHost});
            while (q.next()) linhas << q.record();
        }
        for (const QSqlRecord& row : std::as_const(linhas))
            if (!each(row)) {
                if (depois) depois();
                return db.scalar(u"SELECT COUNT(*) FROM "_s + copia.tabela).toInt();
            }
        if (linhas.size() < kLoteHost) {
            if (depois) depois();
            return desde + int(linhas.size());
        }
    }
}

}  // namespace vexqz
