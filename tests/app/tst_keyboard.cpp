// The registers driven from the keyboard alone, opened as the menu opens them on the demo
// database with the first stored row shown. Tab, pressed from the first key field, reaches every
// control in the window's own order, a grid being one stop, and comes back to the first. Alt and
// a letter reach the active window's buttons before the menu bar: a letter one enabled button
// holds presses it, a letter two hold moves the focus between them, and a letter no button holds
// opens the menu bar's entry. Every window opens with the focus on the first stop of its chain.
// An option group is one stop, entered on its chosen option (the first when none is chosen), and
// every arrow steps to the next or previous option of the group, wrapping, and selects it.
// On SQLite only: what is driven is the widgets, the same on both backends. The program's own
// application object, whose key handling every window shares.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "frame/Application.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/Keys.h"
#include "shell/MDIMainLog.h"
#include "shell/MainWindow.h"
#include "shell/frmPrimeiroAcesso.h"
#include "shell/frmTrocaSenha.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_keyboard {
using namespace vexqz;
using namespace vexqz::test;

namespace {

// The name a stop of the chain goes by: the nearest named control, a list's or a grid's inner
// widget taking its owner's name.
QString stopName(QWidget* w, QWidget* window, const QStringList& named) {
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (named.contains(p->objectName())) return p->objectName();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether Tab passes it over in the state shown: off (hidden or disabled), or a choice of an
// exclusive group, which is reached through the one chosen, or through the first when none is.
bool passedOver(QWidget* w) {
    if (!w || !reachable(w)) return true;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QList<QAbstractButton*> group = optionGroup(b);
        if (group.size() > 1 && optionEntered(group) != b) return true;
    }
    return false;
}

// Whether Tab can stop on it now.
bool tabStop(QWidget* w) { return !passedOver(w) && (w->focusPolicy() & Qt::TabFocus); }

QWidget* focusNow() { return QApplication::focusWidget(); }

// The first control Tab can stop on in the window's chain.
QWidget* firstStop(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && tabStop(w) && !w->focusProxy()) return w;
    return nullptr;
}

// Whether the focus is on control (or inside it: a list's edit, a grid's view).
bool focusOn(QWidget* control) {
    QWidget* f = focusNow();
    return f && control && (f == control || control->isAncestorOf(f) || f->focusProxy() == control);
}

// The caption of the option the focus is on, or the name of the control that has it.
QString optionOrName(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) return b->text();
    return w ? w->objectName() : QStringLiteral("nothing");
}

// The caption of the option of options that is selected; their captions when not one is.
QString selectedOf(const QList<QPointer<QAbstractButton>>& options) {
    QStringList on;
    for (const QPointer<QAbstractButton>& o : options)
        if (o && o->isChecked()) on << o->text();
    return on.size() == 1 ? on.constFirst() : QStringLiteral("[") + on.join(u'|') + u']';
}

QString nameOf(QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    if (!w->objectName().isEmpty()) return w->objectName();
    QString inside;
    for (QWidget* p = w->parentWidget(); p && inside.isEmpty(); p = p->parentWidget()) inside = p->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" in ") + inside;
}

// The exclusive option groups of a window: its button groups and its sets of auto-exclusive
// options under one parent, with two options or more shown and enabled.
QList<QList<QRadioButton*>> optionGroups(QWidget* window) {
    QList<QList<QRadioButton*>> out;
    QSet<QRadioButton*> seen;
    for (QRadioButton* r : window->findChildren<QRadioButton*>()) {
        if (seen.contains(r) || !reachable(r)) continue;
        QList<QRadioButton*> group;
        for (QRadioButton* o : window->findChildren<QRadioButton*>()) {
            const bool together = r->group() ? o->group() == r->group()
                                             : !o->group() && o->autoExclusive() && o->parentWidget() == r->parentWidget();
            if (together && reachable(o)) group << o;
        }
        for (QRadioButton* o : std::as_const(group)) seen.insert(o);
        if (group.size() > 1 && (r->group() ? r->group()->exclusive() : r->autoExclusive())) out << group;
    }
    return out;
}

// Selects none of the group's options, as a window shows a group it leaves to the user.
void selectNone(const QList<QRadioButton*>& group) {
    QButtonGroup* g = group.constFirst()->group();
    if (g) g->setExclusive(false);
    for (QRadioButton* o : group) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    if (g) g->setExclusive(true);
}

}  // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;

    // Presses Tab from the first control of order until the focus comes back to it; answers
    // what went otherwise than order says.
    QStringList walk(QWidget* window, const QStringList& order, bool whole = false) {
        QStringList out;
        auto* first = window->findChild<QWidget*>(order.constFirst());
        if (!first) return {QStringLiteral("no control ") + order.constFirst()};
        m_desk.activate(window);
        first->setFocus(Qt::TabFocusReason);
        // An option takes it on its group's chosen one: the chain goes round to that.
        const auto entered = [&] {
            auto* b = qobject_cast<QAbstractButton*>(first);
            auto* f = qobject_cast<QAbstractButton*>(focusNow());
            return b && f && optionGroup(b).contains(f);
        };
        if (!QTest::qWaitFor([&] { return first->isAncestorOf(focusNow()) || focusNow() == first || entered(); }))
            return {QStringLiteral("the first control never took the focus")};
        const QString start = stopName(focusNow(), window, order);
        QStringList stops;
        bool back = false;
        for (int i = 0; i < 200 && !back; ++i) {
            QTest::keyClick(focusNow(), Qt::Key_Tab);
            settle();
            QWidget* f = focusNow();
            if (!f || !window->isAncestorOf(f)) {
                out << QStringLiteral("Tab left the window after ") + stops.value(stops.size() - 1, order.constFirst());
                return out;
            }
            const QString name = stopName(f, window, order);
            back = name == start;
            if (!back && stops.contains(name)) {
                out << QStringLiteral("Tab came back to ") + name + QStringLiteral(" before the first control: ") +
                           stops.join(u' ');
                return out;
            }
            if (!back) stops << name;
        }
        if (!back) return {QStringLiteral("Tab never came back: ") + stops.join(u' ')};
        // The whole chain: every stop, and no other, in the order's order; a control of the order
        // that is off now (a button of another state) is passed over, one that Tab never stops on
        // is missed. The options of a group may share one name: the group is one stop, whichever
        // of them Tab takes.
        if (whole) {
            QStringList expected;
            for (const QString& n : order) {
                const QList<QWidget*> named = window->findChildren<QWidget*>(n);
                const bool options = named.size() > 1 && qobject_cast<QRadioButton*>(named.constFirst());
                const auto stop = [options](QWidget* w) { return options ? reachable(w) : !passedOver(w); };
                if (named.isEmpty()) out << QStringLiteral("no control ") + n;
                else if (n == order.constFirst() || std::any_of(named.cbegin(), named.cend(), stop)) expected << n;
            }
            if (QStringList{order.constFirst()} + stops != expected)
                out << QStringLiteral("stops: ") + order.constFirst() + u' ' + stops.join(u' ');
            return out;
        }
        // The stops the order names, in its order; every control it names that Tab can stop on.
        int at = 0;
        for (const QString& s : std::as_const(stops)) {
            const int i = int(order.indexOf(s));
            if (i < 0) continue;
            if (i < at) out << s + QStringLiteral(" reached after ") + order.at(at);
            at = qMax(at, i);
        }
        for (const QString& n : order.mid(1)) {
            auto* w = window->findChild<QWidget*>(n);
            if (!w) out << QStringLiteral("no control ") + n;
            else if (tabStop(w) && !stops.contains(n)) out << n + QStringLiteral(" never reached");
        }
        if (!out.isEmpty()) out << QStringLiteral("stops: ") + stops.join(u' ');
        return out;
    }

    // Closes, when the test ends whatever its outcome, the windows opened since: a failure leaves
    // the next rows their windows.
    auto closingWhatOpens() {
        return qScopeGuard([this, before = m_desk.openWindows()] {
            m_desk.closeNew(before, nullptr);
            m_desk.dialogs().clear();
        });
    }

