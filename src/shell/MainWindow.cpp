#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "common/ActiveWindow.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "run/LongRun.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/LongRunDesk.h"
#include "shell/ConnectionRegistry.h"
#include "shell/MenuTree.h"
#include "shell/Rights.h"
#include "shell/frmParamAmbiente.h"
#include "shell/frmSobre.h"

namespace vexqz {

mdiMain::mdiMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain"));
    const Session& s = gSessao();
    setWindowTitle(kTituloAplicacao + QStringLiteral(" - ") + s.gNomeEmpresa.trimmed() + QStringLiteral(" - ") +
                   s.gMatricula.trimmed());
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    WindowHost::followFocus(m_area);
    // Queued: the area finishes activating the window before another takes its place.
    connect(m_area, &QMdiArea::subWindowActivated, this, &mdiMain::cedeFrente, Qt::QueuedConnection);
    buildMenus();
    statusBar()->addWidget(new QLabel(QStringLiteral("Empresa: %1 - %2    Usuário: %3")
                                          .arg(s.gCodigoEmp, s.gNomeAbrev.trimmed(), s.gMatricula.trimmed())));
    try {
        m_autorizadas = carregaFuncoesAutorizadas(gBancoDados(), s.gCodigoEmp, s.gMatricula);
    } catch (const DatabaseError& e) {
        // A restricted user whose grants cannot be read sees no entry until the next sign-in.
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    aplicaPermissoes();
    resize(1200, 800);
    WindowHost::installHost(this);
    // Every key passes here first: the menu bar's mnemonics are shortcuts of this window, so
    // they would take the sub-windows' Alt keys before their buttons could.
    qApp->installEventFilter(this);
    // A click on another window during a run takes neither the focus nor the front, and the
    // focus ends in the run's window.
    installLongRunDesk();
}

mdiMain::~mdiMain() {
    // Windows still open go with the work area, after this object's members: their end must
    // not reach back into them.
    for (QWidget* w : std::as_const(m_open)) disconnect(w, nullptr, this, nullptr);
    for (auto it = m_abertasDesativada.keyBegin(); it != m_abertasDesativada.keyEnd(); ++it)
        disconnect(*it, nullptr, this, nullptr);
    for (QObject* w : std::as_const(m_focoVigiada)) disconnect(w, nullptr, this, nullptr);
    // A window enabled again has left that list but is still watched for its end (a frame
    // closed a moment ago is no longer listed, yet still there).
    for (QMdiSubWindow* s : m_area->findChildren<QMdiSubWindow*>())
        if (s->widget()) disconnect(s->widget(), nullptr, this, nullptr);
    WindowHost::installHost(nullptr);
}

void mdiMain::buildMenus() {
    QMap<QString, QMenu*> menus;  // by menu number
    for (const MenuEntry& e : menuTree()) {
        const QString parent = e.parentNumber();
        QMenu* parentMenu = menus.value(parent, nullptr);
        QAction* action = nullptr;
        if (e.group) {
            QMenu* m = parentMenu ? parentMenu->addMenu(e.caption) : menuBar()->addMenu(e.caption);
            m->setObjectName(e.control);
            menus.insert(e.number, m);
            action = m->menuAction();
        } else {
            QMenu* target = parentMenu ? parentMenu : menuBar()->addMenu(e.caption);
            action = target->addAction(e.caption);
            action->setCheckable(true);
            const QString control = e.control;
            connect(action, &QAction::triggered, this, [this, control] { openEntry(control); });
        }
        action->setObjectName(e.control);
        action->setProperty("menuNumber", e.number);
        action->setProperty("functionCode", e.functionCode());
        m_actions.insert(e.control, action);
    }
    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuAjuda"));
    QAction* tela = help->addAction(QStringLiteral("Configuração de &Tela"));
    tela->setObjectName(QStringLiteral("mnuParamAmbiente"));
    connect(tela, &QAction::triggered, this, [this] {
        frmParamAmbiente dialog(this);
        dialog.exec();
    });
    QAction* about = help->addAction(QStringLiteral("&Sobre"));
    about->setObjectName(QStringLiteral("mnuSobre"));
    connect(about, &QAction::triggered, this, [this] {
        frmSobre dialog(this);
        dialog.exec();
    });
}

QAction* mdiMain::action(const QString& menuControl) const { return m_actions.value(menuControl, nullptr); }

void mdiMain::aplicaPermissoes() {
    const bool restrito = gSessao().gRestritoFuncoes;
    const QSet<QString> visible = visibleEntries(restrito, m_autorizadas);
    for (const MenuEntry& e : menuTree()) {
        QAction* a = m_actions.value(e.control);
        if (!a) continue;
        const bool on = visible.contains(e.control);
        a->setVisible(on);
        // An entry whose window this build does not have stays in the tree, disabled.
        a->setEnabled(on && (e.group || WindowRegistry::instance().has(e.control)) && !m_disabled.contains(e.control));
    }
}

QWidget* mdiMain::openEntry(const QString& menuControl) {
    QAction* a = m_actions.value(menuControl);
    if (a) a->setChecked(true);
    if (QWidget* open = m_open.value(menuControl)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            m_area->setActiveSubWindow(sub);
            sub->showNormal();
        }
        return open;
    }
    QWidget* w = WindowRegistry::instance().create(menuControl);
    if (!w) {
        if (a) a->setChecked(false);
        return nullptr;
    }
    const MenuEntry* e = findMenuEntry(menuControl);
    WindowHost::bindToEntry(w, menuControl, e ? e->functionCode() : QString(), e ? e->caption : QString());
    m_open.insert(menuControl, w);
    connect(w, &QObject::destroyed, this, [this, menuControl] {
        m_open.remove(menuControl);
        m_disabled.remove(menuControl);
        if (QAction* act = m_actions.value(menuControl)) {
            act->setChecked(false);
        }
        aplicaPermissoes();
    });
    showChild(w);
    return w;
}

