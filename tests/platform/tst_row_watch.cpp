// A row watched by its key while a window waits for a window it opened: every road a write of
// this connection takes tells the watch whether it may have replaced or removed that very row,
// by column, as the road knows it; writes of other rows (whatever values their other columns
// hold), of other tables (a scratch copy of the row), writes undone, and another station's writes
// never count, and no form of statement that may write the row is missed. VEXQZ_BOTH_BACKENDS
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "common/Session.h"
#include "frame/Table.h"
#include "frame/document/InsercoesJuntas.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"
#include "platform/RowWatch.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_row_watch {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {
// The watched goods note (IN86) and its details' table.
const QString kNotes = u"QZFisNFPJM"_s;
// The details table holds the note's four key columns under the same names, so kWhereNote and
// noteKey pick out a note's details as well as the note itself.
const QStringList kDetails{u"QZFisNFPJI"_s};
// This order is a contract: noteKey gives its values in it and kWhereNote names its columns in it,
// and both are matched by position.
const QStringList kNoteKey{u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"TIPO"_s, u"NUMERO"_s};
// The key columns come first, then the three others, in the order of the values note builds and of
// the columns kInsertNote names. A column added here needs its place in both.
const QStringList kNoteColumns = kNoteKey + QStringList{u"SERIE"_s, u"QUANTIDADEVOL"_s, u"OBSERVACAO"_s};
// Company, unit and type are fixed, so two keys made here differ by number alone. Cases that need
// another type or company write their values out.
QVariantList noteKey(const QString& numero) { return {u"01"_s, u"U1"_s, u"E"_s, numero}; }
// A note's row; `partes` puts the watched note's key parts in its other columns (its series is
// "5", its volumes 5, its remark "E"), which must not make it the watched note.
QVariantList note(const QString& numero, bool partes = false) {
    // With partes, note 7 is 01, U1, E, 7, 5, 5, E: the watched number 5 and type E are both among
    // its values, but under other columns. A watch that searched the values without regard to
    // their columns would count it wrongly.
    return noteKey(numero) + QVariantList{partes ? u"5"_s : u"1"_s, partes ? 5 : 1, partes ? u"E"_s : u"X"_s};
}
// The leading blank lets this be appended to an UPDATE, a DELETE or a SELECT as it stands. Its
// four placeholders take noteKey's values, after whatever the statement before it binds.
const QString kWhereNote = u" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPO = ? AND NUMERO = ?"_s;
// The remark's placeholder comes before those of the key, so the values have to come from
// withNote, which puts the new value ahead of the four key parts.
const QString kUpdateNote = u"UPDATE QZFisNFPJM SET OBSERVACAO = ?"_s + kWhereNote;
const QString kDeleteNote = u"DELETE FROM QZFisNFPJM"_s + kWhereNote;
// The text ends right after its group of values, because some cases append a second group of seven
// or an ON CONFLICT clause to it.
const QString kInsertNote = u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, SERIE, QUANTIDADEVOL, "
                            "OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
QVariantList withNote(const QVariant& first, const QString& numero) { return QVariantList{first} + noteKey(numero); }

// Which row a case watches. The switch in writeRoads turns each value into a watch; a value added
// here needs its branch there, or the optional watch is still empty when it is asked.
enum class Watched { Note, DigitNote, Entry, BatchLine, Balance };
// A note whose number is all digits with leading zeros: another note's number may be the same
// digits without them.
const QString kDigitNote = u"004589"_s;
}  // namespace

