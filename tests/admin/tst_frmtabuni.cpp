// The units register: the CNPJ rules against the company's group, the Simples
// percentage, what an insert stores, and the delete guard. VEXQZ_BOTH_BACKENDS
#include <QPushButton>
#include <QtTest>

#include "admin/frmTabUni.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_frmtabuni {
using namespace vexqz;

// One database serves the whole class and Qt Test runs the slots in declaration order, so rows
// written by one test stay for the next: unit 0003 is inserted only after the CNPJ rows have used
// its code as a new one.
class tst_frmtabuni : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    // Runs before every test and every data row. The fresh scripted service holds no messages yet,
    // so lastMessage() can only return what the current row caused.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gMatricula = QStringLiteral("DEMO           ");
    }
    void cleanup() { DialogService::install(nullptr); }

    void cnpj_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("message");
        QTest::newRow("new of the group") << "0003" << "12345678000357" << "";
        // The number of unit 0002 passes for 0002 itself and is refused for 0003 in the next row,
        // so the duplicate check has to leave out the unit being edited. The blank inside the text
        // is taken out by cnpj() before the field is set.
        QTest::newRow("own on change") << "0002" << "1234567800027 6" << "";
        QTest::newRow("another unit's") << "0003" << "12345678000276"
                                        << "CNPJ já informado para outra unidade da Empresa, verifique e corrija.";
        QTest::newRow("other group") << "0003" << "11222333000181"
                                     << "CNPJ informado não é do grupo da Empresa, verifique e corrija.";
        QTest::newRow("check digits") << "0003" << "12345678000300" << "CNPJ inválido";
        // Letters count as their ASCII code minus 48, so A is 17 and B is 18. The weighted sum of
        // 12345678AB01 is 379, which leaves 5 modulo 11 and gives 11 - 5 = 6; the second digit
        // also comes to 6, hence 66 here and a refusal for 67 below.
        QTest::newRow("alphanumeric") << "0003" << "12345678AB0166" << "";
        QTest::newRow("alphanumeric, lower case") << "0003" << "12345678ab0166" << "";
        QTest::newRow("alphanumeric, check digits") << "0003" << "12345678AB0167" << "CNPJ inválido";
        // With zeros on the left this reads 00005678000357, whose first eight characters differ
        // from the group's 12345678. Its check digits do not fit either, so the row also expects
        // the group message to win over the check digit one.
        QTest::newRow("short, zero-filled") << "0003" << "5678000357"
                                            << "CNPJ informado não é do grupo da Empresa, verifique e corrija.";
    }
    void cnpj() {
        QFETCH(QString, unit);
        QFETCH(QString, cnpj);
        QFETCH(QString, message);
        frmTabUni w;
        w.setValor(QStringLiteral("txtCódigo"), unit);
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtCGC"), QString(cnpj).remove(QLatin1Char(' ')));
        QCOMPARE(w.validaCampo(QStringLiteral("txtCGC")), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    // An empty "shown" means the text must be refused. Both limits, 0 and 100, are accepted,
    // 100,01 is just past the upper one, and an accepted value is rewritten with a decimal comma
    // and four places.
    void percentage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0" << "0,0000";
        QTest::newRow("hundred") << "100" << "100,0000";
        QTest::newRow("five") << "5" << "5,0000";
        QTest::newRow("above") << "100,01" << "";
        QTest::newRow("negative") << "-1" << "";
        QTest::newRow("text") << "abc" << "";
    }
    void percentage() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmTabUni w;
        w.setValor(QStringLiteral("txtPercTribSimples"), typed);
        QCOMPARE(w.validaCampo(QStringLiteral("txtPercTribSimples")), !shown.isEmpty());
        if (shown.isEmpty()) {
            QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Percentual inválido, verifique e corrija"));
            QCOMPARE(m_dlg->shown.last().icon, MsgIcon::None);
        } else {
            QCOMPARE(w.valor(QStringLiteral("txtPercTribSimples")), shown);
        }
    }

    void insertStoresTheNormalisedUnit() {
        frmTabUni w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("0003"));
        QVERIFY(w.validaChave());
        const QList<std::pair<const char*, const char*>> valores{
            {"txtNome", "FILIAL SANTOS"}, {"txtNomeAbrev", "SANTOS"}, {"txtCGC", "12345678000357"},
            {"txtCEP", "11010000"}, {"txtEndereço", "RUA DO PORTO, 1"}, {"txtBairro", "CENTRO"},
            {"txtCidade", "SANTOS"}, {"txtEstado", "SP"}, {"txtRegTrib", "1"}, {"txtCodigoLY", ""},
            {"txtPercTribSimples", "5"}, {"txtRegSimples", "2"}};
        // Field names such as txtEndereço carry accents, so both halves of the pair are decoded as
        // UTF-8.
        for (const auto& [c, v] : valores) w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        w.incluir();
        // On failure the joined messages tell which validator refused the insert.
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        const auto row = gBancoDados().first(
            QStringLiteral("SELECT Nome, TELEFONE1, RAMAL1, SIMPLES, RegTribSimples, PercTribSimples, CodigoLY, REGESPTRIB "
                           "FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0003    '"));
        QVERIFY(row);
        // FILIAL SANTOS has 13 characters; the other 37 are the blanks that fill the column.
        QCOMPARE(row->value(0).toString().size(), 50);
        // The telephone and its extension were never set above: they are stored as zeros over the
        // full width, not as blanks or null.
        QCOMPARE(row->value(1).toString(), QStringLiteral("0000000000"));
        QCOMPARE(row->value(2).toString(), QStringLiteral("0000"));
        QCOMPARE(row->value(3).toString(), QStringLiteral("N"));  // unticked: N and 0 whatever the list shows
        QCOMPARE(row->value(4).toString(), QStringLiteral("0"));
        // The typed 5 is kept although SIMPLES is N; only the flag and the regime fall back, the
        // regime from the 2 set above to 0.
        QCOMPARE(Valor::fromVariant(row->value(5)), Valor::fromInt(5));
        QCOMPARE(row->value(6).toString(), QStringLiteral("  "));
        QCOMPARE(row->value(7).toString(), QStringLiteral("1 "));
    }

    // One bank movement of unit 0002 is enough to block the delete. The message alone would not
    // prove it, so the unit's row is looked up afterwards.
    void deleteGuardCountsBankMovements() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("INSERT INTO MovimentoBanco (CodigoEmp, CodigoUnidade, NumeroMovimento) VALUES ('01', '0002    ', '1')"));
        frmTabUni w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("0002"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Unidade não pode ser excluída, há registros associados a ela"));
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0002    '")));
        // The table is emptied again because the database outlives this test.
        db.execute(QStringLiteral("DELETE FROM MovimentoBanco"));
    }
};

VEXQZ_TEST_MAIN(tst_frmtabuni)

}  // namespace in_tst_frmtabuni
#include "tst_frmtabuni.moc"
