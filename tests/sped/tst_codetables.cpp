// The code-table window once, on the PIS/Pasep tax situations: key states, include,
// change and delete, the delete guard (a reference in any table, or a count that fails,
// refuses), browsing with wrap-around, the grid and the F2 look-up. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "sped/registers/codetables/CodeTables.h"
#include "support/TestDb.h"

namespace in_tst_codetables {
using namespace vexqz;

namespace {

// The same text is expected for a reference found and for a count that fails, so the user sees no
// difference between the two.
const QString kRecusa =
    QStringLiteral("Código de situação tributaria não pode ser excluído, há registros associados a ele.");

// The name is read as UTF-8 because some buttons, such as cmdPróximo, have accents. The button
// must exist, since the pointer is used unchecked.
bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

// A reference to value in table.column: the table is made when the schema lacks it, and
// every other column of a row gets a harmless value.
void referencia(const QString& table, const QString& column, const QString& value) {
    Database& db = gBancoDados();
    QSqlRecord rec;
    try {
        // This empty select does two jobs: its failure shows that the table is missing, and its
        // record lists the columns to fill.
        rec = db.select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    } catch (const DatabaseError&) {
        db.execute(QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(30))").arg(table, column));
        rec = db.select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    }
    QStringList cols, marks;
    QVariantList vals;
    // The three lists grow together, one entry per column, so that each mark in the insert meets
    // its own value.
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        cols << f.name();
        marks << QStringLiteral("?");
        // The wanted column is tested before the types, so it gets the reference whatever its type
        // is. Case is ignored because PostgreSQL may report STribPIS as stribpis.
        if (f.name().compare(column, Qt::CaseInsensitive) == 0) vals << value;
        else if (f.metaType().id() == QMetaType::QDate) vals << QDate(2026, 1, 1);
        else if (f.metaType().id() == QMetaType::QString) vals << QStringLiteral("1");
        else vals << 0;
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               vals);
}

// Makes every guard table of a window exist, so an unused code can be deleted.
void tabelasDaGuarda(const RegisterWindow::Config& s) {
    for (const auto& r : s.references) {
        try {
            // Only whether the query runs matters here. A guard table that is missing would make
            // its count fail, and a failed count refuses the delete, so includeChangeDelete could
            // not remove its code.
            gBancoDados().select(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(r.column, r.table));
        } catch (const DatabaseError&) {
            gBancoDados().execute(QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(30))").arg(r.table, r.column));
        }
    }
}

}  // namespace

