// Putting a database into service: the demo in an empty database only, the first user
// and company of a database without users, and signing in with them. VEXQZ_BOTH_BACKENDS
#include <QLineEdit>
#include <QtTest>

#include "common/Session.h"
#include "platform/Crypto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/Instalacao.h"
#include "shell/MDIMainLog.h"
#include "shell/SignIn.h"
#include "shell/frmPrimeiroAcesso.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_installation {
using namespace vexqz;

namespace {
// Runs the installation steps on fresh test stores and checks both the message handed back and the
// rows left in the tables. criaDemo() answers an empty string once it has done its work, and a
// refusal must leave the counted tables as they were. valido() supplies accepted data, which the
// refusal test spoils one field at a time and the window test types in. The windows' messages are
// read from one ScriptedDialogService that the whole class shares, cleared before each test.
qint64 conta(const QString& tabela) {
    return gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toLongLong();
}

// The company is a single digit and the CNPJ carries its punctuation, so the store shows both
// being normalised: "7" ends up as Codigo 07 and the CNPJ as 33444555000181.
Instalacao::PrimeiroUsuario valido() {
    Instalacao::PrimeiroUsuario p;
    p.matricula = QStringLiteral("ADMIN");
    p.nome = QStringLiteral("ADMINISTRADOR");
    p.senha = QStringLiteral("s3nh@ forte");
    p.empresa = QStringLiteral("7");
    p.nomeEmpresa = QStringLiteral("INDUSTRIA DE TESTE LTDA");
    p.cnpj = QStringLiteral("33.444.555/0001-81");
    return p;
}
}  // namespace

class TstInstallation : public QObject {
    Q_OBJECT
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void initTestCase() {
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // QtTest calls this before each test function and each data row, so messages of one case are
    // dropped before the next.
    void init() { m_dialogs->clear(); }

    void demoOnlyInEmptyDatabase() {
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, false);
        // The schema is already in place here and SCHEMAVERSAO lists its scripts, yet no table is
        // reported: those records do not count as data.
        QCOMPARE(Instalacao::tabelaComLinhas(gBancoDados()), QString());
        QCOMPARE(Instalacao::criaDemo(gBancoDados()), QString());
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM EMPRESA WHERE Codigo = '01'")));

        // Every demo user signs in with demo1234, each under a hash with its own salt.
        QStringList hashes;
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT AMATR_MATRICULA, AMATR_SENHA FROM GRLAMATR"));
        while (q.next()) {
            QVERIFY2(Crypto::verifyPassword(QStringLiteral("demo1234"), q.value(1).toString()),
                     qPrintable(q.value(0).toString()));
            // The password is the same for every user, so two equal hashes could only come from
            // the same salt.
            QVERIFY2(!hashes.contains(q.value(1).toString()), "two demo users share one salt");
            hashes << q.value(1).toString();
        }
        // Also keeps the loop above from passing on an empty table.
        QVERIFY(hashes.size() >= 4);

        // A second run meets the rows and writes nothing.
        const qint64 notas = conta(QStringLiteral("QZSFisNFPrM"));
        const QString recusa = Instalacao::criaDemo(gBancoDados());
        QVERIFY2(recusa.contains(QStringLiteral("já contém dados")), qPrintable(recusa));
        QCOMPARE(conta(QStringLiteral("QZSFisNFPrM")), notas);
        // hashes holds one entry per user row read after the first run, so this shows that no user
        // was added.
        QCOMPARE(conta(QStringLiteral("GRLAMATR")), qint64(hashes.size()));
    }

