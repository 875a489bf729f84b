// The value rules of the typed fields: what a field shows for a stored value, what it stores
// for a shown one, the kind's own check, and the width that shows a field's characters whole.
#include <QLineEdit>
#include <QtTest>

#include "frame/FieldControls.h"
#include "frame/Fields.h"
#include "support/TestMain.h"

// Runs tables of sample values through the three conversions of a field and measures a real line
// edit. Storing and showing are checked as one round trip, so the text a row expects back may
// differ from the text it started with. Showing is then checked alone, for values that storing
// never yields, and the check is judged by both its message and the text it leaves behind. The
// tables share no state: each row carries its own complete field, built by one helper and adjusted
// where a row needs a special flag.
Q_DECLARE_METATYPE(vexqz::Field)

namespace in_tst_fields {
using namespace vexqz;

namespace {

// The defaults give an unpadded field of width 0 over a text column, so a row names just the
// settings its case depends on. Flags and conversion functions are set on the returned copy.
Field campo(FieldKind kind, DateColumn column = DateColumn::Text, Pad pad = Pad::None, int width = 0) {
    return Field{.name = QStringLiteral("txt"), .kind = kind, .width = width, .pad = pad, .dateColumn = column};
}

}  // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// which fills its rows first. Renaming one without the other breaks the pair.
class tst_fields : public QObject {
    Q_OBJECT

private slots:
    void storedAndShown_data() {
        // A custom type can be a column only because Field is declared as a metatype above.
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shownBack");
        const Field textDate = campo(FieldKind::Date);
        const Field columnDate = campo(FieldKind::Date, DateColumn::Date);
        QTest::newRow("text date") << textDate << "15032024" << QVariant(QStringLiteral("20240315")) << "15032024";
        // A two-digit year is completed on storing, so 150324 becomes 20240315 and comes back with
        // all eight digits.
        QTest::newRow("text date, short year") << textDate << "150324" << QVariant(QStringLiteral("20240315")) << "15032024";
        // With zero padding a blank date is stored as eight zeros, and those zeros must read back
        // as blank, not as a date.
        QTest::newRow("blank text date, zero-filled") << campo(FieldKind::Date, DateColumn::Text, Pad::Zero) << ""
                                                      << QVariant(QStringLiteral("00000000")) << "";
        QTest::newRow("date column") << columnDate << "01012020" << QVariant(QDate(2020, 1, 1)) << "01012020";
        // The separators of an empty mask count as blank. The expected value is a null that still
        // has the date type.
        QTest::newRow("blank date column is null") << columnDate << "  /  /    "
                                                   << QVariant(QMetaType(QMetaType::QDate)) << "";
        // Next to a comma the point only groups thousands; in the next row, where it stands alone,
        // it is the decimal mark.
        QTest::newRow("amount, pt-BR") << campo(FieldKind::Amount) << "1.234,5" << QVariant(QStringLiteral("1234.50"))
                                       << "1.234,50";
        // Half a cent rounds away from zero, below zero too: -0.005 becomes -0.01.
        QTest::newRow("amount, point") << campo(FieldKind::Amount) << "-0.005" << QVariant(QStringLiteral("-0.01"))
                                       << "-0,01";
        QTest::newRow("blank amount is zero") << campo(FieldKind::Amount) << "" << QVariant(QStringLiteral("0.00"))
                                              << "0,00";
        QTest::newRow("signed amount, pt-BR") << campo(FieldKind::Amount) << "-1.234,56"
                                              << QVariant(QStringLiteral("-1234.56")) << "-1.234,56";
        Field kept = campo(FieldKind::Date, DateColumn::Text, Pad::Zero);
        // The flag skips the calendar check but still reorders the parts: 31022024 is stored as
        // 20240231 and shown as 31022024 again.
        kept.dateAsStored = true;
        QTest::newRow("date kept as stored") << kept << "15032024" << QVariant(QStringLiteral("20240315")) << "15032024";
        QTest::newRow("no such day kept, reordered") << kept << "31022024" << QVariant(QStringLiteral("20240231"))
                                                     << "31022024";
        QTest::newRow("blank date kept as zeros") << kept << "" << QVariant(QStringLiteral("00000000")) << "";
        Field count = campo(FieldKind::Text);
        // The field's own functions take the place of the conversion by kind: " 3 " is trimmed and
        // stored as the integer 3, not as text.
        count.shownAs = [](const QVariant& v) { return QString::number(v.toLongLong()); };
        count.storedAs = [](const QString& v) { return QVariant(v.trimmed().toInt()); };
        QTest::newRow("count, own conversion") << count << " 3 " << QVariant(3) << "3";
        // Quantities carry three decimals and rates four, against two for amounts.
        QTest::newRow("quantity") << campo(FieldKind::Quantity) << "2,5" << QVariant(QStringLiteral("2.500")) << "2,500";
        QTest::newRow("rate") << campo(FieldKind::Rate) << "1,65" << QVariant(QStringLiteral("1.6500")) << "1,6500";
        // Zeros fill on the left up to the width, so 42 in 5 becomes 00042; blanks fill on the
        // right and are kept when shown.
        QTest::newRow("code, zero fill") << campo(FieldKind::Code, DateColumn::Text, Pad::Zero, 5) << "42"
                                         << QVariant(QStringLiteral("00042")) << "00042";
        QTest::newRow("text, blank fill") << campo(FieldKind::Text, DateColumn::Text, Pad::Blank, 4) << "ab"
                                          << QVariant(QStringLiteral("ab  ")) << "ab  ";
    }
    void storedAndShown() {
        QFETCH(Field, field);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        QFETCH(QString, shownBack);
        const QVariant s = fields::stored(field, shown);
        // Nullness is compared apart because two variants can hold equal values, such as empty
        // text, while only one of them is null.
        QCOMPARE(s.isNull(), stored.isNull());
        QCOMPARE(s, stored);
        // Shows the value just stored rather than the row's expected one, which closes the round
        // trip.
        QCOMPARE(fields::shown(field, s), shownBack);
    }

