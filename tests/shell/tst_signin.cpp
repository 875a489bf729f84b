// Sign-in rules against the user, company and settings tables. VEXQZ_BOTH_BACKENDS
#include <QLineEdit>
#include <QtTest>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Crypto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/MDIMainLog.h"
#include "shell/SignIn.h"
#include "shell/UserGateway.h"
#include "shell/frmParamAmbiente.h"
#include "shell/frmTrocaSenha.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

// Lets Resultado travel in a QVariant, which is how QTest stores the cells of a data table, so
// that addColumn<Resultado> and QFETCH work below. The macro specializes a Qt template and
// therefore stands outside the namespaces, with the type's full name.
Q_DECLARE_METATYPE(vexqz::SignIn::Resultado)

namespace in_tst_signin {
using namespace vexqz;
using SignIn::Resultado;

namespace {
// A fixed "today": three months before it is 2026-02-28 (the day is clamped).
const QDate kHoje(2026, 5, 31);

// Stores senha exactly as given, so a caller passes a ready hash, or blanks for a released
// password, never the typed text. The key goes through SignIn::matricula, as it does in the
// queries of this test, while AMATR_NOME gets the raw name.
void insereUsuario(const QString& user, const QString& senha, const QString& renova, const QString& ativo = "S") {
    gBancoDados().execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, "
                                         "AMATR_STS_ATIVA) VALUES (?, ?, ?, ?, ?)"),
                          {SignIn::matricula(user), user, senha, renova, ativo});
}
// Adds only the access row and does not look for the company, which is what lets initTestCase
// grant a company that has no EMPRESA row.
void permite(const QString& company, const QString& user) {
    gBancoDados().execute(QStringLiteral("INSERT INTO PERMISSAOQZ (CodigoEmp, Matricula) VALUES (?, ?)"),
                          {company, SignIn::matricula(user)});
}
}  // namespace

// Exercises sign-in from the bottom up: first the rules of SignIn on their own, then the loading
// of the session, the saved screen settings and the password change, and last the windows that
// join these steps. One database, opened in initTestCase, serves the whole run and user rows are
// not removed, so tests that insert a user pick a name of their own. gSessao() is global too, and
// is reset before a load whose result is compared. DEMO and company 01 are not inserted here; they
// come with the opened database.
class TstSignIn : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Handed to DialogService::install and kept here only to read and clear the recorded messages;
    // this class does not delete it.
    ScriptedDialogService* m_dialogs = nullptr;
    QString m_hash;  // of "segredo1"