// Two of the tests work on stored rows: writeRoads runs the cases of m_cases against the rows init
// stores, and keyKinds uses a table of its own, TSTCHAVE. longTexts hands statement texts to the
// watch without running them.
class tst_row_watch : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Holds the text file importEntries writes; the directory goes with the test object.
    QTemporaryDir m_dir;
    // The connection whose writes the watch must count. A write meant to come from elsewhere goes
    // through m_db.openSecond() instead.
    Database& db() { return gBancoDados(); }
    const Table m_notes{kNotes};
    bool m_icu = false;  // the server has a collation that follows a language's rules

    // One write and the answer expected of the watch after it. The write starts from the rows init
    // has just stored, with the watch already in place, and must leave no transaction open.
    struct Case {
        const char* name;
        Watched watched;
        bool seen;
        // Runs long after initTestCase has returned, so a lambda that needs one of its local texts
        // captures it by copy, with [=, this]; a reference would dangle.
        std::function<void()> write;
    };
    // Filled once by initTestCase, which Qt Test calls before any data function. writeRoads_data
    // hands out positions in it, so it must not change afterwards.
    std::vector<Case> m_cases;

    // Another station removes the watched note, so that a road can write it anew.
    void removedElsewhere() {
        // The removal goes through a second connection because one made on this connection would
        // count by itself, and the case would pass even if the insert under test were missed.
        auto other = m_db.openSecond();
        other->execute(u"DELETE FROM QZFisNFPJI"_s + kWhereNote, noteKey(u"5"_s));
        other->execute(kDeleteNote, noteKey(u"5"_s));
    }
    // A write sent ahead where the backend takes it so, else run at once, in one transaction.
    void ahead(const std::function<bool()>& send, const std::function<void()>& otherwise) {
        // A false from send must mean that nothing was sent, since otherwise then does the whole
        // write. Both ways run inside the same transaction and leave the same rows, so one
        // expected answer serves either backend.
        db().transaction([&] {
            if (send()) syncAhead(db());
            else otherwise();
        });
    }
    void replaceInGroups(const QStringList& numeros, bool partes) {
        const ReplacedShape shape = describeReplaced(db(), kNotes, kNoteKey, kNoteColumns);
        QList<ReplacedRow> rows;
        // Each row carries its key apart from its full values, because the key says which stored
        // row goes and the values say what takes its place.
        for (const QString& n : numeros) rows.append({noteKey(n), note(n, partes)});
        // A result of zero means no row was sent ahead, and the loop below then does the whole
        // replacement.
        ahead([&] { return sendReplacedAhead(db(), shape, rows) > 0; },
              [&] {
                  // The delete has to come before the insert: init stores notes 5 and 6, and a
                  // second row with a stored key is refused.
                  for (const ReplacedRow& r : rows) {
                      db().execute(kDeleteNote, r.key);
                      db().execute(kInsertNote, r.values);
                  }
              });
    }
    // These rows are inserted without removing anything first, so their keys must not be stored
    // yet. The case that inserts note 5 calls removedElsewhere before coming here.
    void insertInGroups(const QStringList& numeros) {
        const ReplacedShape shape = describeReplaced(db(), kNotes, kNoteKey, kNoteColumns);
        QList<QVariantList> rows;
        // The key parts stand in the other columns even for note 5, so when that row counts it
        // must be by its key columns.
        for (const QString& n : numeros) rows << note(n, true);
        ahead([&] { return sendInsertedAhead(db(), shape, rows); },
              [&] {
                  for (const QVariantList& r : rows) db().execute(kInsertNote, r);
              });
    }
    void jointInserts(const QStringList& numeros) {
        InsercoesJuntas juntas;
        db().transaction([&] {
            // The rows are handed over inside this callback, each note together with a detail of
            // its own. Two numbers thus give two documents whose rows interleave between two
            // tables, and the watch must still tell each row's table and key apart.
            juntas.junta(db(), [&] {
                for (const QString& n : numeros) {
                    Table::Values linha;
                    const QVariantList valores = note(n, true);
                    // Pairs each column with the value at the same position, which relies on note
                    // and kNoteColumns keeping one order.
                    for (qsizetype c = 0; c < kNoteColumns.size(); ++c) linha.append({kNoteColumns.at(c), valores.at(c)});
                    juntas.acrescenta(kNotes, linha);
                    juntas.acrescenta(kDetails.first(), {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s},
                                                         {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, n}, {u"LINHA"_s, u"005"_s}});
                }
            });
            // Called after the joint inserts have been gathered and before the transaction ends,
            // so the rows are settled within it.
            syncAhead(db());
        });
    }
    // The IN86 ledger entries' text import of entries numbered numeros, each of value 5.00.
    void importEntries(const QStringList& numeros) {
        // The same file name serves every import; opening it for writing alone empties what an
        // earlier case left there.
        QFile f(m_dir.filePath(u"LANC.TXT"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The record has no separators: each field is padded to its width, and that alone keeps
        // the next one at its place. The amount carries two implied decimals, so its 500 is the
        // 5.00 checked below, and the entry's number follows the file's name TX.
        for (const QString& n : numeros)
            f.write((u"20250220"_s + u"1.1.01"_s.leftJustified(28) + QString(56, u' ') + u"00000000000000500D"_s +
                     u"TX"_s.leftJustified(12) + n.leftJustified(12) + u"LANCAMENTO"_s.leftJustified(150))
                        .toLatin1() +
                    "\r\n");
        // Closed before the import because the importer opens the file by name, and text still in
        // this object's buffer would be missing from what it reads.
        f.close();
        in86::ImportadorTextoIN86 imp(in86::LayoutImportacaoLancamentos());
        imp.importa(f.fileName());
        // init stores entries 5 and 6 with a value of 1, so entries of value 5 can only come from
        // the import. It proves that the import wrote, without which a case expecting no count
        // would pass for nothing. A failure here leaves this helper alone, but is still recorded
        // against the test.
        QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM QZCtbLanc WHERE CODIGOEMP = '01' AND VALOR = 5"_s).toInt(),
                 int(numeros.size()));
    }

private slots:
    void initTestCase();
    void init();
    void writeRoads_data();
    void writeRoads();
    void keyKinds_data();
    void keyKinds();
    void longTexts_data();
    void longTexts();
};