    // Stored values no write of the field gives: null numbers, damaged dates of an import.
    void shownOfStored_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        Field zeroAmount = campo(FieldKind::Amount);
        zeroAmount.nullAsZero = true;
        Field zeroQuantity = campo(FieldKind::Quantity);
        zeroQuantity.nullAsZero = true;
        Field kept = campo(FieldKind::Date);
        kept.dateAsStored = true;
        const QVariant null(QMetaType(QMetaType::QString));
        QTest::newRow("null amount blank") << campo(FieldKind::Amount) << null << "";
        QTest::newRow("null amount as zero") << zeroAmount << null << "0,00";
        QTest::newRow("null quantity as zero") << zeroQuantity << null << "0,000";
        // The flag replaces nulls only; a value that is present is formatted as usual.
        QTest::newRow("amount as zero keeps its value") << zeroAmount << QVariant(QStringLiteral("-12.5")) << "-12,50";
        // Month 13 makes this no date, so it shows as blank; the next row keeps it and merely
        // reorders it to 01132024.
        QTest::newRow("damaged date dropped") << campo(FieldKind::Date) << QVariant(QStringLiteral("20241301")) << "";
        QTest::newRow("damaged date as stored") << kept << QVariant(QStringLiteral("20241301")) << "01132024";
        // Too short to split into day, month and year, the text is shown trimmed and in its stored
        // order.
        QTest::newRow("short date as stored") << kept << QVariant(QStringLiteral(" 2024 ")) << "2024";
        QTest::newRow("zero date blank") << kept << QVariant(QStringLiteral("00000000")) << "";
        QTest::newRow("blank date blank") << kept << QVariant(QStringLiteral("        ")) << "";
    }
    void shownOfStored() {
        QFETCH(Field, field);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(fields::shown(field, stored), shown);
    }