private slots:
    void initTestCase() {
        registerAllWindows();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        QVERIFY(QDir::setCurrent(m_folder.path()));
        // Keys, focus and places: nothing here looks at what is drawn.
        const QString failed = m_desk.start(QSize(1366, 768), Desk::Drawing::Off);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { m_desk.stop(); }

    // Enter on a focused button of a dialog presses it, as Space does, where Enter in the
    // dialog's fields moves from field to field and no button is its default: the sign-in and the
    // first access (OK checks the fields and tells what is missing; Cancelar closes), and the
    // password change, whose OK is its default.
    void enterPressesADialogsButton_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("closed");
        for (const char* d : {"MDIMainLog", "frmPrimeiroAcesso", "frmTrocaSenha"}) {
            QTest::addRow("%s, OK", d) << d << "cmdOK" << true << false;
            QTest::addRow("%s, Cancelar", d) << d << "cmdCancelar" << false << true;
        }
    }
    void enterPressesADialogsButton() {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(bool, told);
        QFETCH(bool, closed);
        std::unique_ptr<QDialog> d;
        if (dialog == QLatin1String("MDIMainLog")) d = std::make_unique<MDIMainLog>();
        else if (dialog == QLatin1String("frmPrimeiroAcesso")) d = std::make_unique<frmPrimeiroAcesso>();
        else d = std::make_unique<frmTrocaSenha>(QStringLiteral("DEMO"));
        m_desk.dialogs().clear();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto* b = d->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focusNow(), static_cast<QWidget*>(b));
        QTest::keyClick(b, Qt::Key_Return);
        settle();
        QCOMPARE(!m_desk.dialogs().messages().isEmpty(), told);
        QCOMPARE(!d->isVisible(), closed);
        if (closed) QCOMPARE(d->result(), int(QDialog::Rejected));
        m_desk.dialogs().clear();
        // The desk active again, as after a sign-in: the walks that follow start from it.
        d.reset();
        m_desk.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_desk.main()));
    }

    void tabChain_data() {
        QTest::addColumn<QString>("menu");
        // A window the menu window opens: by a double click on its grid, or by the buttons named
        // "cmd..." of the windows each opens in turn.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("order");
        // Whether the order is the whole chain, every stop of it, or the stops it names among others.
        QTest::addColumn<bool>("whole");
        const auto row = [](const char* name, const char* menu, const char* opened, const char* order) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(opened)
                                << QString::fromUtf8(order).split(u' ', Qt::SkipEmptyParts) << false;
        };
        const auto whole = [](const char* name, const char* menu, const char* opened, const char* order) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(opened)
                                << QString::fromUtf8(order).split(u' ', Qt::SkipEmptyParts) << true;
        };
        // The buttons of a register: "&Excluir" before "&Alterar", or after it.
        const char* botoesCodigos =
            "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo";
        const char* botoesCadastro =
            "cmdIncluir cmdAlterar cmdExcluir cmdLimpar cmdFim cmdAnterior cmdPróximo";
        const auto comBotoes = [](const char* antes, const char* botoes, const char* depois) {
            return (QByteArray(antes) + ' ' + botoes + ' ' + depois);
        };
        // The whole chains: code tables with an option group or a field after the buttons, the
        // query windows (their grid, which their rules leave out, last), the check windows, the
        // service-note lines and complements.
        whole("retention codes", "mnuTabRef", "",
              comBotoes("OptGrupo0 txtCódigo txtDescrição", botoesCodigos, "grdconsulta").constData());
        whole("chart of accounts' complements", "mnuTabQZSPrc", "",
              comBotoes("txtContaPlano txtContaRFB txtCGC txtDescrição txtDescriçãoContaRFB", botoesCodigos,
                        "grdconsulta").constData());
        whole("federal services", "mnuTabQZSServFed", "",
              comBotoes("txtCodServGrp txtCodServFed txtDescrição", botoesCodigos, "txtDescServGrp grdconsulta")
                  .constData());
        whole("authorisation query", "mnuTabConPer", "",
              "txtEmpresaInicial txtEmpresaFinal txtMatriculaInicial txtMatriculaFinal txtFuncaoInicial "
              "txtFuncaoFinal cmdConsultar cmdLimpar cmdFim grdconsulta");
        whole("active connections query", "mnuConTabCon", "",
              "txtMatriculaInicial txtMatriculaFinal txtFuncaoInicial txtFuncaoFinal cmdConsultar cmdLimpar cmdFim "
              "grdconsulta");
        whole("monthly balances: the closing sign a stop", "mnuMovQZCTBSald", "",
              "txtDataAtual txtCódigoConta txtValorSaldoIni txtSinalIni txtValorSaldoDeb txtValorSaldoCre "
              "txtValorSaldoFin txtSinalFin cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo "
              "cmdAnterior cmdImportar cmdExportação");
        whole("check of own note headers", "mnuConQZFISNotaPJm", "",
              "txtUnidade txtInicial txtFinal chkNFEntrada chkNFSaida txtCodigoInicial txtCodigoFinal "
              "txtCodigoSecInicial txtCodigoSecFinal txtCodigoTerInicial txtCodigoTerFinal chkModDocumento "
              "chkCodigoParticipante chkTransportadora chkItens chkTotalItens txtCampo cmdConsultar cmdLimpar cmdFim");
        whole("check of own withheld-tax complements", "mnuConQZFISNotaPJmC", "",
              "txtUnidade txtInicial txtFinal chkNFEntrada chkNFSaida txtCodigoInicial txtCodigoFinal "
              "txtCodigoSecInicial txtCodigoSecFinal chkMestre cmdConsultar cmdLimpar cmdFim");
        const char* botoesNotas =
            "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo cmdImportar cmdExportação";
        whole("own service lines: the date after the buttons", "mnuMovZQNotaSrI", "",
              comBotoes("txtUnidade txtSerie txtNumeroNota txtLinha txtMercadoria txtObservacao txtValorTotalServ "
                        "txtValorTotalDesc txtPercISS txtBCISS txtValorISS",
                        botoesNotas, "txtDataEmissão").constData());
        whole("third parties' service lines: the date after the buttons", "mnuMovZQNotaSrTI", "",
              comBotoes("txtUnidade txtCodParticipante txtSerie txtNumeroNota txtLinha txtMercadoria txtObservacao "
                        "txtValorTotalServ txtValorTotalDesc txtPercISS txtBCISS txtValorISS",
                        botoesNotas, "txtDataEmissão").constData());
        whole("own service line complement: the total after the buttons", "mnuMovZQNotaSrIPC", "",
              comBotoes("txtUnidade txtSerie txtNumeroNota txtLinha txtDataAprop txtSTribPIS txtPercPIS txtBCPIS "
                        "txtBCPISQtd txtPercPISQtd txtValorPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS "
                        "txtBCCOFINSQtd txtPercCOFINSQtd txtValorCOFINS",
                        botoesNotas, "txtValorTotalMerc").constData());
        whole("third parties' service line complement: the total after the buttons", "mnuMovZQNotaSrTIPCe", "",
              comBotoes("txtUnidade txtCodParticipante txtSerie txtNumeroNota txtLinha txtDataAprop txtSTribPIS "
                        "txtPercPIS txtBCPIS txtBCPISQtd txtPercPISQtd txtValorPIS txtValorTEPIS txtValorTIPIS "
                        "txtValorNTIPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS txtBCCOFINSQtd txtPercCOFINSQtd "
                        "txtValorCOFINS txtValorTECOFINS txtValorTICOFINS txtValorNTICOFINS",
                        botoesNotas, "txtValorTotalMerc").constData());
        // Companies, units, users and the address tables: their fields in the order given, then the
        // buttons (and the grid) in the window's own order where no other is given.
        whole("units", "mnuTabUni", "",
              "txtCódigo txtNome txtNomeAbrev txtCGC txtIES txtInscriçãoMunicipal txtCEP txtEndereço txtBairro "
              "txtCidade txtEstado txtRespEst txtTelefone_1 txtRamal_1 txtFax_1 txtRamal_Fax_1 txtRespBan "
              "txtTelefone_2 txtRamal_2 txtFax_2 txtRamal_Fax_2 txtRegTrib txtCodigoLY chkIncCult chkSimples "
              "txtRegSimples txtPercTribSimples txtEMail cmdIncluir cmdAlterar cmdExcluir cmdLimpar cmdFim "
              "cmdAnterior cmdPróximo");
        // The company shown only: whether Tab stops on it is not told, so the fields' order alone.
        row("company accounting information", "mnuTabEmp", "cmdDadosContabil",
            "txtLocReg txtNumReg txtDataReg txtNumDiário txtPagDiário txtContador txtCRC txtUFCRC txtCPFContador "
            "txtPlano txtMascara txtNIRE txtQualAssinante txtEmailContador txtTelContador txtSeqCRCContador "
            "txtDataFechamentoImp txtDataFechamento cmdIncluir cmdAlterar cmdLimpar cmdFim cmdTitular "
            "cmdDataFechamento");
        // The company shown in disabled boxes, which Tab passes over.
        whole("company taxation information", "mnuTabEmp", "cmdTributos",
              "txtVigencia txtRegime txtClasse chkPIS txtPercAliqPIS txtDiaVencPIS txtCodRecolhePIS "
              "chkCOFINS txtPercAliqCOFINS txtDiaVencCOFINS txtCodRecolheCOFINS chkCSLL txtPercAliqCSLL "
              "txtDiaVencCSLL txtCodRecolheCSLL txtPercBCCSLL chkIRPJ txtPercAliqIRPJ txtDiaVencIRPJ "
              "txtCodRecolheIRPJ txtPercBCIRPJ txtValorExcedente txtPercExcedente cmdIncluir cmdAlterar cmdExcluir "
              "cmdLimpar cmdFim grdconsulta");
        whole("company holders", "mnuTabEmp", "cmdDadosContabil cmdTitular",
              "txtCódigo txtNome txtTitular1 txtCGCTitular1 txtCPFTitular1 txtQualAssinante1 txtEMail1 "
              "chkArqMagnetico1 txtTitular2 txtCGCTitular2 txtCPFTitular2 txtQualAssinante2 txtEMail2 "
              "chkArqMagnetico2 cmdIncluir cmdAlterar cmdExcluir cmdLimpar cmdFim");
        // Only where the chain begins is told.
        row("users", "mnuTabMat", "", "txtMatricula txtNome txtNomeAbrev txtEMail");
        whole("countries", "mnuTabPai", "",
              comBotoes("txtCódigo txtDescrição txtDescriçãoAbrev txtCodIBGE", botoesCodigos, "grdconsulta")
                  .constData());
        whole("regions", "mnuTabRegiaoUF", "",
              comBotoes("txtCódigo txtDescrição txtDescriçãoAbrev", botoesCodigos, "grdconsulta").constData());
        whole("federation units", "mnuTabAux", "",
              comBotoes("txtCódigo txtDescrição txtDescriçãoAbrev txtCodigoIBGE txtCodigoSINIEF txtRegiao",
                        botoesCodigos, "grdconsulta")
                  .constData());
        whole("postal codes", "mnuTabQZCEP", "",
              comBotoes("txtCEP txtEndereço txtTipoLogr txtComplemento txtBairro txtCidade txtEstado", botoesCodigos,
                        "cmdImportar grdconsulta")
                  .constData());
        whole("signer qualifications", "mnuTabQualAssinante", "",
              comBotoes("txtCódigo txtDescrição txtDescAbrev", botoesCadastro, "grdconsulta").constData());
        whole("special taxation regimes", "mnuTabCodRegTrib", "",
              comBotoes("txtCódigo txtNome txtCodRemessa", botoesCodigos, "grdconsulta").constData());
        // The SPED code tables: code, description, a flag or a field of their own, the buttons, the grid.
        whole("units of measure", "mnuTabQZSUnM", "",
              comBotoes("txtCódigoDoc txtDescDoc", botoesCadastro, "cmdImportar grdconsulta").constData());
        whole("units of measure: import", "mnuTabQZSUnM", "cmdImportar", "cmdIncluir cmdLimpar cmdFim chkNovos");
        whole("item genres", "mnuTabQZSGit", "",
              comBotoes("txtCódigoDoc txtDescDoc", botoesCadastro, "grdconsulta").constData());
        whole("service groups", "mnuTabQZSServGrp", "",
              comBotoes("txtCodServGrp txtDescrição", botoesCadastro, "grdconsulta").constData());
        const struct TabelaCodigos {
            const char* nome;
            const char* menu;
            const char* campos;
        } tabelasCodigos[] = {
            {"PIS/Pasep tax situations", "mnuTabQZSSTPis", "txtCódigo txtDescrição chkReprCredito"},
            {"Cofins tax situations", "mnuTabQZSSTCof", "txtCódigo txtDescrição chkReprCredito"},
            {"ICMS tax situations", "mnuTabQZSSTIcms", "txtCódigo txtDescrição"},
            {"IPI tax situations", "mnuTabQZSSTIpi", "txtCódigo txtDescrição"},
            {"IPI legal framings", "mnuTabQZSEnqIPI", "txtCódigo txtDescrição"},
            {"CFOP", "mnuTabQZSCFOP", "txtCódigo txtDescrição txtComplemento"},
            {"credit bases", "mnuTabQZSBCCred", "txtCódigo txtDescrição"},
            {"credit types", "mnuTabQZSTipoCred", "txtCódigo txtDescrição"},
            {"credit adjustment codes", "mnuTabQZSAjCred", "txtCódigo txtDescrição"},
            {"CT-e types", "mnuTabQZSTipoCFrete", "txtCódigo txtDescrição"},
            {"CPRB detail codes", "mnuTabQZSDetCP", "txtCódigo txtDescrição"},
            {"CPRB activities", "mnuTabQZSAtv", "txtCódigo txtInicial txtFinal txtCodigoNCM txtAliquota txtDescrição"},
        };
        for (const TabelaCodigos& t : tabelasCodigos)
            whole(t.nome, t.menu, "", comBotoes(t.campos, botoesCodigos, "grdconsulta").constData());
        whole("goods notes' batch delete", "mnuMovQZSNfp", "cmdExcluirLote",
              "txtUnidade chkConsulta0 chkConsulta1 txtInicial txtFinal chkNFEntrada chkNFSaida txtCodigoInicial "
              "txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal txtCodigoTerInicial txtCodigoTerFinal chkCancelado "
              "cmdExcluir cmdLimpar cmdFim");
        // CPRB: the regime and the contribution per activity with its details and processes, the
        // consolidation's adjustments.
        whole("CPRB regime", "mnuMovQZSRegApur", "",
              "txtUnidade txtMesApuracao txtCodTrib txtValorRecTot txtValorRecAtv txtValorRecAtvOut txtObservacao "
              "grdConsulta cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior");
        whole("CPRB per activity", "mnuMovQZSCPDet", "",
              "txtUnidade txtInicial txtFinal txtValorRecTot txtCodAtividade txtAliquota txtCódigoConta txtValorRecAtv "
              "txtValorRecExc txtBaseCalcRec txtValorContPrev txtObservacao cmdIncluir cmdExcluir cmdAlterar cmdLimpar "
              "cmdFim cmdPróximo cmdAnterior grdCompDetCP grdProcDetCP");
        whole("CPRB detail adjustments", "mnuMovQZSCPDet", "frmMovQZSCPDetD",
              comBotoes("txtNumCampo txtCodDetalhe txtValorRecDet txtObservacao", botoesCodigos, "").constData());
        whole("CPRB processes", "mnuMovQZSCPDet", "frmMovQZSCPDetP",
              "txtNumeroProc txtOrigemP cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo");
        whole("CPRB consolidation adjustments", "mnuMovQZSRegC", "frmMovQZSCPRegCD",
              "txtIndAjuste txtCodAjuste txtValorAjuste txtNumeroDoc txtDataAjuste txtObservacao cmdIncluir cmdExcluir "
              "cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo");
        // Code tables: the frame's order, and the two that have their own.
        whole("status of documents", "mnuTabQZSSitDoc", "",
              "txtCódigo txtDescrição chkCancelado cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior "
              "cmdPróximo grdconsulta");
        whole("complementary codes", "mnuTabQZSCcp", "",
              "txtCódigo txtDescrição cmdImportar cmdPróximo cmdAnterior cmdLimpar cmdFim cmdAlterar cmdExcluir "
              "cmdIncluir grdconsulta");
        whole("referential chart", "mnuTabQZSPrf", "",
              "txtCódigoConta txtInicial txtFinal optTipoConta0 optTipoConta1 txtDescConta txtObservacao cmdIncluir "
              "cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior grdconsulta");
        // The IN86 registers of participants, goods and services, earnings and deductions.
        whole("participants", "mnuTabQZEmp", "",
            "txtCódigoEmpresa txtDataAtual txtRazaoSocial txtCEP txtEndereço txtBairro txtCidade txtEstado txtPais "
            "optClass txtCGC txtCPF txtInscriçãoEstadual txtInscriçãoMunicipal txtContato txtTelefone txtFax txtCelular "
            "txtCargo txtCepPostal txtCaixaPostal txtEmail cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim "
            "cmdPróximo cmdAnterior cmdNovaEmp cmdExportação cmdImportar grdconsulta");
        row("goods and services", "mnuTabQZItm", "",
            "txtCódigoItem txtDataAtual txtDescItem cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo "
            "cmdAnterior cmdImportar cmdExportação grdconsulta");
        row("earnings and deductions", "mnuTabQZTpd", "",
            "txtCódigoTpd txtDataAtual txtDescTpd cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo "
            "cmdAnterior cmdImportar cmdExportação grdconsulta");
        // Accounting entries: the sign box last, after the buttons.
        whole("accounting entries", "mnuMovQZCTBLanc", "",
            "txtNúmeroArq txtNúmeroLanc txtDataAtual txtCódigoConta txtCentroCusto txtCódigoContaC "
            "txtValorLançamento txtHistórico cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo "
            "cmdAnterior cmdImportar cmdExportação txtSinal");
        // Monthly balances: the month, the fields, then the entries register's buttons.
        row("monthly balances", "mnuMovQZCTBSald", "",
            "txtDataAtual txtCódigoConta txtValorSaldoIni txtSinalIni txtValorSaldoDeb txtValorSaldoCre "
            "txtValorSaldoFin txtSinalFin cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior "
            "cmdImportar cmdExportação");
        // Titles, export dispatches and import declarations.
        const char* titulos =
            "txtCodParticipante txtDocumento txtNumero txtDataOperação txtTipoOperação txtCódigoConta txtHistorico "
            "txtEmissão txtVencimento txtValorTitulo txtValorLiqTitulo txtNúmeroArq cmdIncluir cmdExcluir "
            "cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior cmdImportar cmdExportação";
        whole("payable titles", "mnuMovQZTituCP", "", titulos);
        whole("receivable titles", "mnuMovQZTituCR", "", titulos);
        const char* comercioExterior = "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior "
                                       "cmdImportar cmdExportação";
        whole("export dispatches", "mnuMovQZCEXExp", "",
              comBotoes("txtUnidade txtTipoNota txtSerie txtNumeroNota txtNumeroDesExp txtDataEmissão txtNumeroRegExp",
                        comercioExterior, "").constData());
        whole("import declarations", "mnuMovQZCEXImp", "",
              comBotoes("txtUnidade txtTipoNota txtSerie txtNumeroNota txtNumeroDecImp txtDataEmissão",
                        comercioExterior, "").constData());
        // Own service-note lines and their complement; the third parties' take their orders.
        row("own service lines", "mnuMovZQNotaSrI", "",
            "txtUnidade txtSerie txtNumeroNota txtLinha txtMercadoria txtObservacao txtValorTotalServ "
            "txtValorTotalDesc txtPercISS txtBCISS txtValorISS cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim "
            "cmdAnterior cmdPróximo cmdImportar cmdExportação");
        const char* complemento = "txtUnidade cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior "
                                  "cmdPróximo cmdImportar cmdExportação";
        row("own service line complement", "mnuMovZQNotaSrIPC", "", complemento);
        row("third parties' service lines", "mnuMovZQNotaSrTI", "",
            "txtUnidade txtCodParticipante txtSerie txtNumeroNota txtLinha cmdIncluir cmdExcluir cmdAlterar "
            "cmdLimpar cmdFim cmdAnterior cmdPróximo cmdImportar cmdExportação");
        row("third parties' service line complement", "mnuMovZQNotaSrTIPCe", "", complemento);
        // The CPRB consolidation: "&Inicializa Valores" after "&Alterar".
        whole("CPRB consolidation", "mnuMovQZSRegC", "",
              "txtUnidade txtMesApuracao txtCodReceita txtValorApuCPrev txtValorAjuReduc txtValorAjuAcres "
              "txtValorTotCPrev grdConsulta cmdIncluir cmdExcluir cmdAlterar cmdIniValores cmdLimpar cmdFim "
              "cmdPróximo cmdAnterior");
        // Reinf service documents: "I&mportação" after "&Fim".
        row("Reinf service documents", "mnuMovQZRNfs", "",
            "txtUnidade cmdIncluir cmdAlterar cmdExcluir cmdAnterior cmdPróximo cmdLimpar cmdFim cmdImportacao");
        // Other operations (their fields, then the process grid and the buttons) and the
        // contribution withheld at source.
        whole("other operations", "mnuMovQZSOutDcc", "",
              "txtUnidade txtIndOper txtCodParticipante txtMercadoria txtDataOper txtValorOper txtOrigem txtSTribPIS "
              "txtPercPIS txtBCPIS txtValorPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS txtValorCOFINS txtCodBCCred "
              "txtCódigoConta txtCentroCusto txtObservacao grdProcRefNFS cmdIncluir cmdAlterar cmdExcluir cmdLimpar "
              "cmdAnterior cmdPróximo cmdImportar cmdExcluirLote cmdFim");
        whole("contribution withheld at source", "mnuMovQZSOutRet", "",
              "txtUnidade txtIndNatRetencao optClass1 optClass0 txtCGC txtCPF txtCodRetencao txtDataRetencao "
              "txtIndCondDecl txtOrigem txtBCRetencao txtValorRetencao txtValorPISRet txtValorCOFINSRet cmdExcluirLote "
              "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior cmdImportar");
        whole("other operations' import", "mnuMovQZSOutDcc", "cmdImportar",
              "txtUnidade txtInicial txtFinal optTipoNota0 optTipoNota1 txtTipoEmpresaInicial txtTipoEmpresaFinal "
              "txtCódigoEmpresaInicial txtCódigoEmpresaFinal txtDocCRBInicial txtDocCRBFinal chkExportação txtPercBC "
              "txtIndOper txtMercadoria txtSTribPIS txtPercPIS txtSTribCOFINS txtPercCOFINS txtCodBCCred cmdIncluir "
              "cmdLimpar cmdFim");
        whole("contribution withheld at source: import", "mnuMovQZSOutRet", "cmdImportar",
              "txtUnidade txtInicial txtFinal txtTipoEmpresaInicial txtTipoEmpresaFinal txtCódigoEmpresaInicial "
              "txtCódigoEmpresaFinal optTipoNota0 optTipoNota1 txtIndCondDecl txtOrigem cmdIncluir cmdLimpar cmdFim");
        // Processes of other operations: the transport documents' row.
        row("processes of other operations", "mnuMovQZSOutDcc", "frmMovQZSOutDccP",
            "txtNumeroProc txtOrigem cmdIncluir cmdAlterar cmdExcluir cmdLimpar cmdFim cmdAnterior cmdPróximo");
        // Transport and communication documents: Tab follows the Enter chain.
        row("transport documents", "mnuMovQZSNfCh", "",
            "txtUnidade txtCodParticipante txtTipoDocumento txtNumeroNota txtSerie txtSubSerie txtDataEmissão "
            "txtDataExec txtSitDocumento txtChaveNFSE txtTipoCFrete txtChaveNFSERef txtValorTotal txtValorTotalDesc "
            "txtTipoFrete txtValorTotalFrete txtValorNTICMS txtBCICMS txtValorICMS txtCodigoTxTCmpl txtCódigoConta");
        row("communication documents", "mnuMovQZSNfCm", "",
            "txtUnidade txtCodParticipante txtTipoDocumento txtNumeroNota txtSerie txtSubSerie txtDataEmissão "
            "txtDataExec txtSitDocumento txtChaveNFSE txtValorTotal txtValorTotalDesc txtValorTotalServ "
            "txtValorNTICMS txtValorTerc txtValorDesp txtBCICMS txtValorICMS txtValorPIS txtValorCOFINS "
            "txtCodigoTxTCmpl");
        row("energy, water and gas documents", "mnuMovQZSNfEn", "",
            "txtUnidade txtCodParticipante txtTipoDocumento txtNumeroNota txtSerie txtSubSerie txtDataEmissão "
            "txtDataExec txtSitDocumento txtChaveNFe txtValorTotal txtValorICMS txtValorPIS txtValorCOFINS "
            "txtCodigoTxTCmpl");
        // Goods and service notes: Tab follows the Enter chain.
        row("goods notes", "mnuMovQZSNfp", "",
            "txtUnidade OptEmissão0 OptEmissão1 chkEmissor txtCodParticipante txtTipoDocumento txtNumeroNota txtSerie "
            "txtSitDocumento txtDataEmissão txtDataExec txtChaveNFSE txtValorTotal txtValorTotalDesc "
            "txtValorAbatNtrib txtValorTotalMerc "
            "txtTipoFrete txtValorTotalFrete txtValorTotalSeg txtValorTotalDesp txtTipoPagamento txtValorIPI "
            "txtBCICMS txtValorICMS txtBCICMSST txtValorICMSST txtValorPIS txtValorRetPIS txtValorCOFINS "
            "txtValorRetCOFINS");
        row("service notes", "mnuMovQZSNfs", "",
            "txtUnidade txtCodParticipante txtNumeroNota txtSerie txtSubSerie txtDataEmissão txtDataExec "
            "txtChaveNFSE chkCancelado txtTipoPagamento txtValorTotalServ txtValorTotalDesc txtValorISS txtBCPIS "
            "txtValorPIS txtValorRetPIS txtBCCOFINS txtValorCOFINS txtValorRetCOFINS");
        row("service-note lines", "mnuMovQZSNfs", "frmMovQZSNfsIt",
            "txtLinha txtMercadoria txtObservacao txtValorTotalServ txtValorTotalDesc txtOrigem txtSTribPIS "
            "txtPercPIS txtBCPIS txtValorPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS txtValorCOFINS txtCodBCCred "
            "txtCódigoConta txtCentroCusto");
        // Goods-note items: the fields, then the buttons with "&Anterior" before "&Próximo".
        whole("goods-note items", "mnuMovQZSNfp", "frmMovQZSNfpIt",
              "txtLinha txtMercadoria txtObservacao txtQuantidade txtUnidMedida txtValorTotalMerc txtValorTotalDesc "
              "chkMovFisica txtCFOP txtNatOper txtSTribICMS txtPercICMS txtBCICMS txtValorICMS txtPercICMSST "
              "txtBCICMSST txtValorICMSST txtApurIPI txtSTribIPI txtEnqIPI txtPercIPI txtBCIPI txtValorIPI txtSTribPIS "
              "txtPercPIS txtBCPIS txtBCPISQtd txtPercPISQtd txtValorPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS "
              "txtBCCOFINSQtd txtPercCOFINSQtd txtValorCOFINS txtCódigoConta cmdIncluir cmdExcluir cmdAlterar "
              "cmdLimpar cmdFim cmdAnterior cmdPróximo");
        whole("goods-note import operations", "mnuMovQZSNfp", "frmMovQZSNfpIm",
              comBotoes("txtNumeroImp txtOrigem txtValorPIS txtValorCOFINS txtNumAtoDB", botoesCadastro, "")
                  .constData());
        // Imports of the transport and communication documents: "&Importar" is off until the dates pass.
        whole("transport documents' import", "mnuMovQZSNfCh", "cmdImportar",
              "txtUnidade txtInicial txtFinal chkTipoNota0 chkTipoNota1 cmdIncluir cmdLimpar cmdFim");
        whole("communication documents' import", "mnuMovQZSNfCm", "cmdImportar",
              "txtUnidade txtInicial txtFinal chkMod55 txtNatOperInicial txtNatOperFinal cmdIncluir cmdLimpar cmdFim");
        // Energy documents' PIS/Pasep and Cofins details and processes, and the service notes'
        // processes: the locked key after the buttons.
        const char* energiaImposto =
            "txtSTribPIS txtCodBCCred txtValorTotalMerc txtPercPIS txtBCPIS txtValorPIS txtCódigoConta cmdIncluir "
            "cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo txtUnidade txtCodParticipante "
            "txtTipoDocumento txtNumeroNota txtSerie";
        whole("energy document PIS/Pasep details", "mnuMovQZSNfEn", "frmMovQZSNfEnDp", energiaImposto);
        whole("energy document Cofins details", "mnuMovQZSNfEn", "frmMovQZSNfEnDc",
              QByteArray(energiaImposto).replace("PIS", "COFINS").constData());
        const QByteArray transporteImposto = comBotoes(
            "txtIndNatFrete txtValorTotalMerc txtSTribPIS txtCodBCCred txtPercPIS txtBCPIS txtValorPIS txtCódigoConta",
            botoesCadastro, "");
        whole("transport document PIS/Pasep details", "mnuMovQZSNfCh", "frmMovQZSNfChDp",
              transporteImposto.constData());
        whole("transport document Cofins details", "mnuMovQZSNfCh", "frmMovQZSNfChDc",
              QByteArray(transporteImposto).replace("PIS", "COFINS").constData());
        const QByteArray comunicacaoImposto = comBotoes(
            "txtSTribPIS txtCodBCCred txtValorTotalMerc txtPercPIS txtBCPIS txtValorPIS txtCódigoConta", botoesCadastro,
            "");
        whole("communication document PIS/Pasep details", "mnuMovQZSNfCm", "frmMovQZSNfCmDp",
              comunicacaoImposto.constData());
        whole("communication document Cofins details", "mnuMovQZSNfCm", "frmMovQZSNfCmDc",
              QByteArray(comunicacaoImposto).replace("PIS", "COFINS").constData());
        const char* processoDocumento =
            "txtNumeroProc txtOrigem cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo";
        whole("energy document processes", "mnuMovQZSNfEn", "frmMovQZSNfEnPr",
              comBotoes(processoDocumento, "txtUnidade txtCodParticipante txtTipoDocumento", "txtNumeroNota txtSerie")
                  .constData());
        whole("service-note processes", "mnuMovQZSNfs", "frmMovQZSNfsPr",
              comBotoes(processoDocumento, "txtUnidade txtCodParticipante", "txtNumeroNota txtSerie").constData());
        // Fixed-asset credits: the periodicity after everything else, so Tab skips it.
        whole("fixed-asset credits", "mnuMovQZSOutAtv", "",
              "txtUnidade txtCodBCCred txtIndentBem txtIndUtil txtOrigem txtDataOper txtValorOper txtValorOperDed "
              "txtMesAdquisicao txtIndParcAAprop txtBCCredAq txtSTribPIS txtPercPIS txtBCPIS txtValorPIS "
              "txtSTribCOFINS txtPercCOFINS txtBCCOFINS txtValorCOFINS txtCódigoConta txtCentroCusto txtObservacao "
              "cmdExcluirLote cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior cmdImportar "
              "grdProcRefNFS txtPeriodicidade");
        // Its import: the period, the buttons, then the F130 box before the F120 box.
        whole("fixed-asset credits' import", "mnuMovQZSOutAtv", "cmdImportar",
              "txtUnidade txtInicial txtFinal cmdIncluir cmdLimpar cmdFim chkTipoNota1 chkTipoNota0");
        // Its processes: the operation's fields, read only, after the buttons.
        whole("fixed-asset credit processes", "mnuMovQZSOutAtv", "frmMovQZSOutAtvP",
              "txtNumeroProc txtOrigemP cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo "
              "txtUnidade txtCodBCCred txtDataOper txtPeriodicidade txtSTribPIS txtPercPIS txtSTribCOFINS "
              "txtPercCOFINS");
        // Batch deletes, open once the row shown is looked up by its key: the ranges, then
        // "&Excluir", "&Limpar", "&Fim".
        whole("transport documents' batch delete", "mnuMovQZSNfCh", "cmdExcluirLote",
              "txtUnidade chkConsulta0 chkConsulta1 txtInicial txtFinal chkNFEntrada chkNFSaida txtCodigoInicial "
              "txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal txtCodigoTerInicial txtCodigoTerFinal chkCancelado "
              "cmdExcluir cmdLimpar cmdFim");
        whole("communication documents' batch delete", "mnuMovQZSNfCm", "cmdExcluirLote",
              "txtUnidade chkConsulta0 chkConsulta1 txtInicial txtFinal txtCodigoInicial txtCodigoFinal "
              "txtCodigoSecInicial txtCodigoSecFinal txtCodigoTerInicial txtCodigoTerFinal chkCancelado cmdExcluir "
              "cmdLimpar cmdFim");
        whole("other operations' batch delete", "mnuMovQZSOutDcc", "cmdExcluirLote",
              "txtUnidade txtInicial txtFinal chkDespesas chkReceitaSP chkReceitaNSP txtCodigoTerInicial "
              "txtCodigoTerFinal cmdExcluir cmdLimpar cmdFim");
        whole("contribution withheld at source: batch delete", "mnuMovQZSOutRet", "cmdExcluirLote",
              "txtUnidade txtInicial txtFinal txtCodigoTerInicial txtCodigoTerFinal txtIndNatRetencaoIni "
              "txtIndNatRetencaoFim txtIndCondDeclIni txtIndCondDeclFim cmdExcluir cmdLimpar cmdFim");
        whole("fixed-asset credits' batch delete", "mnuMovQZSOutAtv", "cmdExcluirLote",
              "txtUnidade txtInicial txtFinal txtCodigoTerInicial txtCodigoTerFinal txtIndentBemIni txtIndentBemFim "
              "txtIndUtilIni txtIndUtilFim cmdExcluir cmdLimpar cmdFim");
        // Credits of the period: Tab follows the Enter chain.
        const char* credito =
            "txtReferencia txtCodTrib txtOrigem txtPercPIS txtBCPIS txtBCPISQtd txtPercPISQtd txtValorCredito "
            "txtValorAjuAcres txtValorAjuRed txtValorCredDif txtValorCredDisp txtTipoPagamento txtValorCredDesc "
            "txtSaldoCredito";
        row("PIS/Pasep credits", "mnuMovQZSApurPIS", "", credito);
        row("Cofins credits", "mnuMovQZSApurCOF", "", QByteArray(credito).replace("PIS", "COF").constData());
        // Credit bases and adjustments: the buttons, then the credit type and the reference last.
        const QByteArray bases = comBotoes("txtBCCred txtSTribPIS txtBCPISTotal txtBCPISCum txtBCPISNCum txtBCPIS "
                                           "txtBCPISQtdTotal txtBCPISQtd txtObservacao",
                                           botoesCodigos, "txtCodTrib txtReferencia");
        whole("PIS/Pasep credit bases", "mnuMovQZSApurPIS", "frmMovQZSApurPISd", bases.constData());
        whole("Cofins credit bases", "mnuMovQZSApurCOF", "frmMovQZSApurCOFd",
              QByteArray(bases).replace("PIS", "COF").constData());
        const QByteArray ajustes =
            comBotoes("txtCodAjCred txtIndTipoAj txtValorAjuste txtNumeroDoc txtDataRefCred txtObservacao",
                      botoesCodigos, "txtCodTrib txtReferencia");
        whole("PIS/Pasep credit adjustments", "mnuMovQZSApurPIS", "frmMovQZSApurPISAju", ajustes.constData());
        whole("Cofins credit adjustments", "mnuMovQZSApurCOF", "frmMovQZSApurCOFAju", ajustes.constData());
        // The IN86 and generator windows whose chains their own descriptions give: the fields as
        // described, the buttons (where the description leaves them) in the window's order.
        whole("EFD generator from 04/2025", "mnuMovQZSpc202504", "",
              "txtInicial txtFinal txtArqLog chkRetificadora txtReciboRetifica OptTipoSit OptTipoNatPJ OptTipoAtvPJ "
              "txtCódigoEmpresaInicial OptTipoIncTrib OptTipoContrApur OptTipoNaoAcum OptTipoApuracao txtRBTribMI "
              "txtRBNaoTribMI txtRBTribExp txtRBCumulativa txtRBTotal cmdIncluir cmdLimpar cmdFim");
        const char* botoesIN86 =
            "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdAnterior cmdPróximo cmdExportação cmdImportar";
        whole("chart of accounts", "mnuTabQZPln", "",
              comBotoes("txtCódigoConta txtDataAtual txtDescConta txtTipoConta txtContaTotalizadora txtGrupo txtGrau "
                        "ChkResultado",
                        botoesNotas, "grdconsulta").constData());
        whole("headers of third parties' goods notes", "mnuMovZQNotaTrM", "",
              comBotoes("txtUnidade txtCodParticipante txtTipoDocumento txtSerie txtNumeroNota txtDataEmissão "
                        "txtDataEntrada txtValorTMercadoria txtValorTDesconto txtValorFrete txtValorSeguro "
                        "txtValorOutDesp txtValorTIPI txtValorTICMS txtValorTNF txtInscEstadualST txtTipoFatura "
                        "txtObservacao",
                        botoesIN86, "").constData());
        whole("own goods-note lines: the header's copies after the buttons", "mnuMovZQNotaPJI", "",
              comBotoes("txtUnidade txtTipoNota txtNumeroNota txtLinha txtMercadoria txtObservacao txtCFOP "
                        "txtClassFiscal txtNatOperacao txtQuantidade txtUnidMedida txtValorUnitario txtValorTotalMerc "
                        "txtValorDescMerc txtTribIPI txtPercIPI txtBCIPI txtValorIPI txtTribICMS txtPercICMS txtBCICMS "
                        "txtValorICMS txtSTribIPI txtSTEstadual txtBCICMSST txtValorICMSST chkMovFisica",
                        botoesIN86, "txtTipoDocumento txtSerie txtDataEmissão").constData());
        const char* partesPisCofins =
            "txtDataAprop txtSTribPIS txtPercPIS txtBCPIS txtBCPISQtd txtPercPISQtd txtValorPIS txtValorTEPIS "
            "txtValorTIPIS txtValorNTIPIS txtSTribCOFINS txtPercCOFINS txtBCCOFINS txtBCCOFINSQtd txtPercCOFINSQtd "
            "txtValorCOFINS txtValorTECOFINS txtValorTICOFINS txtValorNTICOFINS";
        whole("PIS/Cofins complement of own entry lines", "mnuMovZQNotaPJIPCe", "",
              comBotoes((QByteArray("txtUnidade txtTipoNota txtNumeroNota txtLinha ") + partesPisCofins +
                         " txtTipoDocumento txtSerie txtDataEmissão").constData(),
                        botoesNotas, "txtValorTotalMerc").constData());
        whole("PIS/Cofins complement of third parties' entry lines: date and total after the buttons",
              "mnuMovZQNotaTrIPCe", "",
              comBotoes((QByteArray("txtUnidade txtCodParticipante txtTipoDocumento txtSerie txtNumeroNota txtLinha ") +
                         partesPisCofins).constData(),
                        botoesNotas, "txtDataEmissão txtValorTotalMerc").constData());
        // Withheld taxes of goods and service notes: the note's date, disabled, and its total after
        // the buttons.
        const char* retidosServico = "txtPercPIS txtBCPIS txtValorPIS txtPercCOFINS txtBCCOFINS txtValorCOFINS "
                                     "txtPercCSLL txtBCCSLL txtValorCSLL txtBCINSS txtValorINSS";
        const QByteArray retidos = QByteArray("txtPercIRRF txtBCIRRF txtValorIRRF ") + retidosServico;
        whole("withheld taxes of own exit notes", "mnuMovZQNotaPJMRs", "",
              comBotoes((QByteArray("txtUnidade txtTipoNota txtTipoDocumento txtSerie txtNumeroNota ") + retidos)
                            .constData(),
                        botoesIN86, "txtDataEmissão txtValorTotalServ").constData());
        whole("withheld taxes of own entry notes", "mnuMovZQNotaPJMRe", "",
              comBotoes((QByteArray("txtUnidade txtTipoNota txtTipoDocumento txtSerie txtNumeroNota ") + retidos +
                         " txtPercINSSRUR txtBCINSSRUR txtValorINSSRUR")
                            .constData(),
                        botoesIN86, "txtDataEmissão txtValorTotalServ").constData());
        whole("withheld taxes of third parties' entry notes", "mnuMovZQNotaTrMRe", "",
              comBotoes((QByteArray("txtUnidade txtCodParticipante txtTipoDocumento txtSerie txtNumeroNota ") + retidos)
                            .constData(),
                        botoesIN86, "txtDataEmissão txtValorTotalServ").constData());
        const char* botoesServico =
            "cmdIncluir cmdExcluir cmdAlterar cmdLimpar cmdFim cmdPróximo cmdAnterior cmdImportar cmdExportação";
        whole("withheld taxes of own service notes", "mnuMovZQNotaSrMRs", "",
              comBotoes((QByteArray("txtUnidade txtSerie txtNumeroNota ") + retidosServico).constData(),
                        botoesNotas, "txtDataEmissão txtValorTotalServ").constData());
        whole("withheld taxes of third parties' service notes", "mnuMovZQNotaSrTMRe", "",
              comBotoes((QByteArray("txtUnidade txtCodParticipante txtSerie txtNumeroNota ") + retidosServico +
                         " txtDataEmissão")
                            .constData(),
                        botoesServico, "txtValorTotalServ").constData());
        whole("own service-note headers", "mnuMovZQNotaSrM", "",
              comBotoes("txtUnidade txtSerie txtNumeroNota txtDataEmissão chkCancelado txtCodParticipante "
                        "txtValorTotalServ txtValorTotalDesc txtPercIRRF txtBCIRRF txtValorIRRF",
                        botoesServico, "").constData());
        whole("third parties' service-note headers", "mnuMovZQNotaSrTM", "",
              comBotoes("txtUnidade txtCodParticipante txtSerie txtNumeroNota txtDataEmissão txtValorTotalServ "
                        "txtValorTotalDesc txtPercIRRF txtBCIRRF txtValorIRRF",
                        botoesServico, "").constData());
        // The titles' import from the host, through the import chooser: the dates, the buttons,
        // then the run's occurrences.
        whole("payable titles' import", "mnuMovQZTituCP", "cmdImportar cmdTabVexf",
              "txtInicial txtFinal cmdIncluir cmdLimpar cmdFim lstOcorrências");
        whole("receivable titles' import", "mnuMovQZTituCR", "cmdImportar cmdTabVexf",
              "txtInicial txtFinal cmdIncluir cmdLimpar cmdFim lstOcorrências");
        // The IN86 file windows of the foreign trade and of the employees.
        const char* arquivoIN86 = "txtUnidade txtInicial txtFinal txtArqLog cmdIncluir cmdLimpar cmdFim";
        whole("export dispatches' file", "mnuMovQZCEXExp", "cmdExportação", arquivoIN86);
        whole("import declarations' file", "mnuMovQZCEXImp", "cmdExportação", arquivoIN86);
        whole("employees' file", "mnuMovQZFolEmp", "cmdExportação", arquivoIN86);
        whole("inventory", "mnuMovQZESTInv", "",
              comBotoes("txtUnidade txtDataMovimento txtNaturezaDoc txtMercadoria txtUnidadeMedida txtQuantidade "
                        "txtValorTotal",
                        botoesIN86, "").constData());
        whole("employees", "mnuMovQZFolEmp", "",
              comBotoes("txtUnidade txtRegEmpregado txtDataAtual txtRazaoSocial txtCPF txtNascimento txtAdmissao "
                        "txtDemissao txtFunção txtDependentes",
                        botoesNotas, "grdconsulta").constData());
        // IN86 check windows: the ranges, the boxes, the buttons; the grid, off until a query, last.
        whole("check of third parties' note headers: the value kind before the duplicates", "mnuConQZFISNotaTrm", "",
              "txtUnidade txtInicial txtFinal txtCodigoInicial txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal "
              "txtCodigoTerInicial txtCodigoTerFinal chkModDocumento chkCodigoParticipante chkItens chkTotalItens "
              "txtCampo chkNFDupl cmdConsultar cmdLimpar cmdFim cmdImprimir grdconsulta");
        whole("check of third parties' withheld-tax complements", "mnuConQZFISNotaTrmC", "",
              "txtUnidade txtInicial txtFinal txtCodigoInicial txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal "
              "txtCodigoTerInicial txtCodigoTerFinal chkMestre cmdConsultar cmdLimpar cmdFim cmdImprimir grdconsulta");
        whole("fixed-asset check", "mnuConQZCP", "",
              "txtInicial txtCodigoInicial txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal chkContaContabil "
              "chkContaContabilC cmdConsultar cmdLimpar cmdFim cmdImprimir grdconsulta");
        // Payroll check: the ranges, the type options, then the buttons.
        row("payroll check", "mnuConQZFolPag", "",
            "txtUnidade txtInicial txtFinal txtCodigoInicial txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal "
            "txtCodigoTerInicial txtCodigoTerFinal chkProventos chkDescontos chkIRRF chkNaoIncideIRRF cmdConsultar "
            "cmdLimpar cmdFim");
        // The type options before the "Valida" boxes, which the frame makes first: Tab once met
        // "Reg. Empregados" and "Cod. Provento/Desconto" before "Proventos".
        whole("payroll check: the type options before the Valida boxes", "mnuConQZFolPag", "",
              "txtUnidade txtInicial txtFinal txtCodigoInicial txtCodigoFinal txtCodigoSecInicial txtCodigoSecFinal "
              "txtCodigoTerInicial txtCodigoTerFinal chkProventos chkDescontos chkIRRF chkNaoIncideIRRF "
              "chkRegEmpregado chkProvDesc cmdConsultar cmdLimpar cmdFim cmdImprimir grdconsulta");
    }
    void tabChain() {
        QFETCH(QString, menu);
        QFETCH(QString, opened);
        QFETCH(QStringList, order);
        QFETCH(bool, whole);
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY2(window, "the window did not open");
        QStringList out;
        if (opened.isEmpty()) {
            out = walk(window, order, whole);
        } else if (opened.startsWith(u"cmd")) {
            // A button, or the buttons of the windows each opens in turn (the import chooser's).
            QWidget* sub = window;
            for (const QString& b : opened.split(u' ', Qt::SkipEmptyParts))
                if (sub) sub = openByButton(sub, b, out);
            if (sub) out = walk(sub, order, whole);
        } else {
            bool found = false;
            const auto visit = [&] {
                m_desk.visitGridRowWindows(window, menu, [&](QWidget* w, const QString&) {
                    if (w->objectName() != opened || found) return;
                    found = true;
                    out = walk(w, order, whole);
                });
            };
            visit();
            // Some details open only over a stored row looked up by its key ("&Alterar" on).
            auto* alterar = window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
            if (!found && alterar && !alterar->isEnabled()) {
                confirmShownKey(window, alterar);
                visit();
            }
            if (!found) out << opened + QStringLiteral(" did not open");
        }
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
        for (const QString& f : std::as_const(out)) qWarning("%s", qPrintable(f));
        QVERIFY2(out.isEmpty(), "the tab chain differs (above)");
    }

    void accessKeys_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        // What the key reaches: one button pressed, the buttons the focus moves between press
        // after press, or the menu bar's entry opened.
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QStringList>("focused");
        QTest::addColumn<QString>("menuOpened");
        const struct Janela {
            const char* nome;
            const char* menu;
        } janelas[] = {{"code table", "mnuTabQZSSitDoc"},
                       {"IN86 register", "mnuTabQZItm"},
                       {"fixed assets", "mnuMovQZCP"},
                       {"Reinf form", "mnuMovQZRNfs"}};
        for (const Janela& j : janelas) {
            const QString menu = QString::fromUtf8(j.menu);
            const QByteArray n(j.nome);
            // "&Próximo" is the only P of every one of them ("1.1- &Parâmetros" no longer wins).
            QTest::newRow(n + ": unique letter") << menu << int(Qt::Key_P) << QStringLiteral("cmdPróximo")
                                                 << QStringList() << QString();
            // "1.3- &Registros" where no button holds an R.
            QTest::newRow(n + ": letter of the menu bar only")
                << menu << int(Qt::Key_R) << QString() << QStringList() << QStringLiteral("mnuGrp13");
        }
        // "&Alterar" and "&Anterior" where both are on.
        QTest::newRow("IN86 register: letter of two buttons")
            << QStringLiteral("mnuTabQZItm") << int(Qt::Key_A) << QString()
            << QStringList{QStringLiteral("cmdAlterar"), QStringLiteral("cmdAnterior")} << QString();
        QTest::newRow("fixed assets: letter of two buttons")
            << QStringLiteral("mnuMovQZCP") << int(Qt::Key_A) << QString()
            << QStringList{QStringLiteral("cmdAlterar"), QStringLiteral("cmdAnterior")} << QString();
        QTest::newRow("code table: letter of two buttons")
            << QStringLiteral("mnuTabQZSSitDoc") << int(Qt::Key_A) << QString()
            << QStringList{QStringLiteral("cmdAlterar"), QStringLiteral("cmdAnterior")} << QString();
    }
    void accessKeys() {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        QFETCH(QStringList, focused);
        QFETCH(QString, menuOpened);
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY2(window, "the window did not open");
        // The row shown is looked up again by its key, so that "&Alterar" is on.
        m_desk.activate(window);
        lookUpShownRow(window);
        QList<QAbstractButton*> botoes;
        for (const QString& n : focused + QStringList{pressed})
            if (!n.isEmpty()) {
                auto* b = window->findChild<QAbstractButton*>(n);
                QVERIFY2(b && reachable(b), qPrintable(n + QStringLiteral(" is not on")));
                botoes << b;
            }
        QSignalSpy* spy = pressed.isEmpty() ? nullptr : new QSignalSpy(botoes.constLast(), &QAbstractButton::clicked);
        QList<QSignalSpy*> idle;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (!pressed.contains(b->objectName())) idle << new QSignalSpy(b, &QAbstractButton::clicked);
        QWidget* start = focusNow();
        QVERIFY(start && window->isAncestorOf(start));
        if (!focused.isEmpty()) {
            // Round the buttons of the letter and back to the first.
            for (const QString& n : focused + QStringList{focused.constFirst()}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
                settle();
                QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), n);
            }
        } else {
            QTest::keyClick(start, Qt::Key(key), Qt::AltModifier);
            settle();
        }
        if (spy) QCOMPARE(spy->count(), 1);
        for (QSignalSpy* s : std::as_const(idle)) QCOMPARE(s->count(), 0);
        if (menuOpened.isEmpty()) {
            QVERIFY(!QApplication::activePopupWidget());
        } else {
            QTRY_COMPARE(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName()
                                                           : QString(),
                         menuOpened);
            QApplication::activePopupWidget()->close();
        }
        delete spy;
        qDeleteAll(idle);
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
    }

    // In the fixed assets' register, a change typed, then Alt+A to "&Alterar" and Enter, then
    // Alt+F: the change is stored and the register closes. The menu bar's "1.2- &Auxiliares"
    // once took Alt+A, and the change was lost when the register closed.
    void changeKeptThroughAltKeys() {
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> window = m_desk.openWithRow(QStringLiteral("mnuMovQZCP"));
        QVERIFY(window);
        m_desk.activate(window);
        lookUpShownRow(window);
        auto* ident = window->findChild<QLineEdit*>(QStringLiteral("txtIdentBem"));
        auto* ano = window->findChild<QLineEdit*>(QStringLiteral("txtAno"));
        auto* numero = window->findChild<QLineEdit*>(QStringLiteral("txtNumeroBem"));
        QVERIFY(ident && ano && numero);
        const QString chaveAno = ano->text().trimmed();
        const QString chaveNumero = numero->text().leftJustified(20, u' ', true);
        QVERIFY(window->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"))->isEnabled());
        ident->setFocus();
        QTRY_VERIFY(ident->hasFocus());
        ident->selectAll();
        QTest::keyClicks(ident, QStringLiteral("TORNO CNC REVISADO"));
        QTest::keyClick(ident, Qt::Key_A, Qt::AltModifier);
        settle();
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(focusNow() ? focusNow()->objectName() : QString(), QStringLiteral("cmdAlterar"));
        QTest::keyClick(focusNow(), Qt::Key_Return);
        settle();
        QTest::keyClick(focusNow(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(!window || !window->isVisible());
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT IDENTIFICABEM FROM QZAtvBens WHERE CODIGOEMP = ? AND ANOCALENDARIO = ? AND "
                           "NUMEROBEM = ?"),
            {gSessao().gCodigoEmp, chaveAno, chaveNumero});
        QVERIFY(r);
        QCOMPARE(r->value(0).toString().trimmed(), QStringLiteral("TORNO CNC REVISADO"));
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
    }

    // Alt alone and F10 open the menu bar whatever the window's buttons.
    void menuBarByAltAloneAndF10_data() {
        QTest::addColumn<bool>("f10");
        QTest::newRow("Alt alone") << false;
        QTest::newRow("F10") << true;
    }
    void menuBarByAltAloneAndF10() {
        QFETCH(bool, f10);
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> window = m_desk.openWithRow(QStringLiteral("mnuTabQZItm"));
        QVERIFY(window);
        m_desk.activate(window);
        QTRY_VERIFY(focusNow() && window->isAncestorOf(focusNow()));
        if (f10) {
            QTest::keyClick(focusNow(), Qt::Key_F10);
        } else {
            QTest::keyPress(focusNow(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(focusNow(), Qt::Key_Alt, Qt::NoModifier);
        }
        QTRY_VERIFY(m_desk.main().menuBar()->activeAction() != nullptr);
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        QTest::keyClick(m_desk.main().menuBar(), Qt::Key_Escape);
        settle();
        m_desk.closeNew(before, nullptr);
    }

    // Where the screen shows controls in the order Tab takes them: each of the list below the
    // one before it, or beside it on its right.
    void screenFollowsTab_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("opened");   // as in tabChain, a button's name or none
        QTest::addColumn<QStringList>("order");
        QTest::newRow("goods notes' amounts and lists")
            << "mnuMovQZSNfp" << ""
            << QStringList{"txtValorTotalMerc", "txtTipoFrete", "txtValorTotalFrete", "txtValorTotalSeg",
                           "txtValorTotalDesp", "txtTipoPagamento", "txtValorIPI", "txtBCICMS"};
        QTest::newRow("fixed-asset credits' import")
            << "mnuMovQZSOutAtv" << "cmdImportar"
            << QStringList{"txtUnidade", "txtInicial", "txtFinal", "cmdIncluir", "cmdLimpar", "cmdFim",
                           "chkTipoNota1", "chkTipoNota0"};
    }
    void screenFollowsTab() {
        QFETCH(QString, menu);
        QFETCH(QString, opened);
        QFETCH(QStringList, order);
        const auto closes = closingWhatOpens();
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QVERIFY2(window, "the window did not open");
        QStringList out;
        QWidget* shown = opened.isEmpty() ? window.data() : openByButton(window, opened, out);
        QVERIFY2(shown, qPrintable(out.join(u'\n')));
        QRect previous;
        for (const QString& n : std::as_const(order)) {
            auto* w = shown->findChild<QWidget*>(n);
            QVERIFY2(w, qPrintable(n));
            const QRect r(w->mapTo(shown, QPoint(0, 0)), w->size());
            if (!previous.isNull()) {
                const bool below = r.top() >= previous.bottom();
                const bool besideRight = r.top() < previous.bottom() && r.bottom() > previous.top() &&
                                         r.left() >= previous.right();
                QVERIFY2(below || besideRight, qPrintable(n + QStringLiteral(" stands before the control Tab reaches first")));
            }
            previous = r;
        }
    }

    // Every menu window, and the windows the named buttons open in turn from it, opens with the
    // focus on the first stop of its Tab chain. A window that opened elsewhere skipped what the
    // focus on its first field does (the goods-note import filled no unit and refused its run).
    void openingFocus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("path");  // buttons pressed in turn, each in the newest window
        QTest::addColumn<QString>("focused");  // empty: the first stop of the chain
        // The code tables open on their key, whose focus loads the grid, also where an option
        // group stands before it.
        const QHash<QString, QString> own{{QStringLiteral("mnuTabRef"), QStringLiteral("txtCódigo")}};
        for (const QString& c : WindowRegistry::instance().controls())
            QTest::newRow(qPrintable(c)) << c << QStringList() << own.value(c);
        const auto sub = [](const char* name, const char* menu, const char* path) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(path).split(u' ', Qt::SkipEmptyParts)
                                << QString();
        };
        sub("goods notes' import from the host", "mnuMovQZSNfp", "cmdImportar cmdTabVexf");
        sub("other operations' import", "mnuMovQZSOutDcc", "cmdImportar");
        sub("contribution withheld at source: import", "mnuMovQZSOutRet", "cmdImportar");
        sub("fixed-asset credits' import", "mnuMovQZSOutAtv", "cmdImportar");
        sub("transport documents' import", "mnuMovQZSNfCh", "cmdImportar");
        sub("communication documents' import", "mnuMovQZSNfCm", "cmdImportar");
    }
    void openingFocus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, path);
        QFETCH(QString, focused);
        const auto closes = closingWhatOpens();
        QPointer<QWidget> window;
        openThrough(menu, path, window);
        if (!window) return;  // skipped or failed there
        // The main window active again, whatever the rows before left open (the menu bar).
        m_desk.main().activateWindow();
        m_desk.activate(window);
        QWidget* first = focused.isEmpty() ? firstStop(window) : window->findChild<QWidget*>(focused);
        if (!first) QSKIP("no stop in its chain");
        QVERIFY2(QTest::qWaitFor([&] { return focusOn(first); }, 500),
                 qPrintable(QStringLiteral("opened on %1, its chain starts at %2").arg(nameOf(focusNow()), nameOf(first))));
    }

    // In every option group of every menu window, none of its options selected, an arrow key
    // pressed on an option moves to the next and selects it, and Down on the last selects the
    // first. Qt's own handling only moved the focus, and the EFD generator wrote a file without
    // blocks A to D: criterion "9" reached by the arrows was left unselected.
    void arrowSelectsOption_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("path");
        for (const QString& c : WindowRegistry::instance().controls())
            QTest::newRow(qPrintable(c)) << c << QStringList();
        const auto sub = [](const char* name, const char* menu, const char* path) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(path).split(u' ', Qt::SkipEmptyParts);
        };
        sub("other operations' import", "mnuMovQZSOutDcc", "cmdImportar");
        sub("contribution withheld at source: import", "mnuMovQZSOutRet", "cmdImportar");
    }
    void arrowSelectsOption() {
        QFETCH(QString, menu);
        QFETCH(QStringList, path);
        const auto closes = closingWhatOpens();
        QPointer<QWidget> window;
        openThrough(menu, path, window);
        if (!window) return;  // skipped or failed there
        const QList<QList<QRadioButton*>> groups = optionGroups(window);
        if (groups.isEmpty()) QSKIP("no option group");
        for (const QList<QRadioButton*>& group : groups) {
            // A click on an option may lock the others (a window's own rule): each group is
            // tried in a window as it opened.
            if (!window || !reachable(group.constFirst())) continue;
            m_desk.activate(window);
            const QString from = group.constFirst()->objectName();
            selectNone(group);
            // In the group's order, the one its arrows follow.
            QList<QPointer<QAbstractButton>> options;
            for (QAbstractButton* o : optionGroup(group.constFirst()))
                if (reachable(o)) options << o;
            QPointer<QAbstractButton> start = options.constFirst();
            start->setFocus(Qt::TabFocusReason);
            QVERIFY2(QTest::qWaitFor([&] { return start->hasFocus(); }, 500), qPrintable(start->objectName()));
            // Down to the option below, Right to the one beside in a row, Up or Left from the last.
            for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
                if (!start || !start->hasFocus()) break;
                QTest::keyClick(start, k);
                settle();
            }
            // By place in the group: the options of a group may share one name.
            QStringList selected;
            for (qsizetype i = 0; i < options.size(); ++i)
                if (options.at(i) && options.at(i)->isChecked()) selected << QString::number(i);
            QVERIFY2(selected.size() == 1 && selected.constFirst() != u"0",
                     qPrintable(from + QStringLiteral(" and an arrow: selected option ") + selected.join(u' ')));
            // At the group's end the arrows go round.
            const QPointer<QAbstractButton> last = options.constLast();
            if (!window || !last || !reachable(last) || !reachable(options.constFirst())) continue;
            last->setChecked(true);
            last->setFocus(Qt::TabFocusReason);
            QVERIFY2(QTest::qWaitFor([&] { return last && last->hasFocus(); }, 500), qPrintable(from));
            QTest::keyClick(last, Qt::Key_Down);
            settle();
            QVERIFY2(options.constFirst() && options.constFirst()->isChecked(),
                     qPrintable(from + QStringLiteral(": Down on the last option selected ") + selectedOf(options)));
        }
    }

    // The option groups of the windows, each by its options' captions in the group's order. Tab
    // into a group whose last option is chosen lands on that option, the group is one stop both
    // ways, and Enter there leaves the choice as it is; each arrow, from either end, selects the
    // option next to it in the key's sense (Up and Left back, Down and Right on), going round at
    // the ends, and the focus goes with it. Tab once landed on the first option, where Enter
    // chose it: the EFD file's 0000 said "Abertura" with "Nenhuma das opções acima" chosen; the
    // arrows moved only in their own direction on screen and stopped at a group's end; where a
    // click on an option moves the focus on, the arrows did too (Down on the chart of accounts'
    // first kind of file left for the period).
    void optionGroupKeys_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("name");  // the options' name, or what their names begin with
        QTest::addColumn<QStringList>("captions");
        const auto row = [](const QByteArray& tag, const char* menu, const char* path, const char* name,
                            const QStringList& captions) {
            QTest::newRow(tag.constData()) << QString::fromUtf8(menu)
                                           << QString::fromUtf8(path).split(u' ', Qt::SkipEmptyParts)
                                           << QString::fromUtf8(name) << captions;
        };
        const QString nenhuma = QStringLiteral("Nenhuma das opções acima");
        const struct Gerador {
            const char* nome;
            const char* menu;
        } efd[] = {{"EFD up to 03/2025", "mnuMovQZSpc"}, {"EFD from 04/2025", "mnuMovQZSpc202504"}};
        for (const Gerador& g : efd) {
            const QByteArray n(g.nome);
            row(n + ": special situation", g.menu, "", "OptTipoSit",
                {"0 - Abertura", "1 - Cisão", "2 - Fusão", "3 - Incorporação", "4 - Encerramento", nenhuma});
            row(n + ": nature", g.menu, "", "OptTipoNatPJ",
                {"00 - Sociedade empresária em geral", "01 - Sociedade cooperativa",
                 "02 - Entidade sujeita ao PIS/Pasep exclusivamente com base na Folha de Salários", nenhuma});
            row(n + ": activity, two columns", g.menu, "", "OptTipoAtvPJ",
                {"0 - Industrial ou equiparado a industrial", "1 - Prestador de serviços", "2 - Atividade de comércio",
                 "3 - Atividade financeira", "4 - Atividade imobiliária", "9 - Outros"});
            row(n + ": incidence", g.menu, "", "OptTipoIncTrib",
                {"1 - Escrituração de operações com incidência exclusivamente no regime não-cumulativo",
                 "2 - Escrituração de operações com incidência exclusivamente no regime cumulativo",
                 "3 - Escrituração de operações com incidência nos regimes não-cumulativo e cumulativo"});
            row(n + ": contribution type", g.menu, "", "OptTipoContrApur",
                {"1 - Apuração da Contribuição Exclusivamente a Alíquota Básica",
                 "2 - Apuração da Contribuição a Alíquotas Específicas (Diferenciadas e/ou por Unid. de Medida de "
                 "Prod.)"});
            row(n + ": appropriation method", g.menu, "", "OptTipoNaoAcum",
                {"1 -  Método de Apropriação Direta", "2 - Método de Rateio Proporcional (Receita Bruta)"});
            row(n + ": criterion", g.menu, "", "OptTipoApuracao",
                {"1- Regime de Caixa - Escrituração consolidada (Registros F500 e 1900)",
                 "2 - Regime de Competência - Escrituração consolidada (Registros F550 e 1900)",
                 "9 - Regime de Competência - Escrituração detalhada, com base nos registros dos Blocos A, C, D e F"});
        }
        row("Reinf generator: environment, side by side", "mnuMovQZRen", "", "OptAmbiente",
            {"1 - Produção", "2 - Produção restrita"});
        row("Reinf generator: bookkeeping, the obliged first", "mnuMovQZRen", "", "OptECD",
            {"1 - Empresa obrigada à ECD", "0 - Empresa não obrigada à ECD"});
        row("Reinf generator: payroll relief", "mnuMovQZRen", "", "OptDesoneracao",
            {"0 - Não Aplicável", "1 - Empresa enquadrada nos artigos 7° a 9° da Lei 12.546/2011"});
        row("Reinf generator: agreement, side by side", "mnuMovQZRen", "", "OptAcordo",
            {"0 - Sem Acordo", "1 - Com Acordo"});
        row("Reinf generator: situation, one row", "mnuMovQZRen", "", "OptTipoSit",
            {"0 - Situação Normal", "1 - Extinção", "2 - Fusão", "3 - Cisão", "4 - Incorporação"});
        row("energy check: date", "mnuConQZSNfEn", "", "OptConsulta", {"Emissão", "Entrada"});
        row("communication check: date", "mnuConQZSNfCm", "", "OptConsulta", {"Emissão", "Entrada"});
        const QStringList tiposPlano{"Arquivo para os Registros Contábeis", "Arquivo para os Reg. do Contas a Pagar",
                                     "Arquivo para os Reg. do Contas a Receber", "Arquivo para o Controle Patrimonial"};
        row("chart of accounts' file: kind", "mnuTabQZPln", "cmdExportação", "OptOrdenação", tiposPlano);
        row("participants' file: kind", "mnuTabQZEmp", "cmdExportação", "OptOrdenação",
            {"Arquivo Único", "Arquivo para os Reg. do Contas a Pagar", "Arquivo para os Reg. do Contas a Receber",
             "Arquivo para Documentos Fiscais"});
        row("goods and services' file: kind", "mnuTabQZItm", "cmdExportação", "OptOrdenação",
            {"Arquivo Único", "Arquivo para Documentos Fiscais", "Arquivo para Insumos/Produtos",
             "Arquivo para Controle de Estoque/Registro de Inventário"});
        row("IN86 participants: type, legal entity first", "mnuTabQZEmp", "", "optClass", {"Jurídica", "Física"});
        row("SPED participants: type", "mnuTabQZSEmp", "", "optClass", {"Física", "Jurídica"});
        row("referential chart: account type", "mnuTabQZSPrf", "", "optTipoConta", {"Sintetica", "Analitica"});
        row("retention codes: group", "mnuTabRef", "", "OptGrupo", {"CNPJ", "CPF"});
        row("contribution withheld at source: type", "mnuMovQZSOutRet", "", "optClass", {"Jurídica", "Física"});
        row("goods notes: kind", "mnuMovQZSNfp", "", "OptEmissão", {"Nota de Saída", "Nota de Entrada"});
        row("Reinf service documents: taker, whose click moves on", "mnuMovQZRNfs", "", "optClass",
            {"Jurídica", "CNO"});
    }
    void optionGroupKeys() {
        QFETCH(QString, menu);
        QFETCH(QStringList, path);
        QFETCH(QString, name);
        QFETCH(QStringList, captions);
        const auto closes = closingWhatOpens();
        QPointer<QWidget> window;
        openThrough(menu, path, window);
        QVERIFY(window);
        m_desk.activate(window);
        QList<QPointer<QAbstractButton>> options;
        for (const QString& c : std::as_const(captions)) {
            QAbstractButton* found = nullptr;
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->objectName().startsWith(name) && b->isCheckable() && b->text() == c && reachable(b)) found = b;
            QVERIFY2(found, qPrintable(QStringLiteral("no option ") + c));
            options << found;
        }
        const auto inGroup = [&options](QWidget* w) {
            return std::any_of(options.cbegin(), options.cend(), [w](const QPointer<QAbstractButton>& o) { return o == w; });
        };
        const auto focusOnto = [](QWidget* w) {
            w->setFocus(Qt::TabFocusReason);
            return QTest::qWaitFor([w] { return w->hasFocus(); }, 500);
        };
        QStringList out;
        // Tab from the stop before the group (round from the window's last where the group comes
        // first), the last option chosen.
        QWidget* previous = options.constFirst();
        for (int i = 0; i < 1000 && (previous == options.constFirst() || previous == window || inGroup(previous) ||
                                     !window->isAncestorOf(previous) || !tabStop(previous) || previous->focusProxy());
             ++i)
            previous = previous->previousInFocusChain();
        QVERIFY2(previous && !inGroup(previous) && window->isAncestorOf(previous), "no stop before the group");
        const QString chosen = captions.constLast();
        options.constLast()->setChecked(true);
        QVERIFY2(focusOnto(previous), qPrintable(nameOf(previous)));
        QTest::keyClick(focusNow(), Qt::Key_Tab);
        settle();
        if (optionOrName(focusNow()) != chosen)
            out << QStringLiteral("Tab from %1 reached %2").arg(nameOf(previous), optionOrName(focusNow()));
        QTest::keyClick(focusNow(), Qt::Key_Tab);
        settle();
        if (inGroup(focusNow())) out << QStringLiteral("a second Tab stayed on ") + optionOrName(focusNow());
        QTest::keyClick(focusNow(), Qt::Key_Backtab);
        settle();
        if (optionOrName(focusNow()) != chosen)
            out << QStringLiteral("Shift+Tab back reached ") + optionOrName(focusNow());
        if (inGroup(focusNow())) {
            QTest::keyClick(focusNow(), Qt::Key_Return);
            settle();
            if (selectedOf(options) != chosen) out << QStringLiteral("Enter chose ") + selectedOf(options);
        }
        // Every arrow from either end.
        const qsizetype n = options.size();
        for (const qsizetype end : {qsizetype(0), n - 1}) {
            for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}) {
                QVERIFY(window);
                const QPointer<QAbstractButton> from = options.at(end);
                QVERIFY2(from && reachable(from), qPrintable(captions.at(end) + QStringLiteral(" is off")));
                m_desk.activate(window);
                from->setChecked(true);
                QVERIFY2(focusOnto(from), qPrintable(captions.at(end)));
                QTest::keyClick(from, k);
                settle();
                const bool back = k == Qt::Key_Up || k == Qt::Key_Left;
                const QString expected = captions.at(((end + (back ? -1 : 1)) % n + n) % n);
                if (selectedOf(options) != expected)
                    out << QStringLiteral("%1 on %2 selected %3, not %4")
                               .arg(QKeySequence(k).toString(), captions.at(end), selectedOf(options), expected);
                // The arrows step inside the group, even where a click on the option moves on.
                else if (!inGroup(focusNow()) || optionOrName(focusNow()) != expected)
                    out << QStringLiteral("%1 on %2 left the focus on %3")
                               .arg(QKeySequence(k).toString(), captions.at(end), nameOf(focusNow()));
            }
        }
        for (const QString& f : std::as_const(out)) qWarning("%s", qPrintable(f));
        QVERIFY2(out.isEmpty(), "the option group's keys differ (above)");
    }

