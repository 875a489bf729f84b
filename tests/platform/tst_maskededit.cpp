#include "platform/Help.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using vexqz::MaskedEdit;

class TstMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    void typedTextRoundTrip_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "##/##/####" << "01022024" << "01/02/2024";
        QTest::newRow("date partly typed") << "##/##/####" << "0102" << "01/02/____";
        QTest::newRow("CNPJ") << "##.###.###/####-##" << "12345678000195" << "12.345.678/0001-95";
        QTest::newRow("CNPJ any character") << "&&.&&&.&&&/&&&&-&&" << "12345678000195" << "12.345.678/0001-95";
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
        QTest::keyClicks(&edit, QStringLiteral("311"));
        QCOMPARE(edit.displayText(), QStringLiteral("31/1 /    "));
        QCOMPARE(edit.typedText(), QStringLiteral("311"));
        QTest::keyClicks(&edit, QStringLiteral("22024"));
        QCOMPARE(edit.typedText(), QStringLiteral("31122024"));
        QCOMPARE(edit.maxLength(), 10);

        edit.clear();
        QCOMPARE(edit.typedText(), QString());
        QCOMPARE(edit.displayText(), QStringLiteral("  /  /    "));
    }

    // A window that puts the focus in an empty box (not a click) must get what is typed next.
    void emptyBoxFocusedByTheProgramTakesTyping() {
        QWidget w;
        auto* outro = new QLineEdit(&w);
        auto* edit = new MaskedEdit(QStringLiteral("##/####"), &w);
        edit->setPromptChar(QLatin1Char(' '));
        edit->setTypedText(QString());  // as a window clears it: the cursor ends after the literals
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        outro->setFocus();
        edit->setFocus();
        QTRY_COMPARE(edit->cursorPosition(), 0);
        QTest::keyClicks(edit, QStringLiteral("102026"));
        QCOMPARE(edit->typedText(), QStringLiteral("102026"));
    }

    void upperCaseMaskTurnsLettersAndRefusesThemInDigitPlaces() {
        MaskedEdit edit(QStringLiteral(">AA.AAA.AAA/AAAA-##"));
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QStringLiteral("12abc34501dex3"));
        QCOMPARE(edit.typedText(), QStringLiteral("12ABC34501DE3"));
        edit.setTypedText(QStringLiteral("12abc34501de35"));
        QCOMPARE(edit.typedText(), QStringLiteral("12ABC34501DE35"));
    }

    void changingTheMaskKeepsTheTypedText() {
        MaskedEdit edit(QStringLiteral("##/##/####"));
        edit.setTypedText(QStringLiteral("01022024"));
        edit.setPromptChar(QLatin1Char(' '));
        QCOMPARE(edit.typedText(), QStringLiteral("01022024"));
        edit.setEditMask(QStringLiteral("########"));
        QCOMPARE(edit.displayText(), QStringLiteral("01022024"));
    }

    void enviaTeclaReachesTheTargetsKeyHandler() {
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
        for (const char* name : {"1.2.3.PDF", "Abc.Txt", "abc.chm", "zzz.exe"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(QFileInfo(vexqz::helpFileFor(QStringLiteral("1.2.3"), dir.path())).fileName(),
                 QStringLiteral("1.2.3.PDF"));
        // Text is preferred to CHM, which few Linux desktops open.
        QCOMPARE(QFileInfo(vexqz::helpFileFor(QStringLiteral("ABC "), dir.path())).fileName(),
                 QStringLiteral("Abc.Txt"));
        QCOMPARE(vexqz::helpFileFor(QStringLiteral("zzz"), dir.path()), QString());
        QCOMPARE(vexqz::helpFileFor(QStringLiteral("   "), dir.path()), QString());
        QVERIFY(!vexqz::openHelpFile(QString()));
    }
};

QTEST_MAIN(TstMaskedEdit)
#include "tst_maskededit.moc"
