// The company's sub-windows: the opener protocol, the accounting information (checks,
// change log), the taxation history (checks, a new validity), the holders and the closing
// dates per module. VEXQZ_BOTH_BACKENDS
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "admin/frmTabModDataF.h"
#include "admin/frmTabPContabil.h"
#include "admin/frmTabPTributo.h"
#include "admin/frmTabTitular.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "platform/FlexGrid.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_subjanelas {
using namespace vexqz;

namespace {
// What a sub-window reads of its opener.
struct Abridor : QWidget {
    // Each value goes into a real QLineEdit under the object name the sub-windows look for, so no
    // company window is needed. The closing date is empty unless a test passes one, as ddMMyyyy
    // digits such as "30092025".
    explicit Abridor(const QString& empresa, const QString& fechamento = {}) {
        auto* l = new QVBoxLayout(this);
        for (const auto& [n, v] : {std::pair{"txtCódigo", empresa}, std::pair{"txtNome", QStringLiteral("EMPRESA")},
                                   std::pair{"txtDataFechamento", fechamento}}) {
            auto* e = new QLineEdit(v, this);
            // The names are plain char literals and "txtCódigo" has an accent, so they must be
            // read as UTF-8. Otherwise the object name would differ from the QStringLiteral used
            // elsewhere.
            e->setObjectName(QString::fromUtf8(n));
            l->addWidget(e);
        }
    }
};
int conta(const QString& sql) { return gBancoDados().scalar(sql).toInt(); }
}  // namespace

