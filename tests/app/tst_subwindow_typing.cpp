// What the user typed in a register window while one of its sub-windows was open (the import
// chooser, left by "&Voltar", or the file generator, left by "&Fim"), over a row that changed
// meanwhile. Another station's change never takes the place of the typing: back, the typing
// is there, no word yet, and "&Alterar" tells the row was changed and keeps the other
// station's row. A row this station rewrote while the sub-window was open (what an import run
// from it does) is shown as it now stands, and the user is told so. With nobody writing,
// "&Alterar" after the sub-window writes the typing without a word, and so does a second
// "&Alterar". The registers are found as the user meets them: every IN86 register with an
// import chooser or a file generator, and the IN86 participants register; the field typed in
// is the register's first free text (no check, no look-up), the one another station writes.
// VEXQZ_BOTH_BACKENDS
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/MenuTree.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

using namespace vexqz;
using namespace vexqz::test;

namespace {

const QString kDigitado = QStringLiteral("DIGITADO");
const QString kDeB = QStringLiteral("DE B");
const QString kDaImportacao = QStringLiteral("IMPORTOU");

// The first field of the window a user types free text in: stored as typed, no check of its
// own, no look-up, wide enough for the values written here.
const Field* textoLivre(const RegisterWindow& w) {
    for (const Field& f : w.config().fields) {
        if (f.kind != FieldKind::Text || f.column.isEmpty() || f.keyPart || f.readOnly || f.validator ||
            !f.descriptionSql.isEmpty() || !f.lookupSql.isEmpty() || f.digitsOnly || f.number || f.storedAs ||
            f.width < kDigitado.size())
            continue;
        auto* e = qobject_cast<QLineEdit*>(w.controle(f.name));
        if (e && reachable(e) && !e->isReadOnly()) return &f;
    }
    return nullptr;
}

QList<QPointer<QWidget>> novas(Desk& desk, const QList<QPointer<QWidget>>& antes) {
    QList<QPointer<QWidget>> out;
    for (const QPointer<QWidget>& w : desk.openWindows())
        if (w && !antes.contains(w)) out << w;
    return out;
}

QStringList menusComSubjanela() {
    QStringList out;
    for (const MenuEntry& e : menuTree())
        if (!e.group && e.number.startsWith(QLatin1String("1.3.1.")) && WindowRegistry::instance().has(e.control))
            out << e.control;
    out << QStringLiteral("mnuTabQZEmp");
    return out;
}

// Writes value into column of the row the window read, through db.
void reescreve(Database& db, const RegisterWindow& w, const QString& coluna, const QString& valor) {
    const RowAsRead::Where& onde = w.ondeLida();
    const int n = db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(onde.table, coluna, onde.condition),
                             QVariantList{valor} + onde.params);
    QCOMPARE(n, 1);
}

QString guardado(const RegisterWindow& w, const QString& coluna) {
    const RowAsRead::Where& onde = w.ondeLida();
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, onde.table, onde.condition), onde.params)
        .toString()
        .trimmed();
}

}  // namespace

class TstSubwindowTyping : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_pasta;
    Desk m_desk;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typingAcrossSubwindow_data();
    void typingAcrossSubwindow();
};

void TstSubwindowTyping::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    QVERIFY(QDir::setCurrent(m_pasta.path()));
    const QString falha = m_desk.start(QSize(1366, 768));
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void TstSubwindowTyping::cleanupTestCase() { m_desk.stop(); }

void TstSubwindowTyping::typingAcrossSubwindow_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("abre");       // the button that opens the sub-window
    QTest::addColumn<QString>("fecha");      // the sub-window's button that closes it
    QTest::addColumn<QString>("quem");       // who rewrites the row meanwhile: "outra", "esta", "ninguem"
    for (const QString& menu : menusComSubjanela()) {
        const QList<QPointer<QWidget>> antes = m_desk.openWindows();
        QPointer<QWidget> aberta = m_desk.openWithRow(menu);
        auto* w = qobject_cast<RegisterWindow*>(aberta.data());
        QString abre;
        for (const char* b : {"cmdImportar", "cmdExportação"}) {
            auto* botao = w ? w->findChild<QAbstractButton*>(QString::fromUtf8(b)) : nullptr;
            if (botao && reachable(botao)) {
                abre = QString::fromUtf8(b);
                break;
            }
        }
        const bool serve = w && !w->ondeLida().isNull() && textoLivre(*w) && !abre.isEmpty();
        m_desk.closeNew(antes, nullptr);
        if (!serve) continue;
        for (const char* quem : {"outra", "esta", "ninguem"})
            QTest::addRow("%s %s", qPrintable(menu), quem) << menu << abre << QStringLiteral("cmdFim")
                                                          << QString::fromLatin1(quem);
    }
}