void tst_row_watch::initTestCase() {
    VEXQZ_OPEN_TEST_DB(m_db, false);
    // The import's records name no company, while the check in importEntries looks for its entries
    // under company 01.
    gSessao().gCodigoEmp = u"01"_s;
    // A key column of each kind the database declares.
    db().execute(u"DROP TABLE IF EXISTS TSTCHAVE"_s);
    // LINGUA: a text column a server orders by a language's rules (SQLite has none of those).
    m_icu = m_db.isPostgres() && db().exists(u"SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu'"_s);
    // GRANDE has 18 digits to hold integers beyond 2^53 exactly, and FIXO is of fixed width so
    // that trailing blanks come into play. Without a language's collation LINGUA is a plain text
    // column, and keyKinds skips its row on such a server.
    db().execute(u"CREATE TABLE TSTCHAVE (CODIGO VARCHAR(12), FIXO CHAR(8), NUMERO NUMERIC(9), GRANDE NUMERIC(18), "
                 "DIA DATE, MOMENTO TIMESTAMP, LINGUA VARCHAR(12)%1)"_s.arg(m_icu ? u" COLLATE \"und-x-icu\""_s : QString()));
    const QStringList five{u"5"_s}, six{u"6"_s};
    // Left open after NUMERO so that each case appends its own operator and bounds. The type is
    // not named, so only the number can rule the watched note out.
    const QString range = u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND NUMERO "_s;
    // LINHALOTE is a number column, and the cases bind it as the text 05 or 06, to be compared
    // with the number the watch holds.
    const QString lineUpdate = u"UPDATE LOTEDETALHE SET SINAL = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                               "CODIGOLOTE = ? AND LINHALOTE = ?"_s;
    // MES is a date column, and the cases bind it as a date-time at midnight; the watch holds the
    // date as it was read back.
    const QString balanceUpdate = u"UPDATE SALDOCONTABIL SET DEBITO = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                                  "MES = ? AND CODIGOCONTA = ?"_s;
    // The expected answer leans one way on purpose: a statement that cannot be narrowed to its
    // rows counts as touching the watched one, while false is expected where the statement's own
    // columns rule the row out, the write was undone, or it went to another table or came from
    // another connection.
    m_cases = {
        // Statements sent as text, read by their own columns.
        {"execute: row", Watched::Note, true, [this] { db().execute(kUpdateNote, withNote(u"A"_s, u"5"_s)); }},
        {"execute: row, key padded", Watched::Note, true, [this] { db().execute(kUpdateNote, withNote(u"A"_s, u"5   "_s)); }},
        {"execute: row, names in lower case", Watched::Note, true,
         [this] {
             // The watch is given the table in mixed case and the columns in capitals, so names
             // have to be matched without regard to case.
             db().execute(u"update qzfisnfpjm set observacao = ? where codigoemp = ? and codigounidade = ? and tipo = ? "
                          "and numero = ?"_s,
                          withNote(u"A"_s, u"5"_s));
         }},
        {"execute: other row", Watched::Note, false, [this] { db().execute(kUpdateNote, withNote(u"A"_s, u"6"_s)); }},
        {"execute: other row, key parts in its columns", Watched::Note, false,
         [this] {
             // The values 5 and E are set in the series and the remark, while the WHERE names note
             // 6. What a statement sets must be kept apart from what it selects by.
             db().execute(u"UPDATE QZFisNFPJM SET SERIE = ?, OBSERVACAO = ?"_s + kWhereNote,
                          QVariantList{u"5"_s, u"E"_s} + noteKey(u"6"_s));
         }},
        {"execute: new row, key parts in its columns", Watched::Note, false,
         [this] { db().execute(kInsertNote, note(u"7"_s, true)); }},
        {"execute: new rows, key parts spread over them", Watched::Note, false,
         [this] {
             // Fourteen values for two rows: the first seven belong to note 7 and the next seven
             // to note 8. Each value has to be matched to its column within its own row, and
             // neither row then has 5 as its number.
             db().execute(kInsertNote + u", (?, ?, ?, ?, ?, ?, ?)"_s, note(u"7"_s, true) + note(u"8"_s, true));
         }},
        {"execute: row among others named", Watched::Note, true,
         [this] {
             // Unit and type are not named, so they cannot rule the note out. The company matches
             // and 5 is in the list, though not first.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND NUMERO IN (?, ?)"_s, {u"01"_s, u"6"_s, u"5"_s});
         }},
        {"execute: other rows named", Watched::Note, false,
         [this] {
             // The list alone decides: neither 6 nor 7 is the watched number, whatever the unit
             // and type of the rows removed.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND NUMERO IN (?, ?)"_s, {u"01"_s, u"6"_s, u"7"_s});
         }},
        {"execute: rows named as tuples", Watched::Note, true,
         [this] {
             // The first tuple has the right number under type S; the second, E and 5, is the
             // watched note.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND (TIPO, NUMERO) IN ((?, ?), (?, ?))"_s,
                          {u"01"_s, u"S"_s, u"5"_s, u"E"_s, u"5"_s});
         }},
        {"execute: other rows named as tuples", Watched::Note, false,
         [this] {
             // E and 5 both occur here, but in different tuples. Reading each column's values as a
             // separate list would find both and count the write, so the tuples must be compared
             // whole.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND (TIPO, NUMERO) IN ((?, ?), (?, ?))"_s,
                          {u"01"_s, u"S"_s, u"5"_s, u"E"_s, u"6"_s});
         }},
        {"execute: other row, a condition with OR", Watched::Note, true,
         [this] {
             // No stored note 5 has this series and the number asked for is 6, so the note stays.
             // The write counts all the same: with an OR, a number that differs no longer rules
             // the row out, and the answer is that it may have been written.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ? AND (NUMERO = ? OR SERIE = ?)"_s,
                          {u"01"_s, u"6"_s, u"INICIAL"_s});
         }},
        {"execute: whole company", Watched::Note, true,
         [this] { db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ?"_s, {u"01"_s}); }},
        {"execute: other company", Watched::Note, false,
         [this] { db().execute(u"DELETE FROM QZFisNFPJM WHERE CODIGOEMP = ?"_s, {u"02"_s}); }},
        {"execute: range holding the row", Watched::Note, true,
         [=, this] { db().execute(range + u"BETWEEN ? AND ?"_s, {u"01"_s, u"U1"_s, u"4"_s, u"5"_s}); }},
        {"execute: range ruling the row out", Watched::Note, false,
         [=, this] { db().execute(range + u"BETWEEN ? AND ?"_s, {u"01"_s, u"U1"_s, u"6"_s, u"9"_s}); }},
        {"execute: open range from the row", Watched::Note, true,
         [=, this] { db().execute(range + u">= ?"_s, {u"01"_s, u"U1"_s, u"5"_s}); }},
        {"execute: open range above the row", Watched::Note, false,
         [=, this] { db().execute(range + u"> ?"_s, {u"01"_s, u"U1"_s, u"5"_s}); }},
        {"execute: other row, values as literals", Watched::Note, false,
         [this] { db().execute(u"UPDATE QZFisNFPJM SET SERIE = 'Y' WHERE CODIGOEMP = '01' AND NUMERO = '6'"_s); }},
        {"execute: row, values as literals", Watched::Note, true,
         [this] { db().execute(u"UPDATE QZFisNFPJM SET SERIE = 'Y' WHERE CODIGOEMP = '01' AND NUMERO = '5'"_s); }},
        {"execute: scratch copy of the row", Watched::Note, false,
         [this] {
             // The condition 1 = 0 copies the columns and no rows. The insert that follows reads
             // the watched note by its full key but writes to the copy, so the table that matters
             // is the one written, not one the SELECT names.
             db().execute(u"CREATE TEMP TABLE TSTCOPIA AS SELECT * FROM QZFisNFPJM WHERE 1 = 0"_s);
             db().execute(u"INSERT INTO TSTCOPIA SELECT * FROM QZFisNFPJM"_s + kWhereNote, noteKey(u"5"_s));
             db().execute(u"DROP TABLE TSTCOPIA"_s);
         }},
        {"execute: other table, same key", Watched::Note, false,
         [this] {
             db().execute(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA) VALUES (?, ?, ?, ?, ?)"_s,
                          noteKey(u"5"_s) + QVariantList{u"002"_s});
         }},
        {"execute: replaced, committed", Watched::Note, true,
         [this] {
             // The row put back is the same, value for value, as the one init stored. It still
             // counts: the row was replaced, whether or not its contents differ.
             db().transaction([&] {
                 db().execute(kDeleteNote, noteKey(u"5"_s));
                 db().execute(kInsertNote, note(u"5"_s));
             });
         }},
        {"execute: replaced, rolled back", Watched::Note, false,
         [this] {
             // The exception is what makes the transaction undo the delete, and it is caught here
             // so that the case goes on to the watch's answer. A write noted at once and not taken
             // back on rollback would fail it.
             try {
                 db().transaction([&] {
                     db().execute(kDeleteNote, noteKey(u"5"_s));
                     throw DatabaseError(DbErrorKind::Other, u"desfeita"_s);
                 });
             } catch (const DatabaseError&) {
             }
         }},
        {"another station", Watched::Note, false,
         [this] {
             // The note does change here, but through a second connection, and the watch answers
             // for the writes of its own.
             auto other = m_db.openSecond();
             other->execute(kUpdateNote, withNote(u"B"_s, u"5"_s));
         }},

        // Forms a reading of the text cannot take apart: any row of their table.
        {"comment first", Watched::Note, true,
         [this] { db().execute(u"/* remark */ "_s + kUpdateNote, withNote(u"C"_s, u"5"_s)); }},
        {"WITH ... UPDATE", Watched::Note, true,
         [this] {
             // The statement does not begin with the word UPDATE, and its key values belong to the
             // SELECT. They are bound first, in the order of the text, and the new remark last.
             db().execute(u"WITH k AS (SELECT NUMERO FROM QZFisNFPJM"_s + kWhereNote +
                              u") UPDATE QZFisNFPJM SET OBSERVACAO = ? WHERE NUMERO IN (SELECT NUMERO FROM k)"_s,
                          noteKey(u"5"_s) + QVariantList{u"W"_s});
         }},
        {"key IN (SELECT ...)", Watched::Note, true,
         [this] {
             // init stores its notes with series 1, so the inner SELECT finds note 5 among them
             // and the delete does remove it. The bound value is a series and says nothing of the
             // numbers.
             db().execute(u"DELETE FROM QZFisNFPJM WHERE NUMERO IN (SELECT NUMERO FROM QZFisNFPJM WHERE SERIE = ?)"_s,
                          {u"1"_s});
         }},
        {"INSERT ... SELECT", Watched::Note, true,
         [this] {
             removedElsewhere();
             db().execute(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO) SELECT ?, ?, ?, ?"_s,
                          noteKey(u"5"_s));
         }},
        {"'?' inside a literal", Watched::Note, true,
         [this] { db().execute(u"UPDATE QZFisNFPJM SET OBSERVACAO = '?'"_s + kWhereNote, noteKey(u"5"_s)); }},
        {"number key bound as text", Watched::BatchLine, true,
         [=, this] { db().execute(lineUpdate, {u"C"_s, u"01"_s, u"001"_s, u"L1"_s, u"05"_s}); }},
        {"number key bound as text, other row", Watched::BatchLine, false,
         [=, this] { db().execute(lineUpdate, {u"C"_s, u"01"_s, u"001"_s, u"L1"_s, u"06"_s}); }},
        {"date key bound as a date-time", Watched::Balance, true,
         [=, this] {
             // The watch holds 1 March as the column gives it back; the same day bound as a
             // date-time at midnight must be taken as equal.
             db().execute(balanceUpdate, {u"1.00"_s, u"01"_s, u"001"_s, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), u"1.1"_s});
         }},
        {"date key bound as a date-time, other month", Watched::Balance, false,
         [=, this] {
             // init stores April too, so this updates a real row, just not the watched one.
             db().execute(balanceUpdate, {u"1.00"_s, u"01"_s, u"001"_s, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), u"1.1"_s});
         }},

        // The table layer: its table and key columns, the details by the same key.
        {"table insert: row", Watched::Note, true,
         [this] {
             removedElsewhere();
             m_notes.insert(db(), kNoteColumns, note(u"5"_s));
         }},
        {"table insert: other row, key parts in its columns", Watched::Note, false,
         [this] { m_notes.insert(db(), kNoteColumns, note(u"7"_s, true)); }},
        {"table update: row", Watched::Note, true,
         [this] { m_notes.update(db(), {{u"OBSERVACAO"_s, u"T"_s}}, {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s},
                                                                     {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"5"_s}}); }},
        {"table update: other row, key parts in its columns", Watched::Note, false,
         [this] {
             m_notes.update(db(), {{u"SERIE"_s, u"5"_s}, {u"OBSERVACAO"_s, u"E"_s}},
                            {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s}, {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"6"_s}});
         }},
        {"table update ahead: row", Watched::Note, true,
         [this] {
             // Nothing here calls syncAhead, so the watch has to know of the update by the time
             // the transaction has ended.
             db().transaction([&] {
                 m_notes.updateAhead(db(), {{u"OBSERVACAO"_s, u"T"_s}}, {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s},
                                                                         {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"5"_s}});
             });
         }},
        {"table update ahead: other row", Watched::Note, false,
         [this] {
             db().transaction([&] {
                 m_notes.updateAhead(db(), {{u"SERIE"_s, u"5"_s}}, {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s},
                                                                    {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"6"_s}});
             });
         }},
        {"table remove: row", Watched::Note, true,
         [this] { m_notes.remove(db(), {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s}, {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"5"_s}}); }},
        {"table remove: other row", Watched::Note, false,
         [this] { m_notes.remove(db(), {{u"CODIGOEMP"_s, u"01"_s}, {u"CODIGOUNIDADE"_s, u"U1"_s}, {u"TIPO"_s, u"E"_s}, {u"NUMERO"_s, u"6"_s}}); }},
        {"table remove with details: row", Watched::Note, true,
         [this] { m_notes.removeWithDetails(db(), kNoteKey, noteKey(u"5"_s), kDetails); }},
        {"table remove with details: other row", Watched::Note, false,
         [this] { m_notes.removeWithDetails(db(), kNoteKey, noteKey(u"6"_s), kDetails); }},
        {"table remove with details ahead: row", Watched::Note, true,
         [this] {
             ahead([&] { return m_notes.removeWithDetailsAhead(db(), kNoteKey, noteKey(u"5"_s), kDetails); },
                   [&] { m_notes.removeWithDetails(db(), kNoteKey, noteKey(u"5"_s), kDetails); });
         }},
        {"table remove with details ahead: other row", Watched::Note, false,
         [this] {
             ahead([&] { return m_notes.removeWithDetailsAhead(db(), kNoteKey, noteKey(u"6"_s), kDetails); },
                   [&] { m_notes.removeWithDetails(db(), kNoteKey, noteKey(u"6"_s), kDetails); });
         }},
        {"table remove all with details ahead: row among others", Watched::Note, true,
         [this] {
             // The watched key comes second, so looking at the first key of the group would not be
             // enough.
             const QList<QVariantList> keys{noteKey(u"6"_s), noteKey(u"5"_s)};
             ahead([&] { return m_notes.removeAllWithDetailsAhead(db(), kNoteKey, keys, kDetails); },
                   [&] {
                       for (const QVariantList& k : keys) m_notes.removeWithDetails(db(), kNoteKey, k, kDetails);
                   });
         }},
        {"table remove all with details ahead: other rows", Watched::Note, false,
         [this] {
             // The second key has the watched number but type S. One key column that differs makes
             // it another row, even though company, unit and number agree.
             const QList<QVariantList> keys{noteKey(u"6"_s), {u"01"_s, u"U1"_s, u"S"_s, u"5"_s}};
             ahead([&] { return m_notes.removeAllWithDetailsAhead(db(), kNoteKey, keys, kDetails); },
                   [&] {
                       for (const QVariantList& k : keys) m_notes.removeWithDetails(db(), kNoteKey, k, kDetails);
                   });
         }},
        {"table insert ahead: row", Watched::Note, true,
         [this] {
             removedElsewhere();
             ahead([&] { return m_notes.insertAhead(db(), kNoteColumns, note(u"5"_s)); },
                   [&] { m_notes.insert(db(), kNoteColumns, note(u"5"_s)); });
         }},
        {"table insert ahead: other row, key parts in its columns", Watched::Note, false,
         [this] {
             ahead([&] { return m_notes.insertAhead(db(), kNoteColumns, note(u"7"_s, true)); },
                   [&] { m_notes.insert(db(), kNoteColumns, note(u"7"_s, true)); });
         }},
        {"table replace: row", Watched::Note, true,
         [this] { m_notes.replace(db(), kNoteKey, noteKey(u"5"_s), kDetails, [&] { m_notes.insert(db(), kNoteColumns, note(u"5"_s)); }); }},
        {"table replace: other row, key parts in its columns", Watched::Note, false,
         [this] {
             // Note 6 is removed and written anew with 5 and E in its other columns, so neither
             // the removal's key nor the new row's may be taken for note 5.
             m_notes.replace(db(), kNoteKey, noteKey(u"6"_s), kDetails, [&] { m_notes.insert(db(), kNoteColumns, note(u"6"_s, true)); });
         }},

        // Rows in groups: each row's key and values by column, whatever way they travel.
        {"replaced in groups: row among others", Watched::Note, true, [this] { replaceInGroups({u"6"_s, u"5"_s}, false); }},
        {"replaced in groups: other rows, key parts in their columns", Watched::Note, false,
         [this] { replaceInGroups({u"6"_s, u"7"_s}, true); }},
        {"inserted in groups: row", Watched::Note, true,
         [this] {
             removedElsewhere();
             insertInGroups({u"7"_s, u"5"_s});
         }},
        {"inserted in groups: other rows, key parts in their columns", Watched::Note, false,
         [this] { insertInGroups({u"7"_s, u"8"_s}); }},
        {"joint inserts: row", Watched::Note, true,
         [this] {
             removedElsewhere();
             jointInserts({u"7"_s, u"5"_s});
         }},
        {"joint inserts: two other documents", Watched::Note, false, [this] { jointInserts({u"7"_s, u"8"_s}); }},

        // Statements kept for a run, sent ahead, or sent without their count.
        {"kept statements: row", Watched::Note, true,
         [this] {
             // The same text runs twice with different values, first for note 6 and then for note
             // 5. The watch must judge each run by its own values, even though the statement is
             // kept between them.
             const StatementReuse reuse(db());
             db().transaction([&] {
                 db().execute(kUpdateNote, withNote(u"K"_s, u"6"_s));
                 db().execute(kUpdateNote, withNote(u"K"_s, u"5"_s));
             });
         }},
        {"kept statements: other rows", Watched::Note, false,
         [this] {
             const StatementReuse reuse(db());
             db().transaction([&] {
                 db().execute(kUpdateNote, withNote(u"K"_s, u"6"_s));
                 db().execute(kInsertNote, note(u"7"_s, true));
             });
         }},
        {"kept statements: range ruling the row out", Watched::Note, false,
         [=, this] {
             // The kept statement runs here outside any transaction, and its bounds 6 to 9 still
             // have to be compared with the key.
             const StatementReuse reuse(db());
             db().execute(range + u"BETWEEN ? AND ?"_s, {u"01"_s, u"U1"_s, u"6"_s, u"9"_s});
         }},
        {"sent ahead: row", Watched::Note, true,
         [this] {
             ahead([&] { return sendAhead(db(), kUpdateNote, withNote(u"A"_s, u"5"_s)); },
                   [&] { db().execute(kUpdateNote, withNote(u"A"_s, u"5"_s)); });
         }},
        {"sent ahead: other row, key parts in its columns", Watched::Note, false,
         [this] {
             ahead([&] { return sendAhead(db(), kInsertNote, note(u"7"_s, true)); },
                   [&] { db().execute(kInsertNote, note(u"7"_s, true)); });
         }},
        {"sent ahead once: row", Watched::Note, true,
         [this] {
             ahead([&] { return sendAheadOnce(db(), kDeleteNote, noteKey(u"5"_s)); },
                   [&] { db().execute(kDeleteNote, noteKey(u"5"_s)); });
         }},
        {"sent ahead once: range ruling the row out", Watched::Note, false,
         [=, this] {
             // The ahead helper calls one of its two lambdas before it returns, so both may hold
             // this local list by reference.
             const QVariantList values{u"01"_s, u"U1"_s, u"6"_s, u"9"_s};
             ahead([&] { return sendAheadOnce(db(), range + u"BETWEEN ? AND ?"_s, values); },
                   [&] { db().execute(range + u"BETWEEN ? AND ?"_s, values); });
         }},
        {"batch unit without count: row", Watched::Note, true,
         [this] {
             // The batch is declared after the reuse, so it is destroyed first. Its commit comes
             // before the case ends, because writeRoads then checks that no transaction is still
             // open.
             const StatementReuse reuse(db());
             WriteBatch batch(db());
             db().transaction([&] {
                 // Note 9 is not stored, so it is inserted; the clause after the values must not
                 // keep the insert from being read by its columns, which the next case relies on.
                 executeWithoutCount(db(), kInsertNote + u" ON CONFLICT DO NOTHING"_s, note(u"9"_s));
                 executeWithoutCount(db(), kUpdateNote, withNote(u"U"_s, u"5"_s));
             });
             batch.commit();
         }},
        {"batch unit without count: other rows", Watched::Note, false,
         [this] {
             const StatementReuse reuse(db());
             WriteBatch batch(db());
             db().transaction([&] {
                 executeWithoutCount(db(), kInsertNote + u" ON CONFLICT DO NOTHING"_s, note(u"9"_s, true));
                 executeWithoutCount(db(), kUpdateNote, withNote(u"U"_s, u"6"_s));
             });
             batch.commit();
         }},
        {"batch unit undone, the next one stored", Watched::Note, false,
         [this] {
             // The first unit writes the watched note and then fails, and the second succeeds and
             // is committed with the batch. The failed unit's write has to be dropped by itself:
             // kept until the batch's commit, it would count though the note never changed.
             const StatementReuse reuse(db());
             WriteBatch batch(db());
             try {
                 db().transaction([&] {
                     db().execute(kUpdateNote, withNote(u"F"_s, u"5"_s));
                     // The key of a row already stored: the unit fails, undone alone.
                     db().execute(kInsertNote, note(u"6"_s));
                     // Inside the unit, so that an error of a write still under way belongs to
                     // this unit and not to the next one.
                     syncAhead(db());
                 });
             } catch (const DatabaseError&) {
             }
             db().transaction([&] { db().execute(kInsertNote, note(u"9"_s, true)); });
             batch.commit();
         }},

        // A key of digits is text: another document whose number is the row's without its
        // leading zeros is another row, whatever road writes it.
        {"digit key: the row", Watched::DigitNote, true,
         [this] { db().execute(kUpdateNote, withNote(u"A"_s, kDigitNote)); }},
        {"digit key: other document, the number without its leading zeros", Watched::DigitNote, false,
         [this] { db().execute(kUpdateNote, withNote(u"A"_s, u"4589"_s)); }},
        {"digit key: table insert of another document", Watched::DigitNote, false,
         [this] { m_notes.insert(db(), kNoteColumns, note(u"4589"_s, true)); }},
        {"digit key: other documents replaced in groups", Watched::DigitNote, false,
         [this] { replaceInGroups({u"4589"_s, u"04589"_s}, true); }},
        {"digit key: joint inserts of another document", Watched::DigitNote, false,
         [this] { jointInserts({u"4589"_s}); }},

        // The IN86 text import's statements, run on the driver's connection.
        {"IN86 text import: the entry", Watched::Entry, true, [this] { importEntries({u"6"_s, u"5"_s}); }},
        {"IN86 text import: other entries of value 5.00", Watched::Entry, false, [this] { importEntries({u"6"_s, u"7"_s}); }},
    };
}

