#include "in86/frame/HostNoteImport.h"

#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "in86/frame/NumeroNotaHost.h"
#include "common/HostRowStream.h"
#include "in86/frame/TableColumns.h"
#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"

#include <QHash>
#include <QSqlQuery>

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// A note counted written until its batch is lost, then listed with the batch's reason.
void contaEscrita(ResultadoImportacaoHost& r, const QString& rotulo) {
    WriteBatch::countWritten(gBancoDados(), r.gravados, [&r, rotulo](const DatabaseError& e) {
        r.recusados << rotulo.trimmed() + u": "_s + e.text().simplified();
    });
}

bool substituiCadaUma(ResultadoImportacaoHost& r, const QList<HostNotesInFlight::Kept>& notas);

// The note's statements in a unit of their own (SubstituiNotaHost without a group).
bool substituiUma(ResultadoImportacaoHost& r, const QString& rotulo, const QList<ComandoSql>& comandos,
                  bool umaLinha) {
    Database& db = gBancoDados();
    try {
        db.transaction([&] {
            // On a server each statement is a round trip. The note's statements need no answer
            // of their own: sent ahead, they travel with the unit's end in one round trip, a
            // refusal told there with its statement.
            bool adiante = db.backend() == Backend::PostgreSQL;
            for (const ComandoSql& c : comandos) {
                if (adiante && sendAhead(db, c.sql, c.valores)) continue;
                adiante = false;
                // Else a row not stored yet, as most an import brings, is inserted alone, and
                // only a row already there is deleted first.
                if (umaLinha && &c == &comandos[0] && db.backend() == Backend::PostgreSQL &&
                    db.execute(comandos[1].sql + u" ON CONFLICT DO NOTHING"_s, comandos[1].valores) == 1)
                    return;
                db.execute(c.sql, c.valores);
            }
        });
        contaEscrita(r, rotulo);
        WriteBatch::writeAgain(db, [&r, nota = HostNotesInFlight::Kept{rotulo, comandos, umaLinha, nullptr, {}}] {
            substituiCadaUma(r, {nota});
        });
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) {
            r.interrompida = true;
            throw;
        }
        const bool bloqueado = isWriteLock(e);
        r.recusados << rotulo.trimmed() + u": "_s + (bloqueado ? kMsgRegistroBloqueado : e.text().simplified());
        if (bloqueado) r.interrompida = true;
        return !bloqueado;
    }
}

// Notes written undone together (a group refused, a batch whose commit was refused), each
// taken again alone; false as soon as a row another station holds stops the run (one did
// before: none is written).
bool substituiCadaUma(ResultadoImportacaoHost& r, const QList<HostNotesInFlight::Kept>& notas) {
    for (const HostNotesInFlight::Kept& n : notas)
        if (r.interrompida || !substituiUma(r, n.label, n.statements, n.oneRow)) return false;
    return true;
}

HostNotesInFlight*& emVoo() {
    static HostNotesInFlight* atual = nullptr;
    return atual;
}

int& notasPorGrupo() {
    static int n = HostNotesInFlight::kNotas;
    return n;
}

}  // namespace

bool SubstituiNotaHost(ResultadoImportacaoHost& r, const QString& rotulo, const QList<ComandoSql>& comandos,
                       bool umaLinha) {
    if (HostNotesInFlight* grupo = HostNotesInFlight::of(r)) return grupo->take(rotulo, comandos, umaLinha);
    return substituiUma(r, rotulo, comandos, umaLinha);
}

bool SubstituiNotaHost(ResultadoImportacaoHost& r, const HostNote& note) {
    if (HostNotesInFlight* grupo = HostNotesInFlight::of(r))
        return grupo->take(note.label, note.statements, note.oneRow, note.table, note.rows);
    return substituiUma(r, note.label, note.statements, note.oneRow);
}

void HostNotesInFlight::setNotesPerGroup(int notes) { notasPorGrupo() = notes > 0 ? notes : kNotas; }

HostNotesInFlight::HostNotesInFlight(ResultadoImportacaoHost& r)
    : m_r(r), m_previous(emVoo()), m_active(gBancoDados().backend() == Backend::PostgreSQL) {
    emVoo() = this;
}

HostNotesInFlight::~HostNotesInFlight() { emVoo() = m_previous; }

HostNotesInFlight* HostNotesInFlight::of(const ResultadoImportacaoHost& r) {
    HostNotesInFlight* g = emVoo();
    return g && g->m_active && &g->m_r == &r ? g : nullptr;
}

bool HostNotesInFlight::take(const QString& label, const QList<ComandoSql>& statements, bool oneRow,
                             const DocumentTable* table, const QList<NoteRow>& rows) {
    m_kept.append({label, statements, oneRow, table, rows});
    return m_kept.size() < notasPorGrupo() || send();
}

namespace {

// Whether two whole notes are rows of the same tables, in the same order, under keys as long.
bool sameTables(const QList<NoteRow>& a, const QList<NoteRow>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).table != b.at(i).table || a.at(i).key.size() != b.at(i).key.size()) return false;
    return true;
}

}  // namespace