// One database serves all the slots, and Qt Test runs them in the order they are declared, so rows
// changed by one test are what the later ones find. A test therefore either puts back what it
// wrote or leaves a state that no later test contradicts. Keep this in mind when adding, moving or
// running a slot alone.
class tst_subjanelas : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Set by init() for the current test or data row. Use it only up to cleanup(), which takes the
    // service out again.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    // Runs before every slot and again before every data row. The new dialog service starts with
    // no messages, so a row that expects an empty lastMessage() cannot see the message of the row
    // before it.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The trailing blanks belong to the value: taxationNewValidityKeepsTheShownValues() reads
        // CodigoMatricula back from the database and compares it with the blanks included.
        gSessao().gMatricula = QStringLiteral("DEMO           ");
    }
    void cleanup() { DialogService::install(nullptr); }

    // The sub-window is created with new, not on the stack as in the other tests, because here it
    // goes through its own close and deletion. Its key must already hold the opener's "01" once
    // abreSubJanela() returns.
    void openerIsDisabledWhileTheSubWindowLives() {
        Abridor op(QStringLiteral("01"));
        auto* sub = new frmTabModDataF(&op);
        abreSubJanela(&op, sub);
        QVERIFY(!op.isEnabled());
        QCOMPARE(sub->valor(QStringLiteral("txtCódigo")), QStringLiteral("01"));
        sub->close();
        // A deferred deletion normally waits until control is back in an event loop, which does
        // not happen inside a test slot. Handling it here completes the closing before the opener
        // is looked at; sub must not be used after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(op.isEnabled());
    }

    // The rows stand on both sides of two limits. "9.9.9.9.99.9999" has ten nines and five dots
    // and passes, as do ten nines without dots; nine or eleven nines fail, and so do ten nines
    // with six dots.
    void accountingMask_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("ok");
        QTest::newRow("levels") << "9.9.9.9.99.9999" << true;
        QTest::newRow("ten nines") << "9999999999" << true;
        QTest::newRow("six dots") << "9.9.9.9.9.9.9999" << false;
        QTest::newRow("eleven nines") << "99999999999" << false;
        QTest::newRow("short") << "999999999" << false;
    }
    void accountingMask() {
        QFETCH(QString, mask);
        QFETCH(bool, ok);
        Abridor op(QStringLiteral("01"));
        frmTabPContabil w(&op);
        w.setValor(QStringLiteral("txtMascara"), mask);
        QCOMPARE(w.validaCampo(QStringLiteral("txtMascara")), ok);
    }

    // An empty message means that the value must be accepted. An empty stored value means that the
    // row makes no claim about the field's content after the check.
    void accountingChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("diary 0") << "txtNumDiário" << "0" << ""
                                 << "Número do Livro Diário inválido. Deve ser maior que zero.";
        // An accepted number is filled with zeros on the left, here to five digits. The next row
        // shows that the page, unlike the diary number, may be zero: it becomes "00000" and raises
        // no message.
        QTest::newRow("diary 7") << "txtNumDiário" << "7" << "00007" << "";
        QTest::newRow("page 0") << "txtPagDiário" << "0" << "00000" << "";
        QTest::newRow("cpf zeros") << "txtCPFContador" << "00000000000" << "" << "CPF do Contador inválido";
        QTest::newRow("nire 123") << "txtNIRE" << "123" << "00000000123" << "";
        // "900" is found among the registered qualifications and stays as typed; the next row's
        // "1" is not found and is refused. Both rows depend on the qualifications held in the test
        // database.
        QTest::newRow("qualification 900") << "txtQualAssinante" << "900" << "900" << "";
        QTest::newRow("qualification unknown") << "txtQualAssinante" << "1" << ""
                                               << "Código da Qualificação do Assinante não cadastrado. Verifique e corrija";
        // The date is worked out at run time so that the row stays on the limit whatever day the
        // tests run. Today itself is already refused, although the message speaks of the future.
        QTest::newRow("closing today") << "txtDataFechamento" << QDate::currentDate().toString("ddMMyyyy") << ""
                                       << "Data de fechamento não pode ser a futuro. Verifique e corrija.";
        // Six digits are accepted and the century is filled in: 311224 becomes 31122024. The date
        // has to lie in the past, or the check of the row above would refuse it.
        QTest::newRow("closing DDMMYY") << "txtDataFechamento" << "311224" << "31122024" << "";
    }
    void accountingChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Abridor op(QStringLiteral("01"));
        frmTabPContabil w(&op);
        w.setValor(field, typed);
        // Verdict and message are tied together: a field passes exactly when its row expects no
        // message, so a silent refusal fails the test, and so does a warning on an accepted value.
        QCOMPARE(w.validaCampo(field), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        if (!stored.isEmpty()) QCOMPARE(w.valor(field), stored);
    }

    void accountingChangeIsLogged() {
        // The log is emptied first, so the list compared below holds only what this one change
        // writes.
        gBancoDados().execute(QStringLiteral("DELETE FROM LOGEMPRESA"));
        Abridor op(QStringLiteral("01"));
        frmTabPContabil w(&op);
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        w.setValor(QStringLiteral("txtNumDiário"), QStringLiteral("13"));
        w.setValor(QStringLiteral("txtDataFechamento"), QStringLiteral("30112025"));
        // The e-mail is changed along with the other two fields, yet the expected log has no line
        // for it. Only the closing date and the diary number are expected there.
        w.setValor(QStringLiteral("txtEmailContador"), QStringLiteral("outro@x.com"));
        w.alterar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT Operacao, Original, Novo FROM LOGEMPRESA WHERE CodigoEmp = '01' ORDER BY DataLog, Sequencia"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString().trimmed() + QLatin1Char(':') + q.value(1).toString().trimmed() +
                        QLatin1Char('>') + q.value(2).toString().trimmed();
        // The log keeps the form shown to people, not the typed one: 30112025 appears as
        // 30/11/2025 and 13 as 00013. The order comes from DataLog and then Sequencia, with the
        // closing date written before the diary number.
        QCOMPARE(rows, (QStringList{QStringLiteral("ALTDATAFECH:31/12/2025>30/11/2025"),
                                    QStringLiteral("ALTNUMDIARIO:00012>00013")}));
        QCOMPARE(w.valor(QStringLiteral("txtNumDiário")), QStringLiteral("00013"));  // reloaded from the row
    }

    // Company 77 has no PARAMCONTABIL row, so the window offers the insert instead of the change.
    // The row has to be absent when the test starts, which is why the test deletes it at the end.
    void accountingInsertStartsTheCurrentMonth() {
        Abridor op(QStringLiteral("77"));
        frmTabPContabil w(&op);
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        for (const auto& [campo, valor] :
             {std::pair{"txtLocReg", "JUNTA"}, std::pair{"txtNumReg", "123"}, std::pair{"txtDataReg", "15032010"},
              std::pair{"txtNumDiário", "1"}, std::pair{"txtContador", "CONTADOR"}, std::pair{"txtCRC", "1SP1"},
              std::pair{"txtUFCRC", "SP"}, std::pair{"txtCPFContador", "52998224725"},
              std::pair{"txtMascara", "9.9.9.9.99.9999"}, std::pair{"txtNIRE", "35212345678"},
              std::pair{"txtQualAssinante", "900"}, std::pair{"txtDataFechamentoImp", "30112025"},
              std::pair{"txtDataFechamento", "31122025"}})
            w.setValor(QString::fromUtf8(campo), QString::fromUtf8(valor));
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        const auto row = gBancoDados().first(QStringLiteral(
            "SELECT DATAREG, MESATUAL, MESFECHAMENTO, MESFECHAMENTOIMP, NUMDIARIO FROM PARAMCONTABIL WHERE CodigoEmp = '77'"));
        QVERIFY(row);
        QCOMPARE(dataDoBanco(row->value(0)), QDate(2010, 3, 15));
        // No field is typed for MESATUAL. It is expected to equal the closing date, 31122025, just
        // as MESFECHAMENTO does, while MESFECHAMENTOIMP comes from its own field, 30112025. The
        // different dates show that the two are not mixed up.
        QCOMPARE(dataDoBanco(row->value(1)), QDate(2025, 12, 31));
        QCOMPARE(dataDoBanco(row->value(2)), QDate(2025, 12, 31));
        QCOMPARE(dataDoBanco(row->value(3)), QDate(2025, 11, 30));
        QCOMPARE(row->value(4).toString(), QStringLiteral("00001"));
        // Read again: the row is shown and can be changed.
        QCOMPARE(w.valor(QStringLiteral("txtDataFechamentoReal")), QStringLiteral("31122025"));
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        gBancoDados().execute(QStringLiteral("DELETE FROM PARAMCONTABIL WHERE CodigoEmp = '77'"));
    }

    // Most rows come in pairs around a limit: 100 passes and 100,01 fails, day 30 passes and 31
    // fails, 9999999999,99 passes and 10000000000 fails. Decimals are typed with a comma. A blank
    // date and an impossible one such as 31/02 are both refused, but each has its own message.
    void taxationChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("rate 100") << "txtPercAliqPIS" << "100" << "";
        QTest::newRow("rate 100,01") << "txtPercAliqPIS" << "100,01" << "Percentual inválido.";
        QTest::newRow("rate negative") << "txtPercAliqCSLL" << "-1" << "Percentual inválido.";
        QTest::newRow("day 30") << "txtDiaVencIRPJ" << "30" << "";
        QTest::newRow("day 31") << "txtDiaVencIRPJ" << "31" << "Dia do mês inválido.";
        QTest::newRow("limit max") << "txtValorExcedente" << "9999999999,99" << "";
        QTest::newRow("limit above") << "txtValorExcedente" << "10000000000" << "Valor inválido.";
        QTest::newRow("blank date") << "txtVigencia" << "" << "Data inválida. Verifique e corrija.";
        QTest::newRow("31/02") << "txtVigencia" << "31022024" << "Data de Vigência inválida. Verifique e corrija.";
        QTest::newRow("regime") << "txtRegime" << "Lucro" << "Regime inválido, verifique e corrija";
    }
    void taxationChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Abridor op(QStringLiteral("01"));
        frmTabPTributo w(&op);
        w.setValor(field, typed);
        QCOMPARE(w.validaCampo(field), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    // Another station saves after the window read the row: the change writes nothing, says so
    // and shows the row as it now stands.
    void anotherStationsChangeIsKept_data() {
        // Chooses the window class in the test: "titular" or "tributo", with any other text
        // opening the closing dates.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("other");      // the other station's statement, bound to the stored value
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read");       // the column read back
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");      // the field after the reload
        QTest::addColumn<QString>("linha");      // the row named in the message (a window saving several)
        QTest::newRow("holders") << "titular"
                                 << "UPDATE TITULAR SET EMAIL = ? WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'"
                                 << QVariant(QStringLiteral("outra@vexqzdemo.com.br"))
                                 << "SELECT EMAIL FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'"
                                 << "txtEMail1" << "minha@vexqzdemo.com.br" << "outra@vexqzdemo.com.br" << "Titular (1)";
        QTest::newRow("taxation") << "tributo"
                                  << "UPDATE PARAMTRIBEMP SET PISDIA = ? WHERE CodigoEmp = '01' AND VIGENCIA = '2025-01-01'"
                                  << QVariant(QStringLiteral("10"))
                                  << "SELECT PISDIA FROM PARAMTRIBEMP WHERE CodigoEmp = '01' AND VIGENCIA = '2025-01-01'"
                                  << "txtDiaVencPIS" << "05" << "10" << "";
        // The stored value is a QDate here and text in the other two rows; the test looks at that
        // type to decide how to compare the column. What the field must show is the same day in
        // screen form, 31012026 for 31 January 2026.
        QTest::newRow("closing dates") << "modulos"
                                       << "UPDATE PARAMMODDATAF SET DataFechamento = ? WHERE CodigoEmp = '01' AND Modulo = 'CR'"
                                       << QVariant(QDate(2026, 1, 31))
                                       << "SELECT DataFechamento FROM PARAMMODDATAF WHERE CodigoEmp = '01' AND Modulo = 'CR'"
                                       << "txtContasRec" << "28022026" << "31012026" << "Contas a Receber";
    }
    void anotherStationsChangeIsKept() {
        QFETCH(QString, window);
        QFETCH(QString, other);
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, linha);
        Database& db = gBancoDados();
        // Kept so that the same statement can put the column back at the end. It must be read
        // before the other station's update.
        const QVariant before = db.scalar(read);
        Abridor op(QStringLiteral("01"), QStringLiteral("31122025"));
        // The common base class lets the three windows go through the same steps. Being declared
        // after op, the window is destroyed first, while its opener still exists.
        std::unique_ptr<RegisterWindow> w;
        if (window == QLatin1String("titular")) w = std::make_unique<frmTabTitular>(&op);
        else if (window == QLatin1String("tributo")) w = std::make_unique<frmTabPTributo>(&op);
        else w = std::make_unique<frmTabModDataF>(&op);
        // This update must come after the window was built, since the constructor reads the row.
        // Done earlier, the window would load the new value, find no conflict and save the typed
        // one.
        db.execute(other, {stored});
        w->setValor(field, typed);
        QVERIFY(w->botao(QStringLiteral("cmdAlterar"))->isEnabled());
        w->alterar();
        // arg() applies only to the second literal, so the shared message text is added untouched.
        // A window that saves several rows names the one in conflict and says that nothing was
        // written; the taxation window gives the shared message alone.
        QCOMPARE(m_dlg->lastMessage(), linha.isEmpty() ? kMsgRegistroAlterado
                                                        : kMsgRegistroAlterado + QStringLiteral("\n\nRegistro: %1. Nada foi gravado.").arg(linha));
        const QVariant after = db.scalar(read);
        // The database value is brought to the type of the expected one: dataDoBanco() gives a
        // QDate, and text loses the blanks of a padded column. Without this, equal values could
        // compare as different.
        QCOMPARE(stored.metaType().id() == QMetaType::QDate ? QVariant(dataDoBanco(after)) : QVariant(after.toString().trimmed()),
                 stored);
        QCOMPARE(w->valor(field), shown);
        // Puts the first value back, because later tests read these rows again; closingDates(),
        // for one, starts from the stored dates.
        db.execute(other, {before});
    }

    // The captions are compared exactly, so the trailing blank of the grid title and the row of
    // dashes count as part of the text.
    void taxationHeadings() {
        Abridor op(QStringLiteral("01"));
        frmTabPTributo w(&op);
        for (const auto& [name, caption] : {std::pair{"lblGrid1", "Informações de Tributação "},
                                            std::pair{"lblParcelaExcedente", "Parcela Excedente ----------------------"},
                                            std::pair{"lblValorExcedente", "Valor limite"}}) {
            auto* l = w.findChild<QLabel*>(QString::fromUtf8(name));
            // Stops with the label's name when it is not found; the next line would otherwise use
            // a null pointer.
            QVERIFY2(l, name);
            QCOMPARE(l->text(), QString::fromUtf8(caption));
        }
    }

    void taxationNewValidityKeepsTheShownValues() {
        Abridor op(QStringLiteral("01"));
        frmTabPTributo w(&op);
        QCOMPARE(w.valor(QStringLiteral("txtVigencia")), QStringLiteral("01012025"));  // the newest
        QCOMPARE(w.codigoRegime(), QStringLiteral("R"));
        // "010126" is completed to 1 January 2026, a validity company 01 does not have yet. That
        // turns the window from changing the 2025 row to inserting a new one, with the other
        // fields still showing the 2025 values.
        w.setValor(QStringLiteral("txtVigencia"), QStringLiteral("010126"));
        QVERIFY(w.validaCampo(QStringLiteral("txtVigencia")));
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        w.setValor(QStringLiteral("txtDiaVencPIS"), QStringLiteral("5"));
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        const auto row = gBancoDados().first(QStringLiteral(
            "SELECT Tipo, PISDIA, PISPERC, CodigoMatricula FROM PARAMTRIBEMP WHERE CodigoEmp = '01' AND VIGENCIA = ?"),
            {QDate(2026, 1, 1)});
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), QStringLiteral("R"));
        QCOMPARE(row->value(1).toString(), QStringLiteral("05"));
        // The percentage was never typed in this test, so it can only come from the validity that
        // was on screen; the regime "R" is carried over in the same way. Comparing as Valor avoids
        // depending on how a driver returns the number.
        QCOMPARE(Valor::fromVariant(row->value(2)), Valor::fromRaw(16500));
        QCOMPARE(row->value(3).toString(), QStringLiteral("DEMO           "));
        QCOMPARE(w.grade()->rows(), 3);
        // Removes the new validity so that 01012025 is the newest again, as the start of this test
        // expects.
        gBancoDados().execute(QStringLiteral("DELETE FROM PARAMTRIBEMP WHERE VIGENCIA = ?"), {QDate(2026, 1, 1)});
    }

    void holders() {
        Abridor op(QStringLiteral("01"));
        frmTabTitular w(&op);
        QCOMPARE(w.valor(QStringLiteral("txtTitular1")), QStringLiteral("ANA PAULA MENDES"));
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());

        // The first holder already has a CPF, so adding a CNPJ gives one holder both documents and
        // the save is refused.
        w.setValor(QStringLiteral("txtCGCTitular1"), QStringLiteral("11222333000181"));
        w.alterar();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Só CNPJ ou CPF deverá ser informado para o títular, não ambos."));

        // Drops the refused CNPJ and shows the stored holders again. If it stayed in the field,
        // the next save would stop at the same message.
        w.limpar();
        // A blank name deletes that holder's row: sequence 02 disappears and 01 stays. Blanking
        // the first holder as well, further down, is refused because no holder would be left.
        w.setValor(QStringLiteral("txtTitular2"), QString());
        w.alterar();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '02'")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'")), 1);

        w.setValor(QStringLiteral("txtTitular1"), QString());
        w.alterar();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Pelo menos um dos títulares deverá ser informado."));
    }

    void closingDates() {
        // The opener's date, 30092025, differs on purpose from the stored 31122025, so each
        // field's content tells whether it came from the table or from the opener.
        Abridor op(QStringLiteral("01"), QStringLiteral("30092025"));
        frmTabModDataF w(&op);
        QCOMPARE(w.valor(QStringLiteral("txtMovBanco")), QStringLiteral("31122025"));
        w.excluir();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMMODDATAF WHERE CodigoEmp = '01'")), 0);
        // No rows: the accounting window's closing date is proposed.
        QCOMPARE(w.valor(QStringLiteral("txtContasRec")), QStringLiteral("30092025"));
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        // One blank date holds back the whole insert: the count stays at 0, so the modules that do
        // have a date are not saved either.
        w.setValor(QStringLiteral("txtContasPag"), QString());
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Informe a data de Fechamento para o Módulo do Contas a Pagar."));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMMODDATAF WHERE CodigoEmp = '01'")), 0);
        w.setValor(QStringLiteral("txtContasPag"), QStringLiteral("31082025"));
        w.incluir();
        // A single insert writes one row per module, four in all, and the window then goes over to
        // offering the change.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PARAMMODDATAF WHERE CodigoEmp = '01'")), 4);
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
    }
};

VEXQZ_TEST_MAIN(tst_subjanelas)

}  // namespace in_tst_subjanelas
#include "tst_subjanelas.moc"