// Qt Test calls this before every data row, so each case starts from the same rows whatever the
// one before it removed or replaced.
void tst_row_watch::init() {
    // The details are emptied before the notes they belong to.
    for (const char* table : {"QZFisNFPJI", "QZFisNFPJM", "QZCtbLanc", "LOTEDETALHE", "SALDOCONTABIL"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    // Stored next to notes 5 and 6; the digit cases then write numbers such as 4589 and 04589,
    // which are the same as a number but not as text.
    db().execute(kInsertNote, note(kDigitNote));
    // 5 is the row most cases watch and 6 the other row they write, so a case expecting no count
    // still changes something real.
    for (const QString& n : {u"5"_s, u"6"_s}) {
        db().execute(kInsertNote, note(n));
        db().execute(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA) VALUES (?, ?, ?, ?, ?)"_s,
                     noteKey(n) + QVariantList{u"001"_s});
        db().execute(u"INSERT INTO QZCtbLanc (CODIGOEMP, NUMEROARQUIVO, NUMEROLANC, VALOR) VALUES (?, ?, ?, ?)"_s,
                     {u"01"_s, u"TX"_s, n, 1});
        db().execute(u"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, VALOR) VALUES (?, ?, ?, ?, ?)"_s,
                     {u"01"_s, u"001"_s, u"L1"_s, n.toInt(), 5});
    }
    // March is the balance watched, and April is there for the case that writes another month.
    for (int month : {3, 4})
        db().execute(u"INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA) VALUES (?, ?, ?, ?)"_s,
                     {u"01"_s, u"001"_s, QDate(2024, month, 1), u"1.1"_s});
}

void tst_row_watch::writeRoads_data() {
    // The names and types declared here must be those writeRoads fetches. A case travels as its
    // position, since its function cannot go through a data column without being registered as a
    // type.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("seen");
    for (size_t i = 0; i < m_cases.size(); ++i) QTest::newRow(m_cases[i].name) << int(i) << m_cases[i].seen;
}

void tst_row_watch::writeRoads() {
    QFETCH(int, index);
    QFETCH(bool, seen);
    const Case& c = m_cases.at(size_t(index));
    // The row's key as a window reads it back: the number and the date as their columns hold them.
    std::optional<RowWatch> watch;
    // The watch is set up before the write, as a window would have it: it can tell of writes made
    // while it exists.
    switch (c.watched) {
    case Watched::Note: watch.emplace(db(), kNotes, kNoteKey, noteKey(u"5"_s)); break;
    case Watched::DigitNote: watch.emplace(db(), kNotes, kNoteKey, noteKey(kDigitNote)); break;
    case Watched::Entry:
        watch.emplace(db(), u"QZCtbLanc"_s, QStringList{u"CODIGOEMP"_s, u"NUMEROARQUIVO"_s, u"NUMEROLANC"_s},
                      QVariantList{u"01"_s, u"TX"_s, u"5"_s});
        break;
    case Watched::BatchLine: {
        // The key is read back and not written out, so the line number has the type the driver
        // gives it. The case binds 05 as text, and the two must still compare as one number.
        const auto row = db().first(u"SELECT * FROM LOTEDETALHE WHERE LINHALOTE = 5"_s);
        QVERIFY(row);
        watch.emplace(db(), u"LOTEDETALHE"_s, QStringList{u"CODIGOEMP"_s, u"CODIGOPLANO"_s, u"CODIGOLOTE"_s, u"LINHALOTE"_s},
                      QVariantList{row->value(u"CODIGOEMP"_s), row->value(u"CODIGOPLANO"_s), row->value(u"CODIGOLOTE"_s),
                                   row->value(u"LINHALOTE"_s)});
        break;
    }
    case Watched::Balance: {
        // The month comes back as the backend's column holds it, which may not be the QDate it was
        // stored from.
        const auto row = db().first(u"SELECT * FROM SALDOCONTABIL WHERE MES = ?"_s, {QDate(2024, 3, 1)});
        QVERIFY(row);
        watch.emplace(db(), u"SALDOCONTABIL"_s, QStringList{u"CODIGOEMP"_s, u"CODIGOPLANO"_s, u"MES"_s, u"CODIGOCONTA"_s},
                      QVariantList{row->value(u"CODIGOEMP"_s), row->value(u"CODIGOPLANO"_s), row->value(u"MES"_s),
                                   row->value(u"CODIGOCONTA"_s)});
        break;
    }
    }
    c.write();
    // While a transaction is open its writes may still be undone, so the answer asked for next
    // would not be final.
    QVERIFY(!db().inTransaction());
    QCOMPARE(watch->touched(), seen);
}

// One key column of each kind, a row holding a value in it, and a write of the rows whose
// column stands to a value as op says: the watch counts it as the column compares the values
// (and never misses a row the database itself removed).
void tst_row_watch::keyKinds_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("seenOnServer");  // on PostgreSQL, where it compares otherwise
    // 2024 is a leap year, so 29 February is the day right before 1 March.
    const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0)), morning(QDate(2024, 3, 1), QTime(10, 0)),
        eveBefore(QDate(2024, 2, 29), QTime(23, 0)), nextMorning(QDate(2024, 3, 2), QTime(10, 0));
    // Where the last argument is left out, the same answer is expected of both backends.
    auto row = [](const char* name, const char* column, const QVariant& stored, const char* op, const QVariant& written,
                  bool seen, std::optional<bool> seenOnServer = {}) {
        QTest::newRow(name) << QString::fromLatin1(column) << stored << QString::fromLatin1(op) << written << seen
                            << seenOnServer.value_or(seen);
    };
    row("text: digits without the leading zeros", "CODIGO", u"004589"_s, "=", u"4589"_s, false);
    row("text: the same digits", "CODIGO", u"004589"_s, "=", u"004589"_s, true);
    // As text 10 comes before 9, because 1 comes before 9; the number row below expects the
    // opposite for the same values.
    row("text: digits ordered as text", "CODIGO", u"10"_s, ">", u"9"_s, false);
    row("text: a leading blank", "CODIGO", u"4589"_s, "=", u" 4589"_s, false);
    row("text: trailing blanks aside", "FIXO", u"4589"_s, "=", u"4589   "_s, true);
    // Trailing blanks are passed over for equality but not in a strict range here: the stored text
    // is the longer one and may stand above 4589. Treating the two as equal would miss the row.
    row("text: strict range above the key's text, the key padded", "CODIGO", u"4589  "_s, ">", u"4589"_s, true);
    row("text: strict range below it, the key padded", "CODIGO", u"4589  "_s, "<", u"4589"_s, false);
    row("number: the value written with leading zeros", "NUMERO", 4589, "=", u"004589"_s, true);
    row("number: another value", "NUMERO", 4589, "=", u"4590"_s, false);
    row("number: ordered as a number", "NUMERO", 10, ">", u"9"_s, true);
    // A date alone stands for the start of its day, so ten in the morning lies after it.
    row("date-time: strict range after its day's date", "MOMENTO", u"2024-03-01 10:00:00"_s, ">", u"2024-03-01"_s, true);
    row("date-time: strict range before its day's date", "MOMENTO", u"2024-03-01 10:00:00"_s, "<", u"2024-03-01"_s, false);
    row("date: a date-time at its midnight", "DIA", u"2024-03-01"_s, "=", midnight, true);
    // Bound against a date column, the time of day falls away: ten o'clock on 1 March is 1 March.
    row("date: a date-time later that day, taken as its day", "DIA", u"2024-03-01"_s, "=", morning, true);
    row("date: a date-time of the next day", "DIA", u"2024-03-01"_s, "=", nextMorning, false);
    // The evening of 29 February is taken as that day, and 1 March lies after it.
    row("date: strict range from the evening before", "DIA", u"2024-03-01"_s, ">", eveBefore, true);
    // Each backend's own reading: SQLite compares a date's text with a date-time's as texts and
    // puts a text that reads as a number (a day's digits alone) before every other text; a server
    // takes either as a day.
    row("date: strict range below a date-time text later that day", "DIA", u"2024-03-01"_s, "<",
        u"2024-03-01 10:00:00"_s, true, false);
    row("date: the day's digits alone", "DIA", u"2024-03-01"_s, "=", u"20240301"_s, true);
    // On SQLite the digits come before the stored text, so the row is above them; on a server both
    // are 1 March, and a day is not above itself.
    row("date: strict range above the day's digits alone", "DIA", u"2024-03-01"_s, ">", u"20240301"_s, true, false);
    row("date: strict range above the next day's digits alone", "DIA", u"2024-03-01"_s, ">", u"20240302"_s, true, false);
    // As texts the two part at the eleventh character, where a blank comes before a T, so SQLite
    // finds the stored one lower. A server reads the same moment in both.
    row("date-time: strict range below the same time written with a T", "MOMENTO", u"2024-03-01 10:00:00"_s, "<",
        u"2024-03-01T10:00:00"_s, true, false);
    // The stored text is the beginning of the longer one and so comes before it on SQLite; a
    // server sees equal times.
    row("date-time: strict range below the same time with its milliseconds", "MOMENTO", u"2024-03-01 10:00:00"_s, "<",
        u"2024-03-01 10:00:00.000"_s, true, false);
    row("date-time: strict range above the same time with its milliseconds", "MOMENTO", u"2024-03-01 10:00:00"_s, ">",
        u"2024-03-01 10:00:00.000"_s, false);
    // Integers beyond 2^53, where a double cannot tell neighbours apart (a server's NUMERIC is read
    // back as one: its neighbour may be it).
    row("number: beyond 2^53, strict range above its neighbour", "GRANDE", 9007199254740993LL, ">",
        u"9007199254740992"_s, true);
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992. A key read back as
    // a double cannot tell the two apart, so on a server the write counts in order not to miss the
    // row.
    row("number: beyond 2^53, its neighbour", "GRANDE", 9007199254740993LL, "=", u"9007199254740992"_s, false, true);
    row("number: beyond 2^53, itself", "GRANDE", 9007199254740993LL, "=", u"9007199254740993"_s, true);
    // Texts by code point: a character beyond U+FFFF after every one below it.
    row("text: strict range below a character beyond U+FFFF", "CODIGO", u"\uE000"_s, "<", u"\U0001F600"_s, true);
    // In UTF-16 the second character starts with the unit D83D, below E000, so comparing unit by
    // unit would reverse the order. By code point U+E000 comes first.
    row("text: strict range above a character beyond U+FFFF", "CODIGO", u"\uE000"_s, ">", u"\U0001F600"_s, false);
    // By code point B (66) comes before a (97), so a is not below B. By a language's rules a comes
    // before B whatever the case.
    row("text: ordered by a language's rules on a server", "LINGUA", u"a"_s, "<", u"B"_s, false, true);
}

