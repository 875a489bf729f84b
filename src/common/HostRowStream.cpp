#include "common/HostRowStream.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QList>
#include <QSqlField>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <postgresql/libpq-fe.h>
#include <sodium.h>
#include <utility>
#include <vector>

#include "common/ErrorReport.h"
#include "common/Texto.h"
#include "common/WaitCursor.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"
#include "platform/DialogService.h"
#include "platform/Database.h"
#include "platform/PostgresText.h"
#include "platform/ServerRows.h"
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

// The bytes of rows a block of the copy gathers before it is written with its count and checksum.
constexpr qsizetype kBlocoHost = 64 * 1024;

// What precedes each value of a row in the copy: its length, below kTamanhoLongo; kTamanhoLongo
// and the length in four bytes; or kNulo, a null with nothing after it.
constexpr unsigned char kTamanhoLongo = 0xFE;
constexpr unsigned char kNulo = 0xFF;

// What each sort of the host's query may take of the server's memory: the notes' rows are wide,
// and sorted on disk they cost the server more than the whole read otherwise.
constexpr int kMemoriaOrdenacaoMb = 128;

// What precedes each block of the copy: its bytes, its rows and the checksum of both. The copy
// ends with one of no bytes whose rows are the whole copy's.
struct CabecalhoBloco {
    quint32 bytes = 0;
    quint32 linhas = 0;
    unsigned char soma[crypto_generichash_BYTES_MIN] = {};
};
static_assert(sizeof(CabecalhoBloco) == 8 + crypto_generichash_BYTES_MIN);

CabecalhoBloco cabecalho(const QByteArray& bytes, quint32 linhas) {
    static const bool pronto = sodium_init() >= 0;
    Q_UNUSED(pronto);
    CabecalhoBloco c;
    c.bytes = quint32(bytes.size());
    c.linhas = linhas;
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, nullptr, 0, sizeof c.soma);
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(&c.linhas), sizeof c.linhas);
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<unsigned long long>(bytes.size()));
    crypto_generichash_final(&estado, c.soma, sizeof c.soma);
    return c;
}

// The host's rows drained to a file of their own before the first one is handed. A read left
// open while the run writes holds the server's oldest snapshot: the old versions of the rows
// the run replaces could not be cleaned meanwhile, and every replace of a key written before
// would cost more as the run goes on. Drained, the read ends in the time it takes to fetch it,
// and the rows still never sit in memory together: they go in blocks, each with its length,
// rows and checksum, so that a copy cut, holed or missing a block is known before its first
// row is handed, not read back as rows of empty values.
class RowsSpooled {
public:
    RowsSpooled() : m_arquivo(QDir(pasta()).filePath(u"vexqz-linhas-host-XXXXXX"_s)) {}

    // The folder the copies go to. A TMPDIR naming no folder leaves Qt's temporary path empty:
    // the folder tried is still the one named, never the current or the root one.
    static QString pasta() {
        QString p = spoolTrial().pasta.isEmpty() ? QDir::tempPath() : spoolTrial().pasta;
        if (p.isEmpty()) p = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
        if (p.isEmpty()) p = u"/tmp"_s;
        return QDir::toNativeSeparators(p);
    }

    int lidas() const { return m_lidas; }
    // The tables the read found with no statistics that the program's user may not analyse.
    const QStringList& semEstatisticas() const { return m_semEstatisticas; }