void TstSubwindowTyping::typingAcrossSubwindow() {
    QFETCH(QString, menu);
    QFETCH(QString, abre);
    QFETCH(QString, fecha);
    QFETCH(QString, quem);
    const QList<QPointer<QWidget>> inicio = m_desk.openWindows();
    QPointer<QWidget> aberta = m_desk.openWithRow(menu);
    auto* w = qobject_cast<RegisterWindow*>(aberta.data());
    QVERIFY(w);
    m_desk.activate(w);
    // The row browsed to is read as the user reads it: Enter on its key.
    auto* chave = qobject_cast<QLineEdit*>(
        w->controle(w->config().keyControlName.isEmpty() ? QStringLiteral("txtCódigo") : w->config().keyControlName));
    QVERIFY(chave);
    chave->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chave, Qt::Key_Return);
    settle();
    m_desk.dialogs().clear();
    const Field* campo = textoLivre(*w);
    QVERIFY(campo);
    const QString coluna = campo->column;
    auto* caixa = qobject_cast<QLineEdit*>(w->controle(campo->name));
    caixa->setFocus(Qt::MouseFocusReason);
    caixa->setText(kDigitado);
    settle();

    const QList<QPointer<QWidget>> antes = m_desk.openWindows();
    auto* botao = w->findChild<QAbstractButton*>(abre);
    botao->setFocus(Qt::MouseFocusReason);
    botao->click();
    settle();
    const QList<QPointer<QWidget>> sub = novas(m_desk, antes);
    QVERIFY2(!sub.isEmpty(), "no sub-window opened");
    QVERIFY(!w->isEnabled());
    if (quem == QLatin1String("outra")) {
        std::unique_ptr<Database> b = m_db.openSecond();
        reescreve(*b, *w, coluna, kDeB);
    } else if (quem == QLatin1String("esta")) {
        reescreve(gBancoDados(), *w, coluna, kDaImportacao);
    }
    m_desk.dialogs().clear();
    auto* fim = sub.constFirst()->findChild<QAbstractButton*>(fecha);
    QVERIFY(fim && reachable(fim));
    fim->click();
    QTRY_VERIFY(novas(m_desk, antes).isEmpty());
    settle();
    QVERIFY(w->isEnabled());

    if (quem == QLatin1String("esta")) {
        // Rewritten from this window: shown as it now stands, and told.
        QCOMPARE(caixa->text().trimmed(), kDaImportacao);
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), kMsgRegistroRegravado);
    } else {
        // The typing stays, and nothing is said before the user saves.
        QCOMPARE(caixa->text(), kDigitado);
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        auto* alterar = w->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
        QVERIFY(alterar && alterar->isEnabled());
        alterar->click();
        settle();
        if (quem == QLatin1String("outra")) {
            QCOMPARE(m_desk.dialogs().messages().join(u'|'), kMsgRegistroAlterado);
            QCOMPARE(guardado(*w, coluna), kDeB);
            // The other station's row is on screen now, and read: a change goes through.
            QCOMPARE(caixa->text().trimmed(), kDeB);
        } else {
            QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
            QCOMPARE(guardado(*w, coluna), kDigitado);
            // Changed twice by the one user: never taken for another station's change.
            if (alterar->isEnabled()) {
                caixa->setText(kDeB);
                alterar->click();
                settle();
                QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
                QCOMPARE(guardado(*w, coluna), kDeB);
            }
        }
    }
    m_desk.closeNew(inicio, nullptr);
    m_desk.dialogs().clear();
}

QTEST_MAIN(TstSubwindowTyping)
#include "tst_subwindow_typing.moc"