void tst_row_watch::keyKinds() {
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, op);
    QFETCH(QVariant, written);
    QFETCH(bool, seen);
    QFETCH(bool, seenOnServer);
    if (m_db.isPostgres()) seen = seenOnServer;
    // SQLite needs no skip: it has its own expected answer for the column, which is plain text
    // there.
    if (column == u"LINGUA"_s && m_db.isPostgres() && !m_icu) QSKIP("The server has no collation of a language's rules");
    db().execute(u"DELETE FROM TSTCHAVE"_s);
    // A column's name cannot be bound as a value, so it is put into the text; the names come from
    // keyKinds_data alone.
    db().execute(u"INSERT INTO TSTCHAVE (%1) VALUES (?)"_s.arg(column), {stored});
    // The key as the window reads it back.
    const auto read = db().first(u"SELECT %1 FROM TSTCHAVE"_s.arg(column));
    QVERIFY(read);
    // Set up after the row is stored, so the test's own delete and insert cannot be what it
    // counts.
    const RowWatch watch(db(), u"TSTCHAVE"_s, {column}, {read->value(0)});
    const int removed = db().execute(u"DELETE FROM TSTCHAVE WHERE %1 %2 ?"_s.arg(column, op), {written});
    QCOMPARE(watch.touched(), seen);
    // Holds whatever the table of cases expects: if the database removed the row, the watch must
    // have counted it. The reverse is not asked, since the watch may count a write that removed
    // nothing.
    if (removed) QVERIFY(watch.touched());
}

