// Which item a list shows, asked in one place by every check and write: a text is an item when it
// is the item's whole text or its code alone, whatever the case and the blanks around it; a code
// of no entry (one word no longer than the list's codes) is left to the window's check; anything
// else is no item, whatever item its text begins with.
#include <QComboBox>
#include <QtTest>

#include "platform/Keys.h"
#include "support/TestMain.h"

namespace in_tst_list_item {
using namespace vexqz;

namespace {
const QStringList kNaturezas{QStringLiteral("0 - Operações de vendas"), QStringLiteral("1 - Operações de vendas, adquirente"),
                             QStringLiteral("2 - Operações de compras"), QStringLiteral("9 - Outras")};
const QStringList kIndicadores{QStringLiteral("01 - Retenção por órgãos"), QStringLiteral("02 - Retenção por demais"),
                               QStringLiteral("04 - Retenção por outros"), QStringLiteral("99 - Outros")};
const QStringList kRegimes{QString(19, QLatin1Char(' ')), QStringLiteral("1-Dos tributos federais"),
                           QStringLiteral("2-Dos tributos federais pelo SN")};
const QStringList kPaises{QStringLiteral("BRASIL"), QStringLiteral("ARGENTINA")};
const QStringList kPartilhados{QStringLiteral("1 - Um"), QStringLiteral("1 - Outro um")};
}  // namespace

class tst_list_item : public QObject {
    Q_OBJECT
private slots:
    void itemShown_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");     // the item the list shows (-1: none)
        QTest::addColumn<QString>("code");  // what a window reads of it ("?": no item)
        const QString none = kNoItem;
        QTest::newRow("a code alone") << kNaturezas << "2" << 2 << "2";
        QTest::newRow("a code with blanks around it") << kNaturezas << "  9 " << 3 << "9";
        QTest::newRow("an item's whole text, in another case") << kNaturezas << "9 - OUTRAS" << 3 << "9";
        QTest::newRow("a code with more typed") << kNaturezas << "05" << -1 << none;
        QTest::newRow("an item's text with more typed") << kNaturezas << "2 - Operações de compras05" << -1 << none;
        QTest::newRow("an item's start cut") << kNaturezas << "2 - Opera" << -1 << none;
        QTest::newRow("a stranger text") << kNaturezas << "Zq Wx" << -1 << none;
        QTest::newRow("a code of no entry, the check's to judge") << kNaturezas << "7" << -1 << "7";
        QTest::newRow("nothing") << kNaturezas << "" << -1 << "";
        QTest::newRow("a two-digit code") << kIndicadores << "04" << 2 << "04";
        QTest::newRow("a two-digit code with more typed") << kIndicadores << "0405" << -1 << none;
        QTest::newRow("a two-digit code of no entry") << kIndicadores << "07" << -1 << "07";
        QTest::newRow("a code joined by a dash") << kRegimes << "2" << 2 << "2";
        QTest::newRow("a code joined by a dash, more typed") << kRegimes << "105" << -1 << none;
        QTest::newRow("a name") << kPaises << "brasil" << 0 << "BRASIL";
        QTest::newRow("a name with more typed, the check's to judge") << kPaises << "BRASIL05" << -1 << "BRASIL05";
        QTest::newRow("a code two items share") << kPartilhados << "1" << -1 << "1";
    }
    void itemShown() {
        QFETCH(QStringList, items);
        QFETCH(QString, typed);
        QFETCH(int, item);
        QFETCH(QString, code);
        QComboBox list;
        list.setEditable(true);
        list.setInsertPolicy(QComboBox::NoInsert);
        list.addItems(items);
        list.setCurrentIndex(-1);
        list.setEditText(typed);
        QCOMPARE(listItem(&list), item);
        QCOMPARE(listCode(&list), code);
        QCOMPARE(listTextToCheck(&list) == kNoItem, code == kNoItem);
        // Asking changes nothing on screen.
        QCOMPARE(list.currentText(), typed);
    }
};

VEXQZ_TEST_MAIN(tst_list_item)

}  // namespace in_tst_list_item
#include "tst_list_item.moc"