    // Reads the whole result (streamed) and reads the copy back whole before any row is
    // handed: a folder that fills cuts it short, and what is missing would come back as nulls.
    // The rows go as the server wrote them, each value its length (or null) and its text: read
    // once when handed, into the values the driver would have given.
    void copia(Database& db, const QString& sql, const QVariantList& params) {
        if (!QFileInfo(pasta()).isDir()) throw CopiaFalhou{u"pasta não encontrada"_s};
        if (!m_arquivo.open()) throw CopiaFalhou{fileErrorText(m_arquivo)};
        const HostSpoolTrial& teste = spoolTrial();
        const qsizetype tamanhoBloco = teste.bloco > 0 ? teste.bloco : kBlocoHost;
        QList<qint64> blocos;  // where each block begins, for a trial's damage only
        QByteArray bloco;
        bloco.reserve(tamanhoBloco + 4096);
        quint32 linhasBloco = 0;
        bool gravou = true;
        const auto grava = [&](quint32 linhas) {
            if (teste.dano) blocos << m_arquivo.pos();
            const CabecalhoBloco c = cabecalho(bloco, linhas);
            gravou = gravou &&
                     m_arquivo.write(reinterpret_cast<const char*>(&c), sizeof c) == qint64(sizeof c) &&
                     m_arquivo.write(bloco) == bloco.size();
            bloco.resize(0);
        };
        m_precisao = db.handle().numericalPrecisionPolicy();
        forEachServerRow(
            db, sql, params,
            [&](const pg_result* row) {
                if (m_lidas++ == 0) modelo(row);
                if (!gravou) return;
                for (int i = 0; i < int(m_tipos.size()); ++i) {
                    if (PQgetisnull(row, 0, i)) {
                        bloco.append(char(kNulo));
                        continue;
                    }
                    const int n = PQgetlength(row, 0, i);
                    if (n < kTamanhoLongo) {
                        bloco.append(char(n));
                    } else {
                        const quint32 longo = quint32(n);
                        bloco.append(char(kTamanhoLongo));
                        bloco.append(reinterpret_cast<const char*>(&longo), sizeof longo);
                    }
                    // With its closing nul: read back in place.
                    bloco.append(PQgetvalue(row, 0, i), n + 1);
                }
                ++linhasBloco;
                if (bloco.size() >= tamanhoBloco) grava(std::exchange(linhasBloco, 0));
            },
            [] { LongRun::pulse(); }, kMemoriaOrdenacaoMb, &m_semEstatisticas);
        if (linhasBloco > 0) grava(linhasBloco);
        grava(quint32(m_lidas));
        gravou = gravou && m_arquivo.flush();
        if (!gravou || (teste.limite >= 0 && m_arquivo.pos() > teste.limite))
            throw CopiaFalhou{m_arquivo.error() != QFileDevice::NoError ? fileErrorText(m_arquivo)
                                                                         : fileErrorText(ENOSPC)};
        if (teste.corte > 0) m_arquivo.resize(qMax<qint64>(0, m_arquivo.pos() - teste.corte));
        if (teste.dano) teste.dano(m_arquivo, blocos);
        // Read back as the rows will be, each block checked; a second read, but of a file the
        // system has just written and still holds.
        if (!m_arquivo.seek(0)) throw CopiaFalhou{fileErrorText(m_arquivo)};
        quint32 linhas = 0;
        while (const auto b = leBloco(bloco)) {
            linhas += *b;
            LongRun::pulse();
        }
        if (linhas != quint32(m_lidas))
            throw CopiaFalhou{u"cópia danificada (%1 linhas de %2)"_s.arg(linhas).arg(m_lidas)};
    }

    // Hands the rows read back, block by block, each block checked again before its rows are
    // handed (a copy damaged since it was read back stops the run at that block). One record
    // carries every row, its values set in place.
    void entrega(const std::function<bool(const QSqlRecord&)>& each) {
        if (!m_arquivo.seek(0)) throw CopiaFalhou{fileErrorText(m_arquivo)};
        QByteArray bloco;
        QSqlRecord row = m_modelo;
        const int colunas = int(m_tipos.size());
        int entregues = 0;
        while (const auto linhas = leBloco(bloco)) {
            const char* p = bloco.constData();
            const char* const fim = p + bloco.size();
            const auto ilegivel = [&] { return CopiaFalhou{u"linha %1 de %2 ilegível"_s.arg(entregues + 1).arg(m_lidas)}; };
            for (quint32 n = 0; n < *linhas; ++n) {
                for (int i = 0; i < colunas; ++i) {
                    if (p >= fim) throw ilegivel();
                    const unsigned char marca = static_cast<unsigned char>(*p++);
                    if (marca == kNulo) {
                        row.setValue(i, m_nulos.at(i));
                        continue;
                    }
                    quint32 tamanho = marca;
                    if (marca == kTamanhoLongo) {
                        if (fim - p < qsizetype(sizeof tamanho)) throw ilegivel();
                        std::memcpy(&tamanho, p, sizeof tamanho);
                        p += sizeof tamanho;
                    }
                    if (quint64(fim - p) <= tamanho || p[tamanho] != '\0') throw ilegivel();
                    row.setValue(i, pgtext::value(m_tipos[std::size_t(i)], p, qsizetype(tamanho), m_precisao));
                    p += tamanho + 1;
                }
                ++entregues;
                // Each host row is a step of the import taking it.
                LongRun::pulse();
                if (!each(row)) return;
            }
            if (p != fim) throw CopiaFalhou{u"bloco da linha %1 ilegível"_s.arg(entregues)};
        }
    }

private:
    // The next block of the copy into bloco, checked: its rows; nothing at the copy's end, after
    // checking that the end tells the rows written and that nothing follows it.
    std::optional<quint32> leBloco(QByteArray& bloco) {
        const auto cortada = [this] {
            return CopiaFalhou{u"cópia incompleta (cortada em %1 bytes)"_s.arg(m_arquivo.size())};
        };
        CabecalhoBloco c;
        const qint64 inicio = m_arquivo.pos();
        if (m_arquivo.read(reinterpret_cast<char*>(&c), sizeof c) != qint64(sizeof c)) throw cortada();
        // A length the rest of the file cannot hold is a cut or a damaged length: no room is asked for it.
        if (c.bytes > m_arquivo.size() - m_arquivo.pos()) throw cortada();
        bloco.resize(c.bytes);
        if (m_arquivo.read(bloco.data(), c.bytes) != qint64(c.bytes)) throw cortada();
        const CabecalhoBloco lido = cabecalho(bloco, c.linhas);
        if (std::memcmp(lido.soma, c.soma, sizeof c.soma) != 0)
            throw CopiaFalhou{u"cópia danificada (bloco em %1 bytes)"_s.arg(inicio)};
        if (c.bytes > 0) return c.linhas;
        if (c.linhas != quint32(m_lidas) || !m_arquivo.atEnd())
            throw CopiaFalhou{u"cópia danificada (fim em %1 bytes)"_s.arg(inicio)};
        return std::nullopt;
    }