// Texts of any length and depth are read in time linear in their length, without running out
// of stack: conditions nested in many parentheses, and a text that cannot be read naming many
// tables. The guard compares a text with one ten times as large, read in the same run, by the
// processor time the reading took: a reader growing with the square of the text takes about a
// hundred times as long for it, a linear one about ten, whatever else the machine is doing (a
// thread waiting for a core spends none).
namespace {
enum class LongText { Nested, ManyTables };

// The flag rowsTable matters for ManyTables alone, where it adds a last DELETE of the watched
// table. Nested names that table either way, and the bound values decide.
QString longText(LongText shape, int size, bool rowsTable) {
    if (shape == LongText::Nested)
        return u"DELETE FROM QZFisNFPJM WHERE "_s + QString(size, u'(') +
               u"CODIGOEMP = ? AND (CODIGOUNIDADE = ? AND NUMERO = ?)"_s + QString(size, u')');
    // A leading comment is one of the forms that cannot be taken apart, so for this shape the
    // tables named in the text decide the answer.
    QString others = u"/* many */ "_s;
    for (int i = 0; i < size; ++i) others += u"DELETE FROM TSTOUTRA%1; "_s.arg(i);
    return rowsTable ? others + u"DELETE FROM QZFisNFPJM"_s : others;
}

// The processor time this thread has spent, in microseconds.
qint64 threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are both brought to microseconds: 1 s and 500000 ns give 1000500.
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
}  // namespace

