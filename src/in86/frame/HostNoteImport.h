#pragma once
// What the host imports of the note registers (goods notes, their complements, service
// notes) share: reading the host rows, the register's form of their values, the number rule
// of the key, the look-ups of a row that fall back on their column's default, and the run
// itself: each note replaced in one transaction, a note that fails listed with its reason
// while the run goes on, a row another station holds stopping it.
#include <functional>
#include <optional>

#include <QList>
#include <QSqlRecord>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "in86/frame/TableColumns.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"

namespace vexqz::in86 {

// A statement and its values.
struct ComandoSql {
    QString sql;
    QVariantList valores;
};

// Runs the statements of one note in one transaction. A failure is listed under rotulo and
// the run goes on; a row another station holds answers false and marks the run stopped.
// umaLinha: the statements are the delete of one row by its key and the insert of the row.
bool SubstituiNotaHost(ResultadoImportacaoHost& r, const QString& rotulo, const QList<ComandoSql>& comandos,
                       bool umaLinha = false);

// The index of a host column in row (-1: none), its name searched for once for the rows of a
// read; column is a literal, alive for the program's life.
int hostColumn(const QSqlRecord& row, const char* column);
// A host column's value; an invalid one when the row has no such column.
QVariant hostValue(const QSqlRecord& row, const char* column);
// A host column as text; a null one is empty.
QString hostText(const QSqlRecord& row, const char* column);
// A host column as an amount; a null one is 0.
Valor hostAmount(const QSqlRecord& row, const char* column);
// An amount as the registers keep it: a negative one is 0.
Valor notNegative(Valor v);
// An amount (of a host column) bound as the registers keep it, with its column's decimals.
QVariant storedAmount(Valor v, int decimals = 2);
QVariant storedAmount(const QSqlRecord& row, const char* column, int decimals = 2);

// The key number of a host note (NumeroNotaHost at the key's width). False, with the row
// listed under label and the reason, when the key cannot hold it.
bool hostNoteNumber(ResultadoImportacaoHost& r, const QString& label, const QString& host, int width,
                    QString& number);

// A look-up made for a host row: what the listing calls it and the context its error box
// shows (empty: none).
struct HostLookup {
    QString name;
    QString context;
};
// A look-up of the row label that failed: the standard error box (for the first failure of
// each look-up in the run; the later ones are listed only), and the row listed as written
// with the look-up's default.
void reportLookupFailure(ResultadoImportacaoHost& r, const QString& label, const HostLookup& lookup,
                         const DatabaseError& error);
// What read answers, or fallback when it fails with a database error (reported as above): a
// failing look-up costs its column's default, not the run.
template <class T, class Read>
T lookUp(ResultadoImportacaoHost& r, const QString& label, const HostLookup& lookup, T fallback, Read&& read) {
    try {
        return read();
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops
        reportLookupFailure(r, label, lookup, e);
        return fallback;
    }
}

// lookUp of a value that depends on key only, within a run: read once and kept; a failed read
// is tried again for the next row.
template <class T, class Read>
T lookUpOnce(QHash<QString, T>& kept, const QString& key, ResultadoImportacaoHost& r, const QString& label,
             const HostLookup& lookup, T fallback, Read&& read) {
    if (const auto it = kept.constFind(key); it != kept.cend()) return *it;
    bool lido = false;
    const T v = lookUp(r, label, lookup, std::move(fallback), [&] {
        T x = read();
        lido = true;
        return x;
    });
    if (lido) kept.insert(key, v);
    return v;
}

// One row of a whole note in one of its tables: the note's key (the first columns of the table's
// key, every row of the note there) and every value the row inserts, in the gateway's column order.
struct NoteRow {
    const DocumentTable* table = nullptr;
    QVariantList key;
    QVariantList values;
};

// The notes of one run on PostgreSQL written several at a time: while one is alive for a run's
// result, SubstituiNotaHost keeps that run's notes and writes kNotas of them as one unit of the
// host read's batch, their statements sent ahead together and answered in one round trip,
// instead of one round trip for each note; rows of one table replaced by key go as one DELETE
// and one INSERT of many rows (sendReplacedAhead), not two statements a row. A note counts as written once its batch is committed.
// When such a group fails, or the batch it went in is refused at its commit, its notes are taken
// again one at a time, so the note refused is listed alone with its reason and a note another station holds stops the run there, the notes
// after it not written. The notes' look-ups read the host's registers, never what the run writes,
// so they do not wait for the notes kept. Elsewhere (SQLite) nothing is kept.
class HostNotesInFlight {
public:
    // A group's statements cost a few round trips whatever its size: two hundred notes (a few
    // hundred kB of values) make them a small part of the group's time.
    static constexpr int kNotas = 200;
    // For tests: the notes a group holds from now on (0: kNotas), so that a few dozen host rows
    // fall in several groups.
    static void setNotesPerGroup(int notes);
    explicit HostNotesInFlight(ResultadoImportacaoHost& r);
    // The notes still kept are not written (the run ended at a fault): send() them first.
    ~HostNotesInFlight();
    HostNotesInFlight(const HostNotesInFlight&) = delete;
    HostNotesInFlight& operator=(const HostNotesInFlight&) = delete;