// Each test builds its own window over the same three codes, 01, 50 and 99, which init() writes
// again every time. Row counts, browsing order and grid positions below depend on exactly these
// rows, so a code added there changes the expected results of several tests.
class tst_codetables : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Made anew by init() and uninstalled by cleanup(), so use it only within a test.
    ScriptedDialogService* m_dlg = nullptr;

    // The result is used without a check, so the row must exist. The code has to be given two
    // characters wide, as stored: "7 " and not "7".
    QSqlRecord linha(const QString& codigo) {
        return *gBancoDados().first(QStringLiteral("SELECT * FROM QZSRFSTPis WHERE CODIGO = ?"), {codigo});
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // Once is enough, because init() empties the guard tables but does not drop them.
        tabelasDaGuarda(especificacaoTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
    }

    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        Database& db = gBancoDados();
        // A reference to code 50 left by guardRefuses would otherwise still be there for the tests
        // that follow.
        for (const auto& r : especificacaoTabelaSped(QStringLiteral("frmTabQZSRFSTPis")).references)
            db.execute(QStringLiteral("DELETE FROM %1").arg(r.table));
        db.execute(QStringLiteral("DELETE FROM QZSRFSTPis"));
        // Descriptions are stored padded to 150 characters, while the tests expect the window to
        // show them without the trailing blanks. Only 50 has the credit flag S, so that flag also
        // tells whether its row was loaded.
        for (const auto& [k, d, f] : {std::tuple{"01", "Operação Tributável com Alíquota Básica", "N"},
                                      std::tuple{"50", "Operação com Direito a Crédito", "S"},
                                      std::tuple{"99", "Outras Operações", "N"}})
            db.execute(QStringLiteral("INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(k), QString::fromUtf8(d).leftJustified(150), QString::fromLatin1(f)});
    }
    // The look-up installed by lookupOfTheKey captures that test's local variables by reference,
    // so it must be taken out before anything could call it again.
    void cleanup() {
        DialogService::install(nullptr);
        instalaConsultaCodigo({});
    }

    void captionAndButtons() {
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        QVERIFY(w->windowTitle().startsWith(
            QStringLiteral("Tabela de Códigos da Situação Tributária referente ao Pis/Pasep - ")));
        QCOMPARE(w->botao(QStringLiteral("cmdAnterior"))->text(), QStringLiteral("A&nterior"));
        // Before a key is validated, none of the three writing buttons may be enabled.
        QVERIFY(!on(*w, "cmdIncluir") && !on(*w, "cmdAlterar") && !on(*w, "cmdExcluir"));
        QCOMPARE(w->campoChave()->maxLength(), 2);
        QCOMPARE(qobject_cast<QLineEdit*>(w->controle(QStringLiteral("txtDescrição")))->maxLength(), 150);
    }

    // Keys are two characters wide: "1" becomes "1 ", and "1'" also becomes "1 " since the
    // apostrophe turns into a blank. Letters keep their case, and a key of blanks only is refused.
    void keyStates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << "50" << "50" << true << "";
        QTest::newRow("one character padded") << "1" << "1 " << false << "";
        QTest::newRow("apostrophe made blank") << "1'" << "1 " << false << "";
        QTest::newRow("case kept") << "ab" << "ab" << false << "";
        QTest::newRow("blank") << "  " << "  " << false << "Código de situação tributaria inválido, verifique e corrija.";
    }
    void keyStates() {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        // This text is set before the key is validated, so the check at the end can tell a field
        // left alone from one loaded or emptied.
        w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("shown before"));
        w->setValor(QStringLiteral("txtCódigo"), typed);
        QCOMPARE(w->validaChave(), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w->chave(), key);
        // Include is offered only for a valid key without a row, change and delete only for one
        // that exists; a blank key enables none of them.
        QCOMPARE(on(*w, "cmdIncluir"), message.isEmpty() && !exists);
        QCOMPARE(on(*w, "cmdAlterar"), exists);
        QCOMPARE(on(*w, "cmdExcluir"), exists);
        // A new key keeps what the fields showed; an existing one shows its row.
        QCOMPARE(w->valor(QStringLiteral("txtDescrição")),
                 exists ? QStringLiteral("Operação com Direito a Crédito") : QStringLiteral("shown before"));
        if (exists) QCOMPARE(w->valor(QStringLiteral("chkReprCredito")), QStringLiteral("S"));
    }

    // Takes one code through its whole life. Each write turns the three writing buttons off but
    // leaves the key in its field, so the next step only has to call validaChave() again.
    void includeChangeDelete() {
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("7"));
        QVERIFY(w->validaChave());
        w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("Operação d'outra"));
        w->incluir();
        QSqlRecord r = linha(QStringLiteral("7 "));
        // The apostrophe is stored as a blank and the text padded to its full width. The check box
        // was not touched, which gives N in the next line.
        QCOMPARE(r.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Operação d outra").leftJustified(150));
        QCOMPARE(r.value(QStringLiteral("ReprCredito")).toString(), QStringLiteral("N"));
        QVERIFY(!on(*w, "cmdIncluir") && !on(*w, "cmdAlterar") && !on(*w, "cmdExcluir"));
        QVERIFY(on(*w, "cmdLimpar") && on(*w, "cmdFim") && on(*w, "cmdAnterior") && on(*w, "cmdPróximo"));
        // Three rows from init() and the new one: the include refreshes the grid without a call to
        // carregaGrade().
        QCOMPARE(w->grade()->rows(), 4);

        QVERIFY(w->validaChave());
        QVERIFY(on(*w, "cmdAlterar"));
        w->setValor(QStringLiteral("chkReprCredito"), QStringLiteral("S"));
        w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("Outra"));
        w->alterar();
        r = linha(QStringLiteral("7 "));
        QCOMPARE(r.value(QStringLiteral("ReprCredito")).toString(), QStringLiteral("S"));
        QCOMPARE(r.value(QStringLiteral("DESCRICAO")).toString().trimmed(), QStringLiteral("Outra"));

        QVERIFY(w->validaChave());
        w->excluir();
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '7 '")));
        QVERIFY(m_dlg->messages().isEmpty());
    }

    // Calls incluir() directly, without validaChave() and with its button off. The write must
    // check the key itself, show the message and leave the three rows as they were.
    void blankKeyRefusesTheWrite() {
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("x"));
        w->incluir();
        QCOMPARE(m_dlg->messages(),
                 QStringList{QStringLiteral("Código de situação tributaria inválido, verifique e corrija.")});
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSRFSTPis")).toInt(), 3);
        QVERIFY(on(*w, "cmdLimpar") && on(*w, "cmdFim"));
    }

    // The tables stand at different places in the window's reference list, down to the last, so a
    // guard that stopped looking early would let the delete through. The failing case needs no
    // table name.
    void guardRefuses_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("failingCount");
        QTest::newRow("transport document") << "QZSFisNFChDp" << false;
        QTest::newRow("processes of fixed assets, last but one") << "QZSFisOuAtdP" << false;
        QTest::newRow("other operations, last") << "QZSFisOuDcc" << false;
        QTest::newRow("a count that fails") << "" << true;
    }
    void guardRefuses() {
        QFETCH(QString, table);
        QFETCH(bool, failingCount);
        RegisterWindow::Config s = especificacaoTabelaSped(QStringLiteral("frmTabQZSRFSTPis"));
        // The extra reference goes into a local copy of the configuration and names a table that
        // does not exist, so its count cannot run. The other cases store a real reference to code
        // 50.
        if (failingCount) s.references << CodeTableWindow::Reference{QStringLiteral("QZSNaoExiste"), QStringLiteral("STribPIS")};
        else referencia(table, QStringLiteral("STribPIS"), QStringLiteral("50"));
        CodeTableWindow w(s);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("50"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), kRecusa);
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '50'")));
        // A refused delete leaves the buttons as a finished write does: to try again, the key must
        // be validated once more.
        QVERIFY(!on(w, "cmdAlterar") && on(w, "cmdLimpar") && on(w, "cmdFim"));
    }

    void browsingWraps() {
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        // The key is only typed, not validated: browsing starts from whatever the field holds.
        // After 99 comes 01, and going back from 01 leads to 99 and then 50.
        w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("99"));
        w->proximo();
        QCOMPARE(w->chave(), QStringLiteral("01"));
        QCOMPARE(w->valor(QStringLiteral("txtDescrição")), QStringLiteral("Operação Tributável com Alíquota Básica"));
        w->anterior();
        QCOMPARE(w->chave(), QStringLiteral("99"));
        w->anterior();
        QCOMPARE(w->chave(), QStringLiteral("50"));
        QCOMPARE(w->valor(QStringLiteral("chkReprCredito")), QStringLiteral("S"));
        // Browsing shows the row but does not open it for change or delete; that needs
        // validaChave().
        QVERIFY(!on(*w, "cmdAlterar") && !on(*w, "cmdExcluir"));

        // With no rows there is nothing to wrap to, and the key is left at an end value: ZZ when
        // going back, two blanks when going forward.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSRFSTPis"));
        w->anterior();
        QCOMPARE(w->chave(), QStringLiteral("ZZ"));
        w->proximo();
        QCOMPARE(w->chave(), QStringLiteral("  "));
    }

    void gridListsSortsAndLoads() {
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        w->carregaGrade();
        FlexGrid* g = w->grade();
        QCOMPARE(g->headings(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                             QStringLiteral("Repr. Crédito")}));
        QCOMPARE(g->rows(), 3);
        // Rows and columns count from 0 and the headings are not a row, so row 1 is the second
        // code, 50.
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Operação com Direito a Crédito"));
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("S"));
        w->ordenaGrade(0);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("99"));  // the first click sorts descending
        w->ordenaGrade(0);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("01"));
        // The second sort has put the rows back in ascending order, so row 1 is code 50 again.
        // Unlike browsing, loading a grid row enables change and delete.
        w->carregaLinhaGrade(1);
        QCOMPARE(w->chave(), QStringLiteral("50"));
        QVERIFY(on(*w, "cmdAlterar") && on(*w, "cmdExcluir"));

        gBancoDados().execute(QStringLiteral("DELETE FROM QZSRFSTPis"));
        w->carregaGrade();
        QCOMPARE(g->rows(), 1);  // one empty row
        // Clearing first makes sure that the buttons enabled by loading code 50 are not what the
        // next check sees. Loading the empty row must offer neither include nor change.
        w->limpar();
        w->carregaLinhaGrade(0);
        QVERIFY(!on(*w, "cmdIncluir") && !on(*w, "cmdAlterar"));
    }

    void lookupOfTheKey() {
        QString titulo, sql;
        // Takes the place of the selection window: it records the title and the query it was given
        // and answers as if the user had picked 99.
        instalaConsultaCodigo([&](const QString& t, const QString& s, const QVariantList&) {
            titulo = t;
            sql = s;
            return std::optional<QString>(QStringLiteral("99"));
        });
        std::unique_ptr<CodeTableWindow> w(novaTabelaSped(QStringLiteral("frmTabQZSRFSTPis")));
        // A widget gets the keyboard focus only once its window is shown, so the window is shown,
        // the key field focused and the events processed before F2 is sent.
        w->show();
        w->campoChave()->setFocus();
        QApplication::processEvents();
        w->teclaF2();
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Selecione um código de situação tributaria"));
        QVERIFY(sql.contains(QStringLiteral("FROM QZSRFSTPis")));
        QCOMPARE(w->chave(), QStringLiteral("99"));
    }
};

VEXQZ_TEST_MAIN(tst_codetables)

}  // namespace in_tst_codetables
#include "tst_codetables.moc"