bool HostNotesInFlight::sendWhole(Database& db, const QList<Kept>& notes) {
    const QList<NoteRow>& model = notes.first().rows;
    bool sent = false;
    for (qsizetype t = 0; t < model.size(); ++t) {
        const DocumentTable* table = model.at(t).table;
        const int noteKey = int(model.at(t).key.size()), rowKey = int(keyNames(*table).size());
        if (noteKey < rowKey) {
            // The other rows of each note's key go first, each by its own key: one DELETE of many
            // keys is planned by the table's statistics, which a table an import fills from empty
            // lacks, and would read the whole table each time.
            const QString del = deleteByKey(*table, noteKey);
            for (const Kept& n : notes) {
                if (sendAhead(db, del, n.rows.at(t).key)) {
                    sent = true;
                    continue;
                }
                if (!sent) return false;
                db.execute(del, n.rows.at(t).key);
            }
        }
        // Then the rows, each over its own key (every column of the table's key is inserted).
        QList<ReplacedRow> rows;
        rows.reserve(notes.size());
        for (const Kept& n : notes) rows.append({n.rows.at(t).values.mid(0, rowKey), n.rows.at(t).values});
        if (sendReplacedAhead(db, m_shapes.value(table), rows) > 0) {
            sent = true;
            continue;
        }
        if (!sent) return false;
        // A table whose rows cannot go together after others did: its rows one at a time.
        const QString del = deleteByKey(*table), ins = insertRow(*table);
        for (const ReplacedRow& row : std::as_const(rows)) {
            if (!sendAhead(db, del, row.key)) db.execute(del, row.key);
            if (!sendAhead(db, ins, row.values)) db.execute(ins, row.values);
        }
    }
    return true;
}

bool HostNotesInFlight::send() {
    if (m_kept.isEmpty()) return true;
    const QList<Kept> notas = std::exchange(m_kept, {});
    Database& db = gBancoDados();
    // The shapes of the tables whose rows go together, read before any write waits for its answer.
    for (const Kept& n : notas)
        for (const NoteRow& row : n.rows)
            if (!m_shapes.contains(row.table))
                m_shapes.insert(row.table, describeReplaced(db, row.table->config().table, keyNames(*row.table),
                                                            columnNames(*row.table)));
    for (const Kept& n : notas)
        if (n.table && !m_shapes.contains(n.table))
            m_shapes.insert(n.table,
                            describeReplaced(db, n.table->config().table, keyNames(*n.table), columnNames(*n.table)));
    try {
        db.transaction([&] {
            WriteBatch::unitHolds(db, int(notas.size()));
            for (qsizetype i = 0; i < notas.size();) {
                qsizetype fim = i + 1;
                if (const QList<NoteRow>& linhas = notas.at(i).rows; !linhas.isEmpty()) {
                    // Whole notes of the same tables: a table's rows of them all together.
                    while (fim < notas.size() && sameTables(notas.at(fim).rows, linhas)) ++fim;
                    if (sendWhole(db, notas.mid(i, fim - i))) {
                        i = fim;
                        continue;
                    }
                }
                // The rows of one table replaced by key, together.
                if (const DocumentTable* tabela = notas.at(i).table) {
                    QList<ReplacedRow> linhas{{notas.at(i).statements.at(0).valores, notas.at(i).statements.at(1).valores}};
                    for (; fim < notas.size() && notas.at(fim).table == tabela; ++fim)
                        linhas.append({notas.at(fim).statements.at(0).valores, notas.at(fim).statements.at(1).valores});
                    if (sendReplacedAhead(db, m_shapes.value(tabela), linhas) > 0) {
                        i = fim;
                        continue;
                    }
                }
                for (; i < fim; ++i)
                    for (const ComandoSql& c : notas.at(i).statements)
                        if (!sendAhead(db, c.sql, c.valores)) db.execute(c.sql, c.valores);
            }
        });
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) {
            m_r.interrompida = true;
            throw;
        }
        // Undone together: taken again one note at a time.
        return substituiCadaUma(m_r, notas);
    }
    for (const Kept& n : notas) contaEscrita(m_r, n.label);
    WriteBatch::writeAgain(db, [&r = m_r, notas] { substituiCadaUma(r, notas); });
    return true;
}

int hostColumn(const QSqlRecord& row, const char* column) {
    // The rows of a read share their columns: a name is searched for once (a search compares it
    // with every column's name, and a run reads some forty columns a row) and then only checked
    // at the index found, so a row of another read finds its own. Kept by the name's text, whose
    // address the callers' literals fix: as many as the program names.
    static QHash<const char*, int> known;
    const QLatin1StringView name(column);
    if (const auto it = known.constFind(column); it != known.cend() && *it >= 0 && *it < row.count() &&
                                                 row.fieldName(*it).compare(name, Qt::CaseInsensitive) == 0)
        return *it;
    const int i = row.indexOf(name);
    known.insert(column, i);
    return i;
}

