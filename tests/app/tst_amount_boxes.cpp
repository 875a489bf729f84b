// The amount, quantity and rate boxes of every register window of the menu: a box holds the
// text its longest typed value is shown as (thousands marks and decimals), so nothing read
// back from it is cut; and a value a rule refuses stays as the user typed it, so the next
// Enter refuses it again instead of accepting what a cut display would read as.
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/Session.h"
#include "common/Valor.h"
#include "frame/Fields.h"
#include "frame/RegisterWindow.h"
#include "in86/assets/frmMovQZPATBens.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_amount_boxes {
using namespace vexqz;

class TstAmountBoxes : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        registerAllWindows();
    }
    void init() {
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    void longestValueFits_data() {
        QTest::addColumn<QString>("menu");
        for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
    }
    void longestValueFits() {
        QFETCH(QString, menu);
        std::unique_ptr<QWidget> janela(WindowRegistry::instance().create(menu));
        auto* w = qobject_cast<RegisterWindow*>(janela.get());
        if (!w) QSKIP("not a register window");
        QStringList cortados;
        int vistos = 0;
        for (const RegisterWindow::Field& f : w->config().fields) {
            auto* e = qobject_cast<QLineEdit*>(w->controle(f.name));
            if (!fields::numeric(f) || f.width <= 0 || !e) continue;
            ++vistos;
            // As many nines as the width lets the user type (the fixed point holds 14 whole digits).
            const QString digitado(qMin(f.width, 14), QLatin1Char('9'));
            const QString mostrado = Valor::parse(digitado)->toDisplay(fields::decimals(f));
            w->setValor(f.name, mostrado);
            if (e->text() != mostrado) cortados << f.name + QStringLiteral(": ") + e->text() + QStringLiteral(" for ") + mostrado;
        }
        if (!vistos) QSKIP("no amount box");
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }

    void refusedValueStaysRefused_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        const QString percentual = QStringLiteral("Percentual inválido, verifique e corrija");
        QTest::newRow("asset rate 11120") << "txtPercentualDeprecia" << "11120" << percentual;
        QTest::newRow("asset rate 100,01") << "txtPercentualDeprecia" << "100,01" << percentual;
        QTest::newRow("asset rate 999999") << "txtPercentualDeprecia" << "999999" << percentual;
    }
    void refusedValueStaysRefused() {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        frmMovQZPATBens w;
        w.setValor(campo, digitado);
        // Enter twice: refused both times, the box holding the typed value whole in its shown form
        // (a cut form, "11.120" of 11120, would be read back as 11,12 and accepted).
        const QString mostrado = Valor::parse(digitado)->toDisplay(2);
        for (int vez = 0; vez < 2; ++vez) {
            m_dialogs->clear();
            QVERIFY(!w.validaCampo(campo));
            QCOMPARE(m_dialogs->lastMessage(), mensagem);
            QCOMPARE(w.valor(campo), mostrado);
        }
    }
};

VEXQZ_TEST_MAIN(TstAmountBoxes)

}  // namespace in_tst_amount_boxes
#include "tst_amount_boxes.moc"
