// The user register and its two sub-windows: what a new user is stored with, the change
// log of the partner-type rights, the password release, the delete guard and cascade,
// and the company and application grants. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLabel>
#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "admin/frmTabMat.h"
#include "admin/frmTabPerApl.h"
#include "admin/frmTabPerEmp.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/SignIn.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_users {
using namespace vexqz;

namespace {
// Fills with blanks up to n and, because of the last argument, cuts longer text to n. pad("DEMO",
// 15) gives DEMO and eleven blanks, the form in which the key columns are compared here.
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
// The values in p are bound to the question marks in order. A result that is null or not a number
// counts as 0.
int conta(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toInt(); }
}  // namespace

// All slots work on one database in the order they are declared, and several leave their rows
// behind: "d avila" and NOVATO stay, CONSULTA is gone and FISCAL no longer has a password. Counts
// are therefore limited to one user or preceded by emptying the table, and a new slot should do
// the same.
class tst_users : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Besides recording messages, the service gives the replies a test puts in answers, so
    // questions can be tested without a person. It is replaced before every test and data row.
    ScriptedDialogService* m_dlg = nullptr;

    // Enters a key and runs its check, which loads an existing user or prepares a new one, so it
    // also succeeds for an unknown name. QVERIFY returns only from this helper: after a failure
    // the calling test goes on, with the failure already recorded.
    void carrega(frmTabMat& w, const QString& user) {
        w.setValor(QStringLiteral("txtCódigo"), user);
        QVERIFY(w.validaChave());
    }

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // Padded to the width of the user key, because the tests find DEMO's row in GRLAMATR with
        // the same padded value.
        gSessao().gMatricula = pad(QStringLiteral("DEMO"), 15);
        gSessao().gUsaKru = QStringLiteral("N");
    }
    void cleanup() { DialogService::install(nullptr); }

    void preWriteChecks_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("abrev");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "  " << "X" << "Nome inválido, não pode estar em branco";
        QTest::newRow("blank short name") << "Fulano" << "" << "Nome abreviado inválido, não pode estar em branco";
        // Apostrophes are turned into blanks before the check, so a name made only of them counts
        // as empty. insertStoresANewUserWithoutPassword() shows the same replacement inside a
        // name.
        QTest::newRow("apostrophes only") << "''" << "X" << "Nome inválido, não pode estar em branco";
        QTest::newRow("valid") << "Fulano" << "F" << "";
    }
    void preWriteChecks() {
        QFETCH(QString, nome);
        QFETCH(QString, abrev);
        QFETCH(QString, message);
        frmTabMat w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("NOVO"));
        w.setValor(QStringLiteral("txtNome"), nome);
        w.setValor(QStringLiteral("txtNomeAbrev"), abrev);
        // Calls the check directly, without validaChave() or a save, so no record is loaded and
        // nothing reaches the database.
        QCOMPARE(w.validacaoPreGravacao(), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    void blankKeyIsRefused() {
        frmTabMat w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("   "));
        QVERIFY(!w.validaChave());
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Matrícula inválida, verifique e corrija"));
    }

    void insertStoresANewUserWithoutPassword() {
        // Gives the signed-in user known values in three columns that the test never types.
        // Finding SEL, ORG and GRP in the new row later shows that they were copied from DEMO.
        gBancoDados().execute(QStringLiteral("UPDATE GRLAMATR SET AMATR_SELETOR = 'SEL', AMATR_ORGAO = 'ORG', "
                                             "AMATR_GRUPO = 'GRP' WHERE AMATR_MATRICULA = ?"),
                              {pad(QStringLiteral("DEMO"), 15)});
        frmTabMat w;
        carrega(w, QStringLiteral("d'avila"));
        // The apostrophe becomes a blank in the key too, and the result is padded to 15
        // characters. Small letters are kept, so every later search must use "d avila" in exactly
        // this form.
        QCOMPARE(w.campoChave()->text(), pad(QStringLiteral("d avila"), 15));
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        // There is no stored password to release while the user is still new, so only the insert
        // is offered.
        QVERIFY(!w.botao(QStringLiteral("cmdLiberaMat"))->isEnabled());
        w.setValor(QStringLiteral("txtNome"), QStringLiteral("Rita D'Avila"));
        w.setValor(QStringLiteral("txtNomeAbrev"), QStringLiteral("Rita"));
        // Only this right is ticked. In the new row AMATR_EMPRESA_F must then be "1" and
        // AMATR_EMPRESA_C "0", which shows that each box reaches its own column.
        w.atributo(1)->setChecked(true);
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, AMATR_PRIORIDADE, AMATR_STS_ATIVA, "
                           "AMATR_SELETOR, AMATR_ORGAO, AMATR_GRUPO, AMATR_EMPRESA_C, AMATR_EMPRESA_F, AMATR_TEXTO_10, "
                           "AMATR_PROGRAMA5, AMATR_CMPR FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
            {pad(QStringLiteral("d avila"), 15)});
        QVERIFY(r);
        QCOMPARE(r->value(0).toString().trimmed(), QStringLiteral("Rita D Avila"));
        QCOMPARE(r->value(1).toString().trimmed(), QString());
        QCOMPARE(r->value(2).toString(), QStringLiteral("00000000"));
        QCOMPARE(r->value(3).toString(), QStringLiteral("0"));
        QCOMPARE(r->value(4).toString(), QStringLiteral("S"));
        QCOMPARE(r->value(5).toString(), QStringLiteral("SEL"));
        QCOMPARE(r->value(6).toString(), QStringLiteral("ORG"));
        QCOMPARE(r->value(7).toString(), QStringLiteral("GRP"));
        QCOMPARE(r->value(8).toString(), QStringLiteral("0"));
        QCOMPARE(r->value(9).toString(), QStringLiteral("1"));
        // From here on the values are compared without trimming: the blanks themselves are what a
        // new row must hold, one, eight and two of them.
        QCOMPARE(r->value(10).toString(), QStringLiteral(" "));
        QCOMPARE(r->value(11).toString(), QString(8, QLatin1Char(' ')));
        QCOMPARE(r->value(12).toString(), QStringLiteral("  "));
        // No password yet: the sign-in makes the new user choose one.
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("d avila"), QString()).resultado,
                 SignIn::Resultado::SenhaEmBranco);
    }

    void changeLogsTheRightsThatChanged() {
        const QString user = pad(QStringLiteral("GERENTE"), 15);
        gBancoDados().execute(QStringLiteral("DELETE FROM LOGTABVEXF"));
        frmTabMat w;
        carrega(w, QStringLiteral("GERENTE"));
        // A precondition: if the right were not set at the start, clearing it would change nothing
        // and there would be no log line to expect.
        QVERIFY(w.atributo(0)->isChecked());
        // The e-mail changes in the same save but must not appear in the log, which is expected to
        // hold only the two rights.
        w.setValor(QStringLiteral("txtEMail"), QStringLiteral("ana@exemplo"));
        w.atributo(0)->setChecked(false);  // C: S -> N
        w.atributo(3)->setChecked(false);  // T: S -> N
        w.alterar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT Operacao, Original, Novo, Tabela, Codigo, CodigoMatricula FROM LOGTABVEXF ORDER BY "
                           "Operacao"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString().trimmed() + '|' + q.value(1).toString().trimmed() + '|' +
                        q.value(2).toString().trimmed() + '|' + q.value(3).toString() + '|' + q.value(4).toString();
        // Sorting by Operacao puts the CLIENTE line before the TRANSPORTADORA one, whatever order
        // they were written in. Tabela and Codigo are compared with their padding, 20 and 15
        // characters, while the first three columns were trimmed above.
        QCOMPARE(rows, (QStringList{"ALTERA ATRIB. DE CLIENTE NO VEX/QZ|S|N|" + pad("GRLAMATR", 20) + '|' + user,
                                    "ALTERA ATRIB. DE TRANSPORTADORA NO VEX/QZ|S|N|" + pad("GRLAMATR", 20) + '|' + user}));
        // The same right is written in two ways: S and N in the log, "1" and "0" in the user's
        // row.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT AMATR_EMPRESA_C FROM GRLAMATR WHERE AMATR_MATRICULA = ?"), {user})
                     .toString(),
                 QStringLiteral("0"));
        // The same change again logs nothing: the window still holds the values it loaded.
        carrega(w, QStringLiteral("GERENTE"));
        w.alterar();
        // Saving without an edit adds no line, so the count is still the two from the first save.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM LOGTABVEXF")), 2);
    }

    void releaseAsksThenBlanksThePassword() {
        const QString user = pad(QStringLiteral("FISCAL"), 15);
        frmTabMat w;
        carrega(w, QStringLiteral("fiscal"));
        QVERIFY(w.botao(QStringLiteral("cmdLiberaMat"))->isEnabled() == false);  // lower case is another key
        carrega(w, QStringLiteral("FISCAL"));
        QVERIFY(w.botao(QStringLiteral("cmdLiberaMat"))->isEnabled());
        // With the answer No the question is shown but nothing may be written. The stored password
        // is checked after this, before the second attempt with Yes.
        m_dlg->answers = {MsgAnswer::No};
        w.liberaMatricula();
        QCOMPARE(m_dlg->shown.last().title, QStringLiteral("ATENÇÃO!!!"));
        QVERIFY(!gBancoDados().scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"), {user})
                     .toString().trimmed().isEmpty());
        m_dlg->answers = {MsgAnswer::Yes};
        w.liberaMatricula();
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT AMATR_SENHA, AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"), {user});
        // A release leaves the same state as a new user: a password of eight blanks and a renewal
        // field of eight zeros.
        QCOMPARE(r->value(0).toString(), QString(8, QLatin1Char(' ')));
        QCOMPARE(r->value(1).toString(), QStringLiteral("00000000"));
        // Exactly one line, although the release was called twice: the attempt answered No must
        // not be logged. Operacao is compared padded to 50 characters.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM LOGTABVEXF WHERE Codigo = ? AND Operacao = ?"),
                       {user, pad(QStringLiteral("LIBERA MATRICULA NO VEX/QZ"), 50)}),
                 1);
        // The password that was valid before the release is given on purpose. The sign-in must
        // report a blank password instead of accepting it.
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("FISCAL"), QStringLiteral("demo1234")).resultado,
                 SignIn::Resultado::SenhaEmBranco);
    }

    void deleteIsRefusedWhileTheUserIsReferenced() {
        // DEMO granted the other users' access and rights.
        frmTabMat w;
        carrega(w, QStringLiteral("DEMO"));
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Matrícula não pode ser excluída, há registros associados a ela."));
        // The message alone would not prove the refusal, so the user's row is counted as well.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM GRLAMATR WHERE AMATR_MATRICULA = ?"), {pad("DEMO", 15)}), 1);
    }

    void deleteRemovesTheUserEverywhere() {
        const QString user = pad(QStringLiteral("CONSULTA"), 15);
        Database& db = gBancoDados();
        // The user stands in MATRICULA and DEMO in MATRATUAL, so this row belongs to CONSULTA and
        // goes away with it. It does not stop the delete the way the references to DEMO do in the
        // test above.
        db.execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) VALUES "
                                  "('01', ?, '11      ', ' ', ?)"),
                   {user, pad("DEMO", 15)});
        db.execute(QStringLiteral("INSERT INTO GRLAMADT (AMADT_MATRICULA) VALUES (?)"), {user});
        frmTabMat w;
        carrega(w, QStringLiteral("CONSULTA"));
        w.excluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        // Counts the user's rows table by table. A table added to the delete cascade needs its own
        // statement here, with the padded user key as its single parameter.
        for (const char* sql : {"SELECT count(*) FROM GRLAMATR WHERE AMATR_MATRICULA = ?",
                                "SELECT count(*) FROM GRLAMADT WHERE AMADT_MATRICULA = ?",
                                "SELECT count(*) FROM PERMISSAOQZ WHERE Matricula = ?",
                                "SELECT count(*) FROM AUTORIZAMATRQZ WHERE MATRICULA = ?",
                                "SELECT count(*) FROM GRLAMRAP WHERE AMRAP_MATRICULA = ?"})
            QCOMPARE(conta(QString::fromLatin1(sql), {user}), 0);
    }

    void gridIsFilledOnlyOnRequest() {
        frmTabMat w;
        QCOMPARE(w.grade()->rows(), 0);
        w.consultaMatriculas();
        // Only a lower limit, because other tests add and remove users in the same database. Row 0
        // is already the first user, with no heading row before it.
        QVERIFY(w.grade()->rows() >= 3);
        QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("DEMO"));
        QCOMPARE(w.grade()->textMatrix(0, 4), QStringLiteral("S"));
    }

    void companyAccess() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, NomeAbrev) VALUES ('02', 'SEGUNDA EMPRESA LTDA', 'SEGUNDA')"));
        // A user without any company yet, so the counts further down start from zero and show only
        // what this test grants.
        db.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, "
                                  "AMATR_STS_ATIVA) VALUES (?, 'NOVATO', ' ', '00000000', 'S')"),
                   {pad("NOVATO", 15)});
        frmTabMat mat;
        carrega(mat, QStringLiteral("NOVATO"));
        // The sub-window takes its user from the opener, so mat must have loaded NOVATO before w
        // is built.
        frmTabPerEmp w(&mat);
        QCOMPARE(w.usuario(), pad("NOVATO", 15));
        // The code is not filled up with a zero: "2" is unknown although company "02" exists. This
        // refusal gives the only message the test expects.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("2"));
        QVERIFY(!w.validaChave());
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Empresa não cadastrada, verifique e corrija"));
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("02"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.descricao()->text(), QStringLiteral("SEGUNDA EMPRESA LTDA"));
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        w.incluir();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMQZAMB WHERE USUARIO = ?"), {pad("NOVATO", 15)}), 1);
        QCOMPARE(w.grade()->textMatrix(0, 1), QStringLiteral("SEGUNDA"));
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(w.validaChave());
        w.incluir();
        // Still one row after the second company is granted: PARAMQZAMB holds one row per user,
        // while PERMISSAOQZ gains one for each company.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMQZAMB WHERE USUARIO = ?"), {pad("NOVATO", 15)}), 1);
        QCOMPARE(SignIn::verificaEmpresa(QStringLiteral("NOVATO"), QStringLiteral("02")), QStringLiteral("02"));
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("02"));
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdExcluir"))->isEnabled());
        w.excluir();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PERMISSAOQZ WHERE Matricula = ?"), {pad("NOVATO", 15)}), 1);
        // Taking company 02 away leaves the grant for 01 and also the user's PARAMQZAMB row,
        // because the user still has a company.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMQZAMB WHERE USUARIO = ?"), {pad("NOVATO", 15)}), 1);
        // The one message is the refusal of "2" near the start, so none of the grants or the
        // removal may have raised another.
        QVERIFY2(m_dlg->messages().size() == 1, qPrintable(m_dlg->messages().join('|')));
    }

    // Both windows use the names lblCampos and lblGrid1, so the flag says which one to open. The
    // trailing blanks are part of the captions.
    void accessWindowHeadings_data() {
        QTest::addColumn<bool>("empresas");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::newRow("companies, key") << true << "lblCódigoEmpresa" << "Empresa";
        QTest::newRow("companies, fields") << true << "lblCampos" << "Empresas ";
        QTest::newRow("companies, grid") << true << "lblGrid1" << "Permissão de Acesso ";
        QTest::newRow("applications, key") << false << "lblCódigoAplicação" << "Aplicação";
        QTest::newRow("applications, fields") << false << "lblCampos" << "Aplicação ";
        QTest::newRow("applications, grid") << false << "lblGrid1" << "Permissão de Acesso ";
    }
    void accessWindowHeadings() {
        QFETCH(bool, empresas);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        frmTabMat mat;
        carrega(mat, QStringLiteral("GERENTE"));
        // Declared after mat, so the sub-window is destroyed before its opener. A plain QWidget
        // pointer is enough, since the test only looks up a label.
        std::unique_ptr<QWidget> w;
        if (empresas) w = std::make_unique<frmTabPerEmp>(&mat);
        else w = std::make_unique<frmTabPerApl>(&mat);
        auto* l = w->findChild<QLabel*>(label);
        QVERIFY(l);
        QCOMPARE(l->text(), caption);
    }

    // Enter on a key moves to the first enabled button of the window's own three: an
    // application the user has goes to "&Excluir", the hidden "&Alterar" being none.
    void accessWindowFocusAfterKey_data() {
        // The rows rely on the grants GERENTE has in the test database: company 01 and the
        // application VEXQZ, but not ESTOQUE.
        QTest::addColumn<bool>("empresas");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("foco");
        QTest::newRow("company granted") << true << "01" << "cmdAlterar";
        QTest::newRow("application not granted") << false << "ESTOQUE" << "cmdIncluir";
        QTest::newRow("application granted") << false << "VEXQZ" << "cmdExcluir";
    }
    void accessWindowFocusAfterKey() {
        QFETCH(bool, empresas);
        QFETCH(QString, chave);
        QFETCH(QString, foco);
        frmTabMat mat;
        carrega(mat, QStringLiteral("GERENTE"));
        std::unique_ptr<RegisterWindow> w;
        if (empresas) w = std::make_unique<frmTabPerEmp>(&mat);
        else w = std::make_unique<frmTabPerApl>(&mat);
        w->show();
        // Keyboard focus can be checked reliably only in an active window, so the test is skipped
        // where the platform cannot activate one.
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("this platform does not activate windows");
        // Starting on the key makes the final position the result of validaChave() and not of the
        // focus the window happened to open with.
        w->campoChave()->setFocus();
        w->setValor(QStringLiteral("txtCódigo"), chave);
        QVERIFY(w->validaChave());
        QVERIFY(w->focusWidget());
        QCOMPARE(w->focusWidget()->objectName(), foco);
    }

    void applicationAccess() {
        frmTabMat mat;
        carrega(mat, QStringLiteral("GERENTE"));
        frmTabPerApl w(&mat);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("NAOEXISTE"));
        QVERIFY(!w.validaChave());
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Aplicação não cadastrada, verifique e corrija"));
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("ESTOQUE"));
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        QVERIFY(!w.botao(QStringLiteral("cmdExcluir"))->isEnabled());
        w.incluir();
        // Both parts are padded to 15 characters and follow the order of the question marks, user
        // first. The same list serves the count after the insert and the one after the delete.
        const QVariantList k{pad("GERENTE", 15), pad("ESTOQUE", 15)};
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM GRLAMRAP WHERE AMRAP_MATRICULA = ? AND AMRAP_APLICACAO = ?"), k), 1);
        // The key is checked again without being typed again, so the window still holds ESTOQUE
        // after the insert. Now that the grant exists, the check must enable the delete button
        // that was off before.
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdExcluir"))->isEnabled());
        w.excluir();
        // The delete leaves GERENTE without ESTOQUE, as the focus test above expects to find it.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM GRLAMRAP WHERE AMRAP_MATRICULA = ? AND AMRAP_APLICACAO = ?"), k), 0);
    }
};

VEXQZ_TEST_MAIN(tst_users)

}  // namespace in_tst_users
#include "tst_users.moc"
