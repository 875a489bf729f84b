// The register window frame on a tiny fixture window over a fixture table: key and
// button states, validation mode, insert/change/delete, the delete guard, wrap-around
// navigation, the grid and a row held by another station. VEXQZ_BOTH_BACKENDS
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "frame/RegisterWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestDb.h"

using namespace vexqz;

namespace {

// A country-like code table: key of 2, one described field, a guard on FIXREF.
class FixtureWindow : public RegisterWindow {
public:
    FixtureWindow() {
        Config c;
        c.windowName = QStringLiteral("frmFixture");
        c.title = QStringLiteral("Cadastro de Teste");
        c.table = QStringLiteral("FIXPAIS");
        c.keyColumn = QStringLiteral("PAIS");
        c.keyWidth = 2;
        c.blankKeyMessage = QStringLiteral("Código de Pais inválido, não pode ser brancos.");
        c.gridHeadings = {QStringLiteral("Sigla"), QStringLiteral("Descrição")};
        c.gridSql = QStringLiteral("SELECT PAIS, DESCRICAO FROM FIXPAIS ORDER BY PAIS");
        c.stretchColumn = 1;
        c.deleteRefusedMessage = QStringLiteral("País não pode ser excluído, há registros associados a ele.");
        Field d;
        d.name = QStringLiteral("txtDescricao");
        d.label = QStringLiteral("Descrição");
        d.column = QStringLiteral("DESCRICAO");
        d.width = 30;
        d.freeText = true;
        d.pad = Pad::Blank;
        d.validator = [](QString& v) {
            return v.trimmed().isEmpty() ? QStringLiteral("Descrição inválida") : QString();
        };
        build(c, {d});
    }
    QList<Guard> guardas() override {
        return {{guardSql, {chave()}, QStringLiteral("País não pode ser excluído, há registros associados a ele.")}};
    }
    QString guardSql = QStringLiteral("SELECT count(*) AS TITULOS FROM FIXREF WHERE PAIS = ?");
};

bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

}  // namespace

