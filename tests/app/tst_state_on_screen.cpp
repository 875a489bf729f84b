// What the buttons and fields say about the row on screen, on the demo database as a user has
// it: the write buttons over a row stand only while that row is the row read (a key typed
// without its Enter, then a grid's double click, reads nothing); a sub-window that rewrote the
// row on screen (an import replacing it) leaves the window showing the row as it now stands,
// ready to be changed; a browse over a table with no row reads nothing and describes nothing.
// VEXQZ_BOTH_BACKENDS
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "frame/SubWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/documents/JanelaNotaMestre.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_state_on_screen {
using namespace vexqz;
using namespace vexqz::test;

namespace {

QString textOf(const QLineEdit* e) {
    if (const auto* m = qobject_cast<const MaskedEdit*>(e)) return m->typedText();
    return e->text();
}
void setTextOf(QLineEdit* e, const QString& t) {
    if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setTypedText(t);
    else e->setText(t);
}

bool enabled(QWidget* window, const char* button) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromUtf8(button));
    return b && b->isEnabled();
}

QList<QPointer<QWidget>> newWindows(Desk& desk, const QList<QPointer<QWidget>>& before) {
    QList<QPointer<QWidget>> out;
    for (const QPointer<QWidget>& w : desk.openWindows())
        if (w && !before.contains(w)) out << w;
    return out;
}

// Every box's text by name, without the blanks a key is padded with.
QMap<QString, QString> boxes(QWidget* window) {
    QMap<QString, QString> out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && e->isVisible()) out.insert(e->objectName(), e->text().trimmed());
    return out;
}

}  // namespace

class TstStateOnScreen : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;

