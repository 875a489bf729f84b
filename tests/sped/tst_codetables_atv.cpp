// The CPRB activity table: the code prepared on Enter, the row found by its start date,
// the validity periods that may not overlap at their end, the rate, the writes by code
// and start date, the guard, and browsing by code and latest end. VEXQZ_BOTH_BACKENDS
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "sped/registers/codetables/frmTabQZSRFAtv.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_codetables_atv {
using namespace vexqz;

namespace {

// The result of botao is dereferenced without a check, so b must name a button the window has. The
// return value is the enabled state, which is how the tests see which actions the window currently
// offers.
bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

// The stored form of a typed "123", zero-filled to eight characters. The rows are inserted
// directly by SQL, so the constant has to be in this form already.
const QString kCodigo = QStringLiteral("00000123");

// An invalid end date is bound as a null QVariant that still carries the QDate type, which gives
// an open-ended period. NCM gets fifteen blanks, and the description is built from the rate so
// that each row has its own text.
void periodo(const QString& code, const QDate& start, const QDate& end, const QString& rate) {
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, "
                                         "NCM, Descricao) VALUES (?, ?, ?, ?, ?, ?)"),
                          {code, start, end.isValid() ? QVariant(end) : QVariant(QMetaType(QMetaType::QDate)), rate,
                           QString(15, QLatin1Char(' ')), QStringLiteral("Atividade ") + rate});
}

// A row of QZSFisDetCPrev naming the code; its other columns get harmless values.
void referencia(const QString& code) {
    // WHERE 1 = 0 returns no rows, but the record still describes the columns. The insert below
    // can so be built both for a full table and for the one-column table that initTestCase
    // creates.
    const QSqlRecord rec = gBancoDados().select(QStringLiteral("SELECT * FROM QZSFisDetCPrev WHERE 1 = 0")).record();
    QStringList cols, marks;
    QVariantList vals;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        cols << f.name();
        marks << QStringLiteral("?");
        // This test comes before the type tests because CodAtividade is itself text and would
        // otherwise be given "1". Case is ignored since a database may report an unquoted name
        // folded to another case.
        if (f.name().compare(QStringLiteral("CodAtividade"), Qt::CaseInsensitive) == 0) vals << code;
        else if (f.metaType().id() == QMetaType::QDate) vals << QDate(2026, 1, 1);
        else if (f.metaType().id() == QMetaType::QString) vals << QStringLiteral("1");
        else vals << 0;
    }
    // The three lists grew together in the loop, so the nth value is bound to the nth column. With
    // the one-column table the statement becomes INSERT INTO QZSFisDetCPrev (CodAtividade) VALUES
    // (?).
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisDetCPrev (%1) VALUES (%2)")
                              .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                          vals);
}

}  // namespace

