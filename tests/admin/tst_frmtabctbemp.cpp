// The company register: its key rule, the change log of a change (rows in order, two in
// one second both kept, the login state), the delete with its dependent rows, a blank state
// left blank by Tab, the state checked on Enter or a pick only, and a new company going on to
// its accounting information; the currency in its frame. VEXQZ_BOTH_BACKENDS
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "admin/LogEmpresa.h"
#include "admin/frmTabCTBEmp.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_frmtabctbemp {
using namespace vexqz;

namespace {
// Finds a window the form opened by itself, to which the test holds no pointer; null when none
// bears the name.
QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}
// A deleteLater normally waits for the event loop; this carries out the pending deletions at once,
// so a test can check what follows them.
void esvazia() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

// One database serves the whole run, and only its log table is emptied between tests. Slots run in
// the order declared, so loadsTheCompanyAndItsPartner has to stay before
// changeIsLoggedValueByValue, which saves another CNPJ for company 01. A test that adds a company
// must also see it gone at its end.
class tst_frmtabctbemp : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced before each test, so its messages are those of the current test alone.
    ScriptedDialogService* m_dlg = nullptr;

    // Gives each log row as "Operacao:Original>Novo", for example "ALTMOEDA:R$>US$". The values
    // are trimmed so that column padding does not matter, and Sequencia orders the rows that share
    // one DataLog.
    QStringList operacoes(const QString& empresa) {
        QStringList out;
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT Operacao, Original, Novo FROM LOGEMPRESA WHERE CodigoEmp = ? ORDER BY DataLog, Sequencia"),
            {empresa});
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char(':') + q.value(1).toString().trimmed() +
                       QLatin1Char('>') + q.value(2).toString().trimmed();
        return out;
    }

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        Session& s = gSessao();
        // Company 01 is the login company, so tests that change it can expect the new values in
        // the session as well.
        s.gCodigoEmp = QStringLiteral("01");
        s.gMatricula = QStringLiteral("DEMO           ");
        s.gNomeAbrev = QStringLiteral("VEXQZ DEMO");
        // The tests compare the complete list of log rows, so rows of an earlier test would make
        // them fail.
        gBancoDados().execute(QStringLiteral("DELETE FROM LOGEMPRESA"));
    }
    void cleanup() { DialogService::install(nullptr); }

    // The currency stands in the frame "Informação Padrão", and Tab still walks the fields in
    // their order through it.
    void currencyInItsFrame() {
        frmTabCTBEmp w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* moeda = w.findChild<QWidget*>(QStringLiteral("txtMoeda"));
        QVERIFY(moeda);
        auto* moldura = qobject_cast<QGroupBox*>(moeda->parentWidget());
        QVERIFY(moldura);
        QCOMPARE(moldura->title(), QStringLiteral("Informação Padrão"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblMoeda"))->parentWidget(), moldura);
        // Follows the focus chain past widgets that Tab does not stop at, such as labels. The
        // chain is a ring, so reaching the starting widget again ends the search.
        const auto tab = [](QWidget* de) {
            QWidget* w = de->nextInFocusChain();
            while (w != de && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
            return w;
        };
        QCOMPARE(tab(w.findChild<QWidget*>(QStringLiteral("txtEMail"))), moeda);
        QCOMPARE(tab(moeda), w.findChild<QWidget*>(QStringLiteral("txtEndCobrança")));
    }

    // An empty key means the key is not compared; an empty message means the code is accepted.
    void keyRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        const QString msg = QStringLiteral("Código inválido, deve ser > 0 e < 100");
        QTest::newRow("zero-filled") << "5" << "05" << "";
        QTest::newRow("existing") << "01" << "01" << "";
        QTest::newRow("blank") << "" << "" << msg;
        QTest::newRow("00") << "00" << "" << msg;
        QTest::newRow("0") << "0" << "" << msg;
        QTest::newRow("letters") << "A1" << "" << msg;
    }
    void keyRule() {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, message);
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), typed);
        // The expected message decides the expected result too: the check must return true exactly
        // when it says nothing.
        QCOMPARE(w.validaChave(), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        if (!key.isEmpty()) QCOMPARE(w.chave(), key);
    }

    void cnpj_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        QTest::newRow("numeric") << "11222333000181" << "11222333000181" << "";
        // With A counting 17 and B 18, the weighted sum for the first check digit is 259, which
        // leaves 6 by 11 and gives 5. The second sum is 306, which leaves 9 and gives 2. Hence 52,
        // and the row ending in 53 is wrong in its last digit alone.
        QTest::newRow("alphanumeric") << "11222333AB0152" << "11222333AB0152" << "";
        QTest::newRow("lower case, kept upper") << "11222333ab0152" << "11222333AB0152" << "";
        QTest::newRow("alphanumeric, check digit") << "11222333AB0153" << "11222333AB0153" << "CNPJ inválido";
        // A blank is filled up to fourteen zeros. Their check digits would come out right, since a
        // sum of 0 gives 00, so this row needs a refusal of its own.
        QTest::newRow("all zeros") << "" << "00000000000000" << "CNPJ inválido";
    }
    void cnpj() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        // The key goes first, so that the CNPJ is checked on a loaded company.
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtCGC"), typed);
        QCOMPARE(w.validaCampo(QStringLiteral("txtCGC")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        // Compared for refused values as well: what was typed stays in the field, in capitals, for
        // the user to correct.
        QCOMPARE(w.valor(QStringLiteral("txtCGC")), kept);
    }

    void numericFieldsTakeDigitsOnly_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("extension") << "txtRamal_1";
        QTest::newRow("fax extension") << "txtRamal_Fax_2";
        QTest::newRow("partner code") << "txtCódigoEmpresaInicial";
    }
    void numericFieldsTakeDigitsOnly() {
        QFETCH(QString, field);
        frmTabCTBEmp w;
        auto* e = qobject_cast<QLineEdit*>(w.controle(field));
        QVERIFY(e);
        // Emptied first, so that a starting value does not mix with the keys typed.
        e->clear();
        // Sent as keystrokes because the rule concerns typing: the letter, the dash and the blank
        // are dropped and 123 remains.
        QTest::keyClicks(e, QStringLiteral("1a-2 3"));
        QCOMPARE(e->text(), QStringLiteral("123"));
    }

    void loadsTheCompanyAndItsPartner() {
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(QStringLiteral("txtCidade")), QStringLiteral("SAO PAULO"));
        QCOMPARE(w.valor(QStringLiteral("txtCEP")), QStringLiteral("01310100"));
        QCOMPARE(w.valor(QStringLiteral("txtCGC")), QStringLiteral("12345678000195"));
        QCOMPARE(w.paisParceiro(), QStringLiteral("BR"));
        QVERIFY(w.botao(QStringLiteral("cmdDadosContabil"))->isEnabled());
        QVERIFY(w.botao(QStringLiteral("cmdTributos"))->isEnabled());
        // An existing company can be changed but not included again, so the include button is off
        // while the buttons for its further data are on.
        QVERIFY(!w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        QVERIFY(m_dlg->messages().isEmpty());
    }

    void changeIsLoggedValueByValue() {
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtCGC"), QStringLiteral("11222333000181"));
        w.setValor(QStringLiteral("txtMoeda"), QStringLiteral("US$"));
        w.setValor(QStringLiteral("txtEndPgto"), QStringLiteral("01"));
        w.setValor(QStringLiteral("chkUsaKru"), QStringLiteral("S"));
        // Four values differ from the stored ones and exactly four log rows are expected below, so
        // a field left unchanged must not write a row.
        w.alterar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        // All rows, even within one second, and no wait for the clock.
        QCOMPARE(operacoes(QStringLiteral("01")),
                 (QStringList{QStringLiteral("ALTCGC:12345678000195>11222333000181"), QStringLiteral("ALTMOEDA:R$>US$"),
                              QStringLiteral("ALTENDPGTO:00>01"), QStringLiteral("ALTUSAKRU:N>S")}));
        // Rows written within one second are told apart by their number there, 1, 2, … in the
        // order written, so none waits for the clock's next second.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT DataLog, Sequencia FROM LOGEMPRESA WHERE CodigoEmp = '01' ORDER BY DataLog, Sequencia"));
        QVariant second;
        int expected = 0;
        while (q.next()) {
            // The count restarts whenever the second changes: two rows in one second and one in
            // the next give 1, 2, 1. The first row meets an empty QVariant, which equals no date,
            // and so starts at 1.
            expected = q.value(0) == second ? expected + 1 : 1;
            second = q.value(0);
            QCOMPARE(q.value(1).toInt(), expected);
        }
        // The session keeps the currency filled with blanks to five characters, while the table's
        // value is trimmed before it is compared below.
        QCOMPARE(gSessao().gMoedaPadrao, QStringLiteral("US$  "));
        QCOMPARE(gSessao().gEndPagamento, QStringLiteral("01"));
        QCOMPARE(gSessao().gUsaKru, QStringLiteral("S"));
        const auto row = gBancoDados().first(QStringLiteral("SELECT MOEDAPADRAO, USAKRU FROM EMPRESA WHERE Codigo = '01'"));
        QCOMPARE(row->value(0).toString().trimmed(), QStringLiteral("US$"));
        QCOMPARE(row->value(1).toString(), QStringLiteral("S"));
    }

    void nameOfTheLoginCompanyReachesTheSession() {
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtNomeAbrev"), QStringLiteral("DEMO NOVA"));
        w.alterar();
        QCOMPARE(gSessao().gNomeAbrev, QStringLiteral("DEMO NOVA"));
        // The session's full name has a fixed length of 55, blanks included, so code that compares
        // it must allow for the padding.
        QCOMPARE(gSessao().gNomeEmpresa.size(), 55);
        // The short name is not among the logged values; saving it leaves the log as empty as init
        // made it.
        QVERIFY(operacoes(QStringLiteral("01")).isEmpty());
    }

    void twoRowsInOneSecondAreBothKept() {
        // The new value is passed before the old one: "B", "A" reads back as A>B.
        QVERIFY(GravaLogEmpresa(nullptr, QStringLiteral("01"), QStringLiteral("ALTIES"), QStringLiteral("B"), QStringLiteral("A")));
        QVERIFY(GravaLogEmpresa(nullptr, QStringLiteral("01"), QStringLiteral("ALTIES"), QStringLiteral("C"), QStringLiteral("B")));
        QCOMPARE(operacoes(QStringLiteral("01")), (QStringList{QStringLiteral("ALTIES:A>B"), QStringLiteral("ALTIES:B>C")}));
    }

    void deleteTakesItsDependentRowsOrNothing() {
        Database& db = gBancoDados();
        // Company 02 gets one row in each dependent table, so that the delete has something to
        // take from all of them.
        db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome) VALUES ('02', 'OUTRA')"));
        db.execute(QStringLiteral("INSERT INTO PARAMCONTABIL (CODIGOEMP) VALUES ('02')"));
        db.execute(QStringLiteral("INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR) VALUES ('02', '01')"));
        db.execute(QStringLiteral("INSERT INTO PARAMMODDATAF (CodigoEmp, Modulo) VALUES ('02', 'CR')"));
        // A company with logged changes can be deleted: its log goes with it.
        QVERIFY(GravaLogEmpresa(nullptr, QStringLiteral("02"), QStringLiteral("ALTIES"), QStringLiteral("B"), QStringLiteral("A")));
        frmTabCTBEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("02"));
        QVERIFY(w.validaChave());
        w.excluir();
        // Each entry names a table and its company column, so adding the code completes the query;
        // the same text tells which table failed.
        for (const char* t : {"EMPRESA WHERE Codigo", "PARAMCONTABIL WHERE CODIGOEMP", "TITULAR WHERE CodigoEmp",
                              "PARAMMODDATAF WHERE CodigoEmp", "LOGEMPRESA WHERE CodigoEmp"})
            QVERIFY2(!db.exists(QStringLiteral("SELECT 1 FROM %1 = '02'").arg(QLatin1String(t))), t);

        // The demo company has units: refused, and nothing of it is gone.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Empresa não pode ser excluída, há registros associados a ela"));
        // LOGEMPRESA is left out here: init emptied it and nothing was logged for company 01, so
        // it has no row to find.
        for (const char* t : {"EMPRESA WHERE Codigo", "PARAMCONTABIL WHERE CODIGOEMP", "TITULAR WHERE CodigoEmp",
                              "PARAMMODDATAF WHERE CodigoEmp"})
            QVERIFY2(db.exists(QStringLiteral("SELECT 1 FROM %1 = '01'").arg(QLatin1String(t))), t);
    }

    // A blank window opens with a blank state, and Tab over it leaves it blank and checks nothing:
    // the list's design text, cut to "Se", once became "SE" on Tab and was told "Cidade inválida".
    void blankStateStaysBlankOnTab() {
        frmTabCTBEmp w;
        w.show();
        // Focus moves only in an active window, so the test waits for that and not just for the
        // window to appear.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.valor(QStringLiteral("txtEstado")), QString());
        QWidget* estado = w.controle(QStringLiteral("txtEstado"));
        estado->setFocus(Qt::TabFocusReason);
        // An editable list passes the focus to the line edit inside it, so either widget counts as
        // being on the state.
        QVERIFY(QTest::qWaitFor([estado] { return estado->isAncestorOf(QApplication::focusWidget()) ||
                                                  QApplication::focusWidget() == estado; }));
        // The key goes to the widget that really holds the focus, as a user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!estado->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(w.valor(QStringLiteral("txtEstado")), QString());
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
    }

    // On a cleared window (no city) the state and city check runs on Enter and on a state picked
    // in the list, and tells the city; a state typed and left by Tab is checked by nothing. Qt
    // announces the typed "sp" as a pick when the focus leaves the list, which once ran the check.
    void stateCheckedOnEnterOrPickOnly_data() {
        QTest::addColumn<QString>("typed");  // empty: picked in the open list instead
        QTest::addColumn<int>("key");        // the key that leaves what was typed
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString cidade = QStringLiteral("Cidade inválida, verifique e corrija.");
        // With an empty focus column the test asks only that the focus has left the state;
        // otherwise it names the field that must hold it.
        QTest::newRow("typed, Tab") << "sp" << int(Qt::Key_Tab) << "" << "";
        QTest::newRow("typed, Shift+Tab") << "sp" << int(Qt::Key_Backtab) << "" << "";
        QTest::newRow("typed, Enter") << "SP" << int(Qt::Key_Return) << cidade << "txtCidade";
        // Taken as the list's "SP" before the check, which once told "Estado inválido".
        QTest::newRow("typed in lower case, Enter") << "sp" << int(Qt::Key_Return) << cidade << "txtCidade";
        QTest::newRow("picked in the list") << "" << 0 << cidade << "txtCidade";
    }
    void stateCheckedOnEnterOrPickOnly() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmTabCTBEmp w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* estado = qobject_cast<QComboBox*>(w.controle(QStringLiteral("txtEstado")));
        QVERIFY(estado);
        estado->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([estado] { return estado->isAncestorOf(QApplication::focusWidget()) ||
                                                  QApplication::focusWidget() == estado; }));
        if (typed.isEmpty()) {
            estado->showPopup();
            QAbstractItemView* lista = estado->view();
            QVERIFY(QTest::qWaitFor([lista] { return lista->isVisible(); }));
            // A list without "SP" gives row -1 and so an invalid index, which the next check
            // reports before a click goes astray.
            const QModelIndex sp = estado->model()->index(estado->findText(QStringLiteral("SP")), 0);
            QVERIFY(sp.isValid());
            // The list may open with "SP" out of sight; without scrolling, its rectangle could lie
            // outside the viewport and the click would miss it.
            lista->scrollTo(sp);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(sp).center());
        } else {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
        // Leaves time for events still queued, so that an unwanted message would have arrived
        // before its absence is checked.
        QTest::qWait(50);
        // Joining the messages also catches a check that runs twice, since the text would then
        // hold the message two times with a bar between.
        QCOMPARE(m_dlg->messages().join(QLatin1Char('|')), message);
        // The window's own: the open list, closing, may leave the window inactive here.
        QWidget* agora = w.focusWidget();
        if (focus.isEmpty()) QVERIFY2(agora && agora != estado && !estado->isAncestorOf(agora), "the focus stayed on the state");
        else QCOMPARE(agora ? agora->objectName() : QString(), focus);
    }

    void newCompanyGoesOnToItsAccountingInformation() {
        frmTabCTBEmp w;
        // The single digit becomes 07, a code not yet in the table, which is why the include
        // button is on.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("7"));
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        const QList<std::pair<const char*, const char*>> valores{
            {"txtNome", "NOVA EMPRESA LTDA"}, {"txtNomeAbrev", "NOVA"}, {"txtCEP", "01310100"},
            {"txtEndereço", "AV PAULISTA, 1"}, {"txtBairro", "BELA VISTA"}, {"txtCidade", "SAO PAULO"},
            {"txtEstado", "SP"}, {"txtCGC", "11222333000181"}, {"txtIES", "ISENTO"}, {"txtMoeda", "R$"},
            {"txtTipoEmpresaInicial", "C"}, {"txtCódigoEmpresaInicial", "1"}};
        // The field names hold accented letters, as in "txtEndereço", so they are read as UTF-8
        // and not as Latin-1.
        for (const auto& [c, v] : valores) w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        const auto row = gBancoDados().first(QStringLiteral("SELECT Nome, TELEFONE1, CodigoEmpresa FROM EMPRESA WHERE Codigo = '07'"));
        QVERIFY(row);
        // The values are stored at full width: the 17 characters of the name take 55 with their
        // blanks, a phone left out becomes ten zeros, and partner code 1 becomes 00001.
        QCOMPARE(row->value(0).toString().size(), 55);
        QCOMPARE(row->value(1).toString(), QStringLiteral("0000000000"));
        QCOMPARE(row->value(2).toString(), QStringLiteral("00001"));

        QWidget* sub = topLevel(QStringLiteral("frmTabPContabil"));
        QVERIFY(sub);
        // The register stays disabled while the accounting window is open, so the user cannot
        // change the company behind it.
        QVERIFY(!w.isEnabled());
        QCOMPARE(sub->findChild<QLineEdit*>(QStringLiteral("txtCódigo"))->text(), QStringLiteral("07"));
        sub->close();
        // Closing may leave the window's deletion pending; it is carried out here, before the
        // register is expected to be enabled again.
        esvazia();
        QVERIFY(w.isEnabled());
        // Takes the new company out of the shared database, so that code 07 is free again.
        gBancoDados().execute(QStringLiteral("DELETE FROM EMPRESA WHERE Codigo = '07'"));
    }
};

VEXQZ_TEST_MAIN(tst_frmtabctbemp)

}  // namespace in_tst_frmtabctbemp
#include "tst_frmtabctbemp.moc"