private slots:
    void initTestCase() {
        registerAllWindows();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        QVERIFY(QDir::setCurrent(m_folder.path()));
        const QString failed = m_desk.start(QSize(1366, 768));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { m_desk.stop(); }
    void cleanup() {
        m_desk.closeNew({}, nullptr);
        m_desk.dialogs().clear();
    }

    // The key of a stored row typed back after "&Limpar" without its last Enter, then a double
    // click on the first detail grid: nothing is read, so neither "&Alterar" nor "&Excluir"
    // stands over the blank window; the last Enter reads the row and they do. The credits open
    // the detail window of the stored credit the key names (it takes only the key); a note,
    // whose header on screen is not the stored note's, opens nothing and the user is told why.
    void writeButtonsFollowTheRowRead_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("key");   // the key boxes in Enter order
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("opens");
        QTest::newRow("service notes") << "mnuMovQZSNfs"
                                       << QStringList{"txtUnidade", "txtCodParticipante", "txtNumeroNota", "txtSerie"}
                                       << "grdItensNFS" << false;
        QTest::newRow("goods notes") << "mnuMovQZSNfp"
                                     << QStringList{"txtUnidade", "txtCodParticipante", "txtTipoDocumento",
                                                    "txtNumeroNota", "txtSerie"}
                                     << "grdItensNFS" << false;
        const QStringList credito{"txtReferencia", "txtCodTrib"};
        QTest::newRow("PIS/Pasep credits") << "mnuMovQZSApurPIS" << credito << "grdItensNFS" << true;
        QTest::newRow("Cofins credits") << "mnuMovQZSApurCOF" << credito << "grdItensNFS" << true;
    }
    void writeButtonsFollowTheRowRead() {
        QFETCH(QString, menu);
        QFETCH(QStringList, key);
        QFETCH(QString, grid);
        QFETCH(bool, opens);
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY(window);
        QList<QLineEdit*> boxes;
        QStringList stored;
        for (const QString& n : key) {
            auto* e = window->findChild<QLineEdit*>(n);
            QVERIFY2(e, qPrintable(n));
            boxes << e;
            stored << textOf(e);
        }
        QVERIFY2(!stored.constLast().isNull() && !textOf(boxes.constFirst()).trimmed().isEmpty(), "no row shown");

        auto* limpar = window->findChild<QAbstractButton*>(QStringLiteral("cmdLimpar"));
        QVERIFY(limpar && reachable(limpar));
        limpar->click();
        settle();
        for (int i = 0; i < boxes.size(); ++i) setTextOf(boxes[i], stored[i]);

        auto* g = window->findChild<FlexGrid*>(grid);
        QVERIFY(g && reachable(g));
        const QPoint cell = firstCell(g);
        QVERIFY(cell.x() >= 0);
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        m_desk.dialogs().clear();
        doubleClick(g->viewport(), cell);
        settle();
        QVERIFY(!enabled(window, "cmdAlterar"));
        QVERIFY(!enabled(window, "cmdExcluir"));
        if (opens) {
            QCOMPARE(newWindows(m_desk, before).size(), 1);
            QCOMPARE(m_desk.dialogs().messages(), QStringList());
            m_desk.closeNew(before, nullptr);
            settle();
        } else {
            QVERIFY2(newWindows(m_desk, before).isEmpty(), "a detail window opened under a header not read");
            QCOMPARE(m_desk.dialogs().messages(), QStringList{docs::kMsgNotaNaoLida});
        }
        QVERIFY(window->isEnabled());

        boxes.constLast()->setFocus();
        QTest::keyClick(boxes.constLast(), Qt::Key_Return);
        settle();
        QVERIFY(enabled(window, "cmdAlterar"));
        QVERIFY(enabled(window, "cmdExcluir"));
        QVERIFY(!enabled(window, "cmdIncluir"));
    }

    // A register's row read by its key; a sub-window of the register rewrites it, as an import
    // replacing it does. Back, the window shows the row as stored and "&Alterar" stores the
    // screen over it (no "changed by another user").
    void backFromASubWindowTheRowAsItNowIs_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("own goods-note lines") << "mnuMovZQNotaPJI" << "QZFisNFPJI" << "DESCRICAO"
                                              << "DESCRICAO DA LINHA IMPORTADA";
        QTest::newRow("IN86 participants") << "mnuTabQZEmp" << "QZCadastroPJPF" << "RAZAOSOCIAL"
                                           << "RAZAO SOCIAL IMPORTADA";
    }
    void backFromASubWindowTheRowAsItNowIs() {
        QFETCH(QString, menu);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY(window);
        // The key's Enter reads the row browsed to.
        QLineEdit* chave = nullptr;
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->property("campo").toString() == QStringLiteral("txtCódigo") ||
                e->objectName() == QStringLiteral("txtCódigo"))
                chave = e;
        QVERIFY2(chave && reachable(chave), chave ? qPrintable(chave->objectName()) : "no key");
        chave->setFocus();
        QTest::keyClick(chave, Qt::Key_Return);
        settle();
        QVERIFY(enabled(window, "cmdAlterar"));
        for (const QString& t : boxes(window)) QVERIFY(t.trimmed() != value);

        auto* sub = new QWidget;
        abreSubJanela(window, sub);
        settle();
        QVERIFY(!window->isEnabled());
        gBancoDados().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE CODIGOEMP = ?").arg(table, column),
                              {value, gSessao().gCodigoEmp});
        QPointer<QWidget> gone(sub);
        sub->close();
        QTRY_VERIFY(!gone);
        settle();
        QVERIFY(window->isEnabled());

        bool shown = false;
        for (const QString& t : boxes(window)) shown = shown || t.trimmed() == value;
        QVERIFY2(shown, "the row is not shown as it now stands");
        QVERIFY(enabled(window, "cmdAlterar"));
        m_desk.dialogs().clear();
        window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"))->click();
        settle();
        // Stored without a word: neither "changed by another user" nor anything else.
        QVERIFY2(m_desk.dialogs().messages().isEmpty(), qPrintable(m_desk.dialogs().messages().join(QLatin1Char('\n'))));
    }

    // A postal code reads the same in every window that holds one.
    void postalCodeShownAlike_data() {
        QTest::addColumn<QString>("menu");
        for (const char* m : {"mnuTabEmp", "mnuTabUni", "mnuTabQZEmp", "mnuTabQZSEmp", "mnuTabQZCEP"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void postalCodeShownAlike() {
        QFETCH(QString, menu);
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY(window);
        auto* cep = window->findChild<MaskedEdit*>(QStringLiteral("txtCEP"));
        QVERIFY(cep);
        cep->setTypedText(QStringLiteral("01310100"));
        QCOMPARE(cep->editMask(), kPostalCodeMask);
        QCOMPARE(cep->text(), QStringLiteral("01310-100"));
        QCOMPARE(cep->typedText(), QStringLiteral("01310100"));
    }

    // The postal-code register lists its codes in the form its key shows them, and a double
    // click on one puts that code (its 8 digits) back in the key.
    void postalCodeListedAsItsKey() {
        QPointer<QWidget> window = m_desk.openWithRow(QStringLiteral("mnuTabQZCEP"));
        QVERIFY(window);
        auto* cep = window->findChild<MaskedEdit*>(QStringLiteral("txtCEP"));
        QVERIFY(cep);
        const QString shown = cep->text();
        const QString typed = cep->typedText();
        QCOMPARE(typed.size(), 8);
        QCOMPARE(shown, typed.left(5) + QLatin1Char('-') + typed.mid(5));
        auto* g = window->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
        QVERIFY(g && reachable(g));
        int linha = -1;
        for (int r = 0; r < g->rows(); ++r)
            if (g->textMatrix(r, 0) == shown) linha = r;
        QVERIFY2(linha >= 0, qPrintable(QStringLiteral("%1 is not listed as %2").arg(typed, shown)));

        // Another code half typed over it: the double click puts the listed one in whole.
        cep->setTypedText(typed.left(5));
        g->scrollTo(g->model()->index(linha, 0));
        QPoint cell = firstCell(g);
        QVERIFY(cell.x() >= 0);
        cell.setY(g->rowViewportPosition(linha) + g->rowHeight(linha) / 2);
        doubleClick(g->viewport(), cell);
        settle();
        QCOMPARE(cep->typedText(), typed);
        QCOMPARE(cep->text(), shown);
        QVERIFY(enabled(window, "cmdAlterar"));
    }

    // "&Anterior" and "&Próximo" over a table that another station emptied while a row of it was
    // shown: the key keeps the register's wrap values and no row counts as read, so nothing can
    // be changed or deleted; the descriptions beside the key describe what the key shows (blank:
    // no unit or item is named by a wrap value), and every key box shows its value whole (twenty
    // "Z"s are wider than twenty digits).
    void browseOverAnEmptyTable_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("start");          // the box a user confirms first, if any
        QTest::addColumn<QString>("wrapHigh");       // the first key box after "&Anterior"
        QTest::addColumn<QStringList>("keyBoxes");
        QTest::addColumn<QStringList>("descriptions");   // the first describes the row shown
        const QStringList inventario{"txtUnidade", "txtDataMovimento", "txtNaturezaDoc", "txtMercadoria"};
        const QStringList insumos{"txtUnidade", "txtDataInicio", "txtProduto", "txtInsumo"};
        for (const char* b : {"cmdAnterior", "cmdPróximo"}) {
            QTest::addRow("inventory, %s", b) << "mnuMovQZESTInv" << "QZEstInv" << QString::fromUtf8(b) << "txtUnidade"
                                              << "ZZZZZZZZ" << inventario
                                              << QStringList{"lblDescUnidade", "lblDescNatOper", "txtDescriçãoMerc"};
            QTest::addRow("inputs per product, %s", b)
                << "mnuMovQZESTPro" << "QZEstProduto" << QString::fromUtf8(b) << "txtUnidade" << "ZZZZZZZZ" << insumos
                << QStringList{"lblDescUnidade", "txtDescriçãoMerc", "txtDescriçãoInsumo"};
            // The account is described by the key's own check, not by the frame's label.
            QTest::addRow("monthly balances, %s", b)
                << "mnuMovQZCTBSald" << "QZCtbSaldo" << QString::fromUtf8(b) << QString() << QString(28, u'Z')
                << QStringList{"txtCódigoConta"} << QStringList{"txtDescriçãoConta"};
        }
    }
    void browseOverAnEmptyTable() {
        QFETCH(QString, menu);
        QFETCH(QString, table);
        QFETCH(QString, button);
        QFETCH(QString, start);
        QFETCH(QString, wrapHigh);
        QFETCH(QStringList, keyBoxes);
        QFETCH(QStringList, descriptions);
        QPointer<QWidget> window = WindowHost::openEntry(menu);
        settle();
        QVERIFY(window);
        if (!start.isEmpty()) {
            auto* primeiro = window->findChild<QLineEdit*>(start);
            QVERIFY(primeiro);
            // Confirmed as a user starts.
            primeiro->setFocus();
            QTest::keyClick(primeiro, Qt::Key_Return);
            settle();
            QVERIFY(!primeiro->text().trimmed().isEmpty());
        }
        // A row shown, its descriptions beside the key.
        auto* b = window->findChild<QAbstractButton*>(button);
        QVERIFY(b && reachable(b));
        auto* proximo = window->findChild<QAbstractButton*>(QStringLiteral("cmdPróximo"));
        QVERIFY(proximo);
        proximo->click();
        settle();
        auto descricao = [&](const QString& nome) {
            auto* l = window->findChild<QLabel*>(nome);
            return l ? l->text() : QStringLiteral("(no %1)").arg(nome);
        };
        QVERIFY(!descricao(descriptions.constFirst()).trimmed().isEmpty());

        // Another station takes the company's rows away (they come back after, for the next rows).
        const QString empresa = gSessao().gCodigoEmp;
        const QString fora = empresa == u"ZX" ? QStringLiteral("ZY") : QStringLiteral("ZX");
        const QString move = QStringLiteral("UPDATE %1 SET CODIGOEMP = ? WHERE CODIGOEMP = ?").arg(table);
        gBancoDados().execute(move, {fora, empresa});
        const auto devolve = qScopeGuard([&] { gBancoDados().execute(move, {empresa, fora}); });
        b->click();
        settle();
        if (button == u"cmdAnterior") {
            auto* k = window->findChild<QLineEdit*>(keyBoxes.constFirst());
            QVERIFY(k);
            QCOMPARE(k->text(), wrapHigh);
        }
        QVERIFY(!enabled(window, "cmdAlterar"));
        QVERIFY(!enabled(window, "cmdExcluir"));
        for (const QString& nome : std::as_const(descriptions)) QCOMPARE(descricao(nome), QString());
        for (const QString& nome : std::as_const(keyBoxes)) {
            auto* e = window->findChild<QLineEdit*>(nome);
            QVERIFY2(e, qPrintable(nome));
            // The room QLineEdit draws its text in: its contents, less its margins and the two
            // pixels it keeps each side.
            QStyleOptionFrame opt;
            opt.initFrom(e);
            opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
            const QMargins m = e->textMargins();
            const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() -
                             m.right() - 2 * 2;
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= room,
                     qPrintable(QStringLiteral("%1 \"%2\" in %3 px").arg(nome, e->text()).arg(room)));
        }
    }
};

VEXQZ_TEST_MAIN(TstStateOnScreen)

}  // namespace in_tst_state_on_screen
#include "tst_state_on_screen.moc"
