// The generic look-up, the application search and the change-log grid. VEXQZ_BOTH_BACKENDS
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "tools/LookupSupport.h"
#include "tools/frmGridAll.h"
#include "tools/frmGridAplicacao.h"
#include "tools/frmGridLog.h"
#include "Modal.h"

namespace in_tst_lookups {
using namespace vexqz;

namespace {
// A window with one field whose Enter validation counts its runs.
struct Chamador {
    // The window owns the field as its child, so both go together and campo must not be deleted by
    // itself.
    QWidget janela;
    QLineEdit* campo;
    int validacoes = 0;
    // Taken at the moment Enter arrives. It shows that the field was filled before its validation
    // ran, which the text read afterwards could not prove.
    QString valorValidado;
    // The connection captures this, so a Chamador has to stay where it was built and must not be
    // copied.
    Chamador() {
        janela.setObjectName(QStringLiteral("frmTabTeste"));
        campo = new QLineEdit(&janela);
        campo->setObjectName(QStringLiteral("txtCodigo"));
        // A known starting text, so that "left alone" can be told from "cleared".
        campo->setText(QStringLiteral("antes"));
        QObject::connect(campo, &QLineEdit::returnPressed, [this] {
            ++validacoes;
            valorValidado = campo->text();
        });
        janela.show();
    }
};
}  // namespace

// Runs the three windows against a real test database. The generic look-up and the log take their
// caption and SQL from the session and their parameters from the constructor, so the session must
// be set before the window is built. A choice travels back as text in the asking field followed by
// Enter.
class TstLookups : public QObject {
    Q_OBJECT
    test::TestDb db;
    ScriptedDialogService* dialogs = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(db, false);
        auto& g = gBancoDados();
        g.execute("CREATE TABLE TSTLOOKUP (COD VARCHAR(8), NOME VARCHAR(30), GRUPO VARCHAR(1))");
        // Inserted out of order and padded on purpose. Ordered by code, group A gives the blank
        // code in row 0, 0001 in row 1, 0002 in row 2 and 0003 in row 3; the tests below rely on
        // these positions.
        g.execute("INSERT INTO TSTLOOKUP VALUES ('0002    ', 'Filial                        ', 'A')");
        g.execute("INSERT INTO TSTLOOKUP VALUES ('0001    ', 'Matriz', 'A')");
        g.execute("INSERT INTO TSTLOOKUP VALUES ('0003    ', NULL, 'A')");
        g.execute("INSERT INTO TSTLOOKUP VALUES ('        ', 'Sem código', 'A')");
        // Belongs to the other group, so it would show up as a fifth row if the bound parameter
        // were ignored.
        g.execute("INSERT INTO TSTLOOKUP VALUES ('0009    ', 'Outro grupo', 'B')");
        g.execute("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES ('CONTAB         ', 'Contabilidade')");
        g.execute("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES ('FISCAL         ', 'Fiscal')");
        g.execute("CREATE TABLE TSTLOG (CodigoEmp VARCHAR(2), Datalog TIMESTAMP, Operacao VARCHAR(10), "
                  "Original VARCHAR(20), Novo VARCHAR(20), CodigoMatricula VARCHAR(15))");
        g.execute("INSERT INTO TSTLOG VALUES ('01', '2024-03-05 08:09:10', 'Alteração ', 'velho   ', 'novo    ', "
                  "'MARIA          ')");
        g.execute("INSERT INTO TSTLOG VALUES ('01', '2024-11-30 23:59:58', 'Inclusão  ', '        ', 'x       ', "
                  "'JOSE           ')");
        // The newest entry of all but of company 02: if the filter failed, it would take the first
        // row of the log.
        g.execute("INSERT INTO TSTLOG VALUES ('02', '2025-01-01 00:00:00', 'Exclusão  ', 'y', '', 'ANA')");
    }

    // The session is set again before each test because the log test replaces both the title and
    // the query.
    void init() {
        dialogs = new ScriptedDialogService;
        DialogService::install(dialogs);
        gSessao().gTituloConsulta = QStringLiteral("Selecione uma Unidade");
        gSessao().gSQLConsulta =
            QStringLiteral("SELECT COD AS Codigo, NOME AS Nome FROM TSTLOOKUP WHERE GRUPO = ? ORDER BY 1");
    }
    // The capacity outlives a single test and one of them lowers it to 2. QtTest runs cleanup
    // after a failed test as well, so the value cannot leak into the next.
    void cleanup() { setCapacidadeConsulta(300000); }

