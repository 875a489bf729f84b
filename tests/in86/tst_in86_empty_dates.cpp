// VEXQZ_BOTH_BACKENDS
// A date or year of the IN86 windows as a user meets it: a click in the middle of the empty
// box that has the focus and Enter give the window's blank message; what is typed after the message then lands
// in the box and Enter takes it without a word.
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/Session.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/assets/ImportacoesBens.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/stock/JanelasEstoque.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_empty_dates {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

using Fabrica = std::function<QWidget*()>;

const QHash<QString, Fabrica>& janelas() {
    static const QHash<QString, Fabrica> j{
        {u"stock register"_s, [] { return new frmMovQZESTEst; }},
        {u"entries generator"_s, [] { return new JanelaGeradorIN86(ConfigLancamentos()); }},
        {u"asset text import"_s, [] { return novoFrmMovQZPATBItx(); }},
        {u"asset host import"_s, [] { return new frmMovQZPATBIer; }},
    };
    return j;
}

}  // namespace

class tst_in86_empty_dates : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void enterOnTheEmptyBoxThenTyping_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("antes");  // another box of the window, filled first
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("teclas");
        QTest::newRow("movement date") << "stock register" << "txtDataMovimento" << "" << "Informe a data de movimento."
                                       << "15032025";
        QTest::newRow("first day of the entries")
            << "entries generator" << "txtInicial" << "" << "Informe a data inicial dos lançamentos." << "01012025";
        QTest::newRow("last day of the entries")
            << "entries generator" << "txtFinal" << "txtInicial" << "Informe a data final do lançamentos." << "31012025";
        QTest::newRow("year of the asset import") << "asset text import" << "txtAno" << ""
                                                  << "Ano inválido, formato incorreto." << "2024";
        QTest::newRow("year of the asset host import") << "asset host import" << "txtAno" << ""
                                                       << "Ano inválido, formato incorreto." << "2024";
    }

    void enterOnTheEmptyBoxThenTyping() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(QString, mensagem);
        QFETCH(QString, teclas);
        std::unique_ptr<QWidget> w(janelas().value(janela)());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!antes.isEmpty()) w->findChild<MaskedEdit*>(antes)->setTypedText(u"01012025"_s);
        auto* box = w->findChild<MaskedEdit*>(campo);
        QVERIFY(box);
        box->setEnabled(true);
        box->setTypedText({});
        // The box has the focus already, as the field a window opens on: the click alone places the cursor.
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QCoreApplication::processEvents();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        // The box has the focus again, its cursor where the refusal left it.
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, teclas);
        QCOMPARE(box->typedText(), teclas);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        QCOMPARE(box->typedText(), teclas);
    }
};

VEXQZ_TEST_MAIN(tst_in86_empty_dates)

}  // namespace in_tst_in86_empty_dates
#include "tst_in86_empty_dates.moc"
