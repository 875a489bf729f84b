// VEXQZ_BOTH_BACKENDS
// What a list shows is what its window writes. A choice changed by typing and Tab, by an arrow
// on the closed list or by a pick in the open list, then the write with the focus still on the
// list, stores the item on screen; a choice the field's check refuses is refused by the write,
// with the check's own message and the focus where the check puts it. A code typed in lower case
// and taken by Enter is the list's item, checked as such. The registers opened as the menu opens
// them on the demo database, a row looked up by its key, and the Reinf generator, whose run
// takes its classification as the list shows it, under the program's own application object,
// whose key handling every window shares.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/Application.h"
#include "frame/RegisterWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "reinf/events/frmMovQZRen.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

using namespace vexqz;
using namespace vexqz::test;

namespace {

// A register of the table: where its window is, the row it looks up and how its column is read.
struct Register {
    QString menu;
    QString key;        // typed into the key field, then Enter
    QString write;      // the button that writes the row
    QString read;       // the stored column of the row, one bound value: none
    QString restore;    // puts the row back as the demo has it
};

Register registerOf(const QString& name) {
    if (name == QLatin1String("participants"))
        return {QStringLiteral("mnuTabQZSEmp"), QStringLiteral("C00001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = 'C00001        '"),
                QStringLiteral("UPDATE QZSCadastroPJPF SET IndNatRetencao = '03', UF = 'SP' WHERE CODIGOEMP = '01' "
                               "AND CODPARTICIPANTE = 'C00001        '")};
    if (name == QLatin1String("units"))
        return {QStringLiteral("mnuTabUni"), QStringLiteral("0001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"), QString()};
    return {};
}

QWidget* focusNow() { return QApplication::focusWidget(); }

bool focusOn(const QWidget* control) {
    const QWidget* f = focusNow();
    return f && control && (f == control || control->isAncestorOf(f));
}

// Changes the list's choice by road: "tab", typed and then Tab; "enter", typed and then Enter;
// "down", the arrow on the closed list, which leaves the focus on it; "pick", the item whose text
// starts with typed, clicked in the open list.
void changeBy(QComboBox* lista, const QString& road, const QString& typed) {
    QWidget* alvo = lista->lineEdit() ? static_cast<QWidget*>(lista->lineEdit()) : lista;
    if (road == QLatin1String("down")) {
        QTest::keyClick(alvo, Qt::Key_Down);
        QVERIFY2(focusOn(lista), qPrintable(focusNow() ? focusNow()->objectName() : QStringLiteral("nothing")));
    } else if (road == QLatin1String("pick")) {
        lista->showPopup();
        QAbstractItemView* aberta = lista->view();
        QVERIFY(QTest::qWaitFor([aberta] { return aberta->isVisible(); }));
        const QModelIndex item = lista->model()->index(lista->findText(typed, Qt::MatchStartsWith), 0);
        QVERIFY(item.isValid());
        aberta->scrollTo(item);
        QTest::mouseClick(aberta->viewport(), Qt::LeftButton, {}, aberta->visualRect(item).center());
        QVERIFY(QTest::qWaitFor([aberta] { return !aberta->isVisible(); }));
    } else {
        if (auto* e = lista->lineEdit()) e->selectAll();
        QTest::keyClicks(alvo, typed);
        QTest::keyClick(alvo, road == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Return);
    }
}

}  // namespace

class TstListChoices : public QObject {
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