private slots:
    // The order matters: the helpers write through gBancoDados(), so the database is opened first,
    // and m_hash must exist before INATIVO is inserted with it.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        m_hash = Crypto::hashPassword(QStringLiteral("segredo1"));
        // The blanks around the names are deliberate input: carregaSessao expects Nome back with
        // its trailing blanks but NomeAbrev trimmed. DEMO gets no access to this company, which
        // gives the "company without access" case.
        gBancoDados().execute(QStringLiteral(
            "INSERT INTO EMPRESA (Codigo, Nome, NomeAbrev, TipoEmpresa, CodigoEmpresa, MOEDAPADRAO, ENDCOBRANCA, "
            "ENDPAGAMENTO, USAKRU) VALUES ('02', 'SEGUNDA EMPRESA   ', '  SEGUNDA  ', 'F', '00042', 'US$', '002', "
            "'003', 'S')"));
        permite(QStringLiteral("03"), QStringLiteral("DEMO"));  // access row without a company
        // The password is valid and the next line grants company 01, so when inicioDireto sees
        // this user refused, neither a missing user nor a missing grant can be the cause.
        insereUsuario(QStringLiteral("INATIVO"), m_hash, QStringLiteral("20260501"), QStringLiteral("N"));
        permite(QStringLiteral("01"), QStringLiteral("INATIVO"));
    }
    // QTest calls this before each test function and again before each data row, so the message
    // counts checked by the window tests start from zero.
    void init() { m_dialogs->clear(); }

    // Together the rows fix the order of the checks: unknown user, then wrong password, then
    // inactive, and only then a blank or expired password. Where two conditions hold at once, the
    // earlier one alone is reported.
    void verificaUsuario_data() {
        QTest::addColumn<QString>("senha");   // "<hash>" = hash of "segredo1"
        QTest::addColumn<QString>("renova");
        QTest::addColumn<QString>("ativo");   // "" = no such user
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("success") << "<hash>" << "20260520" << "S" << "segredo1" << Resultado::Ok << "";
        // Differs from the stored password only in the capital S, so the comparison must be
        // case-sensitive.
        QTest::newRow("wrong password") << "<hash>" << "20260520" << "S" << "Segredo1" << Resultado::SenhaInvalida
                                        << "Senha inválida";
        QTest::newRow("expired 00000000") << "<hash>" << "00000000" << "S" << "segredo1" << Resultado::SenhaExpirada
                                          << "Senha expirou e deverá ser alterada ";
        // One day before the limit of 2026-02-28, so this is the newest renewal date that counts
        // as expired.
        QTest::newRow("older than three months") << "<hash>" << "20260227" << "S" << "segredo1"
                                                 << Resultado::SenhaExpirada << "Senha expirou e deverá ser alterada ";
        // The limit itself is still accepted: a password expires only when its date is before
        // 2026-02-28.
        QTest::newRow("exactly three months") << "<hash>" << "20260228" << "S" << "segredo1" << Resultado::Ok << "";
        QTest::newRow("expired, wrong password says only that")
            << "<hash>" << "00000000" << "S" << "x" << Resultado::SenhaInvalida << "Senha inválida";
        // Eight blanks in the table stand for a released password, matched by typing nothing. The
        // message is the one for expiry, but the result code differs, so a caller can tell the two
        // apart.
        QTest::newRow("released password") << "        " << "00000000" << "S" << "" << Resultado::SenhaEmBranco
                                           << "Senha expirou e deverá ser alterada ";
        // The same blank password with an inactive user: the inactive state wins, so no password
        // change is offered.
        QTest::newRow("released password, inactive") << "        " << "00000000" << "N" << "" << Resultado::UsuarioInativo
                                                     << "Usuário inativo";
        QTest::newRow("inactive, wrong password says only that")
            << "<hash>" << "20260520" << "N" << "x" << Resultado::SenhaInvalida << "Senha inválida";
        QTest::newRow("inactive") << "<hash>" << "20260520" << "N" << "segredo1" << Resultado::UsuarioInativo
                                  << "Usuário inativo";
        QTest::newRow("unknown user") << "" << "" << "" << "segredo1" << Resultado::UsuarioNaoCadastrado
                                      << "Usuário não cadastrado";
    }
    void verificaUsuario() {
        QFETCH(QString, senha);
        QFETCH(QString, renova);
        QFETCH(QString, ativo);
        QFETCH(QString, digitada);
        QFETCH(Resultado, resultado);
        QFETCH(QString, mensagem);
        // The row's tag yields a name of at most six characters, such as U and up to five digits,
        // so that rows do not reuse one user in the shared database.
        const QString user = QStringLiteral("U%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag())) % 100000);
        // An empty ativo skips the insert, which is how the unknown user is produced. Only the
        // "<hash>" mark is replaced; other text, such as the eight blanks, is stored unhashed.
        if (!ativo.isEmpty()) insereUsuario(user, senha == QLatin1String("<hash>") ? m_hash : senha, renova, ativo);
        // Passing kHoje keeps the expiry rows independent of the day on which the test runs.
        const SignIn::Verificacao v = SignIn::verificaUsuario(user, digitada, kHoje);
        QCOMPARE(v.resultado, resultado);
        QCOMPARE(v.mensagem, mensagem);
    }

    // Admission needs both an EMPRESA row and a PERMISSAOQZ row for the user; DEMO lacks the
    // second for 02 and the first for 03. All refusals share one message, so the user is not told
    // which row is absent.
    void verificaEmpresa_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("codigo");  // "" = refused
        QTest::newRow("one digit zero-filled") << "DEMO" << "1" << "01";
        QTest::newRow("two digits") << "DEMO" << "01" << "01";
        QTest::newRow("company without access") << "DEMO" << "02" << "";
        QTest::newRow("access without company") << "DEMO" << "03" << "";
        QTest::newRow("not a number") << "DEMO" << "a1" << "";
        QTest::newRow("blank") << "DEMO" << " " << "";
        QTest::newRow("other user") << "NINGUEM" << "01" << "";
    }
    void verificaEmpresa() {
        QFETCH(QString, user);
        QFETCH(QString, digitada);
        QFETCH(QString, codigo);
        QString erro;
        // The return value is the normalized two-digit code, "01" for a typed "1", and callers
        // must use it instead of the typed text. On success erro stays empty.
        QCOMPARE(SignIn::verificaEmpresa(user, digitada, &erro), codigo);
        QCOMPARE(erro, codigo.isEmpty() ? QStringLiteral("Empresa não cadastrada") : QString());
    }

    // Loads the session three times for one user: with the optional tables empty, with a row in
    // each, and for another company. An empty return means success; otherwise it would be the
    // message.
    void carregaSessao() {
        insereUsuario(QStringLiteral("SESSAO"), m_hash, QStringLiteral("20260520"));
        permite(QStringLiteral("02"), QStringLiteral("SESSAO"));
        // Clears what an earlier test left in the global session, so the values compared below can
        // only come from this load.
        gSessao() = Session();
        QCOMPARE(SignIn::carregaSessao(QStringLiteral("SESSAO"), QStringLiteral("2")), QString());
        const Session& s = gSessao();
        QCOMPARE(s.gCodigoEmp, QStringLiteral("02"));
        // The session keeps the matricula padded with blanks, in the form used as key in the
        // tables, not as typed.
        QCOMPARE(s.gMatricula, QStringLiteral("SESSAO         "));
        QCOMPARE(s.gNomeEmpresa, QStringLiteral("SEGUNDA EMPRESA   "));
        QCOMPARE(s.gNomeAbrev, QStringLiteral("SEGUNDA"));
        QCOMPARE(s.gTipoEmpresa, QStringLiteral("F"));
        QCOMPARE(s.gCodigoEmpresa, QStringLiteral("00042"));
        QCOMPARE(s.gMoedaPadrao, QStringLiteral("US$"));
        QCOMPARE(s.gEndCobranca, QStringLiteral("002"));
        QCOMPARE(s.gEndPagamento, QStringLiteral("003"));
        QCOMPARE(s.gUsaKru, QStringLiteral("S"));
        QCOMPARE(s.gLocalAnexo, QString());       // PARAMIMP has no row
        QCOMPARE(s.gRestritoFuncoes, false);
        // Without a row for the user both screen settings default to "S".
        QCOMPARE(s.gOrganizaTelas, QStringLiteral("S"));  // no PARAMQZAMB row
        QCOMPARE(s.gAjustaResolucao, QStringLiteral("S"));

        // In the table each backslash is doubled and blanks surround the path. The load trims it
        // and halves the backslashes: the four leading ones become two, and each inner pair
        // becomes one.
        gBancoDados().execute(QStringLiteral("INSERT INTO PARAMIMP (LOCALANEXO) VALUES (?)"),
                              {QStringLiteral("  \\\\\\\\servidor\\\\anexos\\\\qz  ")});
        // One authorization row for the user in company 02 is enough to turn gRestritoFuncoes on.
        gBancoDados().execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO) VALUES (?, ?, ?)"),
                              {QStringLiteral("02"), SignIn::matricula(QStringLiteral("SESSAO")), QStringLiteral("111     ")});
        // The two flags are given different values so that a mix-up of the columns would show.
        gBancoDados().execute(QStringLiteral("INSERT INTO PARAMQZAMB (USUARIO, AMBTELAS, RESAJUSTADA) VALUES (?, 'N', 'S')"),
                              {SignIn::matricula(QStringLiteral("SESSAO"))});
        QCOMPARE(SignIn::carregaSessao(QStringLiteral("SESSAO"), QStringLiteral("02")), QString());
        QCOMPARE(gSessao().gLocalAnexo, QStringLiteral("\\\\servidor\\anexos\\qz"));
        QCOMPARE(gSessao().gRestritoFuncoes, true);
        QCOMPARE(gSessao().gOrganizaTelas, QStringLiteral("N"));
        QCOMPARE(gSessao().gAjustaResolucao, QStringLiteral("S"));

        // Rights are per company: the same user in company 01 is not restricted.
        permite(QStringLiteral("01"), QStringLiteral("SESSAO"));
        // Loads over the previous session without a reset, so gRestritoFuncoes has to be written
        // back to false and not merely set when rows are found.
        QCOMPARE(SignIn::carregaSessao(QStringLiteral("SESSAO"), QStringLiteral("01")), QString());
        QCOMPARE(gSessao().gRestritoFuncoes, false);
        QCOMPARE(gSessao().gNomeAbrev, QStringLiteral("VEXQZ DEMO"));
    }

    // The screen settings: saved from their window, defaulted by a grant or the installation;
    // either way the user keeps one row, and the defaults never overwrite a saved choice.
    void screenSettings_data() {
        QTest::addColumn<QString>("antes");     // "" none; "padrao" the defaults; else the flags saved
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("esperado");  // AMBTELAS + RESAJUSTADA
        QTest::newRow("a first save creates the row") << "" << "NS" << "NS";
        QTest::newRow("a save replaces the defaults") << "padrao" << "NN" << "NN";
        QTest::newRow("a save replaces a save") << "SN" << "NS" << "NS";
        QTest::newRow("the defaults keep a saved choice") << "NN" << "padrao" << "NN";
        QTest::newRow("the defaults of a user without a row") << "" << "padrao" << "SS";
    }
    // Applies the two steps in order to a user without a row, then checks both the number of rows
    // and their content.
    void screenSettings() {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, esperado);
        Database& db = gBancoDados();
        const QString user = QStringLiteral("TELAS");
        // All data rows share the user TELAS, so the row left by the previous one has to go first.
        db.execute(QStringLiteral("DELETE FROM PARAMQZAMB WHERE USUARIO = ?"), {SignIn::matricula(user)});
        for (const QString& passo : {antes, depois}) {
            // "padrao" is tested before the flags are read, since otherwise its first two letters
            // would be taken as flags. An empty step does nothing.
            if (passo == QLatin1String("padrao")) UserGateway::ensureScreenSettings(db, user);
            else if (!passo.isEmpty())
                gravaParamAmbiente(db, user, passo.at(0) == QLatin1Char('S'), passo.at(1) == QLatin1Char('S'));
        }
        // first() below would hide a duplicate, so the count is checked separately.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM PARAMQZAMB WHERE USUARIO = ?"), {SignIn::matricula(user)})
                     .toInt(),
                 1);
        const auto r = db.first(QStringLiteral("SELECT AMBTELAS, RESAJUSTADA FROM PARAMQZAMB WHERE USUARIO = ?"),
                                {SignIn::matricula(user)});
        // Must come before r is dereferenced; on failure QVERIFY leaves the function.
        QVERIFY(r);
        QCOMPARE(r->value(0).toString() + r->value(1).toString(), esperado);
    }

    // The user starts with renewal date 00000000, so an Ok after the change shows that both the
    // password and the date were written.
    void trocaSenha() {
        insereUsuario(QStringLiteral("TROCA"), m_hash, QStringLiteral("00000000"));
        // A password of blanks only is refused, as blanks in the table mean a released password.
        QVERIFY(!SignIn::trocaSenha(QStringLiteral("TROCA"), QStringLiteral("   "), kHoje).isEmpty());
        QCOMPARE(SignIn::trocaSenha(QStringLiteral("TROCA"), QStringLiteral("nova senha"), kHoje), QString());
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("TROCA"), QStringLiteral("nova senha"), kHoje).resultado,
                 Resultado::Ok);
        // The old password must stop working at once.
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("TROCA"), QStringLiteral("segredo1"), kHoje).resultado,
                 Resultado::SenhaInvalida);
        // The renewal date is the day of the change as yyyyMMdd, here kHoje, and the three months
        // count from it.
        QCOMPARE(gBancoDados()
                     .scalar(QStringLiteral("SELECT AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
                             {SignIn::matricula(QStringLiteral("TROCA"))})
                     .toString(),
                 QStringLiteral("20260531"));
        // A change for a user without a row reports the error instead of passing silently.
        QCOMPARE(SignIn::trocaSenha(QStringLiteral("NINGUEM"), QStringLiteral("x1"), kHoje),
                 SignIn::kMsgUsuarioNaoCadastrado);
    }

    // This entry takes no password, so only the user, the active flag and the company access are
    // judged. The first row passes the name already padded with blanks, which must find the same
    // user as the short form.
    void inicioDireto_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("allowed") << "DEMO           " << "01" << "01" << "";
        QTest::newRow("unknown user") << "NINGUEM" << "01" << "" << "Usuário não cadastrado";
        QTest::newRow("inactive") << "INATIVO" << "01" << "" << "Usuário inativo";
        QTest::newRow("no access") << "DEMO" << "02" << "" << "Empresa não cadastrada";
        QTest::newRow("blank user") << "" << "01" << "" << "Usuário não cadastrado";
    }
    void inicioDireto() {
        QFETCH(QString, user);
        QFETCH(QString, company);
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        QString e;
        QCOMPARE(SignIn::verificaInicioDireto(user, company, &e), codigo);
        QCOMPARE(e, erro);
    }

    // The window: an expired password is changed before the company is admitted.
    void janelaSenhaExpirada() {
        insereUsuario(QStringLiteral("EXPIRA"), m_hash, QStringLiteral("00000000"));
        permite(QStringLiteral("01"), QStringLiteral("EXPIRA"));
        MDIMainLog dlg;
        QStringList pedidos;
        // Takes the place of the password window: it records who was asked and changes the
        // password directly. Returning true tells confirma() that the change was made and the
        // sign-in may go on.
        dlg.pedeNovaSenha = [&](const QString& user) {
            pedidos << user;
            return SignIn::trocaSenha(user, QStringLiteral("outra123")).isEmpty();
        };
        dlg.txtMatricula->setText(QStringLiteral("EXPIRA"));
        dlg.txtSenha->setText(QStringLiteral("segredo1"));
        dlg.txtEmpresa->setText(QStringLiteral("1"));
        gSessao() = Session();
        // One call covers the whole path: the expired password is reported, the new one requested,
        // and the company then loaded, with "1" becoming "01".
        QVERIFY(dlg.confirma());
        QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Senha expirou e deverá ser alterada ")});
        QCOMPARE(pedidos, QStringList{QStringLiteral("EXPIRA")});
        QCOMPARE(gSessao().gCodigoEmp, QStringLiteral("01"));
        QCOMPARE(gSessao().gMatricula, QStringLiteral("EXPIRA         "));

        // The new password now signs in without a change; a company without access is refused.
        m_dialogs->clear();
        pedidos.clear();
        dlg.txtSenha->setText(QStringLiteral("outra123"));
        dlg.txtEmpresa->setText(QStringLiteral("02"));
        // Company 02 exists but EXPIRA was granted only 01. The empty pedidos below shows that the
        // refusal comes from the company and not from another expiry.
        QVERIFY(!dlg.confirma());
        QVERIFY(pedidos.isEmpty());
        QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Empresa não cadastrada")});
    }

    // A database that fails under the sign-in, before any main window exists: the standard
    // error box is still shown, and the window stays open to try again or cancel.
    void signInDatabaseErrorShownBeforeMainWindow() {
        setProgramWindow(nullptr);
        MDIMainLog dlg;
        dlg.txtMatricula->setText(QStringLiteral("DEMO"));
        dlg.txtSenha->setText(QStringLiteral("segredo1"));
        dlg.txtEmpresa->setText(QStringLiteral("01"));
        // Renaming the table makes the query on the users fail with a real database error while
        // the connection itself stays usable.
        gBancoDados().execute(QStringLiteral("ALTER TABLE GRLAMATR RENAME TO GRLAMATR_FORA"));
        const bool aceito = dlg.confirma();
        // The table is restored before the first QVERIFY, because a failing check returns at once
        // and would leave the later tests without it. That is why the result is held in aceito.
        gBancoDados().execute(QStringLiteral("ALTER TABLE GRLAMATR_FORA RENAME TO GRLAMATR"));
        QVERIFY(!aceito);
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->messages().first().startsWith(QStringLiteral("Error #")));
    }

    void janelaTrocaSenhaConfere() {
        insereUsuario(QStringLiteral("CONFERE"), QStringLiteral("        "), QStringLiteral("00000000"));
        frmTrocaSenha dlg(QStringLiteral("CONFERE"));
        dlg.txtNovaSenha->setText(QStringLiteral("abc12345"));
        // One character short, so the two fields differ.
        dlg.txtConfirmaSenha->setText(QStringLiteral("abc1234"));
        QVERIFY(!dlg.confirma());
        QCOMPARE(m_dialogs->messages().size(), 1);
        // A refused change must leave the stored password alone: the user still signs in with a
        // blank one. The window is given no date, so this check does not pass kHoje either.
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("CONFERE"), QString()).resultado, Resultado::SenhaEmBranco);
        dlg.txtConfirmaSenha->setText(QStringLiteral("abc12345"));
        QVERIFY(dlg.confirma());
        QCOMPARE(SignIn::verificaUsuario(QStringLiteral("CONFERE"), QStringLiteral("abc12345")).resultado,
                 Resultado::Ok);
    }
};

VEXQZ_TEST_MAIN(TstSignIn)

}  // namespace in_tst_signin
#include "tst_signin.moc"
