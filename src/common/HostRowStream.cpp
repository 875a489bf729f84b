#include "common/HostRowStream.h"

#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cerrno>

#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/DialogService.h"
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

HostSpoolTrial& spoolTrial() {
    static HostSpoolTrial t;
    return t;
}

// The copy of a host result that could not be kept whole: the run stops, told why.
struct CopiaFalhou {
    QString motivo;
};

// The host's rows drained to a file of their own before the first one is handed. A read left
// open while the run writes holds the server's oldest snapshot: the old versions of the rows
// the run replaces could not be cleaned meanwhile, and every replace of a key written before
// would cost more as the run goes on. Drained, the read ends in the time it takes to fetch it,
// and the rows still never sit in memory together.
class RowsSpooled {
public:
    RowsSpooled() : m_arquivo(pasta() + u"/vexqz-linhas-host-XXXXXX"_s) {}

    static QString pasta() {
        return QDir::toNativeSeparators(spoolTrial().pasta.isEmpty() ? QDir::tempPath() : spoolTrial().pasta);
    }

    int lidas() const { return m_lidas; }

    // Reads the whole result (streamed) and checks the copy is there whole before any row is
    // handed: a folder that fills cuts it short, and what is missing would come back as nulls.
    void copia(Database& db, const QString& sql, const QVariantList& params) {
        if (!m_arquivo.open()) throw CopiaFalhou{m_arquivo.errorString()};
        QDataStream saida(&m_arquivo);
        db.forEachStreamed(sql, params, [&](const QSqlRecord& row) {
            if (m_lidas++ == 0) {
                m_modelo = row;
                m_modelo.clearValues();
            }
            for (int i = 0; i < row.count(); ++i) saida << row.value(i);
            return true;
        });
        const HostSpoolTrial& teste = spoolTrial();
        const bool gravou = saida.status() == QDataStream::Ok && m_arquivo.flush();
        const qint64 escritos = m_arquivo.pos();
        if (!gravou || (teste.limite >= 0 && escritos > teste.limite))
            throw CopiaFalhou{m_arquivo.error() != QFileDevice::NoError ? m_arquivo.errorString()
                                                                         : qt_error_string(ENOSPC)};
        if (teste.corte > 0) m_arquivo.resize(qMax<qint64>(0, escritos - teste.corte));
        if (m_arquivo.size() != escritos)
            throw CopiaFalhou{u"cópia incompleta (%1 de %2 bytes)"_s.arg(m_arquivo.size()).arg(escritos)};
    }

    // Hands the rows read back, each checked whole before it is handed.
    void entrega(const std::function<bool(const QSqlRecord&)>& each) {
        if (!m_arquivo.seek(0)) throw CopiaFalhou{m_arquivo.errorString()};
        QDataStream entrada(&m_arquivo);
        QSqlRecord row = m_modelo;
        for (int n = 0; n < m_lidas; ++n) {
            for (int i = 0; i < row.count(); ++i) {
                QVariant v;
                entrada >> v;
                row.setValue(i, v);
            }
            if (entrada.status() != QDataStream::Ok)
                throw CopiaFalhou{u"linha %1 de %2 ilegível"_s.arg(n + 1).arg(m_lidas)};
            if (!each(row)) return;
        }
    }

private:
    QTemporaryFile m_arquivo;
    QSqlRecord m_modelo;
    int m_lidas = 0;
};

// Where the rows stored count from for each database's run (HostRun), and its nesting.
struct RunCount {
    int depth = 0;
    qint64 desde = 0;  // WriteBatch::rowsCommitted when the run began
};
QHash<const Database*, RunCount>& runs() {
    static QHash<const Database*, RunCount> r;
    return r;
}

}  // namespace

QString mensagemConexaoPerdida(int gravados) {
    return u"Conexão com o banco de dados perdida. %1 registro(s) gravado(s)."_s.arg(gravados);
}

QString mensagemCopiaHost(const QString& pasta, const QString& motivo, int gravados) {
    return u"Não foi possível guardar as linhas lidas na pasta %1: %2. Importação interrompida, "
           "%3 registro(s) gravado(s)."_s.arg(pasta, motivo).arg(gravados);
}

void setHostSpoolTrial(const HostSpoolTrial& trial) { spoolTrial() = trial; }

HostRun::HostRun(const Database& db) : m_db(db) {
    if (runs()[&m_db].depth++ == 0) runs()[&m_db].desde = WriteBatch::rowsCommitted(m_db);
}

HostRun::~HostRun() {
    if (const auto run = runs().find(&m_db); run != runs().end() && --run->depth <= 0) runs().erase(run);
}

int forEachHostRow(Database& db, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, bool* parada,
                   const std::function<void()>& depois) {
    if (db.backend() != Backend::SQLite) {
        // Every row runs the same look-ups and writes: prepared once, written in batches.
        const StatementReuse reuso(db);
        WriteBatch escrita(db);
        // What the run stored: the rows its units counted written and their batches committed,
        // this read's with its earlier reads' (a unit may store no such row, or several).
        const auto run = runs().constFind(&db);
        const qint64 desde = run == runs().cend() ? WriteBatch::rowsCommitted(db) : run->desde;
        const auto gravados = [&] { return int(WriteBatch::rowsCommitted(db) - desde); };
        const auto para = [&](const QString& texto) {
            WaitCursor::Pause pausa;
            DialogService::instance().message(nullptr, texto, MsgIcon::Warning);
            if (parada) *parada = true;
        };
        RowsSpooled linhas;
        try {
            try {
                linhas.copia(db, sql, params);
                linhas.entrega(each);
                if (depois) depois();
            } catch (const CopiaFalhou& f) {
                // What was handed before the damaged row stays, its batch committed first.
                escrita.commit();
                para(mensagemCopiaHost(RowsSpooled::pasta(), f.motivo, gravados()));
            }
            escrita.commit();
        } catch (const DatabaseError& e) {
            if (e.kind() != DbErrorKind::Lost) throw;
            // A connection of its own that ended (the read's) leaves the batch on the run's
            // connection open: committed now, or taken back, before the rows stored are told.
            try {
                escrita.commit();
            } catch (const DatabaseError&) {
                // Lost with the run's connection: its rows were taken back.
            }
            // Every later statement would fail the same way, each with an empty reason.
            reportDatabaseError(nullptr, e, {{}, {}, {}, Unexpected::GoesOn, mensagemConexaoPerdida(gravados())});
            if (parada) *parada = true;
        }
        return linhas.lidas();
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
