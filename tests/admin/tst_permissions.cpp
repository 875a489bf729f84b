// Function codes and function rights: the rights window's validators and writes, the
// bound "Excluir Todas", the copy and the module grant (each target or branch in one
// transaction), the function delete with its rights, and the sign-in of the restricted
// demo user, which sees only what was granted. VEXQZ_BOTH_BACKENDS
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "admin/frmTabFuncoes.h"
#include "admin/frmTabPer.h"
#include "admin/frmTabPerCop.h"
#include "admin/frmTabPerMod.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/MenuTree.h"
#include "shell/Rights.h"
#include "shell/SignIn.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_permissions {
using namespace vexqz;

namespace {
// Cuts as well as fills: pad("111", 8) gives 111 and five blanks, and a longer text loses its end.
// The tables keep these blanks in their keys, so a value bound without them could miss its row.
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
int conta(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toInt(); }
// Reads the rights of company 01 straight from the table, not through a window. The order is that
// of text, 11, 111, 112, 13, and the tests compare whole lists, so they depend on the ORDER BY;
// the codes come back trimmed.
QStringList funcoes(const QString& user) {
    QStringList out;
    QSqlQuery q = gBancoDados().select(
        QStringLiteral("SELECT FUNCAO FROM AUTORIZAMATRQZ WHERE CODIGOEMP = '01' AND MATRICULA = ? ORDER BY FUNCAO"),
        {pad(user, 15)});
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}
// Writes rights directly, one row per code. The observation works as a marker: a row still saying
// "antiga" after a copy was kept, one with the origin's text was written anew.
void grava(const QString& user, const QStringList& codes, const QString& obs = QStringLiteral("antiga")) {
    for (const QString& c : codes)
        gBancoDados().execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, "
                                             "MATRATUAL) VALUES ('01', ?, ?, ?, ?)"),
                              {pad(user, 15), pad(c, 8), pad(obs, 30), pad("DEMO", 15)});
}
void novoUsuario(const QString& user, const QString& ativo = QStringLiteral("S")) {
    gBancoDados().execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, "
                                         "AMATR_STS_ATIVA) VALUES (?, ?, ' ', '00000000', ?)"),
                          {pad(user, 15), user, ativo});
}
// Signs the user in and works out the menu from the restriction flag and the granted codes. The
// sign-in overwrites the shared session, so a test that goes on to write as DEMO must set
// gMatricula back first. A failed sign-in is only logged; the menu is then built from whatever the
// session holds.
QSet<QString> menuDe(const QString& user) {
    const QString erro = SignIn::carregaSessao(user, QStringLiteral("01"));
    if (!erro.isEmpty()) qWarning() << erro;
    const Session& s = gSessao();
    return visibleEntries(s.gRestritoFuncoes, carregaFuncoesAutorizadas(gBancoDados(), s.gCodigoEmp, s.gMatricula));
}
}  // namespace