// Each test builds its own window over the three rows written by init. The usual path is to type
// the code, call validaChave, type the start date and call validaCampo. That last call picks the
// period and sets the buttons, so a write has to come after it.
class tst_codetables_atv : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced in init for each test and each data row, so lastMessage cannot return a message
    // left by an earlier one.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    // Qt Test runs this once, before the first init. The decimal comma set here is what makes
    // "12,5" a valid rate and "12,5000" its displayed form.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gSeparadorDecimal = QStringLiteral(",");
        try {
            // The query is a probe: a missing table raises DatabaseError, and the handler then
            // creates the table with the single column the delete guard test needs.
            gBancoDados().select(QStringLiteral("SELECT CodAtividade FROM QZSFisDetCPrev WHERE 1 = 0"));
        } catch (const DatabaseError&) {
            gBancoDados().execute(QStringLiteral("CREATE TABLE QZSFisDetCPrev (CodAtividade VARCHAR(8))"));
        }
    }
    // Qt Test calls this before each test and again before each data row. Code 00000123 gets the
    // closed years 2020 and 2022, leaving 2021 as a gap for inserts, and 00000200 gets a period
    // without an end.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        // Tests change these rows and do not restore them, so the table is emptied first. The
        // exact row counts further down depend on it.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSAtvContPrev"));
        periodo(kCodigo, QDate(2020, 1, 1), QDate(2020, 12, 31), QStringLiteral("2.0000"));
        periodo(kCodigo, QDate(2022, 1, 1), QDate(2022, 12, 31), QStringLiteral("4.5000"));
        periodo(QStringLiteral("00000200"), QDate(2021, 1, 1), QDate(), QStringLiteral("1.0000"));
    }
    // Qt Test also runs this after a failed test, so the scripted dialog does not stay installed.
    void cleanup() { DialogService::install(nullptr); }

    // The code alone cannot identify a row, as 00000123 has two periods. validaChave therefore
    // just brings the code to its stored form here.
    void codeIsPreparedOnly() {
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("123"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), kCodigo);
        // No row is shown and no button moves: the start date decides.
        QCOMPARE(w.valor(QStringLiteral("txtInicial")), QString());
        QVERIFY(!on(w, "cmdIncluir") && !on(w, "cmdAlterar") && !on(w, "cmdExcluir"));
    }

    void startDateFindsThePeriod_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("first day") << "01012020" << "01012020" << true << "";
        // 15 June 2020 lies between 1 January and 31 December 2020, so that period is loaded and
        // the typed date gives way to its start, 01012020.
        QTest::newRow("inside: the period's own start") << "15062020" << "01012020" << true << "";
        // 1 June 2021 is after the end of the first period and before the start of the next. The
        // date stays as typed, and the window offers an insert.
        QTest::newRow("between periods") << "01062021" << "01062021" << false << "";
        // Read as day, month and two-digit year, 150620 becomes 15 June 2020 and finds the same
        // period as the eight-digit form.
        QTest::newRow("six digits") << "150620" << "01012020" << true << "";
        QTest::newRow("not a date") << "31022020" << "31022020" << false << "Data inválida. Verifique e corrija.";
        // An empty start is refused with the same message as an impossible date, although an empty
        // end date is a valid stored value.
        QTest::newRow("blank") << "" << "" << false << "Data inválida. Verifique e corrija.";
    }
    void startDateFindsThePeriod() {
        QFETCH(QString, start);
        QFETCH(QString, shown);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("123"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtInicial"), start);
        QCOMPARE(w.validaCampo(QStringLiteral("txtInicial")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(QStringLiteral("txtInicial")).trimmed(), shown);
        // The buttons are compared for accepted dates alone; the refused rows assert the message
        // and the field text and nothing about the buttons.
        if (message.isEmpty()) {
            QCOMPARE(on(w, "cmdIncluir"), !exists);
            QCOMPARE(on(w, "cmdAlterar"), exists);
        }
        // The rows with exists set all land in the 2020 period, so one fixed end date serves them
        // all.
        if (exists) QCOMPARE(w.valor(QStringLiteral("txtFinal")), QStringLiteral("31122020"));
    }

    // The end date is what gets compared with the stored periods, not the whole span. The rows
    // about the loaded period show that its own stored row takes part in the comparison too.
    void validityPeriods_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        const QString sobrepoe = QStringLiteral("Existe vigência cadastrada para esta data. Corrija e tente novamente.");
        QTest::newRow("new period between") << "01012021" << "31122021" << "";
        QTest::newRow("end inside another period") << "01072019" << "15012020" << sobrepoe;
        // This span covers the whole of 2020, yet it is accepted because its end, 30 June 2021,
        // falls in the gap before 2022.
        QTest::newRow("around another period") << "01072019" << "30062021" << "";
        // Equal dates pass, so a period may last a single day; the next row fails with a start
        // just one day after the end.
        QTest::newRow("one day") << "01012019" << "01012019" << "";
        QTest::newRow("start after end") << "02012019" << "01012019"
                                         << "Data de Validade inicial não pode ser maior a final. Verifique e corrija.";
        QTest::newRow("the loaded period itself") << "01012020" << "31122020" << "";
        // 30 June 2020 lies inside the stored 2020 period, and that is refused even though it is
        // the period being edited. Moving the end to 31 March 2021, as in the next row, reaches
        // the gap and passes.
        QTest::newRow("own end moved inside its stored period") << "01012020" << "30062020" << sobrepoe;
        QTest::newRow("own end moved past the stored end") << "01012020" << "31032021" << "";
        QTest::newRow("end not a date") << "01012019" << "32012019" << "Data inválida. Verifique e corrija.";
    }
    void validityPeriods() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("123"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtInicial"), start);
        // The start has to be checked before the end is typed. Finding a period also fills
        // txtFinal, which would overwrite an end date entered earlier.
        QVERIFY(w.validaCampo(QStringLiteral("txtInicial")));
        w.setValor(QStringLiteral("txtFinal"), end);
        QCOMPARE(w.validaCampo(QStringLiteral("txtFinal")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    // The accepted range is 0 to 100 with both limits included. An accepted rate is rewritten with
    // four decimals, so 12,5 becomes 12,5000, while a refused one stays as typed for the user to
    // correct.
    void rate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("12,5") << "12,5" << "12,5000" << "";
        QTest::newRow("100") << "100" << "100,0000" << "";
        QTest::newRow("0") << "0" << "0,0000" << "";
        QTest::newRow("above 100") << "100,0001" << "100,0001" << "Valor inválido, verifique e corrija";
        QTest::newRow("negative") << "-1" << "-1" << "Valor inválido, verifique e corrija";
        QTest::newRow("not a number") << "abc" << "abc" << "Valor inválido, verifique e corrija";
    }
    void rate() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtAliquota"), typed);
        QCOMPARE(w.validaCampo(QStringLiteral("txtAliquota")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(QStringLiteral("txtAliquota")), shown);
    }

    // The three writes run on one window in sequence, with the start date validated again before
    // each so that the right period is current. 1 January 2021 falls in the gap, which is why the
    // first step offers an insert.
    void includeChangeDeleteOnePeriod() {
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("123"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012021"));
        QVERIFY(w.validaCampo(QStringLiteral("txtInicial")));
        QVERIFY(on(w, "cmdIncluir"));
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31122021"));
        w.setValor(QStringLiteral("txtAliquota"), QStringLiteral("1,5"));
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("Calçados d'couro"));
        w.incluir();
        // This stops the test if the insert was refused, before the row is fetched and
        // dereferenced below.
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->lastMessage()));
        QSqlRecord r = *gBancoDados().first(
            QStringLiteral("SELECT * FROM QZSAtvContPrev WHERE CodAtividade = ? AND DataInicioVig = ?"),
            {kCodigo, QDate(2021, 1, 1)});
        // The description is filled with trailing blanks to 600 characters. The apostrophe was
        // replaced by one blank rather than removed, hence "d couro" in the next check.
        QCOMPARE(r.value(QStringLiteral("Descricao")).toString().size(), 600);
        QCOMPARE(r.value(QStringLiteral("Descricao")).toString().trimmed(), QStringLiteral("Calçados d couro"));
        QCOMPARE(r.value(QStringLiteral("Aliquota")).toDouble(), 1.5);
        // Nothing was typed for NCM, and the row holds fifteen blanks rather than null.
        QCOMPARE(r.value(QStringLiteral("NCM")).toString(), QString(15, QLatin1Char(' ')));

        // A change touches its own period only.
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012021"));
        QVERIFY(w.validaCampo(QStringLiteral("txtInicial")));
        QVERIFY(on(w, "cmdAlterar"));
        w.setValor(QStringLiteral("txtAliquota"), QStringLiteral("3"));
        w.alterar();
        // The other two periods of the code have the rates 2 and 4.5, so the count is 1 only if
        // the change was limited by start date. An update by code alone would give 3.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSAtvContPrev WHERE CodAtividade = ? "
                                                     "AND Aliquota = 3"),
                                      {kCodigo}).toInt(),
                 1);

        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012021"));
        QVERIFY(w.validaCampo(QStringLiteral("txtInicial")));
        w.excluir();
        // Two seeded periods plus the inserted one make three; deleting by code and start date
        // leaves two.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSAtvContPrev WHERE CodAtividade = ?"),
                                      {kCodigo}).toInt(),
                 2);
    }

    // The reference row names the code, and any date column in it gets 1 January 2026, outside the
    // 2022 period being deleted. The delete is refused all the same, because the guard goes by
    // code.
    void guardCountsEveryPeriod() {
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisDetCPrev"));
        referencia(kCodigo);
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("123"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012022"));
        QVERIFY(w.validaCampo(QStringLiteral("txtInicial")));
        w.excluir();
        // The reference is removed before the comparisons because a failing QCOMPARE returns at
        // once. init does not clear this table, so the row would otherwise remain for later tests.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSFisDetCPrev"));
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Código não pode ser excluído, há registros associados a ele."));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSAtvContPrev WHERE CodAtividade = ?"),
                                      {kCodigo}).toInt(),
                 2);
    }

    // Each step moves to another code, not to another period. For 00000123 the 2022 period is
    // shown since it ends later than the 2020 one, and the next step goes on to 00000200.
    void browsingShowsTheLatestPeriod() {
        frmTabQZSRFAtv w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("1"));
        w.proximo();
        QCOMPARE(w.chave(), kCodigo);
        QCOMPARE(w.valor(QStringLiteral("txtInicial")), QStringLiteral("01012022"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("00000200"));
        QCOMPARE(w.valor(QStringLiteral("txtFinal")).trimmed(), QString());  // open-ended
        w.proximo();  // past the last: the first again
        QCOMPARE(w.chave(), kCodigo);
        w.anterior();  // before the first: the last
        QCOMPARE(w.chave(), QStringLiteral("00000200"));
    }

    void gridSortsDatesByDate() {
        frmTabQZSRFAtv w;
        w.carregaGrade();
        FlexGrid* g = w.grade();
        // The grid has one row per period, so 00000123 takes two of the three.
        QCOMPARE(g->rows(), 3);
        w.ordenaGrade(2);  // "Fim Vig.": ascending first, the open period first
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("00000200"));
        // A null end date appears as ten blanks in the grid.
        QCOMPARE(g->textMatrix(0, 2), QString(10, QLatin1Char(' ')));
        // The direction belongs to the grid as a whole and not to a column, so the second sort
        // runs downwards although the column is new. The rates then read 4,5000, 2,0000 and
        // 1,0000.
        w.ordenaGrade(3);  // the toggle flipped: "Alíquota" descending
        QCOMPARE(g->textMatrix(0, 3), QStringLiteral("4,5000"));
        // Row 0 is now the 4,5000 period, so the load has to follow the sorted order and bring up
        // the start date of 2022.
        w.carregaLinhaGrade(0);
        QCOMPARE(w.valor(QStringLiteral("txtInicial")), QStringLiteral("01012022"));
        QVERIFY(on(w, "cmdAlterar"));
    }
};

VEXQZ_TEST_MAIN(tst_codetables_atv)

}  // namespace in_tst_codetables_atv
#include "tst_codetables_atv.moc"