    // The record the rows are handed in, from the result's columns, as the driver would make it.
    void modelo(const pg_result* r) {
        for (int i = 0, n = PQnfields(r); i < n; ++i) {
            const Oid tipo = PQftype(r, i);
            m_tipos.push_back(tipo);
            m_modelo.append(QSqlField(QString::fromUtf8(PQfname(r, i)), QMetaType(pgtext::columnType(tipo))));
            m_nulos << pgtext::value(tipo, nullptr, 0);
        }
    }

    QTemporaryFile m_arquivo;
    QSqlRecord m_modelo;
    std::vector<Oid> m_tipos;  // each column's type on the server
    QVariantList m_nulos;      // each column's null, of its kind
    QSql::NumericalPrecisionPolicy m_precisao = QSql::LowPrecisionDouble;
    int m_lidas = 0;
    QStringList m_semEstatisticas;
};

// Tells, once in the program's life for each table, the tables a host read found with no
// statistics that the program's user may not analyse: the server's administrator's to do.
void avisaSemEstatisticas(const QStringList& tabelas) {
    static QSet<QString> avisadas;
    QStringList novas;
    for (const QString& t : tabelas)
        if (!avisadas.contains(t)) novas << t;
    if (novas.isEmpty()) return;
    for (const QString& t : std::as_const(novas)) avisadas.insert(t);
    WaitCursor::Pause pausa;
    DialogService::instance().message(nullptr, mensagemSemEstatisticas(novas), MsgIcon::Warning);
}

// The folder SQLite writes its temporary tables to: the first of its own choices that is a
// folder it may write in.
QString pastaTemporariaSqlite() {
    const QStringList escolhas{qEnvironmentVariable("SQLITE_TMPDIR"), qEnvironmentVariable("TMPDIR"), u"/var/tmp"_s,
                         u"/usr/tmp"_s, u"/tmp"_s};
    for (const QString& p : escolhas) {
        const QFileInfo f(p);
        if (!p.isEmpty() && f.isDir() && f.isWritable()) return QDir::toNativeSeparators(p);
    }
    return u"."_s;
}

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

QString mensagemSemEstatisticas(const QStringList& tabelas) {
    return u"Tabelas sem estatísticas no servidor: %1. O usuário do programa não pode gerá-las (só o dono da "
           "tabela ou do banco de dados pode), e a importação as lê sem elas. Para que o servidor planeje bem as "
           "leituras, o administrador do servidor deve executar:\nANALYZE %2;"_s
        .arg(tabelas.join(u", "_s), tabelas.join(u", "_s));
}

QString mensagemCopiaHost(const QString& pasta, const QString& motivo, int gravados) {
    return appendSentence(u"Não foi possível guardar as linhas lidas na pasta %1: "_s.arg(pasta) + motivo,
                          u"Importação interrompida, %1 registro(s) gravado(s)."_s.arg(gravados));
}