    void shownIsStored_data() {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("road");     // "tab": typed, then Tab; "down": the arrow; "pick": in the open list; "enter": typed, then Enter
        QTest::addColumn<QString>("typed");    // typed, or the item picked by its start
        QTest::addColumn<QString>("shown");    // the list's text after the road
        QTest::addColumn<QString>("message");  // told by the road or by the write
        QTest::addColumn<QString>("focus");    // after a refusal
        QTest::addColumn<QString>("stored");
        const QString indicador = QStringLiteral("txtIndNatRetencao");
        const QString invalido = QStringLiteral("Código indicador inválido, verifique e corrija");
        // The demo's C00001 holds 03.
        QTest::newRow("participant's indicator, typed and Tab")
            << "participants" << indicador << "IndNatRetencao" << "tab" << "01"
            << "01 - Retenção por Órgãos, Autarquias e Fundações Federais" << "" << "" << "01";
        QTest::newRow("participant's indicator, Down")
            << "participants" << indicador << "IndNatRetencao" << "down" << ""
            << "04 - Recolhimento por Sociedade Cooperativa" << "" << "" << "04";
        QTest::newRow("participant's indicator, picked")
            << "participants" << indicador << "IndNatRetencao" << "pick" << "05"
            << "05 - Retenção por Fabricante de Máquinas e Veículos" << "" << "" << "05";
        QTest::newRow("participant's indicator, typed and Enter")
            << "participants" << indicador << "IndNatRetencao" << "enter" << "99"
            << "99 - Outras Retenções" << "" << "" << "99";
        QTest::newRow("participant's indicator of no entry, refused by the write")
            << "participants" << indicador << "IndNatRetencao" << "tab" << "07" << "07" << invalido << indicador
            << "03";
        // A state typed in lower case is the list's item; the city of the row belongs to it.
        QTest::newRow("participant's state in lower case, Enter")
            << "participants" << "txtEstado" << "UF" << "enter" << "sp" << "SP" << "" << "" << "SP";
        QTest::newRow("participant's state of another registration, refused by the write")
            << "participants" << "txtEstado" << "UF" << "tab" << "RJ" << "RJ"
            << "Inscrição Estadual inválida para RJ." << "txtInscriçãoEstadual" << "SP";
        QTest::newRow("unit's state in lower case, Enter")
            << "units" << "txtEstado" << "ESTADO" << "enter" << "sp" << "SP" << "" << "" << "SP";
    }
    void shownIsStored() {
        QFETCH(QString, reg);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, road);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, stored);
        const Register r = registerOf(reg);
        const auto closing = qScopeGuard([this, r, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
            if (!r.restore.isEmpty()) gBancoDados().execute(r.restore);
        });
        const QString before = gBancoDados().scalar(r.read.arg(column)).toString().trimmed();

        QPointer<QWidget> window = WindowHost::openEntry(r.menu);
        settle();
        auto* w = qobject_cast<RegisterWindow*>(window.data());
        QVERIFY(w);
        // The main window active again: an open list closing may leave it inactive here.
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        m_desk.activate(w);
        // The row looked up by its key, as a user does.
        QLineEdit* chave = w->campoChave();
        chave->setFocus();
        QVERIFY(QTest::qWaitFor([chave] { return chave->hasFocus(); }));
        chave->selectAll();
        QTest::keyClicks(chave, r.key);
        QTest::keyClick(chave, Qt::Key_Return);
        settle();
        QVERIFY2(w->botao(r.write)->isEnabled(), qPrintable(m_desk.dialogs().messages().join(u'|')));
        m_desk.dialogs().clear();

        auto* lista = qobject_cast<QComboBox*>(w->controle(field));
        QVERIFY(lista);
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([lista] { return focusOn(lista); }));
        changeBy(lista, road, typed);
        settle();
        QCOMPARE(lista->currentText(), shown);
        // Only a refusal of the write is told: every road above is a value the check takes.
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());

        // Written with the focus where the road left it (no leaving of the list tidies it).
        m_desk.activate(w);
        w->botao(r.write)->click();
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), message);
        if (!focus.isEmpty())
            QVERIFY2(focusOn(w->controle(focus)), qPrintable(focusNow() ? focusNow()->objectName() : QStringLiteral("nothing")));
        const QString agora = gBancoDados().scalar(r.read.arg(column)).toString().trimmed();
        QCOMPARE(agora, stored);
        if (message.isEmpty()) QCOMPARE(lista->currentText().left(stored.size()), stored);
        else QCOMPARE(agora, before);
    }
    // The Reinf generator's run reads the classification the list shows, whatever road changed it;
    // one its check refuses stops the run with that check's message, the focus on the list.
    void runTakesTheShownChoice_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("taken");
        QTest::newRow("typed and Tab") << "tab" << "04" << "" << "04";
        QTest::newRow("Down on a list with no choice") << "down" << "" << "" << "01";
        QTest::newRow("picked") << "pick" << "06" << "" << "06";
        QTest::newRow("typed and Enter") << "enter" << "09" << "" << "09";
        QTest::newRow("typed, not a classification") << "tab" << "ab" << "Indicativo inválido, verifique e corrija" << "";
    }
    void runTakesTheShownChoice() {
        QFETCH(QString, road);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, taken);
        const auto closing = qScopeGuard([this, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
        });
        QPointer<QWidget> window = WindowHost::openEntry(QStringLiteral("mnuMovQZRen"));
        settle();
        auto* w = qobject_cast<frmMovQZRen*>(window.data());
        QVERIFY(w);
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        m_desk.activate(w);
        // Everything else the run checks, right: a file, a month, the contact and the software house.
        m_desk.dialogs().files << m_folder.filePath(QStringLiteral("REINF.xml"));
        w->escolheArquivo();
        w->txtInicial->setTypedText(QStringLiteral("01112026"));
        w->txtFinal->setTypedText(QStringLiteral("30112026"));
        w->txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaInicial->setText(QStringLiteral("901"));
        w->txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaSInicial->setText(QStringLiteral("902"));

        QComboBox* lista = w->txtClassTrib;
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([lista] { return focusOn(lista); }));
        changeBy(lista, road, typed);
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        // What "&Gera Arquivo" checks before its run, with the focus where the road left it.
        QCOMPARE(w->ValidaParametrosReinf(), message.isEmpty());
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), message);
        if (message.isEmpty()) {
            QCOMPARE(w->parametros().classTrib, taken);
            QCOMPARE(lista->currentText().left(2), taken);
        } else {
            QVERIFY(focusOn(lista));
        }
    }
};

// The program's own application object, whose key handling is what a user meets.
int main(int argc, char** argv) {
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstListChoices tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_list_choices.moc"