    // An empty message means the value was accepted. The normalised column holds the text after
    // the check: completed when accepted, and as typed in the refused rows.
    void check_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("message");
        Field required = campo(FieldKind::Date);
        required.blankMessage = QStringLiteral("Data deverá ser informada.");
        QTest::newRow("valid date") << campo(FieldKind::Date) << "290224" << "29022024" << "";
        QTest::newRow("no such day") << campo(FieldKind::Date) << "30022024" << "30022024"
                                     << "Data inválida. Verifique e corrija.";
        QTest::newRow("blank date allowed") << campo(FieldKind::Date) << "" << "" << "";
        QTest::newRow("blank date refused") << required << "" << "" << "Data deverá ser informada.";
        QTest::newRow("amount") << campo(FieldKind::Amount) << "1234,567" << "1.234,57" << "";
        QTest::newRow("letters") << campo(FieldKind::Amount) << "12a" << "12a" << "Valor inválido, verifique e corrija";
        // QChar::isDigit is true for digits of other scripts too, so a test built on it alone
        // would let these through.
        QTest::newRow("Arabic-Indic digits") << campo(FieldKind::Amount) << QStringLiteral("\u0661\u0662,5")
                                             << QStringLiteral("\u0661\u0662,5") << "Valor inválido, verifique e corrija";
        QTest::newRow("full-width digit among ASCII") << campo(FieldKind::Amount) << QStringLiteral("1\uFF12")
                                                      << QStringLiteral("1\uFF12") << "Valor inválido, verifique e corrija";
        QTest::newRow("exponent") << campo(FieldKind::Rate) << "1e3" << "1e3" << "Valor inválido, verifique e corrija";
        QTest::newRow("beyond the range") << campo(FieldKind::Amount) << "99999999999999999" << "99999999999999999"
                                          << "Valor inválido, verifique e corrija";
        // The apostrophe becomes a blank before the padding, so A'B turns into three characters
        // and one blank is added to reach 4.
        QTest::newRow("code apostrophe") << campo(FieldKind::Code, DateColumn::Text, Pad::Blank, 4) << "A'B" << "A B "
                                         << "";
        // Copied from the required date, so the blank row proves that the flag silences even a
        // blank message that is set. The short date also stays 300224, not expanded.
        Field own = required;
        own.ownCheck = true;
        Field ownAmount = campo(FieldKind::Amount);
        ownAmount.ownCheck = true;
        QTest::newRow("own check: blank left to the window") << own << "" << "" << "";
        QTest::newRow("own check: no such day left to the window") << own << "300224" << "300224" << "";
        QTest::newRow("own check: letters left to the window") << ownAmount << "12a" << "12a" << "";
        QTest::newRow("blank code padded") << campo(FieldKind::Code, DateColumn::Text, Pad::Zero, 3) << "" << "000"
                                           << "";
    }
    void check() {
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QFETCH(QString, message);
        // The check rewrites its argument in place, so it gets a copy and the outcome is read from
        // that.
        QString v = typed;
        QCOMPARE(fields::check(field, v), message);
        QCOMPARE(v, normalised);
    }

    // A field sized for n characters shows n of the widest digits with no scrolling: the text
    // from its first character to its last spans exactly its own width on screen.
    void widthShowsEveryCharacter_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("two-digit code") << "88";
        QTest::newRow("participant code") << "00000000000003";
        QTest::newRow("process number") << "10880720001202611000";
        QTest::newRow("access key") << QString(44, QLatin1Char('8'));
    }
    void widthShowsEveryCharacter() {
        QFETCH(QString, texto);
        QLineEdit e;
        // The width is worked out from the character count alone, before any text is set.
        e.setFixedWidth(lineEditWidth(&e, int(texto.size())));
        e.setText(texto);
        // QLineEdit keeps its cursorRect protected; the input method query gives the same position
        // from outside. The rectangle is wider than the caret, hence the use of its centre.
        auto cursor = [&e] { return e.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
        e.setCursorPosition(0);
        const int inicio = cursor().center().x();
        e.setCursorPosition(int(texto.size()));
        const int fim = cursor().center().x();
        // In a box too narrow, moving the cursor to the end scrolls the text left, and the
        // distance between both positions falls short of the text's width.
        QCOMPARE(fim - inicio, e.fontMetrics().horizontalAdvance(texto));
        QVERIFY(cursor().right() <= e.contentsRect().right());
    }
};

VEXQZ_TEST_MAIN(tst_fields)

}  // namespace in_tst_fields
#include "tst_fields.moc"