QVariant hostValue(const QSqlRecord& row, const char* column) { return row.value(hostColumn(row, column)); }

QString hostText(const QSqlRecord& row, const char* column) {
    const QVariant v = hostValue(row, column);
    return v.isNull() ? QString() : v.toString();
}

Valor hostAmount(const QSqlRecord& row, const char* column) { return Valor::fromVariant(hostValue(row, column)); }

Valor notNegative(Valor v) { return v.raw() < 0 ? Valor{} : v; }

QVariant storedAmount(Valor v, int decimals) { return notNegative(v).toVariant(decimals); }

QVariant storedAmount(const QSqlRecord& row, const char* column, int decimals) {
    return storedAmount(hostAmount(row, column), decimals);
}

bool hostNoteNumber(ResultadoImportacaoHost& r, const QString& label, const QString& host, int width,
                    QString& number) {
    const NumeroNota n = NumeroNotaHost(host, width);
    if (n.valido()) {
        number = n.numero;
        return true;
    }
    r.recusados << label + u": "_s + n.motivo;
    return false;
}

HostNote replaceNote(const QString& label, const QList<NoteRow>& rows) {
    HostNote note{label, {}};
    for (const NoteRow& row : rows) note.statements << ComandoSql{deleteByKey(*row.table, int(row.key.size())), row.key};
    for (const NoteRow& row : rows) note.statements << ComandoSql{insertRow(*row.table), row.values};
    note.rows = rows;
    return note;
}

HostNote replaceByKey(const QString& label, const QString& deleteSql, const QVariantList& key,
                      const QString& insertSql, const QVariantList& values) {
    return {label, {{deleteSql, key}, {insertSql, values}}};
}

namespace {

// Whether the table's primary key is the gateway's key, so that an insert meets a stored row
// of the same key and no other (read once per table; PostgreSQL only, where it is used).
bool keyIsPrimary(const DocumentTable& table) {
    static QHash<QString, bool> known;
    const QString name = table.config().table.toLower();
    if (const auto it = known.constFind(name); it != known.cend()) return *it;
    QStringList primary;
    forEachRow(gBancoDados(),
               u"SELECT lower(a.attname) FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
               "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(?) AND i.indisprimary"_s,
               {name}, [&](const QSqlQuery& q) { primary << q.value(0).toString(); });
    QStringList key;
    for (const QString& k : keyNames(table)) key << k.toLower();
    primary.sort();
    key.sort();
    const bool same = !key.isEmpty() && primary == key;
    known.insert(name, same);
    return same;
}

// The delete by key and the insert of a table's row, made once per table: a run makes one note a
// host row, and the texts name every column. Kept by the gateway's table, alive for the
// program's life, and checked by its name.
const std::pair<QString, QString>& replaceStatements(const DocumentTable& table) {
    static QHash<const DocumentTable*, std::pair<QString, QString>> made;
    auto it = made.find(&table);
    const QString& nome = table.config().table;
    if (it == made.end() || !QStringView(it->second).sliced(12).startsWith(nome) || it->second.at(12 + nome.size()) != u' ')
        it = made.insert(&table, {deleteByKey(table), insertRow(table)});
    return *it;
}

}  // namespace

HostNote replaceRow(const QString& label, const DocumentTable& table, const QVariantList& key,
                    const QVariantList& values) {
    const auto& [exclusao, insercao] = replaceStatements(table);
    HostNote note = replaceByKey(label, exclusao, key, insercao, key + values);
    note.oneRow = gBancoDados().backend() == Backend::PostgreSQL && keyIsPrimary(table);
    note.table = &table;
    return note;
}

void reportLookupFailure(ResultadoImportacaoHost& r, const QString& label, const HostLookup& lookup,
                         const DatabaseError& error) {
    r.padroes << label.trimmed() + u": "_s + lookup.name + u" ("_s + error.text().simplified() + u')';
    if (r.consultasFalhas.contains(lookup.name)) return;
    r.consultasFalhas.insert(lookup.name);
    reportDatabaseError(nullptr, error, kErrorsGoOn, lookup.context);
}

void importHostNotes(ResultadoImportacaoHost& r, const std::pair<QString, QString>& sql, const QVariantList& params,
                     const HostNoteMaker& make) {
    bool algum = false;
    try {
        importHostNotes(r, sql.first, params, [&](const QSqlRecord& row) {
            algum = true;
            return make(row);
        });
    } catch (const DatabaseError& e) {
        if (algum || e.kind() == DbErrorKind::Lost) throw;
        importHostNotes(r, sql.second, params, make);
    }
}

void importHostNotes(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                     const HostNoteMaker& make) {
    r.lidos += forEachHostRow(r, sql, params, [&](const QSqlRecord& row) {
        const std::optional<HostNote> note = make(row);
        return !note || SubstituiNotaHost(r, *note);
    });
}

}  // namespace vexqz::in86