    void demoRefusedOnOneForeignRow() {
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, false);
        gBancoDados().execute(QStringLiteral("INSERT INTO PARAMIMP (LOCALANEXO) VALUES ('/tmp')"));
        // A single row is enough; the refusal names its table, and the counts below show that
        // neither companies nor users were written.
        QVERIFY(Instalacao::criaDemo(gBancoDados()).contains(QStringLiteral("PARAMIMP")));
        QCOMPARE(conta(QStringLiteral("EMPRESA")), qint64(0));
        QCOMPARE(conta(QStringLiteral("GRLAMATR")), qint64(0));
    }

    void firstUserRefusals_data() {
        // campo picks the field to spoil and is also the name expected back in qual.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no user") << "matricula" << "  " << "Informe a matrícula do usuário. Verifique e corrija.";
        // Sixteen letters, one past the limit of 15.
        QTest::newRow("user too long") << "matricula" << "ABCDEFGHIJKLMNOP" << "A matrícula tem no máximo 15 caracteres. Verifique e corrija.";
        QTest::newRow("no name") << "nome" << "" << "Informe o nome do usuário. Verifique e corrija.";
        QTest::newRow("blank password") << "senha" << "   " << "Informe a senha. Verifique e corrija.";
        QTest::newRow("company 00") << "empresa" << "00" << "Código da empresa inválido: informe de 01 a 99. Verifique e corrija.";
        QTest::newRow("company not a number") << "empresa" << "A1" << "Código da empresa inválido: informe de 01 a 99. Verifique e corrija.";
        QTest::newRow("no company name") << "nomeEmpresa" << "" << "Informe o nome da empresa. Verifique e corrija.";
        // For 33.444.555/0001 the weighted sum is 190, remainder 3 by 11, so the first check digit
        // is 8; with it the second sum is 208, remainder 10, giving 1. The valid pair is 81, and
        // 82 fails on its last digit alone.
        QTest::newRow("wrong check digit") << "cnpj" << "33.444.555/0001-82" << "CNPJ inválido. Verifique e corrija.";
        // Here the weighted sum is 58, remainder 3, which asks for a first check digit of 8 where
        // the number has 1.
        QTest::newRow("all equal digits") << "cnpj" << "11111111111111" << "CNPJ inválido. Verifique e corrija.";
        // Thirteen digits where a CNPJ has fourteen.
        QTest::newRow("short") << "cnpj" << "3344455500016" << "CNPJ inválido. Verifique e corrija.";
    }
    void firstUserRefusals() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, false);
        Instalacao::PrimeiroUsuario p = valido();
        if (campo == QLatin1String("matricula")) p.matricula = valor;
        else if (campo == QLatin1String("nome")) p.nome = valor;
        else if (campo == QLatin1String("senha")) p.senha = valor;
        else if (campo == QLatin1String("empresa")) p.empresa = valor;
        else if (campo == QLatin1String("nomeEmpresa")) p.nomeEmpresa = valor;
        else p.cnpj = valor;
        QString qual;
        QCOMPARE(Instalacao::criaPrimeiroUsuario(gBancoDados(), p, QDate::currentDate(), &qual), mensagem);
        QCOMPARE(qual, campo);
        // Counts cannot be negative, so a zero sum means all three tables are empty and no
        // half-made user or company stays behind.
        QCOMPARE(conta(QStringLiteral("GRLAMATR")) + conta(QStringLiteral("EMPRESA")) + conta(QStringLiteral("PERMISSAOQZ")),
                 qint64(0));
    }

    // The window on an empty database, then the sign-in with what it created.
    void firstUserThenSignIn() {
        test::TestDb db;
        VEXQZ_OPEN_TEST_DB(db, false);
        QVERIFY(Instalacao::semUsuarios(gBancoDados()));
        const Instalacao::PrimeiroUsuario p = valido();
        frmPrimeiroAcesso janela;
        janela.txtMatricula->setText(p.matricula);
        janela.txtNome->setText(p.nome);
        janela.txtSenha->setText(p.senha);
        janela.txtConfirmaSenha->setText(p.senha + QLatin1Char('x'));
        janela.txtEmpresa->setText(p.empresa);
        janela.txtNomeEmpresa->setText(p.nomeEmpresa);
        janela.txtCNPJ->setText(p.cnpj);
        QVERIFY(!janela.confirma());
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("A confirmação não confere com a senha. Verifique e corrija."));
        QVERIFY(Instalacao::semUsuarios(gBancoDados()));
        janela.txtConfirmaSenha->setText(p.senha);
        QVERIFY(janela.confirma());
        QVERIFY(!Instalacao::semUsuarios(gBancoDados()));

        // Stored as every other user: hashed, never in the clear.
        const auto row = gBancoDados().first(
            QStringLiteral("SELECT AMATR_SENHA, AMATR_STS_ATIVA FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
            {SignIn::matricula(p.matricula)});
        QVERIFY(row);
        QVERIFY(row->value(0).toString().startsWith(QLatin1String("$argon2id$")));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT CGC FROM EMPRESA WHERE Codigo = '07'")).toString(),
                 QStringLiteral("33444555000181"));

        // Drops the refusal shown earlier, so the message printed if the sign-in fails is the
        // sign-in's own.
        m_dialogs->clear();
        MDIMainLog login;
        login.pedeNovaSenha = [](const QString&) { return false; };  // must not be asked
        login.txtMatricula->setText(p.matricula);
        login.txtSenha->setText(p.senha);
        login.txtEmpresa->setText(QStringLiteral("7"));
        // Starts from a blank session, so the values compared below were set by this sign-in.
        gSessao() = Session();
        QVERIFY2(login.confirma(), qPrintable(m_dialogs->lastMessage()));
        QCOMPARE(gSessao().gCodigoEmp, QStringLiteral("07"));
        QCOMPARE(gSessao().gMatricula, SignIn::matricula(p.matricula));
        QVERIFY(!gSessao().gRestritoFuncoes);  // every function open

        // Once a user exists the first-user path is closed.
        Instalacao::PrimeiroUsuario outro = valido();
        // Both the user and the company differ from the stored ones, so the refusal comes from a
        // user existing at all, not from a duplicate key.
        outro.matricula = QStringLiteral("OUTRO");
        outro.empresa = QStringLiteral("08");
        QCOMPARE(Instalacao::criaPrimeiroUsuario(gBancoDados(), outro),
                 QStringLiteral("O banco de dados já tem usuários: entre com um deles."));
        QCOMPARE(conta(QStringLiteral("GRLAMATR")), qint64(1));
        QCOMPARE(conta(QStringLiteral("EMPRESA")), qint64(1));
    }
};

VEXQZ_TEST_MAIN(TstInstallation)

}  // namespace in_tst_installation
#include "tst_installation.moc"
