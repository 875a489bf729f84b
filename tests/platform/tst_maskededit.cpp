/*
 * Exercises MaskedEdit, a line edit whose mask mixes places to fill with fixed literals, and some
 * helpers that send Enter to a box or find a help file. The mask tests compare two views of one
 * content: displayText with literals and prompts, typedText with the filled places alone. The
 * focus tests show a real window, put the cursor somewhere awkward by program, click or focus
 * event, then type and read typedText. Their order matters: window exposed, focus settled, keys
 * last.
 */
#include "platform/Help.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFocusEvent>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace in_tst_maskededit {
using vexqz::MaskedEdit;

class TstMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    void typedTextRoundTrip_data() {
        // typed holds no literals, shown holds what is on screen. With "0102" under ##/##/#### the
        // day and month are filled, the slashes stay and the four year places show the prompt,
        // giving "01/02/____".
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "##/##/####" << "01022024" << "01/02/2024";
        QTest::newRow("date partly typed") << "##/##/####" << "0102" << "01/02/____";
        QTest::newRow("CNPJ") << "##.###.###/####-##" << "12345678000195" << "12.345.678/0001-95";
        QTest::newRow("CNPJ any character") << "&&.&&&.&&&/&&&&-&&" << "12345678000195" << "12.345.678/0001-95";
        // The leading > takes no place of its own; it turns letters to capitals. The rest has
        // 2+3+3+4 places for letters or digits and two for digits, which the 14 typed characters
        // fill.
        QTest::newRow("alphanumeric CNPJ") << ">AA.AAA.AAA/AAAA-##" << "12ABC34501DE35" << "12.ABC.345/01DE-35";
        QTest::newRow("CPF") << "#########-##" << "12345678909" << "123456789-09";
        QTest::newRow("telephone") << "(##) ####-####" << "1133334444" << "(11) 3333-4444";
        QTest::newRow("postal code") << "#####-###" << "01310100" << "01310-100";
        QTest::newRow("year") << "####" << "2024" << "2024";
        QTest::newRow("empty") << "##/##/####" << "" << "__/__/____";
    }

    void typedTextRoundTrip() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // No prompt is set, so the underscores expected in shown are the box's default.
        MaskedEdit edit(mask);
        edit.setTypedText(typed);
        QCOMPARE(edit.displayText(), shown);
        QCOMPARE(edit.typedText(), typed);
        QCOMPARE(edit.editMask(), mask);
    }

    void keyboardTypingSkipsLiterals() {
        MaskedEdit edit(QStringLiteral("##/##/####"));
        edit.setPromptChar(QLatin1Char(' '));
        edit.setCursorPosition(0);
        // The first two keys fill the day and the third must jump the slash to the month. The five
        // keys of the second call complete 31122024, jumping the other slash too.
        QTest::keyClicks(&edit, QStringLiteral("311"));
        QCOMPARE(edit.displayText(), QStringLiteral("31/1 /    "));
        QCOMPARE(edit.typedText(), QStringLiteral("311"));
        QTest::keyClicks(&edit, QStringLiteral("22024"));
        QCOMPARE(edit.typedText(), QStringLiteral("31122024"));
        // Eight digits and two slashes: the literals count in maxLength, which
        // typingIntoTheFocusedBox uses as the position past the last place.
        QCOMPARE(edit.maxLength(), 10);

        edit.clear();
        QCOMPARE(edit.typedText(), QString());
        QCOMPARE(edit.displayText(), QStringLiteral("  /  /    "));
    }

    // A window that puts the focus in an empty box (not a click) must get what is typed next.
    void emptyBoxFocusedByTheProgramTakesTyping() {
        QWidget w;
        // A second box takes the focus first, so that edit->setFocus() is a real change. Had edit
        // the focus already, no focus event would come and nothing would be tested.
        auto* outro = new QLineEdit(&w);
        auto* edit = new MaskedEdit(QStringLiteral("##/####"), &w);
        edit->setPromptChar(QLatin1Char(' '));
        edit->setTypedText(QString());  // as a window clears it: the cursor ends after the literals
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        outro->setFocus();
        edit->setFocus();
        // Retried, since the cursor may be moved only once the event loop runs.
        QTRY_COMPARE(edit->cursorPosition(), 0);
        QTest::keyClicks(edit, QStringLiteral("102026"));
        QCOMPARE(edit->typedText(), QStringLiteral("102026"));
    }

    // A click anywhere in a box, focused or not, puts the cursor where typing lands: past what
    // was typed, Qt's box would drop every key without a word.
    void clickAnywhereThenTyping_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QChar>("prompt");
        QTest::addColumn<QString>("before");  // already in the box
        QTest::addColumn<double>("where");    // the click, as a fraction of the box's width
        QTest::addColumn<bool>("focused");    // the box had the focus before the click
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        const QChar traco = QLatin1Char('_'), branco = QLatin1Char(' ');
        QTest::newRow("date, left edge") << "##/##/####" << traco << "" << 0.02 << false << "01022025" << "01022025";
        QTest::newRow("date, middle") << "##/##/####" << traco << "" << 0.5 << false << "01022025" << "01022025";
        QTest::newRow("date, right edge") << "##/##/####" << traco << "" << 0.97 << false << "01022025" << "01022025";
        QTest::newRow("date focused, middle") << "##/##/####" << traco << "" << 0.5 << true << "01022025" << "01022025";
        QTest::newRow("date focused, right edge")
            << "##/##/####" << branco << "" << 0.97 << true << "01022025" << "01022025";
        // The click lies beyond "01/02/", and typing must go on at the first year place, so that
        // 0102 and 2025 join to 01022025.
        QTest::newRow("date partly typed, click past it")
            << "##/##/####" << traco << "0102" << 0.9 << true << "2025" << "01022025";
        QTest::newRow("year, middle") << "####" << branco << "" << 0.5 << false << "2025" << "2025";
        QTest::newRow("year focused, right edge") << "####" << branco << "" << 0.97 << true << "2025" << "2025";
        QTest::newRow("month and year focused") << "##/####" << branco << "" << 0.6 << true << "112026" << "112026";
        QTest::newRow("CNPJ focused, middle")
            << "##.###.###/####-##" << traco << "" << 0.5 << true << "12345678000195" << "12345678000195";
    }

    void clickAnywhereThenTyping() {
        QFETCH(QString, mask);
        QFETCH(QChar, prompt);
        QFETCH(QString, before);
        QFETCH(double, where);
        QFETCH(bool, focused);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* outro = new QLineEdit(&w);
        auto* edit = new MaskedEdit(mask, &w);
        // Wider than its mask, as the windows lay their boxes out.
        edit->setMinimumWidth(300);
        layout->addWidget(outro);
        layout->addWidget(edit);
        edit->setPromptChar(prompt);
        edit->setTypedText(before);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An unfocused row parks the focus in the other box, so the click itself must bring it to
        // edit. In a focused row the click changes no focus and must place the cursor by itself.
        QWidget* foco = focused ? static_cast<QWidget*>(edit) : outro;
        foco->setFocus();
        QTRY_VERIFY(foco->hasFocus());
        // Whatever the focus change has queued runs before the click, so a late cursor move is not
        // taken for the click's doing.
        QCoreApplication::processEvents();
        // The fraction is scaled to the real width: in a box 300 wide, 0.5 clicks at x = 150.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(int(edit->width() * where), edit->height() / 2));
        QTRY_VERIFY(edit->hasFocus());
        QCoreApplication::processEvents();
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->typedText(), typed);
    }

    // A box that keeps the focus while the program empties it or moves its cursor past the
    // mask (a window clearing a date after a check, a message box giving the focus back)
    // still takes what is typed next.
    void typingIntoTheFocusedBox_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("before");
        // One of three words the test body acts on: empty clears the box, end moves the cursor
        // past the last place, box does the same and then plays a loss and return of the focus.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("date emptied") << "##/##/####" << "31122025" << "empty" << "01012026" << "01012026";
        QTest::newRow("empty date, cursor at the end") << "##/##/####" << "" << "end" << "01012026" << "01012026";
        QTest::newRow("partly typed, cursor at the end") << "##/##/####" << "0101" << "end" << "2026" << "01012026";
        QTest::newRow("year emptied") << "####" << "2025" << "empty" << "2024" << "2024";
        QTest::newRow("date, focus back from a box") << "##/##/####" << "" << "box" << "01012026" << "01012026";
        QTest::newRow("year, focus back from a box") << "####" << "" << "box" << "2024" << "2024";
    }

    void typingIntoTheFocusedBox() {
        QFETCH(QString, mask);
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QWidget w;
        auto* edit = new MaskedEdit(mask, &w);
        edit->setPromptChar(QLatin1Char(' '));
        edit->setTypedText(before);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCoreApplication::processEvents();
        if (action == u"empty") edit->setTypedText(QString());
        // For ##/##/#### this is position 10, behind the last place, where a key finds no place
        // unless the cursor is brought back.
        if (action == u"end" || action == u"box") edit->setCursorPosition(edit->maxLength());
        if (action == u"box") {
            // What the box's closing sends: the focus out and back, the cursor where it was.
            QFocusEvent sai(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            // sendEvent calls the handler at once and leaves the application's focus on edit, so
            // no second window is needed to play the message box.
            QCoreApplication::sendEvent(edit, &sai);
            QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(edit, &volta);
            // Cursor work queued by the returning focus has to finish before the keys arrive.
            QCoreApplication::processEvents();
        }
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->typedText(), typed);
    }

    void upperCaseMaskTurnsLettersAndRefusesThemInDigitPlaces() {
        MaskedEdit edit(QStringLiteral(">AA.AAA.AAA/AAAA-##"));
        edit.setCursorPosition(0);
        // Twelve keys fill the places for letters or digits as 12ABC34501DE. Then x meets a digit
        // place and is dropped, and 3 takes that same place, leaving 13 characters.
        QTest::keyClicks(&edit, QStringLiteral("12abc34501dex3"));
        QCOMPARE(edit.typedText(), QStringLiteral("12ABC34501DE3"));
        edit.setTypedText(QStringLiteral("12abc34501de35"));
        QCOMPARE(edit.typedText(), QStringLiteral("12ABC34501DE35"));
    }

    void changingTheMaskKeepsTheTypedText() {
        MaskedEdit edit(QStringLiteral("##/##/####"));
        edit.setTypedText(QStringLiteral("01022024"));
        edit.setPromptChar(QLatin1Char(' '));
        // Read before the mask changes as well, so that text lost through the new prompt is not
        // blamed on setEditMask.
        QCOMPARE(edit.typedText(), QStringLiteral("01022024"));
        edit.setEditMask(QStringLiteral("########"));
        QCOMPARE(edit.displayText(), QStringLiteral("01022024"));
    }

    // A new mask keeps what was typed only whole: a CNPJ put under a CNO's twelve places once
    // kept its first twelve digits, a number nobody typed.
    void changingTheMaskKeepsOnlyWhatItHoldsWhole_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("kept");
        const QString cnpj = QStringLiteral("##.###.###/####-##");
        const QString cno = QStringLiteral("############");
        QTest::newRow("CNPJ under a CNO's places") << cnpj << "11222333000181" << cno << "";
        // What counts is the number of characters typed, not the size of the masks: twelve digits
        // stay in fourteen places as a part-filled number, and the next row moves such a number
        // back into twelve.
        QTest::newRow("CNO under a CNPJ's places") << cno << "112223330001" << cnpj << "112223330001";
        QTest::newRow("as many as the places") << cnpj << "112223330001" << cno << "112223330001";
        // 1 and 2 would fit the digit places but A and B would not, so nothing is kept.
        QTest::newRow("letters under digit places") << QStringLiteral("AAAA") << "AB12" << QStringLiteral("####") << "";
        QTest::newRow("case turned, not cut") << QStringLiteral("AAAA") << "ab12" << QStringLiteral(">AAAA") << "AB12";
        QTest::newRow("empty") << cnpj << "" << cno << "";
    }
    void changingTheMaskKeepsOnlyWhatItHoldsWhole() {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, to);
        QFETCH(QString, kept);
        MaskedEdit edit(from);
        edit.setTypedText(typed);
        // Confirms that the first mask took the text whole; a loss here would otherwise pass for
        // one made by setEditMask.
        QCOMPARE(edit.typedText(), typed);
        edit.setEditMask(to);
        QCOMPARE(edit.typedText(), kept);
    }

    void enviaTeclaReachesTheTargetsKeyHandler() {
        // Neither box is shown or focused, so the key has to follow the pointer passed to
        // EnviaTecla. The second box would reveal a key sent astray.
        MaskedEdit edit(QStringLiteral("##/##/####"));
        MaskedEdit other(QStringLiteral("##/##/####"));
        QSignalSpy target(&edit, &QLineEdit::returnPressed);
        QSignalSpy bystander(&other, &QLineEdit::returnPressed);
        vexqz::EnviaTecla(&edit);
        QCOMPARE(target.count(), 0);  // queued, as the look-up finishes first
        QTRY_COMPARE(target.count(), 1);
        QCOMPARE(bystander.count(), 0);
        vexqz::EnviaTecla(nullptr);  // harmless
    }

    void helpFileFoundWithoutRegardToCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Empty files are enough, since the search goes by name. The mixed case matters where file
        // names are case-sensitive, as on Linux: opening abc.txt there would miss Abc.Txt.
        for (const char* name : {"1.2.3.PDF", "Abc.Txt", "abc.chm", "zzz.exe"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The dots in 1.2.3 belong to the name, which must not be cut as if .3 were an extension.
        QCOMPARE(QFileInfo(vexqz::helpFileFor(QStringLiteral("1.2.3"), dir.path())).fileName(),
                 QStringLiteral("1.2.3.PDF"));
        // Text is preferred to CHM, which few Linux desktops open.
        QCOMPARE(QFileInfo(vexqz::helpFileFor(QStringLiteral("ABC "), dir.path())).fileName(),
                 QStringLiteral("Abc.Txt"));
        // zzz.exe exists but is not taken as a help file, so the result is an empty path, as for a
        // blank name. openHelpFile answers false to an empty path, so a failed search can be
        // passed straight on to it.
        QCOMPARE(vexqz::helpFileFor(QStringLiteral("zzz"), dir.path()), QString());
        QCOMPARE(vexqz::helpFileFor(QStringLiteral("   "), dir.path()), QString());
        QVERIFY(!vexqz::openHelpFile(QString()));
    }
};

VEXQZ_TEST_MAIN(TstMaskedEdit)

}  // namespace in_tst_maskededit
#include "tst_maskededit.moc"
