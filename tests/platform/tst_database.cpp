// The database gateway on both backends (VEXQZ_BOTH_BACKENDS: ctest runs this program
// against SQLite and, as tst_database_pg, against PostgreSQL).
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QtTest>

#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"
#include "platform/StatementReuse.h"
#include "platform/UpgradeLock.h"
#include "platform/WriteBatch.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

// Exercises the database gateway through one shared test connection, mostly by writing rows to two
// small tables and reading them back, sometimes through a second connection that sees just what
// was committed. The tables are created once and emptied before each test function and each of its
// data rows, so a test starts without the rows of another. Tests that change more than rows (a
// session setting, an extra table, an injected fault) undo it themselves, mostly before their
// checks, because a failed check returns from the function at once. Where the backends differ, a
// test skips one of them or expects a different result for it.
Q_DECLARE_METATYPE(vexqz::DbErrorKind)

namespace in_tst_database {
using namespace vexqz;

class tst_database : public QObject {
    Q_OBJECT

private:
    // Holds the test database for the whole program run. Queries go through db(), the gateway's
    // global connection, while m_db tells which backend is in use, opens second connections and
    // reconnects after a lost one.
    test::TestDb m_db;
    Database& db() { return gBancoDados(); }
    // A table name cannot be bound as a parameter, so it is joined to the SQL text; callers pass
    // fixed names. The count is what this connection sees, uncommitted rows of its own included.
    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // VALOR is fixed at 1, which satisfies the table's check, and QUANDO stays null. A repeated
    // codigo throws DatabaseError, and several tests use exactly that to make a statement fail.
    void addPessoa(int codigo, const QString& nome) {
        db().execute(QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) VALUES (?, ?, ?)"), {codigo, nome, 1});
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        // The constraints are part of the tests: the primary key gives the duplicate error, and
        // NOT NULL and the check on VALOR give refused rows. Loosening one makes the tests that
        // expect a failure fail themselves.
        db().execute(QStringLiteral(
            "CREATE TABLE TSTPESSOA (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60) NOT NULL, "
            "VALOR NUMERIC(15,2), QUANDO TIMESTAMP, CHECK (VALOR >= 0))"));
        // PESSOA is a foreign key, so an item can be stored only for a person that exists, or with
        // a null. The error test relies on the backend enforcing it.
        db().execute(QStringLiteral(
            "CREATE TABLE TSTITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, PESSOA INTEGER REFERENCES TSTPESSOA (CODIGO))"));
    }

    // Qt Test calls this before each test function and again before each data row. Items go first:
    // they refer to persons, and deleting a person that still has items would be refused.
    void init() {
        db().execute(QStringLiteral("DELETE FROM TSTITEM"));
        db().execute(QStringLiteral("DELETE FROM TSTPESSOA"));
    }

    void boundTextRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("D'ÁVILA & FILHOS");
        // Pasted into the SQL text, this would close the literal and run a second statement;
        // bound, it has to come back as the same characters.
        QTest::newRow("crafted") << QStringLiteral("x'); DROP TABLE TSTPESSOA; --");
        // Marks that look like placeholders of several SQL and formatting dialects. They are data
        // here, so neither the gateway nor the driver may replace or count them.
        QTest::newRow("placeholder-like") << QStringLiteral("? $1 :nome @p %s");
        QTest::newRow("backslash and quotes") << QStringLiteral("C:\\pasta\\\"arq\" \\' ''");
        QTest::newRow("breaks and pipes") << QStringLiteral("a|b\r\nc\td");
        // NOME is VARCHAR, which keeps trailing blanks; a trim anywhere on the way in or out would
        // show here.
        QTest::newRow("trailing blanks") << QStringLiteral("ABC   ");
        QTest::newRow("accents") << QStringLiteral("ação ÇÃÕ é ü º");
    }
    void boundTextRoundTrip() {
        QFETCH(QString, text);
        addPessoa(1, text);
        QCOMPARE(db().scalar(QStringLiteral("SELECT NOME FROM TSTPESSOA WHERE CODIGO = ?"), {1}).toString(), text);
        // The value is bound a second time, now as a search condition, so text that was altered
        // the same way on writing and reading would still have to match itself in the database.
        QVERIFY(db().exists(QStringLiteral("SELECT CODIGO FROM TSTPESSOA WHERE NOME = ?"), {text}));
        // The table must still be there after the crafted text. The comparison is case-sensitive,
        // so tables() has to give names in lower case on both backends although the table was
        // created in upper case.
        QVERIFY(db().tables().contains(QStringLiteral("tstpessoa")));
    }

    void questionMarkInsideLiteral() {
        addPessoa(1, QStringLiteral("quem?"));
        // Two question marks but one value: the one inside the quotes belongs to the literal. If
        // it were counted as a placeholder, the statement would want two values and fail, or bind
        // 1 in the wrong place.
        const QVariant n = db().scalar(
            QStringLiteral("SELECT COUNT(*) FROM TSTPESSOA WHERE NOME = 'quem?' AND CODIGO = ?"), {1});
        QCOMPARE(n.toInt(), 1);
    }