class tst_registerwindow : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

    QString descricao(const QString& pais) {
        return gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM FIXPAIS WHERE PAIS = ?"), {pais}).toString();
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("CREATE TABLE FIXPAIS (PAIS VARCHAR(2) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30))"));
        db.execute(QStringLiteral("CREATE TABLE FIXREF (ID INTEGER NOT NULL PRIMARY KEY, PAIS VARCHAR(2))"));
    }

    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM FIXREF"));
        db.execute(QStringLiteral("DELETE FROM FIXPAIS"));
        for (const auto& [k, d] : {std::pair{"AR", "ARGENTINA"}, std::pair{"BR", "BRASIL"}, std::pair{"CL", "CHILE"}})
            db.execute(QStringLiteral("INSERT INTO FIXPAIS (PAIS, DESCRICAO) VALUES (?, ?)"),
                       {QString::fromLatin1(k), QString::fromLatin1(d).leftJustified(30)});
    }
    void cleanup() { DialogService::install(nullptr); }

    void keyStates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << "BR" << true << true << "BRASIL" << "";
        QTest::newRow("new keeps fields") << "PE" << true << false << "shown before" << "";
        QTest::newRow("lower case kept") << "br" << true << false << "shown before" << "";
        QTest::newRow("blank") << "  " << false << false << "shown before"
                               << "Código de Pais inválido, não pode ser brancos.";
    }
    void keyStates() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(bool, exists);
        QFETCH(QString, description);
        QFETCH(QString, message);
        FixtureWindow w;
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("shown before"));
        w.setValor(QStringLiteral("txtCódigo"), typed);
        QCOMPARE(w.validaChave(), valid);
        QCOMPARE(w.invalido(QStringLiteral("txtCódigo")), !valid);
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(QStringLiteral("txtDescricao")), description);
        QCOMPARE(on(w, "cmdIncluir"), valid && !exists);
        QCOMPARE(on(w, "cmdAlterar"), exists);
        QCOMPARE(on(w, "cmdExcluir"), exists);
        QCOMPARE(w.rotuloChave()->palette().color(QPalette::WindowText) == QColor(255, 0, 0), valid);
        if (valid) QCOMPARE(w.chave().size(), 2);
    }

    void insertChangeDelete() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("P"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), QStringLiteral("P "));
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("PAÍS D'ÁGUA"));
        w.incluir();
        // Stored blank-padded, the apostrophe's visible effect kept.
        QCOMPARE(descricao(QStringLiteral("P ")), QStringLiteral("PAÍS D ÁGUA").leftJustified(30));
        QVERIFY(!on(w, "cmdIncluir") && !on(w, "cmdAlterar") && !on(w, "cmdExcluir"));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim") && on(w, "cmdAnterior") && on(w, "cmdPróximo"));
        QCOMPARE(w.grade()->rows(), 4);

        QVERIFY(w.validaChave());
        QVERIFY(on(w, "cmdAlterar"));
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("PERU"));
        w.alterar();
        QCOMPARE(descricao(QStringLiteral("P ")).trimmed(), QStringLiteral("PERU"));

        QVERIFY(w.validaChave());
        w.excluir();
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM FIXPAIS WHERE PAIS = ?"), {QStringLiteral("P ")}));
        QVERIFY(m_dlg->messages().isEmpty());
    }

    void validationModeStopsTheWrite() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("UY"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("   "));
        w.incluir();
        QCOMPARE(m_dlg->messages(), QStringList{QStringLiteral("Descrição inválida")});
        QVERIFY(w.invalido(QStringLiteral("txtDescricao")));
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM FIXPAIS WHERE PAIS = 'UY'")));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim") && on(w, "cmdAnterior") && on(w, "cmdPróximo"));
        QVERIFY(on(w, "cmdIncluir"));
        QVERIFY(!w.modoValidacao());
    }

    void guardRefusesTheDelete_data() {
        QTest::addColumn<bool>("referenced");
        QTest::addColumn<bool>("brokenCount");
        QTest::newRow("referenced") << true << false;
        QTest::newRow("count that fails") << false << true;
    }
    void guardRefusesTheDelete() {
        QFETCH(bool, referenced);
        QFETCH(bool, brokenCount);
        if (referenced) gBancoDados().execute(QStringLiteral("INSERT INTO FIXREF (ID, PAIS) VALUES (1, 'BR')"));
        FixtureWindow w;
        if (brokenCount) w.guardSql = QStringLiteral("SELECT count(*) FROM NO_SUCH_TABLE WHERE PAIS = ?");
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("País não pode ser excluído, há registros associados a ele."));
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM FIXPAIS WHERE PAIS = 'BR'")));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim"));
    }

    void navigationWraps() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("CL"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("AR"));
        QCOMPARE(w.valor(QStringLiteral("txtDescricao")), QStringLiteral("ARGENTINA"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("CL"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("BR"));
        QVERIFY(!on(w, "cmdAlterar"));

        gBancoDados().execute(QStringLiteral("DELETE FROM FIXPAIS"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("ZZ"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("  "));
    }

    void gridListsSortsAndLoads() {
        FixtureWindow w;
        w.carregaGrade();
        FlexGrid* g = w.grade();
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("ARGENTINA"));  // right-trimmed
        w.ordenaGrade(0);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("CL"));  // first click: descending
        w.ordenaGrade(1);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("AR"));  // next click, any column: ascending
        w.carregaLinhaGrade(1);
        QCOMPARE(w.chave(), QStringLiteral("BR"));
        QVERIFY(on(w, "cmdAlterar"));

        gBancoDados().execute(QStringLiteral("DELETE FROM FIXPAIS"));
        w.carregaGrade();
        QCOMPARE(g->rows(), 1);  // one empty row
        w.setValor(QStringLiteral("txtCódigo"), QString());
        w.carregaLinhaGrade(0);
        QVERIFY(!on(w, "cmdIncluir"));
    }

    void lockedRecordIsRolledBack() {
        auto second = m_db.openSecond();
        second->begin();
        second->execute(QStringLiteral("UPDATE FIXPAIS SET DESCRICAO = 'OUTRA ESTACAO' WHERE PAIS = 'BR'"));
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRAZIL"));
        w.alterar();
        second->rollback();
        QCOMPARE(m_dlg->lastMessage(), kMsgRegistroBloqueado);
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("BRASIL"));
        QVERIFY(!gBancoDados().inTransaction());
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim"));
    }
};

QTEST_MAIN(tst_registerwindow)
#include "tst_registerwindow.moc"