    // The one alive for r, if any.
    static HostNotesInFlight* of(const ResultadoImportacaoHost& r);
    // Keeps a note, writing the group once it is full; false when a row another station holds
    // stopped the run. table: the note is that table's row replaced by key (replaceRow), which
    // goes with the group's other such rows in a few statements of many rows.
    // rows: the note is these rows, replaced by its key in each table (replaceNote); the rows of
    // notes of the same tables go a table at a time, a few statements for the group.
    bool take(const QString& label, const QList<ComandoSql>& statements, bool oneRow,
              const DocumentTable* table = nullptr, const QList<NoteRow>& rows = {});
    // Writes the notes kept; false as take.
    bool send();

    // A note kept, as take was given it.
    struct Kept {
        QString label;
        QList<ComandoSql> statements;
        bool oneRow = false;
        const DocumentTable* table = nullptr;
        QList<NoteRow> rows;
    };

private:
    // Sends the rows of notes kept whole (each of the same tables), a table at a time; false
    // when nothing could go so and nothing was sent.
    bool sendWhole(Database& db, const QList<Kept>& notes);
    ResultadoImportacaoHost& m_r;
    HostNotesInFlight* m_previous;
    bool m_active;
    QList<Kept> m_kept;
    // The shapes of the tables the run's groups replace rows of (whole notes' too, each row by its
    // table's whole key), read once per run (at its first group, before any write waits for its
    // answer) and not again for every group.
    QHash<const DocumentTable*, ReplacedShape> m_shapes;
};

// One note made of a host row: how the listing names it and the statements that replace it.
struct HostNote {
    QString label;
    QList<ComandoSql> statements;
    // The statements are a keyed row's delete and insert (replaceByKey).
    bool oneRow = false;
    // The table whose row by key the statements replace (replaceRow): its delete, then the
    // insert of the key and the other columns in the gateway's order. A gateway's table, alive
    // through the run.
    const DocumentTable* table = nullptr;
    // The note's rows in each of its tables (replaceNote).
    QList<NoteRow> rows = {};
};
// Replaces the note as SubstituiNotaHost does; several rows replaced by key go together.
bool SubstituiNotaHost(ResultadoImportacaoHost& r, const HostNote& note);
// The note of one keyed row: its delete by key, then the insert of its values.
HostNote replaceByKey(const QString& label, const QString& deleteSql, const QVariantList& key,
                      const QString& insertSql, const QVariantList& values);
// A whole note of several tables: every row of its key in each table deleted, then its rows
// inserted, in one transaction.
HostNote replaceNote(const QString& label, const QList<NoteRow>& rows);
// The same over a table's gateway: key and values (the other columns, in the gateway's order)
// bound as given, the writer having brought them to their stored form.
HostNote replaceRow(const QString& label, const DocumentTable& table, const QVariantList& key,
                    const QVariantList& values);

// What a run makes of one host row; none when the row was listed and is left out.
using HostNoteMaker = std::function<std::optional<HostNote>(const QSqlRecord&)>;
// Reads the host rows of sql (counted as read) one at a time and replaces the note make
// builds of each, until a row another station holds stops the run.
void importHostNotes(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                     const HostNoteMaker& make);
// The same from the first of two queries of the same rows, the second when the first cannot
// be read (it reads with each row what the second leaves to make's own look-ups).
void importHostNotes(ResultadoImportacaoHost& r, const std::pair<QString, QString>& sql, const QVariantList& params,
                     const HostNoteMaker& make);

}  // namespace vexqz::in86