QWidget* mdiMain::showChild(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The windows disabled now wait for this one (or for one shown before it).
    QList<QWidget*> esperam;
    for (QMdiSubWindow* s : m_area->subWindowList())
        if (QWidget* w = s->widget(); w && !w->isEnabled() && w != window) esperam << w;
    WindowHost::fitLists(window);
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    for (QWidget* w : std::as_const(esperam)) {
        if (!m_abertasDesativada.contains(w))
            connect(w, &QObject::destroyed, this, [this, w] { m_abertasDesativada.remove(w); });
        m_abertasDesativada[w] << sub;
    }
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    // Before it shows: a window taller than the work area scrolls its fields, not its buttons.
    WindowHost::scrollFieldsWhenTall(sub);
    connect(window, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    // A frame coming to the front among the others: its window's own activation event comes
    // only with the main window's, to every frame's window alike.
    connect(sub, &QMdiSubWindow::aboutToActivate, window, [window] { anotaJanelaAtiva(window); });
    // A window that closes itself (its "&Fim") takes its frame with it; queued, so the frame
    // is never touched while it is itself deleting the window.
    connect(window, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    // Closing the frame closes the window through its own close handling.
    window->show();
    sub->adjustSize();
    WindowHost::followContents(sub);
    sub->show();
    // Shown, it may have grown past the work area (captions wrapped, columns stacked).
    WindowHost::scrollFieldsWhenTall(sub);
    // On a small screen a tall window is given the work area's size (its grids shrink to
    // their minimum instead of the buttons falling below the edge), never less than its least,
    // and stands inside the area; its caption is not cut in the title bar. Queued, so that it
    // runs after the window's layout has settled its size and the cascade has placed it.
    QTimer::singleShot(0, sub, [sub] {
        if (sub->widget()) WindowHost::fitFrame(sub->widget(), true);
    });
    arrange(window);
    m_area->setActiveSubWindow(sub);
    return window;
}

void mdiMain::cedeFrente(QMdiSubWindow* sub) {
    if (!sub || sub != m_area->activeSubWindow() || !sub->widget() || sub->widget()->isEnabled()) return;
    for (const QPointer<QMdiSubWindow>& aberta : m_abertasDesativada.value(sub->widget()))
        if (aberta && aberta != sub && aberta->isVisible()) {
            m_area->setActiveSubWindow(aberta);
            return;
        }
}

void mdiMain::devolveFrente(QWidget* window) {
    const QPointer<QWidget> foco = m_focoDesativada.take(window);
    auto* quadro = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!quadro || quadro->mdiArea() != m_area || !window->isVisible()) return;
    // The control first: the frame, activated, keeps it instead of passing the focus down its
    // chain to the first field (whose focus would turn the row's buttons off).
    if (foco && window->isAncestorOf(foco) && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    m_area->setActiveSubWindow(quadro);
    // The work area scrolled for the window that closed: once its frame is gone, this one stands
    // inside the area again (one taller than it at its top).
    QTimer::singleShot(0, quadro, [quadro] {
        if (quadro->widget()) WindowHost::fitCaption(quadro->widget());
    });
}

void mdiMain::setEntryEnabled(QWidget* window, bool enabled) {
    if (enabled) {
        // Enabled again: what it waited for is over. It comes to the front unless the window
        // it opened is still there (a window that waits only while it opens another).
        const QList<QPointer<QMdiSubWindow>> abertas = m_abertasDesativada.take(window);
        const QMdiSubWindow* aberta = abertas.value(0);
        const bool esperaAinda = aberta && aberta->widget() && aberta->widget()->isVisible();
        if (m_focoDesativada.contains(window) && !esperaAinda) devolveFrente(window);
        m_focoDesativada.remove(window);
    } else if (!m_focoDesativada.contains(window)) {
        // Still enabled here: the control with the focus, which disabling takes away.
        if (!m_focoVigiada.contains(window)) {
            m_focoVigiada.insert(window);
            connect(window, &QObject::destroyed, this, [this, window] {
                m_focoDesativada.remove(window);
                m_focoVigiada.remove(window);
            });
        }
        QWidget* foco = window->focusWidget();
        m_focoDesativada.insert(window, foco);
        // Let go here, the focus would move on to the next control of the work area: a field
        // of another window, whose focus handling would run for nothing.
        if (foco && foco->hasFocus()) foco->clearFocus();
    }
    const QString menuControl = WindowHost::menuControl(window);
    if (menuControl.isEmpty()) return;
    if (enabled) m_disabled.remove(menuControl);
    else m_disabled.insert(menuControl);
    if (QAction* a = m_actions.value(menuControl)) a->setEnabled(enabled && a->isVisible());
}

void mdiMain::arrange(QWidget* window) {
    if (gSessao().gOrganizaTelas == QLatin1String("S")) {
        // The cascade gives every frame its window's size hint: the windows open before keep
        // the size they had (fitted to their caption, to the work area, or the user's), only
        // their place moves, and they stay inside the work area.
        QHash<QMdiSubWindow*, QSize> tamanhos;
        for (QMdiSubWindow* s : m_area->subWindowList())
            if (s->widget() != window) tamanhos.insert(s, s->size());
        m_area->cascadeSubWindows();
        for (QMdiSubWindow* s : m_area->subWindowList()) {
            const auto tamanho = tamanhos.constFind(s);
            if (tamanho == tamanhos.cend()) {
                // The size hint knows neither the caption nor the work area: the new frame is
                // fitted as every window is, so no title and no line at its foot is cut.
                if (s->widget()) WindowHost::fitFrame(s->widget(), true);
                continue;
            }
            s->resize(*tamanho);
            // Back inside the work area where the cascade pushed it past an edge.
            WindowHost::fitCaption(s->widget());
        }
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr)) sub->move(0, 0);
}

namespace {
// The key as a mnemonic: Alt and a letter, the keypad's flag left out.
QKeySequence typedMnemonic(const QKeyEvent* key) {
    return QKeySequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
}
}  // namespace

QList<QAbstractButton*> mnemonicButtons(QWidget* window, const QKeyEvent* key) {
    QList<QAbstractButton*> out;
    if (!window || !(key->modifiers() & Qt::AltModifier)) return out;
    const QKeySequence typed = typedMnemonic(key);
    const auto holds = [&typed](QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        return b && b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == typed ? b : nullptr;
    };
    // Walked along the tab chain, so that the focus moves between them as Tab would.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (QAbstractButton* b = holds(w); b && window->isAncestorOf(b) && !out.contains(b)) out << b;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (holds(b) && !out.contains(b)) out << b;
    return out;
}

namespace {
// The menu bar's entry whose mnemonic is the key typed, when it can open.
QAction* mnemonicMenu(const QMenuBar* bar, const QKeyEvent* key) {
    if (!(key->modifiers() & Qt::AltModifier)) return nullptr;
    const QKeySequence typed = typedMnemonic(key);
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == typed) return a;
    return nullptr;
}

QAction* firstMenu(const QMenuBar* bar) {
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled()) return a;
    return nullptr;
}
}  // namespace

