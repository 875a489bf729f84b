#include "in86/frame/ImportacaoTextoIN86.h"

#include <QDate>
#include <limits>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"
#include "tools/Consulta.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "in86/frame/LayoutIN86.h"
#include "files/TextLineReader.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/ReplaceInGroups.h"
#include "platform/RowWatch.h"
#include "platform/StatementReuse.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// A date of eight digits YYYYMMDD that exists in the calendar. Read by hand: parsing by a
// format string costs more than the rest of a line's checks together.
bool dataValida(const QString& t) {
    if (!onlyDigits(t)) return false;
    if (t.size() != 8) return QDate::fromString(t, u"yyyyMMdd"_s).isValid();
    const auto d = [&t](int i) { return t.at(i).unicode() - u'0'; };
    return QDate::isValid(d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3), d(4) * 10 + d(5), d(6) * 10 + d(7));
}

}  // namespace

ImportadorTextoIN86::ImportadorTextoIN86(LayoutImportacao layout) : m_layout(std::move(layout)) {}

void ImportadorTextoIN86::informa(const QString& texto) {
    if (ocorrencia) ocorrencia(texto);
}

std::optional<Valor> NumeroImplicito(const QString& trecho, int decimais) {
    const QString t = trecho.trimmed();
    if (!onlyDigits(t) || t.size() > 18) return std::nullopt;
    __int128 fator = 1;
    for (int i = 0; i < decimais; ++i) fator *= 10;
    const __int128 raw = __int128(t.toLongLong()) * Valor::kEscala / fator;
    // Beyond the fixed point's range the value cannot be kept.
    if (raw > __int128(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return Valor::fromRaw(std::int64_t(raw));
}

bool VerificaCampo(const VerificacaoCampo& v, const QString& trecho) {
    switch (v.tipo) {
    case Verificacao::NaoBranco: return !trecho.trimmed().isEmpty();
    case Verificacao::DataOuZeros:
        if (trecho == u"00000000"_s) return true;
        [[fallthrough]];
    case Verificacao::Data: return dataValida(trecho);
    case Verificacao::Numerico: return onlyDigits(trecho.trimmed());
    case Verificacao::Opcoes: return v.opcoes.contains(trecho);
    case Verificacao::Funcao: return false;  // answered with the whole line by the importer
    }
    return false;
}

namespace {
const QString kRecusaLinha = u", registro não será aceito. Linha "_s;
}  // namespace

QList<VerificacaoCampo> VerificacoesPadrao(const LayoutImportacao& l) {
    return {VerificacaoRecusa(l.data.inicio, l.data.largura, Verificacao::Data, u"Data inválida"_s),
            {l.codigo.inicio, l.codigo.largura, Verificacao::NaoBranco, l.msgCodigoBranco}};
}

QList<CampoImportacao> CamposImportacao(const QString& tabela, const QStringList& colunas,
                                        const QHash<QString, int>& decimais) {
    QList<CampoImportacao> l;
    const LayoutIN86 arquivo = LayoutArquivo(tabela);
    for (qsizetype i = 0; i < arquivo.campos.size() && i < colunas.size(); ++i) {
        const CampoLayout& c = arquivo.campos.at(i);
        const bool numero = c.tipo == 'N' && !c.descricao.startsWith(u"Data"_s);
        l << CampoImportacao{c.inicio, c.largura(), colunas.at(i), numero ? decimais.value(colunas.at(i), 2) : -1};
    }
    return l;
}

QString ColunaFixa(const ColunasFixas& fixos, const QString& coluna) {
    for (const auto& [nome, valor] : fixos)
        if (nome == coluna) return valor.toString();
    return {};
}

VerificacaoCampo VerificacaoRecusa(int inicio, int largura, Verificacao tipo, const QString& mensagem,
                                   const QStringList& opcoes) {
    return VerificacaoCampo{inicio, largura, tipo, mensagem + kRecusaLinha, opcoes};
}

LayoutImportacao LayoutCodigoDescricao(const QString& tabela, const QString& colunaCodigo, int larguraCodigo,
                                       const QString& msgCodigoBranco) {
    LayoutImportacao l;
    l.tabela = tabela;
    l.tamanhos = {8 + larguraCodigo + 45};
    l.data = {1, 8, u"DATAATUALIZACAO"_s};
    l.codigo = {9, larguraCodigo, colunaCodigo};
    l.msgCodigoBranco = msgCodigoBranco + kRecusaLinha;
    l.campos = {l.data, l.codigo, {9 + larguraCodigo, 45, u"DESCRICAO"_s}};
    return l;
}

namespace {

// The cause of a database error as the list shows it: the database's own words where it
// gave them, the locked-record message for a row held by another station.
QString causa(const DatabaseError& e) { return e.userMessage().simplified(); }

DatabaseError erroDe(const QSqlQuery& q, const QString& sql, Backend backend, DbAccess acesso) {
    const QSqlError e = q.lastError();
    const QString texto = e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText();
    return DatabaseError(Database::classify(e, backend), texto, e.nativeErrorCode(), sql, acesso);
}

// A statement run many times, prepared once.
class Comando {
public:
    // It runs past the database's roads, so it names for its errors whether it writes.
    Comando(const Database& db, QString sql, DbAccess acesso = DbAccess::Write)
        : m_db(db), m_q(db.handle()), m_sql(std::move(sql)), m_backend(db.backend()), m_acesso(acesso) {
        if (!m_q.prepare(m_sql)) throw erroDe(m_q, m_sql, m_backend, m_acesso);
    }
    QSqlQuery& executa(const QVariantList& valores) {
        // A bound value stays bound from one run to the next, and Qt's bind costs more than
        // the statement's own work on a short row: only what changed is bound again (the
        // company and the window's columns are bound once for the whole file).
        if (m_ligados.size() != valores.size()) m_ligados = QVariantList(valores.size());
        for (int i = 0; i < valores.size(); ++i) {
            if (mesmoTexto(m_ligados.at(i), valores.at(i))) continue;
            m_q.bindValue(i, valores.at(i));
            m_ligados[i] = valores.at(i);
        }
        if (!m_q.exec()) throw erroDe(m_q, m_sql, m_backend, m_acesso);
        // Run on the driver's connection past the database's own roads: the row watches are told.
        RowWatch::noteWrite(m_db, m_sql, valores);
        return m_q;
    }

private:
    // Two texts bound alike: the same characters, and both NULL or neither. Values of other
    // types are always bound again.
    static bool mesmoTexto(const QVariant& a, const QVariant& b) {
        if (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString) return false;
        const auto* x = static_cast<const QString*>(a.constData());
        const auto* y = static_cast<const QString*>(b.constData());
        return x->isNull() == y->isNull() && *x == *y;
    }

    const Database& m_db;
    QSqlQuery m_q;
    QString m_sql;
    Backend m_backend;
    DbAccess m_acesso;
    QVariantList m_ligados;  // what each position holds now
};

// The open batch of a run. Lines are committed kLinhasPorCommit at a time for speed, and the
// batch's written lines are kept until it commits. A line the database refuses (or whose
// look-up fails) undoes the whole transaction: the batch's earlier lines are then written
// again and committed at once, so the error fails its own line only, whatever the database
// undid (a statement, a trigger's ROLLBACK, a full disk, a failed commit), and a line once
// taken is never lost unnamed.
// On PostgreSQL the lines go kGrupo at a time as one group's statements (sendReplacedAhead: a
// DELETE of their keys and an INSERT of their rows), sent ahead without waiting for the
// server's answers, which are read before the next read of the run and before the batch
// commits. A group refused there is written again one line at a time, so that the line refused
// is told through `recusada` and dropped, and the batch's other lines are written again: it
// still fails alone.
class Lote {
public:
    struct Linha {
        qint64 numero;
        QVariantList chave, valores;
        QString codigo;  // the key as listed
        bool sozinha = false;  // written alone: its group was refused
    };
    using Recusada = std::function<void(const Linha&, const DatabaseError&)>;
    // Lines to a group: a few statements of many rows each cost the server far less than two
    // statements a line.
    static constexpr int kGrupo = 256;
    Lote(Database& db, const QString& remove, const QString& insert, ReplacedShape forma, Recusada recusada)
        : m_db(db),
          m_remove(remove),
          m_insert(insert),
          m_exclui(db, remove),
          m_insere(db, insert),
          m_forma(std::move(forma)),
          m_adiante(db.backend() == Backend::PostgreSQL),
          m_recusada(std::move(recusada)) {}

    void abre() { m_db.begin(); }
    // Takes the line into the batch. On SQLite it is written at once, and a failure thrown here
    // is the line's own; on PostgreSQL it goes with its group, refused later at sincroniza.
    void toma(Linha linha) {
        if (!m_adiante) grava(linha.chave, linha.valores);
        m_linhas.push_back(std::move(linha));
        if (!m_adiante) m_escritas = m_linhas.size();
        else if (m_linhas.size() - m_escritas >= kGrupo) envia(false, nullptr, nullptr);
    }
    bool cheio() const { return m_linhas.size() >= ImportadorTextoIN86::kLinhasPorCommit; }
    qsizetype pendentes() const { return m_linhas.size(); }

    // Writes the lines not written yet and reads the answers of those sent ahead. A line refused
    // is told and dropped, and the batch's other lines written again. Empty when the run goes
    // on; else why the batch's lines are lost.
    QString sincroniza() {
        for (;;) {
            int posicao = -1;
            qsizetype sozinha = -1;  // the line being written at once
            try {
                if (m_refazer) {
                    m_refazer = false;
                    m_db.rollback();
                    m_enviadas.clear();
                    m_escritas = 0;
                    m_db.begin();
                }
                envia(true, &posicao, &sozinha);
                // Part of a group went without the rest: nothing of the transaction is kept.
                if (m_refazer) continue;
                syncAhead(m_db, &posicao);
                m_enviadas.clear();
                return {};
            } catch (const DatabaseError& e) {
                Enviada alvo{-1, -1};
                if (sozinha >= 0) alvo = {sozinha, sozinha};
                else if (posicao >= 0 && posicao < qsizetype(m_enviadas.size())) alvo = m_enviadas[size_t(posicao)];
                m_enviadas.clear();
                // A line written again that fails on SQLite, the connection ended, or a failure of
                // no line of the batch (a new transaction refused): the batch is lost.
                if (!m_adiante || e.kind() == DbErrorKind::Lost || alvo.primeira < 0 || alvo.primeira >= m_linhas.size()) {
                    m_db.rollback();
                    return causa(e);
                }
                if (alvo.primeira == alvo.ultima) {
                    m_recusada(m_linhas.at(alvo.primeira), e);
                    m_linhas.removeAt(alvo.primeira);
                } else {
                    for (qsizetype i = alvo.primeira; i <= alvo.ultima; ++i) m_linhas[i].sozinha = true;
                }
                m_refazer = true;
            }
        }
    }

    // Undoes the failed line with the transaction, keeping the batch's other lines. Empty
    // when the run goes on; else why those lines are lost.
    QString desfazLinha() {
        m_refazer = true;
        return confirma(true);
    }

    // Commits the batch (and opens the next one when reabre). Empty when done; else why
    // its lines are lost.
    QString confirma(bool reabre) {
        for (int vez = 0;; ++vez) {
            if (const QString c = sincroniza(); !c.isEmpty()) return c;
            try {
                m_db.commit();
                m_linhas.clear();
                m_escritas = 0;
                if (reabre) m_db.begin();
                return {};
            } catch (const DatabaseError& e) {
                if (vez > 0) {
                    m_db.rollback();
                    return causa(e);
                }
                m_refazer = true;
            }
        }
    }

    // "Linhas de <first> a <last> não gravadas" for a batch that could not be kept.
    QString perdidas() const {
        if (m_linhas.isEmpty()) return {};
        return u"Linhas de "_s + QString::number(m_linhas.first().numero) + u" a "_s +
               QString::number(m_linhas.last().numero) + u" não gravadas"_s;
    }
    void descarta() {
        m_linhas.clear();
        m_escritas = 0;
    }

private:
    // The batch's lines a statement sent ahead and not yet answered writes, first to last.
    struct Enviada {
        qsizetype primeira, ultima;
    };

    void grava(const QVariantList& chave, const QVariantList& valores) {
        m_exclui.executa(chave);
        m_insere.executa(valores);
    }

    // Sends the lines not written yet: lines in groups, a line whose group was refused alone
    // (at once when it cannot be sent ahead: *sozinha names it while it runs). todas false
    // sends full groups only, and nothing that waits for the server.
    void envia(bool todas, int* posicao, qsizetype* sozinha) {
        while (!m_refazer && m_escritas < m_linhas.size()) {
            qsizetype fim = m_escritas;
            if (m_adiante)
                while (fim < m_linhas.size() && !m_linhas.at(fim).sozinha && fim - m_escritas < kGrupo) ++fim;
            if (fim > m_escritas) {
                if (!todas && fim - m_escritas < kGrupo) return;
                QList<ReplacedRow> linhas;
                linhas.reserve(fim - m_escritas);
                for (qsizetype i = m_escritas; i < fim; ++i) linhas.append({m_linhas.at(i).chave, m_linhas.at(i).valores});
                int enviadas = 0;
                try {
                    enviadas = sendReplacedAhead(m_db, m_forma, linhas);
                } catch (const DatabaseError&) {
                    // Part of the group went: the transaction is written again, the group's
                    // lines alone.
                    for (qsizetype i = m_escritas; i < fim; ++i) m_linhas[i].sozinha = true;
                    m_refazer = true;
                    return;
                }
                if (enviadas > 0) {
                    m_enviadas.insert(m_enviadas.end(), size_t(enviadas), Enviada{m_escritas, fim - 1});
                    m_escritas = fim;
                    continue;
                }
                for (qsizetype i = m_escritas; i < fim; ++i) m_linhas[i].sozinha = true;
            }
            if (!todas) return;
            escreveSozinha(m_escritas, posicao, sozinha);
            ++m_escritas;
        }
    }

    // Writes the line at `indice` alone: sent ahead where it can go so, else at once after those
    // sent ahead are answered.
    void escreveSozinha(qsizetype indice, int* posicao, qsizetype* sozinha) {
        const Linha& l = m_linhas.at(indice);
        if (m_adiante) {
            qsizetype enviadas = 0;
            for (const auto& [sql, valores] : {std::pair{&m_remove, &l.chave}, std::pair{&m_insert, &l.valores}}) {
                if (!sendAhead(m_db, *sql, *valores)) break;
                m_enviadas.push_back({indice, indice});
                ++enviadas;
            }
            if (enviadas == 2) return;
            // Those sent are answered (the line's delete too, if it went), then it runs whole.
            syncAhead(m_db, posicao);
            m_enviadas.clear();
        }
        *sozinha = indice;
        grava(l.chave, l.valores);
        *sozinha = -1;
    }

    Database& m_db;
    QString m_remove, m_insert;
    Comando m_exclui, m_insere;
    ReplacedShape m_forma;
    bool m_adiante;  // writes sent ahead (PostgreSQL)
    Recusada m_recusada;
    QList<Linha> m_linhas;
    qsizetype m_escritas = 0;  // the lines sent or written in the open transaction
    // The transaction lost what was written (a line refused, a commit failed): it is undone, and
    // every line of the batch written again.
    bool m_refazer = false;
    // The lines of each write sent ahead and not yet answered, in order.
    std::vector<Enviada> m_enviadas;
};

}  // namespace

ResultadoImportacaoTexto ImportadorTextoIN86::importa(const QString& caminho) {
    QFile arquivo(caminho);
    QString recusa;
    if (!openInput(arquivo, &recusa))
        throw ErroArquivo(!recusa.isEmpty() ? recusa
                                            : u"Não foi possível abrir o arquivo "_s + caminho + u": "_s + fileErrorText(arquivo));
    return importa(arquivo, caminho);
}

ResultadoImportacaoTexto ImportadorTextoIN86::importa(QIODevice& arquivo, const QString& caminho) {
    ResultadoImportacaoTexto r;
    qsizetype maior = 0;
    for (int t : std::as_const(m_layout.tamanhos)) maior = std::max<qsizetype>(maior, t);
    TextLineReader leitor(arquivo, caminho, maior);
    informa(u"Processando Arquivo "_s + caminho);
    const QString empresa = gSessao().gCodigoEmp;
    QStringList colunas{u"CODIGOEMP"_s};
    QVariantList valoresFixos{empresa};
    for (const auto& [coluna, valor] : std::as_const(fixos)) {
        colunas << coluna;
        valoresFixos << valor;
    }
    for (const CampoImportacao& c : m_layout.campos) colunas << c.coluna;
    const QString insert = u"INSERT INTO "_s + m_layout.tabela + u" ("_s + colunas.join(u", "_s) + u") VALUES ("_s +
                           QStringList(colunas.size(), u"?"_s).join(u", "_s) + u')';
    // The row replaced: the company, the window's columns and the line's key columns.
    const QStringList colunasChave = m_layout.chave.isEmpty() ? QStringList{m_layout.codigo.coluna} : m_layout.chave;
    QList<CampoImportacao> camposChave;
    QString condicaoFixa = u" WHERE CODIGOEMP = ?"_s;
    for (const auto& f : std::as_const(fixos)) condicaoFixa += u" AND "_s + f.first + u" = ?"_s;
    QString remove = u"DELETE FROM "_s + m_layout.tabela + condicaoFixa;
    for (const QString& k : colunasChave) {
        remove += u" AND "_s + k + u" = ?"_s;
        for (const CampoImportacao& c : m_layout.campos)
            if (c.coluna == k) camposChave << c;
    }
    auto trecho = [](const QString& linha, const CampoImportacao& c) { return linha.mid(c.inicio - 1, c.largura); };
    // The key held by another register: the same condition without the register's own value.
    QString outro;
    QVariantList valoresOutro{empresa};
    if (!m_layout.colunaRegistro.isEmpty()) {
        outro = u"SELECT 1 FROM "_s + m_layout.tabela + u" WHERE CODIGOEMP = ?"_s;
        QVariant registro;
        for (const auto& [coluna, valor] : std::as_const(fixos)) {
            if (coluna == m_layout.colunaRegistro) {
                registro = valor;
                continue;
            }
            outro += u" AND "_s + coluna + u" = ?"_s;
            valoresOutro << valor;
        }
        for (const QString& k : colunasChave) outro += u" AND "_s + k + u" = ?"_s;
        outro += u" AND "_s + m_layout.colunaRegistro + u" <> ?"_s;
        valoresOutro << registro;
    }
    const QList<VerificacaoCampo> verificacoesAtuais =
        m_layout.verificacoes.isEmpty() ? VerificacoesPadrao(m_layout) : m_layout.verificacoes;
    const QString prefixoLinha = u"Processando Arquivo "_s + caminho + u" linha: "_s;

    Database& db = gBancoDados();
    // A line the database refused once its writes were answered: listed as one refused where it ran.
    auto recusada = [&](const Lote::Linha& l, const DatabaseError& e) {
        --r.gravadas;
        ++r.recusadas;
        if (isWriteLock(e)) ++r.bloqueadas;
        informa(u"Registro não gravado, mantido o registro anterior. Linha "_s + QString::number(l.numero) + u", campo "_s +
                colunasChave.join(u'/') + u". Valor: "_s + l.codigo + u" ("_s + causa(e) + u')');
    };
    // The statements of a line are prepared once for the whole file.
    QStringList nomesChave{u"CODIGOEMP"_s};
    for (const auto& f : std::as_const(fixos)) nomesChave << f.first;
    Lote lote(db, remove, insert, describeReplaced(db, m_layout.tabela, nomesChave + colunasChave, colunas), recusada);
    std::optional<Comando> outroRegistro;
    if (!outro.isEmpty()) outroRegistro.emplace(db, outro, DbAccess::Read);
    // A line's checks that read the database see the lines before it written: their writes sent
    // ahead are answered first.
    bool leBanco = outroRegistro.has_value();
    for (const QList<VerificacaoCampo>* lista : {&verificacoesAtuais, &std::as_const(m_layout.verificacoesAnteriores)})
        for (const VerificacaoCampo& v : *lista) leBanco = leBanco || v.tipo == Verificacao::Funcao;
    // Where and why the run stopped, when it did.
    qint64 linhaParada = 0;
    QString motivoParada;
    auto para = [&](qint64 linha, const QString& motivo) {
        linhaParada = linha;
        motivoParada = motivo;
    };
    // A batch the database would not keep: its lines are not written after all.
    auto perde = [&](qint64 linha, const QString& motivo) {
        r.gravadas -= lote.pendentes();
        para(linha, appendSentence(motivo, lote.perdidas()));
        lote.descarta();
    };
    try {
        lote.abre();
    } catch (const DatabaseError& e) {
        para(1, causa(e));
    }
    QByteArray bytes;
    qint64 tamanho = 0;
    while (linhaParada == 0) {
        try {
            if (!leitor.next(bytes, tamanho)) break;
        } catch (const ErroArquivo& e) {
            para(r.linhas + 1, e.texto());
            break;
        }
        ++r.linhas;
        if (tamanho > std::numeric_limits<int>::max() || !m_layout.tamanhos.contains(int(tamanho))) {
            informa(u"Tamanho do registro do arquivo inválido : "_s + QString::number(tamanho));
            ++r.recusadas;
            continue;
        }
        const QString linha = QString::fromLatin1(bytes);
        if (progresso) progresso(r.linhas);
        else if (ocorrencia) informa(prefixoLinha + QString::number(r.linhas));
        const QString numero = QString::number(r.linhas);
        // A layout of two periods reads an earlier line with the earlier positions.
        const bool anterior = !m_layout.antesDe.isEmpty() && trecho(linha, m_layout.data) < m_layout.antesDe;
        const QList<VerificacaoCampo>& verificacoes = anterior ? m_layout.verificacoesAnteriores : verificacoesAtuais;
        const QList<CampoImportacao>& campos = anterior ? m_layout.camposAnteriores : m_layout.campos;
        QString recusa;       // the line's refusal, empty while it passes
        QString codigo;       // the key as listed, once known
        if (leBanco)
            if (const QString c = lote.sincroniza(); !c.isEmpty()) {
                perde(r.linhas, c);
                break;
            }
        try {
            for (const VerificacaoCampo& v : verificacoes) {
                const QString t = linha.mid(v.inicio - 1, v.largura);
                bool passa = false;
                if (v.tipo == Verificacao::Funcao) {
                    try {
                        passa = v.funcao(linha, fixos);
                    } catch (const DatabaseError& e) {
                        recusa = v.mensagem + numero + u". Valor: "_s + t + u" ("_s + causa(e) + u')';
                        throw;
                    }
                } else {
                    passa = VerificaCampo(v, t);
                }
                if (passa) continue;
                recusa = v.mostraValor ? v.mensagem + numero + u". Valor: "_s + t : v.mensagem + numero;
                break;
            }
            QVariantList valores;
            if (recusa.isEmpty()) {
                // Sized once: a list grown value by value costs more than the line's checks.
                valores.reserve(valoresFixos.size() + campos.size());
                valores += valoresFixos;
                // A shorter accepted line leaves the columns beyond it empty.
                for (const CampoImportacao& c : campos) {
                    const QString t = c.inicio - 1 < linha.size() ? trecho(linha, c) : QString();
                    if (c.ajuste) {
                        valores << c.ajuste(t);
                        continue;
                    }
                    if (c.preencheZeros) {
                        valores << (QString(c.largura, u'0') + t.trimmed()).right(c.largura);
                        continue;
                    }
                    if (c.decimaisImplicitos < 0) {
                        valores << t;
                        continue;
                    }
                    const std::optional<Valor> v = NumeroImplicito(t, c.decimaisImplicitos);
                    // A number the register cannot hold refuses the line instead of storing another value.
                    if (!t.trimmed().isEmpty() && !v) {
                        recusa = u"Valor fora do limite, registro não será aceito. Linha "_s + numero + u". Valor: "_s + t;
                        break;
                    }
                    valores << v.value_or(Valor{}).toVariant(c.decimaisImplicitos);
                }
            }
            QVariantList chave;
            if (recusa.isEmpty()) {
                chave.reserve(valoresFixos.size() + camposChave.size());
                chave += valoresFixos;
                QStringList textoChave;
                for (const CampoImportacao& c : std::as_const(camposChave)) {
                    // The row replaced is named as it is stored (a zero-filled number included).
                    const QString t = c.preencheZeros
                                          ? (QString(c.largura, u'0') + trecho(linha, c).trimmed()).right(c.largura)
                                          : trecho(linha, c);
                    chave << t;
                    textoChave << t;
                }
                codigo = textoChave.size() == 1 ? textoChave.first() : textoChave.join(u'/');
                if (outroRegistro) {
                    QVariantList v = valoresOutro;
                    const QVariant registro = v.takeLast();
                    for (qsizetype i = valoresFixos.size(); i < chave.size(); ++i) v << chave.at(i);
                    v << registro;
                    QSqlQuery& q = outroRegistro->executa(v);
                    const bool existe = q.next();
                    q.finish();
                    if (existe) recusa = m_layout.msgOutroRegistro + numero + u". Valor: "_s + codigo;
                }
                if (recusa.isEmpty()) lote.toma({r.linhas, std::move(chave), std::move(valores), codigo});
            }
            if (recusa.isEmpty()) {
                ++r.gravadas;
            } else {
                informa(recusa);
                ++r.recusadas;
            }
        } catch (const DatabaseError& e) {
            // The line fails alone: what it wrote is undone and the run goes on.
            ++r.recusadas;
            if (isWriteLock(e)) ++r.bloqueadas;
            if (recusa.isEmpty())
                recusa = u"Registro não gravado, mantido o registro anterior. Linha "_s + numero + u", campo "_s +
                         colunasChave.join(u'/') + u". Valor: "_s + codigo + u" ("_s + causa(e) + u')';
            informa(recusa);
            if (const QString c = lote.desfazLinha(); !c.isEmpty()) {
                perde(r.linhas, c);
                break;
            }
        }
        if (lote.cheio())
            if (const QString c = lote.confirma(true); !c.isEmpty()) perde(r.linhas, c);
    }
    if (lote.pendentes() > 0 || linhaParada == 0 || db.inTransaction()) {
        if (const QString c = lote.confirma(false); !c.isEmpty()) {
            if (linhaParada == 0) perde(r.linhas, c);
            else {
                motivoParada += u"; "_s + appendSentence(c, lote.perdidas());
                r.gravadas -= lote.pendentes();
                lote.descarta();
            }
        }
    }
    if (db.inTransaction()) db.rollback();
    if (linhaParada > 0) {
        r.interrompida = true;
        r.motivo = motivoParada;
        informa(u"Importação interrompida na linha "_s + QString::number(linhaParada) + u": "_s + motivoParada);
        return r;
    }
    informa(u"Arquivo "_s + caminho + u"Processado "_s);
    return r;
}

LayoutImportacao LayoutImportacaoParticipantes() {
    LayoutImportacao l;
    l.tabela = u"QZCadastroPJPF"_s;
    // 264 characters as the IN86 file, or 462 with the contact columns after them.
    l.tamanhos = {264, 462};
    l.data = {1, 8, u"DATAATUALIZACAO"_s};
    l.codigo = {9, 14, u"CODPARTICIPANTE"_s};
    l.msgCodigoBranco = u"Código do Partipante inválido"_s + kRecusaLinha;
    l.campos = {l.data,
                l.codigo,
                {23, 14, u"CNPJCPF"_s},
                {37, 14, u"INSCESTADUAL"_s},
                {51, 14, u"INSCMUNICIPAL"_s},
                {65, 70, u"RAZAOSOCIAL"_s},
                {135, 60, u"ENDERECO"_s},
                {195, 20, u"BAIRRO"_s},
                {215, 20, u"MUNICIPIO"_s},
                {235, 2, u"UF"_s},
                {237, 20, u"PAIS"_s},
                {257, 8, u"CEP"_s},
                {265, 20, u"CONTATO"_s},
                {285, 20, u"TELEFONE"_s},
                {305, 20, u"FAX"_s},
                {325, 20, u"CELULAR"_s},
                {345, 20, u"CARGO"_s},
                {365, 8, u"CEPPOSTAL"_s},
                {373, 10, u"CAIXAPOSTAL"_s},
                {383, 80, u"EMAIL"_s}};
    return l;
}

LayoutImportacao LayoutImportacaoItens() {
    return LayoutCodigoDescricao(u"QZCadastroItem"_s, u"CODIGOITEM"_s, 20, u"Código da Mercadoria/Serviço inválido"_s);
}

LayoutImportacao LayoutImportacaoProventosDescontos() {
    return LayoutCodigoDescricao(u"QZProvDesc"_s, u"PROVDESC"_s, 3, u"Código da Provento/Desconto inválido"_s);
}

// ================================================================ window

JanelaImportacaoTexto::JanelaImportacaoTexto(const QString& nome, const QString& titulo, LayoutImportacao layout,
                                             QWidget* parent)
    : In86Window(parent), m_layout(std::move(layout)) {
    setObjectName(nome);
    setWindowTitle(CaptionJanela(titulo));
    auto* outer = new QVBoxLayout(this);
    if (!m_layout.colunaUnidade.isEmpty()) {
        auto* linhaUnidade = new QHBoxLayout;
        linhaUnidade->addWidget(new QLabel(u"Unidade"_s, this));
        m_unidade = new QLineEdit(this);
        m_unidade->setObjectName(u"txtUnidade"_s);
        m_unidade->setMaxLength(8);
        m_unidade->installEventFilter(this);
        linhaUnidade->addWidget(m_unidade);
        m_descUnidade = new QLabel(this);
        m_descUnidade->setObjectName(u"lblDescUnidade"_s);
        linhaUnidade->addWidget(m_descUnidade, 1);
        outer->addLayout(linhaUnidade);
    }
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(u"Arquivo"_s, this));
    m_arquivo = new QLineEdit(this);
    m_arquivo->setObjectName(u"File1"_s);
    // Shown only: the file is chosen through "..." (or a double-click here), so the box looks
    // read-only and takes neither the focus nor a text cursor.
    m_arquivo->setReadOnly(true);
    m_arquivo->setFocusPolicy(Qt::NoFocus);
    m_arquivo->setCursor(Qt::ArrowCursor);
    QPalette somenteLeitura = m_arquivo->palette();
    somenteLeitura.setBrush(QPalette::Base, somenteLeitura.brush(QPalette::Window));
    m_arquivo->setPalette(somenteLeitura);
    m_arquivo->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
    m_arquivo->installEventFilter(this);
    linhaArquivo->addWidget(m_arquivo, 1);
    auto* escolher = new QPushButton(u"..."_s, this);
    escolher->setObjectName(u"cmdArquivo"_s);
    m_escolher = escolher;
    escolher->installEventFilter(this);
    connect(escolher, &QPushButton::clicked, this, [this] { escolheArquivo(); });
    linhaArquivo->addWidget(escolher);
    outer->addLayout(linhaArquivo);
    outer->addWidget(new QLabel(u"Ocorrências de Processamento"_s, this));
    m_ocorrencias = new OccurrenceList(this);
    m_lista = new QListView(this);
    m_lista->setObjectName(u"lstOcorrências"_s);
    m_lista->setUniformItemSizes(true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setModel(m_ocorrencias);
    outer->addWidget(m_lista, 1);
    auto* botoes = new QHBoxLayout;
    m_importar = addButton(botoes, u"cmdEfetivar"_s, u"&Importar"_s);
    m_limpar = addButton(botoes, u"cmdLimpar"_s, u"&Limpar"_s);
    m_fim = addButton(botoes, u"cmdFim"_s, u"&Fim"_s);
    outer->addLayout(botoes);
    m_hint = addHintLine(outer, 1);
    connect(m_importar, &QPushButton::clicked, this, [this] { importar(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, [this] { close(); });
    m_importar->setEnabled(false);
    resize(640, 420);
}

QPushButton* JanelaImportacaoTexto::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

QStringList JanelaImportacaoTexto::textosOcorrencias() const {
    QStringList l;
    for (qint64 i = 0; i < m_ocorrencias->size(); ++i) l << m_ocorrencias->text(i);
    return l;
}

void JanelaImportacaoTexto::UpdateStatus(const QString& mensagem) {
    m_ocorrencias->add(mensagem + u'.');
    mostraAndamento(!m_executando);
}

void JanelaImportacaoTexto::mostraAndamento(bool agora) {
    if (!agora && m_relogio.isValid() && m_relogio.elapsed() < 100) return;
    m_relogio.start();
    m_ocorrencias->publish();
    m_lista->scrollToBottom();
    if (!m_executando) return;
    // Painted by the run's next pulse, with the list.
    m_hint->setText(m_andamento);
}

bool JanelaImportacaoTexto::ValidaArquivoTexto(const QString& modo) {
    if (modo != u"P"_s) return true;
    if (m_caminho.trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Favor selecionar o arquivo a ser processado"_s, MsgIcon::Warning);
        return false;
    }
    if (!ExisteCaminho(QFileInfo(m_caminho).absolutePath())) {
        DialogService::instance().message(this, u"Diretório inválido. Verifique e corrija"_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

void JanelaImportacaoTexto::escolheArquivo() {
    const QString c = DialogService::instance().openFile(this, windowTitle(), m_caminho,
                                                         u"Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"_s);
    if (!c.isEmpty()) defineArquivo(c);
}

void JanelaImportacaoTexto::defineArquivo(const QString& caminho) {
    m_caminho = caminho;
    m_arquivo->setText(caminho);
    m_importar->setEnabled(!caminho.isEmpty());
}

void JanelaImportacaoTexto::defineParametro(const Parametro& p) {
    m_parametro = p;
    if (p.linha) static_cast<QVBoxLayout*>(layout())->insertWidget(0, p.linha);
}

void JanelaImportacaoTexto::limpar() {
    m_ocorrencias->clear();
    m_hint->clear();
    if (!m_unidade) return;
    m_unidade->clear();
    m_descUnidade->clear();
    giveFocus(m_unidade);
}

bool JanelaImportacaoTexto::validaUnidade() {
    if (!m_unidade) return true;
    m_descUnidade->clear();
    const std::optional<QString> nome = typedUnitName(this, m_unidade, kErrorsGoOn);
    if (!nome) return false;
    m_descUnidade->setText(*nome);
    return true;
}

void JanelaImportacaoTexto::importar() {
    m_limpar->setEnabled(false);
    m_fim->setEnabled(false);
    // The checks read the database: a failure there (a lost connection) is told, the buttons back.
    bool valido = false;
    runReportingErrors(
        this,
        [&] {
            valido = validaUnidade() && (!m_parametro.valida || m_parametro.valida()) && ValidaArquivoTexto(u"P"_s);
        },
        kErrorsGoOn);
    if (!valido) {
        m_limpar->setEnabled(true);
        m_fim->setEnabled(true);
        return;
    }
    m_importar->setEnabled(false);
    m_lista->setEnabled(false);
    m_resultado = {};
    m_executando = true;
    m_ocorrencias->beginRun();
    {
        WaitCursor espera;
        // The desk repaints while the file is read; the window cannot close meanwhile.
        const LongRun corrida(this);
        ImportadorTextoIN86 imp(m_layout);
        if (m_unidade) imp.fixos << qMakePair(m_layout.colunaUnidade, QVariant(m_unidade->text()));
        if (m_parametro.colunas) imp.fixos << m_parametro.colunas();
        // Every line is listed, as a number in a run of numbers: a million lines cost the
        // list a few bytes.
        const QString prefixo = u"Processando Arquivo "_s + m_caminho + u" linha: "_s;
        imp.ocorrencia = [this](const QString& t) { UpdateStatus(t); };
        imp.progresso = [this, &prefixo](qint64 n) {
            m_ocorrencias->addLine(prefixo, n);
            if (!m_relogio.isValid() || m_relogio.elapsed() >= 100) {
                m_andamento = prefixo + QString::number(n);
                mostraAndamento(false);
            }
        };
        try {
            m_resultado = imp.importa(m_caminho);
        } catch (const ErroArquivo& e) {
            UpdateStatus(e.texto());
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
        if (m_resultado.linhas > 0) m_andamento = prefixo + QString::number(m_resultado.linhas);
    }
    m_ocorrencias->endRun();
    mostraAndamento(true);
    m_executando = false;
    if (m_resultado.interrompida) {
        DialogService::instance().message(
            this, u"Importação interrompida: "_s + m_resultado.motivo, MsgIcon::Warning);
    } else if (m_resultado.bloqueadas > 0) {
        DialogService::instance().message(this, kMsgRegistroBloqueado, MsgIcon::Warning);
    }
    // A window of one unit waits for a file chosen again; the others may run the same file again.
    QWidget* unidade = m_unidade ? m_unidade : m_parametro.unidade;
    m_importar->setEnabled(!unidade);
    m_lista->setEnabled(true);
    m_limpar->setEnabled(true);
    m_fim->setEnabled(true);
    if (unidade) giveFocus(unidade);
}

bool JanelaImportacaoTexto::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_limpar) m_hint->setText(u"Limpa as ocorrências de processamento."_s);
        else if (watched == m_fim) m_hint->setText(u"Termina o programa"_s);
        else if (watched == m_escolher) m_hint->setText(u"Selecione o arquivo a importar."_s);
        else if (m_unidade && watched == m_unidade) {
            // The unit proposed is selected, so that what the user types replaces it.
            proposeFirstUnit(m_unidade);
            RecebeFoco(m_unidade, u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s);
        }
    } else if (event->type() == QEvent::KeyPress && m_unidade && watched == m_unidade) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            validaUnidade();
            return true;
        }
        if (ke->key() == Qt::Key_F2) {
            consultaCodigo(this, m_unidade, u"Selecione uma Unidade"_s,
                                u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s,
                                {gSessao().gCodigoEmp});
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == m_limpar || watched == m_fim || watched == m_escolher)) {
        m_hint->clear();
    } else if (event->type() == QEvent::FocusOut && m_unidade && watched == m_unidade) {
        PerdeFoco(m_unidade);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_arquivo) {
        escolheArquivo();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vexqz::in86