// All tests share one database and the global session. The target users are created once, but
// their rights are wiped before each test, so every test seeds the rows it needs. The demo users
// FISCAL and GERENTE are outside that wipe, which lets tests rely on FISCAL's rights and use them
// to notice a delete that reaches too far.
class tst_permissions : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        novoUsuario(QStringLiteral("ALVO1"));
        novoUsuario(QStringLiteral("ALVO2"));
        novoUsuario(QStringLiteral("ALVO3"));
        // Registered but not active: the validator must refuse it like an unknown user.
        novoUsuario(QStringLiteral("INATIVO"), QStringLiteral("N"));
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gMatricula = pad(QStringLiteral("DEMO"), 15);
        gSessao().gNomeEmpresa = QStringLiteral("COMERCIAL VEXQZ DEMONSTRACAO LTDA");
        // No company condition here, so rights left in any company go too.
        for (const char* u : {"ALVO1", "ALVO2", "ALVO3", "INATIVO", "ORIGEM"})
            gBancoDados().execute(QStringLiteral("DELETE FROM AUTORIZAMATRQZ WHERE MATRICULA = ?"), {pad(u, 15)});
    }
    void cleanup() { DialogService::install(nullptr); }

    // ---- the restricted demo user

    void restrictedDemoUserSeesOnlyTheGrantedEntries() {
        // Rights are held per entry and a granted parent does not bring its children: mnuGrp13 and
        // mnuGrp132 show, while their neighbour mnuGrp131 stays hidden.
        const QSet<QString> menu = menuDe(QStringLiteral("FISCAL"));
        QVERIFY(gSessao().gRestritoFuncoes);
        for (const char* e : {"mnuTabZQ", "mnuTabEmp", "mnuTabUni", "mnuGrp13", "mnuGrp132", "mnuGrp1321", "mnuMovQZSNfp",
                              "mnuMovQZSpc"})
            QVERIFY2(menu.contains(QString::fromLatin1(e)), e);
        for (const char* e : {"mnuTabMat", "mnuTabUtl", "mnuTabPer", "mnuGrp12", "mnuGrp131", "mnuMovQZSNfs", "mnuGrp16"})
            QVERIFY2(!menu.contains(QString::fromLatin1(e)), e);
        QVERIFY(!menuDe(QStringLiteral("GERENTE")).isEmpty());
        // Read after GERENTE's sign-in, so it also proves that FISCAL's restriction does not
        // linger in the shared session.
        QVERIFY(!gSessao().gRestritoFuncoes);
    }

    void demoRegistryHoldsEveryMenuEntry() {
        // Exactly one row is asked for, so a missing code and a duplicated one both fail, and the
        // entry's number is printed.
        for (const MenuEntry& e : menuTree())
            QVERIFY2(conta(QStringLiteral("SELECT count(*) FROM VEXQZMENUSEL WHERE FUNCAO = ?"), {pad(e.functionCode(), 8)}) == 1,
                     qPrintable(e.number));
    }

    // ---- the rights window

    void userValidator_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << "  " << "Matrícula inválida, não pode estar em branco";
        // An inactive user gets the same message as an unknown one.
        QTest::newRow("inactive") << "inativo" << "Usuário não possui permissão para acessar o sistema, verifique e corrija";
        QTest::newRow("unknown") << "NINGUEM" << "Usuário não possui permissão para acessar o sistema, verifique e corrija";
        // The quotes must be taken as part of the name. Spliced into the SQL, they would close the
        // literal and make the condition true for every user.
        QTest::newRow("apostrophe") << "x' OR '1'='1" << "Usuário não possui permissão para acessar o sistema, verifique e corrija";
        QTest::newRow("lower case, active") << "fiscal" << "";
    }
    void userValidator() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        frmTabPer w;
        w.setValor(QStringLiteral("txtMatricula"), typed);
        QCOMPARE(w.validaCampo(QStringLiteral("txtMatricula")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        if (message.isEmpty()) {
            // Validation rewrites the field itself: "fiscal" becomes upper case and is filled with
            // nine blanks to 15 characters.
            QCOMPARE(w.matricula()->text(), pad(QStringLiteral("FISCAL"), 15));
            QCOMPARE(w.nomeUsuario()->text().trimmed(), QStringLiteral("BRUNO DOS SANTOS"));
            QVERIFY(w.botao(QStringLiteral("cmdAutoMod"))->isEnabled());
            // The same call has also loaded the user's rights; the first row is code 11 with its
            // registry description.
            QCOMPARE(w.grade()->textMatrix(0, 0).trimmed(), QStringLiteral("11"));
            QCOMPARE(w.grade()->textMatrix(0, 1), QStringLiteral("1.1- Parâmetros"));
        } else if (!typed.trimmed().isEmpty() && typed != QLatin1String("  ")) {
            // The blank row does not get here, so its icon is not compared.
            QCOMPARE(m_dlg->shown.last().icon, MsgIcon::None);
        }
    }

    // Takes a single right through its whole life in one window: typed and inserted, picked from
    // the grid, changed, picked again and deleted. The rights are wiped in init(), so row 0 of the
    // grid can only be the one inserted here.
    void insertChangeAndDeleteOneRight() {
        frmTabPer w;
        w.setValor(QStringLiteral("txtMatricula"), QStringLiteral("ALVO1"));
        QVERIFY(w.validaCampo(QStringLiteral("txtMatricula")));
        w.setValor(QStringLiteral("txtFunção"), QStringLiteral("9999"));  // not registered: accepted
        QVERIFY(w.validaCampo(QStringLiteral("txtFunção")));
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("d'agua"));
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        QCOMPARE(funcoes(QStringLiteral("ALVO1")), QStringList{"9999"});
        QCOMPARE(w.grade()->textMatrix(0, 1), QString());  // no description for an unregistered code
        // The apostrophe of d'agua is replaced by a blank, which keeps the length of the text.
        QCOMPARE(w.grade()->textMatrix(0, 2), QStringLiteral("d agua"));
        QVERIFY(w.botao(QStringLiteral("cmdExcluirT"))->isEnabled());
        w.carregaLinhaGrade(0);
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("nova"));
        w.alterar();
        // The query names no function because ALVO1 holds only 9999 at this point. The four
        // letters of "nova" are followed by 26 blanks.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM AUTORIZAMATRQZ WHERE MATRICULA = ?"),
                                      {pad("ALVO1", 15)}).toString(),
                 pad(QStringLiteral("nova"), 30));
        w.carregaLinhaGrade(0);
        w.excluir();
        QVERIFY(funcoes(QStringLiteral("ALVO1")).isEmpty());
    }

    // The user text is set without calling validaCampo(), so excluirTodas() has to cope with
    // whatever stands in the field. That is also why the ordinary case below passes the name
    // already padded to 15.
    void deleteAllBindsTheTypedUser() {
        grava(QStringLiteral("ALVO1"), {"11", "111"});
        grava(QStringLiteral("ALVO2"), {"11"});
        frmTabPer w;
        // A crafted text deletes nothing, not even with Yes.
        w.setValor(QStringLiteral("txtMatricula"), QStringLiteral("x' OR '1'='1"));
        w.excluirTodas();
        QCOMPARE(funcoes(QStringLiteral("ALVO1")).size(), 2);
        QCOMPARE(funcoes(QStringLiteral("ALVO2")).size(), 1);
        // FISCAL's demo rights would be gone too if the typed condition had matched every row.
        QVERIFY(!funcoes(QStringLiteral("FISCAL")).isEmpty());
        // No deletes nothing; Yes deletes exactly that user's rows.
        w.setValor(QStringLiteral("txtMatricula"), pad(QStringLiteral("ALVO1"), 15));
        m_dlg->answers = {MsgAnswer::No};
        w.excluirTodas();
        QCOMPARE(funcoes(QStringLiteral("ALVO1")).size(), 2);
        // The single queued No was used up by the first call. With nothing queued the service
        // answers with the box's own default, which here lets the delete go on.
        w.excluirTodas();
        QVERIFY(funcoes(QStringLiteral("ALVO1")).isEmpty());
        QCOMPARE(funcoes(QStringLiteral("ALVO2")).size(), 1);
        QVERIFY(!w.botao(QStringLiteral("cmdExcluirT"))->isEnabled());
    }

    // novoUsuario() writes only to GRLAMATR, so the row that ties ALVO3 to company 01 is added
    // here, before the first sign-in.
    void grantedRightsDecideTheNextSignIn() {
        // Granting a first row restricts the user; deleting all gives the whole menu back.
        gBancoDados().execute(QStringLiteral("INSERT INTO PERMISSAOQZ (CodigoEmp, Matricula, MatrAtual) VALUES ('01', ?, ?)"),
                              {pad("ALVO3", 15), pad("DEMO", 15)});
        // ALVO3 has no rights rows yet, and having none means an unrestricted menu, not an empty
        // one.
        QVERIFY(menuDe(QStringLiteral("ALVO3")).contains(QStringLiteral("mnuTabMat")));
        // menuDe() left ALVO3 in the session; the grant has to run as DEMO again.
        gSessao().gMatricula = pad(QStringLiteral("DEMO"), 15);
        QVERIFY(frmTabPerMod::concedeModulo(nullptr, QStringLiteral("ALVO3"), QStringLiteral("11")));
        const QSet<QString> menu = menuDe(QStringLiteral("ALVO3"));
        QVERIFY(menu.contains(QStringLiteral("mnuTabMat")));
        QVERIFY(menu.contains(QStringLiteral("mnuTabPer")));
        // Only branch 11 was granted, so the first rows have taken branch 13 away from a user who
        // saw it before.
        QVERIFY(!menu.contains(QStringLiteral("mnuGrp13")));
        gSessao().gMatricula = pad(QStringLiteral("DEMO"), 15);
        frmTabPer w;
        w.setValor(QStringLiteral("txtMatricula"), pad(QStringLiteral("ALVO3"), 15));
        w.excluirTodas();
        // With the last row deleted the restriction is lifted, and branch 13 is back without ever
        // having been granted.
        QVERIFY(menuDe(QStringLiteral("ALVO3")).contains(QStringLiteral("mnuGrp13")));
        QVERIFY(!gSessao().gRestritoFuncoes);
    }

    // ---- copy and module grant

    void copyAddsOrReplaces_data() {
        QTest::addColumn<bool>("substituir");
        QTest::addColumn<QStringList>("alvo1");
        QTest::addColumn<QString>("observacao111");
        // The target starts with 111 and 13, the origin with 11, 111 and 112. Adding gives the
        // union and leaves the target's own 111 as it was, so its observation stays "antiga".
        // Replacing drops 13 and takes 111 over together with the origin's observation.
        QTest::newRow("add keeps the target's rows") << false << QStringList{"11", "111", "112", "13"} << "antiga";
        QTest::newRow("replace gives the origin's") << true << QStringList{"11", "111", "112"} << "da origem";
    }
    void copyAddsOrReplaces() {
        QFETCH(bool, substituir);
        QFETCH(QStringList, alvo1);
        QFETCH(QString, observacao111);
        grava(QStringLiteral("ALVO1"), {"111", "13"});
        grava(QStringLiteral("ALVO3"), {"16"});
        const QString origem = pad(QStringLiteral("ALVO2"), 15);
        grava(QStringLiteral("ALVO2"), {"11", "111", "112"}, QStringLiteral("da origem"));
        // Range ALVO1..ALVO3 holds the origin (skipped) and two targets; INATIVO is outside.
        QCOMPARE(frmTabPerCop::copiaAutorizacoes(nullptr, origem, pad("ALVO1", 15), pad("ALVO3", 15), substituir), 2);
        QCOMPARE(funcoes(QStringLiteral("ALVO1")), alvo1);
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM AUTORIZAMATRQZ WHERE MATRICULA = ? AND FUNCAO = ?"),
                                      {pad("ALVO1", 15), pad("111", 8)}).toString().trimmed(),
                 observacao111);
        // ALVO3's 16 is not among the origin's codes: it survives an add and goes in a replace.
        QCOMPARE(funcoes(QStringLiteral("ALVO3")).contains(QStringLiteral("16")), !substituir);
        // The origin lies inside its own range. Were it treated as a target, a replace would
        // delete the very rows it is about to copy.
        QCOMPARE(funcoes(QStringLiteral("ALVO2")), (QStringList{"11", "111", "112"}));
        // Twice in add mode changes nothing more.
        if (!substituir) {
            // The result counts the targets handled, not the rows inserted: it is 2 again although
            // nothing is left to add.
            QCOMPARE(frmTabPerCop::copiaAutorizacoes(nullptr, origem, pad("ALVO1", 15), pad("ALVO3", 15), false), 2);
            QCOMPARE(funcoes(QStringLiteral("ALVO1")), alvo1);
        }
    }

    // The copy window takes its origin from the rights window it is opened on, so that window must
    // hold a validated user first.
    void copyRangeChecks() {
        grava(QStringLiteral("ALVO1"), {"11"});
        frmTabPer per;
        per.setValor(QStringLiteral("txtMatricula"), QStringLiteral("ALVO1"));
        QVERIFY(per.validaCampo(QStringLiteral("txtMatricula")));
        frmTabPerCop w(&per);
        QCOMPARE(w.origem(), pad(QStringLiteral("ALVO1"), 15));
        w.txtMatriculaInicial()->setText(QStringLiteral("B"));
        w.txtMatriculaFinal()->setText(QStringLiteral("A"));
        w.copia();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."));
        // The range is in order but holds only the origin, which is skipped, so no target remains
        // and the second message is due.
        w.txtMatriculaInicial()->setText(QStringLiteral("ALVO1"));
        w.txtMatriculaFinal()->setText(QStringLiteral("ALVO1"));
        w.copia();
        QCOMPARE(m_dlg->lastMessage(),
                 QStringLiteral("Não existem usuários com permissão de acesso ao sistema no intervalo informado."));
    }

    // A grant rebuilds the branch from the registry instead of adding to it. The seed holds one
    // code of the branch that is registered, one that is not, and one outside it. The second is
    // seeded as 99999 and then renamed to 11999, which puts it under prefix 11.
    void moduleGrantReplacesTheBranch() {
        grava(QStringLiteral("ALVO1"), {"11", "99999", "13"}, QStringLiteral("digitada"));
        gBancoDados().execute(QStringLiteral("UPDATE AUTORIZAMATRQZ SET FUNCAO = '11999   ' WHERE MATRICULA = ? AND FUNCAO = '99999   '"),
                              {pad("ALVO1", 15)});
        QVERIFY(frmTabPerMod::concedeModulo(nullptr, QStringLiteral("ALVO1"), QStringLiteral("11")));
        const QStringList f = funcoes(QStringLiteral("ALVO1"));
        QVERIFY(!f.contains(QStringLiteral("11999")));  // no longer registered: removed
        QVERIFY(f.contains(QStringLiteral("13")));      // outside the branch: kept
        // LIKE '11%' counts the branch with 11 itself; the extra one is the 13 that was kept.
        QCOMPARE(f.size(), conta(QStringLiteral("SELECT count(*) FROM VEXQZMENUSEL WHERE FUNCAO LIKE '11%'")) + 1);
        // All rows but the 13 carry the grant's own observation. The old 11 had "digitada", so
        // this also proves that an existing row of the branch is rewritten.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM AUTORIZAMATRQZ WHERE MATRICULA = ? AND DESCRICAO = ?"),
                       {pad("ALVO1", 15), frmTabPerMod::kObservacao}),
                 f.size() - 1);
        // The text fills the column exactly, which is why the query above can compare it without
        // pad().
        QCOMPARE(frmTabPerMod::kObservacao.size(), 30);
    }

    // The chosen option stands for a branch code, 13 here, and 1325 is one of the functions below
    // it. The queued No must leave the user without a single row; the second call has no queued
    // answer and takes the box's default, which grants.
    void moduleWindowAsksFirst() {
        frmTabPer per;
        per.setValor(QStringLiteral("txtMatricula"), QStringLiteral("ALVO2"));
        QVERIFY(per.validaCampo(QStringLiteral("txtMatricula")));
        frmTabPerMod w(&per);
        w.opcao(2)->setChecked(true);
        QCOMPARE(w.ramoEscolhido(), QStringLiteral("13"));
        m_dlg->answers = {MsgAnswer::No};
        w.concede();
        QVERIFY(funcoes(QStringLiteral("ALVO2")).isEmpty());
        w.concede();
        QVERIFY(funcoes(QStringLiteral("ALVO2")).contains(QStringLiteral("1325")));
    }

    // The trigger refuses code 112, which both the replace copy and the grant of branch 11 have to
    // insert. By then the old rows have been deleted, so they can only be found again if the whole
    // transaction was rolled back: in SQLite, RAISE(ABORT) undoes just the failing statement and
    // leaves earlier ones in place.
    void aFailureMidwayLeavesTheOldRows() {
        if (m_db.isPostgres()) QSKIP("the failing insert is staged with an SQLite trigger");
        Database& db = gBancoDados();
        grava(QStringLiteral("ALVO1"), {"13", "132"});
        // The origin has a 112 of its own, so it must be seeded before the trigger exists.
        grava(QStringLiteral("ALVO2"), {"11", "111", "112"});
        grava(QStringLiteral("ALVO3"), {"11", "113"});
        db.execute(QStringLiteral("CREATE TRIGGER falha_alvo BEFORE INSERT ON AUTORIZAMATRQZ WHEN NEW.FUNCAO = '112     ' "
                                  "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
        // Replace copy: the target's delete is undone with its failed insert.
        QCOMPARE(frmTabPerCop::copiaAutorizacoes(nullptr, pad("ALVO2", 15), pad("ALVO1", 15), pad("ALVO1", 15), true), -1);
        QCOMPARE(funcoes(QStringLiteral("ALVO1")), (QStringList{"13", "132"}));
        // Module grant: the branch's delete is undone with its failed insert.
        QVERIFY(!frmTabPerMod::concedeModulo(nullptr, QStringLiteral("ALVO3"), QStringLiteral("11")));
        QCOMPARE(funcoes(QStringLiteral("ALVO3")), (QStringList{"11", "113"}));
        // Later tests use the same database, and the trigger would refuse their 112 as well.
        db.execute(QStringLiteral("DROP TRIGGER falha_alvo"));
    }

    // ---- the function registry

    void functionDeleteAsksAndTakesTheRightsWithIt() {
        Database& db = gBancoDados();
        // The ampersand marks the shortcut letter of a menu caption. The edit field shows it as
        // stored, while the grid drops it and underlines the cell instead.
        db.execute(QStringLiteral("INSERT INTO VEXQZMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('77      ', '7- &Teste', 'mnuT', 'M')"));
        grava(QStringLiteral("ALVO1"), {"77"});
        frmTabFuncoes w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("77"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(QStringLiteral("txtDescrição")), QStringLiteral("7- &Teste"));
        w.carregaGrade();
        bool achou = false;
        for (int r = 0; r < w.grade()->rows(); ++r)
            if (w.grade()->textMatrix(r, 0).trimmed() == QLatin1String("77")) {
                QCOMPARE(w.grade()->textMatrix(r, 1), QStringLiteral("7- Teste"));
                QVERIFY(w.grade()->item(r, 1)->font().underline());
                achou = true;
            }
        // The checks in the loop run only for the row of code 77; without this one, a grid lacking
        // that row would pass unnoticed.
        QVERIFY(achou);
        w.excluir();  // the scripted default is the box's default: No
        QCOMPARE(m_dlg->shown.last().title, QStringLiteral("ATENÇÃO"));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM VEXQZMENUSEL WHERE FUNCAO = '77      '")), 1);
        // The key is validated again so that the second attempt starts from a loaded record, like
        // the first.
        QVERIFY(w.validaChave());
        m_dlg->answers = {MsgAnswer::Yes};
        w.excluir();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM VEXQZMENUSEL WHERE FUNCAO = '77      '")), 0);
        // ALVO1's right to 77 was seeded above and never deleted by itself: it must go with the
        // function, or it would point to a code no longer registered.
        QVERIFY(funcoes(QStringLiteral("ALVO1")).isEmpty());
    }

    void functionNeedsADescription() {
        frmTabFuncoes w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("88"));
        // Not empty as typed, but made of apostrophes alone, and the check must still treat it as
        // blank.
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("''"));
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Descrição inválida, não pode estar em branco"));
    }
};

VEXQZ_TEST_MAIN(tst_permissions)

}  // namespace in_tst_permissions
#include "tst_permissions.moc"