void setHostSpoolTrial(const HostSpoolTrial& trial) { spoolTrial() = trial; }

HostRun::HostRun(const Database& db) : m_db(db) {
    if (runs()[&m_db].depth++ == 0) runs()[&m_db].desde = WriteBatch::rowsCommitted(m_db);
}

bool HostRun::underWay(const Database& db) { return runs().contains(&db); }

HostRun::~HostRun() {
    if (const auto run = runs().find(&m_db); run != runs().end() && --run->depth <= 0) runs().erase(run);
}

int forEachHostRow(Database& db, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, bool* parada,
                   const std::function<void()>& depois) {
    // What the run stored: the rows its units counted written and their batches committed,
    // this read's with its earlier reads' (a unit may store no such row, or several).
    const auto run = runs().constFind(&db);
    const qint64 desde = run == runs().cend() ? WriteBatch::rowsCommitted(db) : run->desde;
    // A read alone is a run of its own while it lasts.
    const HostRun dentro(db);
    const auto gravados = [&] { return int(WriteBatch::rowsCommitted(db) - desde); };
    const auto para = [&](const QString& texto) {
        WaitCursor::Pause pausa;
        DialogService::instance().message(nullptr, texto, MsgIcon::Warning);
        if (parada) *parada = true;
    };
    if (db.backend() != Backend::SQLite) {
        // Every row runs the same look-ups and writes: prepared once, written in batches.
        const StatementReuse reuso(db);
        WriteBatch escrita(db);
        RowsSpooled linhas;
        try {
            try {
                linhas.copia(db, sql, params);
                avisaSemEstatisticas(linhas.semEstatisticas());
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
    // The copy keeps the query's order in its row ids, 1 to n. SQLite keeps it in its own
    // temporary folder: one that is full stops the run before its first row, the folder named.
    try {
        // A trial's folder that fills: the temporary tables may take no more pages than its bytes.
        const qint64 limite = spoolTrial().limite;
        const auto paginas = [&db](qint64 n) { db.execute(u"PRAGMA temp.max_page_count = %1"_s.arg(n)); };
        const auto semLimite = qScopeGuard([&] {
            if (limite < 0) return;
            try {
                paginas(std::numeric_limits<quint32>::max() - 1);
            } catch (const DatabaseError&) {
                // Gone with the connection.
            }
        });
        if (limite >= 0) {
            const qint64 pagina = qMax<qint64>(1, db.scalar(u"PRAGMA temp.page_size"_s).toLongLong());
            paginas(qMax<qint64>(1, limite / pagina));
        }
        db.execute(u"CREATE TEMP TABLE %1 AS "_s.arg(copia.tabela) + sql, params);
    } catch (const DatabaseError& e) {
        if (e.nativeCode() != QLatin1String("13")) throw;  // SQLITE_FULL: "database or disk is full"
        para(mensagemCopiaHost(pastaTemporariaSqlite(), fileErrorText(ENOSPC), gravados()));
        return 0;
    }
    // Made after the copy, whose statement is run once only.
    const StatementReuse reuso(db);
    const QString lote = u"SELECT * FROM %1 WHERE ROWID > ? AND ROWID <= ? ORDER BY ROWID"_s.arg(copia.tabela);
    // One record carries every row, its values set in place from the chunk's, read one after the other.
    QSqlRecord row;
    QVariantList valores;
    for (int desde = 0;; desde += kLoteHost) {
        valores.clear();
        int linhas = 0;
        {
            QSqlQuery q = db.select(lote, {desde, desde + kLoteHost});
            if (desde == 0) row = q.record();
            valores.reserve(qsizetype(kLoteHost) * row.count());
            while (q.next()) {
                for (int i = 0; i < row.count(); ++i) valores << q.value(i);
                ++linhas;
            }
        }
        for (int l = 0; l < linhas; ++l) {
            for (int i = 0; i < row.count(); ++i) row.setValue(i, valores.at(qsizetype(l) * row.count() + i));
            LongRun::pulse();
            if (!each(row)) {
                if (depois) depois();
                return db.scalar(u"SELECT COUNT(*) FROM "_s + copia.tabela).toInt();
            }
        }
        if (linhas < kLoteHost) {
            if (depois) depois();
            return desde + linhas;
        }
    }
}

}  // namespace vexqz