    void dateTimeKeepsWallClock() {
        // A server in another zone than the station must still keep the time the user saw.
        if (m_db.isPostgres()) db().execute(QStringLiteral("SET TIME ZONE 'Asia/Tokyo'"));
        // A QDateTime built from a date and a time is in the station's local time. The column is a
        // TIMESTAMP without zone, so 08:00 must be stored as 08:00, not moved by the session's
        // offset.
        const QDateTime when(QDate(2026, 1, 2), QTime(8, 0, 0));
        db().execute(QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, QUANDO) VALUES (?, ?, ?)"),
                     {1, QStringLiteral("A"), when});
        // The literal is compared by the database itself, which proves what was stored; reading
        // back alone would miss a shift made on writing and reversed on reading. The result is
        // kept in a variable because a failed QVERIFY returns at once and would leave the session
        // in the other time zone.
        const bool literalMatches =
            db().exists(QStringLiteral("SELECT CODIGO FROM TSTPESSOA WHERE QUANDO = '2026-01-02 08:00:00'"));
        const QDateTime back = db().scalar(QStringLiteral("SELECT QUANDO FROM TSTPESSOA")).toDateTime();
        if (m_db.isPostgres()) db().execute(QStringLiteral("SET TIME ZONE DEFAULT"));
        QVERIFY(literalMatches);
        QCOMPARE(back, when);
    }

    void readingWhileWriting() {
        for (int i = 1; i <= 5; ++i) addPessoa(i, QStringLiteral("P%1").arg(i));
        // The result stays open while the loop runs other statements on the same gateway. Those
        // writes must neither end the read nor change its rows.
        QSqlQuery q = db().select(QStringLiteral("SELECT CODIGO FROM TSTPESSOA ORDER BY CODIGO"));
        int seen = 0;
        while (q.next()) {
            ++seen;
            // seen serves as the item's key and the value just read as its person, so a wrong or
            // repeated row would break the foreign key or the final count.
            db().execute(QStringLiteral("INSERT INTO TSTITEM (CODIGO, PESSOA) VALUES (?, ?)"), {seen, q.value(0)});
        }
        QCOMPARE(seen, 5);
        QCOMPARE(count(QStringLiteral("TSTITEM")), 5);
    }

    // A long read streams (on PostgreSQL outside a transaction on a reader connection of its own)
    // while the program reads and writes on its connection: every row comes, in order, once.
    void streamedReadWhileWriting_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("writes and look-ups meanwhile") << QStringLiteral("writes");
        QTest::newRow("two reads side by side") << QStringLiteral("side by side");
        QTest::newRow("one stopped early, the next whole") << QStringLiteral("stopped");
        QTest::newRow("inside a transaction, its writes seen") << QStringLiteral("transaction");
    }
    void streamedReadWhileWriting() {
        QFETCH(QString, road);
        // Forty persons, each with VALOR 1 from addPessoa. The branches below leave the codes 1 to
        // 40 in seen, whatever extra row they added on the way, so one check at the end serves
        // them all.
        const int n = 40;
        for (int i = 1; i <= n; ++i) addPessoa(i, QStringLiteral("P%1").arg(i));
        const QString pessoas = QStringLiteral("SELECT CODIGO, NOME FROM TSTPESSOA WHERE CODIGO >= ? ORDER BY CODIGO");
        QList<int> seen;
        if (road == QLatin1String("writes")) {
            StreamedRead r(db(), pessoas, {1});
            while (r.next()) {
                const int codigo = r.value(0).toInt();
                seen << codigo;
                QCOMPARE(r.value(1).toString(), QStringLiteral("P%1").arg(codigo));
                db().execute(QStringLiteral("INSERT INTO TSTITEM (CODIGO, PESSOA) VALUES (?, ?)"), {codigo, codigo});
                // The row just read is changed while the read is still open. VALOR is neither in
                // its condition nor in its order, so the update cannot move a row within the read,
                // and the look-up that follows must already see the new value.
                db().execute(QStringLiteral("UPDATE TSTPESSOA SET VALOR = 2 WHERE CODIGO = ?"), {codigo});
                QCOMPARE(db().scalar(QStringLiteral("SELECT VALOR FROM TSTPESSOA WHERE CODIGO = ?"), {codigo}).toInt(), 2);
            }
            QCOMPARE(count(QStringLiteral("TSTITEM")), n);
            // Each of the 40 rows went from 1 to 2, so the sum is 80; a row skipped or not updated
            // would make it smaller.
            QCOMPARE(db().scalar(QStringLiteral("SELECT SUM(VALOR) FROM TSTPESSOA")).toInt(), 2 * n);
        } else if (road == QLatin1String("side by side")) {
            // Gives each person two items: i = 1 and 2 give person 1, 3 and 4 give person 2, up to
            // 79 and 80 for person 40.
            for (int i = 1; i <= 2 * n; ++i)
                db().execute(QStringLiteral("INSERT INTO TSTITEM (CODIGO, PESSOA) VALUES (?, ?)"), {i, (i + 1) / 2});
            StreamedRead r(db(), pessoas, {1});
            StreamedRead itens(db(), QStringLiteral("SELECT PESSOA, CODIGO FROM TSTITEM ORDER BY PESSOA, CODIGO"));
            // item tells whether itens stands on a row. It lives outside the loop because the two
            // reads advance at different speeds, and the item that ended one person's turn is the
            // first of the next person's.
            bool item = itens.next();
            while (r.next()) {
                int deste = 0;
                // A merge of two ordered reads. For person 1 it takes items 1 and 2 and stops on
                // item 3, which belongs to person 2 and is counted on the next turn. It relies on
                // both reads being ordered by the person's code.
                for (; item && itens.value(0).toInt() == r.value(0).toInt(); item = itens.next()) ++deste;
                QCOMPARE(deste, 2);
                seen << r.value(0).toInt();
            }
            // After person 40 the items must be used up; one left over would mean the two reads
            // had lost step.
            QVERIFY(!item);
        } else if (road == QLatin1String("stopped")) {
            {
                // The inner block ends the read after 3 of its 40 rows. What was not fetched must
                // not hinder the write that follows or turn up in the next read.
                StreamedRead r(db(), pessoas, {1});
                for (int i = 0; i < 3; ++i) QVERIFY(r.next());
            }
            addPessoa(n + 1, QStringLiteral("P%1").arg(n + 1));
            // Starts at 2 where the stopped read started at 1, so rows left over from that one
            // would be noticed. It yields 2 to 41; putting 1 in front and taking 41 off the end
            // leaves the 1 to 40 compared below.
            StreamedRead r(db(), pessoas, {2});
            while (r.next()) seen << r.value(0).toInt();
            seen.prepend(1);
            QCOMPARE(seen.takeLast(), n + 1);
        } else {
            db().begin();
            // Row 41 is not committed, so only the connection that holds the transaction can see
            // it. A read sent to another connection would end at 40.
            addPessoa(n + 1, QStringLiteral("P%1").arg(n + 1));
            {
                // The block closes the read before the rollback, so the transaction is not ended
                // under an open result.
                StreamedRead r(db(), pessoas, {1});
                while (r.next()) seen << r.value(0).toInt();
            }
            db().rollback();
            // The rollback removed row 41 from the table, but the list still has it from the read,
            // which proves the read saw the transaction's own write.
            QCOMPARE(seen.takeLast(), n + 1);
        }
        QList<int> all;
        for (int i = 1; i <= n; ++i) all << i;
        QCOMPARE(seen, all);
    }

    // A reader the server closed while it waited to be lent again (an idle limit, a pooler, the
    // session ended by hand) is replaced before the next long read: the read works, on another.
    void readerClosedByTheServer() {
        if (!m_db.isPostgres()) QSKIP("SQLite reads on the database's own connection");
        // Gives the process id of the server session that served a streamed read, which identifies
        // the connection used. The variant stays invalid if no row arrived, and the callers check
        // that first.
        const auto leitor = [&] {
            QVariant pid;
            db().forEachStreamed(QStringLiteral("SELECT pg_backend_pid()"), {}, [&](const QSqlRecord& r) {
                pid = r.value(0);
                return true;
            });
            return pid;
        };
        const QVariant antes = leitor();
        QVERIFY(antes.isValid());
        // The streamed read has to run on a session other than the program's own; otherwise the
        // next step would end the connection this test works with.
        QVERIFY(antes != db().scalar(QStringLiteral("SELECT pg_backend_pid()")));
        QVERIFY(db().scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {antes}).toBool());
        // pg_terminate_backend only reports that the signal was sent. The test polls until the
        // session has left pg_stat_activity, since reading earlier might still find the old
        // connection alive.
        QTRY_VERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {antes}).toInt() == 0);
        QVariant depois;
        // The error is caught so that the test fails with the database's own text. Without the
        // repair, the read would be sent over the closed connection and throw here.
        try {
            depois = leitor();
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.text()));
        }
        QVERIFY(depois.isValid());
        QVERIFY(depois != antes);
    }

    void keptReadSeesEachCallsRows() {
        // A read kept prepared for a run: each call gets the rows of its own parameters, as the
        // table is now, never those of the call before.
        StatementReuse reuse(db());
        // The SQL text is the same on each call and only the parameter changes, which is what lets
        // one prepared statement serve them all.
        const auto codes = [&](int from) {
            QList<int> out;
            forEachRow(db(), QStringLiteral("SELECT CODIGO FROM TSTPESSOA WHERE CODIGO >= ? ORDER BY CODIGO"), {from},
                       [&](const QSqlQuery& q) { out << q.value(0).toInt(); });
            return out;
        };
        for (int i = 1; i <= 3; ++i) addPessoa(i, QStringLiteral("P%1").arg(i));
        QCOMPARE(codes(2), (QList<int>{2, 3}));
        db().transaction([&] { addPessoa(4, QStringLiteral("P4")); });
        // From 3 on, the expected rows test two things: 2 is gone, so the new parameter was bound,
        // and 4 is there, so the row stored since the last call was read.
        QCOMPARE(codes(3), (QList<int>{3, 4}));
        // No row matches, so the result must be empty; rows kept from the call before would appear
        // as 3 and 4.
        QCOMPARE(codes(9), QList<int>{});
    }

    void keptWriteTakesEachCallsValues() {
        // A write kept prepared for a run: each call stores its own values (nulls and date-times
        // included), also after a call the database refused.
        StatementReuse reuse(db());
        const QString insert = QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR, QUANDO) VALUES (?, ?, ?, ?)");
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        db().execute(insert, {1, QStringLiteral("A"), QStringLiteral("1.50"), when});
        // Nulls straight after real values: a binding left from the first call would store 1.50
        // and the date-time again. The check on VALOR accepts a null, since it refuses only what
        // is false.
        db().execute(insert, {2, QStringLiteral("B"), QVariant(), QVariant()});
        try {
            // The negative amount breaks the check. The statement has failed but stays in use, and
            // the next call must work with clean bindings.
            db().execute(insert, {3, QStringLiteral("C"), QStringLiteral("-1.00"), when});
            QFAIL("a negative amount was stored");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DbErrorKind::Refused);
        }
        // This call follows the refused one, which carried a date-time; the null here shows that
        // nothing of the failed call is carried over.
        db().execute(insert, {4, QStringLiteral("D"), QStringLiteral("2.25"), QVariant()});
        QSqlQuery q = db().select(QStringLiteral("SELECT CODIGO, NOME, VALOR, QUANDO FROM TSTPESSOA ORDER BY CODIGO"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toString(),
                             q.value(2).isNull() ? QStringLiteral("-") : QString::number(q.value(2).toDouble(), 'f', 2),
                             q.value(3).isNull() ? QStringLiteral("-")
                             : q.value(3).toDateTime() == when ? QStringLiteral("when")
                                                               : q.value(3).toString());
        // Row 3 is absent because it was refused. The other rows show their own amounts and dates,
        // with a dash where a null was stored.
        QCOMPARE(rows, QStringList({"1 A 1.50 when", "2 B - -", "4 D 2.25 -"}));
    }

    void keptWriteStoresWhatAPlainWriteStores_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        // A null QString and an empty one are different values in Qt, so both have a row: the two
        // ways of writing must agree on which becomes NULL and which an empty text.
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        // The last character lies outside the 16-bit range: it takes two units in a QString and
        // four bytes in UTF-8, so a length counted in the wrong unit would cut the text.
        QTest::newRow("text with accents") << QVariant(QStringLiteral("ação ÇÃÕ º ü € 𝄞"));
        // The digits must stay text; turned into a number they would lose the leading zeros and
        // come back as 123.
        QTest::newRow("text of digits") << QVariant(QStringLiteral("00123"));
        QTest::newRow("int") << QVariant(-42);
        QTest::newRow("bool") << QVariant(true);
        // This is 2 to the 53rd plus 1, the first whole number a double cannot hold. A value
        // passed through a double would end in 992 instead of 993.
        QTest::newRow("long long") << QVariant(Q_INT64_C(9007199254740993));
        QTest::newRow("double") << QVariant(1234.5678);
        QTest::newRow("date") << QVariant(QDate(2026, 2, 28));
        QTest::newRow("null date") << QVariant(QDate());
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 600)));
        QTest::newRow("time") << QVariant(QTime(13, 14, 15));
        // The length is given because the bytes begin with a zero; without it the array would be
        // taken as a C string and come out empty.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01z", 3));
    }
    void keptWriteStoresWhatAPlainWriteStores() {
        // While statements are reused, SQLite writes are bound by the program itself: each kind of
        // value must be stored as the driver stores it, type included.
        if (m_db.isPostgres()) QSKIP("the writes are bound by the program on SQLite only");
        QFETCH(QVariant, value);
        // V has no declared type, so SQLite applies no conversion and keeps the storage class it
        // was given. With a typed column a wrong binding could be corrected on the way in and go
        // unnoticed.
        db().execute(QStringLiteral("CREATE TABLE TSTSOLTO (CODIGO INTEGER PRIMARY KEY, V)"));
        const QString insert = QStringLiteral("INSERT INTO TSTSOLTO (CODIGO, V) VALUES (?, ?)");
        // Row 1 is the reference, written before reuse begins and so bound by the driver. Row 2
        // gets the same value through the kept statement.
        db().execute(insert, {1, value});
        {
            StatementReuse reuse(db());
            QCOMPARE(db().execute(insert, {2, value}), 1);
        }
        QStringList stored;
        // typeof gives the storage class and quote the exact literal, so the integer 1 and the
        // text '1' differ, as do NULL and an empty text. The row of digits reads: text '00123'.
        QSqlQuery q = db().select(QStringLiteral("SELECT typeof(V) || ' ' || quote(V) FROM TSTSOLTO ORDER BY CODIGO"));
        while (q.next()) stored << q.value(0).toString();
        db().execute(QStringLiteral("DROP TABLE TSTSOLTO"));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(1), stored.at(0));
    }

    // Rows replaced many to a statement go as one array a column, cast to the column's type: each
    // value must be stored (or refused) as a plain insert of it stores (or refuses) it, whatever
    // the column's length, precision or kind.
    void replacedRowsStoreWhatAPlainWriteStores_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("primaryKey");
        QTest::newRow("fixed-length text") << QStringLiteral("CHAR(5)") << QVariant(QStringLiteral("ABC")) << true;
        QTest::newRow("fixed-length text, by another key") << QStringLiteral("CHAR(5)") << QVariant(QStringLiteral("ABCD")) << false;
        // In PostgreSQL an explicit cast to CHAR(2) silently cuts ABC to AB, while a plain insert
        // refuses it. Since grouped rows are cast, this row and the next catch a cast that would
        // store shortened text.
        QTest::newRow("fixed-length text too long") << QStringLiteral("CHAR(2)") << QVariant(QStringLiteral("ABC")) << true;
        QTest::newRow("text too long") << QStringLiteral("VARCHAR(3)") << QVariant(QStringLiteral("ABCD")) << true;
        // Quotes, braces, commas and backslashes have a meaning inside PostgreSQL's array text, so
        // one left unescaped would split or change the value.
        QTest::newRow("text with quotes and braces") << QStringLiteral("VARCHAR(20)") << QVariant(QStringLiteral("a\"{b},\\c'")) << true;
        // Two decimals are kept, so 102.468 is stored as 102.47 either way.
        QTest::newRow("decimals rounded") << QStringLiteral("NUMERIC(15,2)") << QVariant(102.468) << true;
        // NUMERIC(4,2) leaves two digits before the point, at most 99.99, so 123.4 must be refused
        // by both ways with the same code.
        QTest::newRow("too many digits") << QStringLiteral("NUMERIC(4,2)") << QVariant(123.4) << true;
        QTest::newRow("date") << QStringLiteral("DATE") << QVariant(QDate(2026, 2, 28)) << false;
        QTest::newRow("null") << QStringLiteral("VARCHAR(5)") << QVariant() << true;
    }
    void replacedRowsStoreWhatAPlainWriteStores() {
        if (!m_db.isPostgres()) QSKIP("rows are replaced many to a statement on PostgreSQL only");
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(bool, primaryKey);
        const QString key = primaryKey ? QStringLiteral("CODIGO INTEGER PRIMARY KEY") : QStringLiteral("CODIGO INTEGER");
        // Two tables with the same columns: TSTPLANO takes the plain insert and TSTGRUPO the
        // grouped rows, so neither way of writing disturbs the other.
        for (const char* t : {"TSTPLANO", "TSTGRUPO"})
            db().execute(QStringLiteral("CREATE TABLE %1 (%2, V %3)").arg(QLatin1String(t), key, type));
        // Set once both tables exist, the guard drops them on whatever path the function leaves,
        // including a failed check; the next data row creates them again under the same names.
        const auto drop = qScopeGuard([&] { db().execute(QStringLiteral("DROP TABLE TSTPLANO, TSTGRUPO")); });
        QString plain, plainError;
        try {
            db().execute(QStringLiteral("INSERT INTO TSTPLANO (CODIGO, V) VALUES (?, ?)"), {1, value});
            plain = db().scalar(QStringLiteral("SELECT V::text FROM TSTPLANO")).toString();
        } catch (const DatabaseError& e) {
            plainError = e.nativeCode();
        }
        // The shape is taken from the table as it was just created, so it has to be described anew
        // for each data row, whose column type differs.
        const ReplacedShape shape = describeReplaced(db(), QStringLiteral("TSTGRUPO"), {QStringLiteral("CODIGO")},
                                                     {QStringLiteral("CODIGO"), QStringLiteral("V")});
        QString grouped, groupedError;
        try {
            db().transaction([&] {
                // Each entry pairs a key with the row that replaces it. Two are sent so that the
                // values really travel as a group; a refusal of either leaves the transaction as a
                // DatabaseError and is caught below.
                QVERIFY(sendReplacedAhead(db(), shape, {{{1}, {1, value}}, {{2}, {2, value}}}) > 0);
                syncAhead(db());
            });
            // Reads the second row of the group, so a value put in the wrong place or kept only
            // for the first row would show.
            grouped = db().scalar(QStringLiteral("SELECT V::text FROM TSTGRUPO WHERE CODIGO = 2")).toString();
        } catch (const DatabaseError& e) {
            groupedError = e.nativeCode();
        }
        // Codes are compared first. If both ways refused the value, the codes are equal and both
        // texts stay empty; if both stored it, the codes are empty and the texts decide.
        QCOMPARE(groupedError, plainError);
        QCOMPARE(grouped, plain);
    }

    // Writes whose count of rows the run does not need, in the units of a host run: a row
    // already there is left as it is, a refused one fails its own unit alone (on PostgreSQL
    // when the unit ends, its writes having gone ahead; on SQLite at the call) and is listed,
    // and what the run tells stored is what another station sees.
    void writeWithoutCountInAHostRun_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("keyTwice");  // the statement names the key again after the values
        QTest::newRow("insert on conflict do nothing")
            << QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) VALUES (?, ?, ?) ON CONFLICT DO NOTHING")
            << false;
        // In a SELECT list the placeholders do not take their types from the target columns, hence
        // the casts. The fourth placeholder repeats the key for the NOT EXISTS test.
        QTest::newRow("insert select where not exists")
            << QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) SELECT CAST(? AS INTEGER), ?, "
                              "CAST(? AS NUMERIC(15,2)) WHERE NOT EXISTS (SELECT 1 FROM TSTPESSOA WHERE CODIGO = ?)")
            << true;
    }
    void writeWithoutCountInAHostRun() {
        QFETCH(QString, sql);
        QFETCH(bool, keyTwice);
        // Code 2 exists beforehand under another name, so the run's statement finds it and must do
        // nothing, without an error.
        addPessoa(2, QStringLiteral("JA GRAVADA"));
        // Taken before the run because the test looks at the difference: the figure may already
        // include rows committed earlier.
        const qint64 before = WriteBatch::rowsCommitted(db());
        int stored = 0;
        QStringList listed;
        QList<int> thrownAtTheCall;
        {
            const StatementReuse reuse(db());
            // Declared after reuse and so destroyed before it, which keeps the statements in reuse
            // alive for as long as the batch exists.
            WriteBatch batch(db());
            for (int code = 1; code <= 5; ++code) {
                // Row 4's amount breaks the table's check.
                QVariantList values{code, QStringLiteral("P%1").arg(code), code == 4 ? -1 : code};
                if (keyTwice) values << code;
                try {
                    db().transaction([&] {
                        try {
                            executeWithoutCount(db(), sql, values);
                        } catch (const DatabaseError&) {
                            // Notes that the refusal came at the call itself, then throws it on.
                            // Swallowed here, the error would let the item be written and the unit
                            // end as if it had succeeded.
                            thrownAtTheCall << code;
                            throw;
                        }
                        // A plain write of the same unit after it.
                        db().execute(QStringLiteral("INSERT INTO TSTITEM (CODIGO, PESSOA) VALUES (?, ?)"), {code, code});
                    });
                    // Called after the unit's transaction has returned, so a unit that threw is
                    // not counted. The callback holds its own copy of code because it may run
                    // later, when the loop has moved on; listed is a reference and so is declared
                    // outside the batch's block.
                    WriteBatch::countWritten(db(), stored,
                                             [&listed, code](const DatabaseError&) { listed << QString::number(code); });
                } catch (const DatabaseError& e) {
                    QCOMPARE(e.kind(), DbErrorKind::Refused);
                    // A unit refused at once arrives here and one refused later goes through the
                    // callback. The comparison with a single 4 below also proves that it is not
                    // listed by both.
                    listed << QString::number(code);
                }
            }
            batch.commit();
        }
        // A second connection sees committed rows only, so the checks cannot be satisfied by
        // something still pending on the first.
        auto other = m_db.openSecond();
        const auto codes = [&](const QString& sql) {
            QList<int> out;
            QSqlQuery q = other->select(sql);
            while (q.next()) out << q.value(0).toInt();
            return out;
        };
        QCOMPARE(listed, QStringList{QStringLiteral("4")});
        QCOMPARE(codes(QStringLiteral("SELECT CODIGO FROM TSTPESSOA ORDER BY CODIGO")), (QList<int>{1, 2, 3, 5}));
        // Item 4 is missing although its own insert was valid: it shared the unit of the refused
        // person. Item 2 is there although its person was left alone.
        QCOMPARE(codes(QStringLiteral("SELECT CODIGO FROM TSTITEM ORDER BY CODIGO")), (QList<int>{1, 2, 3, 5}));
        QCOMPARE(other->scalar(QStringLiteral("SELECT NOME FROM TSTPESSOA WHERE CODIGO = 2")).toString(),
                 QStringLiteral("JA GRAVADA"));
        // Units 1, 2, 3 and 5 make 4. Unit 2 counts even though its person was already stored,
        // because one is counted for each countWritten call and not for each row the insert added.
        QCOMPARE(stored, 4);
        QCOMPARE(WriteBatch::rowsCommitted(db()) - before, qint64(stored));
        // On a server the write went with its unit's others, not waited for alone.
        QCOMPARE(thrownAtTheCall, m_db.isPostgres() ? QList<int>{} : QList<int>{4});
    }

    void rollbackOnException() {
        // The exception is no database error, yet the transaction must be undone for it too, and
        // the exception must reach the caller with its type intact.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db().transaction([&] {
            addPessoa(1, QStringLiteral("A"));
            throw std::runtime_error("falhou");
        }));
        QVERIFY(!db().inTransaction());
        QCOMPARE(count(QStringLiteral("TSTPESSOA")), 0);
    }

    // Units of a write batch that store several rows each (countWritten once a row): a batch
    // committed tells every row, and one whose commit is refused takes back and tells every row
    // of its units, so what the run counts stays what is stored; units that say how they are
    // written again (writeAgain) are each written again alone, so that only the unit that holds
    // the refused row fails, at its own commit, and every other is stored and counted.
    void batchUnitsOfSeveralRows_data() {
        QTest::addColumn<bool>("recusado");
        QTest::addColumn<bool>("deNovo");
        // Only the refused cases use it. First, middle and last are tried because the units before
        // and after the refused one both have to be stored when written again.
        QTest::addColumn<int>("alvo");  // the unit that writes the refused row
        QTest::newRow("batch committed") << false << false << 0;
        QTest::newRow("batch refused at its commit") << true << false << 0;
        QTest::newRow("batch refused at its commit, its units written again: the first refused")
            << true << true << 0;
        QTest::newRow("batch refused at its commit, its units written again: a middle one refused")
            << true << true << WriteBatch::kUnits / 2;
        QTest::newRow("batch refused at its commit, its units written again: the last refused")
            << true << true << WriteBatch::kUnits - 1;
    }
    void batchUnitsOfSeveralRows() {
        QFETCH(bool, recusado);
        QFETCH(bool, deNovo);
        QFETCH(int, alvo);
        if (db().backend() != Backend::PostgreSQL) QSKIP("SQLite commits every unit on its own");
        const QString tabela = QStringLiteral("TSTPESSOA");
        // Makes the server refuse, at commit, a transaction that wrote a row named recusa. The
        // insert itself succeeds, so the error appears only when the whole batch is being
        // committed.
        if (recusado)
            test::addHostFault(db(), true, test::HostFault::RefusedAtCommit, tabela, QStringLiteral("NEW.NOME = 'recusa'"));
        constexpr int kLinhas = 3;
        int escritos = 0, recusados = 0;
        QStringList sozinhas;  // the reasons of the units refused when written again alone
        const qint64 antes = WriteBatch::rowsCommitted(db());
        // Starts at -1 so that a run which never reached the assignment cannot pass for one that
        // committed no rows.
        qint64 comprometidos = -1;
        // Writes unit u with codes of its own: unit 0 takes 1 to 3, unit 1 takes 4 to 6. In the
        // target unit only the first row carries the refused name, so the other two show whether
        // the unit fails as a whole.
        const auto escreve = [&](int u) {
            db().transaction([&] {
                for (int k = 1; k <= kLinhas; ++k)
                    addPessoa(kLinhas * u + k,
                              recusado && u == alvo && k == 1 ? QStringLiteral("recusa") : QStringLiteral("ok"));
            });
            // Runs once for each row the unit stored, adding to escritos. If the transaction above
            // throws, these calls are not reached, so a unit refused on its own adds nothing.
            for (int k = 0; k < kLinhas; ++k)
                WriteBatch::countWritten(db(), escritos, [&](const DatabaseError&) { ++recusados; });
        };
        {
            WriteBatch lote(db());
            try {
                for (int u = 0; u < WriteBatch::kUnits; ++u) {
                    escreve(u);
                    // Registered after the unit has been written. The function may run when the
                    // loop is over, so it copies u; the rest is held by reference and is declared
                    // outside the batch's block.
                    if (deNovo)
                        WriteBatch::writeAgain(db(), [&, u] {
                            // The unit refused when written alone throws here. Catching it keeps
                            // the failure from reaching the other units, and its number and reason
                            // are noted for the checks below.
                            try {
                                escreve(u);
                            } catch (const DatabaseError& e) {
                                sozinhas << QString::number(u) + QStringLiteral(": ") + e.text();
                            }
                        });
                }
                lote.commit();
            } catch (const DatabaseError& e) {
                // An exception may leave the batch in one case only: the commit was refused and
                // the units did not say how to be written again. Any other error fails the test
                // with its text.
                QVERIFY2(recusado && !deNovo, qPrintable(e.text()));
                QVERIFY2(e.text().contains(test::kRefusedAtCommitReason), qPrintable(e.text()));
            }
            comprometidos = WriteBatch::rowsCommitted(db()) - antes;
        }
        // The fault is removed before the checks, since a failed check would return and leave it
        // on a table that later tests share.
        if (recusado) test::dropHostFault(db(), true, tabela);
        QVERIFY(!db().inTransaction());
        const int guardados = count(tabela);
        // The central rule: the run's own count, the batch's count of committed rows and the rows
        // really in the table are equal in each case, refused or not.
        QCOMPARE(escritos, guardados);
        QCOMPARE(comprometidos, qint64(guardados));
        if (deNovo) {
            // Nothing goes through the refusal callback: the batch's units are written again
            // instead, and the one that fails throws before its countWritten calls.
            QCOMPARE(recusados, 0);
            QCOMPARE(sozinhas.size(), 1);
            QVERIFY2(sozinhas.first().startsWith(QString::number(alvo) + QStringLiteral(": ")) &&
                         sozinhas.first().contains(test::kRefusedAtCommitReason),
                     qPrintable(sozinhas.first()));
            QCOMPARE(guardados, kLinhas * (WriteBatch::kUnits - 1));
            // This is the second row of the refused unit, an ordinary one: with alvo 0 it is code
            // 2. Its absence shows that the unit was undone whole, not just the row with the
            // refused name.
            QVERIFY(!db().exists(QStringLiteral("SELECT 1 FROM TSTPESSOA WHERE CODIGO = ?"), {kLinhas * alvo + 2}));
        } else if (recusado) {
            QVERIFY(recusados > 0);
            // Tests only that some rows are gone, not how many; the exact agreement between counts
            // and table was checked above.
            QVERIFY(guardados < kLinhas * WriteBatch::kUnits);
        } else {
            QCOMPARE(guardados, kLinhas * WriteBatch::kUnits);
        }
    }

    // A transaction sent whole is not waited for: its answer, committed or refused (as a row
    // is written, at its commit, the connection ended), is read before the next statement runs
    // and kept for its sender, never thrown at that statement, which finds the connection free.
    void sentTransactionAnsweredLater_data() {
        QTest::addColumn<int>("falha");  // -1: none
        QTest::addColumn<bool>("leituraAntes");
        QTest::newRow("committed, a read before it is asked") << -1 << true;
        QTest::newRow("committed, asked at once") << -1 << false;
        QTest::newRow("refused as written") << int(test::HostFault::Refused) << true;
        QTest::newRow("refused at commit") << int(test::HostFault::RefusedAtCommit) << true;
        QTest::newRow("the connection ended") << int(test::HostFault::Dropped) << false;
    }
    void sentTransactionAnsweredLater() {
        QFETCH(int, falha);
        QFETCH(bool, leituraAntes);
        const QString tabela = QStringLiteral("TSTPESSOA");
        // Three rows, the second bearing the name the injected faults react to. A row that cannot
        // be sent ahead is executed in the usual way, so the transaction holds all three in either
        // case. The result tells whether it was sent at all.
        const auto envia = [&] {
            return db().sendTransaction([&] {
                for (int k = 1; k <= 3; ++k) {
                    const QString sql = QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) VALUES (?, ?, ?)");
                    const QVariantList valores{k, k == 2 ? QStringLiteral("recusa") : QStringLiteral("ok"), 1};
                    if (!sendAhead(db(), sql, valores)) db().execute(sql, valores);
                }
            });
        };
        if (!m_db.isPostgres()) {
            // SQLite does not send the transaction. The false result comes with an empty table, so
            // the caller knows that nothing was written and the work is still to be done.
            QVERIFY(!envia());
            QCOMPARE(count(tabela), 0);
            return;
        }
        // With -1 no fault is installed, and recusa is then an ordinary name that is stored like
        // the others.
        if (falha >= 0) test::addHostFault(db(), true, test::HostFault(falha), tabela, QStringLiteral("NEW.NOME = 'recusa'"));
        QVERIFY(envia());
        // Nothing has asked for the answer yet, but for the program the transaction is over, so
        // the gateway must not report one as open.
        QVERIFY(!db().inTransaction());
        if (leituraAntes) {
            // An unrelated read: it must return its own result even when the transaction sent
            // before it was refused. Running it makes the answer arrive, which the next line
            // confirms.
            QCOMPARE(count(QStringLiteral("TSTITEM")), 0);
            QVERIFY(db().sentTransactionAnswered());
        }
        // An empty optional means committed, otherwise it holds the error. Asking takes the
        // answer: the two checks after it require that a second request finds nothing, so one
        // error is not reported twice.
        const std::optional<DatabaseError> resposta = db().answerOfSentTransaction();
        QVERIFY(!db().answerOfSentTransaction());
        QVERIFY(!db().sentTransactionAnswered());
        if (test::HostFault(falha) == test::HostFault::Dropped) {
            QVERIFY(resposta);
            QCOMPARE(resposta->kind(), DbErrorKind::Lost);
            // The connection is gone and the lines below need it to remove the fault and count
            // rows, so it is opened again first.
            m_db.reconnect();
        } else if (falha >= 0) {
            QVERIFY(resposta);
            QVERIFY2(resposta->text().contains(test::HostFault(falha) == test::HostFault::Refused
                                                   ? test::kRefusedReason
                                                   : test::kRefusedAtCommitReason),
                     qPrintable(resposta->text()));
        } else {
            QVERIFY2(!resposta, qPrintable(resposta ? resposta->text() : QString()));
        }
        if (falha >= 0) test::dropHostFault(db(), true, tabela);
        // All or nothing: three rows if it was committed, none if it was refused, though two of
        // the three were ordinary.
        QCOMPARE(count(tabela), falha < 0 ? 3 : 0);
        // The connection is free for what comes next, a transaction too.
        db().transaction([&] { addPessoa(9, QStringLiteral("depois")); });
        // Row 9 was added in a transaction of its own, so another connection sees 3 + 1 = 4 rows
        // after a commit and 0 + 1 = 1 after a refusal.
        QCOMPARE(m_db.openSecond()->scalar(QStringLiteral("SELECT COUNT(*) FROM TSTPESSOA")).toInt(),
                 falha < 0 ? 4 : 1);
    }

    void nestedTransactionJoinsOuter() {
        auto other = m_db.openSecond();
        // Starts at -1 so that a look that never took place is not mistaken for zero rows seen.
        int seenByOtherAfterInner = -1;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db().transaction([&] {
            addPessoa(1, QStringLiteral("A"));
            db().transaction([&] { addPessoa(2, QStringLiteral("B")); });
            QVERIFY(db().inTransaction());
            // Taken when the inner transaction has ended and the outer is still open. Had the
            // inner one committed by itself, the other connection would see rows here.
            seenByOtherAfterInner = other->scalar(QStringLiteral("SELECT COUNT(*) FROM TSTPESSOA")).toInt();
            throw std::runtime_error("falhou");
        }));
        QCOMPARE(seenByOtherAfterInner, 0);
        QCOMPARE(count(QStringLiteral("TSTPESSOA")), 0);

        // A failure inside the inner one undoes the outer's work too.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db().transaction([&] {
            // The inner transaction repeats this key and fails. The error passes through both
            // levels, so even this valid row has to be gone afterwards.
            addPessoa(1, QStringLiteral("A"));
            db().transaction([&] { addPessoa(1, QStringLiteral("A de novo")); });
        }));
        QVERIFY(!db().inTransaction());
        QCOMPARE(count(QStringLiteral("TSTPESSOA")), 0);
    }

    void errorClassification_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // DbErrorKind can be a column of test data because it is declared as a metatype at the
        // head of the file, outside any namespace.
        QTest::addColumn<DbErrorKind>("kind");
        const QString pessoa = QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) VALUES (?, ?, ?)");
        // Collides with the person of code 1 that the test stores before running the statement.
        // The other inserts into this table use other codes, so a duplicate key cannot hide the
        // error they are meant to cause.
        QTest::newRow("duplicate key") << pessoa << QVariantList{1, QStringLiteral("B"), 1} << DbErrorKind::Duplicate;
        QTest::newRow("not null") << pessoa << QVariantList{2, QVariant(), 1} << DbErrorKind::Refused;
        QTest::newRow("check") << pessoa << QVariantList{3, QStringLiteral("C"), -1} << DbErrorKind::Refused;
        QTest::newRow("foreign key") << QStringLiteral("INSERT INTO TSTITEM (CODIGO, PESSOA) VALUES (?, ?)")
                                     << QVariantList{1, 99} << DbErrorKind::Refused;
        QTest::newRow("unknown table") << QStringLiteral("DELETE FROM NAOEXISTE WHERE CODIGO = ?")
                                       << QVariantList{1} << DbErrorKind::Other;
        // Two values for three placeholders. The mistake lies in the call and not in the data,
        // hence Other and not Refused.
        QTest::newRow("too few values") << pessoa << QVariantList{4, QStringLiteral("D")} << DbErrorKind::Other;
        QTest::newRow("two statements") << pessoa + QStringLiteral("; DELETE FROM TSTPESSOA")
                                        << QVariantList{5, QStringLiteral("E"), 1} << DbErrorKind::Other;
    }
    void errorClassification() {
        // A write kept for a run fails as the same write run alone: same kind, text and code.
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(DbErrorKind, kind);
        // The PostgreSQL driver runs the statements of one text together; SQLite's refuses them.
        if (m_db.isPostgres() && QByteArray(QTest::currentDataTag()) == "two statements")
            QSKIP("SQLite only");
        addPessoa(1, QStringLiteral("A"));
        // Runs the statement once and returns its kind, text, native code and user message, in
        // that order; an empty list means it was accepted. The optional keeps reuse active only
        // for the kept run and only until the function returns.
        const auto failure = [&](bool kept) {
            std::optional<StatementReuse> reuse;
            if (kept) reuse.emplace(db());
            try {
                db().execute(sql, params);
            } catch (const DatabaseError& e) {
                return QStringList{QString::number(int(e.kind())), e.text(), e.nativeCode(), e.userMessage()};
            }
            return QStringList{};
        };
        const QStringList plain = failure(false);
        QVERIFY2(!plain.isEmpty(), "the statement was accepted");
        QCOMPARE(plain.at(0).toInt(), int(kind));
        QVERIFY(!plain.at(1).isEmpty());
        // For these kinds the user is shown the error's own text; a lock, tested further down, has
        // a message of its own.
        QCOMPARE(plain.at(3), plain.at(1));
        QStringList kept = failure(true);
        if (m_db.isPostgres()) {
            // The driver's text names its statement, another one each time it prepares.
            kept.removeAt(3);
            // The higher index goes first: of kind, text, code and message, removing 3 and then 1
            // leaves kind and code. In the other order the indices would have shifted.
            kept.removeAt(1);
            QCOMPARE(kept, (QStringList{plain.at(0), plain.at(2)}));
        } else {
            QCOMPARE(kept, plain);
        }
        // Only the row stored at the start remains. Neither run left anything behind, and the
        // DELETE joined to the last statement did not empty the table.
        QCOMPARE(count(QStringLiteral("TSTPESSOA")), 1);
    }

    void lockedByAnotherStation() {
        // The program gives a lock up after its own wait; the bound leaves a loaded machine
        // ample room, and only a write waiting for the holder's end (never, here) reaches it.
        constexpr qint64 kLockedWriteEnds = 20 * qint64(kSqliteBusyWaitMs);
        addPessoa(1, QStringLiteral("A"));
        auto other = m_db.openSecond();
        // The transaction stays open across both attempts of the second station; its update holds
        // the lock until the commit further down.
        db().begin();
        db().execute(QStringLiteral("UPDATE TSTPESSOA SET NOME = ? WHERE CODIGO = ?"), {QStringLiteral("PRIMEIRA"), 1});
        QElapsedTimer clock;
        clock.start();
        try {
            other->transaction([&] {
                // SQLite allows one writer at a time, so this insert already meets the lock.
                // PostgreSQL locks by row, so it passes there and the update of row 1 is the one
                // that waits. Both must end as Locked.
                other->execute(QStringLiteral("INSERT INTO TSTPESSOA (CODIGO, NOME, VALOR) VALUES (?, ?, ?)"),
                               {2, QStringLiteral("B"), 1});
                other->execute(QStringLiteral("UPDATE TSTPESSOA SET NOME = ? WHERE CODIGO = ?"),
                               {QStringLiteral("SEGUNDA"), 1});
            });
            // Ends the first station's transaction before the failure returns from the function,
            // so the next test does not start inside it.
            db().rollback();
            QFAIL("the second station wrote a row the first holds");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DbErrorKind::Locked);
            QCOMPARE(e.userMessage(), QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
        }
        QVERIFY2(clock.elapsed() < kLockedWriteEnds, "a locked write must give up, not wait for the lock's end");
        QVERIFY(!other->inTransaction());
        // A write kept for a run, on its own, meets the lock the same way.
        clock.restart();
        try {
            StatementReuse reuse(*other);
            other->execute(QStringLiteral("UPDATE TSTPESSOA SET NOME = ? WHERE CODIGO = ?"), {QStringLiteral("SEGUNDA"), 1});
            db().rollback();
            QFAIL("the second station's kept write went through a row the first holds");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DbErrorKind::Locked);
        }
        QVERIFY2(clock.elapsed() < kLockedWriteEnds, "a locked write must give up, not wait for the lock's end");
        db().commit();
        QCOMPARE(db().scalar(QStringLiteral("SELECT NOME FROM TSTPESSOA WHERE CODIGO = 1")).toString(),
                 QStringLiteral("PRIMEIRA"));
        // On PostgreSQL the insert of row 2 had gone through before the update met the lock; its
        // absence shows that the second station's transaction was undone as a whole.
        QVERIFY(!db().exists(QStringLiteral("SELECT CODIGO FROM TSTPESSOA WHERE CODIGO = 2")));
        // Its failed transaction holds nothing: the second station writes once the first is done.
        other->execute(QStringLiteral("UPDATE TSTPESSOA SET NOME = ? WHERE CODIGO = ?"), {QStringLiteral("SEGUNDA"), 1});
        QCOMPARE(db().scalar(QStringLiteral("SELECT NOME FROM TSTPESSOA WHERE CODIGO = 1")).toString(),
                 QStringLiteral("SEGUNDA"));
    }

    void failureCaughtInsideTransaction() {
        // The backends differ here: after a failed statement PostgreSQL keeps nothing of the
        // transaction, and its commit must say so instead of passing for a success.
        bool commitFailed = false;
        try {
            // The duplicate key is caught inside the function, so transaction() sees it return
            // normally and goes on to commit.
            db().transaction([&] {
                addPessoa(1, QStringLiteral("A"));
                try {
                    addPessoa(1, QStringLiteral("A de novo"));
                } catch (const DatabaseError&) {
                }
            });
        } catch (const DatabaseError&) {
            commitFailed = true;
        }
        QVERIFY(!db().inTransaction());
        QCOMPARE(commitFailed, m_db.isPostgres());
        // SQLite undoes just the failed insert and commits the first, leaving one row. PostgreSQL
        // has given up the whole transaction, so none is left and the caller has been told by the
        // exception.
        QCOMPARE(count(QStringLiteral("TSTPESSOA")), commitFailed ? 0 : 1);
    }

    void openFailures_data() {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("connectString");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown dialect") << QStringLiteral("ORACLE") << QStringLiteral("DATABASE=x")
                                         << QStringLiteral("Dialeto SQL não suportado: \"ORACLE\"");
        QTest::newRow("unreachable server")
            << QStringLiteral("POSTGRESQL") << QStringLiteral("SERVER=127.0.0.1;PORT=1;DATABASE=vexqz;UID=x;PWD=y")
            << QStringLiteral("Não foi possível abrir o banco de dados");
        QTest::newRow("missing folder") << QStringLiteral("SQLITE")
                                        << QStringLiteral("DATABASE=/nao/existe/vexqz.db")
                                        << QStringLiteral("Pasta do banco de dados não encontrada");
    }
    void openFailures() {
        QFETCH(QString, dialect);
        QFETCH(QString, connectString);
        QFETCH(QString, expected);
        // A separate gateway object, so a failed opening cannot touch the shared connection that
        // the other tests use.
        Database other;
        try {
            other.open({dialect, connectString}, QStringLiteral("failing"));
            QFAIL("opened");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DbErrorKind::Other);
            // Only the beginning is compared, since the driver's own words may follow and differ
            // between systems.
            QVERIFY2(e.text().startsWith(expected), qPrintable(e.text()));
        }
        QVERIFY(!other.isOpen());
    }
};

// Supplies the program's entry point. The class is declared in a source file, so the moc output
// for its Q_OBJECT is included below, where the class is already known.
VEXQZ_TEST_GUILESS_MAIN(tst_database)

}  // namespace in_tst_database
#include "tst_database.moc"
