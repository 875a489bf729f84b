// The calendar: a choice comes back, leaving without one changes nothing; F2 on date fields.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/MaskedEdit.h"
#include "support/TestMain.h"
#include "tools/frmCalendar.h"
#include "Modal.h"

namespace in_tst_calendar {
using namespace vexqz;

// Each test arranges its answer with quandoModal before the call that opens the calendar, because
// that call returns only once the window has closed. The action then runs from the timer, inside
// the modal loop.
class TstCalendar : public QObject {
    Q_OBJECT

private slots:
    // The test starts on 05/03/2024 and always moves one day right, so an accepted choice gives
    // the 6th, while Esc must leave the 5th although the selection had moved.
    void getDateAnswersTheChoice_data() {
        QTest::addColumn<int>("tecla");  // 0: the calendar's activation of a day (its double-click)
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<QDate>("data");
        QTest::newRow("Enter on the next day") << int(Qt::Key_Return) << true << QDate(2024, 3, 6);
        QTest::newRow("day activated on the next day") << 0 << true << QDate(2024, 3, 6);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << QDate(2024, 3, 5);
    }
    void getDateAnswersTheChoice() {
        QFETCH(int, tecla);
        QFETCH(bool, esperado);
        QFETCH(QDate, data);
        frmCalendar cal;
        quandoModal<frmCalendar>([tecla](frmCalendar* w) {
            QCalendarWidget* c = w->calendario();
            // The key goes to the calendar's inner view that holds the focus, or to the calendar
            // itself when none does.
            QTest::keyClick(c->focusWidget() ? c->focusWidget() : c, Qt::Key_Right);  // a day on
            if (tecla == 0)
                emit c->activated(c->selectedDate());
            else
                QTest::keyClick(c->focusWidget() ? c->focusWidget() : c, Qt::Key(tecla));
        });
        QDate d(2024, 3, 5);
        QCOMPARE(cal.GetDate(d, QStringLiteral("Vencimento")), esperado);
        QCOMPARE(d, data);
        QCOMPARE(cal.windowTitle(), QStringLiteral("Vencimento"));
    }

    // Traced from 31/01/2024: Page Down gives 29/02, the day cut to the month's length; eleven
    // clicks on the next-month button give 29/01/2025, across the year's end; Page Up goes back to
    // 29/12/2024, which Enter accepts. The heading is read at the first three stops.
    void pageKeysMoveByAMonthAndTheHeadingFollows() {
        frmCalendar cal;
        QStringList titulos;
        quandoModal<frmCalendar>([&titulos](frmCalendar* w) {
            titulos << w->mesAno();
            QWidget* vista = w->calendario()->focusWidget();
            QTest::keyClick(vista, Qt::Key_PageDown);
            titulos << w->mesAno();
            auto* proximo = w->findChild<QPushButton*>(QStringLiteral("lblMesProximo"));
            for (int i = 0; i < 11; ++i) proximo->click();
            titulos << w->mesAno();
            QTest::keyClick(vista, Qt::Key_PageUp);
            QTest::keyClick(vista, Qt::Key_Return);
        });
        QDate d(2024, 1, 31);
        QVERIFY(cal.GetDate(d));
        QCOMPARE(d, QDate(2024, 12, 29));  // a month on from 29/02 keeps the 29th
        QCOMPARE(titulos, (QStringList{QStringLiteral("Janeiro de 2024"), QStringLiteral("Fevereiro de 2024"),
                                       QStringLiteral("Janeiro de 2025")}));
    }

    // Masked rows give bare digits and expect the slashes of the mask in the text; "050324" also
    // shows a two-digit year read as 2024.
    void f2OnDateFields_data() {
        QTest::addColumn<bool>("mascara");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<bool>("escolhe");
        QTest::addColumn<QString>("final");
        QTest::newRow("masked box, chosen") << true << "050324" << true << "06/03/2024";
        QTest::newRow("masked box, Esc") << true << "05032024" << false << "05/03/2024";
        QTest::newRow("plain box, chosen") << false << "05/03/2024" << true << "06/03/2024";
        // The calendar falls back to today and the test moves one day right, hence today plus one.
        QTest::newRow("invalid date: opens on today")
            << false << "31/02/2024" << true << QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("invalid date, Esc: the text stays") << true << "31022024" << false << "31/02/2024";
    }
    void f2OnDateFields() {
        QFETCH(bool, mascara);
        QFETCH(QString, inicial);
        QFETCH(bool, escolhe);
        QFETCH(QString, final);
        QWidget janela;
        QLineEdit* campo = mascara ? new MaskedEdit(QStringLiteral("##/##/####"), &janela) : new QLineEdit(&janela);
        // The masked box takes its digits through setTypedText, the plain one its text as written.
        if (auto* m = qobject_cast<MaskedEdit*>(campo)) m->setTypedText(inicial);
        else campo->setText(inicial);
        instalaCalendarioF2(campo);
        int validacoes = 0;
        connect(campo, &QLineEdit::returnPressed, [&] { ++validacoes; });
        janela.show();
        bool abriu = false;
        QPointer<QTimer> acao = quandoModal<frmCalendar>([&abriu, escolhe](frmCalendar* w) {
            abriu = true;
            QWidget* vista = w->calendario()->focusWidget();
            QTest::keyClick(vista, Qt::Key_Right);
            QTest::keyClick(vista, escolhe ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::keyClick(campo, Qt::Key_F2);
        // The key click returns after the calendar closes. If none opened, the timer is still
        // polling and deleting it keeps its action from reaching a later test's window; if it has
        // already gone, the pointer is null and the delete does nothing.
        delete acao.data();
        QCOMPARE(campo->text(), final);
        // Needed for the Esc rows above all: their text would also stay as it was if F2 had opened
        // nothing.
        QVERIFY(abriu);
        // Lets the event loop run, so that an Enter posted for later would be counted before the
        // check.
        QTest::qWait(20);
        QCOMPARE(validacoes, 0);  // no Enter unless the window asks for it
    }

    void blankFieldStartsOnTheServerDate() {
        QWidget janela;
        auto* campo = new MaskedEdit(QStringLiteral("##/##/####"), &janela);
        janela.show();
        quandoModal<frmCalendar>([](frmCalendar* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // Esc makes the call answer false, yet the field keeps the date it was filled with for
        // opening. typedText has no separators, so 05/03/2024 would read "05032024".
        QVERIFY(!abreCalendarioDoCampo(campo));
        // Without a database the server's date is the local clock.
        QCOMPARE(campo->typedText(), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    }

    void enterAfterChoiceWhenAsked() {
        QWidget janela;
        auto* campo = new QLineEdit(QStringLiteral("05/03/2024"), &janela);
        int validacoes = 0;
        connect(campo, &QLineEdit::returnPressed, [&] { ++validacoes; });
        janela.show();
        // The date is chosen through the window's own method, with no keys, so the Enter counted
        // below cannot come from the test.
        quandoModal<frmCalendar>([](frmCalendar* w) { w->escolhe(QDate(2024, 4, 1)); });
        QVERIFY(abreCalendarioDoCampo(campo, true));
        QCOMPARE(campo->text(), QStringLiteral("01/04/2024"));
        // Polled rather than compared once, as the Enter may arrive after the call has returned.
        QTRY_COMPARE(validacoes, 1);
    }
};

// Stands inside the namespace so that the class is found by its plain name; it defines a static
// registration, not a main.
VEXQZ_TEST_MAIN(TstCalendar)

}  // namespace in_tst_calendar
#include "tst_calendar.moc"