bool mdiMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* focus = qobject_cast<QWidget*>(watched);
    // F10 reaches the menu bar from every window of the desk, whatever its buttons.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && focus && focus->window() == this &&
        !QApplication::activePopupWidget()) {
        event->accept();
        if (QAction* menu = firstMenu(menuBar()); menu && type == QEvent::KeyPress) menuBar()->setActiveAction(menu);
        return true;
    }
    // The key's own receiver, when it is the focus of its window: right after a message box the
    // application may have no active window for a moment, and then no focus widget of its own.
    QMdiSubWindow* sub = m_area->currentSubWindow();
    if (!sub || !focus || focus->window()->focusWidget() != focus || !sub->isAncestorOf(focus) ||
        QApplication::activePopupWidget())
        return QMainWindow::eventFilter(watched, event);
    // The active window's buttons come first: the user reads their underlined letters. The menu
    // bar's letters serve where no enabled button of the window holds the letter.
    const QList<QAbstractButton*> buttons = mnemonicButtons(sub->widget(), key);
    if (buttons.isEmpty()) {
        QAction* menu = mnemonicMenu(menuBar(), key);
        if (!menu) {
            // An access key nothing holds now (its button disabled) types nothing: Alt and a
            // letter never were text, and the field would lose its selected value to it.
            const QString text = key->text();
            if (type == QEvent::KeyPress && (key->modifiers() & Qt::AltModifier) &&
                !(key->modifiers() & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint())
                return true;
            return QMainWindow::eventFilter(watched, event);
        }
        // Opened here: a label's mnemonic of the window would make the letter ambiguous to Qt.
        event->accept();
        if (type == QEvent::KeyPress) menuBar()->setActiveAction(menu);
        return true;
    }
    // Taken from the shortcuts, the key comes back as a plain key press, which acts below.
    event->accept();
    if (type != QEvent::KeyPress) return true;
    if (buttons.size() == 1) {
        QAbstractButton* b = buttons.constFirst();
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return true;
    }
    // A letter two buttons hold presses neither: each press moves the focus to the next of
    // them, as an ambiguous access key does, and Enter or the space bar presses it.
    const qsizetype at = buttons.indexOf(qobject_cast<QAbstractButton*>(focus));
    buttons.at((at + 1) % buttons.size())->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void mdiMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_ativacaoPendente) return;
    // During a run the connection is the run's: the row is written once it ends (written inside
    // its transaction, it would wait for a station holding the row and break the run).
    m_ativacaoPendente = true;
    LongRun::whenAlone(this, [this] {
        m_ativacaoPendente = false;
        try {
            RegistraConexaoUsuario(gBancoDados());
        } catch (const DatabaseError& e) {
            // No one asked for this write: a lost connection is told once, by the action that
            // meets it (often the one whose box just gave the front back), and comes back at the
            // next; a row another station holds (the same user signed in there) is written at a
            // later activation.
            if (e.kind() != DbErrorKind::Lost && !isWriteLock(e)) reportDatabaseError(this, e, kErrorsGoOn);
        }
        aplicaPermissoes();
    });
}

void mdiMain::closeEvent(QCloseEvent* event) {
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    try {
        RemoveConexaoUsuario(gBancoDados());
    } catch (const DatabaseError&) {
        // The row is replaced at the next start of this station.
    }
    gBancoDados().close();
    event->accept();
}

}  // namespace vexqz