void tst_row_watch::longTexts_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<bool>("seen");
    const auto nested = int(LongText::Nested), many = int(LongText::ManyTables);
    // The three values answer the placeholders for company, unit and number. The next row changes
    // the number alone, so a false there shows that the conditions were read through all the
    // parentheses.
    QTest::newRow("nested parentheses: the row") << nested << 10000 << QVariantList{u"01"_s, u"U1"_s, u"5"_s} << true;
    QTest::newRow("nested parentheses: other row") << nested << 10000 << QVariantList{u"01"_s, u"U1"_s, u"6"_s} << false;
    QTest::newRow("many tables, the row's among them") << many << 5000 << QVariantList{} << true;
    QTest::newRow("many tables, not the row's") << many << 5000 << QVariantList{} << false;
}

void tst_row_watch::longTexts() {
    QFETCH(int, shape);
    QFETCH(int, size);
    QFETCH(QVariantList, params);
    QFETCH(bool, seen);
    // Told as a caller that ran it through the driver tells it (no server takes such a text).
    const auto read = [&](int n) {
        // For ManyTables the expected answer also shapes the text: the watched table is named just
        // when the write should count.
        const QString sql = longText(LongText(shape), n, seen);
        // A fresh watch for each reading, so an earlier one cannot answer for it; it is made
        // before the clock is read, to keep its cost out of the time.
        const RowWatch watch(db(), kNotes, kNoteKey, noteKey(u"5"_s));
        const qint64 from = threadMicros();
        RowWatch::noteWrite(db(), sql, params);
        const qint64 took = threadMicros() - from;
        return std::pair{took, watch.touched()};
    };
    // The least of three reads of each: a busy machine's cache misses land on one read, not on all.
    const auto least = [&](int n) {
        qint64 took = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            const auto [t, touched] = read(n);
            // A wrong answer is handed back at once, so that the comparison after it fails on the
            // answer and not on the time.
            if (touched != seen) return std::pair{t, touched};
            took = qMin(took, t);
        }
        return std::pair{took, seen};
    };
    const auto [small, smallSeen] = least(size);
    QCOMPARE(smallSeen, seen);
    // Ten times the size: 100000 parentheses, or 50000 tables.
    const auto [large, largeSeen] = least(size * 10);
    QCOMPARE(largeSeen, seen);
    // The limit of 40 lies between the ten of a linear reader and the hundred of a quadratic one.
    // Below 1000 us the small reading is taken as 1000, so one of 200 us allows 40000 us and not
    // 8000, which noise could exceed.
    QVERIFY2(large < 40 * qMax<qint64>(small, 1000),
             qPrintable(u"%1 us for %2, %3 us for ten times as much"_s.arg(small).arg(size).arg(large)));
}

VEXQZ_TEST_GUILESS_MAIN(tst_row_watch)

}  // namespace in_tst_row_watch
#include "tst_row_watch.moc"