    void lookupListsWithBoundParametersAndCaption() {
        frmGridAll w(nullptr, nullptr, {QStringLiteral("A")});
        QCOMPARE(w.windowTitle(), QStringLiteral("Selecione uma Unidade"));
        // The headings are the window's own: the query calls its columns Codigo and Nome.
        QCOMPARE(w.grid()->headings(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descricão")}));
        QCOMPARE(w.grid()->rows(), 4);
        QCOMPARE(w.grid()->textMatrix(0, 0), QString());
        QCOMPARE(w.grid()->textMatrix(1, 0), QStringLiteral("0001"));
        QCOMPARE(w.grid()->textMatrix(2, 1), QStringLiteral("Filial"));  // stored padded, shown whole
        QCOMPARE(w.grid()->textMatrix(3, 1), QStringLiteral(" "));  // a null name shows as one blank
    }

    // Row 0 holds the blank code, so choosing it must return false and leave the field as it was.
    // Row 2 writes 0002, without its padding, and then sends Enter.
    void choiceFillsFieldAndRunsItsValidation() {
        Chamador c;
        frmGridAll w(&c.janela, c.campo, {QStringLiteral("A")});
        QVERIFY(!w.escolhe(0));  // a row without a code does nothing
        QCOMPARE(c.campo->text(), QStringLiteral("antes"));
        QVERIFY(w.escolhe(2));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(c.campo->text(), QStringLiteral("0002"));
        // Enter may arrive only once the event loop runs, hence the wait; the text itself is
        // already there when escolhe returns.
        QTRY_COMPARE(c.validacoes, 1);
        QCOMPARE(c.valorValidado, QStringLiteral("0002"));
    }

    void modalDoubleClickAnswersAndCancelChangesNothing() {
        Chamador c;
        // Must be set up before consulta, which does not return until the dialog has been
        // answered.
        quandoModal<frmGridAll>([](frmGridAll* w) {
            w->grid()->setCurrentRow(1);
            // The rectangle is in viewport coordinates, so the mouse events go to the viewport and
            // not to the grid.
            const QRect r = w->grid()->visualItemRect(w->grid()->item(1, 0));
            QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, r.center());
        });
        QVERIFY(frmGridAll::consulta(&c.janela, c.campo, {QStringLiteral("A")}));
        QTRY_COMPARE(c.validacoes, 1);
        QCOMPARE(c.valorValidado, QStringLiteral("0001"));

        quandoModal<frmGridAll>([](frmGridAll* w) {
            w->findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        });
        QVERIFY(!frmGridAll::consulta(&c.janela, c.campo, {QStringLiteral("A")}));
        quandoModal<frmGridAll>([](frmGridAll* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QVERIFY(!frmGridAll::consulta(&c.janela, c.campo, {QStringLiteral("A")}));
        // Lets the event loop run so that a late Enter would be counted. Waiting for a value
        // cannot prove that nothing happens, and the count must still be 1 from the double click.
        QTest::qWait(20);
        QCOMPARE(c.campo->text(), QStringLiteral("0001"));
        QCOMPARE(c.validacoes, 1);
    }

    // With room for 2 of the 4 rows the list is cut, not emptied, and the message appears once.
    void overCapacityKeepsLoadedRowsAndSays() {
        setCapacidadeConsulta(2);
        frmGridAll w(nullptr, nullptr, {QStringLiteral("A")});
        QCOMPARE(w.grid()->rows(), 2);
        QCOMPARE(dialogs->messages(), QStringList{kMsgCapacidadeConsulta});
    }

    // Works without the session's query. Ordered by code, row 1 is FISCAL, and it reaches the
    // field without the blanks stored after it.
    void applicationSearchAnswersTheField() {
        Chamador c;
        frmGridAplicacao w(&c.janela, c.campo);
        QCOMPARE(w.objectName(), QStringLiteral("frmGridAplicação"));
        QCOMPARE(w.grid()->rows(), 2);
        QVERIFY(w.escolhe(1));
        QCOMPARE(c.campo->text(), QStringLiteral("FISCAL"));
        QTRY_COMPARE(c.validacoes, 1);
    }

    void logListsNewestFirstWithItsFormats() {
        gSessao().gTituloConsulta = QStringLiteral("Log de Alterações no Cadastro da Empresa");
        // The query has no ORDER BY, so the newest-first order expected below has to come from the
        // log window.
        gSessao().gSQLConsulta = QStringLiteral(
            "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM TSTLOG WHERE CodigoEmp = ?");
        frmGridLog w(nullptr, {QStringLiteral("01")});
        QCOMPARE(w.txtParamEmpresa()->text(), QStringLiteral("N"));
        w.carrega();
        const FlexGrid* g = w.grid();
        // Six headings for five selected columns: Empresa comes first and stays empty, and the
        // selected columns follow it one place to the right.
        QCOMPARE(g->headings(), (QStringList{"Empresa", "Data", "Operação", "Dado Original", "Novo", "Matrícula"}));
        QCOMPARE(g->rows(), 2);
        // Second in the table but first in the list, as 30/11/2024 is later than 05/03/2024. The
        // original value, stored as blanks, shows as an empty text.
        const QStringList primeira{QString(), "30/11/2024 23:59:58", "Inclusão", QString(), "x", "JOSE"};
        const QStringList segunda{QString(), "05/03/2024 08:09:10", "Alteração", "velho", "novo", "MARIA"};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(g->textMatrix(0, c), primeira[c]);
            QCOMPARE(g->textMatrix(1, c), segunda[c]);
        }
    }
};

VEXQZ_TEST_MAIN(TstLookups)

}  // namespace in_tst_lookups
#include "tst_lookups.moc"
