// Every window of the menu, opened as the menu opens it on the demo database, with the first
// stored row shown ("&Próximo") where it browses; every window a double click on the first row
// of one of its grids opens, and every window one of its buttons opens: the focus taken into
// and out of each control, Enter and Tab pressed on each, then "&Limpar". Nothing may end the
// program, show a database error or hang. Message boxes and file pickers are answered as a
// user pressing Enter would (their default answer; a picker cancelled, a print dialog too); a
// modal window of the program's own (a look-up a button opens) is closed as soon as it shows.
// On SQLite only: the walk drives the widgets, the same on both backends, and the PostgreSQL
// pass would add half again to its time.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/MainWindow.h"
#include "shell/SignIn.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"

namespace vexqz {
void registerAllWindows();
}

using namespace vexqz;

namespace {

// A step that does not come back within this ends the run, naming the step: a hang.
constexpr int kHangSeconds = 30;

// Watches the walk from another thread: the walk names each step; a step that does not end
// in time is a hang, and the program is ended naming it (the test thread is stuck in it).
class Watchdog {
public:
    Watchdog() : m_thread([this] { run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void step(const QString& what) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = what.toStdString();
        m_since = std::chrono::steady_clock::now();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (!m_stop && std::chrono::steady_clock::now() - m_since > std::chrono::seconds(kHangSeconds)) {
                std::fprintf(stderr, "FAIL: hang, no return within %d s from: %s\n", kHangSeconds, m_step.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::string m_step = "start";
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
    std::thread m_thread;
};

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A widget shown as a window of its own or in a frame of the work area.
QList<QPointer<QWidget>> janelasAbertas(mdiMain& main) {
    QList<QPointer<QWidget>> out;
    for (QMdiSubWindow* s : main.mdiArea()->subWindowList())
        if (s->widget()) out << s->widget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType t = w->windowType();
        if (w != &main && w->isVisible() && (t == Qt::Window || t == Qt::Dialog)) out << w;
    }
    return out;
}

// The controls the focus can reach by Tab, in the window's focus order.
QList<QPointer<QWidget>> controlesFocaveis(QWidget* janela) {
    QList<QPointer<QWidget>> out;
    QWidget* w = janela;
    do {
        w = w->nextInFocusChain();
        if (w != janela && janela->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            out << w;
    } while (w && w != janela && out.size() < 500);
    return out;
}

bool alcancavel(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// A double click as the view receives it: press, release, double click, release.
void duploClique(QWidget* vista, const QPoint& p) {
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons botoes = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, vista->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
        QCoreApplication::sendEvent(vista, &e);
    }
}

// The first visible cell of a grid's first row, in its viewport.
QPoint primeiraCelula(FlexGrid* g) {
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0)
            return {g->columnViewportPosition(c) + g->columnWidth(c) / 2, g->rowViewportPosition(0) + g->rowHeight(0) / 2};
    return {-1, -1};
}

}  // namespace

class TstFocusWalk : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_pasta;
    ScriptedDialogService* m_dialogos = nullptr;
    std::unique_ptr<mdiMain> m_main;
    std::unique_ptr<Watchdog> m_cao;
    QTimer m_modais;
    QStringList m_fechadas;  // modal windows closed as they showed (for the log)
    int m_subjanelas = 0;

    void passo(const QString& janela, const QString& oque) {
        m_cao->step(janela + QStringLiteral(": ") + oque);
    }
    // Closes what appeared since `antes` (a window a button opened, a message left open).
    void fechaNovas(const QList<QPointer<QWidget>>& antes, QWidget* manter) {
        for (const QPointer<QWidget>& w : janelasAbertas(*m_main))
            if (w && w != manter && !antes.contains(w)) fecha(w);
        settle();
    }
    void fecha(QWidget* w) {
        if (!w) return;
        QPointer<QWidget> p(w);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        else w->close();
        settle();
        if (p && p->isVisible()) p->hide();
    }
    int percorre(QPointer<QWidget> janela, const QString& nome, int inicio, bool sub);
    void duploCliqueNasGrades(QPointer<QWidget> janela, const QString& nome);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();
};

void TstFocusWalk::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    gSessao().gDialetoSQL = m_db.settings().dialect;
    QCOMPARE(SignIn::carregaSessao(QStringLiteral("DEMO"), QStringLiteral("01")), QString());
    // A file a window writes with the name it proposes lands here, not beside the test.
    QVERIFY(QDir::setCurrent(m_pasta.path()));
    m_dialogos = new ScriptedDialogService;
    m_dialogos->printAccepted = false;
    DialogService::install(m_dialogos);
    m_main = std::make_unique<mdiMain>();
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_cao = std::make_unique<Watchdog>();
    // Runs inside any modal loop too: a window of the program's own shown modal is closed.
    m_modais.setInterval(10);
    connect(&m_modais, &QTimer::timeout, this, [this] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        m_fechadas << m->objectName() + QLatin1Char('/') + QString::fromLatin1(m->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    });
    m_modais.start();
}

void TstFocusWalk::cleanupTestCase() {
    m_modais.stop();
    m_main.reset();
    settle();
    m_cao.reset();
    DialogService::install(nullptr);
    if (!m_fechadas.isEmpty()) qInfo("modal windows closed: %s", qPrintable(m_fechadas.join(QStringLiteral(", "))));
    // Were none opened, the double click would no longer reach the grids: half the walk lost.
    QVERIFY2(m_subjanelas > 0, "no window opened from a grid row");
}

void TstFocusWalk::walk_data() {
    QTest::addColumn<QString>("menu");
    for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
}

void TstFocusWalk::walk() {
    QFETCH(QString, menu);
    QElapsedTimer relogio;
    relogio.start();
    passo(menu, QStringLiteral("open"));
    const QList<QPointer<QWidget>> antes = janelasAbertas(*m_main);
    QPointer<QWidget> janela = WindowHost::openEntry(menu);
    settle();
    if (janela) {
        // "&Próximo" shows the first stored row: its detail grids fill, a row to open.
        if (auto* proximo = janela->findChild<QAbstractButton*>(QStringLiteral("cmdPróximo")); alcancavel(proximo)) {
            passo(menu, QStringLiteral("cmdPróximo"));
            proximo->click();
            settle();
            fechaNovas(antes, janela);
        }
        if (janela) duploCliqueNasGrades(janela, menu);
        // A button that closes the window ("&Fim"): the window is opened again and the walk
        // goes on after that button.
        for (int de = 0, vezes = 0; (de = percorre(janela, menu, de, false)) >= 0 && ++vezes < 10;) {
            passo(menu, QStringLiteral("open again"));
            fechaNovas(antes, nullptr);
            janela = WindowHost::openEntry(menu);
            settle();
            if (!janela) break;
        }
    }
    passo(menu, QStringLiteral("close"));
    fechaNovas(antes, nullptr);
    // A database error box, or the program ended by one, is a fault of the window too.
    QStringList erros;
    for (const QString& m : m_dialogos->messages())
        if (m.startsWith(QLatin1String("Error #"))) erros << m;
    m_dialogos->clear();
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
    QVERIFY2(m_main->isVisible(), "the program ended");
    if (relogio.elapsed() > 3000) qInfo("%s took %lld ms", qPrintable(menu), relogio.elapsed());
}

// A double click on the first row of each grid; a window it opens is walked, then closed.
void TstFocusWalk::duploCliqueNasGrades(QPointer<QWidget> janela, const QString& nome) {
    if (!janela) return;
    const QList<QPointer<FlexGrid>> grades = [&] {
        QList<QPointer<FlexGrid>> g;
        for (FlexGrid* f : janela->findChildren<FlexGrid*>()) g << f;
        return g;
    }();
    for (const QPointer<FlexGrid>& g : grades) {
        if (!janela || !g || !alcancavel(g) || g->rowCount() == 0) continue;
        const QPoint p = primeiraCelula(g);
        if (p.x() < 0) continue;
        const QList<QPointer<QWidget>> antes = janelasAbertas(*m_main);
        passo(nome, QStringLiteral("double click on %1").arg(g->objectName()));
        duploClique(g->viewport(), p);
        settle();
        for (const QPointer<QWidget>& nova : janelasAbertas(*m_main)) {
            if (!nova || antes.contains(nova)) continue;
            const QString sub = nome + QStringLiteral(" > ") + nova->objectName();
            ++m_subjanelas;
            percorre(nova, sub, 0, true);
            passo(sub, QStringLiteral("close"));
            fecha(nova);
        }
        fechaNovas(antes, nullptr);
    }
}

// Focus into and out of every control from the inicio-th on, Enter and Tab on each, then
// "&Limpar". Answers where to go on from when a control's Enter closed the window, else -1.
// sub: a window opened from another (its own sub-windows are closed unwalked).
int TstFocusWalk::percorre(QPointer<QWidget> janela, const QString& nome, int inicio, bool sub) {
    const QList<QPointer<QWidget>> antes = janelasAbertas(*m_main);
    const QList<QPointer<QWidget>> controles = controlesFocaveis(janela);
    const auto ativa = [&] {
        if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
            m_main->mdiArea()->setActiveSubWindow(moldura);
        else janela->activateWindow();
    };
    for (int i = inicio; i < controles.size(); ++i) {
        const QPointer<QWidget>& c = controles.at(i);
        if (!janela) return -1;
        if (!alcancavel(c) || !janela->isEnabled()) continue;
        const QString aqui = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                       : c->objectName();
        ativa();
        passo(nome, aqui + QStringLiteral(": focus in"));
        c->setFocus(Qt::TabFocusReason);
        settle();
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            if (!janela || !alcancavel(c)) break;
            // Enter on a button presses it: its dialogs are answered, a window it opens is closed.
            passo(nome, aqui + (tecla == Qt::Key_Return ? QStringLiteral(": Enter") : QStringLiteral(": Tab")));
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, tecla);
            settle();
            // A window a button of a menu window opens (an import, a chooser) is walked too,
            // one level down only.
            if (!sub)
                for (const QPointer<QWidget>& nova : janelasAbertas(*m_main))
                    if (nova && nova != janela && !antes.contains(nova))
                        percorre(nova, nome + QStringLiteral(" > ") + nova->objectName(), 0, true);
            fechaNovas(antes, janela);
        }
        if (!janela) return i + 1;
    }
    if (!janela) return -1;
    auto* limpar = janela->findChild<QAbstractButton*>(QStringLiteral("cmdLimpar"));
    if (alcancavel(limpar)) {
        ativa();
        passo(nome, QStringLiteral("cmdLimpar"));
        QTest::mouseClick(limpar, Qt::LeftButton);
        settle();
        fechaNovas(antes, janela);
    }
    return -1;
}

QTEST_MAIN(TstFocusWalk)
#include "tst_focus_walk.moc"
