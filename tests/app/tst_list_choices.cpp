// VEXQZ_BOTH_BACKENDS
// What a list shows is what its window writes. A choice changed by typing and Tab, by an arrow
// on the closed list or by a pick in the open list, then the write with the focus still on the
// list, stores the item on screen; a choice the field's check refuses is refused by the write,
// with the check's own message and the focus where the check puts it. A code typed in lower case
// and taken by Enter is the list's item, checked as such. The registers opened as the menu opens
// them on the demo database, a row looked up by its key; and the runs whose parameters a list
// gives (the Reinf generator, an import's parameter window), under the program's own
// application object, whose key handling every window shares.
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
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "reinf/events/frmMovQZRen.h"
#include "sped/registers/other/frmMovQZSOutRetIer.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_list_choices {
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
    QString setup = {}; // makes the row what the case needs, before the window opens
};

Register registerOf(const QString& name) {
    if (name == QLatin1String("participants"))
        return {QStringLiteral("mnuTabQZSEmp"), QStringLiteral("C00001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = 'C00001        '"),
                QStringLiteral("UPDATE QZSCadastroPJPF SET IndNatRetencao = '03', UF = 'SP' WHERE CODIGOEMP = '01' "
                               "AND CODPARTICIPANTE = 'C00001        '")};
    if (name == QLatin1String("items"))
        return {QStringLiteral("mnuTabQZSItm"), QStringLiteral("SERV0001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = 'SERV0001            '"),
                QStringLiteral("UPDATE QZSCadastroItem SET TIPOATVITEM = '09' WHERE CODIGOEMP = '01' "
                               "AND CODIGOITEM = 'SERV0001            '")};
    if (name == QLatin1String("IN86 participants"))
        return {QStringLiteral("mnuTabQZEmp"), QStringLiteral("00000000000001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM QZCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = '00000000000001'"),
                QStringLiteral("UPDATE QZCadastroPJPF SET PAIS = 'BRASIL              ' WHERE CODIGOEMP = '01' "
                               "AND CODPARTICIPANTE = '00000000000001'")};
    if (name == QLatin1String("units"))
        return {QStringLiteral("mnuTabUni"), QStringLiteral("0001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"), QString()};
    // The demo's units are none of the Simples: 0001 made one, its regime the second.
    if (name == QLatin1String("Simples units"))
        return {QStringLiteral("mnuTabUni"), QStringLiteral("0001"), QStringLiteral("cmdAlterar"),
                QStringLiteral("SELECT %1 FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"),
                QStringLiteral("UPDATE UNIDADE SET SIMPLES = 'N', RegTribSimples = '0' WHERE CODIGOEMP = '01' "
                               "AND CODIGO = '0001    '"),
                QStringLiteral("UPDATE UNIDADE SET SIMPLES = 'S', RegTribSimples = '2' WHERE CODIGOEMP = '01' "
                               "AND CODIGO = '0001    '")};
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
    } else if (road == QLatin1String("append")) {
        // A click in the text leaves the cursor at its end; what is typed goes after the item.
        if (lista->currentIndex() < 0) lista->setCurrentIndex(0);
        lista->lineEdit()->end(false);
        QTest::keyClicks(alvo, typed);
        QTest::keyClick(alvo, Qt::Key_Tab);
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

    // Closes the windows a case opened and puts the register's row back as the demo has it.
    auto closingAfter(const Register& r) {
        return qScopeGuard([this, r, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
            if (!r.restore.isEmpty()) gBancoDados().execute(r.restore);
        });
    }

    // The register's row looked up by its key, as a user does, and the focus on its list.
    void openOnList(const Register& r, const QString& field, RegisterWindow*& w, QComboBox*& lista) {
        if (!r.setup.isEmpty()) gBancoDados().execute(r.setup);
        QPointer<QWidget> window = WindowHost::openEntry(r.menu);
        settle();
        w = qobject_cast<RegisterWindow*>(window.data());
        QVERIFY(w);
        // The main window active again: an open list closing may leave it inactive here.
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        m_desk.activate(w);
        QLineEdit* chave = w->campoChave();
        chave->setFocus();
        QVERIFY(QTest::qWaitFor([chave] { return chave->hasFocus(); }));
        chave->selectAll();
        QTest::keyClicks(chave, r.key);
        QTest::keyClick(chave, Qt::Key_Return);
        settle();
        QVERIFY2(w->botao(r.write)->isEnabled(), qPrintable(m_desk.dialogs().messages().join(u'|')));
        m_desk.dialogs().clear();
        lista = qobject_cast<QComboBox*>(w->controle(field));
        QVERIFY(lista);
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([lista] { return focusOn(lista); }));
    }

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
        // Read by its first two characters, the text was once stored as 03 without a word.
        QTest::newRow("participant's indicator with more typed after it, refused by the write")
            << "participants" << indicador << "IndNatRetencao" << "append" << "05"
            << "03 - Retenção por Pessoas Jurídicas de Direito Privado05" << invalido << indicador << "03";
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
        const auto closing = closingAfter(r);
        const QString before = gBancoDados().scalar(r.read.arg(column)).toString().trimmed();
        RegisterWindow* w = nullptr;
        QComboBox* lista = nullptr;
        openOnList(r, field, w, lista);
        if (QTest::currentTestFailed()) return;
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
    // Enter on a list whose text is none of its items refuses it in the field's own words and
    // leaves it as typed, the focus on the list; the write refuses it again and stores nothing.
    // An item typed in another case is the item. The indicator's text was once read by its first
    // two characters: "03 - …Privado05" and "03 - Ret" were stored as 03 without a word.
    void enterRefusesATextOfNoItem_data() {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");     // the list's text when Enter is pressed
        QTest::addColumn<QString>("message");  // at Enter, and again at the write
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("atWrite");  // what the write tells, when it is not message alone
        const QString indicador = QStringLiteral("txtIndNatRetencao");
        const QString invalido = QStringLiteral("Código indicador inválido, verifique e corrija");
        const QString privado = QStringLiteral("03 - Retenção por Pessoas Jurídicas de Direito Privado");
        QTest::newRow("indicator, an item with more typed after it")
            << "participants" << indicador << "IndNatRetencao" << privado + "05" << invalido << "03" << "";
        QTest::newRow("indicator, the start of an item")
            << "participants" << indicador << "IndNatRetencao" << "05 - Ret" << invalido << "03" << "";
        QTest::newRow("indicator, an item and a blank")
            << "participants" << indicador << "IndNatRetencao" << "99 - Outras Retenções " << "" << "99" << "";
        QTest::newRow("indicator, an item in another case")
            << "participants" << indicador << "IndNatRetencao" << "05 - RETENÇÃO POR FABRICANTE DE MÁQUINAS E VEÍCULOS"
            << "" << "05" << "";
        // The item's type takes a code typed by hand; an item with more typed after it is none.
        const QString tipo = QStringLiteral("txtTipoItem");
        const QString tipoInvalido = QStringLiteral("Tipo de Item inválido, verifique e corrija");
        QTest::newRow("item's type, a code alone") << "items" << tipo << "TIPOATVITEM" << "7" << "" << "7" << "";
        QTest::newRow("item's type, an item with more typed after it")
            << "items" << tipo << "TIPOATVITEM" << "08 - Ativo Imobilizado1" << tipoInvalido << "09" << "";
        QTest::newRow("item's type, the start of an item")
            << "items" << tipo << "TIPOATVITEM" << "10 - Out" << tipoInvalido << "09" << "";
        QTest::newRow("participant's state in lower case") << "participants" << "txtEstado" << "UF" << "sp" << "" << "SP" << "";
        // A code with more typed after it is no item: read by its first characters, "0405" was
        // once stored as 04 and "0005" as 00 without a word.
        QTest::newRow("indicator, a code with more typed after it")
            << "participants" << indicador << "IndNatRetencao" << "0405" << invalido << "03" << "";
        QTest::newRow("indicator, its code alone") << "participants" << indicador << "IndNatRetencao" << "04" << ""
                                                   << "04" << "";
        QTest::newRow("indicator, a stranger text")
            << "participants" << indicador << "IndNatRetencao" << "Retenção" << invalido << "03" << "";
        QTest::newRow("item's type, a code with more typed after it")
            << "items" << tipo << "TIPOATVITEM" << "0005" << tipoInvalido << "09" << "";
        // The Simples regime is its list's first character: "105" was once stored as 1.
        const QString regime = QStringLiteral("txtRegSimples");
        const QString regimeInvalido = QStringLiteral("Regime de Apuração Tributária inválido, verifique e corrija");
        QTest::newRow("Simples regime, a code with more typed after it")
            << "Simples units" << regime << "RegTribSimples" << "105" << regimeInvalido << "2" << "";
        QTest::newRow("Simples regime, an item with more typed after it")
            << "Simples units" << regime << "RegTribSimples" << "1-Dos tributos federais e municipal pelo SN 3"
            << regimeInvalido << "2" << "";
        QTest::newRow("Simples regime, its code alone") << "Simples units" << regime << "RegTribSimples" << "3" << ""
                                                        << "3" << "";
        // The country's check refuses a text of no item in its words and the typed text stays:
        // it once became the mark the check read instead, "?". The write tells it once, in its
        // own words: it once told "País inválido" before them.
        QTest::newRow("IN86 participant's country, an item with more typed after it")
            << "IN86 participants" << "txtPais" << "PAIS" << "BRASIL05" << "País inválido" << "BRASIL"
            << "Verifique o pais.";
    }
    void enterRefusesATextOfNoItem() {
        QFETCH(QString, reg);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, atWrite);
        const Register r = registerOf(reg);
        const auto closing = closingAfter(r);
        RegisterWindow* w = nullptr;
        QComboBox* lista = nullptr;
        openOnList(r, field, w, lista);
        if (QTest::currentTestFailed()) return;
        // What inline completion would add, taken away: the text as the user leaves it.
        lista->lineEdit()->setText(text);
        QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), message);
        if (!message.isEmpty()) {
            QVERIFY2(focusOn(lista), qPrintable(focusNow() ? focusNow()->objectName() : QStringLiteral("nothing")));
            QCOMPARE(lista->currentText().trimmed(), text.trimmed());
        }
        m_desk.dialogs().clear();
        m_desk.activate(w);
        w->botao(r.write)->click();
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), atWrite.isEmpty() ? message : atWrite);
        QCOMPARE(gBancoDados().scalar(r.read.arg(column)).toString().trimmed(), stored);
        if (!message.isEmpty()) QCOMPARE(lista->currentText().trimmed(), text.trimmed());
    }

    // A run reads the choice its list shows, whatever road changed it: the Reinf generator's
    // classification, the withholdings import's declarant; one the check refuses stops the run
    // with that check's message, the focus on the list.
    void runTakesTheShownChoice_data() {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("taken");
        const QString reinf = QStringLiteral("Reinf generator");
        const QString importacao = QStringLiteral("withholdings import");
        QTest::newRow("Reinf classification, typed and Tab") << reinf << "tab" << "04" << "" << "04";
        QTest::newRow("Reinf classification, Down on no choice") << reinf << "down" << "" << "" << "01";
        QTest::newRow("Reinf classification, picked") << reinf << "pick" << "06" << "" << "06";
        QTest::newRow("Reinf classification, typed and Enter") << reinf << "enter" << "09" << "" << "09";
        QTest::newRow("Reinf classification of no entry")
            << reinf << "tab" << "ab" << "Indicativo inválido, verifique e corrija" << "";
        QTest::newRow("Reinf classification with more typed after it")
            << reinf << "append" << "5" << "Indicativo inválido, verifique e corrija" << "";
        QTest::newRow("import's declarant, typed and Tab") << importacao << "tab" << "1" << "" << "1";
        QTest::newRow("import's declarant, Down") << importacao << "down" << "" << "" << "1";
        QTest::newRow("import's declarant, picked") << importacao << "pick" << "1" << "" << "1";
        // A list that takes no typing: a key of no entry leaves its choice.
        QTest::newRow("import's declarant, a key of no entry") << importacao << "tab" << "7" << "" << "0";
    }
    void runTakesTheShownChoice() {
        QFETCH(QString, run);
        QFETCH(QString, road);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, taken);
        const auto closing = qScopeGuard([this, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
        });
        QComboBox* lista = nullptr;
        std::function<bool()> verifica;     // what the run checks first
        std::function<QString()> tomado;    // what the run then reads
        QPointer<QWidget> window;
        if (run == QLatin1String("Reinf generator")) {
            window = WindowHost::openEntry(QStringLiteral("mnuMovQZRen"));
            auto* w = qobject_cast<frmMovQZRen*>(window.data());
            QVERIFY(w);
            // Everything else the run checks, right: a file, a month, the contact and the software house.
            m_desk.dialogs().files << m_folder.filePath(QStringLiteral("REINF.xml"));
            w->escolheArquivo();
            w->txtInicial->setTypedText(QStringLiteral("01112026"));
            w->txtFinal->setTypedText(QStringLiteral("30112026"));
            w->txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
            w->txtCodigoEmpresaInicial->setText(QStringLiteral("901"));
            w->txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
            w->txtCodigoEmpresaSInicial->setText(QStringLiteral("902"));
            lista = w->txtClassTrib;
            verifica = [w] { return w->ValidaParametrosReinf(); };
            tomado = [w] { return w->parametros().classTrib; };
        } else {
            // The import's parameters as its window takes them, its declarant at the first entry.
            auto* w = new frmMovQZSOutRetIer;
            w->setAttribute(Qt::WA_DeleteOnClose);
            window = w;
            w->txtUnidade->setText(QStringLiteral("0001"));
            w->txtInicial->setTypedText(QStringLiteral("01102026"));
            w->txtFinal->setTypedText(QStringLiteral("31102026"));
            w->txtTipoEmpresaInicial->setText(QStringLiteral("C"));
            w->txtTipoEmpresaFinal->setText(QStringLiteral("T"));
            w->txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
            w->txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
            w->txtIndCondDecl->setCurrentIndex(0);
            w->txtOrigem->setCurrentIndex(0);
            w->show();
            lista = w->txtIndCondDecl;
            verifica = [w] { return w->validaTudo(); };
            tomado = [w] { return w->parametros().indCondDecl; };
        }
        settle();
        window->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        m_desk.activate(window);
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([lista] { return focusOn(lista); }));
        changeBy(lista, road, typed);
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        // What the run checks before it starts, with the focus where the road left it.
        QCOMPARE(verifica(), message.isEmpty());
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), message);
        if (message.isEmpty()) {
            QCOMPARE(tomado(), taken);
            QCOMPARE(lista->currentText().left(taken.size()), taken);
        } else {
            QVERIFY(focusOn(lista));
        }
    }

    // A stored code that no item of its list carries shows as it is, without a word when the row
    // shows: such a code once showed as an empty list, or as the item of the row shown before.
    // The write judges it by the list's own check, in its words, and keeps the row as stored.
    void storedCodeOfNoItemShows_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");   // SELECT of the stored code
        QTest::addColumn<QString>("setup");    // stores the code no item carries
        QTest::addColumn<QString>("restore");  // the demo's rows again
        QTest::addColumn<QString>("message");  // told by the write
        QTest::newRow("Reinf process's status")
            << "mnuMovQZRPr" << "txtStatusEv"
            << "SELECT StatusEv FROM QZSRfContPr WHERE CODIGOEMP = '01' AND TipoProcesso = '1'"
            << "UPDATE QZSRfContPr SET StatusEv = '7' WHERE CODIGOEMP = '01'"
            << "UPDATE QZSRfContPr SET StatusEv = CASE WHEN TipoProcesso = '2' THEN '1' ELSE '2' END "
               "WHERE CODIGOEMP = '01'"
            << "Status inválido, verifique e corrija";
        QTest::newRow("CPRB month's incidence")
            << "mnuMovQZSRegApur" << "txtCodTrib" << "SELECT CODTRIB FROM QZSRegACPrev WHERE CODIGOEMP = '01'"
            << "UPDATE QZSRegACPrev SET CODTRIB = '7' WHERE CODIGOEMP = '01'"
            << "UPDATE QZSRegACPrev SET CODTRIB = '2' WHERE CODIGOEMP = '01'"
            << "Código indicador da incidência tributária no período inválido, verifique e corrija";
        QTest::newRow("unit's Simples regime")
            << "mnuTabUni" << "txtRegSimples"
            << "SELECT RegTribSimples FROM UNIDADE WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"
            << "UPDATE UNIDADE SET SIMPLES = 'S', RegTribSimples = '7' WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"
            << "UPDATE UNIDADE SET SIMPLES = 'N', RegTribSimples = '0' WHERE CODIGOEMP = '01' AND CODIGO = '0001    '"
            << "Regime de Apuração Tributária inválido, verifique e corrija";
    }
    void storedCodeOfNoItemShows() {
        QFETCH(QString, menu);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, setup);
        QFETCH(QString, restore);
        QFETCH(QString, message);
        const auto closing = qScopeGuard([this, restore, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
            gBancoDados().execute(restore);
        });
        gBancoDados().execute(setup);
        m_desk.dialogs().clear();
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY(window);
        auto* lista = window->findChild<QComboBox*>(field);
        QVERIFY(lista);
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        // On screen: typed into a list that takes typing, or shown while no item is chosen.
        const QString shown = lista->isEditable() || lista->currentIndex() >= 0 ? lista->currentText()
                                                                               : lista->placeholderText();
        QCOMPARE(shown.trimmed(), QStringLiteral("7"));
        QCOMPARE(listCode(lista), QStringLiteral("7"));
        // Its key read as a user reads it, which shows the row again: "&Alterar" offered.
        window->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        m_desk.activate(window);
        QVERIFY2(readKeyOfRow(*window), qPrintable(m_desk.dialogs().messages().join(u'|') + u'@' +
                                                   (focusNow() ? focusNow()->objectName() : QString())));
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        QCOMPARE(listCode(lista), QStringLiteral("7"));
        window->findChild<QPushButton*>(QStringLiteral("cmdAlterar"))->click();
        settle();
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), message);
        QVERIFY2(focusOn(lista), qPrintable(focusNow() ? focusNow()->objectName() : QStringLiteral("nothing")));
        QCOMPARE(gBancoDados().scalar(column).toString().trimmed(), QStringLiteral("7"));
    }
};

// The program's own application object, whose key handling is what a user meets.
// The program's own application, as the program starts it.
VEXQZ_TEST_MAIN_WITH(TstListChoices, QTEST_QAPP_SETUP(Application))

}  // namespace in_tst_list_choices
#include "tst_list_choices.moc"