private:
    // Presses the button of the window (looking the row shown up first when it waits for that)
    // and answers the window it opened; null, with what went wrong in out, when none did.
    // The menu's window, then each window its buttons on the path open, into window; skips a
    // menu entry with no window of its own.
    void openThrough(const QString& menu, const QStringList& path, QPointer<QWidget>& window) {
        window = WindowHost::openEntry(menu);
        settle();
        if (!window) QSKIP("no window of its own");
        QStringList out;
        for (const QString& b : path) {
            window = openByButton(window, b, out);
            QVERIFY2(window, qPrintable(out.join(u'\n')));
        }
    }
    QWidget* openByButton(QWidget* window, const QString& name, QStringList& out) {
        auto* button = window->findChild<QAbstractButton*>(name);
        if (button && !button->isEnabled()) confirmShownKey(window, button);
        if (!button || !button->isEnabled()) {
            out << name + QStringLiteral(" cannot be pressed");
            return nullptr;
        }
        const QList<QPointer<QWidget>> shown = m_desk.openWindows();
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* sub = nullptr;
        const bool appeared = QTest::qWaitFor([&] {
            for (const QPointer<QWidget>& w : m_desk.openWindows())
                if (w && !shown.contains(w)) sub = w;
            return sub != nullptr;
        });
        if (!appeared) out << name + QStringLiteral(" opened no window");
        return appeared ? sub : nullptr;
    }

    // Enter from the unit (or, where there is none, the code) on, field after field, as a user
    // confirms the key of the row shown, until the button turns on: a batch delete, some details
    // and the company's own windows wait for a row looked up by its key.
    void confirmShownKey(QWidget* window, QAbstractButton* button) {
        QWidget* unidade = nullptr;
        for (const QString& n : {QStringLiteral("txtUnidade"), QStringLiteral("txtCódigo")})
            if (auto* w = window->findChild<QWidget*>(n); !unidade && w && reachable(w)) unidade = w;
        if (!unidade) return;
        m_desk.activate(window);
        unidade->setFocus();
        if (!QTest::qWaitFor([unidade] { return unidade->hasFocus(); })) return;
        for (int i = 0; i < 20 && !button->isEnabled(); ++i) {
            QWidget* f = focusNow();
            // The options and boxes among the fields take Enter as a click; a push button ends it.
            if (!f || !window->isAncestorOf(f) || qobject_cast<QPushButton*>(f)) return;
            QTest::keyClick(f, Qt::Key_Return);
            settle();
        }
    }

    // Enter through the key fields of the row on screen: the window reads it again and turns on
    // "&Alterar" and "&Excluir", as a user looking a row up has them.
    void lookUpShownRow(QWidget* window) {
        const QStringList chaves{QStringLiteral("txtAno"), QStringLiteral("txtNumeroBem"), QStringLiteral("txtCódigo"),
                                 QStringLiteral("txtCódigoItem"), QStringLiteral("txtUnidade")};
        for (const QString& n : chaves) {
            auto* e = window->findChild<QWidget*>(n);
            if (!e || !reachable(e)) continue;
            e->setFocus();
            if (!QTest::qWaitFor([e] { return e->hasFocus(); })) continue;
            QTest::keyClick(e, Qt::Key_Return);
            settle();
        }
    }
};

// The program's own application object, whose key handling is what a user meets.
// The program's own application, as the program starts it.
VEXQZ_TEST_MAIN_WITH(TstKeyboard, QTEST_QAPP_SETUP(Application))

}  // namespace in_tst_keyboard
#include "tst_keyboard.moc"
